package com.corvane.ulvodriver.features.resolution;

import com.corvane.standin.CallLog;
import com.corvane.standin.features.FacadeFeature;

/**
 * The facade of one pixel binning feature object. {@link #setPixelBinningFactor} returns 0 when
 * the feature took the factor and -1 when it refused it (threw). Every member records its call
 * in {@link CallLog} before it reaches the feature. A facade made over no feature fails every
 * member ({@link FacadeFeature}).
 */
public class PixelBinningWrapper {
    private final PixelBinning feature;

    public PixelBinningWrapper(PixelBinning feature) {
        CallLog.record(this, "<init>", (Object) feature);
        this.feature = feature;
    }

    private PixelBinning feature() {
        return FacadeFeature.of(this, feature, PixelBinning.class);
    }

    public int getPixelBinningFactor() {
        CallLog.record(this, "getPixelBinningFactor");
        return CallLog.returned(feature().getPixelBinningFactor());
    }

    public int getMaximumBinningFactor() {
        CallLog.record(this, "getMaximumBinningFactor");
        return CallLog.returned(feature().getMaximumBinningFactor());
    }

    public int getMinimumBinningFactor() {
        CallLog.record(this, "getMinimumBinningFactor");
        return CallLog.returned(feature().getMinimumBinningFactor());
    }

    public int setPixelBinningFactor(int factor) {
        CallLog.record(this, "setPixelBinningFactor", factor);
        PixelBinning f = feature();
        try {
            f.setPixelBinningFactor(factor);
        } catch (RuntimeException e) {
            return CallLog.returned(-1);
        }
        return CallLog.returned(0);
    }

    public int getPixelCountForBinningFactor(int factor) {
        CallLog.record(this, "getPixelCountForBinningFactor", factor);
        return CallLog.returned(feature().getPixelCountForBinningFactor(factor));
    }

    public double[] getWavelengthsForBinningFactor(int factor) {
        CallLog.record(this, "getWavelengthsForBinningFactor", factor);
        return CallLog.returned(feature().getWavelengthsForBinningFactor(factor));
    }
}
