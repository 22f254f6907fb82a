package com.corvane.standin.legacy;

import com.corvane.standin.CallLog;
import com.corvane.ulvodriver.features.autonulling.AutonullingConfiguration;

/**
 * The small legacy models with autonulling (Fendal, Halvek): the scan status (0 off, 1 on) and
 * the scan value (counts, up to the detector's full scale), and the configuration record. The
 * model works with the record it was given (not a copy); writing it to the spectrometer keeps
 * that record in the device for as long as the model object lives, and reading it back gives that
 * record, at first the factory's ({@link SimulatedAutonullingConfiguration}).
 */
public abstract class SimulatedAutonullingModel extends SimulatedLegacyModel {
    private int scanStatus;
    private int scanValue;
    private AutonullingConfiguration configuration;
    private AutonullingConfiguration stored;

    @Override
    protected synchronized void opened(int index) {
        stored = SimulatedAutonullingConfiguration.factory(device());
        configuration = stored;
    }

    public synchronized int getAutonullingScanStatus() {
        CallLog.record(this, "getAutonullingScanStatus");
        device();
        return CallLog.returned(scanStatus);
    }

    public synchronized int getAutonullingScanValue() {
        CallLog.record(this, "getAutonullingScanValue");
        device();
        return CallLog.returned(scanValue);
    }

    public synchronized void setAutonullingScanStatus(int status) {
        CallLog.record(this, "setAutonullingScanStatus", status);
        device();
        checkRange("autonulling scan status", status, 0, 1);
        scanStatus = status;
    }

    public synchronized void setAutonullingScanValue(int value) {
        CallLog.record(this, "setAutonullingScanValue", value);
        checkRange("autonulling scan value", value, 0, device().maximumIntensity());
        scanValue = value;
    }

    public synchronized AutonullingConfiguration getAutonullingConfiguration() {
        CallLog.record(this, "getAutonullingConfiguration");
        device();
        return CallLog.returned(configuration);
    }

    public synchronized void setAutonullingConfiguration(AutonullingConfiguration c) {
        CallLog.record(this, "setAutonullingConfiguration", c);
        device();
        if (c == null) {
            throw new IllegalArgumentException("no autonulling configuration given");
        }
        configuration = c;
    }

    public synchronized void writeAutonullingConfigurationToSpectrometer() {
        CallLog.record(this, "writeAutonullingConfigurationToSpectrometer");
        device();
        stored = configuration;
    }

    public synchronized AutonullingConfiguration readAutonullingConfigurationFromSpectrometer() {
        CallLog.record(this, "readAutonullingConfigurationFromSpectrometer");
        device();
        return CallLog.returned(stored);
    }
}
