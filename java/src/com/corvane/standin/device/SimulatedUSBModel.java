package com.corvane.standin.device;

import com.corvane.standin.CallLog;
import com.corvane.standin.OpenState;
import com.corvane.standin.DeviceModel;
import com.corvane.standin.Quote;
import com.corvane.standin.Simulated;
import com.corvane.standin.StandIns;
import com.corvane.standin.legacy.SimulatedChannel;
import com.corvane.ulvodriver.interfaces.SpectrumListener;
import com.corvane.ulvodriver.spectra.Spectrum;
import com.corvane.ulvodriver.spectra.SpectrometerInfo;
import com.corvane.ulvodriver.spectrometer.Coefficients;
import com.corvane.ulvodriver.spectrometer.SpectrometerChannel;
import com.corvane.ulvodriver.spectrometer.USBSpectrometer;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Map;
import java.util.WeakHashMap;

/**
 * What every spectrometer model of the stand-in inherits from the driver's spectrometer classes
 * ({@code SpectrumProducerBase}, {@code Spectrometer}, {@code USBSpectrometer}), answered once for
 * every family from the one simulated device behind the model ({@link ModelDevice}): a setting
 * made here is the device's, which the facade and every other object on it read.
 *
 * <p>A family says how it opens and closes its device ({@link #openDevice}, {@link #release});
 * both closing members ({@code closeSpectrometer} and {@code close}) close it, and a model that is
 * not open refuses spectra, settings and queries with {@link #notOpen} until it is opened again.
 * The driver's own settings of a model object (read throttle, socket time-out, retries, stability
 * scan, rotator) are kept by the object; spectrum listeners are told of every spectrum it acquires.
 * The USB buffers have nothing behind them in the simulation and stay not simulated.
 *
 * <p>Every member records its call in {@link CallLog}. An object of a driver class derived from
 * this one that no simulation stands behind (not {@link Simulated}) answers none of them.
 */
public abstract class SimulatedUSBModel extends USBSpectrometer {
    /** Every model object, to find the spectrometers open and those still unclaimed. */
    private static final Map<SimulatedUSBModel, Boolean> MODELS = new WeakHashMap<>();

    private final List<SpectrumListener> listeners = new ArrayList<>();
    private int readThrottleMillis;
    private int socketTimeoutMillis;
    private boolean checkForBytesAvailable;
    private int readRetryLimit;
    private boolean stabilityScan;
    private boolean rotator;
    /** The spectrum an initiated acquisition took, until it is fetched. */
    private Spectrum acquired;
    /** The channel objects of the device opened last, and that device. */
    private SpectrometerChannel[] channels;
    private ModelDevice channelsFor;

    protected SimulatedUSBModel() {
        synchronized (MODELS) {
            MODELS.put(this, Boolean.TRUE);
        }
    }

    // ---- what a family provides ----------------------------------------------------------

    /** The device behind the model while it is open; {@link #notOpen} while it is not. */
    protected abstract ModelDevice openDevice();

    /** Closes the model: {@link #openDevice} refuses until it is opened again. */
    protected abstract void release();

    /** The number of the device the model has open, or -1. */
    protected abstract int openNumber();

    /** How many devices of the model's kind there are to open. */
    protected int deviceCount() {
        return Simulation.spectrometerCount();
    }

    /** Acquires a spectrum: into {@code into} when it is a simulated one, else into a new one. */
    protected abstract Spectrum acquireSpectrum(Spectrum into);

    /** The channel objects of the model (one per channel, made when first asked after opening). */
    protected SpectrometerChannel[] channelObjects() {
        ModelDevice d = openDevice();
        checkChannelsSimulated("getChannels");
        synchronized (this) {
            if (channelsFor != d) {
                int n = CallLog.quietly(this::getNumberOfChannels);
                channels = new SpectrometerChannel[n];
                for (int c = 0; c < n; c++) {
                    Coefficients record = ((DeviceModel) this).channelDevice(c).coefficientsFromBuffer();
                    channels[c] = SimulatedChannel.of(this, record, c);
                }
                channelsFor = d;
            }
            return channels.clone();
        }
    }

