package com.corvane.standin.fpga;

import com.corvane.standin.CallLog;
import com.corvane.standin.device.FeatureKind;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.standin.device.SimulatedStatus;
import com.corvane.ulvodriver.constants.ExternalTriggerMode;
import com.corvane.ulvodriver.features.analogin.AnalogIn;
import com.corvane.ulvodriver.features.analogout.AnalogOut;
import com.corvane.ulvodriver.features.highgainmode.HighGainMode;
import java.util.function.IntFunction;
import java.util.function.Supplier;

/** Members of {@link SimulatedFpgaModel}: analog in and out; high gain and saturation. */
abstract class FpgaAnalogMembers extends FpgaCalibrationMembers {
    /** Analog out: two pins of a 12-bit converter over 0 to 5 V; pin 0 is wired back to analog in. */
    static final int DAC_PINS = 2;
    static final int DAC_MAXIMUM = 4095;
    static final double DAC_FULL_SCALE = 5.0;

    FpgaAnalogMembers(String modelName, IntFunction<ExternalTriggerMode> triggerMode, int[] triggerModes,
            Supplier<? extends SimulatedStatus> status) {
        super(modelName, triggerMode, triggerModes, status);
    }

    // ---- analog in and out: the device's ---------------------------------------------------

    private static double dacVolts(int counts) {
        return counts * DAC_FULL_SCALE / DAC_MAXIMUM;
    }

    /** The voltage on the analog input, which the fixture wires to analog out pin 0. */
    public double getVoltageIn() {
        rec("getVoltageIn");
        AnalogIn in = (AnalogIn) unit(FeatureKind.ANALOG_IN);
        return CallLog.returned(CallLog.quietly(in::getVoltageIn));
    }

    /** Sets analog out pin {@code pin} to {@code counts}. */
    public void setDACCounts(int counts, int pin) {
        rec("setDACCounts", counts, pin);
        AnalogOut out = (AnalogOut) unit(FeatureKind.ANALOG_OUT);
        quiet(() -> out.setDACCounts(counts, pin));
    }

    public double analogOutCountsToVolts(int counts) {
        rec("analogOutCountsToVolts", counts);
        return CallLog.returned(dacVolts(counts));
    }

    public int getDACMinimum() {
        rec("getDACMinimum");
        return CallLog.returned(0);
    }

    public int getDACMaximum() {
        rec("getDACMaximum");
        return CallLog.returned(DAC_MAXIMUM);
    }

    public int getDACIncrement() {
        rec("getDACIncrement");
        return CallLog.returned(1);
    }

    public boolean isDACPresent() {
        rec("isDACPresent");
        device();
        return CallLog.returned(true);
    }

    public int getDACPins() {
        rec("getDACPins");
        return CallLog.returned(DAC_PINS);
    }

    // ---- high gain and saturation ---------------------------------------------------------

    /** High gain multiplies the collected signal by {@value SimulatedSpectrometer#HIGH_GAIN}. */
    public void setHighGain(boolean on) {
        rec("setHighGain", on);
        device().setHighGain(on);
    }

    /** The device's high-gain default (it starts in that gain when opened); it also switches the gain now. */
    public void setHighGainDefault(boolean on) {
        rec("setHighGainDefault", on);
        HighGainMode mode = (HighGainMode) unit(FeatureKind.HIGH_GAIN_MODE);
        quiet(() -> mode.setHighGainDefault(on));
    }

    public boolean getHighGainDefault() {
        rec("getHighGainDefault");
        HighGainMode mode = (HighGainMode) unit(FeatureKind.HIGH_GAIN_MODE);
        return CallLog.returned(CallLog.quietly(mode::getHighGainDefault));
    }

    public boolean hasHighGainDefault() {
        rec("hasHighGainDefault");
        device();
        return CallLog.returned(true);
    }

    public int getSaturationThreshold() {
        rec("getSaturationThreshold");
        return CallLog.returned(device().saturationThreshold());
    }

    /** The text is the device's write key; it is not checked. */
    public void setSaturationThreshold(int counts, String key) {
        rec("setSaturationThreshold", counts, key);
        device().setSaturationThreshold(counts);
    }
}
