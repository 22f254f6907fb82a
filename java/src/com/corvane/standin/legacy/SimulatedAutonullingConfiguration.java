package com.corvane.standin.legacy;

import com.corvane.standin.CallLog;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.ulvodriver.features.autonulling.AutonullingConfiguration;

/**
 * The autonulling configuration that a simulated spectrometer keeps from the factory: enabled,
 * without temperature compensation, the detector's dark level in counts as the dark value and
 * its full scale as the saturation value. Every member records its call; all are thread-safe.
 */
public final class SimulatedAutonullingConfiguration extends AutonullingConfiguration {
    private int enabled = 1;
    private int temperatureCompensation;
    private final int darkValue;
    private final double saturationValue;

    /** The factory configuration of the device (made without being recorded). */
    public static AutonullingConfiguration factory(SimulatedSpectrometer device) {
        return CallLog.quietly(() -> new SimulatedAutonullingConfiguration(device));
    }

    private SimulatedAutonullingConfiguration(SimulatedSpectrometer device) {
        darkValue = (int) Math.round(device.model().darkOffset);
        saturationValue = device.maximumIntensity();
    }

    @Override
    public synchronized int getEnabled() {
        CallLog.record(this, "getEnabled");
        return CallLog.returned(enabled);
    }

    @Override
    public synchronized void setEnabled(int on) {
        CallLog.record(this, "setEnabled", on);
        enabled = on;
    }

    @Override
    public synchronized int getTemperatureCompensationEnabled() {
        CallLog.record(this, "getTemperatureCompensationEnabled");
        return CallLog.returned(temperatureCompensation);
    }

    @Override
    public synchronized void setTemperatureCompensationEnabled(int on) {
        CallLog.record(this, "setTemperatureCompensationEnabled", on);
        temperatureCompensation = on;
    }

    @Override
    public int getDarkValue() {
        CallLog.record(this, "getDarkValue");
        return CallLog.returned(darkValue);
    }

    @Override
    public double getSaturationValue() {
        CallLog.record(this, "getSaturationValue");
        return CallLog.returned(saturationValue);
    }
}
