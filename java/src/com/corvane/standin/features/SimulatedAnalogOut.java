package com.corvane.standin.features;

import com.corvane.standin.CallLog;
import com.corvane.standin.Simulated;
import com.corvane.ulvodriver.features.analogout.AnalogOutImpl;

/**
 * The analog outputs: {@value #PINS} pins of a 12-bit converter over 0 to {@value #FULL_SCALE_VOLTS}
 * V, all at 0 counts at first. {@code setDACCounts} takes the counts first and the pin second.
 * Pin 0 is wired back to the analog input.
 */
final class SimulatedAnalogOut extends AnalogOutImpl implements Simulated {
    static final int PINS = 2;
    static final int MAXIMUM = 4095;
    static final double FULL_SCALE_VOLTS = 5.0;

    private final int[] counts = new int[PINS];

    /** The voltage on a pin now. */
    synchronized double volts(int pin) {
        return toVolts(counts[pin]);
    }

    private static double toVolts(int counts) {
        return counts * FULL_SCALE_VOLTS / MAXIMUM;
    }

    @Override
    public synchronized void setDACCounts(int value, int pin) {
        CallLog.record(this, "setDACCounts", value, pin);
        Features.checkRange("analog output pin", pin, 0, PINS - 1);
        Features.checkRange("analog output counts", value, 0, MAXIMUM);
        counts[pin] = value;
    }

    @Override
    public int getDACMinimum() {
        CallLog.record(this, "getDACMinimum");
        return CallLog.returned(0);
    }

    @Override
    public int getDACMaximum() {
        CallLog.record(this, "getDACMaximum");
        return CallLog.returned(MAXIMUM);
    }

    @Override
    public int getDACIncrement() {
        CallLog.record(this, "getDACIncrement");
        return CallLog.returned(1);
    }

    @Override
    public double analogOutCountsToVolts(int value) {
        CallLog.record(this, "analogOutCountsToVolts", value);
        return CallLog.returned(toVolts(value));
    }

    @Override
    public boolean isDACPresent() {
        CallLog.record(this, "isDACPresent");
        return CallLog.returned(true);
    }

    @Override
    public int getDACPins() {
        CallLog.record(this, "getDACPins");
        return CallLog.returned(PINS);
    }
}
