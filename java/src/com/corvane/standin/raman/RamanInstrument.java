package com.corvane.standin.raman;

import com.corvane.keshusb.USBEndpointDescriptor;
import com.corvane.standin.CallLog;
import com.corvane.standin.device.ModelDevice;
import com.corvane.standin.device.SimulatedEeprom;
import com.corvane.standin.device.SimulatedSpectrum;
import com.corvane.ulvodriver.spectra.Spectrum;
import com.corvane.ulvodriver.spectrometer.pellisar.constants.PellisarConstants;
import java.util.Arrays;
import java.util.Locale;
import java.util.Map;
import java.util.Random;
import java.util.WeakHashMap;
import java.util.concurrent.atomic.AtomicLong;
import java.util.function.Supplier;

/**
 * One simulated Raman spectrometer: {@value #LASERS} excitation lasers behind a hardware
 * interlock, a shutter, and a cooled CCD of {@value #ROWS} rows by {@value #PIXELS} columns behind
 * a grating that spreads {@value #FIRST_NM} to {@value #LAST_NM} nm over the columns. The sample in
 * front of it is a liquid with the Raman lines of {@link #LINES}.
 *
 * <p><b>Lasers.</b> A laser emits while software enables it (remote enable) and the interlock
 * allows it: the laser is fitted (its index below the number of supported lasers), the safety key
 * is turned, the laser's temperature is locked (while laser temperature regulation is on) and it
 * reports no fault. The key and faults are hardware: {@link #turnSafetyKey} and
 * {@link #setLaserFault} stand for a hand on the key and a broken diode; no driver call changes
 * them. Both lasers run at the one power set point (mW) of the laser drive.
 *
 * <p><b>CCD.</b> The CCD starts at the ambient {@value #AMBIENT_CELSIUS} °C with regulation off.
 * With regulation on its temperature approaches the set point exponentially with a time constant
 * of {@value #COOLING_TIME_CONSTANT_SECONDS} s (but no lower than {@value #COOLING_REACH} K below
 * ambient); with regulation off it returns to ambient. It is locked within
 * {@value #LOCK_WINDOW} K of the set point. Time is the wall clock plus what {@link #advanceClock}
 * added, shared by every instrument. Its dark current halves every {@value #DARK_HALVING_KELVIN} K.
 *
 * <p><b>Exposures.</b> One exposure of t ms reads, per CCD pixel, the bias plus (dark current +
 * light) · t, with shot and read noise, clipped to 16 bits. Light reaches the CCD only while the
 * shutter is open: the Raman lines of the sample excited by every emitting laser, on a weak
 * fluorescence background. A run takes a count of exposures of one type; its reconstruction is the
 * mean over the run's exposures and the CCD rows, column by column. The noise generator is seeded
 * from the factory's serial number, so a sequence of commands gives the same data on every run.
 *
 * <p><b>Each object's run.</b> Objects on one instrument share its settings, lasers, shutter and
 * CCD, but a run is the object's that took it ({@link Run}): the commands that read a run back
 * answer the caller's last run, whatever other objects exposed since, and a spectrum or raw
 * spectrum is a run of one light exposure, with the shutter opened for it, of the object that takes
 * it. An object that took no run reads back none. Likewise the reason for a refused command is kept
 * for the object that sent it. {@code OP_RESET} forgets every object's run, as it resets the
 * instrument: each then reads back what an object that took no run reads.
 *
 * <p><b>Wavelengths.</b> The driver reports the wavelength of each column from the calibration in
 * use (a cubic in the column, loaded from the device's memory at opening, where the factory put
 * the true dispersion); changing it moves the reported wavelengths, never where the light falls.
 *
 * <p><b>Commands</b> ({@link #process}) answer a status byte (0 done, 1 refused; the reason then
 * in {@link #lastErrorCode} and {@link #lastErrorType} of the sender) and the reply's data,
 * big-endian.
 *
 * <p>All operations are synchronized on the instrument. Exposures also take turns, in the order
 * they were asked for ({@link #inTurn}): the monitor alone would let a thread that exposes in a
 * loop take the instrument again and again while another object's exposure waits for it.
 */
public final class RamanInstrument implements ModelDevice {
    public static final int MAXIMUM_INSTRUMENTS = 8;
    public static final int LASERS = 2;
    public static final int PIXELS = 1024;
    public static final int ROWS = 16;
    public static final double FIRST_NM = 790.0;
    public static final double LAST_NM = 1060.0;
    public static final float[] LASER_NM = {785.0f, 830.0f};
    public static final int BITS_PER_PIXEL = 16;
    public static final int FULL_SCALE = (1 << BITS_PER_PIXEL) - 1;

