package com.corvane.ulvodriver.spectrometer.lunder;

import com.corvane.standin.fpga.SimulatedFpgaModel;

/** The Lunder model of the FPGA family, over a simulated device (see SimulatedFpgaModel). */
public class Lunder extends SimulatedFpgaModel {
    public Lunder() {
        super("Lunder", com.corvane.ulvodriver.spectrometer.mavrin.MavrinTriggerMode::new, com.corvane.ulvodriver.spectrometer.mavrin.MavrinTriggerMode.MODES, com.corvane.standin.fpga.ModelStatus::new);
    }

    /** Opens device {@code index} at once. */
    public Lunder(int index) {
        super("Lunder", com.corvane.ulvodriver.spectrometer.mavrin.MavrinTriggerMode::new, com.corvane.ulvodriver.spectrometer.mavrin.MavrinTriggerMode.MODES, com.corvane.standin.fpga.ModelStatus::new, index);
    }
}
