package com.corvane.ulvodriver.features.flgated;

import com.corvane.standin.CallLog;
import com.corvane.standin.models.SimulatedGate;
import com.corvane.ulvodriver.features.USBFeature;
import com.corvane.ulvodriver.interfaces.GUIProvider;
import com.corvane.ulvodriver.interfaces.USBInterface;
import com.corvane.ulvodriver.spectrometer.pemrick.Pemrick;

/**
 * The gating feature of a Pemrick: the model's gate ({@link SimulatedGate}), reached through the
 * feature. Every member records its call.
 */
public class FlGatedImpl extends USBFeature implements FlGated, GUIProvider {
    private final SimulatedGate gate;

    public FlGatedImpl(USBInterface usb, Pemrick model) {
        CallLog.record(this, "<init>", usb, model);
        if (model == null) {
            throw new IllegalArgumentException("the gating feature needs its Pemrick");
        }
        gate = SimulatedGate.of(model);
    }

    @Override
    public int getGateIncrement() {
        CallLog.record(this, "getGateIncrement");
        return CallLog.returned(SimulatedGate.INCREMENT_HZ);
    }

    @Override
    public int getGateMaximum() {
        CallLog.record(this, "getGateMaximum");
        return CallLog.returned(SimulatedGate.MAXIMUM_HZ);
    }

    @Override
    public int getGateMinimum() {
        CallLog.record(this, "getGateMinimum");
        return CallLog.returned(SimulatedGate.MINIMUM_HZ);
    }

    @Override
    public void setGateFrequency(int hz) {
        CallLog.record(this, "setGateFrequency", hz);
        gate.setFrequency(hz);
    }

    @Override
    public int getGateFrequency() {
        CallLog.record(this, "getGateFrequency");
        return CallLog.returned(gate.frequency());
    }

    @Override
    public void addGateDelayListener(GateDelayListener listener) {
        CallLog.record(this, "addGateDelayListener", listener);
        gate.add(listener);
    }

    @Override
    public void removeGateDelayListener(GateDelayListener listener) {
        CallLog.record(this, "removeGateDelayListener", listener);
        gate.remove(listener);
    }

    @Override
    public String[] getFeatureGUIClassnames() {
        CallLog.record(this, "getFeatureGUIClassnames");
        return CallLog.returned(new String[] {"com.corvane.ulvodriver.features.flgated.FlGatedGUIProvider"});
    }
}
