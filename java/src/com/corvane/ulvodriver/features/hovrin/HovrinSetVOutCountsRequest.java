package com.corvane.ulvodriver.features.hovrin;

import com.corvane.standin.CallLog;
import com.corvane.ulvodriver.spectrometer.fennow.DispatchProtocolMessage;

/**
 * A request to set a voltage output channel of an I/O module in counts: message type
 * {@link HovrinProtocolMessages#SET_ANALOG_V_OUT_COUNTS}, addressed to the I/O-module daemon.
 * Its parameters live in the payload (12 bytes, big-endian; a new request holds zeros):
 *
 * <pre>
 * offset  size  value
 *      0     4  module index (int)
 *      4     4  channel (int)
 *      8     4  counts (int)
 * </pre>
 */
public class HovrinSetVOutCountsRequest extends DispatchProtocolMessage {
    public HovrinSetVOutCountsRequest() {
        super(HovrinProtocolMessages.SET_ANALOG_V_OUT_COUNTS, 12);
        setTo(HovrinProtocolMessages.HOVRIN_DAEMON_ID);
        CallLog.record(this, "<init>");
    }

    public int getModuleIndex() {
        return body().getInt(0);
    }

    public int getChannel() {
        return body().getInt(4);
    }

    public int getCounts() {
        return body().getInt(8);
    }

    public void setModuleIndex(int v) {
        body().putInt(0, v);
    }

    public void setChannel(int v) {
        body().putInt(4, v);
    }

    public void setCounts(int v) {
        body().putInt(8, v);
    }
}
