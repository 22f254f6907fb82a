package com.corvane.highrestiming;

/** Calls the native methods of {@link HighResTiming} for the native tests. */
public final class NatHRTimingTestDriver {
    private static HighResTiming timing;

    private NatHRTimingTestDriver() {}

    private static synchronized HighResTiming timing() {
        if (timing == null) timing = new HighResTiming();
        return timing;
    }

    public static String ticksPerSecond() {
        return Long.toString(timing().NatHRTimingGetTicksPerSecond());
    }

    public static String tickCount() {
        return Long.toString(timing().NatHRTimingGetTickCount());
    }

    /** count successive tick counts: how many were below the one before. */
    public static String decreases(int count) {
        HighResTiming t = timing();
        long previous = t.NatHRTimingGetTickCount();
        int decreases = 0;
        for (int i = 0; i < count; ++i) {
            long now = t.NatHRTimingGetTickCount();
            if (now < previous) ++decreases;
            previous = now;
        }
        return Integer.toString(decreases);
    }

    /** "before tick after": System.nanoTime (the same clock) around one tick count. */
    public static String bracket() {
        HighResTiming t = timing();
        long before = System.nanoTime();
        long tick = t.NatHRTimingGetTickCount();
        long after = System.nanoTime();
        return before + " " + tick + " " + after;
    }
}
