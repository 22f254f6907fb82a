package com.corvane.ulvodriver.spectrometer.lunsel;

import com.corvane.standin.fpga.SimulatedFpgaModel;

/** The Lunsel model of the FPGA family, over a simulated device (see SimulatedFpgaModel). */
public class Lunsel extends SimulatedFpgaModel {
    public Lunsel() {
        super("Lunsel", com.corvane.ulvodriver.spectrometer.mavrin.MavrinTriggerMode::new, com.corvane.ulvodriver.spectrometer.mavrin.MavrinTriggerMode.MODES, com.corvane.standin.fpga.ModelStatus::new);
    }

    /** Opens device {@code index} at once. */
    public Lunsel(int index) {
        super("Lunsel", com.corvane.ulvodriver.spectrometer.mavrin.MavrinTriggerMode::new, com.corvane.ulvodriver.spectrometer.mavrin.MavrinTriggerMode.MODES, com.corvane.standin.fpga.ModelStatus::new, index);
    }
}
