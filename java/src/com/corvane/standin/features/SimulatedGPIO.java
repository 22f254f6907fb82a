package com.corvane.standin.features;

import com.corvane.standin.CallLog;
import com.corvane.standin.Simulated;
import com.corvane.standin.device.SimulatedFpgaRegisters;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.ulvodriver.features.gpio.GPIOImpl;
import com.corvane.ulvodriver.spectrometer.FPGARegisters;
import java.util.BitSet;

/**
 * The GPIO pins of a spectrometer (as many as its model has), kept in the device's FPGA registers:
 * FPGA_GPIO_ENABLE holds the direction bits (set: output), FPGA_GPIO_MUX the alternate-function
 * bits and FPGA_GPIO_DATA_REG the values written, so every object on the device sees one port.
 * Every pin starts as an input in its default function (mux bit clear). A pin's value is the level
 * it drives while it is an output (the last value written to it) and the level applied from
 * outside while it is an input: the test fixture on the connector pulls the odd-numbered pins
 * high. Writes to the value of an input pin are kept and appear when it becomes an output. The
 * registers are {@value #REGISTER_BITS} bits wide; bits beyond the pins are ignored.
 */
public class SimulatedGPIO extends GPIOImpl implements Simulated {
    static final int REGISTER_BITS = 16;

    private final SimulatedSpectrometer device;
    private final int pins;

    public SimulatedGPIO(SimulatedSpectrometer device) {
        this.device = device;
        this.pins = device.model().gpioPins;
    }

    /** The registers that hold the pins. */
    protected SimulatedFpgaRegisters registers() {
        return device.registers();
    }

    protected final int pins() {
        return pins;
    }

    private int maskOf(BitSet bits) {
        int m = 0;
        for (int pin = 0; bits != null && pin < pins; pin++) {
            if (bits.get(pin)) {
                m |= 1 << pin;
            }
        }
        return m;
    }

    private static BitSet bitsOf(int mask) {
        BitSet b = new BitSet();
        for (int pin = 0; pin < REGISTER_BITS; pin++) {
            if ((mask & (1 << pin)) != 0) {
                b.set(pin);
            }
        }
        return b;
    }

    private void checkPin(int pin) {
        if (pin < 0 || pin >= pins) {
            throw new IndexOutOfBoundsException("GPIO pin " + pin + " out of range [0, " + (pins - 1) + "]");
        }
    }

    private void setMask(byte register, int mask) {
        registers().write(register, mask & ((1 << pins) - 1));
    }

    private void setBit(byte register, int pin, boolean on) {
        checkPin(pin);
        SimulatedFpgaRegisters r = registers();
        synchronized (r) {
            int m = r.read(register);
            setMask(register, on ? m | (1 << pin) : m & ~(1 << pin));
        }
    }

    private int levels() {
        SimulatedFpgaRegisters r = registers();
        synchronized (r) {
            int outputs = r.read(FPGARegisters.FPGA_GPIO_ENABLE);
            int written = r.read(FPGARegisters.FPGA_GPIO_DATA_REG);
            int external = 0;
            for (int pin = 1; pin < pins; pin += 2) {
                external |= 1 << pin;
            }
            return (outputs & written) | (~outputs & external);
        }
    }

    @Override
    public BitSet getValueBits() {
        CallLog.record(this, "getValueBits");
        return CallLog.returned(bitsOf(levels()));
    }

    @Override
    public int getValueBit(int pin) {
        CallLog.record(this, "getValueBit", pin);
        checkPin(pin);
        return CallLog.returned((levels() >> pin) & 1);
    }

    @Override
    public void setValueAllBits(BitSet bits) {
        CallLog.record(this, "setValueAllBits", bits);
        setMask(FPGARegisters.FPGA_GPIO_DATA_REG, maskOf(bits));
    }

    @Override
    public void setValueBitmask(short mask) {
        CallLog.record(this, "setValueBitmask", mask);
        setMask(FPGARegisters.FPGA_GPIO_DATA_REG, mask);
    }

    @Override
    public void setValueBit(int pin, boolean value) {
        CallLog.record(this, "setValueBit", pin, value);
        setBit(FPGARegisters.FPGA_GPIO_DATA_REG, pin, value);
    }

    @Override
    public BitSet getDirectionBits() {
        CallLog.record(this, "getDirectionBits");
        return CallLog.returned(bitsOf(registers().read(FPGARegisters.FPGA_GPIO_ENABLE)));
    }

    @Override
    public void setDirectionAllBits(BitSet bits) {
        CallLog.record(this, "setDirectionAllBits", bits);
        setMask(FPGARegisters.FPGA_GPIO_ENABLE, maskOf(bits));
    }

    @Override
    public void setDirectionBitmask(short mask) {
        CallLog.record(this, "setDirectionBitmask", mask);
        setMask(FPGARegisters.FPGA_GPIO_ENABLE, mask);
    }

    @Override
    public void setDirectionBit(int pin, boolean output) {
        CallLog.record(this, "setDirectionBit", pin, output);
        setBit(FPGARegisters.FPGA_GPIO_ENABLE, pin, output);
    }

    @Override
    public BitSet getMuxBits() {
        CallLog.record(this, "getMuxBits");
        return CallLog.returned(bitsOf(registers().read(FPGARegisters.FPGA_GPIO_MUX)));
    }

    @Override
    public int getNumberOfPins() {
        CallLog.record(this, "getNumberOfPins");
        return CallLog.returned(pins);
    }

    @Override
    public void setMuxAllBits(BitSet bits) {
        CallLog.record(this, "setMuxAllBits", bits);
        setMask(FPGARegisters.FPGA_GPIO_MUX, maskOf(bits));
    }

    @Override
    public void setMuxBitmask(short mask) {
        CallLog.record(this, "setMuxBitmask", mask);
        setMask(FPGARegisters.FPGA_GPIO_MUX, mask);
    }

    @Override
    public void setMuxBit(int pin, boolean alternate) {
        CallLog.record(this, "setMuxBit", pin, alternate);
        setBit(FPGARegisters.FPGA_GPIO_MUX, pin, alternate);
    }

    /** The device's GPIO bits are its pins, whoever asks. */
    @Override
    public int getTotalGPIOBits() {
        CallLog.record(this, "getTotalGPIOBits");
        return CallLog.returned(pins);
    }
}
