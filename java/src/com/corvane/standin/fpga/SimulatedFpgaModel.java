package com.corvane.standin.fpga;

import com.corvane.keshusb.USBEndpointDescriptor;
import com.corvane.standin.CallLog;
import com.corvane.standin.Simulated;
import com.corvane.standin.device.SimulatedCooler;
import com.corvane.standin.device.SimulatedEeprom;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.standin.device.SimulatedSpectrum;
import com.corvane.standin.device.SimulatedStatus;
import com.corvane.standin.device.Simulation;
import com.corvane.ulvodriver.constants.ExternalTriggerMode;
import com.corvane.ulvodriver.features.USBFeature;
import com.corvane.ulvodriver.features.autonulling.AutonullingConfiguration;
import com.corvane.ulvodriver.features.exposureimage.ExposureListener;
import com.corvane.ulvodriver.interfaces.AcquisitionListener;
import com.corvane.ulvodriver.interfaces.GUIProvider;
import com.corvane.ulvodriver.interfaces.IntegrationTimeChangeListener;
import com.corvane.ulvodriver.interfaces.UlvoDriverDispatchListener;
import com.corvane.ulvodriver.plugin.SpectrometerPlugIn;
import com.corvane.ulvodriver.spectra.SpectrometerExposure;
import com.corvane.ulvodriver.spectra.Spectrum;
import com.corvane.ulvodriver.spectrometer.Coefficients;
import com.corvane.ulvodriver.spectrometer.FPGARegisters;
import com.corvane.ulvodriver.spectrometer.SpectrometerStatus;
import com.corvane.ulvodriver.spectrometer.USBSpectrometer;
import com.corvane.ulvodriver.spectrometer.jopal.JopalChannel;
import java.util.ArrayList;
import java.util.BitSet;
import java.util.HashMap;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.function.IntFunction;
import java.util.function.Supplier;

/**
 * What the FPGA-based model classes of the driver do, written once: each model class derives from
 * this one, names its model and its trigger-mode and status classes, and offers the members that
 * its own Java class declares (the proxies bind only those).
 *
 * <p>A model is constructed unopened; {@code openSpectrometer(i)} opens simulated device i of the
 * bus (0 to {@code Simulation.spectrometerCount() - 1}), the same device that the driver's
 * {@code Wrapper} calls index i: its detector, calibration memory and optics are those of
 * {@link SimulatedSpectrometer}. The constructor with an index opens that device at once.
 * Members that need the device throw {@link IllegalStateException} before it is opened.
 *
 * <p>The device's settings live in its {@link SimulatedFpgaRegisters}: the master clock divisor,
 * the integration clock (a base clock of 1 us up to 65535 us, else of 1 ms, and a timer counting
 * base-clock periods, so the actual integration time is the one asked for rounded down to the base
 * clock), the shutter clock, the single and continuous strobes, the trigger mode and delay, the
 * strobe enable and the GPIO pins. Every member records its call in {@link CallLog}; what a member
 * makes for its answer is made quietly. Values that the device does not accept throw
 * {@link IllegalArgumentException} or {@link IndexOutOfBoundsException}.
 */
public abstract class SimulatedFpgaModel extends USBSpectrometer implements Simulated {
    /** Largest timer value of the integration clock and of the strobe and delay registers. */
    static final int TIMER_MAXIMUM = 0xFFFF;
    /** Analog out: two pins of a 12-bit converter over 0 to 5 V; pin 0 is wired back to analog in. */
    static final int DAC_PINS = 2;
    static final int DAC_MAXIMUM = 4095;
    static final double DAC_FULL_SCALE = 5.0;
    static final int PLUG_IN_SLOTS = 8;
    static final int JOPAL_EEPROM_BYTES = 256;
    static final double BOARD_TEMPERATURE = 31.5;

    /** Model objects made since the driver was loaded, every subclass counted. */
    private static final java.util.concurrent.atomic.AtomicInteger CREATED = new java.util.concurrent.atomic.AtomicInteger();

    private final String modelName;
    private final IntFunction<ExternalTriggerMode> triggerMode;
    private final int[] triggerModes;
    private final Supplier<? extends SimulatedStatus> status;

    private SimulatedSpectrometer device;
    private int deviceIndex = -1;
    private SimulatedFpgaRegisters registers;
    private SimulatedFpgaGpio gpio;

    private final List<Object> listeners = new ArrayList<>();
    private final Map<Integer, byte[]> i2c = new HashMap<>();
    private final Map<Integer, byte[]> jopalI2c = new HashMap<>();
    private double[] irradiance = new double[0];
    private double collectionArea = -1;
    private int autonullingStatus;
    private int autonullingValue;
    private AutonullingConfiguration autonulling;
    private AutonullingConfiguration autonullingStored;
    private boolean highGainDefault;
    private boolean jopalEnabled;
    private final byte[] jopalEeprom = new byte[JOPAL_EEPROM_BYTES];
    private int jopalDac;
    private double calibrationTime = -1;
    private JopalChannel jopalChannel;
    private int saturationIntensity;
    private boolean saveTecState;
    private int mode2D = 0; // 0: 1-D mode; otherwise the 2-D integration time in microseconds
    private SpectrometerExposure lastExposure;

    /**
     * @param modelName the model's name, as {@code getName()} answers
     * @param triggerMode makes a trigger-mode object of the model's class for a mode
     * @param triggerModes the modes the model takes, in the order {@code getExternalTriggerModes} lists them
     * @param status makes an empty status record of the model's class
     */
    protected SimulatedFpgaModel(String modelName, IntFunction<ExternalTriggerMode> triggerMode, int[] triggerModes,
            Supplier<? extends SimulatedStatus> status) {
        CREATED.incrementAndGet();
        this.modelName = modelName;
        this.triggerMode = triggerMode;
        this.triggerModes = triggerModes.clone();
        this.status = status;
    }

