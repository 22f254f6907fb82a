package com.corvane.standin.features;

import com.corvane.standin.CallLog;
import com.corvane.standin.Simulated;
import com.corvane.ulvodriver.features.hovrin.HovrinCurrentSample;
import com.corvane.ulvodriver.features.hovrin.HovrinImpl;
import com.corvane.ulvodriver.features.hovrin.HovrinVoltageSample;

/**
 * One I/O module (module 0) with {@value #VOLTAGE_OUTPUTS} voltage outputs (12 bits over 0 to
 * {@value #VOLTAGE_FULL_SCALE} V), {@value #VOLTAGE_INPUTS} voltage inputs, {@value #CURRENT_OUTPUTS}
 * current outputs (12 bits, calibrated by the counts for 4 mA and for 20 mA), as many current
 * inputs, {@value #GPIO_PINS} GPIO pins and an excitation supply per voltage input.
 *
 * <p>The test fixture on the module wires voltage outputs 0 and 1 to voltage inputs 0 and 1 and
 * current outputs 0 and 1 to current inputs 0 and 1 (an output that is not enabled carries no
 * current); voltage inputs 2 and 3 see references of 1.25 and 2.5 V; GPIO inputs see the pattern
 * 0xA5.
 *
 * <p>{@code setHovrinGPIOConfiguration(module, pins, outputs, values)} configures the pins set in
 * the mask {@code pins}: as outputs where {@code outputs} has the bit set, else as inputs, and
 * with the output values of {@code values}. {@code setHovrinGPIOOutputValues(module, pins,
 * values)} sets the output values of the pins in the mask.
 */
final class SimulatedHovrin extends HovrinImpl implements Simulated {
    static final int VOLTAGE_OUTPUTS = 2;
    static final int VOLTAGE_INPUTS = 4;
    static final int CURRENT_OUTPUTS = 2;
    static final int CURRENT_INPUTS = 2;
    static final int GPIO_PINS = 8;
    static final int MAXIMUM_COUNTS = 4095;
    static final float VOLTAGE_FULL_SCALE = 10.0f;
    static final float[] EXCITATION_OPTIONS = {5.0f, 10.0f, 12.0f, 24.0f};
    static final int GPIO_INPUT_PATTERN = 0xA5;

    private final int[] voltageCounts = new int[VOLTAGE_OUTPUTS];
    private final int[] currentCounts = new int[CURRENT_OUTPUTS];
    private final boolean[] currentEnabled = new boolean[CURRENT_OUTPUTS];
    private final int[] calibration4mA = {800, 800};
    private final int[] calibration20mA = {4000, 4000};
    private final boolean[] excitationEnabled = new boolean[VOLTAGE_INPUTS];
    private final float[] excitationVolts = {5.0f, 5.0f, 5.0f, 5.0f};
    private int gpioOutputEnables;
    private int gpioOutputValues;

    private static void checkModule(int module) {
        if (module != 0) {
            throw new IndexOutOfBoundsException("I/O module " + module + " out of range [0, 0]");
        }
    }

    private static void check(int module, String what, int channel, int count) {
        checkModule(module);
        if (channel < 0 || channel >= count) {
            throw new IndexOutOfBoundsException(what + " " + channel + " out of range [0, " + (count - 1) + "]");
        }
    }

    private static float voltsOf(int counts) {
        return counts * VOLTAGE_FULL_SCALE / MAXIMUM_COUNTS;
    }

    private float milliampsOf(int channel) {
        int c4 = calibration4mA[channel];
        int c20 = calibration20mA[channel];
        return 4.0f + 16.0f * (currentCounts[channel] - c4) / (c20 - c4);
    }

    private float liveMilliamps(int channel) {
        return currentEnabled[channel] ? milliampsOf(channel) : 0.0f;
    }

    @Override
    public int getNumberOfHovrinModules() {
        CallLog.record(this, "getNumberOfHovrinModules");
        return CallLog.returned(1);
    }

    @Override
    public int getNumberOfVoltageOutputs(int module) {
        CallLog.record(this, "getNumberOfVoltageOutputs", module);
        return CallLog.returned(module == 0 ? VOLTAGE_OUTPUTS : 0);
    }