    /**
     * Refuses {@code member}, one of the channel members, where no simulated channels stand behind
     * the model (a model whose device is no {@link DeviceModel}'s).
     */
    private void checkChannelsSimulated(String member) {
        if (!(this instanceof DeviceModel)) {
            throw StandIns.notSimulated(this, member);
        }
    }

    /** The channel objects, for {@code member}: refused, naming it, where the channels are not simulated. */
    private SpectrometerChannel[] channelObjects(String member) {
        openDevice();
        checkChannelsSimulated(member);
        return channelObjects();
    }

    /** The names {@code getCodeVersion} knows, each with the version it answers. */
    protected Map<String, String> codeVersions() {
        Map<String, String> m = new java.util.LinkedHashMap<>();
        m.put("firmware", openDevice().firmwareVersion());
        return m;
    }

    /** How an open model is refused while it is not open. */
    protected final IllegalStateException notOpen() {
        return new IllegalStateException(getClass().getSimpleName() + " is not open: call openSpectrometer(index) first");
    }

    /** What the model has open as the current call sees it; {@link #notOpen} while it is closed. */
    protected final <S> S openOrRefused(OpenState<S> opened) {
        S o = opened.seen();
        if (o == null) {
            throw notOpen();
        }
        return o;
    }

    /** Records the call; refuses it where no simulation stands behind the object. */
    private void enter(String member, Object... args) {
        CallLog.record(this, member, args);
        if (!(this instanceof Simulated)) {
            throw StandIns.notSimulated(this, member);
        }
    }

    private ModelDevice device(String member, Object... args) {
        enter(member, args);
        return openDevice();
    }

    private static void checkNotNegative(String what, int value) {
        if (value < 0) {
            throw new IllegalArgumentException(what + " " + value + " must not be negative");
        }
    }

    /** Tells the listeners of a spectrum the model acquired, and hands it on. */
    private Spectrum delivered(Spectrum s) {
        List<SpectrumListener> told;
        synchronized (this) {
            told = new ArrayList<>(listeners);
        }
        for (SpectrumListener l : told) {
            l.newSpectrum(s);
        }
        return s;
    }

    private static Spectrum unfilled(int pixels, int dark) {
        return CallLog.quietly(() -> new SimulatedSpectrum(new double[pixels], dark, false));
    }

    // ---- spectra and pixels ----------------------------------------------------------------

    @Override
    public void addSpectrumListener(SpectrumListener listener) {
        enter("addSpectrumListener", listener);
        if (listener == null) {
            throw new IllegalArgumentException(getClass().getSimpleName() + ": no spectrum listener given");
        }
        synchronized (this) {
            if (!listeners.contains(listener)) {
                listeners.add(listener);
            }
        }
    }

    @Override
    public synchronized void removeSpectrumListener(SpectrumListener listener) {
        enter("removeSpectrumListener", listener);
        listeners.remove(listener);
    }

    /** A spectrum of the model's size, all zeros, for {@code getSpectrum} to fill. */
    @Override
    public Spectrum getUnfilledSpectrum() {
        enter("getUnfilledSpectrum");
        return CallLog.returned(unfilled(CallLog.quietly(this::getNumberOfPixels),
            CallLog.quietly(this::getNumberOfDarkPixels)));
    }

    /** A spectrum of the detector's size, all zeros, for {@code getSpectrumRaw} to fill. */
    @Override
    public Spectrum getUnfilledSpectrumRaw() {
        ModelDevice d = device("getUnfilledSpectrumRaw");
        return CallLog.returned(unfilled(d.ccdPixels(), d.ccdDarkPixels()));
    }

    @Override
    public Spectrum getUnfilledSpectrum(int pixels, int darkPixels) {
        enter("getUnfilledSpectrum", pixels, darkPixels);
        Spectrum.checkSize(pixels, darkPixels);
        return CallLog.returned(unfilled(pixels, darkPixels));
    }

