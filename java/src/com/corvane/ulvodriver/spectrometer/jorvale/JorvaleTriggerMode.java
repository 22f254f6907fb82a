package com.corvane.ulvodriver.spectrometer.jorvale;

import com.corvane.standin.device.SimulatedTriggerMode;
import com.corvane.standin.device.TriggerModeNames;

/** A trigger mode of the Jorvale model; a mode the model does not have is refused. */
public class JorvaleTriggerMode extends SimulatedTriggerMode {
    public static final int JORVALE_TRIGGER_MODE_NORMAL = TriggerModeNames.NORMAL;
    public static final int JORVALE_TRIGGER_MODE_LEVEL = TriggerModeNames.LEVEL;
    public static final int JORVALE_TRIGGER_MODE_SYNC = TriggerModeNames.SYNC;
    public static final int JORVALE_TRIGGER_MODE_EDGE = TriggerModeNames.EDGE;

    /** The modes of the model, in the order its {@code getExternalTriggerModes()} lists them. */
    public static final int[] MODES = {JORVALE_TRIGGER_MODE_NORMAL, JORVALE_TRIGGER_MODE_LEVEL, JORVALE_TRIGGER_MODE_SYNC, JORVALE_TRIGGER_MODE_EDGE};

    public JorvaleTriggerMode(int mode) {
        super(mode, MODES, "Jorvale", false);
    }
}
