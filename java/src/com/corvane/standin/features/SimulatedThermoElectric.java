package com.corvane.standin.features;

import com.corvane.standin.CallLog;
import com.corvane.standin.Simulated;
import com.corvane.standin.device.SimulatedCooler;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.ulvodriver.features.thermoelectric.ThermoElectricImpl;

/**
 * Thermo-electric cooling of the detector ({@link SimulatedCooler}): switches of the cooler and
 * its fan (read by {@link CoolerSwitches}), the set point with its range and step, the detector temperature, and saving the
 * cooler's switch and set point in the device for the next opening. The saturation intensity is
 * the spectrometer's saturation threshold; the text argument of its setter (the device's write
 * key) is not checked, and a value out of range is refused with {@code false}.
 */
final class SimulatedThermoElectric extends ThermoElectricImpl implements Simulated, CoolerSwitches {
    private final SimulatedSpectrometer spectrometer;
    private final SimulatedCooler cooler;

    SimulatedThermoElectric(SimulatedSpectrometer spectrometer) {
        this.spectrometer = spectrometer;
        this.cooler = spectrometer.detectorCooler();
    }

    @Override
    public int getSaturationIntensity() {
        CallLog.record(this, "getSaturationIntensity");
        return CallLog.returned(spectrometer.saturationThreshold());
    }

    @Override
    public boolean setSaturationIntensity(int counts, String key) {
        CallLog.record(this, "setSaturationIntensity", counts, key);
        boolean accepted = counts >= 1 && counts <= spectrometer.maximumIntensity();
        if (accepted) {
            spectrometer.setSaturationThreshold(counts);
        }
        return CallLog.returned(accepted);
    }

    @Override
    public void setTECEnable(boolean on) {
        CallLog.record(this, "setTECEnable", on);
        cooler.setCoolerOn(on);
    }

    @Override
    public void setFanEnable(boolean on) {
        CallLog.record(this, "setFanEnable", on);
        cooler.setFanOn(on);
    }

    @Override
    public boolean coolerOn() {
        return cooler.coolerOn();
    }

    @Override
    public boolean fanOn() {
        return cooler.fanOn();
    }

    @Override
    public double getDetectorTemperatureCelsius() {
        CallLog.record(this, "getDetectorTemperatureCelsius");
        return CallLog.returned(cooler.temperatureCelsius());
    }

    @Override
    public double getDetectorTemperatureSetPointCelsius() {
        CallLog.record(this, "getDetectorTemperatureSetPointCelsius");
        return CallLog.returned(cooler.setPointCelsius());
    }

    @Override
    public void setDetectorSetPointCelsius(double celsius) {
        CallLog.record(this, "setDetectorSetPointCelsius", celsius);
        cooler.setSetPointCelsius(celsius);
    }

    @Override
    public double getSetPointMinimumCelsius() {
        CallLog.record(this, "getSetPointMinimumCelsius");
        return CallLog.returned(SimulatedCooler.SET_POINT_MINIMUM);
    }

    @Override
    public double getSetPointMaximumCelsius() {
        CallLog.record(this, "getSetPointMaximumCelsius");
        return CallLog.returned(SimulatedCooler.SET_POINT_MAXIMUM);
    }

    @Override
    public double getSetPointIncrementCelsius() {
        CallLog.record(this, "getSetPointIncrementCelsius");
        return CallLog.returned(SimulatedCooler.SET_POINT_INCREMENT);
    }

    @Override
    public boolean isSaveTECStateEnabled() {
        CallLog.record(this, "isSaveTECStateEnabled");
        return CallLog.returned(true);
    }

    @Override
    public void saveTECState() {
        CallLog.record(this, "saveTECState");
        spectrometer.saveCoolerState();
    }
}
