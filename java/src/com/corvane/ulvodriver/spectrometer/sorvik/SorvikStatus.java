package com.corvane.ulvodriver.spectrometer.sorvik;

import com.corvane.standin.device.SimulatedStatus;

/** The status record of the Sorvik model. */
public class SorvikStatus extends SimulatedStatus {
    public SorvikStatus() {
    }
}
