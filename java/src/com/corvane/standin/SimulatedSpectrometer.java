package com.corvane.standin;

import java.util.Locale;
import java.util.Random;

/**
 * One simulated spectrometer: a linear-array detector behind a grating, looking at the
 * {@link EmissionLamp}.
 *
 * <p>One scan of pixel p reads {@code offset[p] + (darkCurrent + light[p]) * t} counts plus noise,
 * where t is the integration time in seconds: shot noise of variance equal to the collected
 * counts and the model's read noise, rounded to whole counts and clipped to
 * [0, maximum intensity]. The first {@code darkPixels} pixels are masked and see no light.
 * A spectrum is the mean of {@code scansToAverage} scans, then smoothed by a boxcar (moving
 * average over pixels p - w .. p + w, shortened at the array ends).
 *
 * <p>Everything is deterministic: the noise generator is seeded from the serial number when
 * the spectrometer is opened, and all arithmetic is plain IEEE or {@link StrictMath}, so the same
 * sequence of calls gives the same spectra on every run and machine.
 *
 * <p>Settings and acquisition are synchronized on the spectrometer; model properties are
 * immutable.
 */
public final class SimulatedSpectrometer {
    public static final int DEFAULT_INTEGRATION_MICROS = 100_000;
    public static final int MAXIMUM_SCANS_TO_AVERAGE = 65_535;

    private final SimulatedModel model;
    private final String serialNumber;
    private final Random noise;
    /** Electrical offset of each pixel in counts (fixed pattern). */
    private final double[] offset;
    /** Lamp light reaching each pixel in counts per second. */
    private final double[] light;
    /** Wavelength calibration c0..c3 as the spectrometer reports it, and the wavelengths it gives. */
    private final double[] coefficients;
    private final double[] wavelengths;

    private int integrationMicros = DEFAULT_INTEGRATION_MICROS;
    private int scansToAverage = 1;
    private int boxcarWidth = 0;
    private int timeoutMillis = 0;
    private boolean spectrumValid;
    private boolean saturated;

    /** Mean and standard deviation of one scan per pixel, for the integration time {@code preparedFor}. */
    private final double[] mean;
    private final double[] sigma;
    private int preparedFor = -1;

    private int spareDraw;
    private boolean haveSpareDraw;

    /** Opens spectrometer number {@code number} (0-based) of a driver instance. */
    public SimulatedSpectrometer(int number) {
        model = SimulatedModel.forSpectrometer(number);
        serialNumber = String.format(Locale.ROOT, "SIM%05d", number + 1);
        noise = new Random(seedOf(serialNumber));
        int n = model.pixels;

        coefficients = model.wavelengthCoefficients();
        wavelengths = new double[n];
        for (int p = 0; p < n; p++) {
            wavelengths[p] = polynomial(coefficients, p);
        }

        // The lamp is imaged through the true dispersion of the optics, the factory calibration.
        double[] trueWavelengths = wavelengths.clone();
        light = EmissionLamp.rates(trueWavelengths, model.lineWidthNm, model.sensitivity);
        for (int p = 0; p < model.darkPixels; p++) {
            light[p] = 0.0;
        }

        Random pattern = new Random(seedOf(serialNumber + "/offset"));
        offset = new double[n];
        for (int p = 0; p < n; p++) {
            double slope = 1.0 + 0.03 * p / n;
            offset[p] = model.darkOffset * slope
                + model.darkOffsetSpread * NormalTable.deviate(pattern.nextInt());
        }

        mean = new double[n];
        sigma = new double[n];
    }

    public String modelName() {
        return model.name;
    }

    public String serialNumber() {
        return serialNumber;
    }

    public String firmwareVersion() {
        return model.firmwareVersion;
    }

    public int pixels() {
        return model.pixels;
    }

    public int darkPixels() {
        return model.darkPixels;
    }

    public int maximumIntensity() {
        return model.maximumIntensity;
    }

    public int minimumIntegrationMicros() {
        return model.minimumIntegrationMicros;
    }

    public int maximumIntegrationMicros() {
        return model.maximumIntegrationMicros;
    }

    public synchronized int integrationMicros() {
        return integrationMicros;
    }

    /** Sets the integration time; a value outside the model's range leaves it unchanged. */
    public synchronized void setIntegrationMicros(int micros) {
        if (micros < model.minimumIntegrationMicros || micros > model.maximumIntegrationMicros) {
            throw new IllegalArgumentException("integration time " + micros + " us out of range ["
                + model.minimumIntegrationMicros + ", " + model.maximumIntegrationMicros + "] us");
        }
        integrationMicros = micros;
    }

    public synchronized int scansToAverage() {
        return scansToAverage;
    }

    public synchronized void setScansToAverage(int scans) {
        if (scans < 1 || scans > MAXIMUM_SCANS_TO_AVERAGE) {
            throw new IllegalArgumentException(
                "scans to average " + scans + " out of range [1, " + MAXIMUM_SCANS_TO_AVERAGE + "]");
        }
        scansToAverage = scans;
    }