    public static final double AMBIENT_CELSIUS = 25.0;
    public static final double COOLING_TIME_CONSTANT_SECONDS = 20.0;
    public static final double COOLING_REACH = 60.0;
    public static final double LOCK_WINDOW = 0.5;
    public static final double DARK_HALVING_KELVIN = 6.5;
    /** Dark current at ambient, counts per second and pixel. */
    public static final double DARK_RATE_AT_AMBIENT = 200.0;
    public static final double BIAS_COUNTS = 500.0;
    public static final double READ_NOISE_COUNTS = 5.0;
    /** Counts per second at the peak of a line of relative strength 1, per 100 mW of laser power. */
    public static final double LINE_RATE_PER_100_MW = 20000.0;
    public static final double FLUORESCENCE_RATE_PER_100_MW = 300.0;
    public static final double LINE_WIDTH_PER_CM = 10.0;

    /** The sample's Raman lines: shift in cm^-1 and relative strength. */
    public static final double[][] LINES = {
        {801.3, 1.00}, {1028.3, 0.45}, {1157.6, 0.15}, {1266.4, 0.20}, {1444.4, 0.30},
        {2852.9, 0.90}, {2923.8, 0.70},
    };

    public static final int MINIMUM_EXPOSURE_MILLIS = 1;
    public static final int MAXIMUM_EXPOSURE_MILLIS = 600_000;
    public static final int MAXIMUM_EXPOSURE_COUNT = 1000;
    public static final int SERIAL_LENGTH = 16;

    private static final RamanInstrument[] OPEN = new RamanInstrument[MAXIMUM_INSTRUMENTS];
    private static double clockOffsetSeconds;

    // ---- process-wide: opening, the clock, the hardware a test handles ---------------------

    /** The instrument of the given index, opened (in its power-on state) on first use. */
    public static synchronized RamanInstrument of(int index) {
        if (index < 0 || index >= MAXIMUM_INSTRUMENTS) {
            throw new IllegalArgumentException(
                "Raman spectrometer index " + index + " out of range [0, " + (MAXIMUM_INSTRUMENTS - 1) + "]");
        }
        if (OPEN[index] == null) {
            OPEN[index] = new RamanInstrument(index);
        }
        return OPEN[index];
    }

    /** Forgets every instrument (the next use opens it in its power-on state) and the clock's advance. */
    public static synchronized void reset() {
        Arrays.fill(OPEN, null);
        clockOffsetSeconds = 0.0;
    }

    /** Lets simulated time pass, for every instrument. */
    public static synchronized void advanceClock(double seconds) {
        if (!(seconds >= 0.0)) {
            throw new IllegalArgumentException("time can only advance: " + seconds + " s");
        }
        clockOffsetSeconds += seconds;
    }

    static synchronized double nowSeconds() {
        return System.nanoTime() / 1e9 + clockOffsetSeconds;
    }

    /** Turns the safety key of instrument {@code index} on or off. */
    public static void turnSafetyKey(int index, boolean on) {
        RamanInstrument r = of(index);
        synchronized (r) {
            r.keyOn = on;
        }
    }

    /** Makes laser {@code laser} of instrument {@code index} report a fault, or clears it. */
    public static void setLaserFault(int index, int laser, boolean fault) {
        RamanInstrument r = of(index);
        synchronized (r) {
            r.fault[r.checkFitted(laser)] = fault;
        }
    }

    // ---- state -------------------------------------------------------------------------------

    /** The serial number the instrument keeps, at first RAM00001 for index 0; a command rewrites it. */
    private String serialNumber;
    private final Random noise;
    /** The true wavelength of each column, where the optics put the light. */
    private final double[] trueWavelengths = new double[PIXELS];
    /** The wavelength calibration in use (c0..c3 of the column), the one in the device's memory, and the wavelengths reported. */
    private final double[] calibration = {FIRST_NM, (LAST_NM - FIRST_NM) / (PIXELS - 1), 0.0, 0.0};
    private final double[] storedCalibration = calibration.clone();
    private final double[] wavelengths = new double[PIXELS];
    private final USBEndpointDescriptor[] endpoints;

    private boolean keyOn = true;
    private final boolean[] fault = new boolean[LASERS];
    private final boolean[] enabled = new boolean[LASERS];
    private final float[] laserNm = LASER_NM.clone();
    private int supportedLasers = LASERS;
    private int defaultLaser;
    private boolean laserTemperatureRegulation = true;
    private int minimumLaserSetpoint = 20;
    private int maximumLaserSetpoint = 30;
    private boolean laserPowerRegulation = true;
    private int laserPowerMilliwatts = 100;
    private int minimumLaserPower = 0;
    private int maximumLaserPower = 450;

    private boolean shutterOpen;

    private double ccdCelsius = AMBIENT_CELSIUS;
    private double ccdUpdated = nowSeconds();
    private boolean ccdRegulation;
    private float ccdSetpoint = -10.0f;
    private int minimumCcdSetpoint = -40;
    private int maximumCcdSetpoint = 20;

    private int exposureMillis = 1000;
    /** How long an acquisition may wait for data (0: no limit). */
    private int timeoutMillis;
    /** What each object on the instrument left there, while the object lives. */
    private final Map<Object, Session> sessions = new WeakHashMap<>();

    /** Exposures' turns: the next one to hand out, the one served, and the thread that holds it. */
    private final AtomicLong nextTurn = new AtomicLong();
    private long turnServed;
    private volatile Thread turnHolder;

