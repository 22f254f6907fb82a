package com.corvane.ulvodriver.spectrometer.nubrelPrototype;

import com.corvane.standin.device.SimulatedStatus;

/** The status record of the Nubrel model. */
public class NubrelStatus extends SimulatedStatus {
    public NubrelStatus() {
    }
}
