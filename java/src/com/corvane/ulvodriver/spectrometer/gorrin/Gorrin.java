package com.corvane.ulvodriver.spectrometer.gorrin;

import com.corvane.standin.CallLog;
import com.corvane.standin.legacy.SimulatedLegacyModel;

/**
 * The Gorrin legacy USB spectrometer of the stand-in driver, without autonulling: see
 * {@link SimulatedLegacyModel}. Made with a number, it opens that spectrometer.
 */
public class Gorrin extends SimulatedLegacyModel {
    public Gorrin() {
        CallLog.record(this, "<init>");
    }

    public Gorrin(int index) {
        CallLog.record(this, "<init>", index);
        open(index);
    }
}
