package com.corvane.ulvodriver.spectrometer.irlet;

import com.corvane.standin.CallLog;
import com.corvane.standin.legacy.SimulatedChannel;
import com.corvane.standin.legacy.SimulatedLegacyModel;
import com.corvane.ulvodriver.spectrometer.Coefficients;

/**
 * The Irlet legacy USB spectrometer of the stand-in driver (see {@link SimulatedLegacyModel}),
 * whose channel is an {@link IrletChannel}. Made with a number, it opens that spectrometer.
 */
public class Irlet extends SimulatedLegacyModel {
    public Irlet() {
        CallLog.record(this, "<init>");
    }

    public Irlet(int index) {
        CallLog.record(this, "<init>", index);
        open(index);
    }

    @Override
    protected SimulatedChannel newChannel(Coefficients record, int c) {
        return new IrletChannel(this, record, c);
    }
}
