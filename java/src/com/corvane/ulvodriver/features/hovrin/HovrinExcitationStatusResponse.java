package com.corvane.ulvodriver.features.hovrin;

import com.corvane.standin.CallLog;
import com.corvane.ulvodriver.spectrometer.fennow.DispatchProtocolMessage;

/**
 * An I/O module's answer with the state of its excitation supply: message type
 * {@link HovrinProtocolMessages#GET_420_EXCITATION}. It reads the answer from its payload (9
 * bytes, big-endian; one built without bytes holds zeros):
 *
 * <pre>
 * offset  size  value
 *      0     4  module index (int)
 *      4     1  enabled (boolean)
 *      5     4  voltage (float)
 * </pre>
 *
 * <p>Built from a stream that is short, damaged or carries less payload than this, it throws
 * IllegalArgumentException.
 */
public class HovrinExcitationStatusResponse extends DispatchProtocolMessage {
    public HovrinExcitationStatusResponse() {
        super(HovrinProtocolMessages.GET_420_EXCITATION, 9);
        setFrom(HovrinProtocolMessages.HOVRIN_DAEMON_ID);
        CallLog.record(this, "<init>");
    }

    public HovrinExcitationStatusResponse(byte[] stream) {
        super(stream, 9);
        CallLog.record(this, "<init>", (Object) stream);
    }

    public int getModuleIndex() {
        return body().getInt(0);
    }

    public boolean isEnabled() {
        return body().get(4) != 0;
    }

    public float getVoltage() {
        return body().getFloat(5);
    }
}
