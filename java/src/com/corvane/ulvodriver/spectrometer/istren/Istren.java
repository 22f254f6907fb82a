package com.corvane.ulvodriver.spectrometer.istren;

import com.corvane.standin.CallLog;
import com.corvane.standin.legacy.SimulatedLegacyModel;

/**
 * The Istren legacy USB spectrometer of the stand-in driver, without autonulling: see
 * {@link SimulatedLegacyModel}. Made with a number, it opens that spectrometer.
 */
public class Istren extends SimulatedLegacyModel {
    public Istren() {
        CallLog.record(this, "<init>");
    }

    public Istren(int index) {
        CallLog.record(this, "<init>", index);
        open(index);
    }
}
