package com.corvane.standin.device;

import com.corvane.highrestiming.HighResTimeStamp;
import com.corvane.standin.CallLog;
import java.time.Instant;

/**
 * A time stamp of the simulated high-speed acquisition: nanoseconds since 1970-01-01 UTC. The
 * differences to another stamp are exact between simulated stamps; for any other stamp they go
 * through its milliseconds. Every member records its call.
 */
public final class SimulatedTimeStamp extends HighResTimeStamp {
    private final long nanos;

    /** A stamp; make it inside {@link CallLog#quietly}, as the base records its construction. */
    public SimulatedTimeStamp(long nanosSinceEpoch) {
        nanos = nanosSinceEpoch;
    }

    private long nanosSince(HighResTimeStamp other) {
        if (other instanceof SimulatedTimeStamp) {
            return nanos - ((SimulatedTimeStamp) other).nanos;
        }
        if (other == null) {
            throw new IllegalArgumentException("no time stamp given");
        }
        return nanos - CallLog.quietly(other::getTimeMillis) * 1_000_000L;
    }

    @Override
    public long getTimeMillis() {
        CallLog.record(this, "getTimeMillis");
        return CallLog.returned(Math.floorDiv(nanos, 1_000_000L));
    }

    @Override
    public double getNanoTimeDeltaSince(HighResTimeStamp other) {
        CallLog.record(this, "getNanoTimeDeltaSince", other);
        return CallLog.returned((double) nanosSince(other));
    }

    @Override
    public double getMicroTimeDeltaSince(HighResTimeStamp other) {
        CallLog.record(this, "getMicroTimeDeltaSince", other);
        return CallLog.returned(nanosSince(other) / 1e3);
    }

    @Override
    public double getMilliTimeDeltaSince(HighResTimeStamp other) {
        CallLog.record(this, "getMilliTimeDeltaSince", other);
        return CallLog.returned(nanosSince(other) / 1e6);
    }

    @Override
    public double getSecondsTimeDeltaSince(HighResTimeStamp other) {
        CallLog.record(this, "getSecondsTimeDeltaSince", other);
        return CallLog.returned(nanosSince(other) / 1e9);
    }

    @Override
    public String toString() {
        CallLog.record(this, "toString");
        return CallLog.returned(Instant.ofEpochSecond(0, nanos).toString());
    }
}
