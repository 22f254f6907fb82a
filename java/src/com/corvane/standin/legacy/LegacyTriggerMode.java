package com.corvane.standin.legacy;

import com.corvane.standin.CallLog;
import com.corvane.standin.device.SimulatedTriggerMode;
import com.corvane.standin.device.TriggerModes;
import com.corvane.ulvodriver.constants.ExternalTriggerMode;

/**
 * The external trigger modes of the legacy models, as {@code setExternalTriggerMode} takes them:
 * normal (free running), software, external synchronization and external hardware level.
 */
public final class LegacyTriggerMode extends SimulatedTriggerMode {
    /** The modes that a legacy model's {@code setExternalTriggerMode} takes. */
    private static final int[] MODES = TriggerModes.DEVICE.modes();

    private LegacyTriggerMode(int mode) {
        super(mode, MODES, "a legacy model", false);
    }

    /** Every mode, in order (made without being recorded). */
    static ExternalTriggerMode[] all() {
        return CallLog.quietly(() -> {
            ExternalTriggerMode[] modes = new ExternalTriggerMode[MODES.length];
            for (int k = 0; k < modes.length; k++) {
                modes[k] = new LegacyTriggerMode(MODES[k]);
            }
            return modes;
        });
    }
}