    @Override
    public int getNumberOfRawPixels() {
        return CallLog.returned(device("getNumberOfRawPixels").ccdPixels());
    }

    @Override
    public int getNumberOfCCDPixels() {
        return CallLog.returned(device("getNumberOfCCDPixels").ccdPixels());
    }

    @Override
    public int getNumberOfDarkCCDPixels() {
        return CallLog.returned(device("getNumberOfDarkCCDPixels").ccdDarkPixels());
    }

    @Override
    public final Spectrum getSpectrum(Spectrum into) {
        enter("getSpectrum", into);
        return CallLog.returned(delivered(acquireSpectrum(into)));
    }

    /** One scan as the detector reads it: no averaging, smoothing or correction. */
    @Override
    public Spectrum getSpectrumRaw(Spectrum into) {
        return CallLog.returned(delivered(device("getSpectrumRaw", into).acquireRaw(this, into)));
    }

    /** Starts an acquisition; the simulated device has its spectrum at once. */
    @Override
    public boolean initiateSpectrumAcquisition() {
        enter("initiateSpectrumAcquisition");
        Spectrum s = acquireSpectrum(null);
        synchronized (this) {
            acquired = s;
        }
        return CallLog.returned(true);
    }

    /** The spectrum of the acquisition initiated last, into {@code into} when it is a simulated one. */
    @Override
    public Spectrum getAcquiredSpectrum(Spectrum into) {
        enter("getAcquiredSpectrum", into);
        openDevice();
        Spectrum s;
        synchronized (this) {
            s = acquired;
            acquired = null;
        }
        if (s == null) {
            throw new IllegalStateException(getClass().getSimpleName()
                + ": no acquisition was initiated: call initiateSpectrumAcquisition() first");
        }
        if (into instanceof SimulatedSpectrum) {
            SimulatedSpectrum from = (SimulatedSpectrum) s;
            s = SimulatedSpectrum.of(into, CallLog.quietly(from::getSpectrum),
                CallLog.quietly(from::getNumberOfDarkPixels), CallLog.quietly(from::isSaturated));
        }
        return CallLog.returned(delivered(s));
    }

    // ---- the driver's settings of this object ------------------------------------------------

    /** Records a getter of a setting and hands its value on. */
    private <T> T setting(String member, T value) {
        enter(member);
        return CallLog.returned(value);
    }

    /** Records a setter of a count and checks the count before it is kept. */
    private int count(String member, String what, int value) {
        enter(member, value);
        checkNotNegative(what, value);
        return value;
    }

    /** Records a setter of a switch before it is kept. */
    private boolean flag(String member, boolean on) {
        enter(member, on);
        return on;
    }

    @Override
    public synchronized int getSpectrumReadThrottleMilliseconds() {
        return setting("getSpectrumReadThrottleMilliseconds", readThrottleMillis);
    }

    @Override
    public synchronized void setSpectrumReadThrottleMilliseconds(int millis) {
        readThrottleMillis = count("setSpectrumReadThrottleMilliseconds", "spectrum read throttle (ms)", millis);
    }

    @Override
    public synchronized int getSocketTimeoutMilliseconds() {
        return setting("getSocketTimeoutMilliseconds", socketTimeoutMillis);
    }

    @Override
    public synchronized void setSocketTimeoutMilliseconds(int millis) {
        socketTimeoutMillis = count("setSocketTimeoutMilliseconds", "socket time-out (ms)", millis);
    }

    @Override
    public synchronized boolean isCheckForBytesAvailableEnabled() {
        return setting("isCheckForBytesAvailableEnabled", checkForBytesAvailable);
    }

    @Override
    public synchronized void setCheckForBytesAvailable(boolean on) {
        checkForBytesAvailable = flag("setCheckForBytesAvailable", on);
    }

    @Override
    public synchronized int getReadSpectrumRetryLimit() {
        return setting("getReadSpectrumRetryLimit", readRetryLimit);
    }

