package com.corvane.keshrs232;

import com.corvane.standin.CallLog;
import java.io.ByteArrayOutputStream;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;

/**
 * One serial port, opened by the path of its character device (a terminal, a pseudo-terminal's
 * slave side). Bytes are read and written unchanged; the line discipline is the device's own,
 * so a caller that needs raw bytes opens a device that is in raw mode.
 *
 * <p>Line settings and modem lines are checked and kept but not applied to the device (a
 * pseudo-terminal has neither); CTS reads what RTS was set to, DCD what it was set to.
 *
 * <p>Members that change something answer a status byte ({@code err...}). Writes, reads and
 * buffer waits answer a count, or a negated status byte on failure (a port that is not open, a
 * failing device). A null buffer or text, or a length outside the buffer, is the caller's
 * fault: it throws {@link IllegalArgumentException} and nothing is read or written. Times are
 * in milliseconds. Every call is recorded in the stand-in's {@link CallLog}.
 */
public class KeshRS232 {
    public static byte errSuccess = 0;
    public static byte errPortNotOpened = 1;
    public static byte errOpenNoTty = 2;
    public static byte errOpenFailed = 3;
    public static byte errSpeedInvalid = 4;
    public static byte errFlowInvalid = 5;
    public static byte errParityInvalid = 6;
    public static byte errCharsizeInvalid = 7;
    public static byte errStopbitsInvalid = 8;
    public static byte errOptionInvalid = 9;
    public static byte errResourceFailure = 10;
    public static byte errOutput = 11;
    public static byte errInput = 12;
    public static byte errTimeout = 13;
    public static byte errExtended = 14;
    public static byte errBadDeviceName = 15;
    public static byte flowControlNone = 0;
    public static byte flowControlSoft = 1;
    public static byte flowControlHarware = 2;
    public static byte flowControlBoth = 3;
    public static byte parityNone = 0;
    public static byte parityOdd = 1;
    public static byte parityEven = 2;
    public static byte dataBits8 = 8;
    public static byte dataBits7 = 7;
    public static byte dataBits6 = 6;
    public static byte dataBits5 = 5;

    private static final int[] BAUD_RATES = {
        50, 75, 110, 134, 150, 200, 300, 600, 1200, 1800, 2400, 4800, 9600, 19200, 38400, 57600,
        115200, 230400, 460800, 500000, 576000, 921600, 1000000
    };
    /** S_IFMT and S_IFCHR of the file mode. */
    private static final int TYPE_MASK = 0170000;
    private static final int CHARACTER_DEVICE = 0020000;
    /** How long the waits sleep between two looks at the receive buffer. */
    private static final long POLL_MS = 1;

    private FileInputStream in;
    private FileOutputStream out;
    private int readTimeout = 1000;
    private int baudRate = 9600;
    private byte dataBits = 8;
    private byte stopBits = 1;
    private byte parity = 0;
    private byte flowControl = 0;
    private byte dcd;
    private byte dtr;
    private byte rts;

    public KeshRS232() {
        CallLog.record(this, "<init>");
    }

    /**
     * Opens the character device at {@code name} for reading and writing (closing the port
     * first if it was open); answers a status value ({@code errSuccess} when open).
     */
    public synchronized long openPort(String name) {
        CallLog.record(this, "openPort", name);
        close();
        if (name == null || name.isEmpty() || name.indexOf('\0') >= 0) return CallLog.returned((long) errBadDeviceName);
        Path path = Paths.get(name);
        try {
            int mode = (Integer) Files.getAttribute(path, "unix:mode");
            if ((mode & TYPE_MASK) != CHARACTER_DEVICE) return CallLog.returned((long) errOpenNoTty);
        } catch (IOException | UnsupportedOperationException | IllegalArgumentException e) {
            return CallLog.returned((long) errOpenFailed);
        }
        try {
            in = new FileInputStream(name);
            out = new FileOutputStream(name);
        } catch (IOException e) {
            close();
            return CallLog.returned((long) errOpenFailed);
        }
        return CallLog.returned((long) errSuccess);
    }

    public synchronized void closePort() {
        CallLog.record(this, "closePort");
        close();
    }

    public synchronized boolean isOpened() {
        CallLog.record(this, "isOpened");
        return CallLog.returned(in != null);
    }

