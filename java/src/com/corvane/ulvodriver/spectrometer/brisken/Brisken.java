package com.corvane.ulvodriver.spectrometer.brisken;

import com.corvane.standin.fpga.SimulatedFpgaModel;

/** The Brisken model of the FPGA family, over a simulated device (see SimulatedFpgaModel). */
public class Brisken extends SimulatedFpgaModel {
    public Brisken() {
        super("Brisken", com.corvane.ulvodriver.spectrometer.mavrin.MavrinTriggerMode::new, com.corvane.ulvodriver.spectrometer.mavrin.MavrinTriggerMode.MODES, com.corvane.standin.fpga.ModelStatus::new);
    }

    /** Opens device {@code index} at once. */
    public Brisken(int index) {
        super("Brisken", com.corvane.ulvodriver.spectrometer.mavrin.MavrinTriggerMode::new, com.corvane.ulvodriver.spectrometer.mavrin.MavrinTriggerMode.MODES, com.corvane.standin.fpga.ModelStatus::new, index);
    }
}
