package com.corvane.ulvodriver.features;

import com.corvane.standin.CallLog;
import java.nio.ByteBuffer;
import java.util.Arrays;
import java.util.zip.CRC32;

/**
 * A binary-protocol message of the stand-in driver.
 *
 * <p>The byte stream, big-endian, is a header of {@value #HEADER_LENGTH} bytes, the payload and
 * the checksum:
 *
 * <pre>
 * offset  size  value
 *      0     2  protocol version
 *      2     2  flags (RESPONSE_FLAG, ACK_FLAG, ...)
 *      4     2  error number
 *      6     4  message type
 *     10     4  regarding
 *     14     1  checksum type: CHECKSUM_NONE or CHECKSUM_CRC32
 *     15     1  immediate data length (0 to 8)
 *     16     8  immediate data, padded with zeros
 *     24     4  bytes remaining: payload length + checksum length
 *     28     n  payload
 *   28+n   0/4  checksum: none, or the CRC-32 of every byte before it
 * </pre>
 *
 * <p>{@link #toByteStream()} writes the bytes remaining that it computes and keeps that value.
 * The parsers throw IllegalArgumentException for a stream that is short, damaged or of an
 * unknown checksum type; {@link #parseHeaderFromByteStream} reads the header only.
 * {@link #getData()} is the payload when there is one, else the immediate data.
 *
 * <p>Constructors record {@code <init>} in {@link CallLog}; the members record nothing.
 */
public class CorvaneBinaryProtocolMessage {
    public static final int RESPONSE_FLAG = 0x0001;
    public static final int ACK_FLAG = 0x0002;
    public static final int ACK_REQUESTED_FLAG = 0x0004;
    public static final int NACK_FLAG = 0x0008;
    public static final int EXCEPTION_FLAG = 0x0010;

    public static final byte CHECKSUM_NONE = 0;
    public static final byte CHECKSUM_CRC32 = 1;
    public static final int HEADER_LENGTH = 28;
    public static final int MAX_IMMEDIATE_DATA = 8;

    private short protocolVersion;
    private short flags;
    private short errno;
    private int messageType;
    private int regarding;
    private byte checksumType;
    private byte immediateDataLength;
    private byte[] immediateData = new byte[MAX_IMMEDIATE_DATA];
    private int bytesRemaining;
    private byte[] payload = new byte[0];

    public CorvaneBinaryProtocolMessage() {
        CallLog.record(this, "<init>");
    }

    public byte[] toByteStream() {
        int checksumLength = checksumLength(checksumType);
        bytesRemaining = payload.length + checksumLength;
        ByteBuffer b = ByteBuffer.allocate(HEADER_LENGTH + bytesRemaining);
        b.putShort(protocolVersion).putShort(flags).putShort(errno).putInt(messageType).putInt(regarding)
                .put(checksumType).put(immediateDataLength).put(immediateData).putInt(bytesRemaining).put(payload);
        if (checksumLength > 0) {
            b.putInt(crc(b.array(), b.position()));
        }
        return b.array();
    }

    /** A new message holding the header of the stream (no payload). */
    public static CorvaneBinaryProtocolMessage parseHeaderFromByteStream(byte[] stream) {
        if (stream == null || stream.length < HEADER_LENGTH) {
            throw new IllegalArgumentException("binary-protocol header: "
                    + (stream == null ? "no stream" : stream.length + " bytes") + ", " + HEADER_LENGTH + " needed");
        }
        ByteBuffer b = ByteBuffer.wrap(stream);
        CorvaneBinaryProtocolMessage m = new CorvaneBinaryProtocolMessage();
        m.protocolVersion = b.getShort();
        m.flags = b.getShort();
        m.errno = b.getShort();
        m.messageType = b.getInt();
        m.regarding = b.getInt();
        m.checksumType = b.get();
        m.immediateDataLength = b.get();
        b.get(m.immediateData);
        m.bytesRemaining = b.getInt();
        if (m.immediateDataLength < 0 || m.immediateDataLength > MAX_IMMEDIATE_DATA) {
            throw new IllegalArgumentException("binary-protocol header: immediate data length " + m.immediateDataLength);
        }
        return m;
    }

