package com.corvane.standin.network;

import com.corvane.standin.CallLog;
import com.corvane.ulvodriver.spectra.Spectrum;

/** A spectrum that the network models measured: it keeps its counts and answers them. */
public final class MeasuredSpectrum extends Spectrum {
    private double[] counts;

    public MeasuredSpectrum(double[] counts) {
        this.counts = counts.clone();
    }

    @Override
    public synchronized double[] getSpectrum() {
        CallLog.record(this, "getSpectrum");
        return CallLog.returned(counts.clone());
    }

    @Override
    public synchronized void setSpectrum(double[] values) {
        CallLog.record(this, "setSpectrum", (Object) values);
        counts = values == null ? new double[0] : values.clone();
    }
}
