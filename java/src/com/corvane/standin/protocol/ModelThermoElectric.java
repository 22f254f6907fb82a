package com.corvane.standin.protocol;

import com.corvane.standin.CallLog;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.standin.features.CoolerSwitches;
import com.corvane.ulvodriver.features.thermoelectric.ThermoElectricGUIProvider;
import com.corvane.ulvodriver.features.thermoelectric.ThermoElectricImpl;
import java.util.function.Supplier;

/**
 * The thermo-electric cooler of a binary-protocol model (the stand-in's ThermoElectricImpl_Kestin,
 * _Dormik and _Kalvern): every operation is the model's own, so it goes to the model's simulated
 * device in binary-protocol messages, with the model's errors. The three settings given at
 * construction are kept as given ({@link #settings()}); the cooler's limits are the device's, and
 * so are its switches ({@link CoolerSwitches}), read from the device's status message.
 * Every member records its call in {@link CallLog}; the model's calls within it are not recorded.
 */
public abstract class ModelThermoElectric extends ThermoElectricImpl implements CoolerSwitches {
    private final BinaryProtocolSpectrometer model;
    private final double[] settings;

    protected ModelThermoElectric(String name, BinaryProtocolSpectrometer model, double a, double b, double c) {
        if (model == null) {
            throw new IllegalArgumentException(name + ": no spectrometer given");
        }
        this.model = model;
        this.settings = new double[] {a, b, c};
    }

    /** The three settings given at construction, in their order. */
    public double[] settings() {
        return settings.clone();
    }

    private static <T> T quietly(Supplier<T> call) {
        return CallLog.quietly(call);
    }

    private static void quietly(Runnable call) {
        CallLog.quietly(() -> {
            call.run();
            return null;
        });
    }

    @Override
    public int getSaturationIntensity() {
        CallLog.record(this, "getSaturationIntensity");
        return CallLog.returned((int) quietly(model::getSaturationIntensity));
    }

    @Override
    public boolean setSaturationIntensity(int counts, String key) {
        CallLog.record(this, "setSaturationIntensity", counts, key);
        return CallLog.returned((boolean) quietly(() -> model.setSaturationIntensity(counts, key)));
    }

    @Override
    public void setTECEnable(boolean on) {
        CallLog.record(this, "setTECEnable", on);
        quietly(() -> model.setTECEnable(on));
    }

    @Override
    public void setFanEnable(boolean on) {
        CallLog.record(this, "setFanEnable", on);
        quietly(() -> model.setFanEnable(on));
    }

    @Override
    public boolean coolerOn() {
        return status()[SimulatedSpectrometer.STATUS_COOLER] != 0;
    }

    @Override
    public boolean fanOn() {
        return status()[SimulatedSpectrometer.STATUS_FAN] != 0;
    }

    private byte[] status() {
        byte[] status = quietly(model::getStatusArray);
        if (status.length <= SimulatedSpectrometer.STATUS_FAN) {
            throw new IllegalStateException("a status of " + status.length + " bytes has no cooler switches");
        }
        return status;
    }

    @Override
    public double getDetectorTemperatureCelsius() {
        CallLog.record(this, "getDetectorTemperatureCelsius");
        return CallLog.returned((double) quietly(model::getDetectorTemperatureCelsius));
    }

    @Override
    public double getDetectorTemperatureSetPointCelsius() {
        CallLog.record(this, "getDetectorTemperatureSetPointCelsius");
        return CallLog.returned((double) quietly(model::getDetectorTemperatureSetPointCelsius));
    }

    @Override
    public void setDetectorSetPointCelsius(double celsius) {
        CallLog.record(this, "setDetectorSetPointCelsius", celsius);
        quietly(() -> model.setDetectorSetPointCelsius(celsius));
    }

    @Override
    public double getSetPointMinimumCelsius() {
        CallLog.record(this, "getSetPointMinimumCelsius");
        return CallLog.returned((double) quietly(model::getSetPointMinimumCelsius));
    }

    @Override
    public double getSetPointMaximumCelsius() {
        CallLog.record(this, "getSetPointMaximumCelsius");
        return CallLog.returned((double) quietly(model::getSetPointMaximumCelsius));
    }

    @Override
    public double getSetPointIncrementCelsius() {
        CallLog.record(this, "getSetPointIncrementCelsius");
        return CallLog.returned((double) quietly(model::getSetPointIncrementCelsius));
    }

    @Override
    public boolean isSaveTECStateEnabled() {
        CallLog.record(this, "isSaveTECStateEnabled");
        return CallLog.returned((boolean) quietly(model::isSaveTECStateEnabled));
    }

    @Override
    public void saveTECState() {
        CallLog.record(this, "saveTECState");
        quietly(model::saveTECState);
    }

    public String[] getFeatureGUIClassnames() {
        CallLog.record(this, "getFeatureGUIClassnames");
        return CallLog.returned(new String[] {ThermoElectricGUIProvider.class.getName()});
    }
}
