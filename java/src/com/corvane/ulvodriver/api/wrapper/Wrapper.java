package com.corvane.ulvodriver.api.wrapper;

import com.corvane.standin.CallLog;
import com.corvane.standin.SimulatedSpectrometer;
import com.corvane.standin.Simulation;
import com.corvane.standin.SpcWriter;
import java.io.IOException;
import java.io.PrintWriter;
import java.io.StringWriter;
import java.time.LocalDateTime;

/**
 * The driver facade of the stand-in driver: one object is one driver instance with its own set
 * of opened spectrometers, which are simulated ({@link SimulatedSpectrometer}).
 *
 * <p>Failures never propagate to the caller. A call with a spectrometer index that is not open,
 * a channel other than 0, or an invalid setting returns 0, false, -1 (where a status is
 * returned) or null (strings and arrays), leaves every setting unchanged, and stores the
 * exception: {@link #getLastException()} returns its {@code toString()} and
 * {@link #getLastExceptionStackTrace()} its printed stack trace. Both return "" until the first
 * failure of this instance; a later success does not clear them.
 *
 * <p>Every member records its call and result in {@link CallLog}. All members are thread-safe.
 */
public class Wrapper {
    private static final String API_VERSION = "1.0.0-standin";
    private static final int BUILD_NUMBER = 1203;

    private record Failure(String text, String stackTrace) {
    }

    private static final Failure NO_FAILURE = new Failure("", "");

    private final Object lock = new Object();
    /** Spectrometer slots by index; a closed one is null. Guarded by {@code lock}. */
    private SimulatedSpectrometer[] spectrometers = new SimulatedSpectrometer[0];
    private int openCount;
    private volatile Failure lastFailure = NO_FAILURE;

    // Stored as given; there is no network spectrometer to use them with.
    private int networkPort;
    private int networkTimeoutMillis;
    private boolean networkDiscovery;
    private int networkRetries;
    private int networkRetryDelayMillis;

    public Wrapper() {
        CallLog.record(this, "<init>");
    }

    public boolean exportToGramsSPC(int index, String fileName, double[] spectrum, String userName) {
        CallLog.record(this, "exportToGramsSPC", index, fileName, spectrum, userName);
        return CallLog.returned(export(device(index), fileName, spectrum, userName));
    }

    public boolean exportToGramsSPC(int index, int channel, String fileName, double[] spectrum, String userName) {
        CallLog.record(this, "exportToGramsSPC", index, channel, fileName, spectrum, userName);
        return CallLog.returned(export(device(index, channel), fileName, spectrum, userName));
    }

    public String getApiVersion() {
        CallLog.record(this, "getApiVersion");
        return CallLog.returned(API_VERSION);
    }

    public int getBuildNumber() {
        CallLog.record(this, "getBuildNumber");
        return CallLog.returned(BUILD_NUMBER);
    }

    public String getLastException() {
        CallLog.record(this, "getLastException");
        return CallLog.returned(lastFailure.text());
    }

    public String getLastExceptionStackTrace() {
        CallLog.record(this, "getLastExceptionStackTrace");
        return CallLog.returned(lastFailure.stackTrace());
    }

    /** Looks for a network spectrometer at {@code address}; none ever answers, so the result is -1. */
    public int openNetworkSpectrometer(String address) {
        CallLog.record(this, "openNetworkSpectrometer", address);
        fail(new IOException("no network spectrometer answered at " + address));
        return CallLog.returned(-1);
    }

    public void setNetworkCommunicationParameters(int port, int timeoutMillis, boolean discovery,
            int retries, int retryDelayMillis) {
        CallLog.record(this, "setNetworkCommunicationParameters", port, timeoutMillis, discovery,
            retries, retryDelayMillis);
        synchronized (lock) {
            networkPort = port;
            networkTimeoutMillis = timeoutMillis;
            networkDiscovery = discovery;
            networkRetries = retries;
            networkRetryDelayMillis = retryDelayMillis;
        }
    }

    /**
     * Opens every attached spectrometer and returns how many there are. Spectrometers that were
     * open before are closed first; each one starts with its default settings.
     */
    public int openAllSpectrometers() {
        CallLog.record(this, "openAllSpectrometers");
        int count = Simulation.spectrometerCount();
        SimulatedSpectrometer[] opened = new SimulatedSpectrometer[count];
        for (int k = 0; k < count; k++) {
            opened[k] = new SimulatedSpectrometer(k);
        }
        synchronized (lock) {
            spectrometers = opened;
            openCount = count;
        }
        return CallLog.returned(count);
    }

