package com.corvane.standin.features;

import com.corvane.standin.CallLog;
import com.corvane.standin.Simulated;
import com.corvane.ulvodriver.features.currentout.CurrentOutImpl_Lotrel;

/**
 * The 4-20 mA current output of the plug-in lamp's driver: a 12-bit converter, 0 counts giving
 * 4 mA and {@value #MAXIMUM} counts 20 mA.
 */
final class SimulatedCurrentOut extends CurrentOutImpl_Lotrel implements Simulated {
    static final int MAXIMUM = 4095;

    private int counts;

    private static double toMilliamps(int counts) {
        return 4.0 + 16.0 * counts / MAXIMUM;
    }

    @Override
    public synchronized void setDACCounts(int value) {
        CallLog.record(this, "setDACCounts", value);
        Features.checkRange("current output counts", value, 0, MAXIMUM);
        counts = value;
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
    public double analogOutCountsToMilliamps(int value) {
        CallLog.record(this, "analogOutCountsToMilliamps", value);
        return CallLog.returned(toMilliamps(value));
    }
}
