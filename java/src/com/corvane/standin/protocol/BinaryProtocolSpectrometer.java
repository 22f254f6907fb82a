package com.corvane.standin.protocol;

import com.corvane.standin.CallLog;
import com.corvane.standin.DeviceModel;
import com.corvane.standin.OpenState;
import com.corvane.standin.StandIns;
import com.corvane.standin.device.Opening;
import com.corvane.standin.device.SimulatedCooler;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.standin.device.SimulatedSpectrum;
import com.corvane.standin.device.SimulatedUSBModel;
import com.corvane.standin.device.Simulation;
import com.corvane.ulvodriver.features.CorvaneBinaryProtocolMessage;
import com.corvane.ulvodriver.interfaces.CorvaneBinaryProtocolProvider;
import com.corvane.ulvodriver.interfaces.GUIProvider;
import com.corvane.ulvodriver.spectra.Spectrum;
import com.corvane.ulvodriver.spectrometer.Coefficients;
import java.nio.ByteBuffer;
import java.nio.charset.StandardCharsets;
import java.util.Locale;

/**
 * The part that the stand-in's binary-protocol spectrometer models (Kestin, Dormik, Kalvern)
 * share: each model object talks to the {@link ProtocolDevice} of its number through request and
 * reply messages ({@link CorvaneBinaryProtocolMessage} byte streams with a CRC-32 checksum).
 *
 * <p>{@link #queryDevice} sends a message of the given type with the given data and answers the
 * data of the reply; {@link #sendCommandToDevice} asks for an acknowledgement and answers whether
 * the device acknowledged. Data of 8 bytes or fewer travel as immediate data, longer data as
 * payload. A reply that is missing, short, damaged or not the answer to the request throws
 * {@link IllegalStateException} naming the model, the message type and what was wrong; a
 * query that the device refuses throws it with the device's error number. The identity,
 * information-slot, integration-time, status, spectrum, strobe and cooler members go through the
 * same messages, as do the name, pixel count and spectrum; the calibration and correction members
 * work on the simulated spectrometer directly; the members beyond those are not simulated and
 * throw {@link StandIns#notSimulated}.
 *
 * <p>A model object is made for device number {@code index} (0 for the no-argument constructor),
 * a number of the simulated bus; a number that names none is refused
 * ({@link Simulation#checkSpectrometerNumber}). The device of that number is the family's own, not
 * the bus device: built like it, it shares only the number, and every Kestin, Dormik, Kalvern or
 * Gilvet object made for the number talks to it. Every member records its call in {@link CallLog}.
 */
