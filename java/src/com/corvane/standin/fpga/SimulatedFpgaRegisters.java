package com.corvane.standin.fpga;

import com.corvane.ulvodriver.spectrometer.FPGARegisters;
import java.util.Locale;

/**
 * The register file of an FPGA-based spectrometer: 16-bit registers at the addresses that
 * {@link FPGARegisters} names. Writes stick until the next write; the firmware register is read
 * only. The settings of the FPGA models' features (master clock divisor, integration clock,
 * shutter clock, strobes, trigger mode and delay, GPIO) live here, so a register written through
 * the register operations is what the feature members read, and the other way round.
 *
 * <p>An address that names no register, a value outside 0 to 65535 and a write to the firmware
 * register throw {@link IllegalArgumentException}. All operations are thread-safe.
 */
public final class SimulatedFpgaRegisters {
    /** Firmware version 3.1.0 as the register holds it: major, minor and patch nibbles. */
    public static final int FIRMWARE = 0x3010;
    public static final int MAXIMUM = 0xFFFF;

    private final int[] values = new int[256];
    private final boolean[] known = new boolean[256];

    public SimulatedFpgaRegisters() {
        byte[] addresses = {FPGARegisters.FPGA_MASTER_CLOCK, FPGARegisters.FPGA_FIRMWARE,
            FPGARegisters.FPGA_CSTROBE_INT, FPGARegisters.FPGA_CSTROBE_MSW, FPGARegisters.FPGA_CSTROBE_CLOCK,
            FPGARegisters.FPGA_CSTROBE_LSW, FPGARegisters.FPGA_INT_BASE_CLOCK, FPGARegisters.FPGA_INT_CLOCK,
            FPGARegisters.FPGA_SHUTTER_CLOCK, FPGARegisters.FPGA_HARDWARE_TRIG_DELAY,
            FPGARegisters.FPGA_HARDWARE_TRIG_MODE, FPGARegisters.FPGA_INTERRUPT_COUNT,
            FPGARegisters.FPGA_SINGLE_STROBE_HIGH, FPGARegisters.FPGA_SINGLE_STROBE_LOW,
            FPGARegisters.FPGA_STROBE_ENABLE, FPGARegisters.FPGA_GPIO_MUX, FPGARegisters.FPGA_GPIO_ENABLE,
            FPGARegisters.FPGA_GPIO_DATA_REG, FPGARegisters.FPGA_ADC_TRIGGER_DELAY};
        for (byte a : addresses) {
            known[a & 0xFF] = true;
        }
        values[FPGARegisters.FPGA_FIRMWARE & 0xFF] = FIRMWARE;
        values[FPGARegisters.FPGA_MASTER_CLOCK & 0xFF] = 1;
        values[FPGARegisters.FPGA_INT_BASE_CLOCK & 0xFF] = 1;
        values[FPGARegisters.FPGA_CSTROBE_CLOCK & 0xFF] = 1;
    }

    private int index(byte address) {
        int i = address & 0xFF;
        if (!known[i]) {
            throw new IllegalArgumentException(String.format(Locale.ROOT, "no FPGA register at 0x%02X", i));
        }
        return i;
    }

    public synchronized int read(byte address) {
        return values[index(address)];
    }

    public synchronized void write(byte address, int value) {
        int i = index(address);
        if (i == (FPGARegisters.FPGA_FIRMWARE & 0xFF)) {
            throw new IllegalArgumentException("the FPGA firmware register is read only");
        }
        if (value < 0 || value > MAXIMUM) {
            throw new IllegalArgumentException(String.format(Locale.ROOT,
                "value %d for FPGA register 0x%02X out of range [0, %d]", value, i, MAXIMUM));
        }
        values[i] = value;
    }

    /** Every register's value, by address (addresses without a register read 0). */
    public synchronized int[] all() {
        return values.clone();
    }
}
