package com.corvane.ulvodriver.spectrometer.gilvet;

import com.corvane.standin.CallLog;
import com.corvane.standin.protocol.BinaryProtocolSpectrometer;

/**
 * The stand-in's Gilvet spectrometer: a binary-protocol model on a simulated device (see
 * {@link BinaryProtocolSpectrometer}). {@code Gilvet()} is device 0, {@code Gilvet(n)} device n.
 */
public class Gilvet extends BinaryProtocolSpectrometer {
    public Gilvet() {
        this(0);
    }

    public Gilvet(int index) {
        super("Gilvet", index);
        CallLog.record(this, "<init>", index);
    }
}