    @Override
    public int getNumberOfVoltageInputs(int module) {
        CallLog.record(this, "getNumberOfVoltageInputs", module);
        return CallLog.returned(module == 0 ? VOLTAGE_INPUTS : 0);
    }

    @Override
    public int getNumberOfCurrentOutputs(int module) {
        CallLog.record(this, "getNumberOfCurrentOutputs", module);
        return CallLog.returned(module == 0 ? CURRENT_OUTPUTS : 0);
    }

    @Override
    public int getNumberOfCurrentInputs(int module) {
        CallLog.record(this, "getNumberOfCurrentInputs", module);
        return CallLog.returned(module == 0 ? CURRENT_INPUTS : 0);
    }

    @Override
    public int getNumberOfHovrinGPIO(int module) {
        CallLog.record(this, "getNumberOfHovrinGPIO", module);
        return CallLog.returned(module == 0 ? GPIO_PINS : 0);
    }

    @Override
    public int getVoltageOutputMaximumCounts(int module, int channel) {
        CallLog.record(this, "getVoltageOutputMaximumCounts", module, channel);
        check(module, "voltage output", channel, VOLTAGE_OUTPUTS);
        return CallLog.returned(MAXIMUM_COUNTS);
    }

    @Override
    public int getCurrentOutputMaximumCounts(int module, int channel) {
        CallLog.record(this, "getCurrentOutputMaximumCounts", module, channel);
        check(module, "current output", channel, CURRENT_OUTPUTS);
        return CallLog.returned(MAXIMUM_COUNTS);
    }

    @Override
    public synchronized HovrinVoltageSample[] sampleVoltageInputs(int module) {
        CallLog.record(this, "sampleVoltageInputs", module);
        checkModule(module);
        float[] volts = {voltsOf(voltageCounts[0]), voltsOf(voltageCounts[1]), 1.25f, 2.5f};
        HovrinVoltageSample[] samples = new HovrinVoltageSample[VOLTAGE_INPUTS];
        for (int i = 0; i < VOLTAGE_INPUTS; i++) {
            float v = volts[i];
            int counts = Math.round(v / VOLTAGE_FULL_SCALE * MAXIMUM_COUNTS);
            int channel = i;
            samples[i] = CallLog.quietly(() -> new HovrinVoltageSample(channel, counts, v));
        }
        return CallLog.returned(samples);
    }

    @Override
    public synchronized HovrinVoltageSample[] getVoltageOutputs(int module) {
        CallLog.record(this, "getVoltageOutputs", module);
        checkModule(module);
        HovrinVoltageSample[] samples = new HovrinVoltageSample[VOLTAGE_OUTPUTS];
        for (int i = 0; i < VOLTAGE_OUTPUTS; i++) {
            int channel = i;
            samples[i] = CallLog.quietly(
                () -> new HovrinVoltageSample(channel, voltageCounts[channel], voltsOf(voltageCounts[channel])));
        }
        return CallLog.returned(samples);
    }

    @Override
    public synchronized HovrinCurrentSample[] sampleCurrentInputs(int module) {
        CallLog.record(this, "sampleCurrentInputs", module);
        checkModule(module);
        HovrinCurrentSample[] samples = new HovrinCurrentSample[CURRENT_INPUTS];
        for (int i = 0; i < CURRENT_INPUTS; i++) {
            int channel = i;
            float mA = liveMilliamps(i);
            int counts = currentEnabled[i] ? currentCounts[i] : 0;
            samples[i] = CallLog.quietly(() -> new HovrinCurrentSample(channel, counts, mA));
        }
        return CallLog.returned(samples);
    }

    @Override
    public synchronized HovrinCurrentSample[] getCurrentOutputs(int module) {
        CallLog.record(this, "getCurrentOutputs", module);
        checkModule(module);
        HovrinCurrentSample[] samples = new HovrinCurrentSample[CURRENT_OUTPUTS];
        for (int i = 0; i < CURRENT_OUTPUTS; i++) {
            int channel = i;
            float mA = milliampsOf(i);
            samples[i] = CallLog.quietly(() -> new HovrinCurrentSample(channel, currentCounts[channel], mA));
        }
        return CallLog.returned(samples);
    }

