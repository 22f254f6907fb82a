package com.corvane.ulvodriver.features.thermoelectric;

import com.corvane.standin.CallLog;
import com.corvane.standin.StandIns;
import com.corvane.standin.features.CoolerSwitches;
import com.corvane.standin.features.FacadeFeature;

/**
 * The facade of one thermo-electric cooling feature object: every operation of the feature with
 * numbers, flags and text, forwarded unchanged, plus getters of the cooler and fan switches and
 * of the set point. The feature has no getter of its switches: they are read from the cooler of
 * the simulated device when the feature is one of the simulation's ({@link CoolerSwitches}), and
 * are not simulated otherwise. The set point is the feature's. A facade made over no feature
 * fails every member ({@link FacadeFeature}).
 *
 * <p>Every member records its call in {@link CallLog} before it reaches the feature.
 */
public class ThermoElectricWrapper {
    private final ThermoElectric feature;

    public ThermoElectricWrapper(ThermoElectric feature) {
        CallLog.record(this, "<init>", (Object) feature);
        this.feature = feature;
    }

    private ThermoElectric feature() {
        return FacadeFeature.of(this, feature, ThermoElectric.class);
    }

    public int getSaturationIntensity() {
        CallLog.record(this, "getSaturationIntensity");
        return CallLog.returned(feature().getSaturationIntensity());
    }

    public boolean setSaturationIntensity(int intensity, String text) {
        CallLog.record(this, "setSaturationIntensity", intensity, text);
        return CallLog.returned(feature().setSaturationIntensity(intensity, text));
    }

    public void setTECEnable(boolean enable) {
        CallLog.record(this, "setTECEnable", enable);
        feature().setTECEnable(enable);
    }

    /** Whether the device's cooler is on. */
    public boolean getTECEnable() {
        CallLog.record(this, "getTECEnable");
        ThermoElectric f = feature();
        if (f instanceof CoolerSwitches) {
            return CallLog.returned(((CoolerSwitches) f).coolerOn());
        }
        return CallLog.returned((Boolean) StandIns.plainAnswer(this, "getTECEnable", boolean.class));
    }

    public void setFanEnable(boolean enable) {
        CallLog.record(this, "setFanEnable", enable);
        feature().setFanEnable(enable);
    }

    /** Whether the device's fan is on. */
    public boolean getFanEnable() {
        CallLog.record(this, "getFanEnable");
        ThermoElectric f = feature();
        if (f instanceof CoolerSwitches) {
            return CallLog.returned(((CoolerSwitches) f).fanOn());
        }
        return CallLog.returned((Boolean) StandIns.plainAnswer(this, "getFanEnable", boolean.class));
    }

    public double getDetectorTemperatureCelsius() {
        CallLog.record(this, "getDetectorTemperatureCelsius");
        return CallLog.returned(feature().getDetectorTemperatureCelsius());
    }

    public double getDetectorTemperatureSetPointCelsius() {
        CallLog.record(this, "getDetectorTemperatureSetPointCelsius");
        return CallLog.returned(feature().getDetectorTemperatureSetPointCelsius());
    }

    public void setDetectorSetPointCelsius(double celsius) {
        CallLog.record(this, "setDetectorSetPointCelsius", celsius);
        feature().setDetectorSetPointCelsius(celsius);
    }

    /** The feature's set point, as {@link #getDetectorTemperatureSetPointCelsius}. */
    public double getDetectorSetPointCelsius() {
        CallLog.record(this, "getDetectorSetPointCelsius");
        return CallLog.returned(feature().getDetectorTemperatureSetPointCelsius());
    }

    public double getSetPointMinimumCelsius() {
        CallLog.record(this, "getSetPointMinimumCelsius");
        return CallLog.returned(feature().getSetPointMinimumCelsius());
    }

    public double getSetPointMaximumCelsius() {
        CallLog.record(this, "getSetPointMaximumCelsius");
        return CallLog.returned(feature().getSetPointMaximumCelsius());
    }

    public double getSetPointIncrementCelsius() {
        CallLog.record(this, "getSetPointIncrementCelsius");
        return CallLog.returned(feature().getSetPointIncrementCelsius());
    }

    public boolean isSaveTECStateEnabled() {
        CallLog.record(this, "isSaveTECStateEnabled");
        return CallLog.returned(feature().isSaveTECStateEnabled());
    }

    public void saveTECState() {
        CallLog.record(this, "saveTECState");
        feature().saveTECState();
    }
}
