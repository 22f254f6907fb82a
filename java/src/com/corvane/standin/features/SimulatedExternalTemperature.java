package com.corvane.standin.features;

import com.corvane.standin.CallLog;
import com.corvane.standin.Simulated;
import com.corvane.ulvodriver.features.externaltemperature.ExternalTemperatureImpl_Lotrel;

/**
 * The temperature probe of the plug-in lamp, in a sample holder whose temperature swings by
 * ±{@value #SWING} K around {@value #MEAN} °C with a period of {@value #PERIOD_SECONDS} s.
 */
final class SimulatedExternalTemperature extends ExternalTemperatureImpl_Lotrel implements Simulated {
    static final double MEAN = 21.5;
    static final double SWING = 0.4;
    static final double PERIOD_SECONDS = 60.0;

    private final long startNanos = System.nanoTime();

    @Override
    public double getExternalTemperatureCelsius() {
        CallLog.record(this, "getExternalTemperatureCelsius");
        double seconds = (System.nanoTime() - startNanos) / 1e9;
        return CallLog.returned(MEAN + SWING * StrictMath.sin(2.0 * Math.PI * seconds / PERIOD_SECONDS));
    }
}
