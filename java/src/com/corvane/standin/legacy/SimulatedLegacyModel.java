package com.corvane.standin.legacy;

import com.corvane.keshusb.USBEndpointDescriptor;
import com.corvane.standin.CallLog;
import com.corvane.standin.OpenState;
import com.corvane.standin.DeviceModel;
import com.corvane.standin.StandIns;
import com.corvane.standin.device.FeatureKind;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.standin.device.SimulatedUSBModel;
import com.corvane.standin.device.Simulation;
import com.corvane.standin.device.TriggerModes;
import com.corvane.ulvodriver.constants.ExternalTriggerMode;
import com.corvane.ulvodriver.features.i2cbus.I2CBus;
import com.corvane.ulvodriver.features.irradiancecalibrationfactor.IrradianceCalibrationFactor;
import com.corvane.ulvodriver.features.spibus.SPIBus;
import com.corvane.ulvodriver.features.version.Version;
import com.corvane.ulvodriver.interfaces.AcquisitionListener;
import com.corvane.ulvodriver.interfaces.GUIProvider;
import com.corvane.ulvodriver.interfaces.USBInterface;
import com.corvane.ulvodriver.plugin.SpectrometerPlugIn;
import com.corvane.ulvodriver.spectra.Spectrum;
import com.corvane.ulvodriver.spectrometer.Coefficients;
import com.corvane.ulvodriver.spectrometer.FPGARegisters;
import com.corvane.ulvodriver.spectrometer.SpectrometerChannel;
import com.corvane.ulvodriver.spectrometer.SpectrometerStatus;
import java.util.ArrayList;
import java.util.List;
import java.util.function.Supplier;

/**
 * What the legacy USB models of the stand-in driver share: a model object drives one simulated
 * spectrometer ({@link SimulatedSpectrometer}), spectrometer number n of the simulated bus, from
 * {@code openSpectrometer(n)} (or its constructor with n) until {@code closeSpectrometer()}. That
 * device is the one every object opened on n drives ({@link Simulation#device}); it answers the
 * name of the model class that opened it last.
 *
 * <p>The model member set, and the members that several models declare beyond it, are public
 * here: a model's Java class answers every one of them, also those that its proxy does not bind.
 * Members that need the spectrometer throw
 * {@link IllegalStateException} while none is open; an index, channel or setting that the device
 * does not take throws {@link IllegalArgumentException} or {@link IndexOutOfBoundsException}.
 *
 * <p>Calibration: every model has the channels that {@link #channelNumbers()} gives (one, channel
 * 0, unless a model has more); the coefficient arrays hold one record per channel, in that order.
 * {@code get}/{@code set} work on the calibration in use (wavelengths follow at once),
 * {@code read}/{@code write} on the bench's memory, which outlives the model object. Writing the
 * memory pauses the acquisitions: the acquisition listeners are told before and after.
 *
 * <p>Every member records its call and hands its result through {@link CallLog}; objects made for
 * results are made without being recorded. All members are thread-safe.
 */
public abstract class SimulatedLegacyModel extends SimulatedUSBModel implements DeviceModel {
    /** Endpoint address and packet size of endpoint k: command out, spectrum in, status in, spectrum in (high speed). */
    private static final int[][] ENDPOINTS = {{0x02, 64}, {0x87, 512}, {0x81, 64}, {0x82, 512}};
    static final int MINIMUM_MASTER_CLOCK_KHZ = 1;
    static final int MAXIMUM_MASTER_CLOCK_KHZ = 48_000;

    private final USBInterface usb = (USBInterface) StandIns.make(USBInterface.class);
    private final List<AcquisitionListener> acquisitionListeners = new ArrayList<>();
    /** What the model has open, replaced whole in one write; null while it is closed. */
    private final OpenState<Opened> opened = new OpenState<>(null);
    private USBEndpointDescriptor[] endpoints;
    private int masterClockKHz = 12_000;

    protected SimulatedLegacyModel() {
        setEndpointsQuietly();
    }

    // ---- for the models ---------------------------------------------------------------

