package com.corvane.ulvodriver.spectrometer.tolvane;

import com.corvane.ulvodriver.spectrometer.carvik.Carvik;

/** A model of the Carvik family, over a simulated device (see SimulatedFpgaModel). */
public class Tolvane extends Carvik {
    public Tolvane() {
        super("Tolvane", TolvaneStatus::new);
    }

    /** Opens device {@code index} at once. */
    public Tolvane(int index) {
        super("Tolvane", TolvaneStatus::new, index);
    }

    @Override
    public void openSpectrometer(int index) {
        super.openSpectrometer(index);
    }
}
