package com.corvane.standin.fpga;

import com.corvane.standin.CallLog;
import com.corvane.standin.device.FeatureKind;
import com.corvane.standin.device.SimulatedCooler;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.standin.device.SimulatedStatus;
import com.corvane.ulvodriver.constants.ExternalTriggerMode;
import com.corvane.ulvodriver.features.exposureimage.ExposureListener;
import com.corvane.ulvodriver.features.thermoelectric.ThermoElectric;
import com.corvane.ulvodriver.interfaces.IntegrationTimeChangeListener;
import com.corvane.ulvodriver.spectra.SpectrometerExposure;
import com.corvane.ulvodriver.spectra.Spectrum;
import java.util.function.IntFunction;
import java.util.function.Supplier;

/**
 * Members of {@link SimulatedFpgaModel}: cooled models: saturation intensity, cooling, exposure
 * imaging. The cooling is the open device's thermo-electric cooling (also where the simulated
 * model has none), with its saturation intensity, the device's saturation threshold; the imaging
 * mode is the device's too. The last exposure is the one this object made.
 */
abstract class FpgaCooledMembers extends FpgaJopalMembers {
    private SpectrometerExposure lastExposure;

    /** The device's imaging mode: 0 for 1-D spectra, otherwise the 2-D integration time in microseconds. */
    static final class ImagingMode {
        int mode2D;
    }

    FpgaCooledMembers(String modelName, IntFunction<ExternalTriggerMode> triggerMode, int[] triggerModes,
            Supplier<? extends SimulatedStatus> status) {
        super(modelName, triggerMode, triggerModes, status);
    }

    // ---- cooled models: saturation intensity, cooling, exposure imaging -------------------

    private ThermoElectric cooling() {
        return (ThermoElectric) unit(FeatureKind.THERMO_ELECTRIC);
    }

    private ImagingMode imaging() {
        return device().part(ImagingMode.class, ImagingMode::new);
    }

    /** Sets the intensity (counts) at which the detector saturates; the text is the write key. */
    public boolean setSaturationIntensity(int counts, String key) {
        rec("setSaturationIntensity", counts, key);
        ThermoElectric c = cooling();
        return CallLog.returned(CallLog.quietly(() -> c.setSaturationIntensity(counts, key)));
    }

    public int getSaturationIntensity() {
        rec("getSaturationIntensity");
        ThermoElectric c = cooling();
        return CallLog.returned(CallLog.quietly(c::getSaturationIntensity));
    }

    public void setTECEnable(boolean on) {
        rec("setTECEnable", on);
        ThermoElectric c = cooling();
        quiet(() -> c.setTECEnable(on));
    }

    public void setFanEnable(boolean on) {
        rec("setFanEnable", on);
        ThermoElectric c = cooling();
        quiet(() -> c.setFanEnable(on));
    }

    public double getDetectorTemperatureCelsius() {
        rec("getDetectorTemperatureCelsius");
        ThermoElectric c = cooling();
        return CallLog.returned(CallLog.quietly(c::getDetectorTemperatureCelsius));
    }

    public double getDetectorTemperatureSetPointCelsius() {
        rec("getDetectorTemperatureSetPointCelsius");
        ThermoElectric c = cooling();
        return CallLog.returned(CallLog.quietly(c::getDetectorTemperatureSetPointCelsius));
    }

    public void setDetectorSetPointCelsius(double celsius) {
        rec("setDetectorSetPointCelsius", celsius);
        ThermoElectric c = cooling();
        quiet(() -> c.setDetectorSetPointCelsius(celsius));
    }

    public double getSetPointMinimumCelsius() {
        rec("getSetPointMinimumCelsius");
        return CallLog.returned(SimulatedCooler.SET_POINT_MINIMUM);
    }

    public double getSetPointMaximumCelsius() {
        rec("getSetPointMaximumCelsius");
        return CallLog.returned(SimulatedCooler.SET_POINT_MAXIMUM);
    }

