package com.corvane.ulvodriver.features.hovrin;

import com.corvane.standin.CallLog;
import com.corvane.ulvodriver.spectrometer.fennow.DispatchProtocolMessage;

/**
 * An I/O module's answer with samples of its 4-20 mA current inputs: message type
 * {@link HovrinProtocolMessages#GET_SAMPLE_420_IN}. It reads the answer from its payload (at
 * least 4 bytes, big-endian; one built without bytes holds zeros, no samples):
 *
 * <pre>
 * offset  size  value
 *      0     4  module index (int)
 *      4     n  current samples, 12 bytes each (see HovrinCurrentSample)
 * </pre>
 *
 * <p>Built from a stream that is short, damaged or carries less payload than this, it throws
 * IllegalArgumentException.
 */
public class HovrinSample420Response extends DispatchProtocolMessage {
    private final HovrinCurrentSample[] samples;

    public HovrinSample420Response() {
        super(HovrinProtocolMessages.GET_SAMPLE_420_IN, 4);
        setFrom(HovrinProtocolMessages.HOVRIN_DAEMON_ID);
        samples = new HovrinCurrentSample[0];
        CallLog.record(this, "<init>");
    }

    public HovrinSample420Response(byte[] stream) {
        super(stream, 4);
        // The samples are made once, here; they are part of this object, not calls of their own.
        samples = CallLog.quietly(() -> HovrinCurrentSample.readAll(body().position(4)));
        CallLog.record(this, "<init>", (Object) stream);
    }

    public int getModuleIndex() {
        return body().getInt(0);
    }

    public HovrinCurrentSample[] getSamples() {
        return samples.clone();
    }
}
