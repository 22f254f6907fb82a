package com.corvane.standin.features;

import com.corvane.standin.CallLog;
import com.corvane.standin.Simulated;
import com.corvane.standin.device.SimulatedCooler;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.ulvodriver.features.boardtemperature.BoardTemperatureImpl;

/**
 * The temperature of the spectrometer's electronics: {@value #SELF_HEATING} K above the ambient,
 * plus a tenth of what the detector's cooler pumps off the detector (nothing while it is off).
 */
final class SimulatedBoardTemperature extends BoardTemperatureImpl implements Simulated {
    static final double SELF_HEATING = 6.5;

    private final SimulatedSpectrometer spectrometer;

    SimulatedBoardTemperature(SimulatedSpectrometer spectrometer) {
        this.spectrometer = spectrometer;
    }

    @Override
    public double getBoardTemperatureCelsius() {
        CallLog.record(this, "getBoardTemperatureCelsius");
        double pumped = SimulatedCooler.AMBIENT_CELSIUS - spectrometer.detectorCooler().temperatureCelsius();
        return CallLog.returned(SimulatedCooler.AMBIENT_CELSIUS + SELF_HEATING + 0.1 * pumped);
    }
}
