package com.corvane.ulvodriver.spectrometer.mornet;

import com.corvane.standin.fpga.SimulatedFpgaModel;

/** The Mornet model of the FPGA family, over a simulated device (see SimulatedFpgaModel). */
public class Mornet extends SimulatedFpgaModel {
    public Mornet() {
        super("Mornet", MornetTriggerMode::new, MornetTriggerMode.MODES, MornetStatus::new);
    }

    /** Opens device {@code index} at once. */
    public Mornet(int index) {
        super("Mornet", MornetTriggerMode::new, MornetTriggerMode.MODES, MornetStatus::new, index);
    }
}
