package com.corvane.standin.features;

import com.corvane.standin.CallLog;
import com.corvane.standin.Simulated;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.ulvodriver.features.irradiancecalibrationfactor.IrradianceCalibrationFactorImpl;

/**
 * The irradiance calibration kept in the device: one factor per (unbinned) pixel, in µJ/count,
 * at first a smooth curve from the factory; and the collection area of the fibre or cosine
 * corrector in cm², kept only by models that have one (SIM2048 and SIM3648; 0.119 cm² at first).
 */
final class SimulatedIrradianceCalibrationFactor extends IrradianceCalibrationFactorImpl implements Simulated {
    private final int pixels;
    private final boolean keepsArea;
    private double[] factors;
    private double collectionArea = 0.119;

    SimulatedIrradianceCalibrationFactor(SimulatedSpectrometer spectrometer) {
        pixels = spectrometer.model().pixels;
        keepsArea = !spectrometer.modelName().equals("SIM1024");
        double[] w = spectrometer.wavelengthsForBinning(1);
        factors = new double[pixels];
        for (int p = 0; p < pixels; p++) {
            double x = (w[p] - 550.0) / 350.0;
            factors[p] = 2.0e-5 * (1.0 + 1.5 * x * x);
        }
    }

    @Override
    public synchronized double[] getIrradianceCalibrationFactors() {
        CallLog.record(this, "getIrradianceCalibrationFactors");
        return CallLog.returned(factors.clone());
    }

    @Override
    public synchronized void setIrradianceCalibrationFactors(double[] values) {
        CallLog.record(this, "setIrradianceCalibrationFactors", (Object) values);
        if (values == null || values.length != pixels) {
            throw new IllegalArgumentException("expected " + pixels + " irradiance factors, got "
                + (values == null ? "none" : Integer.toString(values.length)));
        }
        factors = values.clone();
    }

    @Override
    public synchronized double getCollectionArea() {
        CallLog.record(this, "getCollectionArea");
        return CallLog.returned(keepsArea ? collectionArea : 0.0);
    }

    @Override
    public synchronized void setCollectionArea(double area) {
        CallLog.record(this, "setCollectionArea", area);
        if (!keepsArea) {
            throw new UnsupportedOperationException("this spectrometer keeps no collection area");
        }
        if (!(area > 0.0)) {
            throw new IllegalArgumentException("collection area " + area + " cm² must be positive");
        }
        collectionArea = area;
    }

    @Override
    public boolean hasCollectionArea() {
        CallLog.record(this, "hasCollectionArea");
        return CallLog.returned(keepsArea);
    }
}
