package com.corvane.standin.legacy;

import com.corvane.standin.CallLog;
import com.corvane.ulvodriver.features.autonulling.AutonullingConfiguration;

/**
 * The autonulling members as the models with autonulling answer them (the legacy Fendal and Halvek,
 * the FPGA models), over the autonulling of the spectrometer they have open
 * ({@link SimulatedAutonulling}). Every member records its call.
 */
public interface SimulatedAutonullingMembers {
    /** The autonulling these members work on: the open spectrometer's. */
    SimulatedAutonulling simulatedAutonulling();

    default int getAutonullingScanStatus() {
        CallLog.record(this, "getAutonullingScanStatus");
        return CallLog.returned(simulatedAutonulling().scanStatus());
    }

    default int getAutonullingScanValue() {
        CallLog.record(this, "getAutonullingScanValue");
        return CallLog.returned(simulatedAutonulling().scanValue());
    }

    default void setAutonullingScanStatus(int status) {
        CallLog.record(this, "setAutonullingScanStatus", status);
        simulatedAutonulling().setScanStatus(status);
    }

    default void setAutonullingScanValue(int value) {
        CallLog.record(this, "setAutonullingScanValue", value);
        simulatedAutonulling().setScanValue(value);
    }

    default AutonullingConfiguration getAutonullingConfiguration() {
        CallLog.record(this, "getAutonullingConfiguration");
        return CallLog.returned(simulatedAutonulling().configuration());
    }

    default void setAutonullingConfiguration(AutonullingConfiguration c) {
        CallLog.record(this, "setAutonullingConfiguration", c);
        simulatedAutonulling().setConfiguration(c);
    }

    default void writeAutonullingConfigurationToSpectrometer() {
        CallLog.record(this, "writeAutonullingConfigurationToSpectrometer");
        simulatedAutonulling().write();
    }

    default AutonullingConfiguration readAutonullingConfigurationFromSpectrometer() {
        CallLog.record(this, "readAutonullingConfigurationFromSpectrometer");
        return CallLog.returned(simulatedAutonulling().stored());
    }
}
