package com.corvane.ulvodriver.features.hovrin;

import com.corvane.standin.CallLog;
import com.corvane.ulvodriver.spectrometer.fennow.DispatchProtocolMessage;

/**
 * An I/O module's answer with the calibration of a 4-20 mA output: message type
 * {@link HovrinProtocolMessages#GET_CALIBRATION_420_TX}. It reads the answer from its payload
 * (12 bytes, big-endian; one built without bytes holds zeros):
 *
 * <pre>
 * offset  size  value
 *      0     4  module index (int)
 *      4     4  counts at4 mA (int)
 *      8     4  counts at20 mA (int)
 * </pre>
 *
 * <p>Built from a stream that is short, damaged or carries less payload than this, it throws
 * IllegalArgumentException.
 */
public class Hovrin420TxCalResponse extends DispatchProtocolMessage {
    public Hovrin420TxCalResponse() {
        super(HovrinProtocolMessages.GET_CALIBRATION_420_TX, 12);
        setFrom(HovrinProtocolMessages.HOVRIN_DAEMON_ID);
        CallLog.record(this, "<init>");
    }

    public Hovrin420TxCalResponse(byte[] stream) {
        super(stream, 12);
        CallLog.record(this, "<init>", (Object) stream);
    }

    public int getModuleIndex() {
        return body().getInt(0);
    }

    public int getCountsAt4mA() {
        return body().getInt(4);
    }

    public int getCountsAt20mA() {
        return body().getInt(8);
    }
}
