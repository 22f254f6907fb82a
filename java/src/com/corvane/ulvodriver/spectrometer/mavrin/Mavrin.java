package com.corvane.ulvodriver.spectrometer.mavrin;

import com.corvane.standin.fpga.SimulatedFpgaModel;

/** The Mavrin model of the FPGA family, over a simulated device (see SimulatedFpgaModel). */
public class Mavrin extends SimulatedFpgaModel {
    public Mavrin() {
        super("Mavrin", MavrinTriggerMode::new, MavrinTriggerMode.MODES, com.corvane.standin.fpga.ModelStatus::new);
    }

    /** Opens device {@code index} at once. */
    public Mavrin(int index) {
        super("Mavrin", MavrinTriggerMode::new, MavrinTriggerMode.MODES, com.corvane.standin.fpga.ModelStatus::new, index);
    }
}
