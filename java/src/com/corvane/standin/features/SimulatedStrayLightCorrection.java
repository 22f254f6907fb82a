package com.corvane.standin.features;

import com.corvane.standin.CallLog;
import com.corvane.standin.Simulated;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.ulvodriver.features.straylightcorrection.StrayLightCorrectionImpl;
import com.corvane.ulvodriver.spectrometer.Coefficients;

/**
 * The stray-light calibration (value and slope, in percent of the mean signal), one record per
 * channel: {@code set}/{@code get} work on the calibration in use, {@code write}/{@code read} on
 * the device's memory. A non-zero value switches the correction on. {@code setStrayLight} keeps
 * the slope.
 */
final class SimulatedStrayLightCorrection extends StrayLightCorrectionImpl implements Simulated {
    private final SimulatedSpectrometer spectrometer;

    SimulatedStrayLightCorrection(SimulatedSpectrometer spectrometer) {
        this.spectrometer = spectrometer;
    }

    @Override
    public void writeStrayLightCoefficientToSpectrometer(Coefficients[] records) {
        CallLog.record(this, "writeStrayLightCoefficientToSpectrometer", (Object) records);
        spectrometer.setCoefficientsIntoEeprom(SimulatedNonlinearityCorrectionProvider.only(records),
            false, true, false);
    }

    @Override
    public Coefficients[] readStrayLightCorrectionCoefficientFromSpectrometer() {
        CallLog.record(this, "readStrayLightCorrectionCoefficientFromSpectrometer");
        return CallLog.returned(new Coefficients[] {spectrometer.coefficientsFromEeprom()});
    }

    @Override
    public void setStrayLightCorrectionCoefficient(Coefficients[] records) {
        CallLog.record(this, "setStrayLightCorrectionCoefficient", (Object) records);
        spectrometer.setCoefficientsIntoBuffer(SimulatedNonlinearityCorrectionProvider.only(records),
            false, true, false);
    }

    @Override
    public Coefficients[] getStrayLightCorrectionCoefficient() {
        CallLog.record(this, "getStrayLightCorrectionCoefficient");
        return CallLog.returned(new Coefficients[] {spectrometer.coefficientsFromBuffer()});
    }

    @Override
    public double getStrayLight(int channel) {
        CallLog.record(this, "getStrayLight", channel);
        Features.checkChannel(channel);
        return CallLog.returned(spectrometer.strayLight());
    }

    @Override
    public void setStrayLight(double value, int channel) {
        CallLog.record(this, "setStrayLight", value, channel);
        Features.checkChannel(channel);
        spectrometer.setStrayLight(value, spectrometer.strayLightSlope());
    }
}