    @Override
    public synchronized void setReadSpectrumRetryLimit(int retries) {
        readRetryLimit = count("setReadSpectrumRetryLimit", "read retry limit", retries);
    }

    @Override
    public synchronized boolean isStabilityScan() {
        return setting("isStabilityScan", stabilityScan);
    }

    @Override
    public synchronized void setStabilityScan(boolean on) {
        stabilityScan = flag("setStabilityScan", on);
    }

    @Override
    public synchronized boolean isRotatorEnabled() {
        return setting("isRotatorEnabled", rotator);
    }

    @Override
    public synchronized void setRotatorEnabled(boolean on) {
        rotator = flag("setRotatorEnabled", on);
    }

    // ---- identity, timing and the device's state -------------------------------------------

    @Override
    public String getClassName() {
        enter("getClassName");
        return CallLog.returned(getClass().getName());
    }

    /** The number of the device the model has open, -1 while it has none. */
    @Override
    public int getDeviceIndex() {
        enter("getDeviceIndex");
        return CallLog.returned(openNumber());
    }

    @Override
    public boolean isNetworkSpectrometer() {
        enter("isNetworkSpectrometer");
        return CallLog.returned(false);
    }

    @Override
    public void setSerialNumber(String serialNumber) {
        ModelDevice d = device("setSerialNumber", serialNumber);
        if (serialNumber == null || serialNumber.isEmpty()) {
            throw new IllegalArgumentException(getClass().getSimpleName() + ": no serial number given");
        }
        d.setSerialNumber(serialNumber);
    }

    /** The digits of the firmware version as one number: "3.1.0" is 310. */
    @Override
    public int getFirmwareVersionNumber() {
        String version = device("getFirmwareVersionNumber").firmwareVersion();
        String digits = version.replaceAll("[^0-9]", "");
        if (digits.isEmpty() || digits.length() > 9) {
            throw new IllegalStateException("firmware version \"" + version + "\" is no number");
        }
        return CallLog.returned(Integer.parseInt(digits));
    }

    /** The version of one part of the device's code, by name (see {@link #codeVersions}). */
    @Override
    public String getCodeVersion(String name) {
        enter("getCodeVersion", name);
        Map<String, String> known = codeVersions();
        String v = name == null ? null : known.get(name);
        if (v == null) {
            throw new IllegalArgumentException(getClass().getSimpleName() + " has no code named "
                + Quote.text(name) + " (it has: " + String.join(", ", known.keySet()) + ")");
        }
        return CallLog.returned(v);
    }

    @Override
    public String getFirmwareVersion() {
        return CallLog.returned(device("getFirmwareVersion").firmwareVersion());
    }

    /** Integration times are given in microseconds. */
    @Override
    public int getIntegrationTimeBase() {
        device("getIntegrationTimeBase");
        return CallLog.returned(1);
    }

    /** The step between integration times the model sets exactly, in µs. */
    @Override
    public int getIntegrationTimeIncrement() {
        device("getIntegrationTimeIncrement");
        return CallLog.returned(integrationTimeIncrement());
    }

    /** The step between integration times the model sets exactly, in µs (see the families). */
    protected int integrationTimeIncrement() {
        return 1;
    }

    @Override
    public SpectrometerInfo getSpectrumBase() {
        enter("getSpectrumBase");
        openDevice();
        return CallLog.returned(CallLog.quietly(() -> new SimulatedSpectrometerInfo(getFirmwareVersion(),
            getNumberOfChannels(), getSerialNumber(), getMaxIntensity(), getIntegrationTimeMinimum(),
            getIntegrationTimeMaximum(), getIntegrationTimeIncrement(), getIntegrationTimeBase())));
    }

    /** Whether the strobe follows the delay that {@code setStrobeDelay} sets. */
    @Override
    public boolean isStrobeDelayEnabled() {
        ModelDevice d = device("isStrobeDelayEnabled");
        return CallLog.returned(d.strobeEnable() != 0);
    }

    @Override
    public void setStrobeEnable(boolean on) {
        device("setStrobeEnable", on).setStrobeEnable(on);
    }

