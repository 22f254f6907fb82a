package com.corvane.ulvodriver.features.hovrin;

import com.corvane.standin.CallLog;

/**
 * A request to configure the GPIO output enables of an I/O module: message type
 * {@link HovrinProtocolMessages#CONFIGURE_GPIO}, addressed to the I/O-module daemon. Its
 * parameters live in the payload (16 bytes, big-endian; a new request holds zeros):
 *
 * <pre>
 * offset  size  value
 *      0     4  module index (int)
 *      4     4  mask (int)
 *      8     4  output value vector (int)
 *     12     4  output enable vector (int)
 * </pre>
 */
public class HovrinGPIOSetConfigRequest extends HovrinGPIOSetValueRequest {
    public HovrinGPIOSetConfigRequest() {
        super(HovrinProtocolMessages.CONFIGURE_GPIO, 16);
        CallLog.record(this, "<init>");
    }

    public int getOutputEnableVector() {
        return body().getInt(12);
    }

    public void setOutputEnableVector(int v) {
        body().putInt(12, v);
    }
}
