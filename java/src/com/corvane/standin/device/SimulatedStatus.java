package com.corvane.standin.device;

import com.corvane.standin.CallLog;
import com.corvane.ulvodriver.spectrometer.SpectrometerStatus;
import java.util.Locale;

/**
 * A status record of an FPGA model, as its {@code getStatus()} answers: lamp (strobe) enable,
 * scan in progress, data ready, failure, pixel count and integration time. A record made by its
 * public constructor describes no device: everything off and zero. Each model's status class
 * derives from this one.
 */
public abstract class SimulatedStatus extends SpectrometerStatus {
    private boolean lampEnabled;
    private boolean takingScan;
    private boolean dataReady;
    private boolean failed;
    private int pixels;
    private int integrationMicros;

    protected SimulatedStatus() {
    }

    public synchronized void fill(boolean lampEnabled, boolean takingScan, boolean dataReady, boolean failed, int pixels,
            int integrationMicros) {
        this.lampEnabled = lampEnabled;
        this.takingScan = takingScan;
        this.dataReady = dataReady;
        this.failed = failed;
        this.pixels = pixels;
        this.integrationMicros = integrationMicros;
    }

    @Override
    public synchronized boolean isLampEnabled() {
        CallLog.record(this, "isLampEnabled");
        return CallLog.returned(lampEnabled);
    }

    @Override
    public synchronized boolean isTakingScan() {
        CallLog.record(this, "isTakingScan");
        return CallLog.returned(takingScan);
    }

    @Override
    public synchronized boolean isDataReady() {
        CallLog.record(this, "isDataReady");
        return CallLog.returned(dataReady);
    }

    @Override
    public synchronized boolean isFailed() {
        CallLog.record(this, "isFailed");
        return CallLog.returned(failed);
    }

    @Override
    public synchronized int getNumPixels() {
        CallLog.record(this, "getNumPixels");
        return CallLog.returned(pixels);
    }

    @Override
    public synchronized int getIntegrationTime() {
        CallLog.record(this, "getIntegrationTime");
        return CallLog.returned(integrationMicros);
    }

    /** "<class>: <pixels> pixels, <time> us, lamp on|off, data ready|no data[, failed]". */
    @Override
    public synchronized String toString() {
        CallLog.record(this, "toString");
        return CallLog.returned(String.format(Locale.ROOT, "%s: %d pixels, %d us, lamp %s, %s%s",
            getClass().getSimpleName(), pixels, integrationMicros, lampEnabled ? "on" : "off",
            dataReady ? "data ready" : "no data", failed ? ", failed" : ""));
    }
}