    /**
     * What an open model has: its spectrometer and number, its channel object, the plug-ins found
     * and what the model itself keeps of the opening ({@link #opened}). Opening, reopening and
     * closing replace it whole, so a member that takes it once answers from one device, the one
     * open when it was taken, even while another thread opens the model on another number.
     */
    protected static final class Opened {
        final SimulatedSpectrometer device;
        final int index;
        final SimulatedChannel channel;
        final List<DetectedPlugIn> plugIns;
        final Object part;

        Opened(SimulatedSpectrometer device, int index, SimulatedChannel channel, List<DetectedPlugIn> plugIns,
                Object part) {
            this.device = device;
            this.index = index;
            this.channel = channel;
            this.plugIns = java.util.Collections.unmodifiableList(new ArrayList<>(plugIns));
            this.part = part;
        }

        Opened withPlugIns(List<DetectedPlugIn> found) {
            return new Opened(device, index, channel, found, part);
        }
    }

    /**
     * Opens spectrometer number {@code index}, closing the one open before. The model goes from the
     * old device to the new one in one step: a member called meanwhile is answered by one of them.
     */
    protected final synchronized void open(int index) {
        Simulation.checkSpectrometerNumber(index);
        SimulatedSpectrometer d = quietly(() -> Simulation.device(index));
        Opened before = opened.now();
        if (before != null) {
            letGo(before, true);
        }
        d.openedAs(getClass().getSimpleName());
        List<DetectedPlugIn> found = DetectedPlugIn.detect(d, this);
        Object part = opened(index, d);
        SimulatedChannel channel = quietly(() -> newChannel(d.coefficientsFromBuffer(), 0));
        opened.set(new Opened(d, index, channel, found, part));
    }

    /**
     * Called when spectrometer {@code index} is being opened, before the model answers from it;
     * what it returns is kept with the opening ({@link #openPart}).
     */
    protected Object opened(int index, SimulatedSpectrometer device) {
        return null;
    }

    /** Called when the model lets go of what {@code part} opened (closing, or opening another). */
    protected void closing(Object part, boolean reopening) {
    }

    /**
     * Lets go of the device that {@code before} opened. On a reopening the model answers from it
     * until the new opening replaces it.
     */
    private void letGo(Opened before, boolean reopening) {
        closing(before.part, reopening);
        if (before.device.cooler() != null) {
            before.device.saveCoolerState();
        }
    }

    private void closeDevice() {
        Opened before = opened.now();
        if (before != null) {
            opened.set(null);
            letGo(before, false);
        }
    }

    /** What the model has open; refused while it is not open. */
    protected final Opened state() {
        return openOrRefused(opened);
    }

    /** What the model kept of its opening ({@link #opened}); refused while it is not open. */
    protected final Object openPart() {
        return state().part;
    }

    /** What the model kept of its opening, or null while it is not open. */
    final Object openPartOrNull() {
        Opened o = opened.seen();
        return o == null ? null : o.part;
    }

    /** The open spectrometer. */
    protected final SimulatedSpectrometer device() {
        return state().device;
    }

    @Override
    protected final SimulatedSpectrometer openDevice() {
        return device();
    }

    @Override
    protected final synchronized void release() {
        closeDevice();
    }

    @Override
    protected final int openNumber() {
        Opened o = opened.seen();
        return o == null ? -1 : o.index;
    }

    @Override
    protected Spectrum acquireSpectrum(Spectrum into) {
        return spectrumBench().acquireSpectrum(into);
    }

    protected final int deviceIndex() {
        return openNumber();
    }

    /** Whether a spectrometer is open. */
    final boolean isOpen() {
        return opened.seen() != null;
    }

    /** The bench that the model's own spectrum reads, with its channel taken from one opening. */
    protected SimulatedSpectrometer spectrumBench() {
        return device();
    }

    /** The benches of the calibrated channels, in order ({@link #channelNumbers}), of one opening. */
    protected SimulatedSpectrometer[] benches() {
        return new SimulatedSpectrometer[] {device()};
    }

