package com.corvane.ulvodriver.spectrometer.eskeli;

import com.corvane.ulvodriver.spectrometer.carvik.Carvik;

/** A model of the Carvik family, over a simulated device (see SimulatedFpgaModel). */
public class Eskeli extends Carvik {
    public Eskeli() {
        super("Eskeli", com.corvane.standin.fpga.ModelStatus::new);
    }

    /** Opens device {@code index} at once. */
    public Eskeli(int index) {
        super("Eskeli", com.corvane.standin.fpga.ModelStatus::new, index);
    }

    @Override
    public void openSpectrometer(int index) {
        super.openSpectrometer(index);
    }
}