public abstract class BinaryProtocolSpectrometer extends SimulatedUSBModel
        implements CorvaneBinaryProtocolProvider, DeviceModel {
    /** How long a two-argument command or a query waits for the reply, in ms. */
    public static final int DEFAULT_REPLY_MILLIS = 1000;

    private final String model;

    /** Open from construction until closed (null); {@code openSpectrometer} opens it again. */
    private final OpenState<Opening<ProtocolDevice>> linked;
    private int requests;

    protected BinaryProtocolSpectrometer(String model, int index) {
        Simulation.checkSpectrometerNumber(index);
        this.model = model;
        this.linked = new OpenState<>(new Opening<>(CallLog.quietly(() -> ProtocolDevice.of(index)), index));
    }

    /** The simulated device of a model object (for tests: {@code damageNextReply}). */
    public static ProtocolDevice deviceOf(Object spectrometer) {
        BinaryProtocolSpectrometer model = (BinaryProtocolSpectrometer) spectrometer;
        Opening<ProtocolDevice> l = model.linked.now();
        if (l == null) {
            throw model.notOpen();
        }
        return l.device;
    }

    /** Damages the next reply of the model object's device ({@link ProtocolDevice.Fault} by name). */
    public static void damageNextReply(Object spectrometer, String fault) {
        deviceOf(spectrometer).damageNextReply(ProtocolDevice.Fault.valueOf(fault));
    }

    // ---- the message exchange ------------------------------------------------------------

    /** Sends one request and answers the checked reply; a refusal comes back as the reply. */
    private CorvaneBinaryProtocolMessage exchange(int type, byte[] data, boolean ackRequested, int replyMillis) {
        if (replyMillis <= 0) {
            throw new IllegalArgumentException(String.format(Locale.ROOT,
                "%s: binary-protocol message 0x%08x: reply time-out %d ms is not positive", model, type, replyMillis));
        }
        byte[] payload = data == null ? new byte[0] : data;
        byte[] request = CallLog.quietly(() -> {
            CorvaneBinaryProtocolMessage m = new CorvaneBinaryProtocolMessage();
            m.setProtocolVersion(ProtocolDevice.PROTOCOL_VERSION);
            m.setMessageType(type);
            m.setRegarding(nextRequest());
            m.setChecksumType(CorvaneBinaryProtocolMessage.CHECKSUM_CRC32);
            if (payload.length <= CorvaneBinaryProtocolMessage.MAX_IMMEDIATE_DATA) {
                m.setImmediateData(payload);
            } else {
                m.setPayload(payload);
            }
            if (ackRequested) {
                m.setAckRequestedFlag();
            }
            return m.toByteStream();
        });
        byte[] reply = linked().transfer(request);
        if (reply == null || reply.length == 0) {
            throw failure(type, "no reply");
        }
        CorvaneBinaryProtocolMessage r;
        try {
            r = CallLog.quietly(() -> CorvaneBinaryProtocolMessage.parseByteStream(reply));
        } catch (IllegalArgumentException e) {
            throw failure(type, "damaged reply (" + e.getMessage() + ")");
        }
        int flags = CallLog.quietly(r::getFlags);
        if ((flags & CorvaneBinaryProtocolMessage.RESPONSE_FLAG) == 0 || CallLog.quietly(r::getRegarding) != type) {
            throw failure(type, String.format(Locale.ROOT, "the reply answers message 0x%08x", CallLog.quietly(r::getRegarding)));
        }
        return r;
    }

    private synchronized int nextRequest() {
        return ++requests;
    }

    private IllegalStateException failure(int type, String what) {
        return new IllegalStateException(String.format(Locale.ROOT, "%s: binary-protocol message 0x%08x: %s", model, type, what));
    }

    private static boolean refused(CorvaneBinaryProtocolMessage r) {
        return CallLog.quietly(r::isNackFlagSet);
    }

    /** The data of the reply to a query; a refusal throws. */
    protected final byte[] query(int type, byte[] data) {
        CorvaneBinaryProtocolMessage r = exchange(type, data, false, DEFAULT_REPLY_MILLIS);
        if (refused(r)) {
            throw failure(type, "refused by the device, error " + CallLog.quietly(r::getErrno));
        }
        return CallLog.quietly(r::getData);
    }

    /** A command that must be carried out; a refusal throws IllegalArgumentException naming the value. */
    protected final void command(int type, byte[] data, String what) {
        CorvaneBinaryProtocolMessage r = exchange(type, data, true, DEFAULT_REPLY_MILLIS);
        if (refused(r) || !CallLog.quietly(r::isAckFlagSet)) {
            throw new IllegalArgumentException(model + ": the device refused " + what
                + " (error " + CallLog.quietly(r::getErrno) + ")");
        }
    }

    @Override
    public byte[] queryDevice(int messageType, byte[] data) {
        CallLog.record(this, "queryDevice", messageType, data);
        return CallLog.returned(query(messageType, data));
    }

    public boolean sendCommandToDevice(int messageType, byte[] data, int replyMillis) {
        CallLog.record(this, "sendCommandToDevice", messageType, data, replyMillis);
        CorvaneBinaryProtocolMessage r = exchange(messageType, data, true, replyMillis);
        return CallLog.returned(!refused(r) && CallLog.quietly(r::isAckFlagSet));
    }

    @Override
    public boolean sendCommandToDevice(int messageType, byte[] data) {
        CallLog.record(this, "sendCommandToDevice", messageType, data);
        CorvaneBinaryProtocolMessage r = exchange(messageType, data, true, DEFAULT_REPLY_MILLIS);
        return CallLog.returned(!refused(r) && CallLog.quietly(r::isAckFlagSet));
    }

    private static String ascii(byte[] b) {
        return new String(b, StandardCharsets.US_ASCII);
    }

    private static byte[] flag(boolean on) {
        return new byte[] {(byte) (on ? 1 : 0)};
    }

    private static byte[] slot(int slot) {
        if (slot < Byte.MIN_VALUE || slot > Byte.MAX_VALUE) {
            throw new IndexOutOfBoundsException("information slot " + slot + " out of range");
        }
        return new byte[] {(byte) slot};
    }

    /** The device the model talks to while it is open. */
    private ProtocolDevice linked() {
        return openOrRefused(linked).device;
    }

    protected final SimulatedSpectrometer simulated() {
        return linked().spectrometer();
    }

    @Override
    protected final SimulatedSpectrometer openDevice() {
        return simulated();
    }

    @Override
    protected final synchronized void release() {
        linked.set(null);
    }

    @Override
    protected final int openNumber() {
        Opening<ProtocolDevice> l = linked.seen();
        return l == null ? -1 : l.index;
    }

    /** The family's devices are its own, numbered apart from the bus's. */
    @Override
    protected String deviceKind() {
        return "binary protocol";
    }

    @Override
    public SimulatedSpectrometer channelDevice(int channel) {
        Simulation.checkSingleChannel(channel);
        return simulated();
    }

    // ---- set-up, identity, information slots, acquisition ----------------------------------

    public void setEndpoints() {
        CallLog.record(this, "setEndpoints");
    }

    /** Opens device {@code index} of the family (closing the one open before) and resets it. */
    @Override
    public void openSpectrometer(int index) {
        CallLog.record(this, "openSpectrometer", index);
        Simulation.checkSpectrometerNumber(index);
        ProtocolDevice d = CallLog.quietly(() -> ProtocolDevice.of(index));
        synchronized (this) {
            linked.set(new Opening<>(d, index));
        }
        command(ProtocolDevice.MSG_RESET, new byte[0], "the reset");
    }

    @Override
    public String getFirmwareVersion() {
        CallLog.record(this, "getFirmwareVersion");
        return CallLog.returned(ascii(query(ProtocolDevice.MSG_GET_FIRMWARE_VERSION, null)));
    }

    @Override
    public String getSerialNumber() {
        CallLog.record(this, "getSerialNumber");
        return CallLog.returned(ascii(query(ProtocolDevice.MSG_GET_SERIAL_NUMBER, null)));
    }

    @Override
    public String getInfo(int slot) {
        CallLog.record(this, "getInfo", slot);
        return CallLog.returned(ascii(query(ProtocolDevice.MSG_GET_INFO_SLOT, slot(slot))));
    }

    @Override
    public byte[] getInfoBytes(int slot) {
        CallLog.record(this, "getInfoBytes", slot);
        return CallLog.returned(query(ProtocolDevice.MSG_GET_INFO_SLOT, slot(slot)));
    }

    @Override
    public byte[] getStatusArray() {
        CallLog.record(this, "getStatusArray");
        return CallLog.returned(query(ProtocolDevice.MSG_GET_STATUS, null));
    }

    @Override
    public void initialize() {
        CallLog.record(this, "initialize");
        command(ProtocolDevice.MSG_RESET, new byte[0], "the reset");
    }

    @Override
    public void setInfo(int slot, String text) {
        CallLog.record(this, "setInfo", slot, text);
        setSlot(slot, text == null ? new byte[0] : text.getBytes(StandardCharsets.US_ASCII));
    }

    @Override
    public void setInfoBytes(int slot, byte[] bytes) {
        CallLog.record(this, "setInfoBytes", slot, bytes);
        setSlot(slot, bytes == null ? new byte[0] : bytes);
    }

    private void setSlot(int slot, byte[] text) {
        byte[] data = new byte[text.length + 1];
        data[0] = slot(slot)[0];
        System.arraycopy(text, 0, data, 1, text.length);
        command(ProtocolDevice.MSG_SET_INFO_SLOT, data, "information slot " + slot);
    }

    @Override
    public void setIntegrationTime(int micros) {
        CallLog.record(this, "setIntegrationTime", micros);
        command(ProtocolDevice.MSG_SET_INTEGRATION_TIME, ByteBuffer.allocate(4).putInt(micros).array(),
            String.format(Locale.ROOT, "integration time %d µs (range [%d, %d] µs)", micros,
                simulated().minimumIntegrationMicros(), simulated().maximumIntegrationMicros()));
    }

    @Override
    public void setStrobeEnable(boolean on) {
        CallLog.record(this, "setStrobeEnable", on);
        command(ProtocolDevice.MSG_SET_STROBE_ENABLE, flag(on), "the strobe switch");
    }

    public GUIProvider[] getGUIFeatures() {
        throw StandIns.notSimulated(this, "getGUIFeatures");
    }

    /** Acquires one spectrum over the link; {@link #lastSpectrum} holds its counts. */
    public void readSpectrum() {
        CallLog.record(this, "readSpectrum");
        acquire();
    }

    private double[] acquire() {
        ByteBuffer b = ByteBuffer.wrap(query(ProtocolDevice.MSG_GET_SPECTRUM, null));
        double[] counts = new double[b.remaining() / 4];
        for (int p = 0; p < counts.length; p++) {
            counts[p] = b.getInt();
        }
        synchronized (this) {
            lastSpectrum = counts;
        }
        return counts.clone();
    }

    /**
     * Acquires one spectrum over the link: into the given spectrum when it is a simulated one, else
     * a new one. The dark pixels and the saturation are read of the same acquisition: the device is
     * held (as an exchange holds it: the link, then the spectrometer) until they are.
     */
    @Override
    protected Spectrum acquireSpectrum(Spectrum into) {
        ProtocolDevice link = linked();
        SimulatedSpectrometer s = link.spectrometer();
        double[] counts;
        int dark;
        boolean clipped;
        synchronized (link) {
            synchronized (s) {
                counts = acquire();
                dark = s.darkPixels();
                clipped = s.saturated();
            }
        }
        return SimulatedSpectrum.of(into, counts, dark, clipped);
    }

    @Override
    public String getName() {
        CallLog.record(this, "getName");
        return CallLog.returned(model);
    }

    @Override
    public String toString() {
        CallLog.record(this, "toString");
        if (openNumber() < 0) {
            return CallLog.returned(model + " (not open)");
        }
        return CallLog.returned(model + " " + ascii(query(ProtocolDevice.MSG_GET_SERIAL_NUMBER, null)));
    }

    /** The device's pixel count, asked in a message. */
    @Override
    public int getNumberOfPixels() {
        CallLog.record(this, "getNumberOfPixels");
        return CallLog.returned(pixels());
    }

    @Override
    public int getNumberOfPixels(int channel) {
        CallLog.record(this, "getNumberOfPixels", channel);
        Simulation.checkSingleChannel(channel);
        return CallLog.returned(pixels());
    }

    private int pixels() {
        return ByteBuffer.wrap(query(ProtocolDevice.MSG_GET_PIXEL_COUNT, null)).getShort() & 0xFFFF;
    }

    @Override
    public int getNumberOfDarkPixels() {
        CallLog.record(this, "getNumberOfDarkPixels");
        return CallLog.returned(simulated().darkPixels());
    }

    @Override
    public int getNumberOfDarkPixels(int channel) {
        CallLog.record(this, "getNumberOfDarkPixels", channel);
        Simulation.checkSingleChannel(channel);
        return CallLog.returned(simulated().darkPixels());
    }

    @Override
    public int getNumberOfChannels() {
        CallLog.record(this, "getNumberOfChannels");
        simulated();
        return CallLog.returned(1);
    }

    /** The device's integration time in µs, asked in a message. */
    @Override
    public int getActualIntegrationTime() {
        CallLog.record(this, "getActualIntegrationTime");
        return CallLog.returned(ByteBuffer.wrap(query(ProtocolDevice.MSG_GET_INTEGRATION_TIME, null)).getInt());
    }

    @Override
    public int getIntegrationTimeMinimum() {
        CallLog.record(this, "getIntegrationTimeMinimum");
        return CallLog.returned(simulated().minimumIntegrationMicros());
    }

    @Override
    public int getIntegrationTimeMaximum() {
        CallLog.record(this, "getIntegrationTimeMaximum");
        return CallLog.returned(simulated().maximumIntegrationMicros());
    }

    @Override
    public int getMaxIntensity() {
        CallLog.record(this, "getMaxIntensity");
        return CallLog.returned(simulated().maximumIntensity());
    }

    private double[] lastSpectrum = new double[0];

    /** The counts of the last spectrum that {@link #readSpectrum} read (empty before the first). */
    public synchronized double[] lastSpectrum() {
        return lastSpectrum.clone();
    }

    // ---- calibration and corrections, on the simulated spectrometer ----------------------

    private Coefficients[] buffered() {
        return new Coefficients[] {CallLog.quietly(simulated()::coefficientsFromBuffer)};
    }

    private Coefficients[] stored() {
        return new Coefficients[] {CallLog.quietly(simulated()::coefficientsFromEeprom)};
    }

    private static Coefficients single(Coefficients[] c) {
        if (c == null || c.length != 1 || c[0] == null) {
            throw new IllegalArgumentException("one coefficient record per channel (1 channel) expected, "
                + (c == null ? "none" : c.length) + " given");
        }
        return c[0];
    }

    private void intoBuffer(Coefficients[] c, boolean wavelength, boolean stray, boolean nonlinear) {
        Coefficients one = single(c);
        CallLog.quietly(() -> {
            simulated().setCoefficientsIntoBuffer(one, wavelength, stray, nonlinear);
            return null;
        });
    }

    private void intoEeprom(Coefficients[] c, boolean wavelength, boolean stray, boolean nonlinear) {
        Coefficients one = single(c);
        CallLog.quietly(() -> {
            simulated().setCoefficientsIntoEeprom(one, wavelength, stray, nonlinear);
            return null;
        });
    }

    public Coefficients[] getWavelengthCalibrationCoefficients() {
        CallLog.record(this, "getWavelengthCalibrationCoefficients");
        return CallLog.returned(buffered());
    }

    public double[] getWavelengths(int channel) {
        CallLog.record(this, "getWavelengths", channel);
        Simulation.checkSingleChannel(channel);
        return CallLog.returned(simulated().wavelengths());
    }

    public Coefficients[] readWavelengthCalibrationCoefficientsFromSpectrometer() {
        CallLog.record(this, "readWavelengthCalibrationCoefficientsFromSpectrometer");
        return CallLog.returned(stored());
    }

    public void setWavelengthCalibrationCoefficients(Coefficients[] c) {
        CallLog.record(this, "setWavelengthCalibrationCoefficients", (Object) c);
        intoBuffer(c, true, false, false);
    }

    public void setWavelengths(double[] wavelengths, int channel) {
        CallLog.record(this, "setWavelengths", wavelengths, channel);
        Simulation.checkSingleChannel(channel);
        simulated().setWavelengths(wavelengths);
    }

    public void writeWavelengthCoefficientsToSpectrometer(Coefficients[] c) {
        CallLog.record(this, "writeWavelengthCoefficientsToSpectrometer", (Object) c);
        intoEeprom(c, true, false, false);
    }

    public void writeNonlinearityCoefficientsToSpectrometer(Coefficients[] c) {
        CallLog.record(this, "writeNonlinearityCoefficientsToSpectrometer", (Object) c);
        intoEeprom(c, false, false, true);
    }

    public Coefficients[] readNonlinearityCoefficientsFromSpectrometer() {
        CallLog.record(this, "readNonlinearityCoefficientsFromSpectrometer");
        return CallLog.returned(stored());
    }

    public void setNonlinearityCoefficients(Coefficients[] c) {
        CallLog.record(this, "setNonlinearityCoefficients", (Object) c);
        intoBuffer(c, false, false, true);
    }

    public Coefficients[] getNonlinearityCoefficients() {
        CallLog.record(this, "getNonlinearityCoefficients");
        return CallLog.returned(buffered());
    }

    public double[] getNonlinearityCoefficientsSingleChannel(int channel) {
        CallLog.record(this, "getNonlinearityCoefficientsSingleChannel", channel);
        Simulation.checkSingleChannel(channel);
        return CallLog.returned(simulated().nonlinearityCalibration());
    }

    public void setNonlinearityCoefficientsSingleChannel(double[] c, int channel) {
        CallLog.record(this, "setNonlinearityCoefficientsSingleChannel", c, channel);
        Simulation.checkSingleChannel(channel);
        simulated().setNonlinearityCalibration(c, simulated().nonlinearityOrder());
    }

    public void writeStrayLightCoefficientToSpectrometer(Coefficients[] c) {
        CallLog.record(this, "writeStrayLightCoefficientToSpectrometer", (Object) c);
        intoEeprom(c, false, true, false);
    }

    public Coefficients[] readStrayLightCorrectionCoefficientFromSpectrometer() {
        CallLog.record(this, "readStrayLightCorrectionCoefficientFromSpectrometer");
        return CallLog.returned(stored());
    }

    public void setStrayLightCorrectionCoefficient(Coefficients[] c) {
        CallLog.record(this, "setStrayLightCorrectionCoefficient", (Object) c);
        intoBuffer(c, false, true, false);
    }

    public Coefficients[] getStrayLightCorrectionCoefficient() {
        CallLog.record(this, "getStrayLightCorrectionCoefficient");
        return CallLog.returned(buffered());
    }

    public double getStrayLight(int channel) {
        CallLog.record(this, "getStrayLight", channel);
        Simulation.checkSingleChannel(channel);
        return CallLog.returned(simulated().strayLight());
    }

    public void setStrayLight(double value, int channel) {
        CallLog.record(this, "setStrayLight", value, channel);
        Simulation.checkSingleChannel(channel);
        simulated().setStrayLight(value, simulated().strayLightSlope());
    }

    // ---- saturation and cooling ---------------------------------------------------------

    public int getSaturationIntensity() {
        CallLog.record(this, "getSaturationIntensity");
        return CallLog.returned(simulated().saturationThreshold());
    }

    /** Sets the saturation intensity (1 to the maximum intensity); false when out of range. */
    public boolean setSaturationIntensity(int counts, String key) {
        CallLog.record(this, "setSaturationIntensity", counts, key);
        boolean accepted = counts >= 1 && counts <= simulated().maximumIntensity();
        if (accepted) {
            simulated().setSaturationThreshold(counts);
        }
        return CallLog.returned(accepted);
    }

    public void setTECEnable(boolean on) {
        CallLog.record(this, "setTECEnable", on);
        command(ProtocolDevice.MSG_SET_COOLER_ENABLE, flag(on), "the cooler switch");
    }

    public void setFanEnable(boolean on) {
        CallLog.record(this, "setFanEnable", on);
        command(ProtocolDevice.MSG_SET_FAN_ENABLE, flag(on), "the fan switch");
    }

    public double getDetectorTemperatureCelsius() {
        CallLog.record(this, "getDetectorTemperatureCelsius");
        return CallLog.returned((double) ByteBuffer.wrap(query(ProtocolDevice.MSG_GET_DETECTOR_TEMPERATURE, null)).getFloat());
    }

    public double getDetectorTemperatureSetPointCelsius() {
        CallLog.record(this, "getDetectorTemperatureSetPointCelsius");
        return CallLog.returned((double) ByteBuffer.wrap(query(ProtocolDevice.MSG_GET_COOLER_SET_POINT, null)).getFloat());
    }

    public void setDetectorSetPointCelsius(double celsius) {
        CallLog.record(this, "setDetectorSetPointCelsius", celsius);
        command(ProtocolDevice.MSG_SET_COOLER_SET_POINT, ByteBuffer.allocate(4).putFloat((float) celsius).array(),
            String.format(Locale.ROOT, "set point %s °C (range [%s, %s] °C)", celsius,
                SimulatedCooler.SET_POINT_MINIMUM, SimulatedCooler.SET_POINT_MAXIMUM));
    }

    public double getSetPointMinimumCelsius() {
        CallLog.record(this, "getSetPointMinimumCelsius");
        linked();
        return CallLog.returned(SimulatedCooler.SET_POINT_MINIMUM);
    }

    public double getSetPointMaximumCelsius() {
        CallLog.record(this, "getSetPointMaximumCelsius");
        linked();
        return CallLog.returned(SimulatedCooler.SET_POINT_MAXIMUM);
    }

    public double getSetPointIncrementCelsius() {
        CallLog.record(this, "getSetPointIncrementCelsius");
        linked();
        return CallLog.returned(SimulatedCooler.SET_POINT_INCREMENT);
    }

    public boolean isSaveTECStateEnabled() {
        CallLog.record(this, "isSaveTECStateEnabled");
        linked();
        return CallLog.returned(false);
    }

    /** The simulated device keeps no cooler state over a power cycle: nothing to save (while it is open). */
    public void saveTECState() {
        CallLog.record(this, "saveTECState");
        linked();
    }
}