    /** The channels that the calibration members cover, in order. */
    protected int[] channelNumbers() {
        device();
        return new int[] {0};
    }

    /** The bench behind channel {@code c}. */
    @Override
    public SimulatedSpectrometer channelDevice(int c) {
        if (c != 0) {
            throw new IndexOutOfBoundsException("channel index " + c + " out of range (1 channel)");
        }
        return device();
    }

    /** The channel that the model's own spectrum reads. */
    protected int spectrumChannel() {
        return 0;
    }

    /** A new channel object of this model (made at opening, without being recorded). */
    protected SimulatedChannel newChannel(Coefficients record, int c) {
        return new SimulatedChannel(this, record, c);
    }

    /** The channel objects of this model. */
    @Override
    protected SpectrometerChannel[] channelObjects() {
        return new SpectrometerChannel[] {state().channel};
    }

    /** The GUIs of the model's features. */
    protected List<GUIProvider> guiFeatures() {
        List<GUIProvider> g = new ArrayList<>();
        g.add(SimulatedGUIFeature.of("wavelengthcalibration.WavelengthCalibrationGUIProvider"));
        g.add(SimulatedGUIFeature.of("nonlinearitycorrection.NonlinearityCorrectionGUIProvider"));
        g.add(SimulatedGUIFeature.of("straylightcorrection.StrayLightCorrectionGUIProvider"));
        return g;
    }

    protected static <T> T quietly(Supplier<T> work) {
        return CallLog.quietly(work);
    }

    protected static void quietly(Runnable work) {
        CallLog.quietly(() -> {
            work.run();
            return null;
        });
    }

    protected static void checkRange(String what, long value, long minimum, long maximum) {
        if (value < minimum || value > maximum) {
            throw new IllegalArgumentException(
                what + " " + value + " out of range [" + minimum + ", " + maximum + "]");
        }
    }

    /** Tells the acquisition listeners that acquisitions pause while {@code work} runs. */
    private void pausingAcquisitions(Runnable work) {
        List<AcquisitionListener> told;
        synchronized (this) {
            told = new ArrayList<>(acquisitionListeners);
        }
        for (AcquisitionListener l : told) {
            l.pauseSpectrometerAcquisitions(this);
        }
        try {
            work.run();
        } finally {
            for (AcquisitionListener l : told) {
                l.resumeSpectrometerAcquisitions(this);
            }
        }
    }

    // ---- the model member set ----------------------------------------------------------

    @Override
    public void openSpectrometer(int index) {
        CallLog.record(this, "openSpectrometer", index);
        open(index);
    }

    /** Makes the endpoint descriptors anew; {@code getEndpoint} hands out these objects. */
    public void setEndpoints() {
        CallLog.record(this, "setEndpoints");
        setEndpointsQuietly();
    }

    private synchronized void setEndpointsQuietly() {
        endpoints = quietly(() -> {
            USBEndpointDescriptor[] e = new USBEndpointDescriptor[ENDPOINTS.length];
            for (int k = 0; k < e.length; k++) {
                e[k] = new USBEndpointDescriptor((byte) 7, (byte) 5, (short) ENDPOINTS[k][0], (byte) 2,
                    (short) ENDPOINTS[k][1], (byte) 0);
            }
            return e;
        });
    }

    /** Endpoint k: 0 command out, 1 spectrum in, 2 status in, 3 high-speed spectrum in. */
    public synchronized USBEndpointDescriptor getEndpoint(int k) {
        CallLog.record(this, "getEndpoint", k);
        if (k < 0 || k >= endpoints.length) {
            throw new IndexOutOfBoundsException("endpoint " + k + " out of range [0, " + (endpoints.length - 1) + "]");
        }
        return CallLog.returned(endpoints[k]);
    }

    public GUIProvider[] getGUIFeatures() {
        CallLog.record(this, "getGUIFeatures");
        return CallLog.returned(quietly(() -> guiFeatures().toArray(new GUIProvider[0])));
    }

