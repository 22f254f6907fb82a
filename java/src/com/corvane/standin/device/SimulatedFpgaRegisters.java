package com.corvane.standin.device;

import com.corvane.ulvodriver.spectrometer.FPGARegisters;
import java.util.Locale;

/**
 * The register file of a simulated spectrometer's FPGA: registers at the addresses that
 * {@link FPGARegisters} names. The device's acquisition settings live here (master clock divisor,
 * integration clock, shutter clock, single and continuous strobes, strobe enable, trigger mode and
 * delay, the strobe delay in FPGA_ADC_TRIGGER_DELAY, the GPIO pins), so every object that drives
 * the device, a model class through the register operations or a feature member, reads what any
 * of them wrote. The device has one ({@link SimulatedSpectrometer#registers}).
 *
 * <p>At first the single strobe goes low at 10 counts and the continuous strobe's period is 1000
 * counts; the clock divisors are 1 and everything else is 0.
 *
 * <p>{@link #write} is a write over the bus: it refuses an address that names no register, a
 * value outside 0 to 65535 and the read-only firmware register. {@link #hold} keeps a setting that
 * a feature member checked against its own range, which may be wider than the bus's 16 bits. All
 * operations are thread-safe.
 */
public final class SimulatedFpgaRegisters {
    /** Firmware version 3.1.0 as the register holds it: major, minor and patch nibbles. */
    public static final int FIRMWARE = 0x3010;
    public static final int MAXIMUM = 0xFFFF;

    private final int[] values = new int[256];
    private final boolean[] known = new boolean[256];

    SimulatedFpgaRegisters() {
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
        values[FPGARegisters.FPGA_SINGLE_STROBE_LOW & 0xFF] = 10;
        values[FPGARegisters.FPGA_CSTROBE_LSW & 0xFF] = 1000;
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

    /** A write over the bus: 16 bits, never to the firmware register. */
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

    /** Keeps a setting that its feature member has already checked. */
    public synchronized void hold(byte address, int value) {
        values[index(address)] = value;
    }

    /** Every register's value, by address (addresses without a register read 0). */
    public synchronized int[] all() {
        return values.clone();
    }
}