    public synchronized byte setReadTimeout(int milliseconds) {
        CallLog.record(this, "setReadTimeout", milliseconds);
        if (milliseconds < 0) return CallLog.returned(errOptionInvalid);
        readTimeout = milliseconds;
        return CallLog.returned(errSuccess);
    }

    public synchronized int getReadTimeout() {
        CallLog.record(this, "getReadTimeout");
        return CallLog.returned(readTimeout);
    }

    // ---- writing ----------------------------------------------------------------------

    /** Writes every byte of data; answers the number written. */
    public synchronized int write(byte[] data) {
        CallLog.record(this, "write", data);
        checkBuffer(data);
        return CallLog.returned(send(data, data.length, 0));
    }

    /** Writes the first length bytes of data. */
    public synchronized int write(byte[] data, int length) {
        CallLog.record(this, "write", data, length);
        checkLength(data, length);
        return CallLog.returned(send(data, length, 0));
    }

    /** Writes every byte of data, waiting delay milliseconds after each byte but the last. */
    public synchronized int writeSlow(byte[] data, int delay) {
        CallLog.record(this, "writeSlow", data, delay);
        checkBuffer(data);
        return CallLog.returned(send(data, data.length, delay));
    }

    /** Writes the first length bytes of data, waiting delay milliseconds between bytes. */
    public synchronized int writeSlow(byte[] data, int length, int delay) {
        CallLog.record(this, "writeSlow", data, length, delay);
        checkLength(data, length);
        return CallLog.returned(send(data, length, delay));
    }

    /** Writes the text, one byte per character (ISO 8859-1). */
    public synchronized int writeString(String text) {
        CallLog.record(this, "writeString", text);
        byte[] data = bytes(text);
        return CallLog.returned(send(data, data.length, 0));
    }

    /** Writes the first length characters of the text. */
    public synchronized int writeString(String text, int length) {
        CallLog.record(this, "writeString", text, length);
        byte[] data = bytes(text);
        checkLength(data, length);
        return CallLog.returned(send(data, length, 0));
    }

    public synchronized int writeStringSlow(String text, int delay) {
        CallLog.record(this, "writeStringSlow", text, delay);
        byte[] data = bytes(text);
        return CallLog.returned(send(data, data.length, delay));
    }

    public synchronized int writeStringSlow(String text, int length, int delay) {
        CallLog.record(this, "writeStringSlow", text, length, delay);
        byte[] data = bytes(text);
        checkLength(data, length);
        return CallLog.returned(send(data, length, delay));
    }

    // ---- reading ----------------------------------------------------------------------

    /**
     * Reads into data until it is full or the read time-out has passed since the call began;
     * answers the number of bytes read (0 when none came).
     */
    public synchronized int read(byte[] data) {
        CallLog.record(this, "read", data);
        checkBuffer(data);
        return CallLog.returned(receive(data, data.length, deadline()));
    }

    /** Reads up to length bytes into the start of data, as {@link #read(byte[])}. */
    public synchronized int read(byte[] data, int length) {
        CallLog.record(this, "read", data, length);
        checkLength(data, length);
        return CallLog.returned(receive(data, length, deadline()));
    }

    /**
     * Up to length bytes read as {@link #read(byte[])}, as text (ISO 8859-1): what came within
     * the read time-out; empty on failure.
     */
    public synchronized String readString(int length) {
        CallLog.record(this, "readString", length);
        if (length < 0) throw new IllegalArgumentException("negative length " + length);
        long deadline = deadline();
        ByteArrayOutputStream text = new ByteArrayOutputStream();
        byte[] chunk = new byte[Math.min(length, 4096)];
        for (int left = length; left > 0; ) {
            int wanted = Math.min(left, chunk.length);
            int n = receive(chunk, wanted, deadline);
            if (n > 0) text.write(chunk, 0, n);
            if (n < wanted) break; // time-out or failure
            left -= n;
        }
        return CallLog.returned(new String(text.toByteArray(), StandardCharsets.ISO_8859_1));
    }

    // ---- buffers ----------------------------------------------------------------------

    /** Writes are not buffered: answers whether the port is open. */
    public synchronized byte flushOutput() {
        CallLog.record(this, "flushOutput");
        return CallLog.returned(in == null ? errPortNotOpened : errSuccess);
    }