    /** 0 free running, 1 software, 2 external synchronization, 3 external hardware. */
    public void setExternalTriggerMode(int mode) {
        CallLog.record(this, "setExternalTriggerMode", mode);
        device().setTriggerMode(TriggerModes.DEVICE, mode);
    }

    public ExternalTriggerMode[] getExternalTriggerModes() {
        CallLog.record(this, "getExternalTriggerModes");
        return CallLog.returned(LegacyTriggerMode.all());
    }

    private Coefficients[] records(boolean fromMemory) {
        SimulatedSpectrometer[] benches = benches();
        Coefficients[] r = new Coefficients[benches.length];
        for (int i = 0; i < benches.length; i++) {
            SimulatedSpectrometer bench = benches[i];
            r[i] = fromMemory ? bench.coefficientsFromEeprom() : bench.coefficientsFromBuffer();
        }
        return r;
    }

    private void store(Coefficients[] records, boolean toMemory, boolean wavelength, boolean stray, boolean nonlinear) {
        SimulatedSpectrometer[] benches = benches();
        if (records == null || records.length != benches.length) {
            throw new IllegalArgumentException("expected " + benches.length + " coefficient record(s), one per channel, got "
                + (records == null ? "none" : Integer.toString(records.length)));
        }
        for (Coefficients c : records) {
            if (c == null) {
                throw new IllegalArgumentException("a coefficient record is null");
            }
        }
        Runnable work = () -> {
            for (int i = 0; i < benches.length; i++) {
                SimulatedSpectrometer bench = benches[i];
                if (toMemory) {
                    bench.setCoefficientsIntoEeprom(records[i], wavelength, stray, nonlinear);
                } else {
                    bench.setCoefficientsIntoBuffer(records[i], wavelength, stray, nonlinear);
                }
            }
        };
        if (toMemory) {
            pausingAcquisitions(work);
        } else {
            work.run();
        }
    }

    public Coefficients[] readNonlinearityCoefficientsFromSpectrometer() {
        CallLog.record(this, "readNonlinearityCoefficientsFromSpectrometer");
        return CallLog.returned(records(true));
    }

    public void writeNonlinearityCoefficientsToSpectrometer(Coefficients[] records) {
        CallLog.record(this, "writeNonlinearityCoefficientsToSpectrometer", (Object) records);
        store(records, true, false, false, true);
    }

    public Coefficients[] getNonlinearityCoefficients() {
        CallLog.record(this, "getNonlinearityCoefficients");
        return CallLog.returned(records(false));
    }

    public void setNonlinearityCoefficients(Coefficients[] records) {
        CallLog.record(this, "setNonlinearityCoefficients", (Object) records);
        store(records, false, false, false, true);
    }

    /** n0..n(order) of the channel's nonlinearity calibration in use. */
    public double[] getNonlinearityCoefficientsSingleChannel(int c) {
        CallLog.record(this, "getNonlinearityCoefficientsSingleChannel", c);
        SimulatedSpectrometer bench = channelDevice(c);
        return CallLog.returned(java.util.Arrays.copyOf(bench.nonlinearityCalibration(), bench.nonlinearityOrder() + 1));
    }

    /** Takes 1 to 8 coefficients n0..n(order) as the channel's nonlinearity calibration in use. */
    public void setNonlinearityCoefficientsSingleChannel(double[] values, int c) {
        CallLog.record(this, "setNonlinearityCoefficientsSingleChannel", values, c);
        if (values == null || values.length < 1 || values.length > 8) {
            throw new IllegalArgumentException("expected 1 to 8 nonlinearity coefficients");
        }
        channelDevice(c).setNonlinearityCalibration(values, values.length - 1);
    }

    public Coefficients[] readWavelengthCalibrationCoefficientsFromSpectrometer() {
        CallLog.record(this, "readWavelengthCalibrationCoefficientsFromSpectrometer");
        return CallLog.returned(records(true));
    }

    public void writeWavelengthCoefficientsToSpectrometer(Coefficients[] records) {
        CallLog.record(this, "writeWavelengthCoefficientsToSpectrometer", (Object) records);
        store(records, true, true, false, false);
    }

