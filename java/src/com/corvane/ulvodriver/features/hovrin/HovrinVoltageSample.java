package com.corvane.ulvodriver.features.hovrin;

import com.corvane.standin.CallLog;
import java.nio.ByteBuffer;

/**
 * A voltage sample of an I/O module: channel, counts and volts.
 *
 * <p>In a response payload a sample is 12 bytes, big-endian: channel (int), counts (int),
 * volts (float). The public constructor records {@code <init>} in {@link CallLog}.
 */
public class HovrinVoltageSample {
    static final int RECORD_LENGTH = 12;

    private final int channel;
    private final int counts;
    private final float volts;

    /** For the stand-in's object factory only; not public, as in the driver. */
    protected HovrinVoltageSample() {
        channel = 0;
        counts = 0;
        volts = 0f;
    }

    public HovrinVoltageSample(int channel, int counts, float volts) {
        CallLog.record(this, "<init>", channel, counts, volts);
        this.channel = channel;
        this.counts = counts;
        this.volts = volts;
    }

    public int getCounts() {
        return counts;
    }

    public float getVolts() {
        return volts;
    }

    public int getChannel() {
        return channel;
    }

    /** The samples of b from its position to its end; throws when a record is cut short. */
    static HovrinVoltageSample[] readAll(ByteBuffer b) {
        if (b.remaining() % RECORD_LENGTH != 0) {
            throw new IllegalArgumentException("voltage samples: " + b.remaining() + " bytes are no whole number of "
                    + RECORD_LENGTH + "-byte samples");
        }
        HovrinVoltageSample[] samples = new HovrinVoltageSample[b.remaining() / RECORD_LENGTH];
        for (int i = 0; i < samples.length; i++) {
            samples[i] = new HovrinVoltageSample(b.getInt(), b.getInt(), b.getFloat());
        }
        return samples;
    }
}
