package com.corvane.standin.network;

import com.corvane.standin.CallLog;
import com.corvane.standin.Quote;
import com.corvane.standin.device.SimulatedSpectrum;
import com.corvane.ulvodriver.spectra.Spectrum;
import java.io.DataInputStream;
import java.io.DataOutputStream;
import java.io.EOFException;
import java.io.IOException;
import java.net.ConnectException;
import java.net.InetSocketAddress;
import java.net.Socket;
import java.net.SocketTimeoutException;
import java.net.UnknownHostException;
import java.nio.ByteBuffer;
import java.nio.charset.StandardCharsets;
import java.util.Locale;

/**
 * The client side of the stand-in's network spectrometers ({@link NetworkSpectrometerServer}):
 * one TCP connection with bounded waits, used by {@code Caldrin}, {@code ArcoptixTransport} and
 * {@code ArcoptixNetwork}.
 *
 * <p>A port outside 1 to 65535, and an address that is empty or longer than a host name can be
 * ({@value #MAXIMUM_HOST} characters), are refused with {@link IllegalArgumentException}. A
 * connection that cannot be made throws {@link IllegalStateException} "OWNER: cannot connect to
 * HOST:PORT: " and the cause: "connection refused", "unknown host" or "no answer within
 * {@value #CONNECT_MILLIS} ms" (the connect time-out). A reply that has not wholly come within
 * the read time-out (one deadline for the reply, not for each read), and a connection that the
 * peer closes before or in the middle of a reply throw it too, naming the owner, the address and
 * what happened; after a failed exchange the connection is closed, since the next reply could no
 * longer be told from the rest of this one. A command that the spectrometer refuses throws
 * {@link IllegalArgumentException} with its reason. Thread-safe.
 */
public final class NetworkLink {
    public static final int MINIMUM_PORT = 1;
    public static final int MAXIMUM_PORT = 65535;
    /** The longest host name: a domain name of 253 characters (an address literal is shorter). */
    public static final int MAXIMUM_HOST = 253;
    public static final int CONNECT_MILLIS = 2000;
    public static final int DEFAULT_READ_MILLIS = 2000;
    /** The longest reply accepted: a spectrum of 1 M pixels. */
    private static final int MAXIMUM_REPLY = 8 << 20;

    private final String owner;
    private Socket socket;
    private DataInputStream in;
    private DataOutputStream out;
    private String address;
    private int port;
    private int readMillis = DEFAULT_READ_MILLIS;
    /** Bytes of the current reply received so far. */
    private int received;

    public NetworkLink(String owner) {
        this.owner = owner;
    }

    /** Checks the port; the message names the owner. */
    public static void checkPort(String owner, int port) {
        if (port < MINIMUM_PORT || port > MAXIMUM_PORT) {
            throw new IllegalArgumentException(String.format(Locale.ROOT, "%s: port %d out of range [%d, %d]", owner,
                port, MINIMUM_PORT, MAXIMUM_PORT));
        }
    }

    /**
     * Checks the host: given, and no longer than a host name can be (a longer one is refused at
     * once, without asking the resolver about it); the message names the owner.
     */
    public static void checkHost(String owner, String host) {
        if (host == null || host.isEmpty()) {
            throw new IllegalArgumentException(owner + ": no address given");
        }
        if (host.length() > MAXIMUM_HOST) {
            throw new IllegalArgumentException(owner + ": address " + Quote.text(host)
                + " is longer than a host name (" + MAXIMUM_HOST + " characters)");
        }
    }

    /** Connects to address:port, closing any earlier connection first. */
    public synchronized void connect(String host, int p) {
        checkPort(owner, p);
        checkHost(owner, host);
        close();
        address = host;
        port = p;
        Socket s = new Socket();
        try {
            s.connect(new InetSocketAddress(host, p), CONNECT_MILLIS);
            if (s.getLocalPort() == p && s.getLocalAddress().equals(s.getInetAddress())) {
                // Where nothing listens on a port of the system's ephemeral range, the socket may
                // have been given that very port and connected to itself.
                throw new ConnectException("connection refused");
            }
            s.setTcpNoDelay(true);
            socket = s;
            in = new DataInputStream(s.getInputStream());
            out = new DataOutputStream(s.getOutputStream());
        } catch (IOException e) {
            try {
                s.close();
            } catch (IOException ignored) {
                // nothing was connected
            }
            // The host is in the message already: an unknown one is named as the cause alone
            // (UnknownHostException's own message is nothing but the host).
            String why = e instanceof UnknownHostException ? "unknown host"
                : e instanceof ConnectException ? "connection refused"
                : e instanceof SocketTimeoutException ? "no answer within " + CONNECT_MILLIS + " ms"
                : String.valueOf(e.getMessage());
            throw new IllegalStateException(String.format(Locale.ROOT, "%s: cannot connect to %s:%d: %s", owner, host,
                p, why));
        }
    }

