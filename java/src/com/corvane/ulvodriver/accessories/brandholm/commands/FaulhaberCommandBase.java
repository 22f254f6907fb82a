package com.corvane.ulvodriver.accessories.brandholm.commands;

import com.corvane.keshrs232.KeshRS232;
import com.corvane.standin.CallLog;
import com.corvane.standin.Quote;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

/**
 * A command of the motion controller, sent over a serial port ({@link KeshRS232}, opened by the
 * caller) as one line of text.
 *
 * <p>The line protocol: a command is {@code <node prefix><command text>} followed by a carriage
 * return ({@link Node#addressPrefix()}: "" for the single node, "1:" for node 1, "*:" for all
 * nodes). A node answers a query with one line of printable ASCII ended by CR, LF or CR LF; a
 * listing (the program sequence) is a run of such lines ended by an empty line. A move to one
 * node is answered with one line, {@value #ACCEPTED} when the node takes it; other commands without
 * an answer, and moves to all nodes, are not confirmed. A command that the controller refuses (a
 * query or a move to a node it does not have, a move beyond the node's limits) is answered, in
 * place of its answer, by one error line {@code ERROR <reason>}. An answer is awaited as long as
 * the member's time-out argument says, or, for a member without one, the serial port's read
 * time-out ({@link KeshRS232#setReadTimeout}; 1000 ms unless set); a listing's lines share one
 * time-out.
 *
 * <p>Failures are the caller's to see, never a wrong value: a command text holding a line break
 * (it would go out as two commands) and values out of range throw
 * {@link IllegalArgumentException}; a port that is not open, no answer within the time-out, an
 * answer that is not what the command answers (not a number, not text, longer than the input
 * buffer, a move's answer other than {@value #ACCEPTED}), the controller's error reply and a port
 * that fails to send or read throw
 * {@link IllegalStateException} naming the command. Bytes that wait in the receive
 * buffer when a command goes out (late or unasked answers) are dropped first, and a command's
 * exchange holds the port until its answer is read, so that an answer always belongs to its
 * command, also when several command objects on one port are used from several threads.
 *
 * <p>The command implementations ({@code <X>Impl}) hand their operation to {@link #perform}, which
 * finds its command text in {@link MotionCommands}. Calls are recorded in the stand-in's
 * {@link CallLog}; what they do on the port is not.
 */
public class FaulhaberCommandBase {
    /** The longest time-out a caller may ask for, in milliseconds. */
    public static final int MAXIMUM_TIMEOUT_MS = 60000;
    /** Input buffer sizes: the longest answer line, in bytes. */
    public static final int DEFAULT_INPUT_BUFFER = 64;
    public static final int MAXIMUM_INPUT_BUFFER = 65536;
    /** The most lines a listing may have. */
    static final int MAXIMUM_LINES = 1000;
    /** What a node answers to a move it takes. */
    static final String ACCEPTED = "OK";
    /** What the controller's error reply begins with. */
    private static final String ERROR_REPLY = "ERROR ";

    private KeshRS232 port;
    private Node node;
    private String commandBuffer = "";
    private int inputBufferSize = DEFAULT_INPUT_BUFFER;
    /** The line that went out last (for messages), and whether the last answer byte was a CR. */
    private String sent = "";
    private boolean afterCR;

    protected FaulhaberCommandBase() {
        node = CallLog.quietly(Node::new);
    }

    /** The class names of the user interface of this command: its GUI provider's. */
    public String[] getFeatureGUIClassnames() {
        CallLog.record(this, "getFeatureGUIClassnames");
        String name = getClass().getName();
        String[] names = name.endsWith("Impl")
            ? new String[] {name.substring(0, name.length() - 4) + "GUIProvider"}
            : new String[0];
        return CallLog.returned(names);
    }

    /** A command on the serial port, addressed to the single node until told otherwise. */
    public FaulhaberCommandBase(KeshRS232 serialPort) {
        CallLog.record(this, "<init>", serialPort);
        port = require(serialPort, "serial port");
        node = CallLog.quietly(Node::new);
    }

    public synchronized Node getNode() {
        CallLog.record(this, "getNode");
        return CallLog.returned(node);
    }

