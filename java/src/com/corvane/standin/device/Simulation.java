package com.corvane.standin.device;

import com.corvane.standin.Quote;

/**
 * Process-wide settings of the simulated hardware.
 *
 * <p>The number of simulated spectrometers that {@code Wrapper.openAllSpectrometers()} finds comes
 * from the environment variable {@value #COUNT_VARIABLE} (a decimal count from 0 to
 * {@value #MAXIMUM_COUNT}; default 1; any other value is reported on standard error and replaced
 * by 1). Tests change it at run time with {@link #setSpectrometerCount}; the new count applies
 * to every later {@code openAllSpectrometers()}. {@link #reset} returns to the environment's count
 * and puts every device's non-volatile memory ({@link SimulatedEeprom}) back to its factory content.
 */
public final class Simulation {
    public static final String COUNT_VARIABLE = "ULVODRIVER_SIMULATED_SPECTROMETERS";
    /** The most spectrometers one bus can hold; larger counts are refused. */
    public static final int MAXIMUM_COUNT = 127;
    public static final int DEFAULT_COUNT = 1;

    private static int environmentCount = -1; // read once, on first use
    private static int overrideCount = -1;    // -1: none
    /** The non-volatile memory of each device that was opened, by serial number. */
    private static final java.util.Map<String, SimulatedEeprom> memories = new java.util.HashMap<>();

    private Simulation() {
    }

    /** Sets how many spectrometers later {@code openAllSpectrometers()} calls find (0 to {@value #MAXIMUM_COUNT}). */
    public static synchronized void setSpectrometerCount(int count) {
        if (count < 0 || count > MAXIMUM_COUNT) {
            throw new IllegalArgumentException(
                "simulated spectrometer count " + count + " out of range [0, " + MAXIMUM_COUNT + "]");
        }
        overrideCount = count;
    }

    /**
     * Drops any count set with {@link #setSpectrometerCount}, forgets what devices stored and
     * the devices themselves: each number opened later is a device in its opening state.
     */
    public static synchronized void reset() {
        overrideCount = -1;
        memories.clear();
        devices.clear();
        ownDevices.clear();
        opened.clear();
    }

    /** The simulated spectrometers of the bus by number, each made when its number is first opened. */
    private static final java.util.Map<Integer, SimulatedSpectrometer> devices = new java.util.HashMap<>();

    /**
     * The simulated spectrometer number {@code number} (0-based) of the bus: every object that
     * opens that number drives this one device (its settings, lamps, plug-ins and name), as
     * objects on one piece of hardware would. It is made when first opened and kept until
     * {@link #reset}.
     */
    public static synchronized SimulatedSpectrometer device(int number) {
        SimulatedSpectrometer d = devices.get(number);
        if (d == null) {
            d = new SimulatedSpectrometer(number);
            devices.put(number, d);
        }
        opened(d);
        return d;
    }

    /** The devices of the families with devices of their own, by family and number. */
    private static final java.util.Map<String, Object> ownDevices = new java.util.HashMap<>();

    /**
     * Device {@code number} of a family whose devices are its own, not the bus's (the
     * binary-protocol models): every object of the family that opens that number drives this one
     * device, made by {@code make} when first opened and kept until {@link #reset}.
     */
    public static synchronized <T> T ownDevice(String family, int number, Class<T> type,
            java.util.function.IntFunction<T> make) {
        return type.cast(ownDevices.computeIfAbsent(family + " " + number, k -> make.apply(number)));
    }

    /** The non-volatile memory of the device with this serial number, at first in factory state. */
    static synchronized SimulatedEeprom eepromOf(String serialNumber, SimulatedModel model) {
        return memories.computeIfAbsent(serialNumber, k -> new SimulatedEeprom(serialNumber, model));
    }

    /** The spectrometer opened last under each serial number (what its plug-ins are plugged into). */
    private static final java.util.Map<String, SimulatedSpectrometer> opened = new java.util.HashMap<>();

    static synchronized void opened(SimulatedSpectrometer s) {
        opened.put(s.serialNumber(), s);
    }

    /** The spectrometer opened last with this serial number, or null when none was. */
    public static synchronized SimulatedSpectrometer openedWithSerialNumber(String serialNumber) {
        return opened.get(serialNumber);
    }

    /**
     * Refuses a spectrometer number that names no simulated spectrometer: every model that opens
     * spectrometer n of the simulated bus checks n here first.
     */
    public static void checkSpectrometerNumber(int index) {
        checkSpectrometerNumber(index, spectrometerCount(), "on the simulated bus");
    }

    /** Refuses a spectrometer number outside the {@code count} spectrometers found {@code where}. */
    public static void checkSpectrometerNumber(int index, int count, String where) {
        if (index < 0 || index >= count) {
            throw new IllegalArgumentException("no spectrometer number " + index + " (" + count
                + " found " + where + ")");
        }
    }

    /** Refuses a channel other than 0 of a spectrometer with one channel. */
    public static void checkSingleChannel(int channel) {
        if (channel != 0) {
            throw new IndexOutOfBoundsException("channel index " + channel + " out of range (1 channel)");
        }
    }

    /** The number of spectrometers a driver instance finds when it opens all of them now. */
    public static synchronized int spectrometerCount() {
        if (overrideCount >= 0) {
            return overrideCount;
        }
        if (environmentCount < 0) {
            environmentCount = parseCount(System.getenv(COUNT_VARIABLE));
        }
        return environmentCount;
    }

    private static int parseCount(String text) {
        if (text == null) {
            return DEFAULT_COUNT;
        }
        String t = text.trim();
        if (t.matches("[0-9]{1,9}")) {
            int n = Integer.parseInt(t);
            if (n <= MAXIMUM_COUNT) {
                return n;
            }
        }
        System.err.println("ulvodriver stand-in: ignoring " + COUNT_VARIABLE + "=" + Quote.text(text)
            + " (expected a count from 0 to " + MAXIMUM_COUNT + "); simulating "
            + DEFAULT_COUNT + " spectrometer");
        return DEFAULT_COUNT;
    }
}
