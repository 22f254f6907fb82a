package com.corvane.ulvodriver.features.spectrumtype;

import com.corvane.standin.CallLog;

/**
 * The facade of one spectrum-type selection feature object: the type by number. Every member
 * records its call in {@link CallLog} before it reaches the feature.
 */
public class SpectrumTypeWrapper {
    private final SpectrumTypeSelect feature;

    public SpectrumTypeWrapper(SpectrumTypeSelect feature) {
        CallLog.record(this, "<init>", (Object) feature);
        this.feature = feature;
    }

    public void setSpectrumType(int type) {
        CallLog.record(this, "setSpectrumType", type);
        feature.setSpectrumType(type);
    }
}
