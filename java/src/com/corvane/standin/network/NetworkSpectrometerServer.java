package com.corvane.standin.network;

import com.corvane.standin.CallLog;
import com.corvane.standin.Quote;
import com.corvane.standin.device.SimulatedCooler;
import com.corvane.standin.device.SimulatedEeprom;
import com.corvane.standin.device.SimulatedSpectrometer;
import java.io.DataInputStream;
import java.io.DataOutputStream;
import java.io.EOFException;
import java.io.IOException;
import java.net.InetAddress;
import java.net.ServerSocket;
import java.net.Socket;
import java.nio.ByteBuffer;
import java.nio.charset.StandardCharsets;
import java.util.HashMap;
import java.util.Locale;
import java.util.Map;

/**
 * A small network spectrometer: a TCP server on the loopback interface (127.0.0.1 only) in
 * front of a {@link SimulatedSpectrometer}, which the stand-in's network models ({@code Caldrin},
 * {@code ArcoptixTransport}) talk to through {@link NetworkLink}.
 *
 * <p>A request is a 4-byte big-endian length and that many bytes of UTF-8 text: a command word
 * and its arguments separated by blanks. A reply is a status byte (0 done, 1 refused), a 4-byte
 * length and that many bytes: text (UTF-8), an {@code int} or a {@code double} (big-endian), or
 * a {@code double} per pixel; a refusal carries the reason as text. Commands:
 *
 * <pre>
 * HELLO                      text    "network spectrometer"
 * NOP                        nothing
 * DISCOVER                   text    the serial numbers on offer, separated by blanks
 * CLAIM serial               nothing (refused for an unknown serial number)
 * SERIAL | FIRMWARE | NAME   text
 * INFO slot                  text    an information slot
 * PIXELS | MAX_INTENSITY     int
 * GET_INTEGRATION            int     µs;   SET_INTEGRATION µs
 * GAIN                       int;          SET_GAIN 1..8
 * SATURATION                 int     counts; SET_SATURATION counts
 * STROBE 0|1 | TEC 0|1 | FAN 0|1     nothing
 * TEMPERATURE | SET_POINT    double  °C;   SET_SET_POINT °C
 * SET_POINT_RANGE            three doubles: minimum, maximum, increment (°C)
 * SAVE_TEC_ENABLED           int 0: the cooler state is not kept; SAVE_TEC is refused
 * WAVELENGTHS | SPECTRUM     double per pixel
 * </pre>
 *
 * <p>Servers are started and stopped by port ({@link #start}, {@link #stop}); a test makes one
 * misbehave with {@link #setFault}: {@code STALL} reads requests and never answers,
 * {@code CLOSE_MID_REPLY} sends the first half of the next reply and closes the connection,
 * {@code TRICKLE} sends its replies one byte every {@value #TRICKLE_MILLIS} ms, {@code NONE}
 * behaves again. {@link #openConnections} counts the connections that the server still serves.
 * The server threads are daemons.
 */
public final class NetworkSpectrometerServer {
    public static final int MINIMUM_GAIN = 1;
    public static final int MAXIMUM_GAIN = 8;

    public static final int TRICKLE_MILLIS = 100;

    public enum Fault { NONE, STALL, CLOSE_MID_REPLY, TRICKLE }

    private static final Map<Integer, NetworkSpectrometerServer> running = new HashMap<>();

    private final ServerSocket socket;
    private final Thread acceptor;
    private final java.util.Set<Socket> connections = java.util.concurrent.ConcurrentHashMap.newKeySet();
    private final SimulatedSpectrometer spectrometer;
    private final SimulatedCooler cooler = new SimulatedCooler();
    private volatile Fault fault = Fault.NONE;
    private int gain = MINIMUM_GAIN;

    private NetworkSpectrometerServer(int number, int port) throws IOException {
        // A spectrometer of its own, built like bus device number: it answers NET00001 for number 0,
        // never a bus device's serial number, by which that device's memory and plug-ins are found.
        spectrometer = CallLog.quietly(() -> new SimulatedSpectrometer(number, "NET"));
        socket = new ServerSocket(port, 8, InetAddress.getLoopbackAddress());
        acceptor = new Thread(this::acceptLoop, "network-spectrometer-" + socket.getLocalPort());
        acceptor.setDaemon(true);
        acceptor.start();
    }