    public synchronized void setNode(Node n) {
        CallLog.record(this, "setNode", n);
        node = require(n, "node");
    }

    /** The address prefix of the node set with {@link #setNode}. */
    public synchronized String getNodeString() {
        CallLog.record(this, "getNodeString");
        return CallLog.returned(node.addressPrefix());
    }

    public synchronized void setSerialPort(KeshRS232 serialPort) {
        CallLog.record(this, "setSerialPort", serialPort);
        port = require(serialPort, "serial port");
    }

    /** The command text that was last sent, or set by a command implementation; "" at first. */
    public synchronized String getCommandBuffer() {
        CallLog.record(this, "getCommandBuffer");
        return CallLog.returned(commandBuffer);
    }

    /** The longest answer line that is accepted, in bytes (1 to {@value #MAXIMUM_INPUT_BUFFER}). */
    public synchronized void setInputBufferSize(int size) {
        CallLog.record(this, "setInputBufferSize", size);
        checkRange("input buffer size", size, 1, MAXIMUM_INPUT_BUFFER);
        inputBufferSize = size;
    }

    /** Sends the text as it stands (no node prefix) as one command; answers the bytes sent. */
    public synchronized int sendCommand(String text) {
        CallLog.record(this, "sendCommand", text);
        return CallLog.returned(sendRaw(bytes(text), 0));
    }

    /** As {@link #sendCommand(String)}, pausing {@code delay} ms between bytes. */
    public synchronized int sendCommandSlow(String text, int delay) {
        CallLog.record(this, "sendCommandSlow", text, delay);
        return CallLog.returned(sendRaw(bytes(text), delay));
    }

    /** Sends the bytes (ISO 8859-1 text) as one command; answers the bytes sent. */
    public synchronized int sendCommand(byte[] command) {
        CallLog.record(this, "sendCommand", (Object) command);
        return CallLog.returned(sendRaw(require(command, "command").clone(), 0));
    }

    public synchronized int sendCommandSlow(byte[] command, int delay) {
        CallLog.record(this, "sendCommandSlow", command, delay);
        return CallLog.returned(sendRaw(require(command, "command").clone(), delay));
    }

    // ---- the work of the command implementations -------------------------------------

    /**
     * Carries out operation {@code member} of a command implementation: the node first, then the
     * value the operation sends, if any; answers what the operation returns.
     */
    protected synchronized Object perform(String member, Object... args) {
        CallLog.record(this, member, args);
        MotionCommands.Command c = MotionCommands.of(member);
        Node target = require((Node) args[0], "node");
        String text = c.text;
        if (c.hasValue) {
            int value = (Integer) args[1];
            checkRange(c.text + " value", value, c.minimum, c.maximum);
            text += " " + value;
        }
        commandBuffer = text;
        switch (c.answer) {
            case NONE:
                if (c.acknowledged && !target.isAll()) {
                    sendAcknowledged(target);
                } else {
                    send(target, 0);
                }
                return null;
            case INTEGER:
                return CallLog.returned(queryInt(target, portTimeout()));
            case TEXT:
                return CallLog.returned(query(target, 1, portTimeout()));
            default:
                return CallLog.returned(listing(target));
        }
    }

    /** Sends the command buffer to the node; nothing is read. */
    protected void send(Node target, int delay) {
        String text = commandBuffer;
        if (text.isEmpty()) {
            throw new IllegalStateException("no command to send: the command buffer is empty");
        }
        transmit(bytes(require(target, "node").addressPrefix() + text), delay);
    }

    /**
     * Sends the command buffer to one node and reads its one answer line within the port's read
     * time-out: {@value #ACCEPTED} when the node takes the command; its error reply throws, as does
     * any other line or none.
     */
    private void sendAcknowledged(Node target) {
        int timeout = portTimeout();
        synchronized (openPort()) {
            send(target, 0);
            String line = notRefused(readLine(timeout));
            if (!line.equals(ACCEPTED)) {
                throw garbled("\"" + line + "\", not " + ACCEPTED);
            }
        }
    }

    /** Sends the command buffer to one node and reads {@code lines} answer lines, joined by LF. */
    protected String query(Node target, int lines, int timeout) {
        checkRange("number of answer lines", lines, 1, MAXIMUM_LINES);
        checkTimeout(timeout);
        answeringNode(target);
        synchronized (openPort()) { // no other command's exchange on this port in between
            send(target, 0);
            return readLines(lines, timeout);
        }
    }

