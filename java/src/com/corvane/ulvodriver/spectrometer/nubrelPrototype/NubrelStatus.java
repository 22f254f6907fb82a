package com.corvane.ulvodriver.spectrometer.nubrelPrototype;

import com.corvane.standin.SimulatedStatus;

/** The status record of the Nubrel model. */
public class NubrelStatus extends SimulatedStatus {
    public NubrelStatus() {
    }
}
