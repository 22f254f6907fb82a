package com.corvane.ulvodriver.spectrometer.dormik;

import com.corvane.standin.CallLog;
import com.corvane.standin.protocol.BinaryProtocolSpectrometer;
import com.corvane.standin.protocol.ProtocolDevice;
import java.nio.ByteBuffer;
import java.util.Locale;

/**
 * The stand-in's Dormik spectrometer: a binary-protocol model on a simulated device (see
 * {@link BinaryProtocolSpectrometer}) with light sources: their modules, sources, switches and
 * intensities (0 to 1) are the device's, reached in messages. A module or source that the device
 * does not have throws {@link IndexOutOfBoundsException}, an intensity outside 0 to 1
 * {@link IllegalArgumentException}.
 */
public class Dormik extends BinaryProtocolSpectrometer {
    public Dormik() {
        this(0);
    }

    public Dormik(int index) {
        super("Dormik", index);
        CallLog.record(this, "<init>", index);
    }

    private int modules() {
        return query(ProtocolDevice.MSG_GET_LIGHT_MODULE_COUNT, null)[0];
    }

    private int sources(int module) {
        if (module < 0 || module >= modules()) {
            throw new IndexOutOfBoundsException(String.format(Locale.ROOT,
                "Dormik: light-source module %d out of range (%d modules)", module, modules()));
        }
        return query(ProtocolDevice.MSG_GET_LIGHT_SOURCE_COUNT, new byte[] {(byte) module})[0];
    }

    /** The module and source as message data, after checking both against the device. */
    private byte[] source(int module, int source) {
        int n = sources(module);
        if (source < 0 || source >= n) {
            throw new IndexOutOfBoundsException(String.format(Locale.ROOT,
                "Dormik: light source %d of module %d out of range (%d sources)", source, module, n));
        }
        return new byte[] {(byte) module, (byte) source};
    }

    public int getLightSourceModuleCount() {
        CallLog.record(this, "getLightSourceModuleCount");
        return CallLog.returned(modules());
    }

    public int getLightSourceCount(int module) {
        CallLog.record(this, "getLightSourceCount", module);
        return CallLog.returned(sources(module));
    }

    public void setLightSourceEnable(int module, int source, boolean on) {
        CallLog.record(this, "setLightSourceEnable", module, source, on);
        byte[] k = source(module, source);
        command(ProtocolDevice.MSG_SET_LIGHT_SOURCE_ENABLE, new byte[] {k[0], k[1], (byte) (on ? 1 : 0)},
            "the light-source switch");
    }

    public boolean getLightSourceEnable(int module, int source) {
        CallLog.record(this, "getLightSourceEnable", module, source);
        return CallLog.returned(query(ProtocolDevice.MSG_GET_LIGHT_SOURCE_ENABLE, source(module, source))[0] == 1);
    }

    public void setLightSourceIntensity(int module, int source, double intensity) {
        CallLog.record(this, "setLightSourceIntensity", module, source, intensity);
        byte[] k = source(module, source);
        command(ProtocolDevice.MSG_SET_LIGHT_SOURCE_INTENSITY,
            ByteBuffer.allocate(6).put(k).putFloat((float) intensity).array(),
            String.format(Locale.ROOT, "light-source intensity %s (range [0, 1])", intensity));
    }

    public double getLightSourceIntensity(int module, int source) {
        CallLog.record(this, "getLightSourceIntensity", module, source);
        return CallLog.returned(
            (double) ByteBuffer.wrap(query(ProtocolDevice.MSG_GET_LIGHT_SOURCE_INTENSITY, source(module, source))).getFloat());
    }
}