    @Override
    public void setStrobeDelay(int micros) {
        device("setStrobeDelay", micros).setStrobeDelayMicros(micros);
    }

    /** Sets how long an acquisition may wait for data (0: no limit); answers 0 once it is set. */
    @Override
    public int setTimeout(int millis) {
        device("setTimeout", millis).setTimeoutMillis(millis);
        return CallLog.returned(0);
    }

    @Override
    public boolean isTimeout() {
        return CallLog.returned(device("isTimeout").timedOut());
    }

    @Override
    public void setPowerState(boolean on) {
        device("setPowerState", on).setPowered(on);
    }

    @Override
    public void sendSimulatedTriggerSignal() {
        device("sendSimulatedTriggerSignal").trigger();
    }

    @Override
    public byte[] getStatusArray() {
        return CallLog.returned(device("getStatusArray").statusBytes());
    }

    /** The simulated device needs no initialization beyond opening. */
    @Override
    public void initialize() {
        device("initialize");
    }

    /** Whether the model reaches its device: while it is open. */
    @Override
    public boolean isCommunicatingSuccessfully() {
        enter("isCommunicatingSuccessfully");
        try {
            CallLog.quietly(this::getSerialNumber);
            return CallLog.returned(true);
        } catch (IllegalStateException e) {
            return CallLog.returned(false);
        }
    }

    /** Asks the device for its serial number and says what came back. */
    @Override
    public String testSpectrometerCommunication() {
        enter("testSpectrometerCommunication");
        openDevice();
        String serial = CallLog.quietly(this::getSerialNumber);
        return CallLog.returned(getClass().getSimpleName() + " " + serial + ": communication OK");
    }

    // ---- the device's memory ------------------------------------------------------------------

    @Override
    public String getInfo(int slot) {
        return CallLog.returned(device("getInfo", slot).memory().read(slot));
    }

    @Override
    public void setInfo(int slot, String text) {
        device("setInfo", slot, text).memory().write(slot, text);
    }

    @Override
    public byte[] getInfoBytes(int slot) {
        return CallLog.returned(device("getInfoBytes", slot).memory().read(slot)
            .getBytes(java.nio.charset.StandardCharsets.ISO_8859_1));
    }

    @Override
    public void setInfoBytes(int slot, byte[] bytes) {
        ModelDevice d = device("setInfoBytes", slot, bytes);
        d.memory().write(slot, bytes == null ? null : new String(bytes, java.nio.charset.StandardCharsets.ISO_8859_1));
    }

    /** Whether a caller may write memory slot {@code slot}: every slot but the serial number's (0). */
    @Override
    public boolean allowWriteToEEPROM(int slot, int privilegeLevel) {
        device("allowWriteToEEPROM", slot, privilegeLevel).memory();
        return CallLog.returned(slot > SimulatedEeprom.SERIAL_NUMBER && slot < SimulatedEeprom.SLOTS);
    }

    @Override
    public int getBenchSlot() {
        device("getBenchSlot").memory();
        return CallLog.returned(SimulatedEeprom.BENCH);
    }

    /** The configuration the device keeps is its optical bench. */
    @Override
    public int getSpectrometerConfigSlot() {
        device("getSpectrometerConfigSlot").memory();
        return CallLog.returned(SimulatedEeprom.BENCH);
    }

    @Override
    public int getDetectorSerialNumberSlot() {
        device("getDetectorSerialNumberSlot").memory();
        return CallLog.returned(SimulatedEeprom.DETECTOR);
    }

    @Override
    public int getCPLDVersionSlot() {
        ModelDevice d = device("getCPLDVersionSlot");
        d.memory();
        throw new UnsupportedOperationException("spectrometer " + d.serialNumber() + " has no CPLD");
    }

    @Override
    public void getConfigurationFromSpectrometer() {
        device("getConfigurationFromSpectrometer").loadConfiguration();
    }

    @Override
    public void setConfiguration() {
        device("setConfiguration").storeConfiguration();
    }

