package com.corvane.standin.models;

import com.corvane.ulvodriver.plugin.SpectrometerPlugIn;
import com.corvane.ulvodriver.spectrometer.SpectrometerStatus;

/**
 * The members that the four small legacy models (Fendal, Gorrin, Halvek, Istren) declare beyond
 * the model member set: status, integration time read back, master clock, irradiance
 * calibration, SPI exchange and plug-ins (see {@link SimulatedLegacyModel}).
 */
public abstract class SimulatedBasicModel extends SimulatedLegacyModel {
    @Override
    public SpectrometerStatus getStatus() {
        return super.getStatus();
    }

    @Override
    public int readIntegrationTime() {
        return super.readIntegrationTime();
    }

    @Override
    public void setMasterClock(int kHz) {
        super.setMasterClock(kHz);
    }

    @Override
    public double[] getIrradianceCalibrationFactors() {
        return super.getIrradianceCalibrationFactors();
    }

    @Override
    public void setIrradianceCalibrationFactors(double[] factors) {
        super.setIrradianceCalibrationFactors(factors);
    }

    @Override
    public double getCollectionArea() {
        return super.getCollectionArea();
    }

    @Override
    public boolean hasCollectionArea() {
        return super.hasCollectionArea();
    }

    @Override
    public void setCollectionArea(double area) {
        super.setCollectionArea(area);
    }

    @Override
    public byte[] getSPIBytes(byte[] out, int count) {
        return super.getSPIBytes(out, count);
    }

    @Override
    public boolean isPlugInDetected(int n) {
        return super.isPlugInDetected(n);
    }

    @Override
    public SpectrometerPlugIn[] getPlugIns() {
        return super.getPlugIns();
    }

    @Override
    public int getNumberOfPlugIns() {
        return super.getNumberOfPlugIns();
    }

    @Override
    public byte[] initializePlugIns() {
        return super.initializePlugIns();
    }

    @Override
    public void detectPlugIns() {
        super.detectPlugIns();
    }
}