    private RamanInstrument(int index) {
        serialNumber = String.format(Locale.ROOT, "RAM%05d", index + 1);
        noise = new Random(serialNumber.hashCode());
        for (int p = 0; p < PIXELS; p++) {
            trueWavelengths[p] = FIRST_NM + (LAST_NM - FIRST_NM) * p / (PIXELS - 1);
        }
        applyCalibration();
        int packet = PellisarConstants.PACKET_SIZE;
        endpoints = CallLog.quietly(() -> new USBEndpointDescriptor[] {
            new USBEndpointDescriptor((byte) 7, (byte) 5, (short) 0x01, (byte) 2, (short) packet, (byte) 0),
            new USBEndpointDescriptor((byte) 7, (byte) 5, (short) 0x82, (byte) 2, (short) packet, (byte) 0),
        });
    }

    /** The instrument's serial number, which every member that tells it answers. */
    @Override
    public synchronized String serialNumber() {
        return serialNumber;
    }

    /**
     * The serial number is read-only to the spectrometer member, as on every model; only the
     * instrument's own command ({@code OP_SET_SERIALNUMBER}) rewrites it.
     */
    @Override
    public void setSerialNumber(String serial) {
        throw new IllegalArgumentException("the serial number of Raman spectrometer " + serialNumber()
            + " is read-only (the command OP_SET_SERIALNUMBER sets it)");
    }

    // ---- the instrument as the spectrometer members see it ------------------------------------

    private UnsupportedOperationException lacks(String part) {
        return new UnsupportedOperationException("Raman spectrometer " + serialNumber() + " has no " + part);
    }

    @Override
    public String firmwareVersion() {
        throw lacks("firmware version to tell (no command answers one)");
    }

    @Override
    public int ccdPixels() {
        return PIXELS;
    }

    /** The CCD has no optically masked columns. */
    @Override
    public int ccdDarkPixels() {
        return 0;
    }

    /**
     * One light exposure, the one a spectrum takes (the shutter opens and stays open), each column
     * summed over the CCD's rows instead of reconstructed (the CCD has no masked columns): a run of
     * {@code model}, in its turn.
     */
    @Override
    public Spectrum acquireRaw(Object model, Spectrum into) {
        Run run = expose(model, 1, PellisarConstants.EXPOSURE_TYPE_LIGHT, PellisarConstants.SHUTTER_STATE_OPEN);
        double[] columns = new double[PIXELS];
        for (int[] row : run.image) {
            for (int p = 0; p < PIXELS; p++) {
                columns[p] += row[p];
            }
        }
        return SimulatedSpectrum.of(into, columns, 0, run.saturated);
    }

    @Override
    public SimulatedEeprom memory() {
        throw lacks("information slots");
    }

    @Override
    public int strobeEnable() {
        throw lacks("strobe");
    }

    @Override
    public void setStrobeEnable(boolean on) {
        throw lacks("strobe");
    }

    @Override
    public void setStrobeDelayMicros(int micros) {
        throw lacks("strobe");
    }

    @Override
    public synchronized void setTimeoutMillis(int millis) {
        checkRange("timeout (ms)", millis, 0, Integer.MAX_VALUE);
        timeoutMillis = millis;
    }

    @Override
    public synchronized int timeoutMillis() {
        return timeoutMillis;
    }

    /** The simulated instrument always answers in time. */
    @Override
    public boolean timedOut() {
        return false;
    }

    @Override
    public void setPowered(boolean on) {
        throw lacks("power switch");
    }

    @Override
    public void trigger() {
        throw lacks("trigger input");
    }

    @Override
    public byte[] statusBytes() {
        throw lacks("status bytes (its commands answer its state)");
    }

    @Override
    public void loadConfiguration() {
        throw lacks("configuration in memory");
    }

    @Override
    public void storeConfiguration() {
        throw lacks("configuration in memory");
    }

    // ---- wavelength calibration --------------------------------------------------------------

    /** The wavelength the driver reports for every CCD column, nm. */
    public synchronized double[] wavelengths() {
        return wavelengths.clone();
    }

    /** Replaces the reported wavelengths (one per column) until the next calibration is set. */
    public synchronized void setWavelengths(double[] nm) {
        if (nm == null || nm.length != PIXELS) {
            throw new IllegalArgumentException(
                "wavelengths: " + (nm == null ? "none" : nm.length) + " given, " + PIXELS + " columns");
        }
        System.arraycopy(nm, 0, wavelengths, 0, PIXELS);
    }

    /** The calibration in use (or in the device's memory): c0..c3 of the column. */
    public synchronized double[] calibration(boolean stored) {
        return (stored ? storedCalibration : calibration).clone();
    }

    /** Puts a calibration c0..c3 in use (the reported wavelengths follow), or into the device's memory. */
    public synchronized void setCalibration(double[] c, boolean stored) {
        if (c == null || c.length != 4) {
            throw new IllegalArgumentException("a wavelength calibration has 4 coefficients");
        }
        System.arraycopy(c, 0, stored ? storedCalibration : calibration, 0, 4);
        if (!stored) {
            applyCalibration();
        }
    }

