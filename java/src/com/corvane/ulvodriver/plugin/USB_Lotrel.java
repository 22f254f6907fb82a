package com.corvane.ulvodriver.plugin;

import com.corvane.standin.CallLog;
import com.corvane.standin.accessories.PlugInBase;
import com.corvane.standin.accessories.PlugIns;
import com.corvane.standin.device.FeatureKind;
import com.corvane.ulvodriver.features.currentout.CurrentOut;
import com.corvane.ulvodriver.features.externaltemperature.ExternalTemperature;
import com.corvane.ulvodriver.features.lotrelfunctions.Lotrel_Functions;
import com.corvane.ulvodriver.interfaces.GUIProvider;
import com.corvane.ulvodriver.interfaces.USBInterface;
import com.corvane.ulvodriver.spectrometer.USBSpectrometer;

/**
 * The light-source plug-in of a spectrometer: its LED mode, its coefficient record, numbered info
 * texts and the O2 probe calibration, kept in the plug-in's own memory by {@code saveInfo} and
 * brought back by {@code loadInfo} and {@code loadLotrelCoefficientsFromEEPROM}; the 4-20 mA
 * current output's converter; the external temperature probe. It is the plug-in of the simulated
 * spectrometer it is plugged into ({@link PlugIns}): the facade's controllers of that
 * spectrometer show the same device. Slots and values out of range throw.
 */
public class USB_Lotrel extends PlugInBase {
    private final Lotrel_Functions functions;
    private final CurrentOut currentOut;
    private final ExternalTemperature temperature;

    public USB_Lotrel(USBSpectrometer spectrometer, USBInterface usb) {
        super("USB_Lotrel", spectrometer, usb);
        functions = (Lotrel_Functions) socket.feature(FeatureKind.LOTREL, "plug-in lamp");
        currentOut = (CurrentOut) socket.feature(FeatureKind.CURRENT_OUT, "current output");
        temperature = (ExternalTemperature) socket.feature(FeatureKind.LOTREL_EXTERNAL_TEMPERATURE,
            "external temperature probe");
    }

    public GUIProvider[] getGUIFeatures() {
        CallLog.record(this, "getGUIFeatures");
        String p = "com.corvane.ulvodriver.features.";
        GUIProvider functionsUI = () -> new String[] {p + "lotrelfunctions.Lotrel_FunctionsGUIProvider"};
        GUIProvider currentUI = () -> new String[] {p + "currentout.CurrentOutGUIProvider"};
        GUIProvider temperatureUI = () -> new String[] {p + "externaltemperature.ExternalTemperatureGUIProvider"};
        return CallLog.returned(new GUIProvider[] {functionsUI, currentUI, temperatureUI});
    }

    public void setLEDMode(boolean on) {
        CallLog.record(this, "setLEDMode", on);
        PlugIns.quietly(() -> functions.setLEDMode(on));
    }

    public LotrelCoefficients getLotrelCoefficients() {
        CallLog.record(this, "getLotrelCoefficients");
        return CallLog.returned(CallLog.quietly(functions::getLotrelCoefficients));
    }

    public void setLotrelCoefficients(LotrelCoefficients c) {
        CallLog.record(this, "setLotrelCoefficients", c);
        PlugIns.quietly(() -> functions.setLotrelCoefficients(c));
    }

    public void setLotrelInfo(int slot, String text) {
        CallLog.record(this, "setLotrelInfo", slot, text);
        PlugIns.quietly(() -> functions.setLotrelInfo(slot, text));
    }

    public String getLotrelInfo(int slot) {
        CallLog.record(this, "getLotrelInfo", slot);
        return CallLog.returned(CallLog.quietly(() -> functions.getLotrelInfo(slot)));
    }

    public void saveInfo() {
        CallLog.record(this, "saveInfo");
        PlugIns.quietly(functions::saveInfo);
    }

    public void loadInfo() {
        CallLog.record(this, "loadInfo");
        PlugIns.quietly(functions::loadInfo);
    }

    public void setAllLotrelInfo(LotrelCoefficients c) {
        CallLog.record(this, "setAllLotrelInfo", c);
        PlugIns.quietly(() -> functions.setAllLotrelInfo(c));
    }

    public LotrelCoefficients getAllLotrelInfo() {
        CallLog.record(this, "getAllLotrelInfo");
        return CallLog.returned(CallLog.quietly(functions::getAllLotrelInfo));
    }

    public void loadLotrelCoefficientsFromEEPROM() {
        CallLog.record(this, "loadLotrelCoefficientsFromEEPROM");
        PlugIns.quietly(functions::loadLotrelCoefficientsFromEEPROM);
    }

    public double[] getO2ProbeCalibrationCoefficients() {
        CallLog.record(this, "getO2ProbeCalibrationCoefficients");
        return CallLog.returned(CallLog.quietly(functions::getO2ProbeCalibrationCoefficients));
    }

    public void setO2ProbeCalibrationCoefficients(double[] c) {
        CallLog.record(this, "setO2ProbeCalibrationCoefficients", (Object) c);
        PlugIns.quietly(() -> functions.setO2ProbeCalibrationCoefficients(c));
    }

    public void setDACCounts(int counts) {
        CallLog.record(this, "setDACCounts", counts);
        PlugIns.quietly(() -> currentOut.setDACCounts(counts));
    }

    public double analogOutCountsToMilliamps(int counts) {
        CallLog.record(this, "analogOutCountsToMilliamps", counts);
        return CallLog.returned((double) CallLog.quietly(() -> currentOut.analogOutCountsToMilliamps(counts)));
    }

    public int getDACMinimum() {
        CallLog.record(this, "getDACMinimum");
        return CallLog.returned((int) CallLog.quietly(currentOut::getDACMinimum));
    }

    public int getDACMaximum() {
        CallLog.record(this, "getDACMaximum");
        return CallLog.returned((int) CallLog.quietly(currentOut::getDACMaximum));
    }

    public int getDACIncrement() {
        CallLog.record(this, "getDACIncrement");
        return CallLog.returned((int) CallLog.quietly(currentOut::getDACIncrement));
    }

    public double getExternalTemperatureCelsius() {
        CallLog.record(this, "getExternalTemperatureCelsius");
        return CallLog.returned((double) CallLog.quietly(temperature::getExternalTemperatureCelsius));
    }
}
