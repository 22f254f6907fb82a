package com.corvane.standin;

import com.corvane.standin.features.Features;
import com.corvane.ulvodriver.spectrometer.USBSpectrometer;

/**
 * What a spectrometer plug-in object drives: the plug-in of the simulated spectrometer it is
 * plugged into, found by that spectrometer's serial number, so that the plug-in object and the
 * facade's feature controllers of that spectrometer show one device. On a spectrometer that the
 * simulation does not know (a stand-in object), the plug-in is a simulated unit of its own.
 */
public final class PlugIns {
    private PlugIns() {
    }

    /**
     * The feature object of the plug-in on spectrometer {@code s}; a simulated spectrometer whose
     * model has no such plug-in ({@code what}) is refused.
     */
    public static Object feature(USBSpectrometer s, FeatureKind kind, String what) {
        if (s == null) {
            throw new IllegalArgumentException("no spectrometer given");
        }
        String serial = CallLog.quietly(s::getSerialNumber);
        SimulatedSpectrometer simulated = Simulation.openedWithSerialNumber(serial);
        if (simulated == null) {
            return CallLog.quietly(() -> Features.make(kind, null));
        }
        if (!simulated.model().has(kind)) {
            throw new IllegalArgumentException("spectrometer " + serial + " (" + simulated.modelName()
                + ") has no " + what);
        }
        return simulated.feature(kind);
    }

    /** Runs an operation of a plug-in's device without recording its inner calls. */
    public static void quietly(Runnable work) {
        CallLog.quietly(() -> {
            work.run();
            return null;
        });
    }
}
