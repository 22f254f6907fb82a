package com.corvane.standin.device;

import com.corvane.standin.CallLog;
import com.corvane.ulvodriver.spectra.Spectrum;

/**
 * A spectrum that a simulated spectrometer acquired: its values in counts, its masked pixels (the
 * first {@code darkPixels} values) and whether a scan reached the device's saturation threshold.
 * It is a {@link Spectrum} in every other way.
 */
public final class SimulatedSpectrum extends Spectrum {
    public SimulatedSpectrum(double[] values, int darkPixels, boolean saturated) {
        fill(values, darkPixels, saturated);
    }

    /**
     * A newly acquired spectrum: put into {@code into} when that is a simulated spectrum (which is
     * then the answer), else into a new one.
     */
    public static Spectrum of(Spectrum into, double[] values, int darkPixels, boolean saturated) {
        if (into instanceof SimulatedSpectrum) {
            ((SimulatedSpectrum) into).fill(values, darkPixels, saturated);
            return into;
        }
        return CallLog.quietly(() -> new SimulatedSpectrum(values, darkPixels, saturated));
    }

    /** Takes a newly acquired spectrum in place of the values held. */
    public void fill(double[] values, int darkPixels, boolean saturated) {
        hold(values.clone(), darkPixels, saturated);
    }
}