    @Override
    public synchronized boolean[] getCurrentOutputEnables(int module) {
        CallLog.record(this, "getCurrentOutputEnables", module);
        checkModule(module);
        return CallLog.returned(currentEnabled.clone());
    }

    @Override
    public synchronized boolean[] getCurrentOutputEnergized(int module) {
        CallLog.record(this, "getCurrentOutputEnergized", module);
        checkModule(module);
        boolean[] energized = new boolean[CURRENT_OUTPUTS];
        for (int i = 0; i < CURRENT_OUTPUTS; i++) {
            energized[i] = liveMilliamps(i) > 0.0f;
        }
        return CallLog.returned(energized);
    }

    @Override
    public synchronized int getHovrinGPIOInputValues(int module) {
        CallLog.record(this, "getHovrinGPIOInputValues", module);
        checkModule(module);
        int levels = (gpioOutputValues & gpioOutputEnables) | (GPIO_INPUT_PATTERN & ~gpioOutputEnables);
        return CallLog.returned(levels & ((1 << GPIO_PINS) - 1));
    }

    @Override
    public synchronized int getHovrinGPIOOutputValues(int module) {
        CallLog.record(this, "getHovrinGPIOOutputValues", module);
        checkModule(module);
        return CallLog.returned(gpioOutputValues);
    }

    @Override
    public synchronized int getHovrinGPIOOutputEnables(int module) {
        CallLog.record(this, "getHovrinGPIOOutputEnables", module);
        checkModule(module);
        return CallLog.returned(gpioOutputEnables);
    }

    @Override
    public synchronized boolean getExcitationEnable(int module, int channel) {
        CallLog.record(this, "getExcitationEnable", module, channel);
        check(module, "voltage input", channel, VOLTAGE_INPUTS);
        return CallLog.returned(excitationEnabled[channel]);
    }

    @Override
    public synchronized float getExcitationVoltage(int module, int channel) {
        CallLog.record(this, "getExcitationVoltage", module, channel);
        check(module, "voltage input", channel, VOLTAGE_INPUTS);
        return CallLog.returned(excitationVolts[channel]);
    }

    @Override
    public float[] getExcitationVoltageOptions(int module, int channel) {
        CallLog.record(this, "getExcitationVoltageOptions", module, channel);
        check(module, "voltage input", channel, VOLTAGE_INPUTS);
        return CallLog.returned(EXCITATION_OPTIONS.clone());
    }

    @Override
    public synchronized int getCurrentOutputCalibration4mA(int module, int channel) {
        CallLog.record(this, "getCurrentOutputCalibration4mA", module, channel);
        check(module, "current output", channel, CURRENT_OUTPUTS);
        return CallLog.returned(calibration4mA[channel]);
    }

    @Override
    public synchronized int getCurrentOutputCalibration20mA(int module, int channel) {
        CallLog.record(this, "getCurrentOutputCalibration20mA", module, channel);
        check(module, "current output", channel, CURRENT_OUTPUTS);
        return CallLog.returned(calibration20mA[channel]);
    }

    @Override
    public synchronized void setVoltageOutputVolts(int module, int channel, float volts) {
        CallLog.record(this, "setVoltageOutputVolts", module, channel, volts);
        check(module, "voltage output", channel, VOLTAGE_OUTPUTS);
        if (!(volts >= 0.0f && volts <= VOLTAGE_FULL_SCALE)) {
            throw new IllegalArgumentException(
                "voltage " + volts + " V out of range [0, " + VOLTAGE_FULL_SCALE + "] V");
        }
        voltageCounts[channel] = Math.round(volts / VOLTAGE_FULL_SCALE * MAXIMUM_COUNTS);
    }

