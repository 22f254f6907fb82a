package com.corvane.ulvodriver.spectrometer.nir;

import com.corvane.standin.device.SimulatedStatus;

/** The status record of the NIR model. */
public class NIRStatus extends SimulatedStatus {
    public NIRStatus() {
    }
}
