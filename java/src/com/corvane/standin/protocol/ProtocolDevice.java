package com.corvane.standin.protocol;

import com.corvane.standin.CallLog;
import com.corvane.standin.device.SimulatedCooler;
import com.corvane.standin.device.SimulatedEeprom;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.standin.device.Simulation;
import com.corvane.ulvodriver.features.CorvaneBinaryProtocolMessage;
import java.nio.ByteBuffer;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;

/**
 * A simulated spectrometer at the far end of a binary-protocol link: it takes the byte stream of
 * one request message ({@link CorvaneBinaryProtocolMessage}), carries out the command on a
 * {@link SimulatedSpectrometer} and answers the byte stream of the reply.
 *
 * <p>A reply has {@code RESPONSE_FLAG} set, the request's message type both as its type and as
 * {@code regarding}, a CRC-32 checksum, and its data as immediate data (8 bytes or fewer) or as
 * payload. A command that was carried out answers {@code ACK_FLAG} when the request asked for an
 * acknowledgement; one that was refused answers {@code NACK_FLAG} with an error number
 * ({@code ERR_*}). Numbers in the data are big-endian.
 *
 * <p>Message types the device knows ({@code MSG_*}):
 *
 * <pre>
 * type        request data                   reply data
 * 0x00000000  none                           none               reset to power-on settings
 * 0x00000080  none                           ASCII              firmware version
 * 0x00000100  none                           ASCII              serial number
 * 0x00000180  1 byte slot                    ASCII              information slot
 * 0x00000181  1 byte slot, ASCII text        none               write information slot
 * 0x00000200  none                           status bytes (see {@link #status})
 * 0x00110000  none                           int                integration time, µs
 * 0x00110010  int µs                         none               set integration time
 * 0x00110020  none                           short              number of pixels
 * 0x00101100  none                           int per pixel      acquire a spectrum (counts, rounded)
 * 0x00030010  1 byte 0/1                     none               strobe enable
 * 0x00420004  1 byte 0/1                     none               cooler on/off
 * 0x00420005  1 byte 0/1                     none               fan on/off
 * 0x00420010  float °C                       none               cooler set point
 * 0x00420011  none                           float °C           cooler set point
 * 0x00420000  none                           float °C           detector temperature
 * 0x00810000  none                           1 byte             number of light-source modules
 * 0x00810001  1 byte module                  1 byte             number of sources of a module
 * 0x00810010  module, source, 1 byte 0/1     none               switch a light source
 * 0x00810011  module, source                 1 byte 0/1         whether a light source is on
 * 0x00810020  module, source, float 0..1     none               intensity of a light source
 * 0x00810021  module, source                 float              intensity of a light source
 * </pre>
 *
 * <p>The device has {@value #LIGHT_MODULES} light-source module of {@value #LIGHT_SOURCES}
 * sources, all on at full intensity at first; the light reaching the slit is the mean of the
 * sources' intensities, counting those switched off as 0.
 *
 * <p>Every exchange is recorded in {@link CallLog} as {@code transfer(request)} on the device,
 * with the reply as its result, so that tests can read the bytes that crossed. A test damages
 * the next reply with {@link #damageNextReply}. Thread-safe.
 */
public final class ProtocolDevice {
    public static final int MSG_RESET = 0x00000000;
    public static final int MSG_GET_FIRMWARE_VERSION = 0x00000080;
    public static final int MSG_GET_SERIAL_NUMBER = 0x00000100;
    public static final int MSG_GET_INFO_SLOT = 0x00000180;
    public static final int MSG_SET_INFO_SLOT = 0x00000181;
    public static final int MSG_GET_STATUS = 0x00000200;
    public static final int MSG_GET_INTEGRATION_TIME = 0x00110000;
    public static final int MSG_SET_INTEGRATION_TIME = 0x00110010;
    public static final int MSG_GET_PIXEL_COUNT = 0x00110020;
    public static final int MSG_GET_SPECTRUM = 0x00101100;
    public static final int MSG_SET_STROBE_ENABLE = 0x00030010;
    public static final int MSG_SET_COOLER_ENABLE = 0x00420004;
    public static final int MSG_SET_FAN_ENABLE = 0x00420005;
    public static final int MSG_SET_COOLER_SET_POINT = 0x00420010;
    public static final int MSG_GET_COOLER_SET_POINT = 0x00420011;
    public static final int MSG_GET_DETECTOR_TEMPERATURE = 0x00420000;

