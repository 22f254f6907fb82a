package com.corvane.ulvodriver.features.externaltemperature;

import com.corvane.standin.CallLog;

/**
 * The facade of one external temperature feature object. Every member records its call in
 * {@link CallLog} before it reaches the feature.
 */
public class ExternalTemperatureWrapper {
    private final ExternalTemperature feature;

    public ExternalTemperatureWrapper(ExternalTemperature feature) {
        CallLog.record(this, "<init>", (Object) feature);
        this.feature = feature;
    }

    public double getExternalTemperatureCelsius() {
        CallLog.record(this, "getExternalTemperatureCelsius");
        return CallLog.returned(feature.getExternalTemperatureCelsius());
    }
}
