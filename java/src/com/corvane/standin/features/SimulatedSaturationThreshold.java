package com.corvane.standin.features;

import com.corvane.standin.CallLog;
import com.corvane.standin.Simulated;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.ulvodriver.features.saturationthreshold.SaturationThresholdImpl;

/**
 * The level, in counts, at or above which a scan counts as saturated ({@code isSaturated}); at
 * first the maximum intensity. The text argument of the setter (the device's write key) is not
 * checked.
 */
final class SimulatedSaturationThreshold extends SaturationThresholdImpl implements Simulated {
    private final SimulatedSpectrometer spectrometer;

    SimulatedSaturationThreshold(SimulatedSpectrometer spectrometer) {
        this.spectrometer = spectrometer;
    }

    @Override
    public int getSaturationThreshold() {
        CallLog.record(this, "getSaturationThreshold");
        return CallLog.returned(spectrometer.saturationThreshold());
    }

    @Override
    public void setSaturationThreshold(int counts, String key) {
        CallLog.record(this, "setSaturationThreshold", counts, key);
        spectrometer.setSaturationThreshold(counts);
    }
}
