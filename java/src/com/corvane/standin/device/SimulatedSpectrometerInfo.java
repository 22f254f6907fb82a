package com.corvane.standin.device;

import com.corvane.standin.CallLog;
import com.corvane.standin.Simulated;
import com.corvane.ulvodriver.spectra.SpectrometerInfo;

/**
 * What a model said of its spectrometer when {@code getSpectrumBase()} was called: firmware,
 * channels, serial number, full scale and the integration time's range, step and unit.
 */
final class SimulatedSpectrometerInfo extends SpectrometerInfo implements Simulated {
    private final String firmwareVersion;
    private final int channels;
    private final String serialNumber;
    private final double maximumIntensity;
    private final int minimumIntegration;
    private final int maximumIntegration;
    private final int integrationStep;
    private final int integrationBase;

    SimulatedSpectrometerInfo(String firmwareVersion, int channels, String serialNumber, double maximumIntensity,
            int minimumIntegration, int maximumIntegration, int integrationStep, int integrationBase) {
        this.firmwareVersion = firmwareVersion;
        this.channels = channels;
        this.serialNumber = serialNumber;
        this.maximumIntensity = maximumIntensity;
        this.minimumIntegration = minimumIntegration;
        this.maximumIntegration = maximumIntegration;
        this.integrationStep = integrationStep;
        this.integrationBase = integrationBase;
    }

    @Override
    public String getSpectrometerFirmwareVersion() {
        CallLog.record(this, "getSpectrometerFirmwareVersion");
        return CallLog.returned(firmwareVersion);
    }

    @Override
    public int getSpectrometerNumberOfChannels() {
        CallLog.record(this, "getSpectrometerNumberOfChannels");
        return CallLog.returned(channels);
    }

    @Override
    public String getSpectrometerSerialNumber() {
        CallLog.record(this, "getSpectrometerSerialNumber");
        return CallLog.returned(serialNumber);
    }

    @Override
    public double getSpectrometerMaximumIntensity() {
        CallLog.record(this, "getSpectrometerMaximumIntensity");
        return CallLog.returned(maximumIntensity);
    }

    @Override
    public int getSpectrometerMinimumIntegrationTime() {
        CallLog.record(this, "getSpectrometerMinimumIntegrationTime");
        return CallLog.returned(minimumIntegration);
    }

    @Override
    public int getSpectrometerMaximumIntegrationTime() {
        CallLog.record(this, "getSpectrometerMaximumIntegrationTime");
        return CallLog.returned(maximumIntegration);
    }

    @Override
    public int getSpectrometerIntegrationTimeStep() {
        CallLog.record(this, "getSpectrometerIntegrationTimeStep");
        return CallLog.returned(integrationStep);
    }

    @Override
    public int getSpectrometerIntegrationTimeBase() {
        CallLog.record(this, "getSpectrometerIntegrationTimeBase");
        return CallLog.returned(integrationBase);
    }
}
