package com.corvane.ulvodriver.spectrometer.fennow;

import com.corvane.standin.device.SimulatedStatus;

/** The status record of the Fennow model. */
public class FennowStatus extends SimulatedStatus {
    public FennowStatus() {
    }
}
