package com.corvane.ulvodriver.features.lightsource;

import com.corvane.standin.CallLog;
import com.corvane.ulvodriver.interfaces.USBInterface;
import com.corvane.ulvodriver.spectrometer.dormik.Dormik;
import java.util.function.Supplier;

/**
 * The stand-in's light sources of a Dormik spectrometer: the model's own light sources, so every
 * operation goes to the model's simulated device in binary-protocol messages, with the model's
 * errors. Every member records its call in {@link CallLog}; the model's calls within it are not
 * recorded.
 */
public class LightSourceImpl_Dormik extends LightSourceImpl_CBP {
    private final Dormik model;

    public LightSourceImpl_Dormik(Dormik spectrometer, USBInterface usb) {
        CallLog.record(this, "<init>", spectrometer, usb);
        if (spectrometer == null) {
            throw new IllegalArgumentException("LightSourceImpl_Dormik: no spectrometer given");
        }
        this.model = spectrometer;
    }

    private static <T> T quietly(Supplier<T> call) {
        return CallLog.quietly(call);
    }

    @Override
    public int getLightSourceModuleCount() {
        CallLog.record(this, "getLightSourceModuleCount");
        return CallLog.returned((int) quietly(model::getLightSourceModuleCount));
    }

    @Override
    public int getLightSourceCount(int module) {
        CallLog.record(this, "getLightSourceCount", module);
        return CallLog.returned((int) quietly(() -> model.getLightSourceCount(module)));
    }

    @Override
    public void setLightSourceEnable(int module, int source, boolean on) {
        CallLog.record(this, "setLightSourceEnable", module, source, on);
        quietly(() -> {
            model.setLightSourceEnable(module, source, on);
            return null;
        });
    }

    @Override
    public boolean getLightSourceEnable(int module, int source) {
        CallLog.record(this, "getLightSourceEnable", module, source);
        return CallLog.returned((boolean) quietly(() -> model.getLightSourceEnable(module, source)));
    }

    @Override
    public void setLightSourceIntensity(int module, int source, double intensity) {
        CallLog.record(this, "setLightSourceIntensity", module, source, intensity);
        quietly(() -> {
            model.setLightSourceIntensity(module, source, intensity);
            return null;
        });
    }

    @Override
    public double getLightSourceIntensity(int module, int source) {
        CallLog.record(this, "getLightSourceIntensity", module, source);
        return CallLog.returned((double) quietly(() -> model.getLightSourceIntensity(module, source)));
    }

    @Override
    public String[] getFeatureGUIClassnames() {
        CallLog.record(this, "getFeatureGUIClassnames");
        return CallLog.returned(new String[] {LightSourceGUIProvider.class.getName()});
    }
}
