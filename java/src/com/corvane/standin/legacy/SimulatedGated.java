package com.corvane.standin.legacy;

import com.corvane.standin.CallLog;
import com.corvane.ulvodriver.features.flgated.FlGated;
import com.corvane.ulvodriver.features.flgated.GateDelayListener;

/**
 * The gating members as the gated model and its gating feature answer them, over the model's gate
 * ({@link SimulatedGate}). Every member records its call.
 */
public interface SimulatedGated extends FlGated {
    /** The gate these members work on. */
    SimulatedGate simulatedGate();

    @Override
    default int getGateIncrement() {
        CallLog.record(this, "getGateIncrement");
        return CallLog.returned(SimulatedGate.INCREMENT_HZ);
    }

    @Override
    default int getGateMaximum() {
        CallLog.record(this, "getGateMaximum");
        return CallLog.returned(SimulatedGate.MAXIMUM_HZ);
    }

    @Override
    default int getGateMinimum() {
        CallLog.record(this, "getGateMinimum");
        return CallLog.returned(SimulatedGate.MINIMUM_HZ);
    }

    @Override
    default void setGateFrequency(int hz) {
        CallLog.record(this, "setGateFrequency", hz);
        simulatedGate().setFrequency(hz);
    }

    @Override
    default int getGateFrequency() {
        CallLog.record(this, "getGateFrequency");
        return CallLog.returned(simulatedGate().frequency());
    }

    @Override
    default void addGateDelayListener(GateDelayListener listener) {
        CallLog.record(this, "addGateDelayListener", listener);
        simulatedGate().add(listener);
    }

    @Override
    default void removeGateDelayListener(GateDelayListener listener) {
        CallLog.record(this, "removeGateDelayListener", listener);
        simulatedGate().remove(listener);
    }
}
