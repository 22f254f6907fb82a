package com.corvane.ulvodriver.features.hovrin;

import com.corvane.standin.CallLog;
import com.corvane.ulvodriver.spectrometer.fennow.DispatchProtocolMessage;

/**
 * An I/O module's answer with the state of a 4-20 mA output: message type
 * {@link HovrinProtocolMessages#GET_ANALOG_420_OUT}. It reads the answer from its payload (14
 * bytes, big-endian; one built without bytes holds zeros):
 *
 * <pre>
 * offset  size  value
 *      0     4  module index (int)
 *      4     1  energized (boolean)
 *      5     4  counts (int)
 *      9     4  milliamps (float)
 *     13     1  enabled (boolean)
 * </pre>
 *
 * <p>Built from a stream that is short, damaged or carries less payload than this, it throws
 * IllegalArgumentException.
 */
public class Hovrin420TxStatusResponse extends DispatchProtocolMessage {
    public Hovrin420TxStatusResponse() {
        super(HovrinProtocolMessages.GET_ANALOG_420_OUT, 14);
        setFrom(HovrinProtocolMessages.HOVRIN_DAEMON_ID);
        CallLog.record(this, "<init>");
    }

    public Hovrin420TxStatusResponse(byte[] stream) {
        super(stream, 14);
        CallLog.record(this, "<init>", (Object) stream);
    }

    public int getModuleIndex() {
        return body().getInt(0);
    }

    public boolean isEnergized() {
        return body().get(4) != 0;
    }

    public int getCounts() {
        return body().getInt(5);
    }

    public float getMilliamps() {
        return body().getFloat(9);
    }

    public boolean isEnabled() {
        return body().get(13) != 0;
    }
}
