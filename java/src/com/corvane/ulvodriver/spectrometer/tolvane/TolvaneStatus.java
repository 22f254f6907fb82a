package com.corvane.ulvodriver.spectrometer.tolvane;

import com.corvane.standin.device.SimulatedStatus;

/** The status record of the Tolvane model. */
public class TolvaneStatus extends SimulatedStatus {
    public TolvaneStatus() {
    }
}
