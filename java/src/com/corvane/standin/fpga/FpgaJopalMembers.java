package com.corvane.standin.fpga;

import com.corvane.standin.CallLog;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.standin.device.SimulatedStatus;
import com.corvane.ulvodriver.constants.ExternalTriggerMode;
import com.corvane.ulvodriver.spectrometer.jopal.JopalChannel;
import java.util.function.IntFunction;
import java.util.function.Supplier;

/** Members of {@link SimulatedFpgaModel}: the Jopal adapter of the open device ({@link SimulatedJopal}). */
abstract class FpgaJopalMembers extends FpgaAnalogMembers {
    static final int JOPAL_EEPROM_BYTES = SimulatedJopal.EEPROM_BYTES;

    FpgaJopalMembers(String modelName, IntFunction<ExternalTriggerMode> triggerMode, int[] triggerModes,
            Supplier<? extends SimulatedStatus> status) {
        super(modelName, triggerMode, triggerModes, status);
    }

    // ---- the Jopal adapter ----------------------------------------------------------------

    public boolean isJopalEnabled() {
        rec("isJopalEnabled");
        SimulatedJopal j = SimulatedJopal.of(this);
        synchronized (j) {
            return CallLog.returned(j.enabled);
        }
    }

    public void enableJopal(boolean on) {
        rec("enableJopal", on);
        SimulatedJopal j = SimulatedJopal.of(this);
        synchronized (j) {
            j.enabled = on;
        }
    }

    /** The adapter of the open device; refused while it is not enabled. */
    private SimulatedJopal jopal() {
        SimulatedJopal j = SimulatedJopal.of(this);
        synchronized (j) {
            if (!j.enabled) {
                throw new IllegalStateException(modelName + ": the Jopal adapter is not enabled (enableJopal)");
            }
        }
        return j;
    }

    /** The adapter answers once it is enabled. */
    public boolean isJopalPresent() {
        rec("isJopalPresent");
        SimulatedSpectrometer d = deviceOrNull();
        if (d == null) {
            return CallLog.returned(false);
        }
        SimulatedJopal j = SimulatedJopal.of(d);
        synchronized (j) {
            return CallLog.returned(j.enabled);
        }
    }

    public void initJopal(JopalChannel channel) {
        rec("initJopal", channel);
        SimulatedJopal j = jopal();
        if (channel == null) {
            throw new IllegalArgumentException(modelName + ": no Jopal channel given");
        }
        synchronized (j) {
            j.channel = channel;
        }
    }

    /** Sets the adapter's 16-bit DAC over 0 to 10 V; answers the counts set. */
    public int setJopalDAC(double volts) {
        rec("setJopalDAC", volts);
        SimulatedJopal j = jopal();
        if (!(volts >= 0.0 && volts <= 10.0)) {
            throw new IllegalArgumentException(modelName + ": Jopal DAC voltage " + volts + " out of range [0, 10]");
        }
        synchronized (j) {
            j.dac = (int) Math.round(volts / 10.0 * 0xFFFF);
            return CallLog.returned(j.dac);
        }
    }

    private void checkEepromSpan(byte[] buffer, int address, int length) {
        checkRange("Jopal EEPROM address", address, 0, JOPAL_EEPROM_BYTES - 1);
        checkRange("Jopal EEPROM length", length, 0, Math.min(JOPAL_EEPROM_BYTES - address,
            buffer == null ? 0 : buffer.length));
    }

    /** Reads {@code length} bytes at {@code address} of the adapter's memory into the buffer; answers the count. */
    public int readJopalEEPROM(byte[] buffer, int address, int length) {
        rec("readJopalEEPROM", buffer, address, length);
        SimulatedJopal j = jopal();
        checkEepromSpan(buffer, address, length);
        synchronized (j) {
            System.arraycopy(j.eeprom, address, buffer, 0, length);
        }
        return CallLog.returned(length);
    }

    public int writeJopalEEPROM(byte[] buffer, int address, int length) {
        rec("writeJopalEEPROM", buffer, address, length);
        SimulatedJopal j = jopal();
        checkEepromSpan(buffer, address, length);
        synchronized (j) {
            System.arraycopy(buffer, 0, j.eeprom, address, length);
        }
        return CallLog.returned(length);
    }

    /** Calibrates the adapter's channel; takes (simulated) 1.5 s per channel. */
    public void calibrate() {
        rec("calibrate");
        SimulatedJopal j = jopal();
        synchronized (j) {
            if (j.channel == null) {
                throw new IllegalStateException(modelName + ": the Jopal adapter has no channel (initJopal)");
            }
            j.calibrationTime = 1.5;
        }
    }

    public double getCalibrationTime() {
        rec("getCalibrationTime");
        SimulatedJopal j = jopal();
        synchronized (j) {
            return CallLog.returned(j.calibrationTime);
        }
    }

    public void restoreCalibration() {
        rec("restoreCalibration");
        SimulatedJopal j = jopal();
        synchronized (j) {
            j.calibrationTime = -1;
        }
    }

    public JopalChannel getJopalChannel() {
        rec("getJopalChannel");
        SimulatedJopal j = jopal();
        synchronized (j) {
            return CallLog.returned(j.channel);
        }
    }

    public int setJopalI2CBytes(byte address, byte count, byte[] data) {
        rec("setJopalI2CBytes", address, count, data);
        jopal().writeI2C(address, count, data);
        return CallLog.returned((int) count);
    }

    public byte[] getJopalI2CBytes(byte address, byte count) {
        rec("getJopalI2CBytes", address, count);
        return CallLog.returned(jopal().readI2C(address, count));
    }
}