    /** Starts a server for simulated spectrometer {@code number} on a free loopback port; answers the port. */
    public static int start(int number) throws IOException {
        return start(number, 0);
    }

    /**
     * Starts a server for simulated spectrometer {@code number} on loopback port {@code port}
     * (0: a free one); answers the port. A port that is taken throws.
     */
    public static synchronized int start(int number, int port) throws IOException {
        NetworkSpectrometerServer s = new NetworkSpectrometerServer(number, port);
        int bound = s.socket.getLocalPort();
        running.put(bound, s);
        return bound;
    }

    /**
     * Stops the server on this port and closes its connections; unknown ports are ignored. Once it
     * returns, the port takes no connection (the socket's close completes when the accepting
     * thread has left it).
     */
    public static synchronized void stop(int port) throws InterruptedException {
        NetworkSpectrometerServer s = running.remove(port);
        if (s != null) {
            close(s.socket);
            s.acceptor.join(5000);
            s.connections.forEach(NetworkSpectrometerServer::close);
        }
    }

    /** Sets how the server on this port behaves from its next reply on ({@link Fault} by name). */
    public static synchronized void setFault(int port, String fault) {
        server(port).fault = Fault.valueOf(fault);
    }

    /** The serial number of the spectrometer behind a server. */
    public static synchronized String serialNumber(int port) {
        return server(port).spectrometer.serialNumber();
    }

    /** The connections that the server on this port has accepted and whose client has not closed them. */
    public static synchronized int openConnections(int port) {
        return server(port).connections.size();
    }

    private static NetworkSpectrometerServer server(int port) {
        NetworkSpectrometerServer s = running.get(port);
        if (s == null) {
            throw new IllegalArgumentException("no network spectrometer on port " + port);
        }
        return s;
    }

    private static void close(java.io.Closeable c) {
        try {
            c.close();
        } catch (IOException ignored) {
            // closing is all that is wanted
        }
    }

    private void acceptLoop() {
        while (!socket.isClosed()) {
            try {
                Socket c = socket.accept();
                connections.add(c);
                Thread t = new Thread(() -> serve(c), "network-spectrometer-connection");
                t.setDaemon(true);
                t.start();
            } catch (IOException e) {
                return; // closed by stop()
            }
        }
    }

    private void serve(Socket c) {
        try (Socket connection = c;
             DataInputStream in = new DataInputStream(connection.getInputStream());
             DataOutputStream out = new DataOutputStream(connection.getOutputStream())) {
            while (!socket.isClosed()) {
                int n = in.readInt();
                if (n < 0 || n > 4096) {
                    return;
                }
                byte[] request = new byte[n];
                in.readFully(request);
                Fault f = fault;
                if (f == Fault.STALL) {
                    continue; // never answers
                }
                byte[] reply = reply(new String(request, StandardCharsets.UTF_8));
                if (f == Fault.CLOSE_MID_REPLY) {
                    out.write(reply, 0, reply.length / 2);
                    out.flush();
                    return;
                }
                if (f == Fault.TRICKLE) {
                    trickle(out, reply);
                    continue;
                }
                out.write(reply);
                out.flush();
            }
        } catch (EOFException e) {
            // the client closed the connection
        } catch (IOException e) {
            // the connection broke or the server stopped
        } finally {
            connections.remove(c);
        }
    }

    private static void trickle(DataOutputStream out, byte[] reply) throws IOException {
        for (byte b : reply) {
            try {
                Thread.sleep(TRICKLE_MILLIS);
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
                return;
            }
            out.write(b);
            out.flush();
        }
    }

    private static byte[] frame(int status, byte[] data) {
        return ByteBuffer.allocate(5 + data.length).put((byte) status).putInt(data.length).put(data).array();
    }

    private static byte[] text(String s) {
        return frame(0, s.getBytes(StandardCharsets.UTF_8));
    }

    private static byte[] integer(int v) {
        return frame(0, ByteBuffer.allocate(4).putInt(v).array());
    }

