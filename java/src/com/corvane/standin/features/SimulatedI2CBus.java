package com.corvane.standin.features;

import com.corvane.standin.CallLog;
import com.corvane.standin.Simulated;
import com.corvane.ulvodriver.features.i2cbus.I2CBusImplFPGA;

/**
 * The I2C bus, with one device on it: a 256-byte memory at address {@value #MEMORY_ADDRESS}
 * (erased to 0xFF). A write sends the register address as the first byte and data after it; a
 * read returns the requested number of bytes from the register address set by the last write,
 * which each transfer moves on past the bytes transferred (wrapping at 256).
 *
 * <p>{@code setI2CBytes(address, count, data)} writes the first {@code count} bytes of
 * {@code data} and returns how many it wrote; {@code getI2CBytes(address, count)} returns the
 * bytes read. A transfer to an address where no device answers writes nothing and returns -1,
 * or reads nothing and returns an empty array.
 */
final class SimulatedI2CBus extends I2CBusImplFPGA implements Simulated {
    static final int MEMORY_ADDRESS = 0x50;

    private final byte[] memory = new byte[256];
    private int pointer;

    SimulatedI2CBus() {
        java.util.Arrays.fill(memory, (byte) 0xFF);
    }

    @Override
    public synchronized int setI2CBytes(byte address, byte count, byte[] data) {
        CallLog.record(this, "setI2CBytes", address, count, data);
        int n = Math.min(count & 0xFF, data == null ? 0 : data.length);
        if (address != MEMORY_ADDRESS) {
            return CallLog.returned(-1);
        }
        if (n > 0) {
            pointer = data[0] & 0xFF;
            for (int i = 1; i < n; i++) {
                memory[pointer] = data[i];
                pointer = (pointer + 1) & 0xFF;
            }
        }
        return CallLog.returned(n);
    }

    @Override
    public synchronized byte[] getI2CBytes(byte address, byte count) {
        CallLog.record(this, "getI2CBytes", address, count);
        if (address != MEMORY_ADDRESS) {
            return CallLog.returned(new byte[0]);
        }
        byte[] out = new byte[count & 0xFF];
        for (int i = 0; i < out.length; i++) {
            out[i] = memory[pointer];
            pointer = (pointer + 1) & 0xFF;
        }
        return CallLog.returned(out);
    }
}
