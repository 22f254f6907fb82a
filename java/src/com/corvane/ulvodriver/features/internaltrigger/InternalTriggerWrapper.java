package com.corvane.ulvodriver.features.internaltrigger;

import com.corvane.standin.CallLog;
import com.corvane.standin.StandIns;
import com.corvane.standin.features.FacadeFeature;
import com.corvane.standin.features.TriggerPeriod;

/**
 * The facade of one internal trigger feature object: the period, with a getter of the period,
 * and the trigger source as a mode number. The feature has no getter of its period: it is read
 * from the simulated device when the feature is the simulation's ({@link TriggerPeriod}), and is
 * not simulated otherwise.
 *
 * <p>The two setters return 0 when the feature took the value and -1 when it refused it (threw).
 * A facade made over no feature fails every member ({@link FacadeFeature}). Every member
 * records its call in {@link CallLog} before it reaches the feature.
 */
public class InternalTriggerWrapper {
    private final InternalTrigger feature;

    public InternalTriggerWrapper(InternalTrigger feature) {
        CallLog.record(this, "<init>", (Object) feature);
        this.feature = feature;
    }

    private InternalTrigger feature() {
        return FacadeFeature.of(this, feature, InternalTrigger.class);
    }

    public int setInternalTriggerPeriodMicros(int micros) {
        CallLog.record(this, "setInternalTriggerPeriodMicros", micros);
        InternalTrigger f = feature();
        try {
            f.setInternalTriggerPeriodMicros(micros);
        } catch (RuntimeException e) {
            return CallLog.returned(-1);
        }
        return CallLog.returned(0);
    }

    /** The device's period, µs. */
    public int getInternalTriggerPeriodMicros() {
        CallLog.record(this, "getInternalTriggerPeriodMicros");
        InternalTrigger f = feature();
        if (f instanceof TriggerPeriod) {
            return CallLog.returned(((TriggerPeriod) f).periodMicros());
        }
        return CallLog.returned((Integer) StandIns.plainAnswer(this, "getInternalTriggerPeriodMicros", int.class));
    }

    public int getInternalTriggerPeriodMinimum() {
        CallLog.record(this, "getInternalTriggerPeriodMinimum");
        return CallLog.returned(feature().getInternalTriggerPeriodMinimum());
    }

    public int getInternalTriggerPeriodMaximum() {
        CallLog.record(this, "getInternalTriggerPeriodMaximum");
        return CallLog.returned(feature().getInternalTriggerPeriodMaximum());
    }

    public int getInternalTriggerPeriodIncrement() {
        CallLog.record(this, "getInternalTriggerPeriodIncrement");
        return CallLog.returned(feature().getInternalTriggerPeriodIncrement());
    }

    /** Hands the feature a trigger source of the given mode. */
    public int setTriggerSource(int mode) {
        CallLog.record(this, "setTriggerSource", mode);
        InternalTrigger f = feature();
        TriggerSource source = CallLog.quietly(() -> new ModeSource(mode));
        try {
            f.setTriggerSource(source);
        } catch (RuntimeException e) {
            return CallLog.returned(-1);
        }
        return CallLog.returned(0);
    }

    /** The mode of the feature's trigger source (-1 when it has none). */
    public int getTriggerSource() {
        CallLog.record(this, "getTriggerSource");
        TriggerSource source = feature().getTriggerSource();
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
