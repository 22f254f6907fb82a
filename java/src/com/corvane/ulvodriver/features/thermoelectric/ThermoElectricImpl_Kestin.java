package com.corvane.ulvodriver.features.thermoelectric;

import com.corvane.standin.CallLog;
import com.corvane.standin.protocol.ModelThermoElectric;
import com.corvane.ulvodriver.interfaces.USBInterface;
import com.corvane.ulvodriver.spectrometer.kestin.Kestin;

/** The stand-in's cooler of a Kestin spectrometer: the model's own cooler (see {@link ModelThermoElectric}). */
public class ThermoElectricImpl_Kestin extends ModelThermoElectric {
    public ThermoElectricImpl_Kestin(Kestin spectrometer, USBInterface usb, double a, double b, double c) {
        super("ThermoElectricImpl_Kestin", spectrometer, a, b, c);
        CallLog.record(this, "<init>", spectrometer, usb, a, b, c);
    }
}