    protected int queryInt(Node target, int timeout) {
        checkTimeout(timeout);
        answeringNode(target);
        synchronized (openPort()) {
            send(target, 0);
            return parseInt(notRefused(readLine(timeout)));
        }
    }

    /** Reads answer lines already asked for. */
    protected String readLines(int lines, int timeout) {
        checkRange("number of answer lines", lines, 1, MAXIMUM_LINES);
        checkTimeout(timeout);
        StringBuilder answer = new StringBuilder();
        long deadline = deadline(timeout);
        for (int i = 0; i < lines; i++) {
            if (i > 0) {
                answer.append('\n');
            }
            String line = readLine(deadline, timeout);
            answer.append(i == 0 ? notRefused(line) : line);
        }
        return answer.toString();
    }

    /** Reads one answer line within the time-out (ms) and parses it as an integer. */
    protected int readInt(int timeout) {
        checkTimeout(timeout);
        return parseInt(notRefused(readLine(timeout)));
    }

    private String[] listing(Node target) {
        answeringNode(target);
        synchronized (openPort()) {
            send(target, 0);
            return readListing();
        }
    }

    private String[] readListing() {
        List<String> lines = new ArrayList<>();
        int timeout = portTimeout();
        long deadline = deadline(timeout);
        for (String line = notRefused(readLine(deadline, timeout)); !line.isEmpty();
                line = readLine(deadline, timeout)) {
            if (lines.size() == MAXIMUM_LINES) {
                throw garbled("a listing of more than " + MAXIMUM_LINES + " lines");
            }
            lines.add(line);
        }
        return lines.toArray(new String[0]);
    }

    // ---- the line protocol -------------------------------------------------------------

    private int sendRaw(byte[] command, int delay) {
        commandBuffer = new String(command, StandardCharsets.ISO_8859_1);
        return transmit(command, delay);
    }

    /** Drops what waits to be read, then writes the command and its CR; answers the bytes written. */
    private int transmit(byte[] command, int delay) {
        if (delay < 0) {
            throw new IllegalArgumentException("negative pause " + delay + " ms between bytes");
        }
        for (byte b : command) {
            if (b == '\r' || b == '\n') {
                throw new IllegalArgumentException("command text " + quoted(command)
                    + " holds a line break: it would go out as two commands");
            }
        }
        KeshRS232 p = openPort();
        byte[] line = java.util.Arrays.copyOf(command, command.length + 1);
        line[command.length] = '\r';
        sent = new String(command, StandardCharsets.ISO_8859_1);
        afterCR = false;
        int written = CallLog.quietly(() -> {
            p.flushInput();
            return delay == 0 ? p.write(line) : p.writeSlow(line, delay);
        });
        if (written < 0) {
            throw new IllegalStateException("serial port: sending " + quoted(command) + " failed: "
                + portStatus(-written));
        }
        if (written != line.length) {
            throw new IllegalStateException("serial port: sending " + quoted(command) + " failed: only "
                + written + " of " + line.length + " bytes written");
        }
        return written;
    }

    private String readLine(int timeout) {
        return readLine(deadline(timeout), timeout);
    }

    /** One answer line, without its end; a LF that follows a CR ends nothing. */
    private String readLine(long deadline, int timeout) {
        KeshRS232 p = openPort();
        byte[] one = new byte[1];
        StringBuilder line = new StringBuilder();
        while (true) {
            long left = (deadline - System.nanoTime()) / 1000000;
            int got = CallLog.quietly(() -> p.waitForSingleByteInRXBuffer((int) Math.max(left, 0))
                ? p.read(one, 1) : 0);
            if (got < 0) {
                throw new IllegalStateException("serial port: reading the answer to " + Quote.text(sent)
                    + " failed: " + portStatus(-got));
            }
            if (got == 0) {
                throw new IllegalStateException("motion controller: no answer to " + Quote.text(sent)
                    + " within " + timeout + " ms" + (line.length() > 0 ? " (got \"" + line + "\")" : ""));
            }
            byte b = one[0];
            boolean wasCR = afterCR;
            afterCR = b == '\r';
            if (b == '\n' && wasCR && line.length() == 0) {
                continue;
            }
            if (b == '\r' || b == '\n') {
                return line.toString();
            }
            if (b < 0x20 || b > 0x7e) {
                throw garbled("byte 0x" + Integer.toHexString(b & 0xff) + " in an answer of text");
            }
            if (line.length() == inputBufferSize) {
                throw garbled("an answer longer than the input buffer of " + inputBufferSize + " bytes");
            }
            line.append((char) b);
        }
    }

