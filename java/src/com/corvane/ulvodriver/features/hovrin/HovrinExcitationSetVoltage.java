package com.corvane.ulvodriver.features.hovrin;

import com.corvane.standin.CallLog;
import com.corvane.ulvodriver.spectrometer.fennow.DispatchProtocolMessage;

/**
 * A request to set the excitation voltage of an I/O module: message type
 * {@link HovrinProtocolMessages#SET_420_EXCITATION_VOLTAGE}, addressed to the I/O-module daemon.
 * Its parameters live in the payload (8 bytes, big-endian; a new request holds zeros):
 *
 * <pre>
 * offset  size  value
 *      0     4  module index (int)
 *      4     4  voltage (float)
 * </pre>
 */
public class HovrinExcitationSetVoltage extends DispatchProtocolMessage {
    public HovrinExcitationSetVoltage() {
        super(HovrinProtocolMessages.SET_420_EXCITATION_VOLTAGE, 8);
        setTo(HovrinProtocolMessages.HOVRIN_DAEMON_ID);
        CallLog.record(this, "<init>");
    }

    public float getVoltage() {
        return body().getFloat(4);
    }

    public int getModuleIndex() {
        return body().getInt(0);
    }

    public void setModuleIndex(int v) {
        body().putInt(0, v);
    }

    public void setVoltage(float v) {
        body().putFloat(4, v);
    }
}
