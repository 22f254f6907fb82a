package com.corvane.standin.device;

import com.corvane.standin.CallLog;
import com.corvane.standin.Quote;
import com.corvane.standin.features.Features;
import com.corvane.ulvodriver.spectra.Spectrum;
import com.corvane.ulvodriver.spectrometer.Bench;
import com.corvane.ulvodriver.spectrometer.Coefficients;
import com.corvane.ulvodriver.spectrometer.Detector;
import com.corvane.ulvodriver.spectrometer.FPGARegisters;
import java.util.EnumMap;
import java.util.Locale;
import java.util.Map;
import java.util.Random;
import java.util.function.Function;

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
 * <p>Settings beyond those, all off or neutral when the spectrometer is opened (so that a
 * spectrum with the opening settings is the plain one above):
 * <ul>
 * <li>Pixel binning by a factor f (models with pixel binning): the detector reads groups of f
 *     neighbouring pixels as one (light and dark current add, the offset is the group's mean),
 *     so a spectrum has {@code pixels / f} values and {@code darkPixels / f} masked ones, and
 *     each wavelength is the mean of its group's.</li>
 * <li>High gain (models with a high-gain mode) multiplies the collected signal by
 *     {@value #HIGH_GAIN}.</li>
 * <li>The lamp level (the light-source feature's first lamp): the fraction of the lamp's light
 *     that reaches the slit.</li>
 * <li>Corrections, applied to the mean over the scans before the boxcar: nonlinearity (the signal
 *     above the dark level, the mean of the masked pixels, is divided by the nonlinearity
 *     polynomial of the calibration), stray light (while the calibration's stray-light value or
 *     slope is non-zero: {@code value + slope * p / (n - 1)} percent of the mean signal is
 *     subtracted from every pixel) and electrical dark (the dark level is subtracted).</li>
 * <li>Raw spectra (models with spectrum types): one scan, no boxcar and no correction.</li>
 * <li>A saturation threshold (counts at or above which a scan counts as saturated; by default the
 *     maximum intensity).</li>
 * </ul>
 *
 * <p>The calibration in use (the driver's buffer) is loaded from the device's non-volatile memory
 * ({@link SimulatedEeprom}) when the spectrometer is opened; changing it changes the wavelengths
 * at once, while the memory keeps what was last written to it.
 *
 * <p>The settings that the FPGA keeps (clocks, strobes, strobe enable, trigger mode and delay, GPIO
 * pins) live in the device's {@link SimulatedFpgaRegisters}; the integration clock there shows the
 * integration time as the FPGA counts it (microseconds up to 65535 us, milliseconds above). State
 * that only some model classes reach (an FPGA model's adapter, a gated model's gate) is kept in the
 * device too ({@link #part}), and so are the feature objects of features that a model class has
 * itself where the simulated model lacks them ({@link #unit}): every object on the device reads
 * what another one set.
 *
 * <p>Everything but the cooler is deterministic: the noise generator is seeded from the serial
 * number when the spectrometer is opened, and all arithmetic is plain IEEE or {@link StrictMath},
 * so the same sequence of calls gives the same spectra on every run and machine.
 *
 * <p>Settings and acquisition are synchronized on the spectrometer; model properties are
 * immutable.
 */
public final class SimulatedSpectrometer implements ModelDevice {
    public static final int DEFAULT_INTEGRATION_MICROS = 100_000;
    public static final int MAXIMUM_SCANS_TO_AVERAGE = 65_535;
    /** Signal multiplier of the high-gain mode. */
    public static final double HIGH_GAIN = 4.0;

    private final SimulatedModel model;
    private final String serialNumber;
    private final Random noise;
    /** Electrical offset of each pixel in counts (fixed pattern). */
    private final double[] offset;
    /** Lamp light reaching each pixel in counts per second. */
    private final double[] light;
    private final SimulatedEeprom eeprom;
    /** The detector's cooler; only models with thermo-electric cooling hand it out as a feature. */
    private final SimulatedCooler cooler;
    private final SimulatedFpgaRegisters registers = new SimulatedFpgaRegisters();

    // The calibration in use (the driver's buffer).
    /** Wavelength calibration c0..c3 as the spectrometer reports it, and the wavelengths it gives. */
    private final double[] coefficients;
    private final double[] wavelengths;
    private final double[] nonlinearity = new double[8];
    private int nonlinearityOrder;
    private double strayLight;
    private double strayLightSlope;

    /** The model name the device answers: its model's, or the model class it was last opened as. */
    private String name;
    /** The trigger modes of the model named: those the Wrapper takes on the device. */
    private TriggerModes triggerModes = TriggerModes.DEVICE;
    private int integrationMicros = DEFAULT_INTEGRATION_MICROS;
    private int scansToAverage = 1;
    private int boxcarWidth = 0;
    private int timeoutMillis = 0;
    private boolean spectrumValid;
    private boolean saturated;
    /** Whether the detector is switched on (it is when the device is made). */
    private boolean powered = true;

    private boolean correctElectricalDark;
    private boolean correctNonlinearity;
    private boolean autoToggleStrobeLamp;
    private int triggersReceived;
    private int binning = 1;
    private boolean highGain;
    private boolean rawSpectra;
    private int saturationThreshold;
    /** Fraction of the lamp's light that reaches the slit (the lamp's enable and intensity). */
    private double lampLevel = 1.0;

    /** Mean and standard deviation of one scan per (binned) pixel, for the integration time {@code preparedFor}. */
    private double[] mean;
    private double[] sigma;
    private int preparedFor = -1;

    private int spareDraw;
    private boolean haveSpareDraw;

    /** Feature objects and records handed out, made once each. */
    private final Map<FeatureKind, Object> features = new EnumMap<>(FeatureKind.class);
    private final Map<FeatureKind, Object> facades = new EnumMap<>(FeatureKind.class);
    private final Map<Class<?>, Object> parts = new java.util.HashMap<>();
    private Bench bench;
    private Detector detector;

    /**
     * Makes spectrometer number {@code number} (0-based) of the simulated bus in its opening state.
     * The objects that open a number of the bus share its one device, {@link Simulation#device}.
     */
    public SimulatedSpectrometer(int number) {
        this(number, "SIM");
    }

    /**
     * Makes a spectrometer of model number {@code number} whose serial number has the given
     * prefix: a device of another family (binary-protocol, network) is built like bus device
     * {@code number} but is a device of its own, so it must not answer that device's serial number,
     * by which its memory and plug-ins are found.
     */
    public SimulatedSpectrometer(int number, String serialPrefix) {
        model = SimulatedModel.forSpectrometer(number);
        name = model.name;
        serialNumber = String.format(Locale.ROOT, "%s%05d", serialPrefix, number + 1);
        noise = new Random(seedOf(serialNumber));
        eeprom = Simulation.eepromOf(serialNumber, model);
        int n = model.pixels;

        // The lamp is imaged through the true dispersion of the optics, the factory calibration.
        double[] trueWavelengths = new double[n];
        double[] factory = model.wavelengthCoefficients();
        for (int p = 0; p < n; p++) {
            trueWavelengths[p] = polynomial(factory, p);
        }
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

        coefficients = factory;
        wavelengths = new double[n];
        loadCalibration();

        cooler = new SimulatedCooler();
        cooler.restore(eeprom.read(SimulatedEeprom.COOLER_STATE));
        programIntegrationClock();
        saturationThreshold = model.maximumIntensity;
        mean = new double[n];
        sigma = new double[n];
        Simulation.opened(this);
    }

    public SimulatedModel model() {
        return model;
    }

    public String modelName() {
        return model.name;
    }

    @Override
    public String serialNumber() {
        return serialNumber;
    }

    /** The serial number lives in memory slot 0, which no caller may write. */
    @Override
    public void setSerialNumber(String serialNumber) {
        eeprom.write(SimulatedEeprom.SERIAL_NUMBER, serialNumber);
    }

    @Override
    public int ccdPixels() {
        return model.pixels;
    }

    @Override
    public int ccdDarkPixels() {
        return model.darkPixels;
    }

    /** The name the device answers (at first its model's, {@link #modelName}). */
    public synchronized String name() {
        return name;
    }

    /**
     * A model class ({@code Pemrick}, ...) that takes the device's own trigger modes opened the
     * device: it answers that model's name from now on.
     */
    public void openedAs(String modelClassName) {
        openedAs(modelClassName, TriggerModes.DEVICE);
    }

    /**
     * A model class opened the device: it answers that model's name from now on, and takes that
     * model's trigger modes where an object without modes of its own (the Wrapper) sets one.
     */
    public synchronized void openedAs(String modelClassName, TriggerModes modes) {
        name = modelClassName;
        triggerModes = modes;
    }

    /** The trigger modes of the model the device answers as ({@link #name}). */
    public synchronized TriggerModes triggerModes() {
        return triggerModes;
    }

    public String firmwareVersion() {
        return model.firmwareVersion;
    }

    /** Pixels of a spectrum with the current binning. */
    public synchronized int pixels() {
        return model.pixels / binning;
    }

    /** Masked pixels at the start of a spectrum with the current binning. */
    public synchronized int darkPixels() {
        return model.darkPixels / binning;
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
        programIntegrationClock();
    }

    /** The period of the FPGA's integration base clock for a time, in us: 1 up to 65535 us, else 1000. */
    public static int integrationClockBase(long micros) {
        return micros <= SimulatedFpgaRegisters.MAXIMUM ? 1 : 1000;
    }

    /** Sets the FPGA's integration clock to the integration time. */
    private void programIntegrationClock() {
        int base = integrationClockBase(integrationMicros);
        registers.hold(FPGARegisters.FPGA_INT_BASE_CLOCK, base);
        registers.hold(FPGARegisters.FPGA_INT_CLOCK, integrationMicros / base);
    }

    /** The FPGA's register file, where the device keeps its clocks, strobes, trigger and GPIO settings. */
    public SimulatedFpgaRegisters registers() {
        return registers;
    }

    /**
     * Writes a register over the bus. A write to the integration clock sets the integration time it
     * then counts (base times timer) when the model takes that time.
     */
    public synchronized void writeRegister(byte address, int value) {
        registers.write(address, value);
        if (address == FPGARegisters.FPGA_INT_BASE_CLOCK || address == FPGARegisters.FPGA_INT_CLOCK) {
            long micros = (long) registers.read(FPGARegisters.FPGA_INT_BASE_CLOCK)
                * registers.read(FPGARegisters.FPGA_INT_CLOCK);
            if (micros >= model.minimumIntegrationMicros && micros <= model.maximumIntegrationMicros) {
                integrationMicros = (int) micros;
            }
        }
    }

    /**
     * Sets the continuous strobe's period (checked by the caller against its own range) over the
     * two 16-bit halves of its register pair.
     */
    public void setContinuousStrobeCounts(int counts) {
        synchronized (registers) {
            registers.write(FPGARegisters.FPGA_CSTROBE_MSW, counts >>> 16);
            registers.write(FPGARegisters.FPGA_CSTROBE_LSW, counts & 0xFFFF);
        }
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

    /** Whether any scan of the last spectrum reached the saturation threshold. */
    public synchronized boolean saturated() {
        return saturated;
    }

    /** Coefficient k (0..3) of the wavelength calibration in use. */
    public synchronized double wavelengthCoefficient(int k) {
        return coefficients[k];
    }

    public synchronized double wavelength(int pixel) {
        int n = pixels();
        if (pixel < 0 || pixel >= n) {
            throw new IndexOutOfBoundsException(
                "pixel " + pixel + " out of range [0, " + (n - 1) + "]");
        }
        return binning == 1 ? wavelengths[pixel] : binnedWavelength(pixel, binning);
    }

    /** A new array of the wavelength of every pixel, with the current binning. */
    public synchronized double[] wavelengths() {
        return binning == 1 ? wavelengths.clone() : wavelengthsForBinning(binning);
    }

    // ---- binning, gain, spectrum type, saturation threshold ------------------------------

    public synchronized int binningFactor() {
        return binning;
    }

    /** Sets the binning factor, from 1 to the model's largest. */
    public synchronized void setBinningFactor(int factor) {
        checkBinning(factor);
        if (factor != binning) {
            binning = factor;
            preparedFor = -1;
        }
    }

    /** Pixels of a spectrum binned by {@code factor}. */
    public int pixelCountForBinning(int factor) {
        checkBinning(factor);
        return model.pixels / factor;
    }

    /** The wavelengths of a spectrum binned by {@code factor}. */
    public synchronized double[] wavelengthsForBinning(int factor) {
        checkBinning(factor);
        double[] w = new double[model.pixels / factor];
        for (int q = 0; q < w.length; q++) {
            w[q] = binnedWavelength(q, factor);
        }
        return w;
    }

    private void checkBinning(int factor) {
        if (factor < 1 || factor > model.maximumBinningFactor) {
            throw new IllegalArgumentException("binning factor " + factor + " out of range [1, "
                + model.maximumBinningFactor + "]");
        }
    }

    private double binnedWavelength(int q, int factor) {
        double sum = 0.0;
        for (int p = q * factor; p < (q + 1) * factor; p++) {
            sum += wavelengths[p];
        }
        return sum / factor;
    }

    public synchronized boolean highGain() {
        return highGain;
    }

    public synchronized void setHighGain(boolean on) {
        if (on != highGain) {
            highGain = on;
            preparedFor = -1;
        }
    }

    public synchronized double lampLevel() {
        return lampLevel;
    }

    /** Dims the lamp in front of the slit: 1 is full light, 0 none. */
    public synchronized void setLampLevel(double level) {
        if (level != lampLevel) {
            lampLevel = level;
            preparedFor = -1;
        }
    }

    public synchronized boolean rawSpectra() {
        return rawSpectra;
    }

    /** Raw spectra are single scans without boxcar or corrections. */
    public synchronized void setRawSpectra(boolean raw) {
        rawSpectra = raw;
    }

    public synchronized int saturationThreshold() {
        return saturationThreshold;
    }

    public synchronized void setSaturationThreshold(int counts) {
        if (counts < 1 || counts > model.maximumIntensity) {
            throw new IllegalArgumentException("saturation threshold " + counts + " out of range [1, "
                + model.maximumIntensity + "]");
        }
        saturationThreshold = counts;
    }

    // ---- corrections, strobe, triggering -------------------------------------------------

    public synchronized boolean correctElectricalDark() {
        return correctElectricalDark;
    }

    public synchronized void setCorrectElectricalDark(boolean on) {
        correctElectricalDark = on;
    }

    public synchronized boolean correctNonlinearity() {
        return correctNonlinearity;
    }

    public synchronized void setCorrectNonlinearity(boolean on) {
        correctNonlinearity = on;
    }

    /** Whether stray light is corrected: while the calibration holds a stray-light value or slope. */
    public synchronized boolean correctStrayLight() {
        return strayLight != 0.0 || strayLightSlope != 0.0;
    }

    /** 1 while the strobe (lamp) output is enabled, else 0. */
    public int strobeEnable() {
        return registers.read(FPGARegisters.FPGA_STROBE_ENABLE) != 0 ? 1 : 0;
    }

    public void setStrobeEnable(boolean on) {
        registers.write(FPGARegisters.FPGA_STROBE_ENABLE, on ? 1 : 0);
    }

    public synchronized boolean autoToggleStrobeLamp() {
        return autoToggleStrobeLamp;
    }

    public synchronized void setAutoToggleStrobeLamp(boolean on) {
        autoToggleStrobeLamp = on;
    }

    /** The trigger mode, as the FPGA's register holds it (an FPGA model may set its edge mode, 4). */
    public int triggerMode() {
        return registers.read(FPGARegisters.FPGA_HARDWARE_TRIG_MODE);
    }

    /**
     * Sets the trigger mode as the model that the device answers as takes it: the model class that
     * opened it last, or its own model while no model class opened it.
     */
    public synchronized void setTriggerMode(int mode) {
        setTriggerMode(triggerModes, mode);
    }

    /** Sets the trigger mode where {@code modes} has it (a model object's, its class's modes). */
    public void setTriggerMode(TriggerModes modes, int mode) {
        modes.check(mode);
        registers.write(FPGARegisters.FPGA_HARDWARE_TRIG_MODE, mode);
    }

    /** Delivers a trigger; in free-running mode (0) the spectrometer waits for none and refuses it. */
    public synchronized void trigger() {
        if (triggerMode() == 0) {
            throw new IllegalStateException("spectrometer " + serialNumber
                + " is free running (trigger mode 0) and takes no trigger");
        }
        triggersReceived++;
    }

    public synchronized int triggersReceived() {
        return triggersReceived;
    }

    /** The cooler, or null when the model has none. */
    public SimulatedCooler cooler() {
        return model.has(FeatureKind.THERMO_ELECTRIC) ? cooler : null;
    }

    /**
     * The detector's cooler, also where the simulated model has no cooling: a model class with
     * cooling of its own (an FPGA model) drives it there.
     */
    public SimulatedCooler detectorCooler() {
        return cooler;
    }

    /** Keeps the cooler's state in the device, to be restored when it is opened again. */
    public void saveCoolerState() {
        eeprom.write(SimulatedEeprom.COOLER_STATE, cooler.savedState());
    }

    public SimulatedEeprom eeprom() {
        return eeprom;
    }

    @Override
    public SimulatedEeprom memory() {
        return eeprom;
    }

    /** Sets the strobe delay register (µs after the start of an integration). */
    @Override
    public void setStrobeDelayMicros(int micros) {
        if (micros < 0 || micros > SimulatedFpgaRegisters.MAXIMUM) {
            throw new IllegalArgumentException(
                "strobe delay " + micros + " out of range [0, " + SimulatedFpgaRegisters.MAXIMUM + "]");
        }
        registers.write(FPGARegisters.FPGA_ADC_TRIGGER_DELAY, micros);
    }

    @Override
    public synchronized void setPowered(boolean on) {
        powered = on;
    }

    private void checkPowered() {
        if (!powered) {
            throw new IllegalStateException("spectrometer " + serialNumber
                + " is powered down and takes no scan: switch its power on first");
        }
    }

    /** Where the status bytes hold the strobe, cooler and fan switches (see {@link #statusBytes()}). */
    public static final int STATUS_STROBE = 6;
    public static final int STATUS_COOLER = 7;
    public static final int STATUS_FAN = 8;

    /**
     * Status bytes: integration time (int, µs), pixel count (short), then the strobe, cooler and
     * fan switches (one byte each, 0 or 1).
     */
    public static byte[] statusBytes(int integrationMicros, int pixels, boolean strobe, boolean coolerOn,
            boolean fanOn) {
        return java.nio.ByteBuffer.allocate(9).putInt(integrationMicros).putShort((short) pixels)
            .put((byte) (strobe ? 1 : 0)).put((byte) (coolerOn ? 1 : 0)).put((byte) (fanOn ? 1 : 0)).array();
    }

    @Override
    public byte[] statusBytes() {
        SimulatedCooler c = cooler();
        return statusBytes(integrationMicros(), pixels(), strobeEnable() != 0, c != null && c.coolerOn(),
            c != null && c.fanOn());
    }

    @Override
    public synchronized void loadConfiguration() {
        if (bench != null) {
            ((SimulatedBench) bench).load(eeprom.read(SimulatedEeprom.BENCH));
        }
    }

    @Override
    public synchronized void storeConfiguration() {
        eeprom.write(SimulatedEeprom.BENCH, ((SimulatedBench) bench()).slotText());
    }

    // ---- calibration -------------------------------------------------------------------

    /** The wavelength calibration in use, c0..c3. */
    public synchronized double[] wavelengthCalibration() {
        return coefficients.clone();
    }

    /** Replaces the wavelength calibration in use; the wavelengths follow. */
    public synchronized void setWavelengthCalibration(double[] c) {
        System.arraycopy(c, 0, coefficients, 0, 4);
        for (int p = 0; p < wavelengths.length; p++) {
            wavelengths[p] = polynomial(coefficients, p);
        }
    }

    /** Replaces the wavelength of every (unbinned) pixel; the coefficients stay as they are. */
    public synchronized void setWavelengths(double[] w) {
        if (w == null || w.length != model.pixels) {
            throw new IllegalArgumentException("expected " + model.pixels + " wavelengths, got "
                + (w == null ? "none" : Integer.toString(w.length)));
        }
        System.arraycopy(w, 0, wavelengths, 0, w.length);
    }

    /** The nonlinearity polynomial in use, n0..n7. */
    public synchronized double[] nonlinearityCalibration() {
        return nonlinearity.clone();
    }

    public synchronized int nonlinearityOrder() {
        return nonlinearityOrder;
    }

    public synchronized void setNonlinearityCalibration(double[] n, int order) {
        if (order < 0 || order > 7) {
            throw new IllegalArgumentException("nonlinearity order " + order + " out of range [0, 7]");
        }
        for (int k = 0; k < 8; k++) {
            nonlinearity[k] = k < n.length ? n[k] : 0.0;
        }
        nonlinearityOrder = order;
    }

    public synchronized double strayLight() {
        return strayLight;
    }

    public synchronized double strayLightSlope() {
        return strayLightSlope;
    }

    public synchronized void setStrayLight(double value, double slope) {
        strayLight = value;
        strayLightSlope = slope;
    }

    /** A new record of the calibration in use. */
    public Coefficients coefficientsFromBuffer() {
        double[] wl;
        double[] nl;
        int order;
        double stray;
        double slope;
        synchronized (this) {
            wl = coefficients.clone();
            nl = nonlinearity.clone();
            order = nonlinearityOrder;
            stray = strayLight;
            slope = strayLightSlope;
        }
        return record(wl, nl, order, stray, slope);
    }

    /** A new record of the calibration in the device's memory; fails when a slot holds no number. */
    public Coefficients coefficientsFromEeprom() {
        double[] wl = new double[4];
        double[] nl = new double[8];
        for (int k = 0; k < 4; k++) {
            wl[k] = numberIn(SimulatedEeprom.WAVELENGTH_0 + k);
        }
        for (int k = 0; k < 8; k++) {
            nl[k] = numberIn(SimulatedEeprom.NONLINEARITY_0 + k);
        }
        int order = (int) numberIn(SimulatedEeprom.NONLINEARITY_ORDER);
        return record(wl, nl, order, numberIn(SimulatedEeprom.STRAY_LIGHT),
            numberIn(SimulatedEeprom.STRAY_LIGHT_SLOPE));
    }

    /** Takes the selected parts of a record into the calibration in use. */
    public void setCoefficientsIntoBuffer(Coefficients c, boolean wavelength, boolean stray, boolean nonlinear) {
        Values v = valuesOf(c);
        synchronized (this) {
            if (nonlinear) {
                setNonlinearityCalibration(v.nl, v.order);
            }
            if (wavelength) {
                setWavelengthCalibration(v.wl);
            }
            if (stray) {
                setStrayLight(v.stray, v.slope);
            }
        }
    }

    /** Writes the selected parts of a record into the device's memory. */
    public void setCoefficientsIntoEeprom(Coefficients c, boolean wavelength, boolean stray, boolean nonlinear) {
        Values v = valuesOf(c);
        if (nonlinear && (v.order < 0 || v.order > 7)) {
            throw new IllegalArgumentException("nonlinearity order " + v.order + " out of range [0, 7]");
        }
        if (wavelength) {
            for (int k = 0; k < 4; k++) {
                eeprom.write(SimulatedEeprom.WAVELENGTH_0 + k, Double.toString(v.wl[k]));
            }
        }
        if (stray) {
            eeprom.write(SimulatedEeprom.STRAY_LIGHT, Double.toString(v.stray));
            eeprom.write(SimulatedEeprom.STRAY_LIGHT_SLOPE, Double.toString(v.slope));
        }
        if (nonlinear) {
            for (int k = 0; k < 8; k++) {
                eeprom.write(SimulatedEeprom.NONLINEARITY_0 + k, Double.toString(v.nl[k]));
            }
            eeprom.write(SimulatedEeprom.NONLINEARITY_ORDER, Integer.toString(v.order));
        }
    }

    private record Values(double[] wl, double[] nl, int order, double stray, double slope) {
    }

    /** Reads a record given by a caller without recording the reads as calls. */
    private static Values valuesOf(Coefficients c) {
        if (c == null) {
            throw new IllegalArgumentException("no coefficients given");
        }
        return CallLog.quietly(() -> new Values(c.getWlCoefficients(), c.getNlCoefficients(),
            c.getNlOrder(), c.getStrayLight(), c.getStrayLightSlope()));
    }

    private static Coefficients record(double[] wl, double[] nl, int order, double stray, double slope) {
        return CallLog.quietly(() -> {
            Coefficients c = new Coefficients();
            c.setWlCoefficients(wl);
            c.setNlCoefficients(nl);
            c.setNlOrder(order);
            c.setStrayLight(stray, slope);
            return c;
        });
    }

    private double numberIn(int slot) {
        String text = eeprom.read(slot);
        try {
            return Double.parseDouble(text.trim());
        } catch (NumberFormatException e) {
            // Not its cause: the parser's message holds the whole text.
            throw new IllegalStateException("EEPROM slot " + slot + " of " + serialNumber
                + " holds no number: " + Quote.text(text));
        }
    }

    /** Loads the calibration from the device's memory; values it cannot read stay at the factory's. */
    private void loadCalibration() {
        double[] nl = model.nonlinearityCoefficients();
        for (int k = 0; k < nl.length; k++) {
            nonlinearity[k] = nl[k];
        }
        nonlinearityOrder = nl.length - 1;
        for (int k = 0; k < 4; k++) {
            coefficients[k] = numberOr(SimulatedEeprom.WAVELENGTH_0 + k, coefficients[k]);
        }
        for (int k = 0; k < 8; k++) {
            nonlinearity[k] = numberOr(SimulatedEeprom.NONLINEARITY_0 + k, nonlinearity[k]);
        }
        int order = (int) numberOr(SimulatedEeprom.NONLINEARITY_ORDER, nonlinearityOrder);
        if (order >= 0 && order <= 7) {
            nonlinearityOrder = order;
        }
        strayLight = numberOr(SimulatedEeprom.STRAY_LIGHT, 0.0);
        strayLightSlope = numberOr(SimulatedEeprom.STRAY_LIGHT_SLOPE, 0.0);
        for (int p = 0; p < wavelengths.length; p++) {
            wavelengths[p] = polynomial(coefficients, p);
        }
    }

    private double numberOr(int slot, double fallback) {
        try {
            return numberIn(slot);
        } catch (IllegalStateException e) {
            return fallback;
        }
    }

    // ---- records and feature objects ---------------------------------------------------

    /** The bench record of the spectrometer (one object, made on first use). */
    public synchronized Bench bench() {
        if (bench == null) {
            bench = CallLog.quietly(() -> new SimulatedBench(eeprom.read(SimulatedEeprom.BENCH)));
        }
        return bench;
    }

    /** The detector record of the spectrometer (one object, made on first use). */
    public synchronized Detector detector() {
        if (detector == null) {
            detector = CallLog.quietly(() -> new SimulatedDetector(serialNumber, model));
        }
        return detector;
    }

    /** The feature object of one kind (made once), or null when the model lacks the feature. */
    public synchronized Object feature(FeatureKind kind) {
        return model.has(kind) ? unit(kind) : null;
    }

    /**
     * The feature object of one kind (made once), also where the simulated model lacks the
     * feature: a model class that has the feature itself (an FPGA model with analog outputs, say)
     * keeps its settings in the device all the same, where every object on the device reads them.
     */
    public synchronized Object unit(FeatureKind kind) {
        Object f = features.get(kind);
        if (f == null) {
            f = CallLog.quietly(() -> Features.make(kind, this));
            features.put(kind, f);
        }
        return f;
    }

    /**
     * The device's one object of class {@code type}, made by {@code make} on first use: state that
     * only some model classes reach (a gated model's gate, an FPGA model's adapter) and that every
     * object on the device shares.
     */
    public synchronized <T> T part(Class<T> type, java.util.function.Supplier<T> make) {
        Object p = parts.get(type);
        if (p == null) {
            p = CallLog.quietly(make::get);
            parts.put(type, p);
        }
        return type.cast(p);
    }

    /**
     * The facade object around the feature object of one kind (made once by {@code makeFacade}),
     * or null when the model lacks the feature.
     */
    public synchronized <F> Object facade(FeatureKind kind, Function<F, Object> makeFacade) {
        Object f = feature(kind);
        if (f == null) {
            return null;
        }
        Object facade = facades.get(kind);
        if (facade == null) {
            @SuppressWarnings("unchecked")
            F typed = (F) f;
            facade = CallLog.quietly(() -> makeFacade.apply(typed));
            facades.put(kind, facade);
        }
        return facade;
    }

    // ---- acquisition -------------------------------------------------------------------

    /** Acquires a new spectrum with the current settings. */
    public synchronized double[] acquire() {
        checkPowered();
        boolean raw = rawSpectra;
        int scans = raw ? 1 : scansToAverage;
        int w = raw ? 0 : boxcarWidth;
        double[] sums = scanSums(scans);
        double[] spectrum;
        if (raw || !corrects()) {
            spectrum = meanOverScansAndBoxcar(sums, scans, w);
        } else {
            double[] m = new double[sums.length];
            for (int p = 0; p < m.length; p++) {
                m[p] = sums[p] / scans;
            }
            correct(m);
            spectrum = boxcar(m, w);
        }
        spectrumValid = true;
        return spectrum;
    }

    /**
     * A new spectrum with the current settings ({@link #acquire}), into {@code into} when that is a
     * simulated spectrum, else a new one.
     */
    public Spectrum acquireSpectrum(Spectrum into) {
        return scanned(into, this::acquire);
    }

    /** One scan in whole counts (no averaging, smoothing or correction), whoever takes it. */
    @Override
    public Spectrum acquireRaw(Object model, Spectrum into) {
        return scanned(into, () -> {
            checkPowered();
            double[] scan = scanSums(1);
            spectrumValid = true;
            return scan;
        });
    }

    /**
     * The values {@code take} acquires as a spectrum, with the dark pixels and the saturation of
     * that acquisition: nothing another thread does to the device comes between them. The spectrum
     * is made after the device is let go.
     */
    private Spectrum scanned(Spectrum into, java.util.function.Supplier<double[]> take) {
        double[] values;
        int dark;
        boolean clipped;
        synchronized (this) {
            values = take.get();
            dark = darkPixels();
            clipped = saturated();
        }
        return SimulatedSpectrum.of(into, values, dark, clipped);
    }

    /** Averaging ends after each acquisition here, so there is never one in progress to stop. */
    public void stopAveraging() {
    }

    private boolean corrects() {
        return correctElectricalDark || correctNonlinearity || strayLight != 0.0 || strayLightSlope != 0.0;
    }

    /** The corrections, in place, on the mean over the scans. */
    private void correct(double[] m) {
        int n = m.length;
        int d = Math.min(darkPixels(), n);
        double dark = 0.0;
        for (int p = 0; p < d; p++) {
            dark += m[p];
        }
        dark = d > 0 ? dark / d : 0.0;
        if (correctNonlinearity) {
            for (int p = 0; p < n; p++) {
                double x = m[p] - dark;
                double read = polynomial(nonlinearity, nonlinearityOrder, x);
                if (read > 0.0) {
                    m[p] = dark + x / read;
                }
            }
        }
        if (strayLight != 0.0 || strayLightSlope != 0.0) {
            double signal = 0.0;
            for (int p = d; p < n; p++) {
                signal += m[p] - dark;
            }
            signal = n > d ? signal / (n - d) : 0.0;
            for (int p = d; p < n; p++) {
                double percent = strayLight + strayLightSlope * p / Math.max(1, n - 1);
                m[p] -= percent / 100.0 * signal;
            }
        }
        if (correctElectricalDark) {
            for (int p = 0; p < n; p++) {
                m[p] -= dark;
            }
        }
    }

    /** The sum over {@code scans} scans of every pixel, in whole counts. */
    private double[] scanSums(int scans) {
        prepare();
        int n = mean.length;
        double full = model.maximumIntensity;
        double threshold = saturationThreshold;
        double[] sum = new double[n];
        boolean clipped = false;
        for (int s = 0; s < scans; s++) {
            for (int p = 0; p < n; p++) {
                double v = Math.floor(mean[p] + sigma[p] * nextDeviate() + 0.5);
                if (v >= full) {
                    v = full;
                } else if (v < 0.0) {
                    v = 0.0;
                }
                if (v >= threshold) {
                    clipped = true;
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
        int f = binning;
        int n = model.pixels / f;
        if (mean.length != n) {
            mean = new double[n];
            sigma = new double[n];
        }
        if (f == 1 && !highGain && lampLevel == 1.0) {
            for (int p = 0; p < n; p++) {
                double collected = (model.darkCurrentPerSecond + light[p]) * seconds;
                mean[p] = offset[p] + collected;
                sigma[p] = StrictMath.sqrt(collected + read2);
            }
        } else {
            double gain = highGain ? HIGH_GAIN : 1.0;
            for (int q = 0; q < n; q++) {
                double collected = 0.0;
                double groupOffset = 0.0;
                for (int p = q * f; p < (q + 1) * f; p++) {
                    collected += (model.darkCurrentPerSecond + lampLevel * light[p]) * seconds;
                    groupOffset += offset[p];
                }
                mean[q] = groupOffset / f + gain * collected;
                sigma[q] = StrictMath.sqrt(gain * gain * collected + read2);
            }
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

    /** Moving average over pixels p - w .. p + w (fewer at the ends) of corrected values. */
    private static double[] boxcar(double[] m, int w) {
        int n = m.length;
        if (w == 0) {
            return m;
        }
        double[] out = new double[n];
        for (int p = 0; p < n; p++) {
            int lo = Math.max(0, p - w);
            int hi = Math.min(n - 1, p + w);
            double sum = 0.0;
            for (int k = lo; k <= hi; k++) {
                sum += m[k];
            }
            out[p] = sum / (hi - lo + 1);
        }
        return out;
    }

    private static double polynomial(double[] c, double x) {
        return c[0] + x * (c[1] + x * (c[2] + x * c[3]));
    }

    /** c0 + c1 x + ... + c_order x^order. */
    private static double polynomial(double[] c, int order, double x) {
        double r = 0.0;
        for (int k = order; k >= 0; k--) {
            r = r * x + c[k];
        }
        return r;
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
