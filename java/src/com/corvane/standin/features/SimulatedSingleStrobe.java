package com.corvane.standin.features;

import com.corvane.standin.CallLog;
import com.corvane.standin.Simulated;
import com.corvane.ulvodriver.features.singlestrobe.SingleStrobeImpl;

/**
 * The single strobe: the strobe output goes high {@code high} counts after the start of an
 * integration and low again at {@code low} counts, one count being {@value #MICROS_PER_COUNT} µs.
 * Both lie in [{@value #MINIMUM}, {@value #MAXIMUM}]; at first 0 and 10.
 */
final class SimulatedSingleStrobe extends SingleStrobeImpl implements Simulated {
    static final int MINIMUM = 0;
    static final int MAXIMUM = 65_535;
    static final int INCREMENT = 1;
    static final double MICROS_PER_COUNT = 1.0;

    private int high = 0;
    private int low = 10;

    @Override
    public synchronized int getSingleStrobeHigh() {
        CallLog.record(this, "getSingleStrobeHigh");
        return CallLog.returned(high);
    }

    @Override
    public synchronized void setSingleStrobeHigh(int counts) {
        CallLog.record(this, "setSingleStrobeHigh", counts);
        Features.checkRange("single strobe high", counts, MINIMUM, MAXIMUM);
        high = counts;
    }

    @Override
    public synchronized int getSingleStrobeLow() {
        CallLog.record(this, "getSingleStrobeLow");
        return CallLog.returned(low);
    }

    @Override
    public synchronized void setSingleStrobeLow(int counts) {
        CallLog.record(this, "setSingleStrobeLow", counts);
        Features.checkRange("single strobe low", counts, MINIMUM, MAXIMUM);
        low = counts;
    }

    @Override
    public int getSingleStrobeMinimum() {
        CallLog.record(this, "getSingleStrobeMinimum");
        return CallLog.returned(MINIMUM);
    }

    @Override
    public int getSingleStrobeMaximum() {
        CallLog.record(this, "getSingleStrobeMaximum");
        return CallLog.returned(MAXIMUM);
    }

    @Override
    public int getSingleStrobeIncrement() {
        CallLog.record(this, "getSingleStrobeIncrement");
        return CallLog.returned(INCREMENT);
    }

    @Override
    public double getSingleStrobeCountsToMicros(int counts) {
        CallLog.record(this, "getSingleStrobeCountsToMicros", counts);
        return CallLog.returned(counts * MICROS_PER_COUNT);
    }
}
