package com.corvane.ulvodriver.features.hovrin;

import com.corvane.standin.CallLog;
import com.corvane.ulvodriver.spectrometer.fennow.DispatchProtocolMessage;

/**
 * An I/O module's answer with the number of I/O modules: message type
 * {@link HovrinProtocolMessages#GET_MODULE_COUNT}. It reads the answer from its payload (4
 * bytes, big-endian; one built without bytes holds zeros):
 *
 * <pre>
 * offset  size  value
 *      0     4  number of modules (int)
 * </pre>
 *
 * <p>Built from a stream that is short, damaged or carries less payload than this, it throws
 * IllegalArgumentException.
 */
public class HovrinModuleCountResponse extends DispatchProtocolMessage {
    public HovrinModuleCountResponse() {
        super(HovrinProtocolMessages.GET_MODULE_COUNT, 4);
        setFrom(HovrinProtocolMessages.HOVRIN_DAEMON_ID);
        CallLog.record(this, "<init>");
    }

    public HovrinModuleCountResponse(byte[] stream) {
        super(stream, 4);
        CallLog.record(this, "<init>", (Object) stream);
    }

    public int getNumberOfModules() {
        return body().getInt(0);
    }

    @Override
    public String toString() {
        return super.toString() + "[modules=" + getNumberOfModules() + "]";
    }
}
