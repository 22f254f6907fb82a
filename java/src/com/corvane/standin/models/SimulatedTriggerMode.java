package com.corvane.standin.models;

import com.corvane.standin.CallLog;
import com.corvane.ulvodriver.constants.ExternalTriggerMode;

/**
 * One external trigger mode of the simulated models, as {@code setExternalTriggerMode} takes it:
 * 0 free running, 1 software, 2 external synchronization, 3 external hardware.
 */
public final class SimulatedTriggerMode extends ExternalTriggerMode {
    static final String[] NAMES = {"Normal", "Software", "External Synchronization", "External Hardware"};

    private final int mode;

    /** Every mode, in order (made without being recorded). */
    static ExternalTriggerMode[] all() {
        return CallLog.quietly(() -> {
            ExternalTriggerMode[] modes = new ExternalTriggerMode[NAMES.length];
            for (int m = 0; m < modes.length; m++) {
                modes[m] = new SimulatedTriggerMode(m);
            }
            return modes;
        });
    }

    private SimulatedTriggerMode(int mode) {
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
        return CallLog.returned(NAMES[mode]);
    }
}
