package com.corvane.ulvodriver.features.externaltemperature;

import com.corvane.standin.CallLog;
import com.corvane.standin.features.FacadeFeature;

/**
 * The facade of one external temperature feature object. Every member records its call in
 * {@link CallLog} before it reaches the feature. A facade made over no feature fails every member
 * ({@link FacadeFeature}).
 */
public class ExternalTemperatureWrapper {
    private final ExternalTemperature feature;

    public ExternalTemperatureWrapper(ExternalTemperature feature) {
        CallLog.record(this, "<init>", (Object) feature);
        this.feature = feature;
    }

    private ExternalTemperature feature() {
        return FacadeFeature.of(this, feature, ExternalTemperature.class);
    }

    public double getExternalTemperatureCelsius() {
        CallLog.record(this, "getExternalTemperatureCelsius");
        return CallLog.returned(feature().getExternalTemperatureCelsius());
    }
}
