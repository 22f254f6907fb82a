package com.corvane.ulvodriver.spectrometer.mavrin;

import com.corvane.standin.device.SimulatedTriggerMode;
import com.corvane.standin.device.TriggerModeNames;

/** A trigger mode of the Mavrin model; a mode the model does not have is refused. */
public class MavrinTriggerMode extends SimulatedTriggerMode {
    public static final int MAVRIN_TRIGGER_MODE_NORMAL = TriggerModeNames.NORMAL;
    public static final int MAVRIN_TRIGGER_MODE_LEVEL = TriggerModeNames.LEVEL;
    public static final int MAVRIN_TRIGGER_MODE_SYNC = TriggerModeNames.SYNC;
    public static final int MAVRIN_TRIGGER_MODE_EDGE = TriggerModeNames.EDGE;

    /** The modes of the model, in the order its {@code getExternalTriggerModes()} lists them. */
    public static final int[] MODES = {MAVRIN_TRIGGER_MODE_NORMAL, MAVRIN_TRIGGER_MODE_LEVEL, MAVRIN_TRIGGER_MODE_SYNC, MAVRIN_TRIGGER_MODE_EDGE};

    public MavrinTriggerMode(int mode) {
        super(mode, MODES, "Mavrin", false);
    }
}
