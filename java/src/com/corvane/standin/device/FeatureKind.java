package com.corvane.standin.device;

/**
 * The features that the driver facade hands out controllers for; each simulated model has a set
 * of them ({@link SimulatedModel#has}).
 */
public enum FeatureKind {
    GPIO,
    SATURATION_THRESHOLD,
    SPI_BUS,
    LIGHT_SOURCE,
    SINGLE_STROBE,
    CONTINUOUS_STROBE,
    CURRENT_OUT,
    BOARD_TEMPERATURE,
    DETECTOR_TEMPERATURE,
    ANALOG_IN,
    ANALOG_OUT,
    LOTREL,
    LOTREL_EXTERNAL_TEMPERATURE,
    UV_VIS_LIGHT_SOURCE,
    PIXEL_BINNING,
    SPECTRUM_TYPE,
    EXTERNAL_TRIGGER_DELAY,
    I2C_BUS,
    HIGH_GAIN_MODE,
    IRRADIANCE_CALIBRATION_FACTOR,
    NONLINEARITY_CORRECTION,
    STRAY_LIGHT_CORRECTION,
    VERSION,
    WAVELENGTH_CALIBRATION,
    THERMO_ELECTRIC,
    HOVRIN,
    INTERNAL_TRIGGER,
    DATA_BUFFER,
}
