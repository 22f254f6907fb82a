package com.corvane.standin.fpga;

import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.ulvodriver.spectrometer.jopal.JopalChannel;
import java.util.HashMap;
import java.util.Map;

/**
 * The Jopal adapter on a simulated spectrometer, as the FPGA models drive it: whether it is
 * enabled, its memory of {@value #EEPROM_BYTES} bytes, its 16-bit DAC over 0 to 10 V, the channel
 * given to it and its calibration, and its own I2C bus, on which a read answers what was last
 * written to that address, zero-padded. The device keeps one ({@link #of}), so every model object
 * on it drives the same adapter. The members of {@link FpgaJopalMembers} work on it while holding
 * its lock.
 */
final class SimulatedJopal {
    static final int EEPROM_BYTES = 256;

    boolean enabled;
    final byte[] eeprom = new byte[EEPROM_BYTES];
    int dac;
    double calibrationTime = -1;
    JopalChannel channel;
    private final Map<Integer, byte[]> i2c = new HashMap<>();

    /** The adapter on the spectrometer that the model has open. */
    static SimulatedJopal of(FpgaModelBase model) {
        return of(model.device());
    }

    /** The adapter of {@code device}. */
    static SimulatedJopal of(SimulatedSpectrometer device) {
        return device.part(SimulatedJopal.class, SimulatedJopal::new);
    }

    synchronized void writeI2C(int address, int count, byte[] data) {
        FpgaModelBase.checkRange("I2C byte count", count, 0, data == null ? 0 : data.length);
        i2c.put(address & 0xFF, java.util.Arrays.copyOf(data, count));
    }

    synchronized byte[] readI2C(int address, int count) {
        FpgaModelBase.checkRange("I2C byte count", count, 0, 255);
        return java.util.Arrays.copyOf(i2c.getOrDefault(address & 0xFF, new byte[0]), count);
    }
}
