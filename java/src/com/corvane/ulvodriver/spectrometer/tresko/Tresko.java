package com.corvane.ulvodriver.spectrometer.tresko;

import com.corvane.standin.fpga.SimulatedFpgaModel;

/** The Tresko model of the FPGA family, over a simulated device (see SimulatedFpgaModel). */
public class Tresko extends SimulatedFpgaModel {
    public Tresko() {
        super("Tresko", TreskoTriggerMode::new, TreskoTriggerMode.MODES, TreskoStatus::new);
    }

    /** Opens device {@code index} at once. */
    public Tresko(int index) {
        super("Tresko", TreskoTriggerMode::new, TreskoTriggerMode.MODES, TreskoStatus::new, index);
    }
}