    public String getName(int index) {
        CallLog.record(this, "getName", index);
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s == null ? null : s.modelName());
    }

    public int getMaximumIntegrationTime(int index) {
        CallLog.record(this, "getMaximumIntegrationTime", index);
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s == null ? 0 : s.maximumIntegrationMicros());
    }

    public int getMinimumIntegrationTime(int index) {
        CallLog.record(this, "getMinimumIntegrationTime", index);
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s == null ? 0 : s.minimumIntegrationMicros());
    }

    public int getMaximumIntensity(int index) {
        CallLog.record(this, "getMaximumIntensity", index);
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s == null ? 0 : s.maximumIntensity());
    }

    /** How many spectrometers are open now. */
    public int getNumberOfSpectrometersFound() {
        CallLog.record(this, "getNumberOfSpectrometersFound");
        int n;
        synchronized (lock) {
            n = openCount;
        }
        return CallLog.returned(n);
    }

    public String getFirmwareVersion(int index) {
        CallLog.record(this, "getFirmwareVersion", index);
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s == null ? null : s.firmwareVersion());
    }

    public String getSerialNumber(int index) {
        CallLog.record(this, "getSerialNumber", index);
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s == null ? null : s.serialNumber());
    }

    public int getNumberOfPixels(int index) {
        CallLog.record(this, "getNumberOfPixels", index);
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s == null ? 0 : s.pixels());
    }

    public int getNumberOfPixels(int index, int channel) {
        CallLog.record(this, "getNumberOfPixels", index, channel);
        SimulatedSpectrometer s = device(index, channel);
        return CallLog.returned(s == null ? 0 : s.pixels());
    }

    public int getNumberOfDarkPixels(int index) {
        CallLog.record(this, "getNumberOfDarkPixels", index);
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s == null ? 0 : s.darkPixels());
    }

    public int getNumberOfDarkPixels(int index, int channel) {
        CallLog.record(this, "getNumberOfDarkPixels", index, channel);
        SimulatedSpectrometer s = device(index, channel);
        return CallLog.returned(s == null ? 0 : s.darkPixels());
    }

    /** Sets the integration time in microseconds. */
    public void setIntegrationTime(int index, int micros) {
        CallLog.record(this, "setIntegrationTime", index, micros);
        setIntegrationTime(device(index), micros);
    }

    public void setIntegrationTime(int index, int channel, int micros) {
        CallLog.record(this, "setIntegrationTime", index, channel, micros);
        setIntegrationTime(device(index, channel), micros);
    }

    /** The integration time in microseconds. */
    public int getIntegrationTime(int index) {
        CallLog.record(this, "getIntegrationTime", index);
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s == null ? 0 : s.integrationMicros());
    }

    public int getIntegrationTime(int index, int channel) {
        CallLog.record(this, "getIntegrationTime", index, channel);
        SimulatedSpectrometer s = device(index, channel);
        return CallLog.returned(s == null ? 0 : s.integrationMicros());
    }

    public void setScansToAverage(int index, int scans) {
        CallLog.record(this, "setScansToAverage", index, scans);
        setScansToAverage(device(index), scans);
    }

    public void setScansToAverage(int index, int channel, int scans) {
        CallLog.record(this, "setScansToAverage", index, channel, scans);
        setScansToAverage(device(index, channel), scans);
    }

    public int getScansToAverage(int index) {
        CallLog.record(this, "getScansToAverage", index);
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s == null ? 0 : s.scansToAverage());
    }

    public int getScansToAverage(int index, int channel) {
        CallLog.record(this, "getScansToAverage", index, channel);
        SimulatedSpectrometer s = device(index, channel);
        return CallLog.returned(s == null ? 0 : s.scansToAverage());
    }

    public void setBoxcarWidth(int index, int width) {
        CallLog.record(this, "setBoxcarWidth", index, width);
        setBoxcarWidth(device(index), width);
    }

    public void setBoxcarWidth(int index, int channel, int width) {
        CallLog.record(this, "setBoxcarWidth", index, channel, width);
        setBoxcarWidth(device(index, channel), width);
    }

    public int getBoxcarWidth(int index) {
        CallLog.record(this, "getBoxcarWidth", index);
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s == null ? 0 : s.boxcarWidth());
    }

    public int getBoxcarWidth(int index, int channel) {
        CallLog.record(this, "getBoxcarWidth", index, channel);
        SimulatedSpectrometer s = device(index, channel);
        return CallLog.returned(s == null ? 0 : s.boxcarWidth());
    }

    /** The wavelength of one pixel in nm. */
    public double getWavelength(int index, int pixel) {
        CallLog.record(this, "getWavelength", index, pixel);
        return CallLog.returned(wavelength(device(index), pixel));
    }

    public double getWavelength(int index, int channel, int pixel) {
        CallLog.record(this, "getWavelength", index, channel, pixel);
        return CallLog.returned(wavelength(device(index, channel), pixel));
    }

    /** The wavelength of every pixel in nm, as a new array. */
    public double[] getWavelengths(int index) {
        CallLog.record(this, "getWavelengths", index);
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s == null ? null : s.wavelengths());
    }

    public double[] getWavelengths(int index, int channel) {
        CallLog.record(this, "getWavelengths", index, channel);
        SimulatedSpectrometer s = device(index, channel);
        return CallLog.returned(s == null ? null : s.wavelengths());
    }

    public double getWavelengthIntercept(int index) {
        CallLog.record(this, "getWavelengthIntercept", index);
        return CallLog.returned(coefficient(device(index), 0));
    }

    public double getWavelengthIntercept(int index, int channel) {
        CallLog.record(this, "getWavelengthIntercept", index, channel);
        return CallLog.returned(coefficient(device(index, channel), 0));
    }

    public double getWavelengthFirst(int index) {
        CallLog.record(this, "getWavelengthFirst", index);
        return CallLog.returned(coefficient(device(index), 1));
    }

    public double getWavelengthFirst(int index, int channel) {
        CallLog.record(this, "getWavelengthFirst", index, channel);
        return CallLog.returned(coefficient(device(index, channel), 1));
    }

    public double getWavelengthSecond(int index) {
        CallLog.record(this, "getWavelengthSecond", index);
        return CallLog.returned(coefficient(device(index), 2));
    }

    public double getWavelengthSecond(int index, int channel) {
        CallLog.record(this, "getWavelengthSecond", index, channel);
        return CallLog.returned(coefficient(device(index, channel), 2));
    }

    public double getWavelengthThird(int index) {
        CallLog.record(this, "getWavelengthThird", index);
        return CallLog.returned(coefficient(device(index), 3));
    }

    public double getWavelengthThird(int index, int channel) {
        CallLog.record(this, "getWavelengthThird", index, channel);
        return CallLog.returned(coefficient(device(index, channel), 3));
    }

    /** Sets the acquisition time-out in milliseconds (0: none); returns 0 on success, -1 on failure. */
    public int setTimeout(int index, int millis) {
        CallLog.record(this, "setTimeout", index, millis);
        SimulatedSpectrometer s = device(index);
        int status = -1;
        if (s != null) {
            try {
                s.setTimeoutMillis(millis);
                status = 0;
            } catch (IllegalArgumentException e) {
                fail(e);
            }
        }
        return CallLog.returned(status);
    }

    public boolean isTimeout(int index) {
        CallLog.record(this, "isTimeout", index);
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s != null && s.timedOut());
    }

    public boolean isTimeout(int index, int channel) {
        CallLog.record(this, "isTimeout", index, channel);
        SimulatedSpectrometer s = device(index, channel);
        return CallLog.returned(s != null && s.timedOut());
    }

    public boolean isSpectrumValid(int index) {
        CallLog.record(this, "isSpectrumValid", index);
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s != null && s.spectrumValid());
    }

    public boolean isSpectrumValid(int index, int channel) {
        CallLog.record(this, "isSpectrumValid", index, channel);
        SimulatedSpectrometer s = device(index, channel);
        return CallLog.returned(s != null && s.spectrumValid());
    }

    /** Acquires a spectrum (counts per pixel) into a new array. */
    public double[] getSpectrum(int index) {
        CallLog.record(this, "getSpectrum", index);
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s == null ? null : s.acquire());
    }

    public double[] getSpectrum(int index, int channel) {
        CallLog.record(this, "getSpectrum", index, channel);
        SimulatedSpectrometer s = device(index, channel);
        return CallLog.returned(s == null ? null : s.acquire());
    }

    public void stopAveraging(int index) {
        CallLog.record(this, "stopAveraging", index);
        SimulatedSpectrometer s = device(index);
        if (s != null) {
            s.stopAveraging();
        }
    }

    public void stopAveraging(int index, int channel) {
        CallLog.record(this, "stopAveraging", index, channel);
        SimulatedSpectrometer s = device(index, channel);
        if (s != null) {
            s.stopAveraging();
        }
    }

    /** Whether the last spectrum reached full scale in any pixel. */
    public boolean isSaturated(int index) {
        CallLog.record(this, "isSaturated", index);
        SimulatedSpectrometer s = device(index);
        return CallLog.returned(s != null && s.saturated());
    }

    public boolean isSaturated(int index, int channel) {
        CallLog.record(this, "isSaturated", index, channel);
        SimulatedSpectrometer s = device(index, channel);
        return CallLog.returned(s != null && s.saturated());
    }

    public void closeAllSpectrometers() {
        CallLog.record(this, "closeAllSpectrometers");
        synchronized (lock) {
            spectrometers = new SimulatedSpectrometer[0];
            openCount = 0;
        }
    }

    /** Closes one spectrometer; the other indices keep their spectrometers. */
    public void closeSpectrometer(int index) {
        CallLog.record(this, "closeSpectrometer", index);
        synchronized (lock) {
            if (index >= 0 && index < spectrometers.length && spectrometers[index] != null) {
                spectrometers[index] = null;
                openCount--;
                return;
            }
        }
        device(index); // stores why the index is not open
    }

    /** Drops data the spectrometer may still hold; the simulated one holds none. */
    public boolean flushSpectrum(int index) {
        CallLog.record(this, "flushSpectrum", index);
        return CallLog.returned(device(index) != null);
    }

    /** Left over from the driver's former command-line entry point; does nothing. */
    public static void mainOBSOLETE() {
        CallLog.record(null, "mainOBSOLETE");
    }

    // ---- helpers ------------------------------------------------------------------------

    /** The open spectrometer at {@code index}, or null after storing the failure. */
    private SimulatedSpectrometer device(int index) {
        String problem;
        synchronized (lock) {
            if (index >= 0 && index < spectrometers.length) {
                SimulatedSpectrometer s = spectrometers[index];
                if (s != null) {
                    return s;
                }
                problem = "spectrometer index " + index + " is closed (" + openCount + " open)";
            } else {
                problem = "spectrometer index " + index + " out of range (" + openCount + " open)";
            }
        }
        fail(new IndexOutOfBoundsException(problem));
        return null;
    }

    /** The open spectrometer at {@code index} for a channel, which must be 0 (one channel each). */
    private SimulatedSpectrometer device(int index, int channel) {
        SimulatedSpectrometer s = device(index);
        if (s != null && channel != 0) {
            fail(new IndexOutOfBoundsException(
                "channel index " + channel + " out of range (spectrometer " + index + " has 1 channel)"));
            return null;
        }
        return s;
    }

    private void fail(Throwable t) {
        StringWriter trace = new StringWriter();
        try (PrintWriter out = new PrintWriter(trace)) {
            t.printStackTrace(out);
        }
        lastFailure = new Failure(t.toString(), trace.toString());
    }

    private void setIntegrationTime(SimulatedSpectrometer s, int micros) {
        if (s != null) {
            try {
                s.setIntegrationMicros(micros);
            } catch (IllegalArgumentException e) {
                fail(e);
            }
        }
    }

    private void setScansToAverage(SimulatedSpectrometer s, int scans) {
        if (s != null) {
            try {
                s.setScansToAverage(scans);
            } catch (IllegalArgumentException e) {
                fail(e);
            }
        }
    }

    private void setBoxcarWidth(SimulatedSpectrometer s, int width) {
        if (s != null) {
            try {
                s.setBoxcarWidth(width);
            } catch (IllegalArgumentException e) {
                fail(e);
            }
        }
    }

    private double wavelength(SimulatedSpectrometer s, int pixel) {
        if (s != null) {
            try {
                return s.wavelength(pixel);
            } catch (IndexOutOfBoundsException e) {
                fail(e);
            }
        }
        return 0.0;
    }

    private static double coefficient(SimulatedSpectrometer s, int k) {
        return s == null ? 0.0 : s.wavelengthCoefficient(k);
    }

    private boolean export(SimulatedSpectrometer s, String fileName, double[] spectrum, String userName) {
        if (s == null) {
            return false;
        }
        try {
            if (fileName == null || fileName.isEmpty()) {
                throw new IllegalArgumentException("no file name given");
            }
            if (spectrum == null) {
                throw new IllegalArgumentException("no spectrum given");
            }
            if (spectrum.length != s.pixels()) {
                throw new IllegalArgumentException("spectrum has " + spectrum.length
                    + " values but spectrometer " + s.serialNumber() + " has " + s.pixels() + " pixels");
            }
            String comment = "Serial: " + s.serialNumber() + ", Model: " + s.modelName()
                + ", User: " + (userName == null ? "" : userName);
            SpcWriter.write(fileName, s.wavelengths(), spectrum, s.serialNumber(), comment,
                LocalDateTime.now());
            return true;
        } catch (IOException | RuntimeException e) {
            fail(e);
            return false;
        }
    }
}
