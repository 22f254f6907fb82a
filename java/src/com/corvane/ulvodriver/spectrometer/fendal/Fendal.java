package com.corvane.ulvodriver.spectrometer.fendal;

import com.corvane.standin.CallLog;
import com.corvane.standin.legacy.SimulatedAutonullingModel;

/**
 * The Fendal legacy USB spectrometer of the stand-in driver, with autonulling: see
 * {@link SimulatedAutonullingModel}. Made with a number, it opens that spectrometer.
 */
public class Fendal extends SimulatedAutonullingModel {
    public Fendal() {
        CallLog.record(this, "<init>");
    }

    public Fendal(int index) {
        CallLog.record(this, "<init>", index);
        open(index);
    }
}
