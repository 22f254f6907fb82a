package com.corvane.ulvodriver.features.hovrin;

import com.corvane.standin.CallLog;
import java.nio.ByteBuffer;

/**
 * A current sample of an I/O module (a 4-20 mA channel): channel, counts and milliamps.
 *
 * <p>In a response payload a sample is 12 bytes, big-endian: channel (int), counts (int),
 * milliamps (float). The public constructor records {@code <init>} in {@link CallLog}.
 */
public class HovrinCurrentSample {
    static final int RECORD_LENGTH = 12;

    private final int channel;
    private final int counts;
    private final float milliamps;

    /** For the stand-in's object factory only; not public, as in the driver. */
    protected HovrinCurrentSample() {
        channel = 0;
        counts = 0;
        milliamps = 0f;
    }

    public HovrinCurrentSample(int channel, int counts, float milliamps) {
        CallLog.record(this, "<init>", channel, counts, milliamps);
        this.channel = channel;
        this.counts = counts;
        this.milliamps = milliamps;
    }

    public int getChannel() {
        return channel;
    }

    public int getCounts() {
        return counts;
    }

    public float getMilliamps() {
        return milliamps;
    }

    /** The samples of b from its position to its end; throws when a record is cut short. */
    static HovrinCurrentSample[] readAll(ByteBuffer b) {
        if (b.remaining() % RECORD_LENGTH != 0) {
            throw new IllegalArgumentException("current samples: " + b.remaining() + " bytes are no whole number of "
                    + RECORD_LENGTH + "-byte samples");
        }
        HovrinCurrentSample[] samples = new HovrinCurrentSample[b.remaining() / RECORD_LENGTH];
        for (int i = 0; i < samples.length; i++) {
            samples[i] = new HovrinCurrentSample(b.getInt(), b.getInt(), b.getFloat());
        }
        return samples;
    }
}
