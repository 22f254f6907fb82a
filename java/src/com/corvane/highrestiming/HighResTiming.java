package com.corvane.highrestiming;

import com.corvane.standin.CallLog;

/**
 * The driver's clock: CLOCK_MONOTONIC through the native library {@code nathrtiming}. Times are
 * measured from a time zero, which is the moment of construction until {@link #setTimeZero()}
 * moves it.
 */
public class HighResTiming {
    static {
        System.loadLibrary("nathrtiming");
    }

    private long zero;

    /** Ticks per second: always 1000000000 (one tick is one nanosecond). */
    native long NatHRTimingGetTicksPerSecond();

    /** Nanoseconds of the monotonic clock. */
    native long NatHRTimingGetTickCount();

    public long getTicksPerSecond() {
        CallLog.record(this, "getTicksPerSecond");
        return CallLog.returned(NatHRTimingGetTicksPerSecond());
    }

    /** Seconds per tick. */
    public double getTickPeriod() {
        CallLog.record(this, "getTickPeriod");
        return CallLog.returned(1.0 / NatHRTimingGetTicksPerSecond());
    }

    public void setTimeZero() {
        CallLog.record(this, "setTimeZero");
        zero = NatHRTimingGetTickCount();
    }

    /** Ticks since the time zero. */
    public long getTicks() {
        CallLog.record(this, "getTicks");
        return CallLog.returned(ticks());
    }

    public double getTimeInSeconds() {
        CallLog.record(this, "getTimeInSeconds");
        return CallLog.returned(seconds());
    }

    public double getTimeInMilliSeconds() {
        CallLog.record(this, "getTimeInMilliSeconds");
        return CallLog.returned(seconds() * 1e3);
    }

    public double getTimeInMicroSeconds() {
        CallLog.record(this, "getTimeInMicroSeconds");
        return CallLog.returned(seconds() * 1e6);
    }

    public double getTimeInNanoSeconds() {
        CallLog.record(this, "getTimeInNanoSeconds");
        return CallLog.returned(seconds() * 1e9);
    }

    public HighResTiming() {
        CallLog.record(this, "<init>");
        zero = NatHRTimingGetTickCount();
    }

    private long ticks() {
        return NatHRTimingGetTickCount() - zero;
    }

    private double seconds() {
        return (double) ticks() / NatHRTimingGetTicksPerSecond();
    }
}
