package com.corvane.standin.features;

import com.corvane.standin.CallLog;
import com.corvane.standin.Simulated;
import com.corvane.ulvodriver.features.internaltrigger.InternalTrigger;
import com.corvane.ulvodriver.features.internaltrigger.TriggerSource;

/**
 * The internal trigger: a period in µs, in [{@value #MINIMUM}, {@value #MAXIMUM}] in steps of
 * {@value #INCREMENT} (at first 100000), and the trigger source, one of {@link #SOURCES}: mode 0
 * the internal clock (at first), 1 the external trigger input, 2 software.
 */
final class SimulatedInternalTrigger implements InternalTrigger, Simulated, TriggerPeriod {
    static final int MINIMUM = 10;
    static final int MAXIMUM = 10_000_000;
    static final int INCREMENT = 10;

    /** A trigger source value; records its calls like every driver object. */
    static final class Source extends TriggerSource {
        private final int mode;
        private final String name;

        Source(int mode, String name) {
            this.mode = mode;
            this.name = name;
        }

        @Override
        public int getMode() {
            CallLog.record(this, "getMode");
            return CallLog.returned(mode);
        }

        @Override
        public String toString() {
            CallLog.record(this, "toString");
            return CallLog.returned(name);
        }

        @Override
        public boolean equals(TriggerSource other) {
            CallLog.record(this, "equals", other);
            return CallLog.returned(other != null && CallLog.quietly(other::getMode) == mode);
        }
    }

    static final Source[] SOURCES = CallLog.quietly(() -> new Source[] {
        new Source(0, "Internal"), new Source(1, "External"), new Source(2, "Software")});

    private int periodMicros = 100_000;
    private Source source = SOURCES[0];

    @Override
    public synchronized void setInternalTriggerPeriodMicros(int micros) {
        CallLog.record(this, "setInternalTriggerPeriodMicros", micros);
        Features.checkRange("internal trigger period", micros, MINIMUM, MAXIMUM);
        if (micros % INCREMENT != 0) {
            throw new IllegalArgumentException(
                "internal trigger period " + micros + " us is not a multiple of " + INCREMENT + " us");
        }
        periodMicros = micros;
    }

    @Override
    public synchronized int periodMicros() {
        return periodMicros;
    }

    @Override
    public int getInternalTriggerPeriodMinimum() {
        CallLog.record(this, "getInternalTriggerPeriodMinimum");
        return CallLog.returned(MINIMUM);
    }

    @Override
    public int getInternalTriggerPeriodMaximum() {
        CallLog.record(this, "getInternalTriggerPeriodMaximum");
        return CallLog.returned(MAXIMUM);
    }

    @Override
    public int getInternalTriggerPeriodIncrement() {
        CallLog.record(this, "getInternalTriggerPeriodIncrement");
        return CallLog.returned(INCREMENT);
    }

    @Override
    public synchronized void setTriggerSource(TriggerSource s) {
        CallLog.record(this, "setTriggerSource", s);
        if (s == null) {
            throw new IllegalArgumentException("no trigger source given");
        }
        int mode = CallLog.quietly(s::getMode);
        Features.checkRange("trigger source", mode, 0, SOURCES.length - 1);
        source = SOURCES[mode];
    }

    @Override
    public synchronized TriggerSource getTriggerSource() {
        CallLog.record(this, "getTriggerSource");
        return CallLog.returned(source);
    }
}