    /** The same, then opens device {@code index}. */
    protected SimulatedFpgaModel(String modelName, IntFunction<ExternalTriggerMode> triggerMode, int[] triggerModes,
            Supplier<? extends SimulatedStatus> status, int index) {
        this(modelName, triggerMode, triggerModes, status);
        open(index);
    }

    // ---- the device --------------------------------------------------------------------

    private synchronized void open(int index) {
        int count = Simulation.spectrometerCount();
        if (index < 0 || index >= count) {
            throw new IllegalArgumentException(modelName + ": spectrometer index " + index + " out of range [0, "
                + (count - 1) + "] (" + count + " attached)");
        }
        device = CallLog.quietly(() -> new SimulatedSpectrometer(index));
        deviceIndex = index;
        registers = new SimulatedFpgaRegisters();
        gpio = CallLog.quietly(() -> new SimulatedFpgaGpio(this));
        programIntegration(device.integrationMicros());
    }

    public synchronized SimulatedSpectrometer device() {
        if (device == null) {
            throw new IllegalStateException(modelName + " is not open: call openSpectrometer first");
        }
        return device;
    }

    synchronized SimulatedFpgaRegisters registers() {
        device();
        return registers;
    }

    private SimulatedFpgaGpio gpio() {
        device();
        return gpio;
    }

    private void rec(String member, Object... args) {
        CallLog.record(this, member, args);
    }

    private static void quiet(Runnable work) {
        CallLog.quietly(() -> {
            work.run();
            return null;
        });
    }

    private static void checkRange(String what, long value, long minimum, long maximum) {
        if (value < minimum || value > maximum) {
            throw new IllegalArgumentException(what + " " + value + " out of range [" + minimum + ", " + maximum + "]");
        }
    }

    private void checkChannel(int channel) {
        if (channel != 0) {
            throw new IndexOutOfBoundsException(modelName + ": channel " + channel + " out of range (1 channel)");
        }
    }

    /** Programs the integration clock for the time and sets the detector's integration time. */
    private void programIntegration(int micros) {
        int base = micros <= TIMER_MAXIMUM ? 1 : 1000;
        int timer = micros / base;
        device().setIntegrationMicros(timer * base);
        registers.write(FPGARegisters.FPGA_INT_BASE_CLOCK, base);
        registers.write(FPGARegisters.FPGA_INT_CLOCK, timer);
    }

    private int actualIntegrationMicros() {
        SimulatedFpgaRegisters r = registers();
        return r.read(FPGARegisters.FPGA_INT_BASE_CLOCK) * r.read(FPGARegisters.FPGA_INT_CLOCK);
    }

    private void setIntegration(long micros) {
        SimulatedSpectrometer d = device();
        checkRange("integration time (us)", micros, d.minimumIntegrationMicros(), d.maximumIntegrationMicros());
        programIntegration((int) micros);
        for (Object l : listenersSnapshot()) {
            if (l instanceof IntegrationTimeChangeListener) {
                ((IntegrationTimeChangeListener) l).integrationTimeChanged(actualIntegrationMicros());
            }
        }
    }

    private synchronized List<Object> listenersSnapshot() {
        return new ArrayList<>(listeners);
    }

    private synchronized void addListener(Object l) {
        if (l == null) {
            throw new IllegalArgumentException(modelName + ": no listener given");
        }
        listeners.add(l);
    }

    private synchronized void removeListener(Object l) {
        listeners.remove(l);
    }

    private double[] acquire() {
        return device().acquire();
    }

    // ---- the model's own members and the spectrometer's -------------------------------------

    @Override
    public void openSpectrometer(int index) {
        rec("openSpectrometer", index);
        open(index);
    }

    @Override
    public void closeSpectrometer() {
        rec("closeSpectrometer");
        synchronized (this) {
            device = null;
            deviceIndex = -1;
        }
    }

    public void setEndpoints() {
        rec("setEndpoints");
        device();
    }

    /** Endpoint 0 to 3: command out (0x01), data in (0x82), data in (0x86), command in (0x81). */
    public USBEndpointDescriptor getEndpoint(int which) {
        rec("getEndpoint", which);
        final short[] addresses = {0x01, 0x82, 0x86, 0x81};
        if (which < 0 || which >= addresses.length) {
            throw new IndexOutOfBoundsException(modelName + ": endpoint " + which + " out of range [0, 3]");
        }
        USBEndpointDescriptor e = CallLog.quietly(USBEndpointDescriptor::new);
        e.bLength = 7;
        e.bDescriptorType = 5;
        e.bEndpointAddress = addresses[which];
        e.bmAttributes = 2;
        e.wMaxPacketSize = (short) (which == 1 ? 512 : 64);
        return CallLog.returned(e);
    }

    /** Unlocks (or locks again) one slot of the calibration memory; answers whether the slot exists. */
    @Override
    public boolean allowWriteToEEPROM(int slot, int allow) {
        rec("allowWriteToEEPROM", slot, allow);
        return CallLog.returned(slot >= 0 && slot < SimulatedEeprom.SLOTS);
    }

    public GUIProvider[] getGUIFeatures() {
        rec("getGUIFeatures");
        return CallLog.returned(new GUIProvider[0]);
    }

    public SpectrometerStatus getStatus() {
        rec("getStatus");
        SimulatedSpectrometer d = device();
        int strobe = registers().read(FPGARegisters.FPGA_STROBE_ENABLE);
        SimulatedStatus s = CallLog.quietly(status);
        s.fill(strobe != 0, false, d.spectrumValid(), false, d.pixels(), actualIntegrationMicros());
        return CallLog.returned(s);
    }

