package com.corvane.standin.device;

import com.corvane.standin.CallLog;
import com.corvane.ulvodriver.spectrometer.Detector;
import java.util.Locale;

/**
 * The detector record of a simulated spectrometer: serial number, array coating maker, array
 * wavelength range and lens, changeable; every member records its call.
 */
final class SimulatedDetector extends Detector {
    private String serialNumber;
    private String arrayCoatingMfg = "none";
    private boolean lensInstalled;
    private String arrayWavelength;

    SimulatedDetector(String spectrometerSerial, SimulatedModel model) {
        serialNumber = "D" + spectrometerSerial.substring(3) + "-" + model.pixels;
        double[] c = model.wavelengthCoefficients();
        double last = c[0] + (model.pixels - 1) * (c[1] + (model.pixels - 1) * (c[2] + (model.pixels - 1) * c[3]));
        arrayWavelength = String.format(Locale.ROOT, "%.0f-%.0f nm", c[0], last);
    }

    @Override
    public synchronized boolean isDefined() {
        CallLog.record(this, "isDefined");
        return CallLog.returned(true);
    }

    @Override
    public synchronized String getSerialNumber() {
        CallLog.record(this, "getSerialNumber");
        return CallLog.returned(serialNumber);
    }

    @Override
    public synchronized void setSerialNumber(String value) {
        CallLog.record(this, "setSerialNumber", value);
        serialNumber = value == null ? "" : value;
    }

    @Override
    public synchronized String getArrayCoatingMfg() {
        CallLog.record(this, "getArrayCoatingMfg");
        return CallLog.returned(arrayCoatingMfg);
    }

    @Override
    public synchronized void setArrayCoatingMfg(String value) {
        CallLog.record(this, "setArrayCoatingMfg", value);
        arrayCoatingMfg = value == null ? "" : value;
    }

    @Override
    public synchronized boolean isLensInstalled() {
        CallLog.record(this, "isLensInstalled");
        return CallLog.returned(lensInstalled);
    }

    @Override
    public synchronized void setLensInstalled(boolean value) {
        CallLog.record(this, "setLensInstalled", value);
        lensInstalled = value;
    }

    @Override
    public synchronized String getArrayWavelength() {
        CallLog.record(this, "getArrayWavelength");
        return CallLog.returned(arrayWavelength);
    }

    @Override
    public synchronized void setArrayWavelength(String value) {
        CallLog.record(this, "setArrayWavelength", value);
        arrayWavelength = value == null ? "" : value;
    }
}
