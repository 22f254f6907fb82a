package com.corvane.ulvodriver.features.hovrin;

import com.corvane.standin.CallLog;
import com.corvane.ulvodriver.spectrometer.fennow.DispatchProtocolMessage;

/**
 * A request to enable or disable the excitation supply of an I/O module: message type
 * {@link HovrinProtocolMessages#SET_420_EXCITATION_ENABLE}, addressed to the I/O-module daemon.
 * Its parameters live in the payload (5 bytes, big-endian; a new request holds zeros):
 *
 * <pre>
 * offset  size  value
 *      0     4  module index (int)
 *      4     1  enabled (boolean)
 * </pre>
 */
public class HovrinExcitationSetEnable extends DispatchProtocolMessage {
    public HovrinExcitationSetEnable() {
        super(HovrinProtocolMessages.SET_420_EXCITATION_ENABLE, 5);
        setTo(HovrinProtocolMessages.HOVRIN_DAEMON_ID);
        CallLog.record(this, "<init>");
    }

    public boolean isEnabled() {
        return body().get(4) != 0;
    }

    public int getModuleIndex() {
        return body().getInt(0);
    }

    public void setModuleIndex(int v) {
        body().putInt(0, v);
    }

    public void setEnabled(boolean v) {
        body().put(4, (byte) (v ? 1 : 0));
    }
}
