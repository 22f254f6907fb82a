package com.corvane.ulvodriver.plugin;

import com.corvane.standin.CallLog;
import com.corvane.standin.accessories.PlugInBase;
import com.corvane.standin.accessories.PlugIns;
import com.corvane.standin.device.FeatureKind;
import com.corvane.ulvodriver.features.uvvislightsource.UV_VIS_LightSource;
import com.corvane.ulvodriver.interfaces.GUIProvider;
import com.corvane.ulvodriver.interfaces.USBInterface;
import com.corvane.ulvodriver.spectrometer.USBSpectrometer;

/**
 * The UV-VIS lamp plug-in of a spectrometer: a main lamp switch, the visible lamp's switch and the
 * two lamp intensities, which are the settings of digital potentiometers 0 (UV) and 1 (visible),
 * with the settings they take at power-up. It is the UV-VIS lamp of the simulated spectrometer it
 * is plugged into ({@link PlugIns}): the facade's UV-VIS light-source controller of that
 * spectrometer shows the same lamp. Values out of range throw {@link IllegalArgumentException}.
 */
public class USB_Mevik_UV extends PlugInBase {
    private final UV_VIS_LightSource lamp;

    public USB_Mevik_UV(USBSpectrometer spectrometer, USBInterface usb) {
        super("USB_Mevik_UV", spectrometer, usb);
        this.lamp = (UV_VIS_LightSource) socket.feature(FeatureKind.UV_VIS_LIGHT_SOURCE, "UV-VIS lamp");
    }

    public GUIProvider[] getGUIFeatures() {
        CallLog.record(this, "getGUIFeatures");
        GUIProvider lampUI = () -> new String[] {"com.corvane.ulvodriver.features.uvvislightsource.UV_VIS_LightSourceGUIProvider"};
        return CallLog.returned(new GUIProvider[] {lampUI});
    }

    public void setPowerUpPOTValues() {
        CallLog.record(this, "setPowerUpPOTValues");
        PlugIns.quietly(lamp::setPowerUpPOTValues);
    }

    public void setPOTValue(int index, int value) {
        CallLog.record(this, "setPOTValue", index, value);
        PlugIns.quietly(() -> lamp.setPOTValue(index, value));
    }

    public byte[] getPOTValues() {
        CallLog.record(this, "getPOTValues");
        return CallLog.returned(CallLog.quietly(lamp::getPOTValues));
    }

    public void setLampOn(boolean on) {
        CallLog.record(this, "setLampOn", on);
        PlugIns.quietly(() -> lamp.setLampOn(on));
    }

    public boolean isLampOn() {
        CallLog.record(this, "isLampOn");
        return CallLog.returned((boolean) CallLog.quietly(lamp::isLampOn));
    }

    public void setVisLampOn(boolean on) {
        CallLog.record(this, "setVisLampOn", on);
        PlugIns.quietly(() -> lamp.setVisLampOn(on));
    }

    public boolean isVisLampOn() {
        CallLog.record(this, "isVisLampOn");
        return CallLog.returned((boolean) CallLog.quietly(lamp::isVisLampOn));
    }

    public void setVisLampIntensity(short value) {
        CallLog.record(this, "setVisLampIntensity", value);
        PlugIns.quietly(() -> lamp.setVisLampIntensity(value));
    }

    public short getVisLampIntensity() {
        CallLog.record(this, "getVisLampIntensity");
        return CallLog.returned((short) CallLog.quietly(lamp::getVisLampIntensity));
    }

    public void setUVLampIntensity(short value) {
        CallLog.record(this, "setUVLampIntensity", value);
        PlugIns.quietly(() -> lamp.setUVLampIntensity(value));
    }

    public short getUVLampIntensity() {
        CallLog.record(this, "getUVLampIntensity");
        return CallLog.returned((short) CallLog.quietly(lamp::getUVLampIntensity));
    }

    public int getLampIntensityMinimum() {
        CallLog.record(this, "getLampIntensityMinimum");
        return CallLog.returned((int) CallLog.quietly(lamp::getLampIntensityMinimum));
    }

    public int getLampIntensityMaximum() {
        CallLog.record(this, "getLampIntensityMaximum");
        return CallLog.returned((int) CallLog.quietly(lamp::getLampIntensityMaximum));
    }

    public int getLampIntensityIncrement() {
        CallLog.record(this, "getLampIntensityIncrement");
        return CallLog.returned((int) CallLog.quietly(lamp::getLampIntensityIncrement));
    }
}
