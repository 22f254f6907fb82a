package com.corvane.standin.device;

/**
 * The light source in front of every simulated spectrometer: a mercury-argon calibration lamp,
 * mercury lines in the ultraviolet and visible, argon lines in the red and near infrared, over a
 * weak broad continuum.
 *
 * <p>Line strengths are the counts per second that the reference model ({@code sensitivity} 1)
 * reads at the line's centre; with 100 ms of integration the strongest line (546.07 nm) peaks
 * near 48,000 counts above the dark level, below the 16-bit full scale.
 */
final class EmissionLamp {
    /** Line centres in nm and peak rates in counts per second, in pairs. */
    private static final double[] LINES = {
        253.65, 60_000,
        296.73, 20_000,
        302.15, 9_000,
        313.16, 45_000,
        334.15, 12_000,
        365.02, 150_000,
        404.66, 220_000,
        407.78, 30_000,
        435.83, 420_000,
        546.07, 480_000,
        576.96, 110_000,
        579.07, 120_000,
        696.54, 90_000,
        706.72, 60_000,
        738.40, 45_000,
        750.39, 150_000,
        763.51, 260_000,
        772.38, 80_000,
        794.82, 70_000,
        800.62, 65_000,
        811.53, 210_000,
        826.45, 90_000,
        842.46, 120_000,
        852.14, 50_000,
        866.79, 20_000,
        912.30, 140_000,
        922.45, 70_000,
        965.78, 30_000,
    };

    /** The continuum: a broad hump centred at 600 nm. */
    private static final double CONTINUUM_RATE = 800.0;
    private static final double CONTINUUM_CENTRE_NM = 600.0;
    private static final double CONTINUUM_SIGMA_NM = 190.0;

    private EmissionLamp() {
    }

    /**
     * Expected light in counts per second at each wavelength, for lines of full width at half
     * maximum {@code fwhmNm}, scaled by the detector's {@code sensitivity}.
     */
    static double[] rates(double[] wavelengthsNm, double fwhmNm, double sensitivity) {
        double sigma = fwhmNm / (2.0 * StrictMath.sqrt(2.0 * StrictMath.log(2.0)));
        double reach = 8.0 * sigma;
        double[] rate = new double[wavelengthsNm.length];
        for (int p = 0; p < rate.length; p++) {
            double lambda = wavelengthsNm[p];
            double c = (lambda - CONTINUUM_CENTRE_NM) / CONTINUUM_SIGMA_NM;
            double sum = CONTINUUM_RATE * StrictMath.exp(-0.5 * c * c);
            for (int i = 0; i < LINES.length; i += 2) {
                double d = lambda - LINES[i];
                if (d > -reach && d < reach) {
                    double z = d / sigma;
                    sum += LINES[i + 1] * StrictMath.exp(-0.5 * z * z);
                }
            }
            rate[p] = sum * sensitivity;
        }
        return rate;
    }
}
