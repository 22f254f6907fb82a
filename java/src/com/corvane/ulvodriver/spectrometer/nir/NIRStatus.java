package com.corvane.ulvodriver.spectrometer.nir;

import com.corvane.standin.SimulatedStatus;

/** The status record of the NIR model. */
public class NIRStatus extends SimulatedStatus {
    public NIRStatus() {
    }
}
