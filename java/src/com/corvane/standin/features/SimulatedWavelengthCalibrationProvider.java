package com.corvane.standin.features;

import com.corvane.standin.CallLog;
import com.corvane.standin.Simulated;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.ulvodriver.features.wavelengthcalibration.WavelengthCalibrationProvider;
import com.corvane.ulvodriver.spectrometer.Coefficients;

/**
 * The wavelength calibration, one record per channel: {@code set}/{@code get} work on the
 * calibration in use (the wavelengths follow at once), {@code write}/{@code read} on the device's
 * memory. {@code getWavelengths} gives the wavelength of every pixel with the current binning;
 * {@code setWavelengths} replaces those of every unbinned pixel.
 */
final class SimulatedWavelengthCalibrationProvider implements WavelengthCalibrationProvider, Simulated {
    private final SimulatedSpectrometer spectrometer;

    SimulatedWavelengthCalibrationProvider(SimulatedSpectrometer spectrometer) {
        this.spectrometer = spectrometer;
    }

    @Override
    public void writeWavelengthCoefficientsToSpectrometer(Coefficients[] records) {
        CallLog.record(this, "writeWavelengthCoefficientsToSpectrometer", (Object) records);
        spectrometer.setCoefficientsIntoEeprom(SimulatedNonlinearityCorrectionProvider.only(records),
            true, false, false);
    }

    @Override
    public Coefficients[] readWavelengthCalibrationCoefficientsFromSpectrometer() {
        CallLog.record(this, "readWavelengthCalibrationCoefficientsFromSpectrometer");
        return CallLog.returned(new Coefficients[] {spectrometer.coefficientsFromEeprom()});
    }

    @Override
    public void setWavelengthCalibrationCoefficients(Coefficients[] records) {
        CallLog.record(this, "setWavelengthCalibrationCoefficients", (Object) records);
        spectrometer.setCoefficientsIntoBuffer(SimulatedNonlinearityCorrectionProvider.only(records),
            true, false, false);
    }

    @Override
    public Coefficients[] getWavelengthCalibrationCoefficients() {
        CallLog.record(this, "getWavelengthCalibrationCoefficients");
        return CallLog.returned(new Coefficients[] {spectrometer.coefficientsFromBuffer()});
    }

    @Override
    public double[] getWavelengths(int channel) {
        CallLog.record(this, "getWavelengths", channel);
        Features.checkChannel(channel);
        return CallLog.returned(spectrometer.wavelengths());
    }

    @Override
    public void setWavelengths(double[] wavelengths, int channel) {
        CallLog.record(this, "setWavelengths", wavelengths, channel);
        Features.checkChannel(channel);
        spectrometer.setWavelengths(wavelengths);
    }
}