    /** Drops every byte waiting in the receive buffer. */
    public synchronized byte flushInput() {
        CallLog.record(this, "flushInput");
        if (in == null) return CallLog.returned(errPortNotOpened);
        try {
            byte[] scratch = new byte[256]; // a terminal cannot skip: read and drop
            for (int waiting = in.available(); waiting > 0; waiting = in.available()) {
                if (in.read(scratch, 0, Math.min(waiting, scratch.length)) <= 0) break;
            }
        } catch (IOException e) {
            return CallLog.returned(errInput);
        }
        return CallLog.returned(errSuccess);
    }

    /** Nothing waits to be sent: answers whether the port is open. */
    public synchronized byte purgeOutput(int what) {
        CallLog.record(this, "purgeOutput", what);
        return CallLog.returned(in == null ? errPortNotOpened : errSuccess);
    }

    // ---- line settings ----------------------------------------------------------------

    public synchronized int getBaudRate() {
        CallLog.record(this, "getBaudRate");
        return CallLog.returned(baudRate);
    }

    public synchronized byte setBaudRate(int rate) {
        CallLog.record(this, "setBaudRate", rate);
        for (int r : BAUD_RATES) {
            if (r == rate) {
                baudRate = rate;
                return CallLog.returned(errSuccess);
            }
        }
        return CallLog.returned(errSpeedInvalid);
    }

    public synchronized byte getDataBits() {
        CallLog.record(this, "getDataBits");
        return CallLog.returned(dataBits);
    }

    public synchronized byte setDataBits(byte bits) {
        CallLog.record(this, "setDataBits", bits);
        if (bits < dataBits5 || bits > dataBits8) return CallLog.returned(errCharsizeInvalid);
        dataBits = bits;
        return CallLog.returned(errSuccess);
    }

    public synchronized byte getStopBits() {
        CallLog.record(this, "getStopBits");
        return CallLog.returned(stopBits);
    }

    public synchronized byte setStopBits(byte bits) {
        CallLog.record(this, "setStopBits", bits);
        if (bits != 1 && bits != 2) return CallLog.returned(errStopbitsInvalid);
        stopBits = bits;
        return CallLog.returned(errSuccess);
    }

    public synchronized byte getParity() {
        CallLog.record(this, "getParity");
        return CallLog.returned(parity);
    }

    public synchronized byte setParity(byte value) {
        CallLog.record(this, "setParity", value);
        if (value != parityNone && value != parityOdd && value != parityEven) {
            return CallLog.returned(errParityInvalid);
        }
        parity = value;
        return CallLog.returned(errSuccess);
    }

    public synchronized byte getFlowControl() {
        CallLog.record(this, "getFlowControl");
        return CallLog.returned(flowControl);
    }

    public synchronized byte setFlowControl(byte value) {
        CallLog.record(this, "setFlowControl", value);
        if (value != flowControlNone && value != flowControlSoft && value != flowControlHarware
                && value != flowControlBoth) {
            return CallLog.returned(errFlowInvalid);
        }
        flowControl = value;
        return CallLog.returned(errSuccess);
    }

    // ---- modem lines ------------------------------------------------------------------

    public synchronized byte sendBreak() {
        CallLog.record(this, "sendBreak");
        return CallLog.returned(in == null ? errPortNotOpened : errSuccess);
    }

    public synchronized byte getDCD() {
        CallLog.record(this, "getDCD");
        return CallLog.returned(dcd);
    }

    public synchronized byte setDCD(byte value) {
        CallLog.record(this, "setDCD", value);
        dcd = value;
        return CallLog.returned(errSuccess);
    }

    public synchronized byte setDTR(byte value) {
        CallLog.record(this, "setDTR", value);
        dtr = value;
        return CallLog.returned(errSuccess);
    }

    public synchronized byte setRTS(byte value) {
        CallLog.record(this, "setRTS", value);
        rts = value;
        return CallLog.returned(errSuccess);
    }

    public synchronized byte getCTS() {
        CallLog.record(this, "getCTS");
        return CallLog.returned(rts);
    }

    // ---- waits on the receive buffer --------------------------------------------------