    public synchronized int boxcarWidth() {
        return boxcarWidth;
    }

    public synchronized void setBoxcarWidth(int width) {
        if (width < 0 || width > model.pixels - 1) {
            throw new IllegalArgumentException(
                "boxcar width " + width + " out of range [0, " + (model.pixels - 1) + "]");
        }
        boxcarWidth = width;
    }

    /** Sets how long an acquisition may wait for data (0: no limit). */
    public synchronized void setTimeoutMillis(int millis) {
        if (millis < 0) {
            throw new IllegalArgumentException("timeout " + millis + " ms must not be negative");
        }
        timeoutMillis = millis;
    }

    public synchronized int timeoutMillis() {
        return timeoutMillis;
    }

    /** Whether the last acquisition ran out of time: the simulated detector always answers. */
    public boolean timedOut() {
        return false;
    }

    public synchronized boolean spectrumValid() {
        return spectrumValid;
    }

    /** Whether any scan of the last spectrum reached full scale. */
    public synchronized boolean saturated() {
        return saturated;
    }

    /** Coefficient k (0..3) of the wavelength calibration. */
    public synchronized double wavelengthCoefficient(int k) {
        return coefficients[k];
    }

    public synchronized double wavelength(int pixel) {
        if (pixel < 0 || pixel >= model.pixels) {
            throw new IndexOutOfBoundsException(
                "pixel " + pixel + " out of range [0, " + (model.pixels - 1) + "]");
        }
        return wavelengths[pixel];
    }

    /** A new array of the wavelength of every pixel. */
    public synchronized double[] wavelengths() {
        return wavelengths.clone();
    }

    /** Acquires a new spectrum with the current settings. */
    public synchronized double[] acquire() {
        double[] spectrum = meanOverScansAndBoxcar(scanSums(), scansToAverage, boxcarWidth);
        spectrumValid = true;
        return spectrum;
    }

    /** Averaging ends after each acquisition here, so there is never one in progress to stop. */
    public void stopAveraging() {
    }

    /** The sum over {@code scansToAverage} scans of every pixel, in whole counts. */
    private double[] scanSums() {
        prepare();
        int n = model.pixels;
        double full = model.maximumIntensity;
        double[] sum = new double[n];
        boolean clipped = false;
        for (int s = 0; s < scansToAverage; s++) {
            for (int p = 0; p < n; p++) {
                double v = Math.floor(mean[p] + sigma[p] * nextDeviate() + 0.5);
                if (v >= full) {
                    v = full;
                    clipped = true;
                } else if (v < 0.0) {
                    v = 0.0;
                }
                sum[p] += v;
            }
        }
        saturated = clipped;
        return sum;
    }

    private void prepare() {
        if (preparedFor == integrationMicros) {
            return;
        }
        double seconds = integrationMicros / 1e6;
        double read2 = model.readNoise * model.readNoise;
        for (int p = 0; p < model.pixels; p++) {
            double collected = (model.darkCurrentPerSecond + light[p]) * seconds;
            mean[p] = offset[p] + collected;
            sigma[p] = StrictMath.sqrt(collected + read2);
        }
        preparedFor = integrationMicros;
    }

    private double nextDeviate() {
        if (haveSpareDraw) {
            haveSpareDraw = false;
            return NormalTable.deviate(spareDraw >>> NormalTable.BITS);
        }
        spareDraw = noise.nextInt();
        haveSpareDraw = true;
        return NormalTable.deviate(spareDraw);
    }

    /**
     * Mean over the scans, smoothed over pixels p - w .. p + w (fewer at the ends). The sums are
     * whole numbers well below 2^53, so window sums are exact and each value is rounded once.
     */
    private static double[] meanOverScansAndBoxcar(double[] sums, int scans, int w) {
        int n = sums.length;
        double[] out = new double[n];
        if (w == 0) {
            for (int p = 0; p < n; p++) {
                out[p] = sums[p] / scans;
            }
            return out;
        }
        double[] prefix = new double[n + 1];
        for (int p = 0; p < n; p++) {
            prefix[p + 1] = prefix[p] + sums[p];
        }
        for (int p = 0; p < n; p++) {
            int lo = Math.max(0, p - w);
            int hi = Math.min(n - 1, p + w);
            out[p] = (prefix[hi + 1] - prefix[lo]) / ((double) scans * (hi - lo + 1));
        }
        return out;
    }

    private static double polynomial(double[] c, double x) {
        return c[0] + x * (c[1] + x * (c[2] + x * c[3]));
    }

    /** 64-bit FNV-1a hash of the text's UTF-16 units: a seed that is the same on every JVM. */
    private static long seedOf(String text) {
        long h = 0xcbf29ce484222325L;
        for (int i = 0; i < text.length(); i++) {
            h ^= text.charAt(i);
            h *= 0x100000001b3L;
        }
        return h;
    }
}