    private void applyCalibration() {
        for (int p = 0; p < PIXELS; p++) {
            wavelengths[p] = calibration[0] + p * (calibration[1] + p * (calibration[2] + p * calibration[3]));
        }
    }

    // ---- endpoints -----------------------------------------------------------------------------

    public int endpointCount() {
        return endpoints.length;
    }

    /** Endpoint 0 carries commands out, endpoint 1 replies in. */
    public USBEndpointDescriptor endpoint(int i) {
        if (i < 0 || i >= endpoints.length) {
            throw new IndexOutOfBoundsException(
                "endpoint index " + i + " out of range [0, " + (endpoints.length - 1) + "]");
        }
        return endpoints[i];
    }

    // ---- lasers --------------------------------------------------------------------------------

    /** The number of lasers the driver counts as fitted (at most {@value #LASERS}). */
    public synchronized int supportedLasers() {
        return supportedLasers;
    }

    public synchronized void setSupportedLasers(int n) {
        checkRange("number of supported lasers", n, 0, LASERS);
        supportedLasers = n;
        if (defaultLaser >= Math.max(n, 1)) {
            defaultLaser = 0;
        }
    }

    /** Refuses an index that is not a fitted laser; returns it. */
    public synchronized int checkFitted(int laser) {
        if (laser < 0 || laser >= supportedLasers) {
            throw new IndexOutOfBoundsException("laser index " + laser + " out of range (" + supportedLasers
                + " laser" + (supportedLasers == 1 ? "" : "s") + ")");
        }
        return laser;
    }

    public synchronized boolean enabled(int laser) {
        return enabled[checkFitted(laser)];
    }

    public synchronized void setEnabled(int laser, boolean on) {
        enabled[checkFitted(laser)] = on;
    }

    public synchronized int enabledLasers() {
        int n = 0;
        for (int i = 0; i < supportedLasers; i++) {
            n += enabled[i] ? 1 : 0;
        }
        return n;
    }

    public synchronized boolean safetyKeyOn() {
        return keyOn;
    }

    public synchronized boolean laserPresent(int laser) {
        return laser >= 0 && laser < supportedLasers;
    }

    public synchronized boolean laserFault(int laser) {
        return fault[checkFitted(laser)];
    }

    /** The laser's temperature is locked while its regulation is on. */
    public synchronized boolean laserTemperatureLock(int laser) {
        checkFitted(laser);
        return laserTemperatureRegulation;
    }

    /** Whether the laser emits: enabled by software and allowed by the interlock. */
    public synchronized boolean emitting(int laser) {
        return laserPresent(laser) && enabled[laser] && keyOn && laserTemperatureRegulation && !fault[laser]
            && laserPowerMilliwatts > 0;
    }

    public synchronized float laserWavelength(int laser) {
        return laserNm[checkFitted(laser)];
    }

    /** Sets the excitation wavelength of a laser (channel 0, the only one). */
    public synchronized void setLaserWavelength(int laser, float nm, int channel) {
        checkFitted(laser);
        if (channel != 0) {
            throw new IndexOutOfBoundsException("channel index " + channel + " out of range (1 channel)");
        }
        if (!(nm >= 200.0f && nm <= 2000.0f)) {
            throw new IllegalArgumentException("laser wavelength " + nm + " nm out of range [200, 2000] nm");
        }
        laserNm[laser] = nm;
    }

    public synchronized int defaultLaser() {
        return defaultLaser;
    }

    public synchronized void setDefaultLaser(int laser) {
        defaultLaser = checkFitted(laser);
    }

    public synchronized boolean laserTemperatureRegulation() {
        return laserTemperatureRegulation;
    }

    public synchronized void setLaserTemperatureRegulation(boolean on) {
        laserTemperatureRegulation = on;
    }

    public synchronized int minimumLaserSetpoint() {
        return minimumLaserSetpoint;
    }

    public synchronized void setMinimumLaserSetpoint(int celsius) {
        checkRange("minimum laser set point", celsius, Integer.MIN_VALUE, maximumLaserSetpoint);
        minimumLaserSetpoint = celsius;
    }

    public synchronized int maximumLaserSetpoint() {
        return maximumLaserSetpoint;
    }

    public synchronized void setMaximumLaserSetpoint(int celsius) {
        checkRange("maximum laser set point", celsius, minimumLaserSetpoint, Integer.MAX_VALUE);
        maximumLaserSetpoint = celsius;
    }

    public synchronized boolean laserPowerRegulation() {
        return laserPowerRegulation;
    }

    public synchronized void setLaserPowerRegulation(boolean on) {
        laserPowerRegulation = on;
    }

    /** The laser drive's power set point, mW. */
    public synchronized int laserPower() {
        return laserPowerMilliwatts;
    }

    public synchronized void setLaserPower(int milliwatts) {
        checkRange("laser power", milliwatts, minimumLaserPower, maximumLaserPower);
        laserPowerMilliwatts = milliwatts;
    }

    public synchronized int minimumLaserPower() {
        return minimumLaserPower;
    }

