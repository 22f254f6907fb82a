package com.corvane.ulvodriver.features.thermoelectric;

import com.corvane.standin.CallLog;

/**
 * The facade of one thermo-electric cooling feature object: every operation of the feature with
 * numbers, flags and text, forwarded unchanged, plus getters of the cooler and fan switches and
 * of the set point, which answer what was last set through this facade.
 *
 * <p>Every member records its call in {@link CallLog} before it reaches the feature.
 */
public class ThermoElectricWrapper {
    private final ThermoElectric feature;
    private volatile boolean tecEnabled;
    private volatile boolean fanEnabled;
    /** The set point last set through this facade; null until then. */
    private volatile Double setPoint;

    public ThermoElectricWrapper(ThermoElectric feature) {
        CallLog.record(this, "<init>", (Object) feature);
        this.feature = feature;
    }

    public int getSaturationIntensity() {
        CallLog.record(this, "getSaturationIntensity");
        return CallLog.returned(feature.getSaturationIntensity());
    }

    public boolean setSaturationIntensity(int intensity, String text) {
        CallLog.record(this, "setSaturationIntensity", intensity, text);
        return CallLog.returned(feature.setSaturationIntensity(intensity, text));
    }

    public void setTECEnable(boolean enable) {
        CallLog.record(this, "setTECEnable", enable);
        feature.setTECEnable(enable);
        tecEnabled = enable;
    }

    /** Whether the cooler was last switched on through this facade (false before any switch). */
    public boolean getTECEnable() {
        CallLog.record(this, "getTECEnable");
        return CallLog.returned(tecEnabled);
    }

    public void setFanEnable(boolean enable) {
        CallLog.record(this, "setFanEnable", enable);
        feature.setFanEnable(enable);
        fanEnabled = enable;
    }

    /** Whether the fan was last switched on through this facade (false before any switch). */
    public boolean getFanEnable() {
        CallLog.record(this, "getFanEnable");
        return CallLog.returned(fanEnabled);
    }

    public double getDetectorTemperatureCelsius() {
        CallLog.record(this, "getDetectorTemperatureCelsius");
        return CallLog.returned(feature.getDetectorTemperatureCelsius());
    }

    public double getDetectorTemperatureSetPointCelsius() {
        CallLog.record(this, "getDetectorTemperatureSetPointCelsius");
        return CallLog.returned(feature.getDetectorTemperatureSetPointCelsius());
    }

    public void setDetectorSetPointCelsius(double celsius) {
        CallLog.record(this, "setDetectorSetPointCelsius", celsius);
        feature.setDetectorSetPointCelsius(celsius);
        setPoint = celsius;
    }

    /** The set point last set through this facade; until then the feature's set point. */
    public double getDetectorSetPointCelsius() {
        CallLog.record(this, "getDetectorSetPointCelsius");
        Double last = setPoint;
        return CallLog.returned(last != null ? last : feature.getDetectorTemperatureSetPointCelsius());
    }

    public double getSetPointMinimumCelsius() {
        CallLog.record(this, "getSetPointMinimumCelsius");
        return CallLog.returned(feature.getSetPointMinimumCelsius());
    }

    public double getSetPointMaximumCelsius() {
        CallLog.record(this, "getSetPointMaximumCelsius");
        return CallLog.returned(feature.getSetPointMaximumCelsius());
    }

    public double getSetPointIncrementCelsius() {
        CallLog.record(this, "getSetPointIncrementCelsius");
        return CallLog.returned(feature.getSetPointIncrementCelsius());
    }

    public boolean isSaveTECStateEnabled() {
        CallLog.record(this, "isSaveTECStateEnabled");
        return CallLog.returned(feature.isSaveTECStateEnabled());
    }

    public void saveTECState() {
        CallLog.record(this, "saveTECState");
        feature.saveTECState();
    }
}
