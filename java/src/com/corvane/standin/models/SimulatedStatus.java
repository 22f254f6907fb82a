package com.corvane.standin.models;

import com.corvane.standin.CallLog;
import com.corvane.standin.SimulatedSpectrometer;
import com.corvane.ulvodriver.spectrometer.SpectrometerStatus;
import java.util.Locale;

/**
 * The status of a simulated spectrometer when it was asked: whether the strobe lamp is enabled,
 * whether a scan is under way (never, between calls) or failed (never), whether a spectrum was
 * acquired since the spectrometer was opened, its pixels and its integration time in µs.
 */
public final class SimulatedStatus extends SpectrometerStatus {
    private final boolean lampEnabled;
    private final boolean dataReady;
    private final int pixels;
    private final int integrationMicros;

    /** The status of the spectrometer now (made without being recorded). */
    static SimulatedStatus of(SimulatedSpectrometer s) {
        return CallLog.quietly(() -> new SimulatedStatus(s));
    }

    private SimulatedStatus(SimulatedSpectrometer s) {
        lampEnabled = s.strobeEnable() == 1;
        dataReady = s.spectrumValid();
        pixels = s.pixels();
        integrationMicros = s.integrationMicros();
    }

    @Override
    public boolean isLampEnabled() {
        CallLog.record(this, "isLampEnabled");
        return CallLog.returned(lampEnabled);
    }

    @Override
    public boolean isTakingScan() {
        CallLog.record(this, "isTakingScan");
        return CallLog.returned(false);
    }

    @Override
    public boolean isDataReady() {
        CallLog.record(this, "isDataReady");
        return CallLog.returned(dataReady);
    }

    @Override
    public boolean isFailed() {
        CallLog.record(this, "isFailed");
        return CallLog.returned(false);
    }

    @Override
    public int getNumPixels() {
        CallLog.record(this, "getNumPixels");
        return CallLog.returned(pixels);
    }

    @Override
    public int getIntegrationTime() {
        CallLog.record(this, "getIntegrationTime");
        return CallLog.returned(integrationMicros);
    }

    @Override
    public String toString() {
        CallLog.record(this, "toString");
        return CallLog.returned(String.format(Locale.ROOT,
            "SpectrometerStatus[pixels=%d, integrationTime=%d us, lamp=%s, dataReady=%s]",
            pixels, integrationMicros, lampEnabled ? "on" : "off", dataReady));
    }
}
