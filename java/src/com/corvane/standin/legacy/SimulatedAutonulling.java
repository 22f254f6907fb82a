package com.corvane.standin.legacy;

import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.ulvodriver.features.autonulling.AutonullingConfiguration;

/**
 * The autonulling of a simulated spectrometer, as the models with autonulling (the legacy Fendal
 * and Halvek, the FPGA models) reach it: the scan status (0 off, 1 on), the scan value (counts, up
 * to the detector's full scale), and the configuration in use and the one kept in the device,
 * both at first the factory's ({@link SimulatedAutonullingConfiguration}). A configuration is the
 * record a caller gave, not a copy. The device keeps one ({@link #of}), so every model object on it
 * reads what another one set. Nothing here records calls. Thread-safe.
 */
public final class SimulatedAutonulling {
    private final SimulatedSpectrometer device;
    private int scanStatus;
    private int scanValue;
    private AutonullingConfiguration configuration;
    private AutonullingConfiguration stored;

    private SimulatedAutonulling(SimulatedSpectrometer device) {
        this.device = device;
        stored = SimulatedAutonullingConfiguration.factory(device);
        configuration = stored;
    }

    /** The autonulling of the device. */
    public static SimulatedAutonulling of(SimulatedSpectrometer device) {
        return device.part(SimulatedAutonulling.class, () -> new SimulatedAutonulling(device));
    }

    public synchronized int scanStatus() {
        return scanStatus;
    }

    public synchronized void setScanStatus(int status) {
        SimulatedLegacyModel.checkRange("autonulling scan status", status, 0, 1);
        scanStatus = status;
    }

    public synchronized int scanValue() {
        return scanValue;
    }

    public synchronized void setScanValue(int value) {
        SimulatedLegacyModel.checkRange("autonulling scan value", value, 0, device.maximumIntensity());
        scanValue = value;
    }

    public synchronized AutonullingConfiguration configuration() {
        return configuration;
    }

    public synchronized void setConfiguration(AutonullingConfiguration c) {
        if (c == null) {
            throw new IllegalArgumentException("no autonulling configuration given");
        }
        configuration = c;
    }

    /** Keeps the configuration in use in the device. */
    public synchronized void write() {
        stored = configuration;
    }

    /** The configuration kept in the device. */
    public synchronized AutonullingConfiguration stored() {
        return stored;
    }
}
