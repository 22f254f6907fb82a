package com.corvane.standin.legacy;

import com.corvane.standin.CallLog;
import com.corvane.standin.device.FeatureKind;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.ulvodriver.constants.USBProductInfo;
import com.corvane.ulvodriver.plugin.SpectrometerPlugIn;
import com.corvane.ulvodriver.spectrometer.USBSpectrometer;
import java.util.ArrayList;
import java.util.List;

/**
 * A plug-in found on a simulated spectrometer's accessory connector: the light-source plug-in
 * where the spectrometer has the plug-in lamp, and the UV-VIS lamp where it has one (of the
 * simulated models only SIM1024 has either). Each has a name, the driver class that serves it and
 * an identification byte, which {@code initializePlugIns} reports: the plug-in's ID of
 * {@link USBProductInfo} ({@code LOTREL_ID}, {@code MEVIK_UV_ID}).
 */
public final class DetectedPlugIn extends SpectrometerPlugIn implements com.corvane.standin.Simulated {
    private final String name;
    private final String className;
    private final byte code;
    private final USBSpectrometer spectrometer;

    private DetectedPlugIn(String name, String className, int code, USBSpectrometer spectrometer) {
        this.name = name;
        this.className = className;
        this.code = (byte) code;
        this.spectrometer = spectrometer;
    }

    /** The plug-ins on the device, in connector order (made without being recorded). */
    static List<DetectedPlugIn> detect(SimulatedSpectrometer device, USBSpectrometer owner) {
        return CallLog.quietly(() -> {
            List<DetectedPlugIn> found = new ArrayList<>();
            if (device.model().has(FeatureKind.LOTREL)) {
                found.add(new DetectedPlugIn("USB-LOTREL", "com.corvane.ulvodriver.plugin.USB_Lotrel",
                    USBProductInfo.LOTREL_ID, owner));
            }
            if (device.model().has(FeatureKind.UV_VIS_LIGHT_SOURCE)) {
                found.add(new DetectedPlugIn("USB-MEVIK-UV", "com.corvane.ulvodriver.plugin.USB_Mevik_UV",
                    USBProductInfo.MEVIK_UV_ID, owner));
            }
            return found;
        });
    }

    byte code() {
        return code;
    }

    @Override
    public String getName() {
        CallLog.record(this, "getName");
        return CallLog.returned(name);
    }

    @Override
    public String getClassName() {
        CallLog.record(this, "getClassName");
        return CallLog.returned(className);
    }

    @Override
    public USBSpectrometer getUSBSpectrometer() {
        CallLog.record(this, "getUSBSpectrometer");
        return CallLog.returned(spectrometer);
    }
}
