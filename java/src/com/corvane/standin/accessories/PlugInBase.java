package com.corvane.standin.accessories;

import com.corvane.standin.CallLog;
import com.corvane.standin.Simulated;
import com.corvane.ulvodriver.interfaces.USBInterface;
import com.corvane.ulvodriver.plugin.SpectrometerPlugIn;
import com.corvane.ulvodriver.spectrometer.USBSpectrometer;

/**
 * What the simulated plug-ins share: the spectrometer they are plugged into (its
 * {@link PlugIns.Socket}), their name and class name, and their text form.
 */
public abstract class PlugInBase extends SpectrometerPlugIn implements Simulated {
    private final String name;
    private final USBSpectrometer spectrometer;
    /** Where the plug-in's devices are found. */
    protected final PlugIns.Socket socket;

    protected PlugInBase(String name, USBSpectrometer spectrometer, USBInterface usb) {
        CallLog.record(this, "<init>", spectrometer, usb);
        if (usb == null) {
            throw new IllegalArgumentException("no USB transport given");
        }
        this.socket = PlugIns.socketOf(spectrometer);
        this.name = name;
        this.spectrometer = spectrometer;
    }

    @Override
    public String toString() {
        CallLog.record(this, "toString");
        return CallLog.returned(name + " on " + socket.serialNumber);
    }

    @Override
    public String getName() {
        CallLog.record(this, "getName");
        return CallLog.returned(name);
    }

    @Override
    public String getClassName() {
        CallLog.record(this, "getClassName");
        return CallLog.returned(getClass().getName());
    }

    @Override
    public USBSpectrometer getUSBSpectrometer() {
        CallLog.record(this, "getUSBSpectrometer");
        return CallLog.returned(spectrometer);
    }
}
