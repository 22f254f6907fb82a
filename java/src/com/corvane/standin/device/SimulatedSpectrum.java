package com.corvane.standin.device;

import com.corvane.standin.CallLog;
import com.corvane.ulvodriver.spectra.Spectrum;

/**
 * A spectrum that an FPGA model acquired: its values in counts, its masked pixels (the first
 * {@code darkPixels} values) and whether a scan reached the saturation threshold.
 */
public final class SimulatedSpectrum extends Spectrum {
    private double[] values;
    private int darkPixels;
    private boolean saturated;

    public SimulatedSpectrum(double[] values, int darkPixels, boolean saturated) {
        fill(values, darkPixels, saturated);
    }

    /**
     * A newly acquired spectrum: put into {@code into} when that is a simulated spectrum (which is
     * then the answer), else into a new one.
     */
    public static Spectrum of(Spectrum into, double[] values, int darkPixels, boolean saturated) {
        if (into instanceof SimulatedSpectrum) {
            ((SimulatedSpectrum) into).fill(values, darkPixels, saturated);
            return into;
        }
        return CallLog.quietly(() -> new SimulatedSpectrum(values, darkPixels, saturated));
    }

    /** Takes a newly acquired spectrum in place of the values held. */
    public synchronized void fill(double[] values, int darkPixels, boolean saturated) {
        this.values = values.clone();
        this.darkPixels = darkPixels;
        this.saturated = saturated;
    }

    @Override
    public synchronized double[] getSpectrum() {
        CallLog.record(this, "getSpectrum");
        return CallLog.returned(values.clone());
    }

    @Override
    public synchronized void setSpectrum(double[] v) {
        CallLog.record(this, "setSpectrum", (Object) v);
        values = v == null ? new double[0] : v.clone();
    }

    @Override
    public synchronized boolean isOfSize(int pixels, int dark) {
        CallLog.record(this, "isOfSize", pixels, dark);
        return CallLog.returned(values.length == pixels && darkPixels == dark);
    }

    @Override
    public synchronized int getNumberOfDarkPixels() {
        CallLog.record(this, "getNumberOfDarkPixels");
        return CallLog.returned(darkPixels);
    }

    @Override
    public synchronized double[] getDarkPixels() {
        CallLog.record(this, "getDarkPixels");
        return CallLog.returned(java.util.Arrays.copyOf(values, Math.min(darkPixels, values.length)));
    }

    @Override
    public synchronized boolean isSaturated() {
        CallLog.record(this, "isSaturated");
        return CallLog.returned(saturated);
    }

    @Override
    public synchronized void setSaturated(boolean on) {
        CallLog.record(this, "setSaturated", on);
        saturated = on;
    }
}
