package com.corvane.standin.features;

import com.corvane.standin.CallLog;
import com.corvane.standin.Simulated;
import com.corvane.standin.device.SimulatedFpgaRegisters;
import com.corvane.ulvodriver.features.externaltriggerdelay.ExternalTriggerDelayImpl;
import com.corvane.ulvodriver.spectrometer.FPGARegisters;

/**
 * The delay between an external trigger and the start of integration, in counts of
 * {@value #MICROS_PER_COUNT} µs, in [{@value #MINIMUM}, {@value #MAXIMUM}]; at first 0. It is the
 * device's FPGA trigger-delay register, which FPGA models set too.
 */
final class SimulatedExternalTriggerDelay extends ExternalTriggerDelayImpl implements Simulated {
    static final int MINIMUM = 0;
    static final int MAXIMUM = 1_000_000;
    static final double MICROS_PER_COUNT = 0.5;

    private final SimulatedFpgaRegisters registers;

    SimulatedExternalTriggerDelay(SimulatedFpgaRegisters registers) {
        this.registers = registers;
    }

    @Override
    public void setExternalTriggerDelay(int counts) {
        CallLog.record(this, "setExternalTriggerDelay", counts);
        Features.checkRange("external trigger delay", counts, MINIMUM, MAXIMUM);
        registers.hold(FPGARegisters.FPGA_HARDWARE_TRIG_DELAY, counts);
    }

    @Override
    public double triggerDelayCountsToMicroseconds(int counts) {
        CallLog.record(this, "triggerDelayCountsToMicroseconds", counts);
        return CallLog.returned(counts * MICROS_PER_COUNT);
    }

    @Override
    public int getExternalTriggerDelayMinimum() {
        CallLog.record(this, "getExternalTriggerDelayMinimum");
        return CallLog.returned(MINIMUM);
    }

    @Override
    public int getExternalTriggerDelayMaximum() {
        CallLog.record(this, "getExternalTriggerDelayMaximum");
        return CallLog.returned(MAXIMUM);
    }

    @Override
    public int getExternalTriggerDelayIncrement() {
        CallLog.record(this, "getExternalTriggerDelayIncrement");
        return CallLog.returned(1);
    }
}
