package com.corvane.ulvodriver.features.hovrin;

import com.corvane.standin.CallLog;
import com.corvane.ulvodriver.spectrometer.fennow.DispatchProtocolMessage;

/**
 * A request to set the 4-20 mA output of an I/O module in counts: message type
 * {@link HovrinProtocolMessages#SET_ANALOG_420_OUT_COUNTS}, addressed to the I/O-module daemon.
 * Its parameters live in the payload (8 bytes, big-endian; a new request holds zeros):
 *
 * <pre>
 * offset  size  value
 *      0     4  module index (int)
 *      4     4  counts (int)
 * </pre>
 */
public class HovrinSet420TxCountsRequest extends DispatchProtocolMessage {
    public HovrinSet420TxCountsRequest() {
        super(HovrinProtocolMessages.SET_ANALOG_420_OUT_COUNTS, 8);
        setTo(HovrinProtocolMessages.HOVRIN_DAEMON_ID);
        CallLog.record(this, "<init>");
    }

    public int getModuleIndex() {
        return body().getInt(0);
    }

    public int getCounts() {
        return body().getInt(4);
    }

    public void setModuleIndex(int v) {
        body().putInt(0, v);
    }

    public void setCounts(int v) {
        body().putInt(4, v);
    }
}
