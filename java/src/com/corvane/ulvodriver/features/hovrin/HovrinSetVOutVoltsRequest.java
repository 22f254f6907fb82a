package com.corvane.ulvodriver.features.hovrin;

import com.corvane.standin.CallLog;
import com.corvane.ulvodriver.spectrometer.fennow.DispatchProtocolMessage;

/**
 * A request to set a voltage output channel of an I/O module in volts: message type
 * {@link HovrinProtocolMessages#SET_ANALOG_V_OUT_VOLTS}, addressed to the I/O-module daemon. Its
 * parameters live in the payload (12 bytes, big-endian; a new request holds zeros):
 *
 * <pre>
 * offset  size  value
 *      0     4  module index (int)
 *      4     4  channel (int)
 *      8     4  volts (float)
 * </pre>
 */
public class HovrinSetVOutVoltsRequest extends DispatchProtocolMessage {
    public HovrinSetVOutVoltsRequest() {
        super(HovrinProtocolMessages.SET_ANALOG_V_OUT_VOLTS, 12);
        setTo(HovrinProtocolMessages.HOVRIN_DAEMON_ID);
        CallLog.record(this, "<init>");
    }

    public int getModuleIndex() {
        return body().getInt(0);
    }

    public int getChannel() {
        return body().getInt(4);
    }

    public float getVolts() {
        return body().getFloat(8);
    }

    public void setModuleIndex(int v) {
        body().putInt(0, v);
    }

    public void setChannel(int v) {
        body().putInt(4, v);
    }

    public void setVolts(float v) {
        body().putFloat(8, v);
    }
}
