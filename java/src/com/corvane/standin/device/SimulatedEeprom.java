package com.corvane.standin.device;

import java.util.Locale;

/**
 * The non-volatile memory of one simulated spectrometer: numbered text slots, as the driver's
 * EEPROM information entries show them.
 *
 * <p>Slot layout: 0 serial number (read-only), 1 to 4 wavelength coefficients c0..c3, 5 stray-light
 * value, 6 to 13 nonlinearity coefficients n0..n7, 14 nonlinearity order, 15 optical bench,
 * 16 detector, 17 stray-light slope, 18 saved cooler state ("on;set point" or empty), 19 free for
 * the user. Numbers are written with {@link Double#toString} and {@link Integer#toString}, so they
 * read back exactly.
 *
 * <p>The memory belongs to the device, not to a driver instance: {@link Simulation#eepromOf} keeps
 * one per serial number, so it survives closing and opening the spectrometer again, until
 * {@link Simulation#reset}. All operations are thread-safe.
 */
public final class SimulatedEeprom {
    public static final int SLOTS = 20;
    public static final int SERIAL_NUMBER = 0;
    public static final int WAVELENGTH_0 = 1;
    public static final int STRAY_LIGHT = 5;
    public static final int NONLINEARITY_0 = 6;
    public static final int NONLINEARITY_ORDER = 14;
    public static final int BENCH = 15;
    public static final int DETECTOR = 16;
    public static final int STRAY_LIGHT_SLOPE = 17;
    public static final int COOLER_STATE = 18;

    private final String[] slots = new String[SLOTS];

    /** The factory content of a spectrometer's memory. */
    SimulatedEeprom(String serialNumber, SimulatedModel model) {
        slots[SERIAL_NUMBER] = serialNumber;
        double[] wl = model.wavelengthCoefficients();
        for (int k = 0; k < 4; k++) {
            slots[WAVELENGTH_0 + k] = Double.toString(wl[k]);
        }
        slots[STRAY_LIGHT] = Double.toString(0.0);
        double[] nl = model.nonlinearityCoefficients();
        for (int k = 0; k < 8; k++) {
            slots[NONLINEARITY_0 + k] = Double.toString(k < nl.length ? nl[k] : 0.0);
        }
        slots[NONLINEARITY_ORDER] = Integer.toString(nl.length - 1);
        slots[BENCH] = "grating 1, slit 25 um";
        slots[DETECTOR] = String.format(Locale.ROOT, "%s %d px", model.name, model.pixels);
        slots[STRAY_LIGHT_SLOPE] = Double.toString(0.0);
        slots[COOLER_STATE] = "";
        slots[19] = "";
    }

    /** The text of a slot. */
    public synchronized String read(int slot) {
        check(slot);
        return slots[slot];
    }

    /** Writes a slot as a caller may: every slot but the serial number. */
    public synchronized void write(int slot, String text) {
        check(slot);
        if (slot == SERIAL_NUMBER) {
            throw new IllegalArgumentException("EEPROM slot 0 holds the serial number and is read-only");
        }
        if (text == null) {
            throw new IllegalArgumentException("no text given for EEPROM slot " + slot);
        }
        slots[slot] = text;
    }

    private static void check(int slot) {
        if (slot < 0 || slot >= SLOTS) {
            throw new IndexOutOfBoundsException(
                "EEPROM slot " + slot + " out of range [0, " + (SLOTS - 1) + "]");
        }
    }
}
