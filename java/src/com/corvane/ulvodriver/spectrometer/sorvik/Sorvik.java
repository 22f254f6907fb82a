package com.corvane.ulvodriver.spectrometer.sorvik;

import com.corvane.standin.fpga.SimulatedFpgaModel;

/** The Sorvik model of the FPGA family, over a simulated device (see SimulatedFpgaModel). */
public class Sorvik extends SimulatedFpgaModel {
    public Sorvik() {
        super("Sorvik", com.corvane.ulvodriver.spectrometer.mornet.MornetTriggerMode::new, com.corvane.ulvodriver.spectrometer.mornet.MornetTriggerMode.MODES, SorvikStatus::new);
    }

    /** Opens device {@code index} at once. */
    public Sorvik(int index) {
        super("Sorvik", com.corvane.ulvodriver.spectrometer.mornet.MornetTriggerMode::new, com.corvane.ulvodriver.spectrometer.mornet.MornetTriggerMode.MODES, SorvikStatus::new, index);
    }
}
