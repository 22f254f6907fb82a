package com.corvane.ulvodriver.spectrometer.fennow;

import com.corvane.standin.CallLog;
import java.nio.ByteBuffer;
import java.util.Arrays;
import java.util.Locale;

/**
 * A dispatch-protocol message of the stand-in driver: a header and a payload of bytes.
 *
 * <p>The byte stream, big-endian, is a header of {@value #HEADER_LENGTH} bytes followed by the
 * payload:
 *
 * <pre>
 * offset  size  value
 *      0     8  from
 *      8     8  to
 *     16     8  message type
 *     24     8  sequence number
 *     32     8  regarding
 *     40     8  sequel pointer
 *     48     8  bytes remaining
 *     56     1  flags
 *     57     2  checksum: the sum of every other byte of the stream, modulo 65536
 *     59     4  payload length n
 *     63     n  payload
 * </pre>
 *
 * <p>{@link #toByteStream()} computes the checksum and keeps it, so {@link #getChecksum()}
 * answers it afterwards; a parsed message keeps the checksum it was sent with. A new message
 * holds zeros and an empty payload.
 *
 * <p>The I/O-module requests and responses keep their parameters in the payload at fixed
 * offsets ({@link #body()}). Constructors record {@code <init>} in {@link CallLog}, one entry
 * per Java object; the members record nothing.
 */
public class DispatchProtocolMessage {
    public static final int HEADER_LENGTH = 63;

    private long from;
    private long to;
    private long messageType;
    private long sequenceNumber;
    private long regarding;
    private long sequelPointer;
    private long bytesRemaining;
    private byte flags;
    private short checksum;
    private byte[] payload = new byte[0];

    public DispatchProtocolMessage() {
        CallLog.record(this, "<init>");
    }

    /** Parses a whole byte stream; throws IllegalArgumentException when it is short or damaged. */
    public DispatchProtocolMessage(byte[] stream) {
        this(stream, 0);
        CallLog.record(this, "<init>", (Object) stream);
    }

    /** For subclasses: a message of the given type with a zeroed payload. Records nothing. */
    protected DispatchProtocolMessage(long messageType, int payloadLength) {
        this.messageType = messageType;
        this.payload = new byte[payloadLength];
    }

    /**
     * For subclasses built from received bytes: parses the stream and requires a payload of at
     * least {@code minPayload} bytes. Records nothing.
     */
    protected DispatchProtocolMessage(byte[] stream, int minPayload) {
        int read = parseByteStream(stream);
        if (read == -1) {
            throw new IllegalArgumentException(getClass().getSimpleName() + ": a stream of "
                    + (stream == null ? "no" : String.valueOf(stream.length)) + " bytes is shorter than its header says");
        }
        if (read == -2) {
            throw new IllegalArgumentException(getClass().getSimpleName() + ": checksum mismatch");
        }
        if (payload.length < minPayload) {
            throw new IllegalArgumentException(getClass().getSimpleName() + ": a payload of " + payload.length
                    + " bytes, at least " + minPayload + " needed");
        }
    }

    public byte[] toByteStream() {
        ByteBuffer b = ByteBuffer.allocate(HEADER_LENGTH + payload.length);
        b.putLong(from).putLong(to).putLong(messageType).putLong(sequenceNumber).putLong(regarding)
                .putLong(sequelPointer).putLong(bytesRemaining).put(flags).putShort((short) 0)
                .putInt(payload.length).put(payload);
        byte[] stream = b.array();
        checksum = sum(stream);
        ByteBuffer.wrap(stream).putShort(57, checksum);
        return stream;
    }

    /**
     * Reads a whole byte stream into this message. Returns the number of bytes read; -1 when the
     * stream is null or shorter than its header says, -2 when the checksum does not match. On
     * failure the message is unchanged.
     */
    public int parseByteStream(byte[] stream) {
        if (stream == null || stream.length < HEADER_LENGTH) {
            return -1;
        }
        ByteBuffer b = ByteBuffer.wrap(stream);
        int n = b.getInt(59);
        if (n < 0 || n > stream.length - HEADER_LENGTH) {
            return -1;
        }
        byte[] used = Arrays.copyOf(stream, HEADER_LENGTH + n);
        short sent = b.getShort(57);
        used[57] = 0;
        used[58] = 0;
        if (sum(used) != sent) {
            return -2;
        }
        from = b.getLong();
        to = b.getLong();
        messageType = b.getLong();
        sequenceNumber = b.getLong();
        regarding = b.getLong();
        sequelPointer = b.getLong();
        bytesRemaining = b.getLong();
        flags = b.get();
        checksum = sent;
        payload = Arrays.copyOfRange(stream, HEADER_LENGTH, HEADER_LENGTH + n);
        return HEADER_LENGTH + n;
    }

    public long getBytesRemaining() {
        return bytesRemaining;
    }

    public short getChecksum() {
        return checksum;
    }

    public byte getFlags() {
        return flags;
    }

    public long getFrom() {
        return from;
    }

    public long getMessageType() {
        return messageType;
    }

    public byte[] getPayload() {
        return payload.clone();
    }

    public long getRegarding() {
        return regarding;
    }

    public long getSequelPointer() {
        return sequelPointer;
    }

    public long getSequenceNumber() {
        return sequenceNumber;
    }

    public long getTo() {
        return to;
    }

    public void setBytesRemaining(long v) {
        bytesRemaining = v;
    }

    public void setFlags(byte v) {
        flags = v;
    }

    public void setFrom(long v) {
        from = v;
    }

    public void setMessageType(long v) {
        messageType = v;
    }

    /** Keeps a copy; null stands for an empty payload. */
    public void setPayload(byte[] v) {
        payload = v == null ? new byte[0] : v.clone();
    }

    public void setRegarding(long v) {
        regarding = v;
    }

    public void setSequelPointer(long v) {
        sequelPointer = v;
    }

    public void setSequenceNumber(long v) {
        sequenceNumber = v;
    }

    public void setTo(long v) {
        to = v;
    }

    @Override
    public String toString() {
        return String.format(Locale.ROOT,
                "%s[from=%d, to=%d, type=%d, sequence=%d, regarding=%d, sequel=%d, remaining=%d, flags=%d, "
                        + "checksum=%d, payload=%s]",
                getClass().getSimpleName(), from, to, messageType, sequenceNumber, regarding, sequelPointer,
                bytesRemaining, flags, checksum, Arrays.toString(payload));
    }

    /** The payload itself (not a copy) as a big-endian buffer, for the subclasses' parameters. */
    protected ByteBuffer body() {
        return ByteBuffer.wrap(payload);
    }

    private static short sum(byte[] bytes) {
        int s = 0;
        for (byte x : bytes) {
            s += x & 0xff;
        }
        return (short) s;
    }
}