    @Override
    public synchronized void setVoltageOutputCounts(int module, int channel, int counts) {
        CallLog.record(this, "setVoltageOutputCounts", module, channel, counts);
        check(module, "voltage output", channel, VOLTAGE_OUTPUTS);
        Features.checkRange("voltage output counts", counts, 0, MAXIMUM_COUNTS);
        voltageCounts[channel] = counts;
    }

    @Override
    public synchronized void setCurrentOutputMilliamps(int module, int channel, float milliamps) {
        CallLog.record(this, "setCurrentOutputMilliamps", module, channel, milliamps);
        check(module, "current output", channel, CURRENT_OUTPUTS);
        if (!(milliamps >= 4.0f && milliamps <= 20.0f)) {
            throw new IllegalArgumentException("current " + milliamps + " mA out of range [4, 20] mA");
        }
        int c4 = calibration4mA[channel];
        int c20 = calibration20mA[channel];
        currentCounts[channel] = Math.round(c4 + (milliamps - 4.0f) * (c20 - c4) / 16.0f);
    }

    @Override
    public synchronized void setCurrentOutputCounts(int module, int channel, int counts) {
        CallLog.record(this, "setCurrentOutputCounts", module, channel, counts);
        check(module, "current output", channel, CURRENT_OUTPUTS);
        Features.checkRange("current output counts", counts, 0, MAXIMUM_COUNTS);
        currentCounts[channel] = counts;
    }

    @Override
    public synchronized void setHovrinGPIOConfiguration(int module, int pins, int outputs, int values) {
        CallLog.record(this, "setHovrinGPIOConfiguration", module, pins, outputs, values);
        checkModule(module);
        int mask = pins & ((1 << GPIO_PINS) - 1);
        gpioOutputEnables = (gpioOutputEnables & ~mask) | (outputs & mask);
        gpioOutputValues = (gpioOutputValues & ~mask) | (values & mask);
    }

    @Override
    public synchronized void setHovrinGPIOOutputValues(int module, int pins, int values) {
        CallLog.record(this, "setHovrinGPIOOutputValues", module, pins, values);
        checkModule(module);
        int mask = pins & ((1 << GPIO_PINS) - 1);
        gpioOutputValues = (gpioOutputValues & ~mask) | (values & mask);
    }

    @Override
    public synchronized void setCurrentOutputEnable(int module, int channel, boolean on) {
        CallLog.record(this, "setCurrentOutputEnable", module, channel, on);
        check(module, "current output", channel, CURRENT_OUTPUTS);
        currentEnabled[channel] = on;
    }

    @Override
    public synchronized void setExcitationVoltage(int module, int channel, float volts) {
        CallLog.record(this, "setExcitationVoltage", module, channel, volts);
        check(module, "voltage input", channel, VOLTAGE_INPUTS);
        for (float option : EXCITATION_OPTIONS) {
            if (option == volts) {
                excitationVolts[channel] = volts;
                return;
            }
        }
        throw new IllegalArgumentException("excitation voltage " + volts + " V is not one of "
            + java.util.Arrays.toString(EXCITATION_OPTIONS));
    }

    @Override
    public synchronized void setExcitationEnable(int module, int channel, boolean on) {
        CallLog.record(this, "setExcitationEnable", module, channel, on);
        check(module, "voltage input", channel, VOLTAGE_INPUTS);
        excitationEnabled[channel] = on;
    }

    @Override
    public synchronized void setCurrentOutputCalibration4mA(int module, int channel, int counts) {
        CallLog.record(this, "setCurrentOutputCalibration4mA", module, channel, counts);
        check(module, "current output", channel, CURRENT_OUTPUTS);
        Features.checkRange("4 mA calibration counts", counts, 0, calibration20mA[channel] - 1);
        calibration4mA[channel] = counts;
    }

    @Override
    public synchronized void setCurrentOutputCalibration20mA(int module, int channel, int counts) {
        CallLog.record(this, "setCurrentOutputCalibration20mA", module, channel, counts);
        check(module, "current output", channel, CURRENT_OUTPUTS);
        Features.checkRange("20 mA calibration counts", counts, calibration4mA[channel] + 1, MAXIMUM_COUNTS);
        calibration20mA[channel] = counts;
    }
}