    public Coefficients[] getWavelengthCalibrationCoefficients() {
        CallLog.record(this, "getWavelengthCalibrationCoefficients");
        return CallLog.returned(records(false));
    }

    public void setWavelengthCalibrationCoefficients(Coefficients[] records) {
        CallLog.record(this, "setWavelengthCalibrationCoefficients", (Object) records);
        store(records, false, true, false, false);
    }

    /** The wavelength of every pixel of the channel. */
    public double[] getWavelengths(int c) {
        CallLog.record(this, "getWavelengths", c);
        return CallLog.returned(channelDevice(c).wavelengths());
    }

    /** Replaces the wavelength of every pixel of the channel; its coefficients stay. */
    public void setWavelengths(double[] wavelengths, int c) {
        CallLog.record(this, "setWavelengths", wavelengths, c);
        channelDevice(c).setWavelengths(wavelengths);
    }

    public Coefficients[] readStrayLightCorrectionCoefficientFromSpectrometer() {
        CallLog.record(this, "readStrayLightCorrectionCoefficientFromSpectrometer");
        return CallLog.returned(records(true));
    }

    public void writeStrayLightCoefficientToSpectrometer(Coefficients[] records) {
        CallLog.record(this, "writeStrayLightCoefficientToSpectrometer", (Object) records);
        store(records, true, false, true, false);
    }

    public void setStrayLightCorrectionCoefficient(Coefficients[] records) {
        CallLog.record(this, "setStrayLightCorrectionCoefficient", (Object) records);
        store(records, false, false, true, false);
    }

    public Coefficients[] getStrayLightCorrectionCoefficient() {
        CallLog.record(this, "getStrayLightCorrectionCoefficient");
        return CallLog.returned(records(false));
    }

    /** Sets the channel's stray-light value in percent (its slope stays); non-zero corrects spectra. */
    public void setStrayLight(double value, int c) {
        CallLog.record(this, "setStrayLight", value, c);
        SimulatedSpectrometer bench = channelDevice(c);
        bench.setStrayLight(value, bench.strayLightSlope());
    }

    public double getStrayLight(int c) {
        CallLog.record(this, "getStrayLight", c);
        return CallLog.returned(channelDevice(c).strayLight());
    }

    /** Whether the firmware is an advanced version (an FPGA-based bench). */
    public boolean isAdvancedVersion() {
        CallLog.record(this, "isAdvancedVersion");
        Version v = (Version) device().feature(FeatureKind.VERSION);
        return CallLog.returned(quietly(v::isAdvancedVersion));
    }

    /** Keeps the listener (once); it is told when acquisitions pause for a memory write. */
    public synchronized void addAcquisitionListener(AcquisitionListener listener) {
        CallLog.record(this, "addAcquisitionListener", listener);
        if (listener != null && !acquisitionListeners.contains(listener)) {
            acquisitionListeners.add(listener);
        }
    }

    public synchronized void removeAcquisitionListener(AcquisitionListener listener) {
        CallLog.record(this, "removeAcquisitionListener", listener);
        acquisitionListeners.remove(listener);
    }

    // ---- members of the spectrometer classes -------------------------------------------

    @Override
    public String getName() {
        CallLog.record(this, "getName");
        return CallLog.returned(getClass().getSimpleName());
    }

    /** The model's name and the serial number of its spectrometer ("not open" while none is). */
    @Override
    public String toString() {
        CallLog.record(this, "toString");
        Opened o = opened.seen();
        return CallLog.returned(getClass().getSimpleName() + " " + (o == null ? "(not open)" : o.device.serialNumber()));
    }

    @Override
    public String getSerialNumber() {
        CallLog.record(this, "getSerialNumber");
        return CallLog.returned(device().serialNumber());
    }

    @Override
    public String getFirmwareVersion() {
        CallLog.record(this, "getFirmwareVersion");
        return CallLog.returned(device().firmwareVersion());
    }

    @Override
    public int getIntegrationTimeMinimum() {
        CallLog.record(this, "getIntegrationTimeMinimum");
        return CallLog.returned(device().minimumIntegrationMicros());
    }

