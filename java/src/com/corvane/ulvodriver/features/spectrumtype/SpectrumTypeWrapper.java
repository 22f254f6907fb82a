package com.corvane.ulvodriver.features.spectrumtype;

import com.corvane.standin.CallLog;
import com.corvane.standin.features.FacadeFeature;

/**
 * The facade of one spectrum-type selection feature object: the type by number. Every member
 * records its call in {@link CallLog} before it reaches the feature. A facade made over no
 * feature fails every member ({@link FacadeFeature}).
 */
public class SpectrumTypeWrapper {
    private final SpectrumTypeSelect feature;

    public SpectrumTypeWrapper(SpectrumTypeSelect feature) {
        CallLog.record(this, "<init>", (Object) feature);
        this.feature = feature;
    }

    private SpectrumTypeSelect feature() {
        return FacadeFeature.of(this, feature, SpectrumTypeSelect.class);
    }

    public void setSpectrumType(int type) {
        CallLog.record(this, "setSpectrumType", type);
        feature().setSpectrumType(type);
    }
}