    /** Sets the lowest power set point (at least 0); a set point below it rises to it. */
    public synchronized void setMinimumLaserPower(int milliwatts) {
        checkRange("minimum laser power", milliwatts, 0, maximumLaserPower);
        minimumLaserPower = milliwatts;
        laserPowerMilliwatts = Math.max(laserPowerMilliwatts, milliwatts);
    }

    public synchronized int maximumLaserPower() {
        return maximumLaserPower;
    }

    /** Sets the highest power set point; a set point above it falls to it. */
    public synchronized void setMaximumLaserPower(int milliwatts) {
        checkRange("maximum laser power", milliwatts, minimumLaserPower, Integer.MAX_VALUE);
        maximumLaserPower = milliwatts;
        laserPowerMilliwatts = Math.min(laserPowerMilliwatts, milliwatts);
    }

    public synchronized String describeLaser(int laser) {
        checkFitted(laser);
        return String.format(Locale.ROOT, "laser %d of %s: %.1f nm, %s, key %s, %s%s, %s", laser, serialNumber,
            laserNm[laser], enabled[laser] ? "enabled" : "disabled", keyOn ? "on" : "off",
            laserTemperatureRegulation ? "temperature locked" : "temperature unlocked",
            fault[laser] ? ", fault" : "", emitting(laser) ? "emitting " + laserPowerMilliwatts + " mW" : "off");
    }

    // ---- shutter -------------------------------------------------------------------------------

    public synchronized boolean shutterOpen() {
        return shutterOpen;
    }

    public synchronized void setShutterOpen(boolean open) {
        shutterOpen = open;
    }

    public synchronized byte shutterState() {
        return shutterOpen ? PellisarConstants.SHUTTER_STATE_OPEN : PellisarConstants.SHUTTER_STATE_CLOSE;
    }

    // ---- CCD temperature -----------------------------------------------------------------------

    /** The CCD temperature now, °C. */
    public synchronized double ccdCelsius() {
        advanceCcd();
        return ccdCelsius;
    }

    public synchronized boolean ccdRegulation() {
        return ccdRegulation;
    }

    public synchronized void setCcdRegulation(boolean on) {
        advanceCcd();
        ccdRegulation = on;
    }

    public synchronized float ccdSetpoint() {
        return ccdSetpoint;
    }

    /** Sets the CCD set point, which must lie within the set-point limits. */
    public synchronized void setCcdSetpoint(float celsius) {
        if (!(celsius >= minimumCcdSetpoint && celsius <= maximumCcdSetpoint)) {
            throw new IllegalArgumentException(String.format(Locale.ROOT, "CCD set point %s °C out of range [%d, %d] °C",
                celsius, minimumCcdSetpoint, maximumCcdSetpoint));
        }
        advanceCcd();
        ccdSetpoint = celsius;
    }

    public synchronized int minimumCcdSetpoint() {
        return minimumCcdSetpoint;
    }

    /** Sets the lowest CCD set point; a set point below it rises to it. */
    public synchronized void setMinimumCcdSetpoint(int celsius) {
        checkRange("minimum CCD set point", celsius, Integer.MIN_VALUE, maximumCcdSetpoint);
        advanceCcd();
        minimumCcdSetpoint = celsius;
        ccdSetpoint = Math.max(ccdSetpoint, celsius);
    }

    public synchronized int maximumCcdSetpoint() {
        return maximumCcdSetpoint;
    }

    /** Sets the highest CCD set point; a set point above it falls to it. */
    public synchronized void setMaximumCcdSetpoint(int celsius) {
        checkRange("maximum CCD set point", celsius, minimumCcdSetpoint, Integer.MAX_VALUE);
        advanceCcd();
        maximumCcdSetpoint = celsius;
        ccdSetpoint = Math.min(ccdSetpoint, celsius);
    }

    /** Locked: regulation on and the CCD within {@value #LOCK_WINDOW} K of the set point. */
    public synchronized boolean ccdLocked() {
        return ccdRegulation && Math.abs(ccdCelsius() - ccdSetpoint) <= LOCK_WINDOW;
    }

    public synchronized String describeCcd() {
        return String.format(Locale.ROOT, "CCD of %s: %.2f °C, set point %.2f °C [%d, %d], regulation %s, %s",
            serialNumber, ccdCelsius(), ccdSetpoint, minimumCcdSetpoint, maximumCcdSetpoint,
            ccdRegulation ? "on" : "off", ccdLocked() ? "locked" : "not locked");
    }

    private void advanceCcd() {
        double now = nowSeconds();
        double target = ccdRegulation ? Math.max(ccdSetpoint, AMBIENT_CELSIUS - COOLING_REACH) : AMBIENT_CELSIUS;
        ccdCelsius = target + (ccdCelsius - target) * StrictMath.exp(-(now - ccdUpdated) / COOLING_TIME_CONSTANT_SECONDS);
        ccdUpdated = now;
    }

    // ---- exposures -----------------------------------------------------------------------------

    public synchronized int exposureMillis() {
        return exposureMillis;
    }

