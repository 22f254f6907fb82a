package com.corvane.standin.features;

import com.corvane.standin.CallLog;
import com.corvane.standin.Simulated;
import com.corvane.standin.device.SimulatedCooler;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.ulvodriver.features.boardtemperature.BoardTemperatureImpl;

/**
 * The temperature of the spectrometer's electronics: {@value #SELF_HEATING} K above the ambient,
 * plus a tenth of what the cooler (where there is one) pumps off the detector.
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
        double t = SimulatedCooler.AMBIENT_CELSIUS + SELF_HEATING;
        SimulatedCooler cooler = spectrometer.cooler();
        if (cooler != null) {
            t += 0.1 * (SimulatedCooler.AMBIENT_CELSIUS - cooler.temperatureCelsius());
        }
        return CallLog.returned(t);
    }
}
