package com.corvane.standin.fpga;

import com.corvane.standin.CallLog;
import com.corvane.standin.device.SimulatedCooler;
import com.corvane.standin.device.SimulatedEeprom;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.standin.device.SimulatedStatus;
import com.corvane.ulvodriver.constants.ExternalTriggerMode;
import com.corvane.ulvodriver.features.exposureimage.ExposureListener;
import com.corvane.ulvodriver.interfaces.IntegrationTimeChangeListener;
import com.corvane.ulvodriver.spectra.SpectrometerExposure;
import com.corvane.ulvodriver.spectra.Spectrum;
import java.util.function.IntFunction;
import java.util.function.Supplier;

/** Members of {@link SimulatedFpgaModel}: cooled models: saturation intensity, cooling, exposure imaging. */
abstract class FpgaCooledMembers extends FpgaJopalMembers {
    private int saturationIntensity;
    private boolean saveTecState;
    private int mode2D = 0; // 0: 1-D mode; otherwise the 2-D integration time in microseconds
    private SpectrometerExposure lastExposure;

    FpgaCooledMembers(String modelName, IntFunction<ExternalTriggerMode> triggerMode, int[] triggerModes,
            Supplier<? extends SimulatedStatus> status) {
        super(modelName, triggerMode, triggerModes, status);
    }

    // ---- cooled models: saturation intensity, cooling, exposure imaging -------------------

    private SimulatedCooler cooler;

    private synchronized SimulatedCooler cooler() {
        SimulatedSpectrometer d = device();
        if (cooler == null) {
            cooler = d.cooler() != null ? d.cooler() : new SimulatedCooler();
        }
        return cooler;
    }

    /** Sets the intensity (counts) at which the detector saturates; the text is the write key. */
    public synchronized boolean setSaturationIntensity(int counts, String key) {
        rec("setSaturationIntensity", counts, key);
        SimulatedSpectrometer d = device();
        if (counts < 1 || counts > d.maximumIntensity()) {
            return CallLog.returned(false);
        }
        saturationIntensity = counts;
        d.setSaturationThreshold(counts);
        return CallLog.returned(true);
    }

    public synchronized int getSaturationIntensity() {
        rec("getSaturationIntensity");
        SimulatedSpectrometer d = device();
        return CallLog.returned(saturationIntensity == 0 ? d.maximumIntensity() : saturationIntensity);
    }

    public void setTECEnable(boolean on) {
        rec("setTECEnable", on);
        cooler().setCoolerOn(on);
    }

    public void setFanEnable(boolean on) {
        rec("setFanEnable", on);
        cooler().setFanOn(on);
    }

    public double getDetectorTemperatureCelsius() {
        rec("getDetectorTemperatureCelsius");
        return CallLog.returned(cooler().temperatureCelsius());
    }

    public double getDetectorTemperatureSetPointCelsius() {
        rec("getDetectorTemperatureSetPointCelsius");
        return CallLog.returned(cooler().setPointCelsius());
    }

    public void setDetectorSetPointCelsius(double celsius) {
        rec("setDetectorSetPointCelsius", celsius);
        cooler().setSetPointCelsius(celsius);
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

    public synchronized boolean isSaveTECStateEnabled() {
        rec("isSaveTECStateEnabled");
        return CallLog.returned(saveTecState);
    }

    /** Keeps the cooler's set point, cooler and fan switches in the device for its next opening. */
    public void saveTECState() {
        rec("saveTECState");
        SimulatedSpectrometer d = device();
        SimulatedCooler c = cooler();
        d.eeprom().write(SimulatedEeprom.COOLER_STATE, c.savedState());
        synchronized (this) {
            saveTecState = true;
        }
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
        boolean twoD;
        synchronized (this) {
            twoD = mode2D != 0;
        }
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
        synchronized (this) {
            mode2D = micros;
        }
    }

    /** Switches back to 1-D spectra with the given integration time (us). */
    public void set1DMode(int micros) {
        rec("set1DMode", micros);
        setIntegration(micros);
        synchronized (this) {
            mode2D = 0;
        }
    }

    public boolean has1DMode() {
        rec("has1DMode");
        device();
        return CallLog.returned(true);
    }

    public synchronized boolean is1DMode() {
        rec("is1DMode");
        device();
        return CallLog.returned(mode2D == 0);
    }

    public synchronized boolean is2DMode() {
        rec("is2DMode");
        device();
        return CallLog.returned(mode2D != 0);
    }

    public synchronized int get2DintegrationTime() {
        rec("get2DintegrationTime");
        device();
        return CallLog.returned(mode2D);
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