    public synchronized void setExposureMillis(int millis) {
        checkRange("exposure time", millis, MINIMUM_EXPOSURE_MILLIS, MAXIMUM_EXPOSURE_MILLIS);
        exposureMillis = millis;
    }

    /**
     * Takes {@code count} exposures of {@code type} after setting the shutter as {@code shutter}
     * asks ({@code SHUTTER_STATE_CURRENT} leaves it as it stands), in its turn ({@link #inTurn}):
     * the last run of {@code owner}, which it returns.
     */
    public Run expose(Object owner, int count, byte type, byte shutter) {
        return inTurn(() -> exposeInTurn(owner, count, type, shutter));
    }

    /**
     * Runs {@code work}, an exposure and what the caller reads of it, holding the instrument in
     * this thread's turn: turns are handed out in the order threads ask, before they contend for
     * the monitor, and served one at a time, so an exposure waits for those asked for before it and
     * for no later one. A call within a turn runs in it. A caller that holds the monitor already
     * asks for its turn there and gives the monitor up while it waits.
     */
    public <T> T inTurn(Supplier<T> work) {
        Thread self = Thread.currentThread();
        if (turnHolder == self) {
            return work.get();
        }
        long mine = nextTurn.getAndIncrement();
        synchronized (this) {
            boolean interrupted = false;
            while (turnServed != mine) {
                try {
                    wait();
                } catch (InterruptedException e) {
                    interrupted = true;
                }
            }
            turnHolder = self;
            try {
                return work.get();
            } finally {
                turnHolder = null;
                turnServed++;
                notifyAll();
                if (interrupted) {
                    self.interrupt();
                }
            }
        }
    }

    private synchronized Run exposeInTurn(Object owner, int count, byte type, byte shutter) {
        checkRange("exposure count", count, 1, MAXIMUM_EXPOSURE_COUNT);
        if (type != PellisarConstants.EXPOSURE_TYPE_LIGHT && type != PellisarConstants.EXPOSURE_TYPE_DARK
                && type != PellisarConstants.EXPOSURE_TYPE_REFERENCE) {
            throw new IllegalArgumentException("exposure type " + type + " is none of light, dark and reference");
        }
        if (shutter == PellisarConstants.SHUTTER_STATE_OPEN || shutter == PellisarConstants.SHUTTER_STATE_CLOSE) {
            shutterOpen = shutter == PellisarConstants.SHUTTER_STATE_OPEN;
        } else if (shutter != PellisarConstants.SHUTTER_STATE_CURRENT) {
            throw new IllegalArgumentException("shutter state " + shutter + " is none of close, open and current");
        }
        double seconds = exposureMillis / 1000.0;
        double dark = DARK_RATE_AT_AMBIENT * StrictMath.pow(2.0, (ccdCelsius() - AMBIENT_CELSIUS) / DARK_HALVING_KELVIN);
        double[] light = shutterOpen ? lightRates() : new double[PIXELS];
        double[] sum = new double[PIXELS];
        int[][] image = new int[ROWS][PIXELS];
        boolean clipped = false;
        for (int e = 0; e < count; e++) {
            for (int row = 0; row < ROWS; row++) {
                for (int p = 0; p < PIXELS; p++) {
                    double collected = (dark + light[p]) * seconds;
                    double counts = BIAS_COUNTS + collected
                        + noise.nextGaussian() * Math.sqrt(collected + READ_NOISE_COUNTS * READ_NOISE_COUNTS);
                    int c = (int) Math.round(Math.min(Math.max(counts, 0.0), FULL_SCALE));
                    clipped |= c == FULL_SCALE;
                    image[row][p] = c;
                    sum[p] += c;
                }
            }
        }
        float[] mean = new float[PIXELS];
        for (int p = 0; p < PIXELS; p++) {
            mean[p] = (float) (sum[p] / ((double) count * ROWS));
        }
        Run run = new Run(true, type, shutterState(), count, image, mean, clipped);
        session(owner).run = run;
        return run;
    }

    /** Light reaching each column, counts per second: Raman lines and fluorescence of every emitting laser. */
    private double[] lightRates() {
        double[] rate = new double[PIXELS];
        for (int laser = 0; laser < supportedLasers; laser++) {
            if (!emitting(laser)) {
                continue;
            }
            double scale = laserPowerMilliwatts / 100.0;
            double excitation = 1e7 / laserNm[laser];
            for (int p = 0; p < PIXELS; p++) {
                double shift = excitation - 1e7 / trueWavelengths[p];
                if (shift <= 0.0) {
                    continue;
                }
                double r = FLUORESCENCE_RATE_PER_100_MW * (1.0 - p / (2.0 * PIXELS));
                for (double[] line : LINES) {
                    double x = 2.0 * (shift - line[0]) / LINE_WIDTH_PER_CM;
                    r += LINE_RATE_PER_100_MW * line[1] / (1.0 + x * x);
                }
                rate[p] += scale * r;
            }
        }
        return rate;
    }