    private static byte[] real(double v) {
        return frame(0, ByteBuffer.allocate(8).putDouble(v).array());
    }

    private static byte[] reals(double[] v) {
        ByteBuffer b = ByteBuffer.allocate(8 * v.length);
        for (double x : v) {
            b.putDouble(x);
        }
        return frame(0, b.array());
    }

    private static final byte[] DONE = frame(0, new byte[0]);

    private synchronized byte[] reply(String request) {
        String[] w = request.trim().split("\\s+");
        SimulatedSpectrometer s = spectrometer;
        try {
            return CallLog.quietly(() -> {
                switch (w[0]) {
                    case "HELLO": return text("network spectrometer");
                    case "NOP": return DONE;
                    case "DISCOVER": return text(s.serialNumber());
                    case "CLAIM":
                        if (!s.serialNumber().equals(argument(w))) {
                            throw new IllegalArgumentException("no spectrometer " + Quote.text(argument(w)) + " on this hub");
                        }
                        return DONE;
                    case "SERIAL": return text(s.serialNumber());
                    case "FIRMWARE": return text(s.firmwareVersion());
                    case "NAME": return text(s.modelName());
                    case "INFO": {
                        int slot = number(w);
                        if (slot < 0 || slot >= SimulatedEeprom.SLOTS) {
                            throw new IllegalArgumentException("information slot " + slot + " out of range [0, "
                                + (SimulatedEeprom.SLOTS - 1) + "]");
                        }
                        String v = s.eeprom().read(slot);
                        return text(v == null ? "" : v);
                    }
                    case "PIXELS": return integer(s.pixels());
                    case "MAX_INTENSITY": return integer(s.maximumIntensity());
                    case "GET_INTEGRATION": return integer(s.integrationMicros());
                    case "SET_INTEGRATION": s.setIntegrationMicros(number(w)); return DONE;
                    case "GAIN": return integer(gain);
                    case "SET_GAIN": {
                        int g = number(w);
                        if (g < MINIMUM_GAIN || g > MAXIMUM_GAIN) {
                            throw new IllegalArgumentException("gain " + g + " out of range [" + MINIMUM_GAIN + ", "
                                + MAXIMUM_GAIN + "]");
                        }
                        gain = g;
                        return DONE;
                    }
                    case "SATURATION": return integer(s.saturationThreshold());
                    case "SET_SATURATION": s.setSaturationThreshold(number(w)); return DONE;
                    case "STROBE": s.setStrobeEnable(number(w) != 0); return DONE;
                    case "TEC": cooler.setCoolerOn(number(w) != 0); return DONE;
                    case "FAN": cooler.setFanOn(number(w) != 0); return DONE;
                    case "TEMPERATURE": return real(cooler.temperatureCelsius());
                    case "SET_POINT": return real(cooler.setPointCelsius());
                    case "SET_POINT_RANGE": return reals(new double[] {SimulatedCooler.SET_POINT_MINIMUM,
                        SimulatedCooler.SET_POINT_MAXIMUM, SimulatedCooler.SET_POINT_INCREMENT});
                    case "SAVE_TEC_ENABLED": return integer(0);
                    case "SAVE_TEC": throw new IllegalArgumentException("the cooler state cannot be kept");
                    case "SET_SET_POINT": cooler.setSetPointCelsius(Double.parseDouble(argument(w))); return DONE;
                    case "WAVELENGTHS": return reals(s.wavelengths());
                    case "SPECTRUM": return reals(s.acquire());
                    default: throw new IllegalArgumentException("unknown command " + w[0]);
                }
            });
        } catch (RuntimeException e) {
            String why = e.getMessage() == null ? e.toString() : e.getMessage();
            return frame(1, why.getBytes(StandardCharsets.UTF_8));
        }
    }

    private static String argument(String[] w) {
        if (w.length < 2) {
            throw new IllegalArgumentException(w[0] + " needs an argument");
        }
        return w[1];
    }

    private static int number(String[] w) {
        try {
            return Integer.parseInt(argument(w));
        } catch (NumberFormatException e) {
            throw new IllegalArgumentException(String.format(Locale.ROOT, "%s: %s is not a number", w[0], w[1]));
        }
    }
}