    public static final int MSG_GET_LIGHT_MODULE_COUNT = 0x00810000;
    public static final int MSG_GET_LIGHT_SOURCE_COUNT = 0x00810001;
    public static final int MSG_SET_LIGHT_SOURCE_ENABLE = 0x00810010;
    public static final int MSG_GET_LIGHT_SOURCE_ENABLE = 0x00810011;
    public static final int MSG_SET_LIGHT_SOURCE_INTENSITY = 0x00810020;
    public static final int MSG_GET_LIGHT_SOURCE_INTENSITY = 0x00810021;

    public static final int LIGHT_MODULES = 1;
    public static final int LIGHT_SOURCES = 2;

    public static final short PROTOCOL_VERSION = 0x1100;

    /** The serial numbers of these devices: BIN00001 for number 0, never a bus device's. */
    public static final String SERIAL_PREFIX = "BIN";

    /** Error numbers of a refused command. */
    public static final short ERR_UNKNOWN_MESSAGE = 1;
    public static final short ERR_BAD_LENGTH = 2;
    public static final short ERR_OUT_OF_RANGE = 3;
    public static final short ERR_DAMAGED_REQUEST = 4;

    /** What {@link #damageNextReply} does to the next reply. */
    public enum Fault {
        /** The reply stops within its header. */
        SHORT,
        /** One byte of the reply is changed, so that its checksum no longer matches. */
        CORRUPT,
        /** Nothing comes back. */
        EMPTY,
        /** The reply announces more bytes after its header than it carries. */
        TRUNCATED_PAYLOAD
    }

    private final SimulatedSpectrometer spectrometer;
    private final SimulatedCooler cooler = new SimulatedCooler();
    private Fault fault;
    private final boolean[] lightOn = {true, true};
    private final float[] lightIntensity = {1f, 1f};

    /** Device {@code number}, in its power-on state, built like bus device {@code number} but a device of its own. */
    public ProtocolDevice(int number) {
        spectrometer = new SimulatedSpectrometer(number, SERIAL_PREFIX);
    }

    /** Device {@code number}, which every binary-protocol model object made for that number talks to. */
    public static ProtocolDevice of(int number) {
        return Simulation.ownDevice("binary-protocol", number, ProtocolDevice.class, ProtocolDevice::new);
    }

    public SimulatedSpectrometer spectrometer() {
        return spectrometer;
    }

    public synchronized void damageNextReply(Fault f) {
        fault = f;
    }

    /** Carries out one request and answers the reply's bytes (damaged when a fault is pending). */
    public synchronized byte[] transfer(byte[] request) {
        CallLog.record(this, "transfer", (Object) request.clone());
        byte[] reply = reply(request);
        Fault f = fault;
        fault = null;
        if (f != null) {
            switch (f) {
                case SHORT:
                    reply = Arrays.copyOf(reply, CorvaneBinaryProtocolMessage.HEADER_LENGTH / 2);
                    break;
                case CORRUPT:
                    reply[reply.length - 1] ^= 0x5a;
                    break;
                case EMPTY:
                    reply = new byte[0];
                    break;
                case TRUNCATED_PAYLOAD:
                    reply = Arrays.copyOf(reply, reply.length - 3);
                    break;
            }
        }
        return CallLog.returned(reply);
    }

    private byte[] reply(byte[] request) {
        CorvaneBinaryProtocolMessage in;
        try {
            in = CallLog.quietly(() -> CorvaneBinaryProtocolMessage.parseByteStream(request));
        } catch (IllegalArgumentException e) {
            return answer(0, false, ERR_DAMAGED_REQUEST, new byte[0]);
        }
        int type = CallLog.quietly(in::getMessageType);
        byte[] data = CallLog.quietly(in::getData);
        boolean ackRequested = (CallLog.quietly(in::getFlags) & CorvaneBinaryProtocolMessage.ACK_REQUESTED_FLAG) != 0;
        try {
            return answer(type, ackRequested, (short) 0, carryOut(type, data));
        } catch (Refused r) {
            return answer(type, false, r.errno, new byte[0]);
        }
    }

