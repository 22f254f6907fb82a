package com.corvane.standin.features;

import com.corvane.standin.CallLog;
import com.corvane.standin.Simulated;
import com.corvane.ulvodriver.features.gpio.GPIOImpl;
import java.util.BitSet;

/**
 * The GPIO pins of a spectrometer. Every pin starts as an input in its default function (mux bit
 * clear). A pin's value is the level it drives while it is an output (the last value written to
 * it) and the level applied from outside while it is an input: the test fixture on the connector
 * pulls the odd-numbered pins high. Writes to the value of an input pin are kept and appear when
 * it becomes an output. The registers are {@value #REGISTER_BITS} bits wide; bits beyond the pins
 * are ignored.
 */
final class SimulatedGPIO extends GPIOImpl implements Simulated {
    static final int REGISTER_BITS = 16;

    private final int pins;
    private final BitSet written = new BitSet();
    private final BitSet outputs = new BitSet();
    private final BitSet mux = new BitSet();

    SimulatedGPIO(int pins) {
        this.pins = pins;
    }

    private static boolean externalLevel(int pin) {
        return pin % 2 == 1;
    }

    private BitSet levels() {
        BitSet b = new BitSet();
        for (int pin = 0; pin < pins; pin++) {
            if (outputs.get(pin) ? written.get(pin) : externalLevel(pin)) {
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

    private void assign(BitSet target, BitSet bits) {
        target.clear();
        if (bits != null) {
            target.or(bits.get(0, pins));
        }
    }

    private void assign(BitSet target, short mask) {
        target.clear();
        for (int pin = 0; pin < pins && pin < REGISTER_BITS; pin++) {
            if ((mask & (1 << pin)) != 0) {
                target.set(pin);
            }
        }
    }

    @Override
    public synchronized BitSet getValueBits() {
        CallLog.record(this, "getValueBits");
        return CallLog.returned(levels());
    }

    @Override
    public synchronized int getValueBit(int pin) {
        CallLog.record(this, "getValueBit", pin);
        checkPin(pin);
        return CallLog.returned(levels().get(pin) ? 1 : 0);
    }

    @Override
    public synchronized void setValueAllBits(BitSet bits) {
        CallLog.record(this, "setValueAllBits", bits);
        assign(written, bits);
    }

    @Override
    public synchronized void setValueBitmask(short mask) {
        CallLog.record(this, "setValueBitmask", mask);
        assign(written, mask);
    }

    @Override
    public synchronized void setValueBit(int pin, boolean value) {
        CallLog.record(this, "setValueBit", pin, value);
        checkPin(pin);
        written.set(pin, value);
    }

    @Override
    public synchronized BitSet getDirectionBits() {
        CallLog.record(this, "getDirectionBits");
        return CallLog.returned((BitSet) outputs.clone());
    }

    @Override
    public synchronized void setDirectionAllBits(BitSet bits) {
        CallLog.record(this, "setDirectionAllBits", bits);
        assign(outputs, bits);
    }

    @Override
    public synchronized void setDirectionBitmask(short mask) {
        CallLog.record(this, "setDirectionBitmask", mask);
        assign(outputs, mask);
    }

    @Override
    public synchronized void setDirectionBit(int pin, boolean output) {
        CallLog.record(this, "setDirectionBit", pin, output);
        checkPin(pin);
        outputs.set(pin, output);
    }

    @Override
    public synchronized BitSet getMuxBits() {
        CallLog.record(this, "getMuxBits");
        return CallLog.returned((BitSet) mux.clone());
    }

    @Override
    public int getNumberOfPins() {
        CallLog.record(this, "getNumberOfPins");
        return CallLog.returned(pins);
    }

    @Override
    public synchronized void setMuxAllBits(BitSet bits) {
        CallLog.record(this, "setMuxAllBits", bits);
        assign(mux, bits);
    }

    @Override
    public synchronized void setMuxBitmask(short mask) {
        CallLog.record(this, "setMuxBitmask", mask);
        assign(mux, mask);
    }

    @Override
    public synchronized void setMuxBit(int pin, boolean alternate) {
        CallLog.record(this, "setMuxBit", pin, alternate);
        checkPin(pin);
        mux.set(pin, alternate);
    }

    @Override
    public int getTotalGPIOBits() {
        CallLog.record(this, "getTotalGPIOBits");
        return CallLog.returned(REGISTER_BITS);
    }
}