    /** A new message holding the whole stream: header, payload, checked checksum. */
    public static CorvaneBinaryProtocolMessage parseByteStream(byte[] stream) {
        CorvaneBinaryProtocolMessage m = parseHeaderFromByteStream(stream);
        int checksumLength = checksumLength(m.checksumType);
        if (m.bytesRemaining < checksumLength || m.bytesRemaining > stream.length - HEADER_LENGTH) {
            throw new IllegalArgumentException("binary-protocol message: " + m.bytesRemaining
                    + " bytes announced after the header, " + (stream.length - HEADER_LENGTH) + " present");
        }
        int end = HEADER_LENGTH + m.bytesRemaining - checksumLength;
        m.payload = Arrays.copyOfRange(stream, HEADER_LENGTH, end);
        if (checksumLength > 0 && ByteBuffer.wrap(stream).getInt(end) != crc(stream, end)) {
            throw new IllegalArgumentException("binary-protocol message: checksum mismatch");
        }
        return m;
    }

    public byte[] getData() {
        return payload.length > 0 ? getPayload() : getImmediateData();
    }

    public int getBytesRemaining() {
        return bytesRemaining;
    }

    public byte getChecksumType() {
        return checksumType;
    }

    public short getErrno() {
        return errno;
    }

    public short getFlags() {
        return flags;
    }

    public byte[] getImmediateData() {
        return Arrays.copyOf(immediateData, immediateDataLength);
    }

    public byte getImmediateDataLength() {
        return immediateDataLength;
    }

    public int getMessageType() {
        return messageType;
    }

    public byte[] getPayload() {
        return payload.clone();
    }

    public short getProtocolVersion() {
        return protocolVersion;
    }

    public int getRegarding() {
        return regarding;
    }

    public void setBytesRemaining(int v) {
        bytesRemaining = v;
    }

    /** CHECKSUM_NONE or CHECKSUM_CRC32; anything else is refused. */
    public void setChecksumType(byte v) {
        checksumLength(v);
        checksumType = v;
    }

    public void setErrorNumber(short v) {
        errno = v;
    }

    public void setFlags(short v) {
        flags = v;
    }

    public void setAckRequestedFlag() {
        flags |= ACK_REQUESTED_FLAG;
    }

    public boolean isNackFlagSet() {
        return (flags & NACK_FLAG) != 0;
    }

    public boolean isAckFlagSet() {
        return (flags & ACK_FLAG) != 0;
    }

    /** At most 8 bytes; sets the immediate data length too. */
    public void setImmediateData(byte[] v) {
        byte[] data = v == null ? new byte[0] : v;
        if (data.length > MAX_IMMEDIATE_DATA) {
            throw new IllegalArgumentException("immediate data of " + data.length + " bytes, at most "
                    + MAX_IMMEDIATE_DATA);
        }
        immediateData = Arrays.copyOf(data, MAX_IMMEDIATE_DATA);
        immediateDataLength = (byte) data.length;
    }

    /** 0 to 8; the immediate data keeps its bytes. */
    public void setImmediateDataLength(byte v) {
        if (v < 0 || v > MAX_IMMEDIATE_DATA) {
            throw new IllegalArgumentException("immediate data length " + v + ", at most " + MAX_IMMEDIATE_DATA);
        }
        immediateDataLength = v;
    }

    public void setMessageType(int v) {
        messageType = v;
    }

    /** Keeps a copy; null stands for an empty payload. */
    public void setPayload(byte[] v) {
        payload = v == null ? new byte[0] : v.clone();
    }

    public void setProtocolVersion(short v) {
        protocolVersion = v;
    }

    public void setRegarding(int v) {
        regarding = v;
    }

    private static int checksumLength(byte type) {
        switch (type) {
            case CHECKSUM_NONE:
                return 0;
            case CHECKSUM_CRC32:
                return 4;
            default:
                throw new IllegalArgumentException("unknown checksum type " + type);
        }
    }

    private static int crc(byte[] bytes, int length) {
        CRC32 c = new CRC32();
        c.update(bytes, 0, length);
        return (int) c.getValue();
    }
}
