package com.corvane.ulvodriver.features.hovrin;

import com.corvane.standin.CallLog;
import com.corvane.ulvodriver.spectrometer.fennow.DispatchProtocolMessage;

/**
 * A request to calibrate a 4-20 mA output of an I/O module: message type
 * {@link HovrinProtocolMessages#SET_CALIBRATION_420_TX}, addressed to the I/O-module daemon. Its
 * parameters live in the payload (12 bytes, big-endian; a new request holds zeros):
 *
 * <pre>
 * offset  size  value
 *      0     4  module index (int)
 *      4     4  counts at4 mA (int)
 *      8     4  counts at20 mA (int)
 * </pre>
 */
public class Hovrin420TxSetCalibration extends DispatchProtocolMessage {
    public Hovrin420TxSetCalibration() {
        super(HovrinProtocolMessages.SET_CALIBRATION_420_TX, 12);
        setTo(HovrinProtocolMessages.HOVRIN_DAEMON_ID);
        CallLog.record(this, "<init>");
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

    public void setModuleIndex(int v) {
        body().putInt(0, v);
    }

    public void setCountsAt4mA(int v) {
        body().putInt(4, v);
    }

    public void setCountsAt20mA(int v) {
        body().putInt(8, v);
    }
}
