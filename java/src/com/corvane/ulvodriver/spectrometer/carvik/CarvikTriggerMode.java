package com.corvane.ulvodriver.spectrometer.carvik;

import com.corvane.standin.device.SimulatedTriggerMode;
import com.corvane.standin.device.TriggerModeNames;

/** A trigger mode of the Carvik model; a mode the model does not have is refused. */
public class CarvikTriggerMode extends SimulatedTriggerMode {
    public static final int CARVIK_TRIGGER_MODE_NORMAL = TriggerModeNames.NORMAL;
    public static final int CARVIK_TRIGGER_MODE_SOFTWARE = TriggerModeNames.SOFTWARE;
    public static final int CARVIK_TRIGGER_MODE_LEVEL = TriggerModeNames.LEVEL;
    public static final int CARVIK_TRIGGER_MODE_SYNC = TriggerModeNames.SYNC;
    public static final int CARVIK_TRIGGER_MODE_EDGE = TriggerModeNames.EDGE;

    /** The modes of the model, in the order its {@code getExternalTriggerModes()} lists them. */
    public static final int[] MODES = {CARVIK_TRIGGER_MODE_NORMAL, CARVIK_TRIGGER_MODE_SOFTWARE, CARVIK_TRIGGER_MODE_LEVEL, CARVIK_TRIGGER_MODE_SYNC, CARVIK_TRIGGER_MODE_EDGE};

    public CarvikTriggerMode(int mode) {
        super(mode, MODES, "Carvik", false);
    }
}