    public int readIntegrationTime() {
        rec("readIntegrationTime");
        return CallLog.returned(actualIntegrationMicros());
    }

    @Override
    public int getActualIntegrationTime() {
        rec("getActualIntegrationTime");
        return CallLog.returned(actualIntegrationMicros());
    }

    @Override
    public void setIntegrationTime(int micros) {
        rec("setIntegrationTime", micros);
        setIntegration(micros);
    }

    public int getGatingModeIntegrationTime() {
        rec("getGatingModeIntegrationTime");
        return CallLog.returned(actualIntegrationMicros());
    }

    @Override
    public void setStrobeDelay(int delay) {
        rec("setStrobeDelay", delay);
        checkRange("strobe delay", delay, 0, TIMER_MAXIMUM);
        registers().write(FPGARegisters.FPGA_ADC_TRIGGER_DELAY, delay);
    }

    @Override
    public String getName() {
        rec("getName");
        return CallLog.returned(modelName);
    }

    @Override
    public String getSerialNumber() {
        rec("getSerialNumber");
        return CallLog.returned(device().serialNumber());
    }

    @Override
    public String getFirmwareVersion() {
        rec("getFirmwareVersion");
        return CallLog.returned(device().firmwareVersion());
    }

    @Override
    public int getDeviceIndex() {
        rec("getDeviceIndex");
        device();
        return CallLog.returned(deviceIndex());
    }

    @Override
    public int getNumberOfPixels() {
        rec("getNumberOfPixels");
        return CallLog.returned(device().pixels());
    }

    @Override
    public int getNumberOfPixels(int channel) {
        rec("getNumberOfPixels", channel);
        checkChannel(channel);
        return CallLog.returned(device().pixels());
    }

    @Override
    public int getNumberOfDarkPixels() {
        rec("getNumberOfDarkPixels");
        return CallLog.returned(device().darkPixels());
    }

    @Override
    public int getNumberOfDarkPixels(int channel) {
        rec("getNumberOfDarkPixels", channel);
        checkChannel(channel);
        return CallLog.returned(device().darkPixels());
    }

    @Override
    public int getNumberOfChannels() {
        rec("getNumberOfChannels");
        device();
        return CallLog.returned(1);
    }

    @Override
    public int getIntegrationTimeMinimum() {
        rec("getIntegrationTimeMinimum");
        return CallLog.returned(device().minimumIntegrationMicros());
    }

    @Override
    public int getIntegrationTimeMaximum() {
        rec("getIntegrationTimeMaximum");
        return CallLog.returned(device().maximumIntegrationMicros());
    }

    @Override
    public int getMaxIntensity() {
        rec("getMaxIntensity");
        return CallLog.returned(device().maximumIntensity());
    }

    @Override
    public String toString() {
        rec("toString");
        SimulatedSpectrometer d;
        synchronized (this) {
            d = device;
        }
        return CallLog.returned(modelName + (d == null ? " (not open)" : " " + d.serialNumber()));
    }

    /**
     * A new spectrum acquired with the current settings: into the given spectrum when it is one
     * that a model returned before (which is then returned), else into a new one.
     */
    @Override
    public Spectrum getSpectrum(Spectrum into) {
        rec("getSpectrum", into);
        SimulatedSpectrometer d = device();
        double[] s = acquire();
        if (into instanceof SimulatedSpectrum) {
            ((SimulatedSpectrum) into).fill(s, d.darkPixels(), d.saturated());
            return CallLog.returned(into);
        }
        return CallLog.returned(CallLog.quietly(() -> new SimulatedSpectrum(s, d.darkPixels(), d.saturated())));
    }

    /**
     * Reads one spectrum into the buffer: each pixel's counts as an unsigned 16-bit number, low
     * byte first. The buffer must hold two bytes per pixel.
     */
    public void readSpectrum(byte[] buffer) {
        rec("readSpectrum", (Object) buffer);
        int pixels = device().pixels();
        if (buffer == null || buffer.length < 2 * pixels) {
            throw new IllegalArgumentException(modelName + ": a spectrum of " + pixels + " pixels needs "
                + 2 * pixels + " bytes, the buffer has " + (buffer == null ? 0 : buffer.length));
        }
        double[] s = acquire();
        for (int p = 0; p < pixels; p++) {
            int counts = (int) Math.max(0, Math.min(TIMER_MAXIMUM, Math.round(s[p])));
            buffer[2 * p] = (byte) counts;
            buffer[2 * p + 1] = (byte) (counts >> 8);
        }
    }

    /** Acquires a spectrum into the driver's own buffer; the status then reports data ready. */
    public void readSpectrum() {
        rec("readSpectrum");
        acquire();
    }

    public void addUlvoDriverDispatchListener(UlvoDriverDispatchListener l) {
        rec("addUlvoDriverDispatchListener", l);
        addListener(l);
    }

    public void removeUlvoDriverDispatchListener(UlvoDriverDispatchListener l) {
        rec("removeUlvoDriverDispatchListener", l);
        removeListener(l);
    }

    // ---- plug-ins, buses, versions ---------------------------------------------------------

    public SpectrometerPlugIn[] getPlugIns() {
        rec("getPlugIns");
        device();
        return CallLog.returned(new SpectrometerPlugIn[0]);
    }

    public int getNumberOfPlugIns() {
        rec("getNumberOfPlugIns");
        device();
        return CallLog.returned(0);
    }

    public boolean isPlugInDetected(int slot) {
        rec("isPlugInDetected", slot);
        checkRange("plug-in slot", slot, 0, PLUG_IN_SLOTS - 1);
        device();
        return CallLog.returned(false);
    }

