package com.corvane.standin.fpga;

import com.corvane.standin.CallLog;
import com.corvane.standin.device.SimulatedFpgaRegisters;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.standin.features.SimulatedGPIO;

/**
 * The GPIO feature of an FPGA model: the pins of the device it has open, in the device's FPGA
 * registers, as the facade's GPIO controller of that device has them ({@link SimulatedGPIO}). Being the model's feature, it also reads and writes the
 * device's registers through the register operations of its base, and refuses every member while
 * the model has no device open.
 */
public final class SimulatedFpgaGpio extends SimulatedGPIO {
    private final FpgaModelBase model;

    /** The GPIO feature of {@code model} on {@code device}, which the model is opening. */
    SimulatedFpgaGpio(FpgaModelBase model, SimulatedSpectrometer device) {
        super(device);
        this.model = model;
    }

    @Override
    protected SimulatedFpgaRegisters registers() {
        return model.registers();
    }

    /** A write over the bus; one to the integration clock sets the integration time it counts. */
    @Override
    public void setFPGA(byte address, int value) {
        CallLog.record(this, "setFPGA", address, value);
        model.device().writeRegister(address, value);
    }

    @Override
    public int getFPGA(byte address) {
        CallLog.record(this, "getFPGA", address);
        return CallLog.returned(registers().read(address));
    }

    @Override
    public int[] getAllFPGA() {
        CallLog.record(this, "getAllFPGA");
        return CallLog.returned(registers().all());
    }
}
