package com.corvane.ulvodriver.features.thermoelectric;

import com.corvane.standin.CallLog;
import com.corvane.standin.protocol.ModelThermoElectric;
import com.corvane.ulvodriver.interfaces.USBInterface;
import com.corvane.ulvodriver.spectrometer.kalvern.Kalvern;

/** The stand-in's cooler of a Kalvern spectrometer: the model's own cooler (see {@link ModelThermoElectric}). */
public class ThermoElectricImpl_Kalvern extends ModelThermoElectric {
    public ThermoElectricImpl_Kalvern(Kalvern spectrometer, USBInterface usb, double a, double b, double c) {
        super("ThermoElectricImpl_Kalvern", spectrometer, a, b, c);
        CallLog.record(this, "<init>", spectrometer, usb, a, b, c);
    }
}
