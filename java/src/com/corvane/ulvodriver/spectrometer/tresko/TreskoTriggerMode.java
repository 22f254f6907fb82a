package com.corvane.ulvodriver.spectrometer.tresko;

import com.corvane.standin.device.SimulatedTriggerMode;
import com.corvane.standin.device.TriggerModeNames;

/** A trigger mode of the Tresko model; a mode the model does not have is refused. */
public class TreskoTriggerMode extends SimulatedTriggerMode {
    public static final int TRESKO_TRIGGER_MODE_NORMAL = TriggerModeNames.NORMAL;
    public static final int TRESKO_TRIGGER_MODE_SOFTWARE = TriggerModeNames.SOFTWARE;
    public static final int TRESKO_TRIGGER_MODE_LEVEL = TriggerModeNames.LEVEL;
    public static final int TRESKO_TRIGGER_MODE_NORMAL_SHUTTERED = TriggerModeNames.SYNC;
    public static final int TRESKO_TRIGGER_MODE_EDGE = TriggerModeNames.EDGE;

    /** The modes of the model, in the order its {@code getExternalTriggerModes()} lists them. */
    public static final int[] MODES = {TRESKO_TRIGGER_MODE_NORMAL, TRESKO_TRIGGER_MODE_SOFTWARE, TRESKO_TRIGGER_MODE_LEVEL, TRESKO_TRIGGER_MODE_NORMAL_SHUTTERED, TRESKO_TRIGGER_MODE_EDGE};

    public TreskoTriggerMode(int mode) {
        super(mode, MODES, "Tresko", true);
    }
}
