package com.corvane.standin;

import com.corvane.standin.network.NetworkLink;
import com.corvane.standin.network.NetworkSpectrometerServer;
import java.io.IOException;
import java.util.concurrent.CountDownLatch;

/**
 * The stand-in driver's command line, {@code java -jar ulvodriver-standin.jar COMMAND}:
 *
 * <pre>
 * network-spectrometer [PORT]   serves simulated spectrometer 0 as a network spectrometer on
 *                               127.0.0.1:PORT (a free port when none is given) until stopped;
 *                               prints "network spectrometer on 127.0.0.1:&lt;port&gt;" first
 * </pre>
 *
 * <p>A bad command line, or a port that is taken, is reported on standard error with exit status 2
 * or 1.
 */
public final class Launcher {
    private static final String USAGE = "usage: java -jar ulvodriver-standin.jar network-spectrometer [PORT]";

    private Launcher() {
    }

    public static void main(String[] args) throws InterruptedException {
        if (args.length < 1 || args.length > 2 || !args[0].equals("network-spectrometer")) {
            fail(2, USAGE);
        }
        int port = 0;
        if (args.length == 2) {
            try {
                port = Integer.parseInt(args[1]);
                if (port != 0) {
                    NetworkLink.checkPort("network-spectrometer", port);
                }
            } catch (IllegalArgumentException e) { // NumberFormatException included
                fail(2, "network-spectrometer: port " + args[1] + " is not a port from 1 to 65535\n" + USAGE);
            }
        }
        int bound = 0;
        try {
            bound = NetworkSpectrometerServer.start(0, port);
        } catch (IOException e) {
            fail(1, "network-spectrometer: cannot listen on 127.0.0.1:" + port + ": " + e.getMessage());
        }
        System.out.println("network spectrometer on 127.0.0.1:" + bound);
        System.out.flush();
        new CountDownLatch(1).await(); // the server's threads are daemons: serve until the process is stopped
    }

    private static void fail(int status, String message) {
        System.err.println(message);
        System.exit(status);
    }
}