    /** The identifier of the plug-in in each slot (0: none). */
    public byte[] initializePlugIns() {
        rec("initializePlugIns");
        device();
        return CallLog.returned(new byte[PLUG_IN_SLOTS]);
    }

    public void detectPlugIns() {
        rec("detectPlugIns");
        device();
    }

    private static byte[] writeBus(Map<Integer, byte[]> bus, int address, int count, byte[] data) {
        checkRange("I2C byte count", count, 0, data == null ? 0 : data.length);
        synchronized (bus) {
            bus.put(address & 0xFF, java.util.Arrays.copyOf(data, count));
        }
        return data;
    }

    private static byte[] readBus(Map<Integer, byte[]> bus, int address, int count) {
        checkRange("I2C byte count", count, 0, 255);
        synchronized (bus) {
            byte[] stored = bus.getOrDefault(address & 0xFF, new byte[0]);
            return java.util.Arrays.copyOf(stored, count);
        }
    }

    /** Writes {@code count} bytes of {@code data} to the I2C device at {@code address}; answers the bytes written. */
    public int setI2CBytes(byte address, byte count, byte[] data) {
        rec("setI2CBytes", address, count, data);
        device();
        writeBus(i2c, address, count, data);
        return CallLog.returned((int) count);
    }

    /** Reads {@code count} bytes from the I2C device at {@code address}: what was last written there, zero-padded. */
    public byte[] getI2CBytes(byte address, byte count) {
        rec("getI2CBytes", address, count);
        device();
        return CallLog.returned(readBus(i2c, address, count));
    }

    /** Exchanges {@code count} bytes on the SPI bus; the test fixture loops the data line back. */
    public byte[] getSPIBytes(byte[] data, int count) {
        rec("getSPIBytes", data, count);
        device();
        checkRange("SPI byte count", count, 0, data == null ? 0 : data.length);
        return CallLog.returned(java.util.Arrays.copyOf(data, count));
    }

    public String getPSOCVersion() {
        rec("getPSOCVersion");
        device();
        return CallLog.returned("1.4.2");
    }

    public String getFPGAFirmwareVersion() {
        rec("getFPGAFirmwareVersion");
        int v = registers().read(FPGARegisters.FPGA_FIRMWARE);
        return CallLog.returned(String.format(Locale.ROOT, "%d.%d.%d", v >> 12, (v >> 4) & 0xFF, v & 0xF));
    }

    public boolean isAdvancedVersion() {
        rec("isAdvancedVersion");
        device();
        return CallLog.returned(true);
    }

    public void addAcquisitionListener(AcquisitionListener l) {
        rec("addAcquisitionListener", l);
        addListener(l);
    }

    public void removeAcquisitionListener(AcquisitionListener l) {
        rec("removeAcquisitionListener", l);
        removeListener(l);
    }

    // ---- strobes, clocks, triggers ---------------------------------------------------------

    /** Continuous strobe: a 32-bit period in microseconds over the CSTROBE MSW and LSW registers. */
    public double continuousStrobeCountsToMicros(int counts) {
        rec("continuousStrobeCountsToMicros", counts);
        return CallLog.returned((double) counts);
    }

    public void setContinuousStrobeDelay(int counts) {
        rec("setContinuousStrobeDelay", counts);
        checkRange("continuous strobe delay", counts, 0, Integer.MAX_VALUE);
        SimulatedFpgaRegisters r = registers();
        synchronized (r) {
            r.write(FPGARegisters.FPGA_CSTROBE_MSW, counts >>> 16);
            r.write(FPGARegisters.FPGA_CSTROBE_LSW, counts & 0xFFFF);
        }
    }

    public int getContinuousStrobeDelayMinimum() {
        rec("getContinuousStrobeDelayMinimum");
        return CallLog.returned(0);
    }

    public int getContinuousStrobeDelayMaximum() {
        rec("getContinuousStrobeDelayMaximum");
        return CallLog.returned(Integer.MAX_VALUE);
    }

    public int getContinuousStrobeDelayIncrement(int counts) {
        rec("getContinuousStrobeDelayIncrement", counts);
        return CallLog.returned(1);
    }

    public void setAdvancedIntegrationTime(long micros) {
        rec("setAdvancedIntegrationTime", micros);
        setIntegration(micros);
    }

    /** Microseconds per period of the integration timer's base clock (1 or 1000). */
    public int getIntegrationTimeBaseClock() {
        rec("getIntegrationTimeBaseClock");
        return CallLog.returned(registers().read(FPGARegisters.FPGA_INT_BASE_CLOCK));
    }

    public int getIntegrationClockTimer() {
        rec("getIntegrationClockTimer");
        return CallLog.returned(registers().read(FPGARegisters.FPGA_INT_CLOCK));
    }

    public long getAdvancedIntegrationTimeMinimum() {
        rec("getAdvancedIntegrationTimeMinimum");
        return CallLog.returned((long) device().minimumIntegrationMicros());
    }

    public long getAdvancedIntegrationTimeMaximum() {
        rec("getAdvancedIntegrationTimeMaximum");
        return CallLog.returned((long) device().maximumIntegrationMicros());
    }

    public long getAdvancedIntegrationTimeIncrement() {
        rec("getAdvancedIntegrationTimeIncrement");
        return CallLog.returned((long) registers().read(FPGARegisters.FPGA_INT_BASE_CLOCK));
    }

    public void setExternalTriggerMode(int mode) {
        rec("setExternalTriggerMode", mode);
        SimulatedFpgaRegisters r = registers();
        for (int m : triggerModes) {
            if (m == mode) {
                r.write(FPGARegisters.FPGA_HARDWARE_TRIG_MODE, mode);
                return;
            }
        }
        throw new IllegalArgumentException(modelName + " has no trigger mode " + mode + " (modes "
            + java.util.Arrays.toString(triggerModes) + ")");
    }

