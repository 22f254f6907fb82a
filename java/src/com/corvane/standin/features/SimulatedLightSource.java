package com.corvane.standin.features;

import com.corvane.standin.CallLog;
import com.corvane.standin.Simulated;
import com.corvane.standin.device.FeatureKind;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.ulvodriver.features.lightsource.LightSourceImpl;

/**
 * The lamps of a spectrometer: one module with one lamp, or two where the plug-in lamp is
 * attached (SIM1024), each with a
 * switch (on at first) and an intensity from 0 to 1 (1 at first). Lamp 0 of module 0 is the
 * calibration lamp in front of the slit: switching it off or dimming it changes the spectrum.
 */
final class SimulatedLightSource extends LightSourceImpl implements Simulated {
    private final SimulatedSpectrometer spectrometer;
    private final boolean[] enabled;
    private final double[] intensity;

    SimulatedLightSource(SimulatedSpectrometer spectrometer) {
        this.spectrometer = spectrometer;
        int n = spectrometer.model().has(FeatureKind.LOTREL) ? 2 : 1; // the plug-in lamp is the second
        enabled = new boolean[n];
        intensity = new double[n];
        java.util.Arrays.fill(enabled, true);
        java.util.Arrays.fill(intensity, 1.0);
    }

    private void check(int module, int source) {
        if (module != 0) {
            throw new IndexOutOfBoundsException("light source module " + module + " out of range [0, 0]");
        }
        if (source < 0 || source >= enabled.length) {
            throw new IndexOutOfBoundsException(
                "light source " + source + " out of range [0, " + (enabled.length - 1) + "]");
        }
    }

    private void apply() {
        spectrometer.setLampLevel(enabled[0] ? intensity[0] : 0.0);
    }

    @Override
    public int getLightSourceModuleCount() {
        CallLog.record(this, "getLightSourceModuleCount");
        return CallLog.returned(1);
    }

    @Override
    public int getLightSourceCount(int module) {
        CallLog.record(this, "getLightSourceCount", module);
        return CallLog.returned(module == 0 ? enabled.length : 0);
    }

    @Override
    public synchronized void setLightSourceEnable(int module, int source, boolean on) {
        CallLog.record(this, "setLightSourceEnable", module, source, on);
        check(module, source);
        enabled[source] = on;
        apply();
    }

    @Override
    public synchronized boolean getLightSourceEnable(int module, int source) {
        CallLog.record(this, "getLightSourceEnable", module, source);
        check(module, source);
        return CallLog.returned(enabled[source]);
    }

    @Override
    public synchronized void setLightSourceIntensity(int module, int source, double level) {
        CallLog.record(this, "setLightSourceIntensity", module, source, level);
        check(module, source);
        if (!(level >= 0.0 && level <= 1.0)) {
            throw new IllegalArgumentException("light source intensity " + level + " out of range [0, 1]");
        }
        intensity[source] = level;
        apply();
    }

    @Override
    public synchronized double getLightSourceIntensity(int module, int source) {
        CallLog.record(this, "getLightSourceIntensity", module, source);
        check(module, source);
        return CallLog.returned(intensity[source]);
    }
}
