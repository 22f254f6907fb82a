package com.corvane.ulvodriver.spectrometer.irlet;

import com.corvane.standin.CallLog;
import com.corvane.standin.legacy.SimulatedChannel;
import com.corvane.ulvodriver.spectrometer.Coefficients;
import com.corvane.ulvodriver.spectrometer.Spectrometer;

/** A channel of an Irlet (see {@link SimulatedChannel}). */
public class IrletChannel extends SimulatedChannel {
    public IrletChannel(Spectrometer spectrometer, Coefficients coefficients, int index) {
        super(spectrometer, coefficients, index);
        CallLog.record(this, "<init>", spectrometer, coefficients, index);
    }
}