    /** Whether a byte is waiting, or arrives within the time-out. */
    public synchronized boolean waitForSingleByteInRXBuffer(int timeout) {
        CallLog.record(this, "waitForSingleByteInRXBuffer", timeout);
        return CallLog.returned(waitFor(1, timeout) >= 1);
    }

    /** Waits until count bytes are waiting or the time-out passed; answers how many wait. */
    public synchronized int waitForXBytesInRXBuffer(int count, int timeout) {
        CallLog.record(this, "waitForXBytesInRXBuffer", count, timeout);
        return CallLog.returned(waitFor(count, timeout));
    }

    public synchronized int getBytesInRXBuffer() {
        CallLog.record(this, "getBytesInRXBuffer");
        return CallLog.returned(waiting());
    }

    /**
     * Waits until the number of waiting bytes stays the same for interval milliseconds;
     * answers that number.
     */
    public synchronized int waitForRXBufferToStopGrowing(int interval) {
        CallLog.record(this, "waitForRXBufferToStopGrowing", interval);
        int last = waiting();
        if (last < 0) return CallLog.returned(last);
        long since = System.nanoTime();
        while ((System.nanoTime() - since) / 1000000 < Math.max(interval, 0)) {
            sleep(POLL_MS);
            int now = waiting();
            if (now < 0) return CallLog.returned(now);
            if (now != last) {
                last = now;
                since = System.nanoTime();
            }
        }
        return CallLog.returned(last);
    }

    // ---- helpers ----------------------------------------------------------------------

    private void close() {
        try {
            if (in != null) in.close();
        } catch (IOException e) {
            // closing a device that failed has nothing left to report
        }
        try {
            if (out != null) out.close();
        } catch (IOException e) {
            // as above
        }
        in = null;
        out = null;
    }

    private static void checkBuffer(byte[] data) {
        if (data == null) throw new IllegalArgumentException("no buffer");
    }

    private static void checkLength(byte[] data, int length) {
        checkBuffer(data);
        if (length < 0 || length > data.length) {
            throw new IllegalArgumentException(
                    "length " + length + " outside the buffer of " + data.length + " bytes");
        }
    }

    private static byte[] bytes(String text) {
        if (text == null) throw new IllegalArgumentException("no text");
        return text.getBytes(StandardCharsets.ISO_8859_1);
    }

    /** Writes length bytes of data, pausing delay ms between bytes; a count or -status. */
    private int send(byte[] data, int length, int delay) {
        if (out == null) return -errPortNotOpened;
        try {
            if (delay <= 0) {
                out.write(data, 0, length);
            } else {
                for (int i = 0; i < length; i++) {
                    if (i > 0) sleep(delay);
                    out.write(data[i]);
                }
            }
        } catch (IOException e) {
            return -errOutput;
        }
        return length;
    }

    /** When a read that begins now times out (System.nanoTime). */
    private long deadline() {
        return System.nanoTime() + readTimeout * 1000000L;
    }

    /** Reads up to length bytes into the start of data until the deadline; a count or -status. */
    private int receive(byte[] data, int length, long deadline) {
        if (in == null) return -errPortNotOpened;
        int got = 0;
        try {
            while (got < length) {
                int available = in.available();
                if (available > 0) {
                    int n = in.read(data, got, Math.min(available, length - got));
                    if (n < 0) break;
                    got += n;
                } else if (System.nanoTime() - deadline >= 0) {
                    break;
                } else {
                    sleep(POLL_MS);
                }
            }
        } catch (IOException e) {
            return got > 0 ? got : -errInput;
        }
        return got;
    }

    /** Bytes waiting to be read, or -status. */
    private int waiting() {
        if (in == null) return -errPortNotOpened;
        try {
            return in.available();
        } catch (IOException e) {
            return -errInput;
        }
    }

    /** Waits until count bytes are waiting or timeout ms passed; the number waiting or -status. */
    private int waitFor(int count, int timeout) {
        long deadline = System.nanoTime() + Math.max(timeout, 0) * 1000000L;
        int now = waiting();
        while (now >= 0 && now < count && System.nanoTime() - deadline < 0) {
            sleep(POLL_MS);
            now = waiting();
        }
        return now;
    }

    private static void sleep(long milliseconds) {
        try {
            Thread.sleep(milliseconds);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }
}