    /** The current mode first, then the others in the model's order. */
    public ExternalTriggerMode[] getExternalTriggerModes() {
        rec("getExternalTriggerModes");
        int current = registers().read(FPGARegisters.FPGA_HARDWARE_TRIG_MODE);
        ExternalTriggerMode[] modes = new ExternalTriggerMode[triggerModes.length];
        int k = 0;
        modes[k++] = CallLog.quietly(() -> triggerMode.apply(current));
        for (int m : triggerModes) {
            if (m != current) {
                modes[k++] = CallLog.quietly(() -> triggerMode.apply(m));
            }
        }
        return CallLog.returned(modes);
    }

    public void setShutterClock(int counts) {
        rec("setShutterClock", counts);
        checkRange("shutter clock", counts, 0, TIMER_MAXIMUM);
        registers().write(FPGARegisters.FPGA_SHUTTER_CLOCK, counts);
    }

    public int getShutterClock() {
        rec("getShutterClock");
        return CallLog.returned(registers().read(FPGARegisters.FPGA_SHUTTER_CLOCK));
    }

    public void setSingleStrobeLow(int counts) {
        rec("setSingleStrobeLow", counts);
        checkRange("single strobe low", counts, 0, TIMER_MAXIMUM);
        registers().write(FPGARegisters.FPGA_SINGLE_STROBE_LOW, counts);
    }

    public void setSingleStrobeHigh(int counts) {
        rec("setSingleStrobeHigh", counts);
        checkRange("single strobe high", counts, 0, TIMER_MAXIMUM);
        registers().write(FPGARegisters.FPGA_SINGLE_STROBE_HIGH, counts);
    }

    /** The single strobe counts periods of the master clock (1 us) times the divisor. */
    public double getSingleStrobeCountsToMicros(int counts) {
        rec("getSingleStrobeCountsToMicros", counts);
        return CallLog.returned((double) counts * registers().read(FPGARegisters.FPGA_MASTER_CLOCK));
    }

    public int getSingleStrobeLow() {
        rec("getSingleStrobeLow");
        return CallLog.returned(registers().read(FPGARegisters.FPGA_SINGLE_STROBE_LOW));
    }

    public int getSingleStrobeHigh() {
        rec("getSingleStrobeHigh");
        return CallLog.returned(registers().read(FPGARegisters.FPGA_SINGLE_STROBE_HIGH));
    }

    public int getSingleStrobeMinimum() {
        rec("getSingleStrobeMinimum");
        return CallLog.returned(0);
    }

    public int getSingleStrobeMaximum() {
        rec("getSingleStrobeMaximum");
        return CallLog.returned(TIMER_MAXIMUM);
    }

    public int getSingleStrobeIncrement() {
        rec("getSingleStrobeIncrement");
        return CallLog.returned(1);
    }

    public void setMasterClockDivisor(int divisor) {
        rec("setMasterClockDivisor", divisor);
        checkRange("master clock divisor", divisor, 1, TIMER_MAXIMUM);
        registers().write(FPGARegisters.FPGA_MASTER_CLOCK, divisor);
    }

    public int getMasterClockDivisor() {
        rec("getMasterClockDivisor");
        return CallLog.returned(registers().read(FPGARegisters.FPGA_MASTER_CLOCK));
    }

    public void setExternalTriggerDelay(int counts) {
        rec("setExternalTriggerDelay", counts);
        checkRange("external trigger delay", counts, 0, TIMER_MAXIMUM);
        registers().write(FPGARegisters.FPGA_HARDWARE_TRIG_DELAY, counts);
    }

    /** The trigger delay counts periods of 500 ns. */
    public double triggerDelayCountsToMicroseconds(int counts) {
        rec("triggerDelayCountsToMicroseconds", counts);
        return CallLog.returned(counts * 0.5);
    }

    public int getExternalTriggerDelayMinimum() {
        rec("getExternalTriggerDelayMinimum");
        return CallLog.returned(0);
    }

    public int getExternalTriggerDelayMaximum() {
        rec("getExternalTriggerDelayMaximum");
        return CallLog.returned(TIMER_MAXIMUM);
    }

    public int getExternalTriggerDelayIncrement() {
        rec("getExternalTriggerDelayIncrement");
        return CallLog.returned(1);
    }

    // ---- GPIO ------------------------------------------------------------------------------

    public void setDirectionAllBits(BitSet b) {
        rec("setDirectionAllBits", b);
        quiet(() -> gpio().setDirectionAllBits(b));
    }

    public void setMuxAllBits(BitSet b) {
        rec("setMuxAllBits", b);
        quiet(() -> gpio().setMuxAllBits(b));
    }

    public void setValueAllBits(BitSet b) {
        rec("setValueAllBits", b);
        quiet(() -> gpio().setValueAllBits(b));
    }

    public void setDirectionBitmask(short m) {
        rec("setDirectionBitmask", m);
        quiet(() -> gpio().setDirectionBitmask(m));
    }

    public void setMuxBitmask(short m) {
        rec("setMuxBitmask", m);
        quiet(() -> gpio().setMuxBitmask(m));
    }

    public void setValueBitmask(short m) {
        rec("setValueBitmask", m);
        quiet(() -> gpio().setValueBitmask(m));
    }

    public void setDirectionBit(int pin, boolean on) {
        rec("setDirectionBit", pin, on);
        quiet(() -> gpio().setDirectionBit(pin, on));
    }

