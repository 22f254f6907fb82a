package com.corvane.ulvodriver.spectrometer.nubrelPrototype;

import com.corvane.standin.fpga.SimulatedFpgaModel;

/** The Nubrel model of the FPGA family, over a simulated device (see SimulatedFpgaModel). */
public class Nubrel extends SimulatedFpgaModel {
    public Nubrel() {
        super("Nubrel", com.corvane.ulvodriver.spectrometer.carvik.CarvikTriggerMode::new, com.corvane.ulvodriver.spectrometer.carvik.CarvikTriggerMode.MODES, NubrelStatus::new);
    }

    /** Opens device {@code index} at once. */
    public Nubrel(int index) {
        super("Nubrel", com.corvane.ulvodriver.spectrometer.carvik.CarvikTriggerMode::new, com.corvane.ulvodriver.spectrometer.carvik.CarvikTriggerMode.MODES, NubrelStatus::new, index);
    }
}