    @Override
    public int getIntegrationTimeMaximum() {
        CallLog.record(this, "getIntegrationTimeMaximum");
        return CallLog.returned(device().maximumIntegrationMicros());
    }

    @Override
    public int getNumberOfPixels(int c) {
        CallLog.record(this, "getNumberOfPixels", c);
        return CallLog.returned(channelDevice(c).pixels());
    }

    @Override
    public int getNumberOfDarkPixels(int c) {
        CallLog.record(this, "getNumberOfDarkPixels", c);
        return CallLog.returned(channelDevice(c).darkPixels());
    }

    @Override
    public int getMaxIntensity() {
        CallLog.record(this, "getMaxIntensity");
        return CallLog.returned(device().maximumIntensity());
    }

    /** Sets the integration time of every channel in µs. */
    @Override
    public void setIntegrationTime(int micros) {
        CallLog.record(this, "setIntegrationTime", micros);
        setIntegrationMicros(micros);
    }

    /** Sets the integration time of every channel of one opening, once the model's mode allows it. */
    protected void setIntegrationMicros(int micros) {
        for (SimulatedSpectrometer bench : benches()) {
            bench.setIntegrationMicros(micros);
        }
    }

    @Override
    public int getActualIntegrationTime() {
        CallLog.record(this, "getActualIntegrationTime");
        return CallLog.returned(spectrumBench().integrationMicros());
    }


    /** One channel per calibrated channel, every one enabled. */
    @Override
    public int getNumberOfChannels() {
        CallLog.record(this, "getNumberOfChannels");
        return CallLog.returned(channelNumbers().length);
    }

    @Override
    public int getNumberOfEnabledChannels() {
        CallLog.record(this, "getNumberOfEnabledChannels");
        return CallLog.returned(channelNumbers().length);
    }

    @Override
    public int[] getChannelIndices() {
        CallLog.record(this, "getChannelIndices");
        return CallLog.returned(channelNumbers());
    }


    // ---- members that several models declare --------------------------------------------------

    /** The USB transport object of the model (one object for its life). */
    public USBInterface getKeshUsb() {
        CallLog.record(this, "getKeshUsb");
        return CallLog.returned(usb);
    }

    @Override
    public int getNumberOfPixels() {
        CallLog.record(this, "getNumberOfPixels");
        return CallLog.returned(device().pixels());
    }

    @Override
    public int getNumberOfDarkPixels() {
        CallLog.record(this, "getNumberOfDarkPixels");
        return CallLog.returned(device().darkPixels());
    }

    public SpectrometerStatus getStatus() {
        CallLog.record(this, "getStatus");
        return CallLog.returned(LegacyStatus.of(device()));
    }

    /** The integration time that the spectrometer reports, in µs. */
    public int readIntegrationTime() {
        CallLog.record(this, "readIntegrationTime");
        return CallLog.returned(spectrumBench().integrationMicros());
    }

    /** Sets the master clock of the detector's read-out in kHz; the simulated read-out keeps its timing. */
    public synchronized void setMasterClock(int kHz) {
        CallLog.record(this, "setMasterClock", kHz);
        checkRange("master clock", kHz, MINIMUM_MASTER_CLOCK_KHZ, MAXIMUM_MASTER_CLOCK_KHZ);
        masterClockKHz = kHz;
    }

    public int getStrobeDelay() {
        CallLog.record(this, "getStrobeDelay");
        return CallLog.returned(device().registers().read(FPGARegisters.FPGA_ADC_TRIGGER_DELAY));
    }

    /** A new spectrum of the model. */
    public Spectrum getSpectrum() {
        CallLog.record(this, "getSpectrum");
        return CallLog.returned(spectrumBench().acquireSpectrum(null));
    }

    private IrradianceCalibrationFactor irradiance() {
        return (IrradianceCalibrationFactor) device().feature(FeatureKind.IRRADIANCE_CALIBRATION_FACTOR);
    }

