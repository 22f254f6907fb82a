package com.corvane.ulvodriver.spectrometer.mavrin;

import com.corvane.standin.CallLog;
import com.corvane.standin.TriggerModeNames;
import com.corvane.ulvodriver.constants.ExternalTriggerMode;

/** A trigger mode of the Mavrin model; a mode the model does not have is refused. */
public class MavrinTriggerMode extends ExternalTriggerMode {
    public static final int MAVRIN_TRIGGER_MODE_NORMAL = TriggerModeNames.NORMAL;
    public static final int MAVRIN_TRIGGER_MODE_LEVEL = TriggerModeNames.LEVEL;
    public static final int MAVRIN_TRIGGER_MODE_SYNC = TriggerModeNames.SYNC;
    public static final int MAVRIN_TRIGGER_MODE_EDGE = TriggerModeNames.EDGE;

    /** The modes of the model, in the order its {@code getExternalTriggerModes()} lists them. */
    public static final int[] MODES = {MAVRIN_TRIGGER_MODE_NORMAL, MAVRIN_TRIGGER_MODE_LEVEL, MAVRIN_TRIGGER_MODE_SYNC, MAVRIN_TRIGGER_MODE_EDGE};

    private final int mode;

    public MavrinTriggerMode(int mode) {
        super(mode);
        if (java.util.Arrays.stream(MODES).noneMatch(m -> m == mode)) {
            throw new IllegalArgumentException("Mavrin has no trigger mode " + mode);
        }
        this.mode = mode;
    }

    @Override
    public int getExternalTriggerMode() {
        CallLog.record(this, "getExternalTriggerMode");
        return CallLog.returned(mode);
    }

    @Override
    public String toString() {
        CallLog.record(this, "toString");
        return CallLog.returned(TriggerModeNames.name(mode, false));
    }
}
