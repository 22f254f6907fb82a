package com.corvane.standin.fpga;

import com.corvane.standin.device.SimulatedStatus;

/** The status record of an FPGA model that has no status class of its own. */
public final class ModelStatus extends SimulatedStatus {
    public ModelStatus() {
    }
}
