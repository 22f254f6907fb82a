package com.corvane.standin.models;

import com.corvane.standin.CallLog;
import com.corvane.ulvodriver.spectra.Spectrum;

/**
 * A spectrum as the simulated models deliver it: the values of every pixel, the first of which
 * are the detector's masked (dark) pixels, and whether a scan reached the saturation threshold.
 * Every member records its call; all are thread-safe.
 */
public final class SimulatedSpectrum extends Spectrum {
    private double[] values = new double[0];
    private int darkPixels;
    private boolean saturated;

    /** A new spectrum (made without being recorded: it is a result, not a caller's object). */
    static SimulatedSpectrum make() {
        return CallLog.quietly(SimulatedSpectrum::new);
    }

    private SimulatedSpectrum() {
    }

    /** Takes a new acquisition. */
    synchronized SimulatedSpectrum fill(double[] v, int dark, boolean sat) {
        values = v;
        darkPixels = Math.min(dark, v.length);
        saturated = sat;
        return this;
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
        darkPixels = Math.min(darkPixels, values.length);
    }

    /** Whether the spectrum has {@code pixels} values of which {@code dark} are dark pixels. */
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
        return CallLog.returned(java.util.Arrays.copyOf(values, darkPixels));
    }

    @Override
    public boolean isSameSizeAs(Spectrum other) {
        CallLog.record(this, "isSameSizeAs", other);
        boolean same = false;
        if (other instanceof SimulatedSpectrum) {
            SimulatedSpectrum o = (SimulatedSpectrum) other;
            int[] size = o.size();
            synchronized (this) {
                same = values.length == size[0] && darkPixels == size[1];
            }
        }
        return CallLog.returned(same);
    }

    private synchronized int[] size() {
        return new int[] {values.length, darkPixels};
    }

    @Override
    public synchronized boolean isSaturated() {
        CallLog.record(this, "isSaturated");
        return CallLog.returned(saturated);
    }

    @Override
    public synchronized void setSaturated(boolean s) {
        CallLog.record(this, "setSaturated", s);
        saturated = s;
    }
}