    public double getSetPointIncrementCelsius() {
        rec("getSetPointIncrementCelsius");
        return CallLog.returned(SimulatedCooler.SET_POINT_INCREMENT);
    }

    public boolean isSaveTECStateEnabled() {
        rec("isSaveTECStateEnabled");
        ThermoElectric c = cooling();
        return CallLog.returned(CallLog.quietly(c::isSaveTECStateEnabled));
    }

    /** Keeps the cooler's switch and set point in the device for its next opening. */
    public void saveTECState() {
        rec("saveTECState");
        ThermoElectric c = cooling();
        quiet(c::saveTECState);
    }

    public void addExposureListener(ExposureListener l) {
        rec("addExposureListener", l);
        addListener(l);
    }

    public void removeExposureListener(ExposureListener l) {
        rec("removeExposureListener", l);
        removeListener(l);
    }

    /** The detector's height in rows of pixels (its width is the spectrum's pixel count). */
    static final int CCD_ROWS = 64;

    public int getCcdWidth() {
        rec("getCcdWidth");
        return CallLog.returned(device().pixels());
    }

    public int getCcdHeight() {
        rec("getCcdHeight");
        device();
        return CallLog.returned(CCD_ROWS);
    }

    public synchronized SpectrometerExposure getLastExposure() {
        rec("getLastExposure");
        device();
        return CallLog.returned(lastExposure);
    }

    /** An exposure of the detector made from a spectrum: every row of the image reads the spectrum. */
    public SpectrometerExposure getJorvaleExposure(Spectrum spectrum) {
        rec("getJorvaleExposure", spectrum);
        SimulatedSpectrometer d = device();
        if (spectrum == null) {
            throw new IllegalArgumentException(modelName + ": no spectrum given");
        }
        double[] values = CallLog.quietly(spectrum::getSpectrum);
        int micros = actualIntegrationMicros();
        boolean twoD = mode2D() != 0;
        SimulatedExposure e = CallLog.quietly(() -> new SimulatedExposure(values, twoD ? CCD_ROWS : 1, micros));
        synchronized (this) {
            lastExposure = e;
        }
        for (Object l : listenersSnapshot()) {
            if (l instanceof ExposureListener) {
                ((ExposureListener) l).newSpectrometerExposure(e);
            }
        }
        return CallLog.returned(e);
    }

    /** Switches to 2-D imaging with the given integration time of the whole frame (us). */
    public void set2DMode(int micros) {
        rec("set2DMode", micros);
        SimulatedSpectrometer d = device();
        checkRange("2-D integration time (us)", micros, d.minimumIntegrationMicros(), d.maximumIntegrationMicros());
        ImagingMode m = imaging();
        synchronized (m) {
            m.mode2D = micros;
        }
    }

    /** Switches back to 1-D spectra with the given integration time (us). */
    public void set1DMode(int micros) {
        rec("set1DMode", micros);
        setIntegration(micros);
        ImagingMode m = imaging();
        synchronized (m) {
            m.mode2D = 0;
        }
    }

    public boolean has1DMode() {
        rec("has1DMode");
        device();
        return CallLog.returned(true);
    }

    public boolean is1DMode() {
        rec("is1DMode");
        return CallLog.returned(mode2D() == 0);
    }

    public boolean is2DMode() {
        rec("is2DMode");
        return CallLog.returned(mode2D() != 0);
    }

    public int get2DintegrationTime() {
        rec("get2DintegrationTime");
        return CallLog.returned(mode2D());
    }

    private int mode2D() {
        ImagingMode m = imaging();
        synchronized (m) {
            return m.mode2D;
        }
    }

    public void addIntegrationTimeChangeListener(IntegrationTimeChangeListener l) {
        rec("addIntegrationTimeChangeListener", l);
        addListener(l);
    }

    public void removeIntegrationTimeChangeListener(IntegrationTimeChangeListener l) {
        rec("removeIntegrationTimeChangeListener", l);
        removeListener(l);
    }
}
