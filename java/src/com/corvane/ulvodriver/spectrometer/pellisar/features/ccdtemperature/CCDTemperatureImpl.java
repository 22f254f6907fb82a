package com.corvane.ulvodriver.spectrometer.pellisar.features.ccdtemperature;

import com.corvane.standin.CallLog;
import com.corvane.standin.StandIns;
import com.corvane.standin.raman.RamanInstrument;
import com.corvane.ulvodriver.features.USBFeature;
import com.corvane.ulvodriver.interfaces.USBInterface;
import com.corvane.ulvodriver.spectrometer.pellisar.ramanspectrometer.Pellisar;
import com.corvane.ulvodriver.spectrometer.pellisar.ramanspectrometer.PellisarSpectrometer;

/**
 * The CCD temperature. Built over a simulated Raman spectrometer it regulates that instrument's
 * CCD ({@link RamanInstrument}; the transport is not used and may be null): set point and limits
 * in °C, the thermistor reading the CCD temperature now, locked within half a kelvin of the set
 * point while regulation is on. Reading the temperature information exchanges nothing the
 * simulation does not hold already. Built over any other spectrometer it answers as a plain
 * stand-in.
 */
public class CCDTemperatureImpl extends USBFeature implements CCDTemperature {
    private final RamanInstrument instrument; // null: a plain stand-in

    protected CCDTemperatureImpl() {
        instrument = null;
    }

    public CCDTemperatureImpl(USBInterface transport, PellisarSpectrometer spectrometer) {
        CallLog.record(this, "<init>", transport, spectrometer);
        instrument = Pellisar.instrumentOf(spectrometer);
    }

    @Override
    public void getCCDTemperatureInfo() {
        CallLog.record(this, "getCCDTemperatureInfo");
        if (instrument == null) {
            StandIns.refusePlain(this, "getCCDTemperatureInfo");
        }
    }

    /** Sets the set point, then switches regulation. */
    @Override
    public void setCCDTemperatureInfo(boolean regulation, float setpoint) {
        CallLog.record(this, "setCCDTemperatureInfo", regulation, setpoint);
        if (instrument == null) {
            StandIns.refusePlain(this, "setCCDTemperatureInfo");
        } else {
            synchronized (instrument) {
                instrument.setCcdSetpoint(setpoint);
                instrument.setCcdRegulation(regulation);
            }
        }
    }

    @Override
    public void setTemperatureRegulation(boolean on) {
        CallLog.record(this, "setTemperatureRegulation", on);
        if (instrument == null) {
            StandIns.refusePlain(this, "setTemperatureRegulation");
        } else {
            instrument.setCcdRegulation(on);
        }
    }

    @Override
    public boolean isTemperatureRegulation() {
        CallLog.record(this, "isTemperatureRegulation");
        return CallLog.returned(instrument != null ? instrument.ccdRegulation()
            : (Boolean) StandIns.plainAnswer(this, "isTemperatureRegulation", boolean.class));
    }

    @Override
    public float getCCDSetpoint() {
        CallLog.record(this, "getCCDSetpoint");
        return CallLog.returned(instrument != null ? instrument.ccdSetpoint()
            : (Float) StandIns.plainAnswer(this, "getCCDSetpoint", float.class));
    }

    @Override
    public void setCCDSetpoint(float celsius) {
        CallLog.record(this, "setCCDSetpoint", celsius);
        if (instrument == null) {
            StandIns.refusePlain(this, "setCCDSetpoint");
        } else {
            instrument.setCcdSetpoint(celsius);
        }
    }

    @Override
    public int getMinimumCCDSetpoint() {
        CallLog.record(this, "getMinimumCCDSetpoint");
        return CallLog.returned(instrument != null ? instrument.minimumCcdSetpoint()
            : (Integer) StandIns.plainAnswer(this, "getMinimumCCDSetpoint", int.class));
    }

    @Override
    public void setMinimumCCDSetpoint(int celsius) {
        CallLog.record(this, "setMinimumCCDSetpoint", celsius);
        if (instrument == null) {
            StandIns.refusePlain(this, "setMinimumCCDSetpoint");
        } else {
            instrument.setMinimumCcdSetpoint(celsius);
        }
    }

    @Override
    public int getMaximumCCDSetpoint() {
        CallLog.record(this, "getMaximumCCDSetpoint");
        return CallLog.returned(instrument != null ? instrument.maximumCcdSetpoint()
            : (Integer) StandIns.plainAnswer(this, "getMaximumCCDSetpoint", int.class));
    }

    @Override
    public void setMaximumCCDSetpoint(int celsius) {
        CallLog.record(this, "setMaximumCCDSetpoint", celsius);
        if (instrument == null) {
            StandIns.refusePlain(this, "setMaximumCCDSetpoint");
        } else {
            instrument.setMaximumCcdSetpoint(celsius);
        }
    }

    /** The CCD temperature now, °C. */
    @Override
    public float getThermistor() {
        CallLog.record(this, "getThermistor");
        return CallLog.returned(instrument != null ? (float) instrument.ccdCelsius()
            : (Float) StandIns.plainAnswer(this, "getThermistor", float.class));
    }

    @Override
    public boolean isThermFault() {
        CallLog.record(this, "isThermFault");
        return CallLog.returned(instrument != null ? false : (Boolean) StandIns.plainAnswer(this, "isThermFault", boolean.class));
    }

    @Override
    public boolean isTempLock() {
        CallLog.record(this, "isTempLock");
        return CallLog.returned(instrument != null ? instrument.ccdLocked()
            : (Boolean) StandIns.plainAnswer(this, "isTempLock", boolean.class));
    }

    @Override
    public String toString() {
        CallLog.record(this, "toString");
        return CallLog.returned(instrument != null ? instrument.describeCcd()
            : (String) StandIns.plainAnswer(this, "toString", String.class));
    }

    public String[] getFeatureGUIClassnames() {
        CallLog.record(this, "getFeatureGUIClassnames");
        return CallLog.returned(instrument != null ? new String[] {CCDTemperatureGUIProvider.class.getName()}
            : (String[]) StandIns.plainAnswer(this, "getFeatureGUIClassnames", String[].class));
    }
}
