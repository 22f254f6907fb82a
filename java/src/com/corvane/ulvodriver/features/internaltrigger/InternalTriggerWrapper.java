package com.corvane.ulvodriver.features.internaltrigger;

import com.corvane.standin.CallLog;

/**
 * The facade of one internal trigger feature object: the period, with a getter of the period
 * last set through this facade, and the trigger source as a mode number.
 *
 * <p>The two setters return 0 when the feature took the value and -1 when it refused it (threw);
 * a refused value is not remembered. Every member records its call in {@link CallLog} before it
 * reaches the feature.
 */
public class InternalTriggerWrapper {
    private final InternalTrigger feature;
    private volatile int periodMicros;

    public InternalTriggerWrapper(InternalTrigger feature) {
        CallLog.record(this, "<init>", (Object) feature);
        this.feature = feature;
    }

    public int setInternalTriggerPeriodMicros(int micros) {
        CallLog.record(this, "setInternalTriggerPeriodMicros", micros);
        try {
            feature.setInternalTriggerPeriodMicros(micros);
        } catch (RuntimeException e) {
            return CallLog.returned(-1);
        }
        periodMicros = micros;
        return CallLog.returned(0);
    }

    /** The period last set through this facade (0 before any). */
    public int getInternalTriggerPeriodMicros() {
        CallLog.record(this, "getInternalTriggerPeriodMicros");
        return CallLog.returned(periodMicros);
    }

    public int getInternalTriggerPeriodMinimum() {
        CallLog.record(this, "getInternalTriggerPeriodMinimum");
        return CallLog.returned(feature.getInternalTriggerPeriodMinimum());
    }

    public int getInternalTriggerPeriodMaximum() {
        CallLog.record(this, "getInternalTriggerPeriodMaximum");
        return CallLog.returned(feature.getInternalTriggerPeriodMaximum());
    }

    public int getInternalTriggerPeriodIncrement() {
        CallLog.record(this, "getInternalTriggerPeriodIncrement");
        return CallLog.returned(feature.getInternalTriggerPeriodIncrement());
    }

    /** Hands the feature a trigger source of the given mode. */
    public int setTriggerSource(int mode) {
        CallLog.record(this, "setTriggerSource", mode);
        TriggerSource source = CallLog.quietly(() -> new ModeSource(mode));
        try {
            feature.setTriggerSource(source);
        } catch (RuntimeException e) {
            return CallLog.returned(-1);
        }
        return CallLog.returned(0);
    }

    /** The mode of the feature's trigger source (-1 when it has none). */
    public int getTriggerSource() {
        CallLog.record(this, "getTriggerSource");
        TriggerSource source = feature.getTriggerSource();
        return CallLog.returned(source == null ? -1 : source.getMode());
    }

    /** A trigger source that carries the mode number it was made with. */
    static final class ModeSource extends TriggerSource {
        private final int mode;

        ModeSource(int mode) {
            this.mode = mode;
        }

        @Override
        public int getMode() {
            CallLog.record(this, "getMode");
            return CallLog.returned(mode);
        }

        @Override
        public String toString() {
            CallLog.record(this, "toString");
            return CallLog.returned("TriggerSource " + mode);
        }

        @Override
        public boolean equals(TriggerSource other) {
            CallLog.record(this, "equals", (Object) other);
            return CallLog.returned(other != null && other.getMode() == mode);
        }
    }
}