    public void setMuxBit(int pin, boolean on) {
        rec("setMuxBit", pin, on);
        quiet(() -> gpio().setMuxBit(pin, on));
    }

    public void setValueBit(int pin, boolean on) {
        rec("setValueBit", pin, on);
        quiet(() -> gpio().setValueBit(pin, on));
    }

    public int getTotalGPIOBits() {
        rec("getTotalGPIOBits");
        return CallLog.returned(CallLog.quietly(() -> gpio().getTotalGPIOBits()));
    }

    public BitSet getDirectionBits() {
        rec("getDirectionBits");
        return CallLog.returned(CallLog.quietly(() -> gpio().getDirectionBits()));
    }

    public BitSet getMuxBits() {
        rec("getMuxBits");
        return CallLog.returned(CallLog.quietly(() -> gpio().getMuxBits()));
    }

    public int getValueBit(int pin) {
        rec("getValueBit", pin);
        return CallLog.returned(CallLog.quietly(() -> gpio().getValueBit(pin)));
    }

    public BitSet getValueBits() {
        rec("getValueBits");
        return CallLog.returned(CallLog.quietly(() -> gpio().getValueBits()));
    }

    public int getNumberOfPins() {
        rec("getNumberOfPins");
        return CallLog.returned(CallLog.quietly(() -> gpio().getNumberOfPins()));
    }

    /** The GPIO feature of the model: a GPIO implementation over the same FPGA registers. */
    public USBFeature getFeatureControllerGPIO() {
        rec("getFeatureControllerGPIO");
        return CallLog.returned(gpio());
    }

    public double getBoardTemperatureCelsius() {
        rec("getBoardTemperatureCelsius");
        device();
        return CallLog.returned(BOARD_TEMPERATURE);
    }

    // ---- calibration and corrections ------------------------------------------------------

    /** Irradiance calibration: one factor per pixel (none until set), in microjoules per count. */
    public synchronized double[] getIrradianceCalibrationFactors() {
        rec("getIrradianceCalibrationFactors");
        device();
        return CallLog.returned(irradiance.clone());
    }

    public synchronized void setIrradianceCalibrationFactors(double[] factors) {
        rec("setIrradianceCalibrationFactors", (Object) factors);
        int pixels = device().pixels();
        if (factors == null || factors.length != pixels) {
            throw new IllegalArgumentException(modelName + ": expected " + pixels + " irradiance factors, got "
                + (factors == null ? 0 : factors.length));
        }
        irradiance = factors.clone();
    }

    public synchronized double getCollectionArea() {
        rec("getCollectionArea");
        if (collectionArea < 0) {
            throw new IllegalStateException(modelName + ": no collection area stored");
        }
        return CallLog.returned(collectionArea);
    }

    public synchronized boolean hasCollectionArea() {
        rec("hasCollectionArea");
        return CallLog.returned(collectionArea >= 0);
    }

    public synchronized void setCollectionArea(double squareCentimetres) {
        rec("setCollectionArea", squareCentimetres);
        if (!(squareCentimetres > 0)) {
            throw new IllegalArgumentException(modelName + ": collection area " + squareCentimetres + " must be positive");
        }
        collectionArea = squareCentimetres;
    }

    private Coefficients[] one(Coefficients c) {
        return new Coefficients[] {c};
    }

    private Coefficients single(Coefficients[] c) {
        if (c == null || c.length != 1 || c[0] == null) {
            throw new IllegalArgumentException(modelName + ": expected the coefficients of 1 channel, got "
                + (c == null ? 0 : c.length));
        }
        return c[0];
    }

    public Coefficients[] readNonlinearityCoefficientsFromSpectrometer() {
        rec("readNonlinearityCoefficientsFromSpectrometer");
        return CallLog.returned(one(CallLog.quietly(() -> device().coefficientsFromEeprom())));
    }

    public void writeNonlinearityCoefficientsToSpectrometer(Coefficients[] c) {
        rec("writeNonlinearityCoefficientsToSpectrometer", (Object) c);
        Coefficients x = single(c);
        quiet(() -> device().setCoefficientsIntoEeprom(x, false, false, true));
    }

    public Coefficients[] getNonlinearityCoefficients() {
        rec("getNonlinearityCoefficients");
        return CallLog.returned(one(CallLog.quietly(() -> device().coefficientsFromBuffer())));
    }

    public void setNonlinearityCoefficients(Coefficients[] c) {
        rec("setNonlinearityCoefficients", (Object) c);
        Coefficients x = single(c);
        quiet(() -> device().setCoefficientsIntoBuffer(x, false, false, true));
    }

    public double[] getNonlinearityCoefficientsSingleChannel(int channel) {
        rec("getNonlinearityCoefficientsSingleChannel", channel);
        checkChannel(channel);
        SimulatedSpectrometer d = device();
        return CallLog.returned(java.util.Arrays.copyOf(d.nonlinearityCalibration(), d.nonlinearityOrder() + 1));
    }

    public void setNonlinearityCoefficientsSingleChannel(double[] c, int channel) {
        rec("setNonlinearityCoefficientsSingleChannel", c, channel);
        checkChannel(channel);
        if (c == null || c.length < 1 || c.length > 8) {
            throw new IllegalArgumentException(modelName + ": 1 to 8 nonlinearity coefficients expected");
        }
        device().setNonlinearityCalibration(c, c.length - 1);
    }

    public Coefficients[] readWavelengthCalibrationCoefficientsFromSpectrometer() {
        rec("readWavelengthCalibrationCoefficientsFromSpectrometer");
        return CallLog.returned(one(CallLog.quietly(() -> device().coefficientsFromEeprom())));
    }

