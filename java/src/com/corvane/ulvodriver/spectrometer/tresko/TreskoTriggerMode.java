package com.corvane.ulvodriver.spectrometer.tresko;

import com.corvane.standin.CallLog;
import com.corvane.standin.TriggerModeNames;
import com.corvane.ulvodriver.constants.ExternalTriggerMode;

/** A trigger mode of the Tresko model; a mode the model does not have is refused. */
public class TreskoTriggerMode extends ExternalTriggerMode {
    public static final int TRESKO_TRIGGER_MODE_NORMAL = TriggerModeNames.NORMAL;
    public static final int TRESKO_TRIGGER_MODE_SOFTWARE = TriggerModeNames.SOFTWARE;
    public static final int TRESKO_TRIGGER_MODE_LEVEL = TriggerModeNames.LEVEL;
    public static final int TRESKO_TRIGGER_MODE_NORMAL_SHUTTERED = TriggerModeNames.SYNC;
    public static final int TRESKO_TRIGGER_MODE_EDGE = TriggerModeNames.EDGE;

    /** The modes of the model, in the order its {@code getExternalTriggerModes()} lists them. */
    public static final int[] MODES = {TRESKO_TRIGGER_MODE_NORMAL, TRESKO_TRIGGER_MODE_SOFTWARE, TRESKO_TRIGGER_MODE_LEVEL, TRESKO_TRIGGER_MODE_NORMAL_SHUTTERED, TRESKO_TRIGGER_MODE_EDGE};

    private final int mode;

    public TreskoTriggerMode(int mode) {
        super(mode);
        if (java.util.Arrays.stream(MODES).noneMatch(m -> m == mode)) {
            throw new IllegalArgumentException("Tresko has no trigger mode " + mode);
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
        return CallLog.returned(TriggerModeNames.name(mode, true));
    }
}