    /**
     * A run of exposures as its object reads it back: whether it is complete (until
     * {@code OP_END_EXPOSURE}), its exposure type, the shutter state its exposures saw, their
     * count, the image of its last exposure and its reconstruction. Fixed once taken.
     */
    public static final class Run {
        static final Run NONE = new Run(false, PellisarConstants.EXPOSURE_TYPE_NONE,
            PellisarConstants.SHUTTER_STATE_CLOSE, 0, new int[0][], new float[0], false);

        private final boolean complete;
        private final byte type;
        private final byte shutter;
        private final int count;
        private final int[][] image;
        private final float[] reconstruction;
        private final boolean saturated;

        private Run(boolean complete, byte type, byte shutter, int count, int[][] image, float[] reconstruction,
                boolean saturated) {
            this.complete = complete;
            this.type = type;
            this.shutter = shutter;
            this.count = count;
            this.image = image;
            this.reconstruction = reconstruction;
            this.saturated = saturated;
        }

        /** The same run, ended. */
        Run ended() {
            return new Run(false, type, shutter, count, image, reconstruction, saturated);
        }

        public boolean complete() {
            return complete;
        }

        public byte type() {
            return type;
        }

        /** The shutter state the run's exposures saw. */
        public byte shutter() {
            return shutter;
        }

        public int count() {
            return count;
        }

        /** The mean of the run, column by column (empty for no run). */
        public float[] reconstruction() {
            return reconstruction.clone();
        }

        public boolean saturated() {
            return saturated;
        }

        /** A copy of the run's last exposure, row by row (no rows for no run). */
        public int[][] image() {
            int[][] copy = new int[image.length][];
            for (int i = 0; i < copy.length; i++) {
                copy[i] = image[i].clone();
            }
            return copy;
        }

        /** Row {@code row} of the run's last exposure. */
        public int[] imageRow(int row) {
            if (row < 0 || row >= image.length) {
                throw new IndexOutOfBoundsException("image row " + row + " out of range (" + image.length + " rows)");
            }
            return image[row].clone();
        }
    }

    /** What one object left on the instrument: its last run and the reason its last command was refused. */
    private static final class Session {
        Run run = Run.NONE;
        short errorCode = PellisarConstants.ERROR_CODE_NONE;
        short errorType = PellisarConstants.ERROR_TYPE_NONE;
    }

    private Session session(Object owner) {
        return sessions.computeIfAbsent(owner, o -> new Session());
    }

    /** The last run of {@code owner} on this instrument (no run, of type none, before its first). */
    public synchronized Run lastRun(Object owner) {
        Session s = sessions.get(owner);
        return s == null ? Run.NONE : s.run;
    }

    /** Closes the shutter, disables every laser and forgets every object's run. */
    public synchronized void resetDevice() {
        shutterOpen = false;
        Arrays.fill(enabled, false);
        for (Session session : sessions.values()) {
            session.run = Run.NONE;
        }
    }

    // ---- commands ------------------------------------------------------------------------------

    /** The error code of the last command {@code owner} sent, {@code ERROR_CODE_NONE} when it was done. */
    public synchronized short lastErrorCode(Object owner) {
        Session s = sessions.get(owner);
        return s == null ? PellisarConstants.ERROR_CODE_NONE : s.errorCode;
    }

    /** The error type of the last command {@code owner} sent, {@code ERROR_TYPE_NONE} when it was done. */
    public synchronized short lastErrorType(Object owner) {
        Session s = sessions.get(owner);
        return s == null ? PellisarConstants.ERROR_TYPE_NONE : s.errorType;
    }

    /**
     * Runs one command of {@code owner}: its opcode, an int, two bytes and a data block, as far as
     * the command takes them ({@code form} names the parameters the caller gave: "", "BB", "I",
     * "IBB", "IDBB"). A command the device does not know, or given the wrong parameters, is refused
     * with a USB command error; a value out of range with an invalid-parameter error. A run it
     * takes or reads back, and the reason it is refused, are {@code owner}'s.
     */
    public byte[] process(Object owner, byte op, String form, int value, byte a, byte b, byte[] data) {
        if (op == PellisarConstants.OP_START_EXPOSURE) {
            return inTurn(() -> command(owner, op, form, value, a, b, data));
        }
        return command(owner, op, form, value, a, b, data);
    }

    private synchronized byte[] command(Object owner, byte op, String form, int value, byte a, byte b, byte[] data) {
        Session session = session(owner);
        Reply reply = new Reply();
        try {
            run(owner, session, op, form, value, a, b, data, reply);
            return answered(session, reply.done(), PellisarConstants.ERROR_CODE_NONE,
                PellisarConstants.ERROR_TYPE_NONE);
        } catch (UnknownCommand e) {
            return answered(session, new byte[] {1}, PellisarConstants.ERROR_CODE_USB_COMMAND,
                PellisarConstants.ERROR_TYPE_INVALID_PARAMETER);
        } catch (IllegalArgumentException | IndexOutOfBoundsException e) {
            return answered(session, new byte[] {1}, PellisarConstants.ERROR_CODE_NON_SPECIFIC,
                PellisarConstants.ERROR_TYPE_LIMIT);
        }
    }

