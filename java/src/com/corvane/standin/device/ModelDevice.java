package com.corvane.standin.device;

import com.corvane.ulvodriver.spectra.Spectrum;

/**
 * The simulated device behind a spectrometer model object, as the members that every model
 * inherits see it ({@link SimulatedUSBModel}): a bus or binary-protocol spectrometer
 * ({@link SimulatedSpectrometer}) or a Raman instrument. What a device does not have it refuses
 * with {@link UnsupportedOperationException} naming itself and the part it lacks.
 */
public interface ModelDevice {
    String serialNumber();

    /** Renames the device: every object on it answers the new serial number. */
    void setSerialNumber(String serialNumber);

    String firmwareVersion();

    /** Pixels of the detector itself, whatever a spectrum's binning. */
    int ccdPixels();

    /** Optically masked pixels of the detector itself. */
    int ccdDarkPixels();

    /**
     * One scan as the detector reads it (no averaging, smoothing or correction), taken for
     * {@code model}: a spectrum whose values, dark pixels and saturation are all that scan's,
     * nothing coming between them; into {@code into} when that is a simulated spectrum. A device
     * that keeps runs for the object that took them keeps it as {@code model}'s.
     */
    Spectrum acquireRaw(Object model, Spectrum into);

    /** The device's non-volatile memory (numbered text slots). */
    SimulatedEeprom memory();

    /** 1 while the strobe (lamp) output is enabled, else 0. */
    int strobeEnable();

    void setStrobeEnable(boolean on);

    /** Sets the delay of the strobe after the start of an integration, in µs. */
    void setStrobeDelayMicros(int micros);

    void setTimeoutMillis(int millis);

    int timeoutMillis();

    /** Whether the last acquisition ran out of time. */
    boolean timedOut();

    /** Switches the detector on or off; while it is off the device takes no scan. */
    void setPowered(boolean on);

    /** Delivers a trigger signal to the device's trigger input. */
    void trigger();

    /** The device's status bytes. */
    byte[] statusBytes();

    /** Reads the configuration (the optical bench) from memory again. */
    void loadConfiguration();

    /** Writes the configuration (the optical bench) into memory. */
    void storeConfiguration();
}
