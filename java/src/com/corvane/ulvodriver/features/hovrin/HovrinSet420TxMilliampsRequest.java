package com.corvane.ulvodriver.features.hovrin;

import com.corvane.standin.CallLog;
import com.corvane.ulvodriver.spectrometer.fennow.DispatchProtocolMessage;

/**
 * A request to set the 4-20 mA output of an I/O module in milliamps: message type
 * {@link HovrinProtocolMessages#SET_ANALOG_420_OUT_MA}, addressed to the I/O-module daemon. Its
 * parameters live in the payload (8 bytes, big-endian; a new request holds zeros):
 *
 * <pre>
 * offset  size  value
 *      0     4  module index (int)
 *      4     4  milliamps (float)
 * </pre>
 */
public class HovrinSet420TxMilliampsRequest extends DispatchProtocolMessage {
    public HovrinSet420TxMilliampsRequest() {
        super(HovrinProtocolMessages.SET_ANALOG_420_OUT_MA, 8);
        setTo(HovrinProtocolMessages.HOVRIN_DAEMON_ID);
        CallLog.record(this, "<init>");
    }

    public int getModuleIndex() {
        return body().getInt(0);
    }

    public float getMilliamps() {
        return body().getFloat(4);
    }

    public void setModuleIndex(int v) {
        body().putInt(0, v);
    }

    public void setMilliamps(float v) {
        body().putFloat(4, v);
    }
}
