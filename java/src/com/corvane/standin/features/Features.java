package com.corvane.standin.features;

import com.corvane.standin.device.FeatureKind;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.standin.device.Simulation;

/**
 * The feature objects of the simulated spectrometers: one class per feature interface of the
 * driver, each object bound to one {@link SimulatedSpectrometer}. Settings that change what the
 * spectrometer delivers (binning, gain, spectrum type, saturation threshold, calibration, lamp,
 * cooler) live in the spectrometer, those of the FPGA (GPIO, strobes, trigger delay) in its
 * registers; the others live in the feature object, which the spectrometer makes once and hands
 * out on every request, and which model classes with the feature use too.
 *
 * <p>Where the driver has an implementation class of a feature interface, the feature object's
 * class derives from it, as the driver's own feature objects do, so that a proxy of that class
 * drives the simulation. Members of the implementation class beyond the interface fail as not
 * simulated, naming it.
 *
 * <p>Every member records its call in {@link com.corvane.standin.CallLog} and hands its result
 * through {@code CallLog.returned}. A value that the device does not accept (a pin, channel,
 * module or setting out of range) throws {@link IllegalArgumentException} or
 * {@link IndexOutOfBoundsException}, as the driver's features do. All members are thread-safe.
 */
public final class Features {
    private Features() {
    }

    /**
     * A new feature object of the kind for the spectrometer (also one its simulated model lacks,
     * for a model class that has the feature itself).
     */
    public static Object make(FeatureKind kind, SimulatedSpectrometer s) {
        switch (kind) {
            case GPIO: return new SimulatedGPIO(s);
            case SATURATION_THRESHOLD: return new SimulatedSaturationThreshold(s);
            case SPI_BUS: return new SimulatedSPIBus();
            case LIGHT_SOURCE: return new SimulatedLightSource(s);
            case SINGLE_STROBE: return new SimulatedSingleStrobe(s.registers());
            case CONTINUOUS_STROBE: return new SimulatedContinuousStrobe(s);
            case CURRENT_OUT: return new SimulatedCurrentOut();
            case BOARD_TEMPERATURE: return new SimulatedBoardTemperature(s);
            case DETECTOR_TEMPERATURE: return new SimulatedDetectorTemperature(s);
            case ANALOG_OUT: return new SimulatedAnalogOut();
            case ANALOG_IN: return new SimulatedAnalogIn((SimulatedAnalogOut) s.unit(FeatureKind.ANALOG_OUT));
            case LOTREL: return new SimulatedLotrelFunctions();
            case LOTREL_EXTERNAL_TEMPERATURE: return new SimulatedExternalTemperature();
            case UV_VIS_LIGHT_SOURCE: return new SimulatedUvVisLightSource();
            case PIXEL_BINNING: return new SimulatedPixelBinning(s);
            case SPECTRUM_TYPE: return new SimulatedSpectrumTypeSelect(s);
            case EXTERNAL_TRIGGER_DELAY: return new SimulatedExternalTriggerDelay(s.registers());
            case I2C_BUS: return new SimulatedI2CBus();
            case HIGH_GAIN_MODE: return new SimulatedHighGainMode(s);
            case IRRADIANCE_CALIBRATION_FACTOR: return new SimulatedIrradianceCalibrationFactor(s);
            case NONLINEARITY_CORRECTION: return new SimulatedNonlinearityCorrectionProvider(s);
            case STRAY_LIGHT_CORRECTION: return new SimulatedStrayLightCorrection(s);
            case VERSION: return new SimulatedVersion(s);
            case WAVELENGTH_CALIBRATION: return new SimulatedWavelengthCalibrationProvider(s);
            case THERMO_ELECTRIC: return new SimulatedThermoElectric(s);
            case HOVRIN: return new SimulatedHovrin();
            case INTERNAL_TRIGGER: return new SimulatedInternalTrigger();
            case DATA_BUFFER: return new SimulatedDataBuffer(s);
            default: throw new IllegalArgumentException("no simulation of " + kind);
        }
    }

    /** Refuses a channel other than 0: the simulated spectrometers have one channel. */
    static void checkChannel(int channel) {
        Simulation.checkSingleChannel(channel);
    }

    static void checkRange(String what, long value, long minimum, long maximum) {
        if (value < minimum || value > maximum) {
            throw new IllegalArgumentException(
                what + " " + value + " out of range [" + minimum + ", " + maximum + "]");
        }
    }
}
