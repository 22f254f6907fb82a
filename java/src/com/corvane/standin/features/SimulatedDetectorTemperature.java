package com.corvane.standin.features;

import com.corvane.standin.CallLog;
import com.corvane.standin.Simulated;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.ulvodriver.features.detectortemperature.DetectorTemperatureImpl;

/** The detector's temperature, as its cooler has brought it. */
final class SimulatedDetectorTemperature extends DetectorTemperatureImpl implements Simulated {
    private final SimulatedSpectrometer spectrometer;

    SimulatedDetectorTemperature(SimulatedSpectrometer spectrometer) {
        this.spectrometer = spectrometer;
    }

    @Override
    public double getDetectorTemperatureCelsius() {
        CallLog.record(this, "getDetectorTemperatureCelsius");
        return CallLog.returned(spectrometer.detectorCooler().temperatureCelsius());
    }
}
