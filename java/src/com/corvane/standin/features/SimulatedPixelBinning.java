package com.corvane.standin.features;

import com.corvane.standin.CallLog;
import com.corvane.standin.Simulated;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.ulvodriver.features.resolution.PixelBinning;

/**
 * Pixel binning: factors from 1 to the model's largest; the spectrometer's pixel count,
 * wavelengths and spectra follow the factor at once.
 */
final class SimulatedPixelBinning implements PixelBinning, Simulated {
    private final SimulatedSpectrometer spectrometer;

    SimulatedPixelBinning(SimulatedSpectrometer spectrometer) {
        this.spectrometer = spectrometer;
    }

    @Override
    public int getPixelBinningFactor() {
        CallLog.record(this, "getPixelBinningFactor");
        return CallLog.returned(spectrometer.binningFactor());
    }

    @Override
    public int getMaximumBinningFactor() {
        CallLog.record(this, "getMaximumBinningFactor");
        return CallLog.returned(spectrometer.model().maximumBinningFactor);
    }

    @Override
    public int getMinimumBinningFactor() {
        CallLog.record(this, "getMinimumBinningFactor");
        return CallLog.returned(1);
    }

    @Override
    public void setPixelBinningFactor(int factor) {
        CallLog.record(this, "setPixelBinningFactor", factor);
        spectrometer.setBinningFactor(factor);
    }

    @Override
    public int getPixelCountForBinningFactor(int factor) {
        CallLog.record(this, "getPixelCountForBinningFactor", factor);
        return CallLog.returned(spectrometer.pixelCountForBinning(factor));
    }

    @Override
    public double[] getWavelengthsForBinningFactor(int factor) {
        CallLog.record(this, "getWavelengthsForBinningFactor", factor);
        return CallLog.returned(spectrometer.wavelengthsForBinning(factor));
    }
}
