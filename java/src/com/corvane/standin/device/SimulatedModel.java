package com.corvane.standin.device;

/**
 * The fixed properties of one simulated spectrometer model: detector, optics and firmware.
 *
 * <p>Spectrometer number k (0-based) of a driver instance is of model {@code MODELS[k % 3]}, so a
 * test with several spectrometers sees different pixel counts, ranges, calibrations and features
 * per index:
 * <ul>
 * <li>SIM2048, a general-purpose spectrometer: GPIO (10 pins), strobes, trigger delay, data
 *     buffer, saturation threshold, I2C and SPI buses, one lamp, board temperature and the
 *     calibration features;</li>
 * <li>SIM3648, a cooled high-resolution spectrometer: thermo-electric cooling with detector and
 *     board temperature, pixel binning (factors 1 to 4), spectrum types, high-gain mode, internal
 *     trigger, data buffer, GPIO (4 pins), strobes, trigger delay, I2C bus and the calibration
 *     features;</li>
 * <li>SIM1024, a small spectrometer with lamp and I/O accessories: analog in (wired back from
 *     the analog out), analog out, current out, the plug-in lamp with its external temperature
 *     probe, a UV-VIS lamp, an I/O module, one lamp, the continuous strobe and the calibration
 *     features.</li>
 * </ul>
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
    /**
     * Factory nonlinearity polynomial n0..nk (k is the order): the fraction n(x) of the true
     * signal that the detector reads at x counts above the dark level.
     */
    private final double[] nonlinearity;
    /** Number of GPIO pins (0 without GPIO). */
    public final int gpioPins;
    /** Largest pixel binning factor (1: no binning). */
    public final int maximumBinningFactor;
    private final java.util.Set<FeatureKind> features;

    static final SimulatedModel[] MODELS = {
        new SimulatedModel("SIM2048", "3.1.0", 2048, 18, 65535, 1_000, 65_000_000,
            new double[] {199.73, 0.498217, -2.6e-5, -1.1e-9}, 1.4, 1.0, 280.0, 6.0, 40.0, 7.0,
            new double[] {1.0, -1.1e-6, 3.0e-12}, 10, 1,
            java.util.EnumSet.of(FeatureKind.GPIO, FeatureKind.SATURATION_THRESHOLD, FeatureKind.SPI_BUS,
                FeatureKind.LIGHT_SOURCE, FeatureKind.SINGLE_STROBE, FeatureKind.CONTINUOUS_STROBE,
                FeatureKind.BOARD_TEMPERATURE, FeatureKind.EXTERNAL_TRIGGER_DELAY, FeatureKind.I2C_BUS,
                FeatureKind.IRRADIANCE_CALIBRATION_FACTOR, FeatureKind.NONLINEARITY_CORRECTION,
                FeatureKind.STRAY_LIGHT_CORRECTION, FeatureKind.VERSION, FeatureKind.WAVELENGTH_CALIBRATION,
                FeatureKind.DATA_BUFFER)),
        new SimulatedModel("SIM3648", "2.4.7", 3648, 16, 65535, 4_000, 10_000_000,
            new double[] {197.6, 0.279696, -8.2e-6, -2.1e-10}, 0.8, 0.55, 420.0, 9.0, 25.0, 9.0,
            new double[] {0.998, -8.5e-7, 1.9e-12, -2.2e-17}, 4, 4,
            java.util.EnumSet.of(FeatureKind.GPIO, FeatureKind.SATURATION_THRESHOLD, FeatureKind.SINGLE_STROBE,
                FeatureKind.CONTINUOUS_STROBE, FeatureKind.BOARD_TEMPERATURE, FeatureKind.DETECTOR_TEMPERATURE,
                FeatureKind.PIXEL_BINNING, FeatureKind.SPECTRUM_TYPE, FeatureKind.EXTERNAL_TRIGGER_DELAY,
                FeatureKind.I2C_BUS, FeatureKind.HIGH_GAIN_MODE, FeatureKind.IRRADIANCE_CALIBRATION_FACTOR,
                FeatureKind.NONLINEARITY_CORRECTION, FeatureKind.STRAY_LIGHT_CORRECTION, FeatureKind.VERSION,
                FeatureKind.WAVELENGTH_CALIBRATION, FeatureKind.THERMO_ELECTRIC, FeatureKind.INTERNAL_TRIGGER,
                FeatureKind.DATA_BUFFER)),
        new SimulatedModel("SIM1024", "1.9.2", 1024, 8, 16383, 2_000, 30_000_000,
            new double[] {201.9, 1.007582, -1.05e-4, -1.8e-8}, 2.8, 0.25, 110.0, 2.5, 15.0, 3.0,
            new double[] {1.0, -3.6e-6, 1.1e-10}, 0, 1,
            java.util.EnumSet.of(FeatureKind.LIGHT_SOURCE, FeatureKind.CONTINUOUS_STROBE, FeatureKind.CURRENT_OUT,
                FeatureKind.ANALOG_IN, FeatureKind.ANALOG_OUT, FeatureKind.LOTREL,
                FeatureKind.LOTREL_EXTERNAL_TEMPERATURE, FeatureKind.UV_VIS_LIGHT_SOURCE, FeatureKind.HOVRIN,
                FeatureKind.IRRADIANCE_CALIBRATION_FACTOR, FeatureKind.NONLINEARITY_CORRECTION,
                FeatureKind.VERSION, FeatureKind.WAVELENGTH_CALIBRATION)),
    };

    private SimulatedModel(String name, String firmwareVersion, int pixels, int darkPixels,
            int maximumIntensity, int minimumIntegrationMicros, int maximumIntegrationMicros,
            double[] wavelengthCoefficients, double lineWidthNm, double sensitivity,
            double darkOffset, double darkOffsetSpread, double darkCurrentPerSecond, double readNoise,
            double[] nonlinearity, int gpioPins, int maximumBinningFactor, java.util.Set<FeatureKind> features) {
        this.nonlinearity = nonlinearity;
        this.gpioPins = gpioPins;
        this.maximumBinningFactor = maximumBinningFactor;
        this.features = java.util.Collections.unmodifiableSet(features);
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

    /** A copy of the factory nonlinearity polynomial; its order is its length - 1. */
    public double[] nonlinearityCoefficients() {
        return nonlinearity.clone();
    }

    /** Whether spectrometers of this model have the feature. */
    public boolean has(FeatureKind feature) {
        return features.contains(feature);
    }
}
