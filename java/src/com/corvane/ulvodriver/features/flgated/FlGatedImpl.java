package com.corvane.ulvodriver.features.flgated;

import com.corvane.standin.CallLog;
import com.corvane.standin.legacy.SimulatedGate;
import com.corvane.standin.legacy.SimulatedGated;
import com.corvane.ulvodriver.features.USBFeature;
import com.corvane.ulvodriver.interfaces.GUIProvider;
import com.corvane.ulvodriver.interfaces.USBInterface;
import com.corvane.ulvodriver.spectrometer.pemrick.Pemrick;

/** The gating feature of a Pemrick: the model's gate, reached through the feature. */
public class FlGatedImpl extends USBFeature implements SimulatedGated, GUIProvider {
    private final Pemrick model;

    public FlGatedImpl(USBInterface usb, Pemrick model) {
        CallLog.record(this, "<init>", usb, model);
        if (model == null) {
            throw new IllegalArgumentException("the gating feature needs its Pemrick");
        }
        this.model = model;
    }

    @Override
    public SimulatedGate simulatedGate() {
        return model.simulatedGate();
    }

    @Override
    public String[] getFeatureGUIClassnames() {
        CallLog.record(this, "getFeatureGUIClassnames");
        return CallLog.returned(new String[] {"com.corvane.ulvodriver.features.flgated.FlGatedGUIProvider"});
    }
}
