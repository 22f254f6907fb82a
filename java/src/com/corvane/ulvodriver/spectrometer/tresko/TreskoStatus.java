package com.corvane.ulvodriver.spectrometer.tresko;

import com.corvane.standin.SimulatedStatus;

/** The status record of the Tresko model. */
public class TreskoStatus extends SimulatedStatus {
    public TreskoStatus() {
    }
}