    public void writeWavelengthCoefficientsToSpectrometer(Coefficients[] c) {
        rec("writeWavelengthCoefficientsToSpectrometer", (Object) c);
        Coefficients x = single(c);
        quiet(() -> device().setCoefficientsIntoEeprom(x, true, false, false));
    }

    public Coefficients[] getWavelengthCalibrationCoefficients() {
        rec("getWavelengthCalibrationCoefficients");
        return CallLog.returned(one(CallLog.quietly(() -> device().coefficientsFromBuffer())));
    }

    public void setWavelengthCalibrationCoefficients(Coefficients[] c) {
        rec("setWavelengthCalibrationCoefficients", (Object) c);
        Coefficients x = single(c);
        quiet(() -> device().setCoefficientsIntoBuffer(x, true, false, false));
    }

    public double[] getWavelengths(int channel) {
        rec("getWavelengths", channel);
        checkChannel(channel);
        return CallLog.returned(device().wavelengths());
    }

    public void setWavelengths(double[] w, int channel) {
        rec("setWavelengths", w, channel);
        checkChannel(channel);
        device().setWavelengths(w);
    }

    public Coefficients[] readStrayLightCorrectionCoefficientFromSpectrometer() {
        rec("readStrayLightCorrectionCoefficientFromSpectrometer");
        return CallLog.returned(one(CallLog.quietly(() -> device().coefficientsFromEeprom())));
    }

    public void writeStrayLightCoefficientToSpectrometer(Coefficients[] c) {
        rec("writeStrayLightCoefficientToSpectrometer", (Object) c);
        Coefficients x = single(c);
        quiet(() -> device().setCoefficientsIntoEeprom(x, false, true, false));
    }

    public void setStrayLightCorrectionCoefficient(Coefficients[] c) {
        rec("setStrayLightCorrectionCoefficient", (Object) c);
        Coefficients x = single(c);
        quiet(() -> device().setCoefficientsIntoBuffer(x, false, true, false));
    }

    public Coefficients[] getStrayLightCorrectionCoefficient() {
        rec("getStrayLightCorrectionCoefficient");
        return CallLog.returned(one(CallLog.quietly(() -> device().coefficientsFromBuffer())));
    }

    /** The stray-light level in percent of the mean signal, for one channel. */
    public void setStrayLight(double percent, int channel) {
        rec("setStrayLight", percent, channel);
        checkChannel(channel);
        SimulatedSpectrometer d = device();
        d.setStrayLight(percent, d.strayLightSlope());
    }

    public double getStrayLight(int channel) {
        rec("getStrayLight", channel);
        checkChannel(channel);
        return CallLog.returned(device().strayLight());
    }

    // ---- autonulling ----------------------------------------------------------------------

    public synchronized int getAutonullingScanStatus() {
        rec("getAutonullingScanStatus");
        return CallLog.returned(autonullingStatus);
    }

    public synchronized int getAutonullingScanValue() {
        rec("getAutonullingScanValue");
        return CallLog.returned(autonullingValue);
    }

    public synchronized void setAutonullingScanStatus(int status) {
        rec("setAutonullingScanStatus", status);
        autonullingStatus = status;
    }

    public synchronized void setAutonullingScanValue(int value) {
        rec("setAutonullingScanValue", value);
        autonullingValue = value;
    }

    /** The configuration in use: the one last set, or the one in the device's memory. */
    public synchronized AutonullingConfiguration getAutonullingConfiguration() {
        rec("getAutonullingConfiguration");
        device();
        if (autonulling == null) {
            autonulling = autonullingStored != null ? autonullingStored
                : CallLog.quietly(() -> new AutonullingConfiguration(0, 0, 0, 1.0));
        }
        return CallLog.returned(autonulling);
    }

    public synchronized void setAutonullingConfiguration(AutonullingConfiguration c) {
        rec("setAutonullingConfiguration", c);
        if (c == null) {
            throw new IllegalArgumentException(modelName + ": no autonulling configuration given");
        }
        autonulling = c;
    }

    public synchronized void writeAutonullingConfigurationToSpectrometer() {
        rec("writeAutonullingConfigurationToSpectrometer");
        device();
        if (autonulling == null) {
            throw new IllegalStateException(modelName + ": no autonulling configuration to write");
        }
        autonullingStored = autonulling;
    }

    public synchronized AutonullingConfiguration readAutonullingConfigurationFromSpectrometer() {
        rec("readAutonullingConfigurationFromSpectrometer");
        device();
        if (autonullingStored == null) {
            autonullingStored = CallLog.quietly(() -> new AutonullingConfiguration(0, 0, 0, 1.0));
        }
        return CallLog.returned(autonullingStored);
    }

    // ---- analog in and out ----------------------------------------------------------------

    private final int[] dac = new int[DAC_PINS];

    private static double dacVolts(int counts) {
        return counts * DAC_FULL_SCALE / DAC_MAXIMUM;
    }

    /** The voltage on the analog input, which the fixture wires to analog out pin 0. */
    public synchronized double getVoltageIn() {
        rec("getVoltageIn");
        device();
        return CallLog.returned(dacVolts(dac[0]));
    }

    /** Sets analog out pin {@code pin} to {@code counts}. */
    public synchronized void setDACCounts(int counts, int pin) {
        rec("setDACCounts", counts, pin);
        device();
        checkRange("analog output pin", pin, 0, DAC_PINS - 1);
        checkRange("analog output counts", counts, 0, DAC_MAXIMUM);
        dac[pin] = counts;
    }

    public double analogOutCountsToVolts(int counts) {
        rec("analogOutCountsToVolts", counts);
        return CallLog.returned(dacVolts(counts));
    }

    public int getDACMinimum() {
        rec("getDACMinimum");
        return CallLog.returned(0);
    }