    private static final class Refused extends Exception {
        private static final long serialVersionUID = 1L;
        final short errno;

        Refused(short errno) {
            super(null, null, false, false);
            this.errno = errno;
        }
    }

    private static void expectLength(byte[] data, int n) throws Refused {
        if (data.length != n) {
            throw new Refused(ERR_BAD_LENGTH);
        }
    }

    private byte[] carryOut(int type, byte[] data) throws Refused {
        SimulatedSpectrometer s = spectrometer;
        switch (type) {
            case MSG_RESET:
                expectLength(data, 0);
                s.setIntegrationMicros(SimulatedSpectrometer.DEFAULT_INTEGRATION_MICROS);
                s.setStrobeEnable(false);
                return new byte[0];
            case MSG_GET_FIRMWARE_VERSION:
                expectLength(data, 0);
                return ascii(s.firmwareVersion());
            case MSG_GET_SERIAL_NUMBER:
                expectLength(data, 0);
                return ascii(s.serialNumber());
            case MSG_GET_INFO_SLOT: {
                expectLength(data, 1);
                int slot = data[0];
                if (slot < 0 || slot >= SimulatedEeprom.SLOTS) {
                    throw new Refused(ERR_OUT_OF_RANGE);
                }
                return ascii(s.eeprom().read(slot));
            }
            case MSG_SET_INFO_SLOT: {
                if (data.length < 1) {
                    throw new Refused(ERR_BAD_LENGTH);
                }
                int slot = data[0];
                if (slot <= 0 || slot >= SimulatedEeprom.SLOTS) { // slot 0, the serial number, is read-only
                    throw new Refused(ERR_OUT_OF_RANGE);
                }
                s.eeprom().write(slot, new String(data, 1, data.length - 1, StandardCharsets.US_ASCII));
                return new byte[0];
            }
            case MSG_GET_STATUS:
                expectLength(data, 0);
                return status();
            case MSG_GET_INTEGRATION_TIME:
                expectLength(data, 0);
                return ByteBuffer.allocate(4).putInt(s.integrationMicros()).array();
            case MSG_SET_INTEGRATION_TIME: {
                expectLength(data, 4);
                int micros = ByteBuffer.wrap(data).getInt();
                if (micros < s.minimumIntegrationMicros() || micros > s.maximumIntegrationMicros()) {
                    throw new Refused(ERR_OUT_OF_RANGE);
                }
                s.setIntegrationMicros(micros);
                return new byte[0];
            }
            case MSG_GET_PIXEL_COUNT:
                expectLength(data, 0);
                return ByteBuffer.allocate(2).putShort((short) s.pixels()).array();
            case MSG_GET_SPECTRUM: {
                expectLength(data, 0);
                double[] counts = s.acquire();
                ByteBuffer b = ByteBuffer.allocate(4 * counts.length);
                for (double c : counts) {
                    b.putInt((int) Math.round(c));
                }
                return b.array();
            }
            case MSG_SET_STROBE_ENABLE:
                s.setStrobeEnable(flag(data));
                return new byte[0];
            case MSG_SET_COOLER_ENABLE:
                cooler.setCoolerOn(flag(data));
                return new byte[0];
            case MSG_SET_FAN_ENABLE:
                cooler.setFanOn(flag(data));
                return new byte[0];
            case MSG_SET_COOLER_SET_POINT: {
                expectLength(data, 4);
                float celsius = ByteBuffer.wrap(data).getFloat();
                try {
                    cooler.setSetPointCelsius(celsius);
                } catch (IllegalArgumentException e) {
                    throw new Refused(ERR_OUT_OF_RANGE);
                }
                return new byte[0];
            }
            case MSG_GET_COOLER_SET_POINT:
                expectLength(data, 0);
                return ByteBuffer.allocate(4).putFloat((float) cooler.setPointCelsius()).array();
            case MSG_GET_DETECTOR_TEMPERATURE:
                expectLength(data, 0);
                return ByteBuffer.allocate(4).putFloat((float) cooler.temperatureCelsius()).array();
            case MSG_GET_LIGHT_MODULE_COUNT:
                expectLength(data, 0);
                return new byte[] {LIGHT_MODULES};
            case MSG_GET_LIGHT_SOURCE_COUNT:
                expectLength(data, 1);
                if (data[0] < 0 || data[0] >= LIGHT_MODULES) {
                    throw new Refused(ERR_OUT_OF_RANGE);
                }
                return new byte[] {LIGHT_SOURCES};
            case MSG_SET_LIGHT_SOURCE_ENABLE:
                expectLength(data, 3);
                lightOn[source(data)] = flag(Arrays.copyOfRange(data, 2, 3));
                lightChanged();
                return new byte[0];
            case MSG_GET_LIGHT_SOURCE_ENABLE:
                expectLength(data, 2);
                return new byte[] {(byte) (lightOn[source(data)] ? 1 : 0)};
            case MSG_SET_LIGHT_SOURCE_INTENSITY: {
                expectLength(data, 6);
                int k = source(data);
                float intensity = ByteBuffer.wrap(data, 2, 4).getFloat();
                if (!(intensity >= 0f && intensity <= 1f)) {
                    throw new Refused(ERR_OUT_OF_RANGE);
                }
                lightIntensity[k] = intensity;
                lightChanged();
                return new byte[0];
            }
            case MSG_GET_LIGHT_SOURCE_INTENSITY:
                expectLength(data, 2);
                return ByteBuffer.allocate(4).putFloat(lightIntensity[source(data)]).array();
            default:
                throw new Refused(ERR_UNKNOWN_MESSAGE);
        }
    }

