package com.corvane.ulvodriver.spectrometer.tresko;

import com.corvane.standin.device.SimulatedStatus;

/** The status record of the Tresko model. */
public class TreskoStatus extends SimulatedStatus {
    public TreskoStatus() {
    }
}
