package com.corvane.standin.fpga;

import com.corvane.standin.CallLog;
import com.corvane.standin.Simulated;
import com.corvane.ulvodriver.features.gpio.GPIOImpl;
import com.corvane.ulvodriver.spectrometer.FPGARegisters;
import java.util.BitSet;

/**
 * The GPIO pins of an FPGA model, kept in its FPGA registers: FPGA_GPIO_ENABLE holds the
 * direction bits (set: output), FPGA_GPIO_MUX the alternate-function bits and FPGA_GPIO_DATA_REG
 * the values written. A pin reads the value written while it is an output and the level applied
 * from outside while it is an input: the test fixture pulls the odd-numbered pins high. Bits
 * beyond the pins are ignored. Being a GPIO implementation of the driver, the object also reads
 * and writes the model's registers through the register operations of its base.
 */
public final class SimulatedFpgaGpio extends GPIOImpl implements Simulated {
    public static final int PINS = 10;

    private final FpgaModelBase model;

    SimulatedFpgaGpio(FpgaModelBase model) {
        this.model = model;
    }

    private SimulatedFpgaRegisters regs() {
        return model.registers();
    }

    private static int maskOf(BitSet bits) {
        int m = 0;
        for (int pin = 0; bits != null && pin < PINS; pin++) {
            if (bits.get(pin)) {
                m |= 1 << pin;
            }
        }
        return m;
    }

    private static BitSet bitsOf(int mask) {
        BitSet b = new BitSet();
        for (int pin = 0; pin < PINS; pin++) {
            if ((mask & (1 << pin)) != 0) {
                b.set(pin);
            }
        }
        return b;
    }

    private static void checkPin(int pin) {
        if (pin < 0 || pin >= PINS) {
            throw new IndexOutOfBoundsException("GPIO pin " + pin + " out of range [0, " + (PINS - 1) + "]");
        }
    }

    private void setMask(byte register, int mask) {
        regs().write(register, mask & ((1 << PINS) - 1));
    }

    private void setBit(byte register, int pin, boolean on) {
        checkPin(pin);
        synchronized (regs()) {
            int m = regs().read(register);
            setMask(register, on ? m | (1 << pin) : m & ~(1 << pin));
        }
    }

    private int levels() {
        SimulatedFpgaRegisters r = regs();
        synchronized (r) {
            int outputs = r.read(FPGARegisters.FPGA_GPIO_ENABLE);
            int written = r.read(FPGARegisters.FPGA_GPIO_DATA_REG);
            int external = 0;
            for (int pin = 1; pin < PINS; pin += 2) {
                external |= 1 << pin;
            }
            return (outputs & written) | (~outputs & external & ((1 << PINS) - 1));
        }
    }

    @Override
    public void setDirectionAllBits(BitSet bits) {
        CallLog.record(this, "setDirectionAllBits", bits);
        setMask(FPGARegisters.FPGA_GPIO_ENABLE, maskOf(bits));
    }

    @Override
    public void setMuxAllBits(BitSet bits) {
        CallLog.record(this, "setMuxAllBits", bits);
        setMask(FPGARegisters.FPGA_GPIO_MUX, maskOf(bits));
    }

    @Override
    public void setValueAllBits(BitSet bits) {
        CallLog.record(this, "setValueAllBits", bits);
        setMask(FPGARegisters.FPGA_GPIO_DATA_REG, maskOf(bits));
    }

    @Override
    public void setDirectionBitmask(short mask) {
        CallLog.record(this, "setDirectionBitmask", mask);
        setMask(FPGARegisters.FPGA_GPIO_ENABLE, mask);
    }

    @Override
    public void setMuxBitmask(short mask) {
        CallLog.record(this, "setMuxBitmask", mask);
        setMask(FPGARegisters.FPGA_GPIO_MUX, mask);
    }

    @Override
    public void setValueBitmask(short mask) {
        CallLog.record(this, "setValueBitmask", mask);
        setMask(FPGARegisters.FPGA_GPIO_DATA_REG, mask);
    }

    @Override
    public void setDirectionBit(int pin, boolean output) {
        CallLog.record(this, "setDirectionBit", pin, output);
        setBit(FPGARegisters.FPGA_GPIO_ENABLE, pin, output);
    }

    @Override
    public void setMuxBit(int pin, boolean alternate) {
        CallLog.record(this, "setMuxBit", pin, alternate);
        setBit(FPGARegisters.FPGA_GPIO_MUX, pin, alternate);
    }

    @Override
    public void setValueBit(int pin, boolean high) {
        CallLog.record(this, "setValueBit", pin, high);
        setBit(FPGARegisters.FPGA_GPIO_DATA_REG, pin, high);
    }

    @Override
    public int getTotalGPIOBits() {
        CallLog.record(this, "getTotalGPIOBits");
        return CallLog.returned(PINS);
    }

    @Override
    public BitSet getDirectionBits() {
        CallLog.record(this, "getDirectionBits");
        return CallLog.returned(bitsOf(regs().read(FPGARegisters.FPGA_GPIO_ENABLE)));
    }

    @Override
    public BitSet getMuxBits() {
        CallLog.record(this, "getMuxBits");
        return CallLog.returned(bitsOf(regs().read(FPGARegisters.FPGA_GPIO_MUX)));
    }

    @Override
    public int getValueBit(int pin) {
        CallLog.record(this, "getValueBit", pin);
        checkPin(pin);
        return CallLog.returned((levels() >> pin) & 1);
    }

    @Override
    public BitSet getValueBits() {
        CallLog.record(this, "getValueBits");
        return CallLog.returned(bitsOf(levels()));
    }

    @Override
    public int getNumberOfPins() {
        CallLog.record(this, "getNumberOfPins");
        return CallLog.returned(PINS);
    }

    @Override
    public void setFPGA(byte address, int value) {
        CallLog.record(this, "setFPGA", address, value);
        regs().write(address, value);
    }

    @Override
    public int getFPGA(byte address) {
        CallLog.record(this, "getFPGA", address);
        return CallLog.returned(regs().read(address));
    }

    @Override
    public int[] getAllFPGA() {
        CallLog.record(this, "getAllFPGA");
        return CallLog.returned(regs().all());
    }
}
