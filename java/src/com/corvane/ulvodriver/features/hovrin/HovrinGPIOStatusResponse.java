package com.corvane.ulvodriver.features.hovrin;

import com.corvane.standin.CallLog;
import com.corvane.ulvodriver.spectrometer.fennow.DispatchProtocolMessage;

/**
 * An I/O module's answer with its GPIO state: message type
 * {@link HovrinProtocolMessages#GET_GPIO_STATE}. It reads the answer from its payload (13 bytes,
 * big-endian; one built without bytes holds zeros):
 *
 * <pre>
 * offset  size  value
 *      0     4  input value vector (int)
 *      4     4  output enable vector (int)
 *      8     4  output value vector (int)
 *     12     1  module index (byte)
 * </pre>
 *
 * <p>Built from a stream that is short, damaged or carries less payload than this, it throws
 * IllegalArgumentException.
 */
public class HovrinGPIOStatusResponse extends DispatchProtocolMessage {
    public HovrinGPIOStatusResponse() {
        super(HovrinProtocolMessages.GET_GPIO_STATE, 13);
        setFrom(HovrinProtocolMessages.HOVRIN_DAEMON_ID);
        CallLog.record(this, "<init>");
    }

    public HovrinGPIOStatusResponse(byte[] stream) {
        super(stream, 13);
        CallLog.record(this, "<init>", (Object) stream);
    }

    public int getInputValueVector() {
        return body().getInt(0);
    }

    public int getOutputEnableVector() {
        return body().getInt(4);
    }

    public int getOutputValueVector() {
        return body().getInt(8);
    }

    public byte getModuleIndex() {
        return body().get(12);
    }
}
