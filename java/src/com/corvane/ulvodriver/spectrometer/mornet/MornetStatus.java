package com.corvane.ulvodriver.spectrometer.mornet;

import com.corvane.standin.device.SimulatedStatus;

/** The status record of the Mornet model. */
public class MornetStatus extends SimulatedStatus {
    public MornetStatus() {
    }
}
