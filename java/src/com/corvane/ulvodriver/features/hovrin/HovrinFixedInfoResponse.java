package com.corvane.ulvodriver.features.hovrin;

import com.corvane.standin.CallLog;
import com.corvane.ulvodriver.spectrometer.fennow.DispatchProtocolMessage;
import java.util.Arrays;

/**
 * An I/O module's answer with its fixed information: message type
 * {@link HovrinProtocolMessages#GET_FIXED_INFO}. It reads the answer from its payload (at least
 * 6 bytes, big-endian; one built without bytes holds zeros):
 *
 * <pre>
 * offset  size  value
 *      0     1  module index (byte)
 *      1     1  number of current in (byte)
 *      2     1  number of current out (byte)
 *      3     1  number of GPIO lines (byte)
 *      4     1  number of voltage in (byte)
 *      5     1  number of voltage out (byte)
 *      6     n  serial number (the rest of the payload)
 * </pre>
 *
 * <p>Built from a stream that is short, damaged or carries less payload than this, it throws
 * IllegalArgumentException.
 */
public class HovrinFixedInfoResponse extends DispatchProtocolMessage {
    public HovrinFixedInfoResponse() {
        super(HovrinProtocolMessages.GET_FIXED_INFO, 6);
        setFrom(HovrinProtocolMessages.HOVRIN_DAEMON_ID);
        CallLog.record(this, "<init>");
    }

    public HovrinFixedInfoResponse(byte[] stream) {
        super(stream, 6);
        CallLog.record(this, "<init>", (Object) stream);
    }

    public byte getModuleIndex() {
        return body().get(0);
    }

    public byte getNumberOfCurrentIn() {
        return body().get(1);
    }

    public byte getNumberOfCurrentOut() {
        return body().get(2);
    }

    public byte getNumberOfGPIO() {
        return body().get(3);
    }

    public byte getNumberOfVoltageIn() {
        return body().get(4);
    }

    public byte getNumberOfVoltageOut() {
        return body().get(5);
    }

    public byte[] getSerialNumber() {
        byte[] p = getPayload();
        return Arrays.copyOfRange(p, 6, p.length);
    }
}