    /** One factor per pixel, in µJ/count. */
    public double[] getIrradianceCalibrationFactors() {
        CallLog.record(this, "getIrradianceCalibrationFactors");
        IrradianceCalibrationFactor f = irradiance();
        return CallLog.returned(quietly(f::getIrradianceCalibrationFactors));
    }

    public void setIrradianceCalibrationFactors(double[] factors) {
        CallLog.record(this, "setIrradianceCalibrationFactors", (Object) factors);
        IrradianceCalibrationFactor f = irradiance();
        quietly(() -> f.setIrradianceCalibrationFactors(factors));
    }

    /** The collection area in cm² (0 where the spectrometer keeps none). */
    public double getCollectionArea() {
        CallLog.record(this, "getCollectionArea");
        IrradianceCalibrationFactor f = irradiance();
        return CallLog.returned(quietly(f::getCollectionArea));
    }

    public boolean hasCollectionArea() {
        CallLog.record(this, "hasCollectionArea");
        IrradianceCalibrationFactor f = irradiance();
        return CallLog.returned(quietly(f::hasCollectionArea));
    }

    public void setCollectionArea(double area) {
        CallLog.record(this, "setCollectionArea", area);
        IrradianceCalibrationFactor f = irradiance();
        quietly(() -> f.setCollectionArea(area));
    }

    private Object bus(FeatureKind kind, String what) {
        SimulatedSpectrometer d = device();
        Object bus = d.feature(kind);
        if (bus == null) {
            throw new UnsupportedOperationException("spectrometer " + d.serialNumber() + " (" + d.modelName()
                + ") has no " + what);
        }
        return bus;
    }

    /** Clocks {@code count} bytes of {@code out} over the SPI bus and returns the bytes clocked in. */
    public byte[] getSPIBytes(byte[] out, int count) {
        CallLog.record(this, "getSPIBytes", out, count);
        SPIBus bus = (SPIBus) bus(FeatureKind.SPI_BUS, "SPI bus");
        return CallLog.returned(quietly(() -> bus.getSPIBytes(out, count)));
    }

    public int setI2CBytes(byte address, byte count, byte[] data) {
        CallLog.record(this, "setI2CBytes", address, count, data);
        I2CBus bus = (I2CBus) bus(FeatureKind.I2C_BUS, "I2C bus");
        return CallLog.returned(quietly(() -> bus.setI2CBytes(address, count, data)));
    }

    public byte[] getI2CBytes(byte address, byte count) {
        CallLog.record(this, "getI2CBytes", address, count);
        I2CBus bus = (I2CBus) bus(FeatureKind.I2C_BUS, "I2C bus");
        return CallLog.returned(quietly(() -> bus.getI2CBytes(address, count)));
    }

    /** Whether a plug-in was found at connector position {@code n} (0-based). */
    public boolean isPlugInDetected(int n) {
        CallLog.record(this, "isPlugInDetected", n);
        List<DetectedPlugIn> found = state().plugIns;
        return CallLog.returned(n >= 0 && n < found.size());
    }

    public SpectrometerPlugIn[] getPlugIns() {
        CallLog.record(this, "getPlugIns");
        return CallLog.returned(state().plugIns.toArray(new SpectrometerPlugIn[0]));
    }

    public int getNumberOfPlugIns() {
        CallLog.record(this, "getNumberOfPlugIns");
        return CallLog.returned(state().plugIns.size());
    }

    /** Initializes the plug-ins found; gives the identification byte of each, in connector order. */
    public byte[] initializePlugIns() {
        CallLog.record(this, "initializePlugIns");
        List<DetectedPlugIn> found = state().plugIns;
        byte[] codes = new byte[found.size()];
        for (int i = 0; i < codes.length; i++) {
            codes[i] = found.get(i).code();
        }
        return CallLog.returned(codes);
    }

    /** Looks for plug-ins on the accessory connector again (of the spectrometer open now). */
    public synchronized void detectPlugIns() {
        CallLog.record(this, "detectPlugIns");
        Opened o = state();
        opened.set(o.withPlugIns(DetectedPlugIn.detect(o.device, this)));
    }
}