    /** Connects again to the last address and port. */
    public synchronized void reconnect() {
        if (address == null) {
            throw new IllegalStateException(owner + ": never connected, nothing to reconnect to");
        }
        connect(address, port);
    }

    public synchronized boolean isConnected() {
        return socket != null;
    }

    public synchronized String address() {
        return address;
    }

    public synchronized int port() {
        return port;
    }

    /** Sets how long a whole reply may take, in ms (1 or more); answers the previous value. */
    public synchronized int setReadMillis(int millis) {
        if (millis < 1) {
            throw new IllegalArgumentException(owner + ": read time-out " + millis + " ms is not positive");
        }
        int previous = readMillis;
        readMillis = millis;
        return previous;
    }

    public synchronized void close() {
        if (socket != null) {
            try {
                socket.close();
            } catch (IOException ignored) {
                // closing is all that is wanted
            }
        }
        socket = null;
        in = null;
        out = null;
    }

    /**
     * Sends one command and answers the data of its reply. The whole reply must arrive within
     * the read time-out, counted from the moment the command has been sent: a peer that sends
     * its reply a little at a time fails like one that sends nothing.
     */
    public synchronized byte[] request(String command) {
        if (socket == null) {
            throw new IllegalStateException(owner + ": not connected" + (address == null ? ""
                : String.format(Locale.ROOT, " (last connected to %s:%d)", address, port)));
        }
        int blank = command.indexOf(' ');
        String where = String.format(Locale.ROOT, "%s: %s to %s:%d", owner,
            blank < 0 ? command : command.substring(0, blank), address, port);
        received = 0;
        int length = -1;
        try {
            byte[] text = command.getBytes(StandardCharsets.UTF_8);
            out.writeInt(text.length);
            out.write(text);
            out.flush();
            long deadline = System.nanoTime() + readMillis * 1_000_000L;
            byte[] header = new byte[5];
            receive(header, deadline);
            int status = header[0];
            length = ByteBuffer.wrap(header, 1, 4).getInt();
            if (length < 0 || length > MAXIMUM_REPLY) {
                close();
                throw new IllegalStateException(where + ": reply of " + length + " bytes announced");
            }
            byte[] data = new byte[length];
            receive(data, deadline);
            if (status != 0) {
                throw new IllegalArgumentException(where + ": refused: " + new String(data, StandardCharsets.UTF_8));
            }
            return data;
        } catch (SocketTimeoutException e) {
            close();
            throw new IllegalStateException(String.format(Locale.ROOT, "%s: no reply within %d ms", where, readMillis)
                + (received == 0 ? "" : " (" + soFar(length) + ")"));
        } catch (EOFException e) {
            close();
            throw new IllegalStateException(where + ": the peer closed the connection "
                + (received == 0 ? "before replying" : "in the middle of a reply (" + soFar(length) + ")"));
        } catch (IOException e) {
            close();
            throw new IllegalStateException(where + ": " + e.getMessage());
        }
    }

    /** Fills buffer from the connection by the deadline (System.nanoTime), counting in received. */
    private void receive(byte[] buffer, long deadline) throws IOException {
        for (int filled = 0; filled < buffer.length; ) {
            long left = (deadline - System.nanoTime() + 999_999) / 1_000_000;
            if (left <= 0) {
                throw new SocketTimeoutException();
            }
            socket.setSoTimeout((int) Math.min(left, Integer.MAX_VALUE));
            int n = in.read(buffer, filled, buffer.length - filled);
            if (n < 0) {
                throw new EOFException();
            }
            filled += n;
            received += n;
        }
    }

    /** How much of a reply came: "n of m bytes". */
    private String soFar(int length) {
        return received + " of " + (length < 0 ? "at least 5" : String.valueOf(5 + length)) + " bytes";
    }

    public String text(String command) {
        return new String(request(command), StandardCharsets.UTF_8);
    }

    public int integer(String command) {
        return ByteBuffer.wrap(exactly(command, 4)).getInt();
    }

    public double real(String command) {
        return ByteBuffer.wrap(exactly(command, 8)).getDouble();
    }

    public double[] reals(String command) {
        byte[] b = request(command);
        if (b.length % 8 != 0) {
            throw new IllegalStateException(owner + ": " + command + ": reply of " + b.length + " bytes is no array of doubles");
        }
        double[] v = new double[b.length / 8];
        ByteBuffer.wrap(b).asDoubleBuffer().get(v);
        return v;
    }

    /**
     * The record of a spectrum measured over a link: the given record refilled when it is one that
     * the stand-in made, else a new one.
     */
    public static Spectrum measured(Spectrum given, double[] counts) {
        return SimulatedSpectrum.of(given, counts, 0, false);
    }

    private byte[] exactly(String command, int n) {
        byte[] b = request(command);
        if (b.length != n) {
            throw new IllegalStateException(owner + ": " + command + ": reply of " + b.length + " bytes, " + n + " expected");
        }
        return b;
    }
}