    // ---- channels and their coefficients --------------------------------------------------------

    @Override
    public SpectrometerChannel[] getChannels() {
        enter("getChannels");
        return CallLog.returned(channelObjects());
    }

    @Override
    public int getNumberOfEnabledChannels() {
        enter("getNumberOfEnabledChannels");
        return CallLog.returned(CallLog.quietly(this::getNumberOfChannels));
    }

    @Override
    public int[] getChannelIndices() {
        enter("getChannelIndices");
        int n = CallLog.quietly(this::getNumberOfChannels);
        int[] indices = new int[n];
        Arrays.setAll(indices, c -> c);
        return CallLog.returned(indices);
    }

    /** A new record of channel {@code c}'s calibration in use. */
    @Override
    public Coefficients getNewCoefficients(int c) {
        enter("getNewCoefficients", c);
        openDevice();
        checkChannelsSimulated("getNewCoefficients");
        return CallLog.returned(((DeviceModel) this).channelDevice(c).coefficientsFromBuffer());
    }

    /** Loads every channel object's record from its bench's memory. */
    @Override
    public void getCoefficientsFromSpectrometer() {
        enter("getCoefficientsFromSpectrometer");
        for (SpectrometerChannel ch : channelObjects("getCoefficientsFromSpectrometer")) {
            CallLog.quietly(() -> {
                ch.getCoefficientsFromSpectrometer();
                return null;
            });
        }
    }

    /** Puts every channel object's record into its bench's calibration in use. */
    @Override
    public void setCoefficients() {
        enter("setCoefficients");
        for (SpectrometerChannel ch : channelObjects("setCoefficients")) {
            CallLog.quietly(() -> {
                ch.setCoefficients();
                return null;
            });
        }
    }

    // ---- opening and closing --------------------------------------------------------------------

    @Override
    public void closeSpectrometer() {
        enter("closeSpectrometer");
        release();
    }

    @Override
    public void close() {
        enter("close");
        release();
    }

    /** Opens the lowest device number that no other open model object of the same kind holds. */
    @Override
    public void openNextUnclaimed() {
        enter("openNextUnclaimed");
        openUnclaimed();
    }

    @Override
    public void openNextUnclaimedUSB() {
        enter("openNextUnclaimedUSB");
        openUnclaimed();
    }

    private void openUnclaimed() {
        int count = deviceCount();
        java.util.Set<Integer> claimed = new java.util.HashSet<>();
        for (SimulatedUSBModel m : liveModels()) {
            if (m != this && m.sameKind(this) && m.openNumber() >= 0) {
                claimed.add(m.openNumber());
            }
        }
        for (int n = 0; n < count; n++) {
            if (!claimed.contains(n)) {
                int number = n;
                CallLog.quietly(() -> {
                    openSpectrometer(number);
                    return null;
                });
                return;
            }
        }
        throw new IllegalStateException(getClass().getSimpleName() + ": every spectrometer is claimed ("
            + count + " found)");
    }

    /** The open model objects of this class, by device number. */
    @Override
    public USBSpectrometer[] getOpenSpectrometersOfThisType() {
        enter("getOpenSpectrometersOfThisType");
        List<SimulatedUSBModel> open = new ArrayList<>();
        for (SimulatedUSBModel m : liveModels()) {
            if (m.getClass() == getClass() && m.openNumber() >= 0) {
                open.add(m);
            }
        }
        open.sort(java.util.Comparator.comparingInt(SimulatedUSBModel::openNumber));
        return CallLog.returned(open.toArray(new USBSpectrometer[0]));
    }

    /** Whether the two models open devices of one kind (one family of numbered devices). */
    protected boolean sameKind(SimulatedUSBModel other) {
        return deviceKind().equals(other.deviceKind());
    }

    /** The kind of numbered devices the model opens (the bus's by default). */
    protected String deviceKind() {
        return "bus";
    }

    private static List<SimulatedUSBModel> liveModels() {
        synchronized (MODELS) {
            return new ArrayList<>(MODELS.keySet());
        }
    }
}
