package com.corvane.ulvodriver.spectrometer.carvik;

import com.corvane.standin.device.SimulatedStatus;
import com.corvane.standin.fpga.SimulatedFpgaModel;
import java.util.function.Supplier;

/**
 * Root of the Carvik family of FPGA models; it has no public constructor: its subclasses are
 * the models that callers construct.
 */
public class Carvik extends SimulatedFpgaModel {
    protected Carvik(String name, Supplier<? extends SimulatedStatus> status) {
        super(name, CarvikTriggerMode::new, CarvikTriggerMode.MODES, status);
    }

    protected Carvik(String name, Supplier<? extends SimulatedStatus> status, int index) {
        super(name, CarvikTriggerMode::new, CarvikTriggerMode.MODES, status, index);
    }
}
