package com.corvane.standin.legacy;

import com.corvane.standin.CallLog;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.standin.device.SimulatedStatus;

/**
 * The status of a legacy model's spectrometer when it was asked: strobe lamp, no scan under way
 * between calls, a spectrum acquired since opening, pixels and integration time.
 */
public final class LegacyStatus extends SimulatedStatus {
    private LegacyStatus() {
    }

    /** The status of the spectrometer now (made without being recorded). */
    static LegacyStatus of(SimulatedSpectrometer s) {
        LegacyStatus status = CallLog.quietly(LegacyStatus::new);
        status.fill(s.strobeEnable() == 1, false, s.spectrumValid(), false, s.pixels(), s.integrationMicros());
        return status;
    }
}
