package com.corvane.highrestiming;

/** The driver's clock: CLOCK_MONOTONIC through the native library {@code nathrtiming}. */
public class HighResTiming {
    static {
        System.loadLibrary("nathrtiming");
    }

    /** Ticks per second: always 1000000000 (one tick is one nanosecond). */
    native long NatHRTimingGetTicksPerSecond();

    /** Nanoseconds of the monotonic clock. */
    native long NatHRTimingGetTickCount();
}
