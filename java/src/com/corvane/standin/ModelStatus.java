package com.corvane.standin;

/** The status record of an FPGA model that has no status class of its own. */
public final class ModelStatus extends SimulatedStatus {
    public ModelStatus() {
    }
}
