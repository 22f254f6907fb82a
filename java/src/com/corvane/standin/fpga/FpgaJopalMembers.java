package com.corvane.standin.fpga;

import com.corvane.standin.CallLog;
import com.corvane.standin.device.SimulatedStatus;
import com.corvane.ulvodriver.constants.ExternalTriggerMode;
import com.corvane.ulvodriver.spectrometer.jopal.JopalChannel;
import java.util.HashMap;
import java.util.Map;
import java.util.function.IntFunction;
import java.util.function.Supplier;

/** Members of {@link SimulatedFpgaModel}: the Jopal adapter. */
abstract class FpgaJopalMembers extends FpgaAnalogMembers {
    static final int JOPAL_EEPROM_BYTES = 256;

    private final Map<Integer, byte[]> jopalI2c = new HashMap<>();
    private boolean jopalEnabled;
    private final byte[] jopalEeprom = new byte[JOPAL_EEPROM_BYTES];
    private int jopalDac;
    private double calibrationTime = -1;
    private JopalChannel jopalChannel;

    FpgaJopalMembers(String modelName, IntFunction<ExternalTriggerMode> triggerMode, int[] triggerModes,
            Supplier<? extends SimulatedStatus> status) {
        super(modelName, triggerMode, triggerModes, status);
    }

    // ---- the Jopal adapter ----------------------------------------------------------------

    public synchronized boolean isJopalEnabled() {
        rec("isJopalEnabled");
        return CallLog.returned(jopalEnabled);
    }

    public synchronized void enableJopal(boolean on) {
        rec("enableJopal", on);
        device();
        jopalEnabled = on;
    }

    private synchronized void jopal() {
        device();
        if (!jopalEnabled) {
            throw new IllegalStateException(modelName + ": the Jopal adapter is not enabled (enableJopal)");
        }
    }

    /** The adapter answers once it is enabled. */
    public synchronized boolean isJopalPresent() {
        rec("isJopalPresent");
        return CallLog.returned(device != null && jopalEnabled);
    }

    public synchronized void initJopal(JopalChannel channel) {
        rec("initJopal", channel);
        jopal();
        if (channel == null) {
            throw new IllegalArgumentException(modelName + ": no Jopal channel given");
        }
        jopalChannel = channel;
    }

    /** Sets the adapter's 16-bit DAC over 0 to 10 V; answers the counts set. */
    public synchronized int setJopalDAC(double volts) {
        rec("setJopalDAC", volts);
        jopal();
        if (!(volts >= 0.0 && volts <= 10.0)) {
            throw new IllegalArgumentException(modelName + ": Jopal DAC voltage " + volts + " out of range [0, 10]");
        }
        jopalDac = (int) Math.round(volts / 10.0 * 0xFFFF);
        return CallLog.returned(jopalDac);
    }

    private void checkEepromSpan(byte[] buffer, int address, int length) {
        checkRange("Jopal EEPROM address", address, 0, JOPAL_EEPROM_BYTES - 1);
        checkRange("Jopal EEPROM length", length, 0, Math.min(JOPAL_EEPROM_BYTES - address,
            buffer == null ? 0 : buffer.length));
    }

    /** Reads {@code length} bytes at {@code address} of the adapter's memory into the buffer; answers the count. */
    public synchronized int readJopalEEPROM(byte[] buffer, int address, int length) {
        rec("readJopalEEPROM", buffer, address, length);
        jopal();
        checkEepromSpan(buffer, address, length);
        System.arraycopy(jopalEeprom, address, buffer, 0, length);
        return CallLog.returned(length);
    }

    public synchronized int writeJopalEEPROM(byte[] buffer, int address, int length) {
        rec("writeJopalEEPROM", buffer, address, length);
        jopal();
        checkEepromSpan(buffer, address, length);
        System.arraycopy(buffer, 0, jopalEeprom, address, length);
        return CallLog.returned(length);
    }

    /** Calibrates the adapter's channel; takes (simulated) 1.5 s per channel. */
    public synchronized void calibrate() {
        rec("calibrate");
        jopal();
        if (jopalChannel == null) {
            throw new IllegalStateException(modelName + ": the Jopal adapter has no channel (initJopal)");
        }
        calibrationTime = 1.5;
    }

    public synchronized double getCalibrationTime() {
        rec("getCalibrationTime");
        jopal();
        return CallLog.returned(calibrationTime);
    }

    public synchronized void restoreCalibration() {
        rec("restoreCalibration");
        jopal();
        calibrationTime = -1;
    }

    public synchronized JopalChannel getJopalChannel() {
        rec("getJopalChannel");
        jopal();
        return CallLog.returned(jopalChannel);
    }

    public int setJopalI2CBytes(byte address, byte count, byte[] data) {
        rec("setJopalI2CBytes", address, count, data);
        jopal();
        writeBus(jopalI2c, address, count, data);
        return CallLog.returned((int) count);
    }

    public byte[] getJopalI2CBytes(byte address, byte count) {
        rec("getJopalI2CBytes", address, count);
        jopal();
        return CallLog.returned(readBus(jopalI2c, address, count));
    }
}
