package com.corvane.ulvodriver.spectrometer.kalvern;

import com.corvane.standin.CallLog;
import com.corvane.standin.protocol.BinaryProtocolSpectrometer;

/**
 * The stand-in's Kalvern spectrometer: a binary-protocol model on a simulated device (see
 * {@link BinaryProtocolSpectrometer}).
 */
public class Kalvern extends BinaryProtocolSpectrometer {
    public Kalvern() {
        this(0);
    }

    public Kalvern(int index) {
        super("Kalvern", index);
        CallLog.record(this, "<init>", index);
    }
}
