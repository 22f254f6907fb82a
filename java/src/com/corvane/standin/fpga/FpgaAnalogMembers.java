package com.corvane.standin.fpga;

import com.corvane.standin.CallLog;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.standin.device.SimulatedStatus;
import com.corvane.ulvodriver.constants.ExternalTriggerMode;
import java.util.function.IntFunction;
import java.util.function.Supplier;

/** Members of {@link SimulatedFpgaModel}: analog in and out; high gain and saturation. */
abstract class FpgaAnalogMembers extends FpgaCalibrationMembers {
    /** Analog out: two pins of a 12-bit converter over 0 to 5 V; pin 0 is wired back to analog in. */
    static final int DAC_PINS = 2;
    static final int DAC_MAXIMUM = 4095;
    static final double DAC_FULL_SCALE = 5.0;

    private boolean highGainDefault;

    FpgaAnalogMembers(String modelName, IntFunction<ExternalTriggerMode> triggerMode, int[] triggerModes,
            Supplier<? extends SimulatedStatus> status) {
        super(modelName, triggerMode, triggerModes, status);
    }

    // ---- analog in and out ----------------------------------------------------------------

    private final int[] dac = new int[DAC_PINS];

    private static double dacVolts(int counts) {
        return counts * DAC_FULL_SCALE / DAC_MAXIMUM;
    }

    /** The voltage on the analog input, which the fixture wires to analog out pin 0. */
    public synchronized double getVoltageIn() {
        rec("getVoltageIn");
        device();
        return CallLog.returned(dacVolts(dac[0]));
    }

    /** Sets analog out pin {@code pin} to {@code counts}. */
    public synchronized void setDACCounts(int counts, int pin) {
        rec("setDACCounts", counts, pin);
        device();
        checkRange("analog output pin", pin, 0, DAC_PINS - 1);
        checkRange("analog output counts", counts, 0, DAC_MAXIMUM);
        dac[pin] = counts;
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

    /** The gain the device starts in when opened; it also switches the gain now. */
    public void setHighGainDefault(boolean on) {
        rec("setHighGainDefault", on);
        SimulatedSpectrometer d = device();
        synchronized (this) {
            highGainDefault = on;
        }
        d.setHighGain(on);
    }

    public synchronized boolean getHighGainDefault() {
        rec("getHighGainDefault");
        device();
        return CallLog.returned(highGainDefault);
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
