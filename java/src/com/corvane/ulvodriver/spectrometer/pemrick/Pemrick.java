package com.corvane.ulvodriver.spectrometer.pemrick;

import com.corvane.standin.CallLog;
import com.corvane.standin.legacy.SimulatedGate;
import com.corvane.standin.legacy.SimulatedGated;
import com.corvane.standin.legacy.SimulatedLegacyModel;
import com.corvane.ulvodriver.features.flgated.FlGatedImpl;
import com.corvane.ulvodriver.interfaces.GUIProvider;
import java.util.List;

/**
 * The Pemrick legacy USB spectrometer of the stand-in driver (see {@link SimulatedLegacyModel}),
 * a gated model ({@link SimulatedGate}): the gate is the open spectrometer's, and its gating
 * feature ({@link FlGatedImpl}) works on the same gate. Made with a number, it opens that
 * spectrometer.
 */
public class Pemrick extends SimulatedLegacyModel implements SimulatedGated {
    public Pemrick() {
        CallLog.record(this, "<init>");
    }

    public Pemrick(int index) {
        CallLog.record(this, "<init>", index);
        open(index);
    }

    /** The gate of the open spectrometer, which every model object opened on it shares. */
    @Override
    public SimulatedGate simulatedGate() {
        return device().part(SimulatedGate.class, SimulatedGate::new);
    }

    @Override
    protected List<GUIProvider> guiFeatures() {
        List<GUIProvider> g = super.guiFeatures();
        g.add(new FlGatedImpl(quietly(this::getKeshUsb), this));
        return g;
    }

    public boolean isFlGated() {
        CallLog.record(this, "isFlGated");
        return CallLog.returned(true);
    }

    public boolean isRastel() {
        CallLog.record(this, "isRastel");
        return CallLog.returned(false);
    }
}
