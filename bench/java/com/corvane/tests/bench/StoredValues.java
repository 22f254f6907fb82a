package com.corvane.tests.bench;

/** Returns what it was given, so that only the crossing is measured. */
public class StoredValues {
    private double[] values = new double[0];
    private String text = "";

    public StoredValues() {
    }

    public void setValues(double[] values) {
        this.values = values;
    }

    public double[] getValues() {
        return values;
    }

    public void setText(String text) {
        this.text = text;
    }

    public String getText() {
        return text;
    }
}