    /** The light source that the first two data bytes (module, source) name. */
    private static int source(byte[] data) throws Refused {
        if (data[0] < 0 || data[0] >= LIGHT_MODULES || data[1] < 0 || data[1] >= LIGHT_SOURCES) {
            throw new Refused(ERR_OUT_OF_RANGE);
        }
        return data[0] * LIGHT_SOURCES + data[1];
    }

    private void lightChanged() {
        double sum = 0;
        for (int k = 0; k < lightOn.length; k++) {
            sum += lightOn[k] ? lightIntensity[k] : 0;
        }
        spectrometer.setLampLevel(sum / lightOn.length);
    }

    private static boolean flag(byte[] data) throws Refused {
        expectLength(data, 1);
        if (data[0] != 0 && data[0] != 1) {
            throw new Refused(ERR_OUT_OF_RANGE);
        }
        return data[0] == 1;
    }

    /**
     * Status bytes: integration time (int, µs), pixel count (short), strobe, cooler and fan
     * switches (one byte each, 0 or 1).
     */
    private byte[] status() {
        return SimulatedSpectrometer.statusBytes(spectrometer.integrationMicros(), spectrometer.pixels(),
            spectrometer.strobeEnable() != 0, cooler.coolerOn(), cooler.fanOn());
    }

    private static byte[] ascii(String s) {
        return s == null ? new byte[0] : s.getBytes(StandardCharsets.US_ASCII);
    }

    private static byte[] answer(int type, boolean ack, short errno, byte[] data) {
        return CallLog.quietly(() -> {
            CorvaneBinaryProtocolMessage m = new CorvaneBinaryProtocolMessage();
            int flags = CorvaneBinaryProtocolMessage.RESPONSE_FLAG;
            if (errno != 0) {
                flags |= CorvaneBinaryProtocolMessage.NACK_FLAG;
            } else if (ack) {
                flags |= CorvaneBinaryProtocolMessage.ACK_FLAG;
            }
            m.setProtocolVersion(PROTOCOL_VERSION);
            m.setFlags((short) flags);
            m.setErrorNumber(errno);
            m.setMessageType(type);
            m.setRegarding(type);
            m.setChecksumType(CorvaneBinaryProtocolMessage.CHECKSUM_CRC32);
            if (data.length <= CorvaneBinaryProtocolMessage.MAX_IMMEDIATE_DATA) {
                m.setImmediateData(data);
            } else {
                m.setPayload(data);
            }
            return m.toByteStream();
        });
    }
}
