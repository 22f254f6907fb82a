package com.corvane.standin.features;

import com.corvane.standin.CallLog;
import com.corvane.standin.Simulated;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.ulvodriver.features.continuousstrobe.ContinuousStrobeImpl;

/**
 * The continuous strobe: its period (the "delay") in counts of {@value #MICROS_PER_COUNT} µs, in
 * [{@value #MINIMUM}, {@value #MAXIMUM}], at first 1000, kept in the device's FPGA registers. The
 * step between settable values grows with the value: 1 below 1000, 10 below 10000, 100 above.
 */
final class SimulatedContinuousStrobe extends ContinuousStrobeImpl implements Simulated {
    static final int MINIMUM = 1;
    static final int MAXIMUM = 1_000_000;
    static final double MICROS_PER_COUNT = 1.0;

    private final SimulatedSpectrometer spectrometer;

    SimulatedContinuousStrobe(SimulatedSpectrometer spectrometer) {
        this.spectrometer = spectrometer;
    }

    @Override
    public void setContinuousStrobeDelay(int counts) {
        CallLog.record(this, "setContinuousStrobeDelay", counts);
        Features.checkRange("continuous strobe delay", counts, MINIMUM, MAXIMUM);
        spectrometer.setContinuousStrobeCounts(counts);
    }

    @Override
    public int getContinuousStrobeDelayMinimum() {
        CallLog.record(this, "getContinuousStrobeDelayMinimum");
        return CallLog.returned(MINIMUM);
    }

    @Override
    public int getContinuousStrobeDelayMaximum() {
        CallLog.record(this, "getContinuousStrobeDelayMaximum");
        return CallLog.returned(MAXIMUM);
    }

    @Override
    public int getContinuousStrobeDelayIncrement(int counts) {
        CallLog.record(this, "getContinuousStrobeDelayIncrement", counts);
        int magnitude = Math.abs(counts);
        return CallLog.returned(magnitude < 1000 ? 1 : magnitude < 10_000 ? 10 : 100);
    }

    @Override
    public double continuousStrobeCountsToMicros(int counts) {
        CallLog.record(this, "continuousStrobeCountsToMicros", counts);
        return CallLog.returned(counts * MICROS_PER_COUNT);
    }
}
