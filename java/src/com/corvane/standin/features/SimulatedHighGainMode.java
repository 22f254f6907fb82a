package com.corvane.standin.features;

import com.corvane.standin.CallLog;
import com.corvane.standin.Simulated;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.ulvodriver.features.highgainmode.HighGainModeImpl;

/**
 * The high-gain mode: on, the detector's signal is amplified
 * {@value SimulatedSpectrometer#HIGH_GAIN} times. The device keeps a default (off at first) that it
 * takes when it is opened; setting the default also switches the mode.
 */
final class SimulatedHighGainMode extends HighGainModeImpl implements Simulated {
    private final SimulatedSpectrometer spectrometer;
    private boolean highGainDefault;

    SimulatedHighGainMode(SimulatedSpectrometer spectrometer) {
        this.spectrometer = spectrometer;
    }

    @Override
    public void setHighGain(boolean on) {
        CallLog.record(this, "setHighGain", on);
        spectrometer.setHighGain(on);
    }

    @Override
    public synchronized void setHighGainDefault(boolean on) {
        CallLog.record(this, "setHighGainDefault", on);
        highGainDefault = on;
        spectrometer.setHighGain(on);
    }

    @Override
    public synchronized boolean getHighGainDefault() {
        CallLog.record(this, "getHighGainDefault");
        return CallLog.returned(highGainDefault);
    }

    @Override
    public boolean hasHighGainDefault() {
        CallLog.record(this, "hasHighGainDefault");
        return CallLog.returned(true);
    }
}
