package com.corvane.ulvodriver.features.thermoelectric;

import com.corvane.standin.CallLog;
import com.corvane.standin.protocol.ModelThermoElectric;
import com.corvane.ulvodriver.interfaces.USBInterface;
import com.corvane.ulvodriver.spectrometer.dormik.Dormik;

/** The stand-in's cooler of a Dormik spectrometer: the model's own cooler (see {@link ModelThermoElectric}). */
public class ThermoElectricImpl_Dormik extends ModelThermoElectric {
    public ThermoElectricImpl_Dormik(Dormik spectrometer, USBInterface usb, double a, double b, double c) {
        super("ThermoElectricImpl_Dormik", spectrometer, a, b, c);
        CallLog.record(this, "<init>", spectrometer, usb, a, b, c);
    }
}
