package com.corvane.ulvodriver.features.hovrin;

import com.corvane.standin.CallLog;
import com.corvane.ulvodriver.spectrometer.fennow.DispatchProtocolMessage;

/**
 * An I/O module's answer with the settings of its voltage outputs: message type
 * {@link HovrinProtocolMessages#GET_ANALOG_V_OUT}. It reads the answer from its payload (at
 * least 0 bytes, big-endian; one built without bytes holds zeros, no samples):
 *
 * <pre>
 * offset  size  value
 *      0     n  voltage samples, 12 bytes each (see HovrinVoltageSample)
 * </pre>
 *
 * <p>Built from a stream that is short, damaged or carries less payload than this, it throws
 * IllegalArgumentException.
 */
public class HovrinGetVOutResponse extends DispatchProtocolMessage {
    private final HovrinVoltageSample[] outputs;

    public HovrinGetVOutResponse() {
        super(HovrinProtocolMessages.GET_ANALOG_V_OUT, 0);
        setFrom(HovrinProtocolMessages.HOVRIN_DAEMON_ID);
        outputs = new HovrinVoltageSample[0];
        CallLog.record(this, "<init>");
    }

    public HovrinGetVOutResponse(byte[] stream) {
        super(stream, 0);
        // The samples are made once, here; they are part of this object, not calls of their own.
        outputs = CallLog.quietly(() -> HovrinVoltageSample.readAll(body().position(0)));
        CallLog.record(this, "<init>", (Object) stream);
    }

    public HovrinVoltageSample[] getOutputs() {
        return outputs.clone();
    }
}