    private static byte[] answered(Session session, byte[] reply, short code, short type) {
        session.errorCode = code;
        session.errorType = type;
        return reply;
    }

    private static final class UnknownCommand extends RuntimeException {
        private static final long serialVersionUID = 1L;
    }

    private void run(Object owner, Session session, byte op, String form, int value, byte a, byte b, byte[] data,
            Reply reply) {
        Run last = session.run;
        if (op == PellisarConstants.OP_GET_CCDTEMP && form.isEmpty()) {
            reply.putFloat((float) ccdCelsius());
        } else if (op == PellisarConstants.OP_SET_CCDTEMP && form.equals("I")) {
            setCcdSetpoint(value / 100.0f);
        } else if (op == PellisarConstants.OP_OPEN_SHUTTER && form.isEmpty()) {
            shutterOpen = true;
        } else if (op == PellisarConstants.OP_CLOSE_SHUTTER && form.isEmpty()) {
            shutterOpen = false;
        } else if (op == PellisarConstants.OP_GET_EXPOSURETIME && form.isEmpty()) {
            reply.putInt(exposureMillis);
        } else if (op == PellisarConstants.OP_SET_EXPOSURETIME && form.equals("I")) {
            setExposureMillis(value);
        } else if (op == PellisarConstants.OP_START_EXPOSURE && form.equals("IBB")) {
            expose(owner, value, a, b);
        } else if (op == PellisarConstants.OP_QUERY_EXPOSURE && form.isEmpty()) {
            reply.put(last.complete ? 1 : 0).put(last.type).put(last.shutter).putInt(last.count).putInt(exposureMillis);
        } else if (op == PellisarConstants.OP_END_EXPOSURE && form.isEmpty()) {
            session.run = last.ended();
        } else if (op == PellisarConstants.OP_GET_EXPOSURE && form.equals("I")) {
            for (int c : last.imageRow(value)) {
                reply.putInt(c);
            }
        } else if (op == PellisarConstants.OP_GET_RECONSTRUCTION && form.isEmpty()) {
            reply.put(PellisarConstants.TRANSFORM_ALGORITHM_HADAMARD).put(last.type).put(last.saturated ? 1 : 0)
                .putInt(last.reconstruction.length);
            for (float f : last.reconstruction) {
                reply.putFloat(f);
            }
        } else if (op == PellisarConstants.OP_GET_LASTERROR && form.isEmpty()) {
            reply.putShort(session.errorCode).putShort(session.errorType);
        } else if (op == PellisarConstants.OP_GET_MODELNUMBER && form.isEmpty()) {
            reply.putText("Pellisar", SERIAL_LENGTH);
        } else if (op == PellisarConstants.OP_GET_SERIALNUMBER && form.isEmpty()) {
            reply.putText(serialNumber, SERIAL_LENGTH);
        } else if (op == PellisarConstants.OP_SET_SERIALNUMBER && form.equals("IDBB")) {
            checkRange("serial number length", value, 1, Math.min(SERIAL_LENGTH, data.length));
            serialNumber = new String(data, 0, value, java.nio.charset.StandardCharsets.US_ASCII);
        } else if (op == PellisarConstants.OP_GET_LASER && form.equals("I")) {
            int laser = checkFitted(value);
            int flags = (enabled[laser] ? 1 : 0) | (keyOn ? 2 : 0) | (laserTemperatureLock(laser) ? 4 : 0)
                | (fault[laser] ? 8 : 0) | (emitting(laser) ? 16 : 0);
            reply.put(flags).putFloat(laserNm[laser]).putInt(laserPowerMilliwatts);
        } else if (op == PellisarConstants.OP_SET_LASER && form.equals("BB")) {
            setEnabled(a, b != 0);
        } else if (op == PellisarConstants.OP_RESET && form.isEmpty()) {
            resetDevice();
        } else {
            throw new UnknownCommand();
        }
    }

    /** A reply under construction: status 0, then the data. */
    private static final class Reply {
        private byte[] bytes = new byte[64];
        private int length = 1;

        Reply put(int v) {
            if (length == bytes.length) {
                bytes = Arrays.copyOf(bytes, bytes.length * 2);
            }
            bytes[length++] = (byte) v;
            return this;
        }

        Reply putShort(short v) {
            return put(v >> 8).put(v);
        }

        Reply putInt(int v) {
            return put(v >> 24).put(v >> 16).put(v >> 8).put(v);
        }

        Reply putFloat(float v) {
            return putInt(Float.floatToIntBits(v));
        }

        /** ASCII text in a field of {@code width} bytes, padded with NULs. */
        Reply putText(String text, int width) {
            for (int i = 0; i < width; i++) {
                put(i < text.length() ? text.charAt(i) : 0);
            }
            return this;
        }

        byte[] done() {
            return Arrays.copyOf(bytes, length);
        }
    }

    static void checkRange(String what, long value, long minimum, long maximum) {
        if (value < minimum || value > maximum) {
            throw new IllegalArgumentException(what + " " + value + " out of range [" + minimum + ", " + maximum + "]");
        }
    }
}
