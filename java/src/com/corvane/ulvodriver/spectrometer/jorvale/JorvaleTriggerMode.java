package com.corvane.ulvodriver.spectrometer.jorvale;

import com.corvane.standin.CallLog;
import com.corvane.standin.TriggerModeNames;
import com.corvane.ulvodriver.constants.ExternalTriggerMode;

/** A trigger mode of the Jorvale model; a mode the model does not have is refused. */
public class JorvaleTriggerMode extends ExternalTriggerMode {
    public static final int JORVALE_TRIGGER_MODE_NORMAL = TriggerModeNames.NORMAL;
    public static final int JORVALE_TRIGGER_MODE_LEVEL = TriggerModeNames.LEVEL;
    public static final int JORVALE_TRIGGER_MODE_SYNC = TriggerModeNames.SYNC;
    public static final int JORVALE_TRIGGER_MODE_EDGE = TriggerModeNames.EDGE;

    /** The modes of the model, in the order its {@code getExternalTriggerModes()} lists them. */
    public static final int[] MODES = {JORVALE_TRIGGER_MODE_NORMAL, JORVALE_TRIGGER_MODE_LEVEL, JORVALE_TRIGGER_MODE_SYNC, JORVALE_TRIGGER_MODE_EDGE};

    private final int mode;

    public JorvaleTriggerMode(int mode) {
        super(mode);
        if (java.util.Arrays.stream(MODES).noneMatch(m -> m == mode)) {
            throw new IllegalArgumentException("Jorvale has no trigger mode " + mode);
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
