package com.corvane.ulvodriver.spectrometer.fennow;

import com.corvane.standin.SimulatedStatus;

/** The status record of the Fennow model. */
public class FennowStatus extends SimulatedStatus {
    public FennowStatus() {
    }
}
