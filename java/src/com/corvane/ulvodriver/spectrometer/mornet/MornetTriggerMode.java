package com.corvane.ulvodriver.spectrometer.mornet;

import com.corvane.standin.device.SimulatedTriggerMode;
import com.corvane.standin.device.TriggerModeNames;

/** A trigger mode of the Mornet model; a mode the model does not have is refused. */
public class MornetTriggerMode extends SimulatedTriggerMode {
    public static final int JENTRY_TRIGGER_MODE_NORMAL = TriggerModeNames.NORMAL;
    public static final int JENTRY_TRIGGER_MODE_SOFTWARE = TriggerModeNames.SOFTWARE;
    public static final int JENTRY_TRIGGER_MODE_LEVEL = TriggerModeNames.LEVEL;
    public static final int JENTRY_TRIGGER_MODE_SYNC = TriggerModeNames.SYNC;
    public static final int JENTRY_TRIGGER_MODE_EDGE = TriggerModeNames.EDGE;

    /** The modes of the model, in the order its {@code getExternalTriggerModes()} lists them. */
    public static final int[] MODES = {JENTRY_TRIGGER_MODE_NORMAL, JENTRY_TRIGGER_MODE_SOFTWARE, JENTRY_TRIGGER_MODE_LEVEL, JENTRY_TRIGGER_MODE_SYNC, JENTRY_TRIGGER_MODE_EDGE};

    public MornetTriggerMode(int mode) {
        super(mode, MODES, "Mornet", false);
    }
}
