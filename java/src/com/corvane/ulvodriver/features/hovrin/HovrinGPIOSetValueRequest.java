package com.corvane.ulvodriver.features.hovrin;

import com.corvane.standin.CallLog;
import com.corvane.ulvodriver.spectrometer.fennow.DispatchProtocolMessage;

/**
 * A request to set GPIO output values of an I/O module under a mask: message type
 * {@link HovrinProtocolMessages#SET_GPIO_OUTPUT}, addressed to the I/O-module daemon. Its
 * parameters live in the payload (12 bytes, big-endian; a new request holds zeros):
 *
 * <pre>
 * offset  size  value
 *      0     4  module index (int)
 *      4     4  mask (int)
 *      8     4  output value vector (int)
 * </pre>
 */
public class HovrinGPIOSetValueRequest extends DispatchProtocolMessage {
    public HovrinGPIOSetValueRequest() {
        this(HovrinProtocolMessages.SET_GPIO_OUTPUT, 12);
        CallLog.record(this, "<init>");
    }

    /** For subclasses: records nothing. */
    protected HovrinGPIOSetValueRequest(long messageType, int payloadLength) {
        super(messageType, payloadLength);
        setTo(HovrinProtocolMessages.HOVRIN_DAEMON_ID);
    }

    public int getModuleIndex() {
        return body().getInt(0);
    }

    public int getMask() {
        return body().getInt(4);
    }

    public int getOutputValueVector() {
        return body().getInt(8);
    }

    public void setModuleIndex(int v) {
        body().putInt(0, v);
    }

    public void setMask(int v) {
        body().putInt(4, v);
    }

    public void setOutputValueVector(int v) {
        body().putInt(8, v);
    }
}
