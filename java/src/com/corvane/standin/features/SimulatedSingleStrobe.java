package com.corvane.standin.features;

import com.corvane.standin.CallLog;
import com.corvane.standin.Simulated;
import com.corvane.standin.device.SimulatedFpgaRegisters;
import com.corvane.ulvodriver.features.singlestrobe.SingleStrobeImpl;
import com.corvane.ulvodriver.spectrometer.FPGARegisters;

/**
 * The single strobe: the strobe output goes high {@code high} counts after the start of an
 * integration and low again at {@code low} counts, one count being a period of the master clock
 * (1 µs) times its divisor. Both lie in [{@value #MINIMUM}, {@value #MAXIMUM}]; at first 0 and 10.
 * They are the device's FPGA registers, where FPGA models set them too.
 */
final class SimulatedSingleStrobe extends SingleStrobeImpl implements Simulated {
    static final int MINIMUM = 0;
    static final int MAXIMUM = 65_535;
    static final int INCREMENT = 1;

    private final SimulatedFpgaRegisters registers;

    SimulatedSingleStrobe(SimulatedFpgaRegisters registers) {
        this.registers = registers;
    }

    @Override
    public int getSingleStrobeHigh() {
        CallLog.record(this, "getSingleStrobeHigh");
        return CallLog.returned(registers.read(FPGARegisters.FPGA_SINGLE_STROBE_HIGH));
    }

    @Override
    public void setSingleStrobeHigh(int counts) {
        CallLog.record(this, "setSingleStrobeHigh", counts);
        Features.checkRange("single strobe high", counts, MINIMUM, MAXIMUM);
        registers.write(FPGARegisters.FPGA_SINGLE_STROBE_HIGH, counts);
    }

    @Override
    public int getSingleStrobeLow() {
        CallLog.record(this, "getSingleStrobeLow");
        return CallLog.returned(registers.read(FPGARegisters.FPGA_SINGLE_STROBE_LOW));
    }

    @Override
    public void setSingleStrobeLow(int counts) {
        CallLog.record(this, "setSingleStrobeLow", counts);
        Features.checkRange("single strobe low", counts, MINIMUM, MAXIMUM);
        registers.write(FPGARegisters.FPGA_SINGLE_STROBE_LOW, counts);
    }

    @Override
    public int getSingleStrobeMinimum() {
        CallLog.record(this, "getSingleStrobeMinimum");
        return CallLog.returned(MINIMUM);
    }

    @Override
    public int getSingleStrobeMaximum() {
        CallLog.record(this, "getSingleStrobeMaximum");
        return CallLog.returned(MAXIMUM);
    }

    @Override
    public int getSingleStrobeIncrement() {
        CallLog.record(this, "getSingleStrobeIncrement");
        return CallLog.returned(INCREMENT);
    }

    @Override
    public double getSingleStrobeCountsToMicros(int counts) {
        CallLog.record(this, "getSingleStrobeCountsToMicros", counts);
        return CallLog.returned((double) counts * registers.read(FPGARegisters.FPGA_MASTER_CLOCK));
    }
}
