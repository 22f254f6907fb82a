package com.corvane.ulvodriver.spectrometer.jorvale;

import com.corvane.standin.CallLog;
import com.corvane.standin.fpga.SimulatedFpgaModel;

/** The Jorvale model of the FPGA family, over a simulated device (see SimulatedFpgaModel). */
public class Jorvale extends SimulatedFpgaModel {
    public Jorvale() {
        super("Jorvale", JorvaleTriggerMode::new, JorvaleTriggerMode.MODES, com.corvane.standin.fpga.ModelStatus::new);
    }

    /** Opens device {@code index} at once. */
    public Jorvale(int index) {
        super("Jorvale", JorvaleTriggerMode::new, JorvaleTriggerMode.MODES, com.corvane.standin.fpga.ModelStatus::new, index);
    }

    /** The model object itself. */
    public Jorvale getSpectrometer() {
        CallLog.record(this, "getSpectrometer");
        return CallLog.returned(this);
    }
}
