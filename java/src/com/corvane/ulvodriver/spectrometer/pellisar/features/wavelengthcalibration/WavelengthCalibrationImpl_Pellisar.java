package com.corvane.ulvodriver.spectrometer.pellisar.features.wavelengthcalibration;

import com.corvane.standin.CallLog;
import com.corvane.standin.StandIns;
import com.corvane.standin.device.Simulation;
import com.corvane.standin.raman.RamanInstrument;
import com.corvane.ulvodriver.features.wavelengthcalibration.WavelengthCalibrationImpl;
import com.corvane.ulvodriver.features.wavelengthcalibration.WavelengthCalibrationProvider;
import com.corvane.ulvodriver.interfaces.USBInterface;
import com.corvane.ulvodriver.spectrometer.Coefficients;
import com.corvane.ulvodriver.spectrometer.pellisar.features.calibration.CalibrationGUIProvider;
import com.corvane.ulvodriver.spectrometer.pellisar.ramanspectrometer.Pellisar;
import com.corvane.ulvodriver.spectrometer.pellisar.ramanspectrometer.PellisarSpectrometer;

/**
 * The wavelength calibration of a Raman spectrometer, one record for its one channel. Built over a
 * simulated Raman spectrometer ({@link RamanInstrument}; the transport is not used and may be
 * null), {@code set}/{@code get} work on the calibration in use, whose wavelengths the instrument
 * reports, and {@code write}/{@code read} on the device's memory; {@code setWavelengths} replaces
 * the reported wavelengths of every column until a calibration is set. Built over any other
 * spectrometer it is a plain
 * stand-in (see {@link StandIns}): its members fail as not simulated.
 */
public class WavelengthCalibrationImpl_Pellisar extends WavelengthCalibrationImpl
        implements WavelengthCalibrationProvider {
    private final RamanInstrument instrument; // null: a plain stand-in

    protected WavelengthCalibrationImpl_Pellisar() {
        instrument = null;
    }

    public WavelengthCalibrationImpl_Pellisar(USBInterface transport, PellisarSpectrometer spectrometer) {
        CallLog.record(this, "<init>", transport, spectrometer);
        instrument = Pellisar.instrumentOf(spectrometer);
    }

    @Override
    public void writeWavelengthCoefficientsToSpectrometer(Coefficients[] records) {
        CallLog.record(this, "writeWavelengthCoefficientsToSpectrometer", (Object) records);
        if (instrument == null) {
            StandIns.refusePlain(this, "writeWavelengthCoefficientsToSpectrometer");
        } else {
            instrument.setCalibration(only(records), true);
        }
    }

    @Override
    public Coefficients[] readWavelengthCalibrationCoefficientsFromSpectrometer() {
        CallLog.record(this, "readWavelengthCalibrationCoefficientsFromSpectrometer");
        return CallLog.returned(instrument != null ? record(instrument.calibration(true))
            : (Coefficients[]) StandIns.plainAnswer(this, 
                "readWavelengthCalibrationCoefficientsFromSpectrometer", Coefficients[].class));
    }

    @Override
    public void setWavelengthCalibrationCoefficients(Coefficients[] records) {
        CallLog.record(this, "setWavelengthCalibrationCoefficients", (Object) records);
        if (instrument == null) {
            StandIns.refusePlain(this, "setWavelengthCalibrationCoefficients");
        } else {
            instrument.setCalibration(only(records), false);
        }
    }

    @Override
    public Coefficients[] getWavelengthCalibrationCoefficients() {
        CallLog.record(this, "getWavelengthCalibrationCoefficients");
        return CallLog.returned(instrument != null ? record(instrument.calibration(false))
            : (Coefficients[]) StandIns.plainAnswer(this, "getWavelengthCalibrationCoefficients", Coefficients[].class));
    }

    @Override
    public double[] getWavelengths(int channel) {
        CallLog.record(this, "getWavelengths", channel);
        if (instrument == null) {
            return CallLog.returned((double[]) StandIns.plainAnswer(this, "getWavelengths", double[].class));
        }
        Simulation.checkSingleChannel(channel);
        return CallLog.returned(instrument.wavelengths());
    }

    @Override
    public void setWavelengths(double[] nm, int channel) {
        CallLog.record(this, "setWavelengths", nm, channel);
        if (instrument == null) {
            StandIns.refusePlain(this, "setWavelengths");
        } else {
            Simulation.checkSingleChannel(channel);
            instrument.setWavelengths(nm);
        }
    }

    @Override
    public String[] getFeatureGUIClassnames() {
        CallLog.record(this, "getFeatureGUIClassnames");
        return CallLog.returned(instrument != null ? new String[] {CalibrationGUIProvider.class.getName()}
            : (String[]) StandIns.plainAnswer(this, "getFeatureGUIClassnames", String[].class));
    }

    /** The wavelength coefficients of the one record given. */
    private static double[] only(Coefficients[] records) {
        if (records == null || records.length != 1 || records[0] == null) {
            throw new IllegalArgumentException("one coefficient record expected (1 channel), "
                + (records == null ? "none" : records.length) + " given");
        }
        return CallLog.quietly(records[0]::getWlCoefficients);
    }

    private static Coefficients[] record(double[] wl) {
        return CallLog.quietly(() -> {
            Coefficients c = new Coefficients();
            c.setWlCoefficients(wl);
            return new Coefficients[] {c};
        });
    }
}
