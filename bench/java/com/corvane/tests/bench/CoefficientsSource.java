package com.corvane.tests.bench;

import com.corvane.ulvodriver.spectrometer.Coefficients;

/** The same sixteen coefficient records on every call, so that only the crossing is measured. */
public class CoefficientsSource {
    private final Coefficients[] records = new Coefficients[16];

    public CoefficientsSource() {
        for (int i = 0; i < records.length; i++) {
            records[i] = new Coefficients();
        }
    }

    public Coefficients[] getCoefficients() {
        return records;
    }
}
