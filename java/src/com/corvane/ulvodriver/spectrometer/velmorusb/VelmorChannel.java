package com.corvane.ulvodriver.spectrometer.velmorusb;

import com.corvane.standin.CallLog;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.standin.legacy.SimulatedChannel;
import com.corvane.ulvodriver.spectrometer.Coefficients;
import com.corvane.ulvodriver.spectrometer.Spectrometer;

/**
 * A channel of a VelmorUSB converter (see {@link SimulatedChannel}); channel 0 is the master. In
 * deep-well mode the detector reads pixel pairs, so deep-well pixel i lies at the mean wavelength
 * of pixels 2i and 2i + 1. The benches have a fixed number of pixels already, which
 * {@code fixNumberOfPixels} keeps. Enabled and interpolated are the converter's switches of the
 * channel: a channel that is not present on an open converter has none, and refuses them.
 */
public class VelmorChannel extends SimulatedChannel {
    public VelmorChannel(Spectrometer spectrometer, Coefficients coefficients, int index) {
        super(spectrometer, coefficients, index);
        CallLog.record(this, "<init>", spectrometer, coefficients, index);
    }

    public double getDeepWellWavelength(int pixel) {
        CallLog.record(this, "getDeepWellWavelength", pixel);
        SimulatedSpectrometer b = bench();
        if (pixel < 0 || 2 * pixel + 1 >= b.pixels()) {
            throw new IndexOutOfBoundsException("deep-well pixel " + pixel + " out of range [0, "
                + (b.pixels() / 2 - 1) + "]");
        }
        return CallLog.returned((b.wavelength(2 * pixel) + b.wavelength(2 * pixel + 1)) / 2.0);
    }

    public void fixNumberOfPixels() {
        CallLog.record(this, "fixNumberOfPixels");
        bench();
    }

    public boolean isMaster() {
        CallLog.record(this, "isMaster");
        return CallLog.returned(index() == 0);
    }

    public boolean isEnabled() {
        CallLog.record(this, "isEnabled");
        return CallLog.returned(enabledFlag());
    }

    public void setEnabled(boolean on) {
        CallLog.record(this, "setEnabled", on);
        setEnabledFlag(on);
    }

    public boolean isInterpolated() {
        CallLog.record(this, "isInterpolated");
        return CallLog.returned(interpolatedFlag());
    }

    public void setInterpolated(boolean on) {
        CallLog.record(this, "setInterpolated", on);
        setInterpolatedFlag(on);
    }
}
