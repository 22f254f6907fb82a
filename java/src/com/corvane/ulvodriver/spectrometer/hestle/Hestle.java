package com.corvane.ulvodriver.spectrometer.hestle;

import com.corvane.standin.CallLog;
import com.corvane.standin.legacy.SimulatedLegacyModel;

/**
 * The Hestle legacy USB spectrometer of the stand-in driver (see {@link SimulatedLegacyModel}).
 * Made with a number, it opens that spectrometer.
 */
public class Hestle extends SimulatedLegacyModel {
    public Hestle() {
        CallLog.record(this, "<init>");
    }

    public Hestle(int index) {
        CallLog.record(this, "<init>", index);
        open(index);
    }
}