    private int parseInt(String answer) {
        if (!answer.matches("[+-]?[0-9]{1,18}")) {
            throw garbled("\"" + answer + "\", not an integer");
        }
        long v = Long.parseLong(answer);
        if (v < Integer.MIN_VALUE || v > Integer.MAX_VALUE) {
            throw garbled("\"" + answer + "\", an integer out of range");
        }
        return (int) v;
    }

    /** The first line of an answer, unless it is the controller's error reply, which throws. */
    private String notRefused(String line) {
        if (line.startsWith(ERROR_REPLY)) {
            throw refused(line);
        }
        return line;
    }

    private IllegalStateException refused(String errorReply) {
        return new IllegalStateException("motion controller refused " + Quote.text(sent) + ": "
            + errorReply.substring(ERROR_REPLY.length()));
    }

    private IllegalStateException garbled(String what) {
        return new IllegalStateException("motion controller: garbled answer to " + Quote.text(sent) + ": " + what);
    }

    /** What a failing port's status byte ({@code KeshRS232.err...}) says, with its name and number. */
    static String portStatus(int status) {
        String what;
        if (status == KeshRS232.errOutput) {
            what = "the port cannot write (serial line hung up or device gone)";
        } else if (status == KeshRS232.errInput) {
            what = "the port cannot read (serial line hung up or device gone)";
        } else if (status == KeshRS232.errPortNotOpened) {
            what = "serial port closed";
        } else {
            what = "the port failed";
        }
        return what + ", status " + status + " (" + statusName(status) + ")";
    }

    private static String statusName(int status) {
        for (java.lang.reflect.Field f : KeshRS232.class.getFields()) {
            try {
                if (f.getName().startsWith("err") && f.getType() == byte.class && f.getByte(null) == status) {
                    return f.getName();
                }
            } catch (IllegalAccessException e) {
                break;
            }
        }
        return "unknown status";
    }

    /**
     * How long an answer may take when the caller gives no time-out: the serial port's read
     * time-out ({@link KeshRS232#setReadTimeout}).
     */
    protected int portTimeout() {
        KeshRS232 p = openPort();
        return CallLog.quietly(p::getReadTimeout);
    }

    private KeshRS232 openPort() {
        KeshRS232 p = port;
        if (p == null) {
            throw new IllegalStateException("no serial port");
        }
        if (!CallLog.quietly(p::isOpened)) {
            throw new IllegalStateException("serial port is not open");
        }
        return p;
    }

    private static void answeringNode(Node target) {
        if (require(target, "node").isAll()) {
            throw new IllegalArgumentException("a command with an answer needs one node, not all nodes");
        }
    }

    private static long deadline(int timeout) {
        return System.nanoTime() + timeout * 1000000L;
    }

    private static void checkTimeout(int timeout) {
        checkRange("time-out (ms)", timeout, 0, MAXIMUM_TIMEOUT_MS);
    }

    static void checkRange(String what, long value, long minimum, long maximum) {
        if (value < minimum || value > maximum) {
            throw new IllegalArgumentException(what + " " + value + " out of range [" + minimum + ", " + maximum + "]");
        }
    }

    private static <T> T require(T value, String what) {
        if (value == null) {
            throw new IllegalArgumentException("no " + what + " given");
        }
        return value;
    }

    private static byte[] bytes(String text) {
        return require(text, "command text").getBytes(StandardCharsets.ISO_8859_1);
    }

    /** The command bytes (ISO 8859-1 text) as a message quotes them. */
    private static String quoted(byte[] b) {
        return Quote.text(new String(b, StandardCharsets.ISO_8859_1));
    }
}
