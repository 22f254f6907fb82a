package com.corvane.ulvodriver.spectrometer.halvek;

import com.corvane.standin.CallLog;
import com.corvane.standin.legacy.SimulatedAutonullingModel;

/**
 * The Halvek legacy USB spectrometer of the stand-in driver, with autonulling: see
 * {@link SimulatedAutonullingModel}. Made with a number, it opens that spectrometer.
 */
public class Halvek extends SimulatedAutonullingModel {
    public Halvek() {
        CallLog.record(this, "<init>");
    }

    public Halvek(int index) {
        CallLog.record(this, "<init>", index);
        open(index);
    }
}
