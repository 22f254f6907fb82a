package com.corvane.standin.device;

/**
 * Standard normal deviates by table look-up: entry i is the normal quantile of (i + 0.5) / 65536,
 * so a uniformly drawn 16-bit index gives a normally distributed value (tails cut at about 4.2
 * sigma). One 32-bit draw of {@link java.util.Random} yields two deviates, which keeps a spectrum
 * of a few thousand noisy pixels cheap. The table is computed with {@link StrictMath}, so the
 * deviates are the same on every machine.
 */
final class NormalTable {
    static final int BITS = 16;

    // Rational approximation of the inverse standard normal distribution (relative error
    // below 1.2e-9), with coefficients published for this purpose.
    private static final double[] A = {-3.969683028665376e+01, 2.209460984245205e+02,
        -2.759285104469687e+02, 1.383577518672690e+02, -3.066479806614716e+01, 2.506628277459239e+00};
    private static final double[] B = {-5.447609879822406e+01, 1.615858368580409e+02,
        -1.556989798598866e+02, 6.680131188771972e+01, -1.328068155288572e+01};
    private static final double[] C = {-7.784894002430293e-03, -3.223964580411365e-01,
        -2.400758277161838e+00, -2.549732539343734e+00, 4.374664141464968e+00, 2.938163982698783e+00};
    private static final double[] D = {7.784695709041462e-03, 3.224671290700398e-01,
        2.445134137142996e+00, 3.754408661907416e+00};
    private static final double P_LOW = 0.02425;

    private static final double[] QUANTILES = new double[1 << BITS];

    static {
        int n = QUANTILES.length;
        for (int i = 0; i < n / 2; i++) {
            double q = inverseNormal((i + 0.5) / n);
            QUANTILES[i] = q;
            QUANTILES[n - 1 - i] = -q; // exactly symmetric: the deviates average to zero
        }
    }

    private NormalTable() {
    }

    /** The deviate for a 16-bit index (only the low 16 bits are used). */
    static double deviate(int index) {
        return QUANTILES[index & 0xFFFF];
    }

    /** Normal quantile of p, for 0 &lt; p &lt;= 0.5. */
    private static double inverseNormal(double p) {
        if (p < P_LOW) {
            double q = StrictMath.sqrt(-2.0 * StrictMath.log(p));
            return (((((C[0] * q + C[1]) * q + C[2]) * q + C[3]) * q + C[4]) * q + C[5])
                / ((((D[0] * q + D[1]) * q + D[2]) * q + D[3]) * q + 1.0);
        }
        double q = p - 0.5;
        double r = q * q;
        return (((((A[0] * r + A[1]) * r + A[2]) * r + A[3]) * r + A[4]) * r + A[5]) * q
            / (((((B[0] * r + B[1]) * r + B[2]) * r + B[3]) * r + B[4]) * r + 1.0);
    }
}
