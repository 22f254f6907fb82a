package com.corvane.standin;

/**
 * The fixed properties of one simulated spectrometer model: detector, optics and firmware.
 *
 * <p>Spectrometer number k (0-based) of a driver instance is of model {@code MODELS[k % 3]}, so a
 * test with several spectrometers sees different pixel counts, ranges and calibrations per index.
 */
public final class SimulatedModel {
    public final String name;
    public final String firmwareVersion;
    public final int pixels;
    /** Optically masked pixels at the start of the array; they see no light. */
    public final int darkPixels;
    /** Full scale of the A/D converter in counts. */
    public final int maximumIntensity;
    public final int minimumIntegrationMicros;
    public final int maximumIntegrationMicros;
    /** Factory wavelength calibration c0..c3 of lambda(p) = c0 + c1 p + c2 p^2 + c3 p^3, in nm. */
    private final double[] wavelengthCoefficients;
    /** Width (full width at half maximum, nm) of an emission line on this model's detector. */
    public final double lineWidthNm;
    /** Detector response relative to the reference model (scales the light part only). */
    public final double sensitivity;
    /** Electrical offset of a pixel in counts, and the spread of that offset between pixels. */
    public final double darkOffset;
    public final double darkOffsetSpread;
    /** Dark current in counts per second of integration. */
    public final double darkCurrentPerSecond;
    /** Read noise in counts (rms). */
    public final double readNoise;

    static final SimulatedModel[] MODELS = {
        new SimulatedModel("SIM2048", "3.1.0", 2048, 18, 65535, 1_000, 65_000_000,
            new double[] {199.73, 0.498217, -2.6e-5, -1.1e-9}, 1.4, 1.0, 280.0, 6.0, 40.0, 7.0),
        new SimulatedModel("SIM3648", "2.4.7", 3648, 16, 65535, 4_000, 10_000_000,
            new double[] {197.6, 0.279696, -8.2e-6, -2.1e-10}, 0.8, 0.55, 420.0, 9.0, 25.0, 9.0),
        new SimulatedModel("SIM1024", "1.9.2", 1024, 8, 16383, 2_000, 30_000_000,
            new double[] {201.9, 1.007582, -1.05e-4, -1.8e-8}, 2.8, 0.25, 110.0, 2.5, 15.0, 3.0),
    };

    private SimulatedModel(String name, String firmwareVersion, int pixels, int darkPixels,
            int maximumIntensity, int minimumIntegrationMicros, int maximumIntegrationMicros,
            double[] wavelengthCoefficients, double lineWidthNm, double sensitivity,
            double darkOffset, double darkOffsetSpread, double darkCurrentPerSecond, double readNoise) {
        this.name = name;
        this.firmwareVersion = firmwareVersion;
        this.pixels = pixels;
        this.darkPixels = darkPixels;
        this.maximumIntensity = maximumIntensity;
        this.minimumIntegrationMicros = minimumIntegrationMicros;
        this.maximumIntegrationMicros = maximumIntegrationMicros;
        this.wavelengthCoefficients = wavelengthCoefficients;
        this.lineWidthNm = lineWidthNm;
        this.sensitivity = sensitivity;
        this.darkOffset = darkOffset;
        this.darkOffsetSpread = darkOffsetSpread;
        this.darkCurrentPerSecond = darkCurrentPerSecond;
        this.readNoise = readNoise;
    }

    /** The model of spectrometer number {@code k} (0-based) of a driver instance. */
    public static SimulatedModel forSpectrometer(int k) {
        return MODELS[k % MODELS.length];
    }

    /** A copy of the factory wavelength calibration c0..c3. */
    public double[] wavelengthCoefficients() {
        return wavelengthCoefficients.clone();
    }
}
