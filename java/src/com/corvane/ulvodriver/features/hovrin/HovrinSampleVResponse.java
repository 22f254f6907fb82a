package com.corvane.ulvodriver.features.hovrin;

import com.corvane.standin.CallLog;
import com.corvane.ulvodriver.spectrometer.fennow.DispatchProtocolMessage;

/**
 * An I/O module's answer with samples of its voltage inputs: message type
 * {@link HovrinProtocolMessages#GET_SAMPLE_V_IN}. It reads the answer from its payload (at least
 * 0 bytes, big-endian; one built without bytes holds zeros, no samples):
 *
 * <pre>
 * offset  size  value
 *      0     n  voltage samples, 12 bytes each (see HovrinVoltageSample)
 * </pre>
 *
 * <p>Built from a stream that is short, damaged or carries less payload than this, it throws
 * IllegalArgumentException.
 */
public class HovrinSampleVResponse extends DispatchProtocolMessage {
    private final HovrinVoltageSample[] samples;

    public HovrinSampleVResponse() {
        super(HovrinProtocolMessages.GET_SAMPLE_V_IN, 0);
        setFrom(HovrinProtocolMessages.HOVRIN_DAEMON_ID);
        samples = new HovrinVoltageSample[0];
        CallLog.record(this, "<init>");
    }

    public HovrinSampleVResponse(byte[] stream) {
        super(stream, 0);
        // The samples are made once, here; they are part of this object, not calls of their own.
        samples = CallLog.quietly(() -> HovrinVoltageSample.readAll(body().position(0)));
        CallLog.record(this, "<init>", (Object) stream);
    }

    public HovrinVoltageSample[] getSamples() {
        return samples.clone();
    }
}