    public int getDACMaximum() {
        rec("getDACMaximum");
        return CallLog.returned(DAC_MAXIMUM);
    }

    public int getDACIncrement() {
        rec("getDACIncrement");
        return CallLog.returned(1);
    }

    public boolean isDACPresent() {
        rec("isDACPresent");
        device();
        return CallLog.returned(true);
    }

    public int getDACPins() {
        rec("getDACPins");
        return CallLog.returned(DAC_PINS);
    }

    // ---- high gain and saturation ---------------------------------------------------------

    /** High gain multiplies the collected signal by {@value SimulatedSpectrometer#HIGH_GAIN}. */
    public void setHighGain(boolean on) {
        rec("setHighGain", on);
        device().setHighGain(on);
    }

    /** The gain the device starts in when opened; it also switches the gain now. */
    public void setHighGainDefault(boolean on) {
        rec("setHighGainDefault", on);
        SimulatedSpectrometer d = device();
        synchronized (this) {
            highGainDefault = on;
        }
        d.setHighGain(on);
    }

    public synchronized boolean getHighGainDefault() {
        rec("getHighGainDefault");
        device();
        return CallLog.returned(highGainDefault);
    }

    public boolean hasHighGainDefault() {
        rec("hasHighGainDefault");
        device();
        return CallLog.returned(true);
    }

    public int getSaturationThreshold() {
        rec("getSaturationThreshold");
        return CallLog.returned(device().saturationThreshold());
    }

    /** The text is the device's write key; it is not checked. */
    public void setSaturationThreshold(int counts, String key) {
        rec("setSaturationThreshold", counts, key);
        device().setSaturationThreshold(counts);
    }

    // ---- the Jopal adapter ----------------------------------------------------------------

    public synchronized boolean isJopalEnabled() {
        rec("isJopalEnabled");
        return CallLog.returned(jopalEnabled);
    }

    public synchronized void enableJopal(boolean on) {
        rec("enableJopal", on);
        device();
        jopalEnabled = on;
    }

    private synchronized void jopal() {
        device();
        if (!jopalEnabled) {
            throw new IllegalStateException(modelName + ": the Jopal adapter is not enabled (enableJopal)");
        }
    }

    /** The adapter answers once it is enabled. */
    public synchronized boolean isJopalPresent() {
        rec("isJopalPresent");
        return CallLog.returned(device != null && jopalEnabled);
    }

    public synchronized void initJopal(JopalChannel channel) {
        rec("initJopal", channel);
        jopal();
        if (channel == null) {
            throw new IllegalArgumentException(modelName + ": no Jopal channel given");
        }
        jopalChannel = channel;
    }

    /** Sets the adapter's 16-bit DAC over 0 to 10 V; answers the counts set. */
    public synchronized int setJopalDAC(double volts) {
        rec("setJopalDAC", volts);
        jopal();
        if (!(volts >= 0.0 && volts <= 10.0)) {
            throw new IllegalArgumentException(modelName + ": Jopal DAC voltage " + volts + " out of range [0, 10]");
        }
        jopalDac = (int) Math.round(volts / 10.0 * 0xFFFF);
        return CallLog.returned(jopalDac);
    }

    private void checkEepromSpan(byte[] buffer, int address, int length) {
        checkRange("Jopal EEPROM address", address, 0, JOPAL_EEPROM_BYTES - 1);
        checkRange("Jopal EEPROM length", length, 0, Math.min(JOPAL_EEPROM_BYTES - address,
            buffer == null ? 0 : buffer.length));
    }

    /** Reads {@code length} bytes at {@code address} of the adapter's memory into the buffer; answers the count. */
    public synchronized int readJopalEEPROM(byte[] buffer, int address, int length) {
        rec("readJopalEEPROM", buffer, address, length);
        jopal();
        checkEepromSpan(buffer, address, length);
        System.arraycopy(jopalEeprom, address, buffer, 0, length);
        return CallLog.returned(length);
    }

    public synchronized int writeJopalEEPROM(byte[] buffer, int address, int length) {
        rec("writeJopalEEPROM", buffer, address, length);
        jopal();
        checkEepromSpan(buffer, address, length);
        System.arraycopy(buffer, 0, jopalEeprom, address, length);
        return CallLog.returned(length);
    }

    /** Calibrates the adapter's channel; takes (simulated) 1.5 s per channel. */
    public synchronized void calibrate() {
        rec("calibrate");
        jopal();
        if (jopalChannel == null) {
            throw new IllegalStateException(modelName + ": the Jopal adapter has no channel (initJopal)");
        }
        calibrationTime = 1.5;
    }

    public synchronized double getCalibrationTime() {
        rec("getCalibrationTime");
        jopal();
        return CallLog.returned(calibrationTime);
    }

    public synchronized void restoreCalibration() {
        rec("restoreCalibration");
        jopal();
        calibrationTime = -1;
    }

    public synchronized JopalChannel getJopalChannel() {
        rec("getJopalChannel");
        jopal();
        return CallLog.returned(jopalChannel);
    }

    public int setJopalI2CBytes(byte address, byte count, byte[] data) {
        rec("setJopalI2CBytes", address, count, data);
        jopal();
        writeBus(jopalI2c, address, count, data);
        return CallLog.returned((int) count);
    }

    public byte[] getJopalI2CBytes(byte address, byte count) {
        rec("getJopalI2CBytes", address, count);
        jopal();
        return CallLog.returned(readBus(jopalI2c, address, count));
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

    /** How many model objects were made (for tests that count what a call creates). */
    public static int created() {
        return CREATED.get();
    }

    /** The index of the device this model has open, or -1. */
    public synchronized int deviceIndex() {
        return deviceIndex;
    }
}
