package com.corvane.standin.legacy;

import com.corvane.ulvodriver.features.flgated.GateDelayListener;
import java.util.ArrayList;
import java.util.List;

/**
 * The gate of a gated model: the detector integrates only during gates that repeat at the gate
 * frequency, from {@value #MINIMUM_HZ} to {@value #MAXIMUM_HZ} Hz in steps of
 * {@value #INCREMENT_HZ} Hz (at first {@value #DEFAULT_HZ} Hz). A new frequency tells every
 * gate-delay listener the new gate delay, the time from one gate to the next in µs. The
 * spectrometer a gated model opened has one, which every model object on it and their gating
 * features work on ({@link SimulatedGated}). Nothing here records calls. Thread-safe.
 */
public final class SimulatedGate {
    public static final int MINIMUM_HZ = 10;
    public static final int MAXIMUM_HZ = 20_000;
    public static final int INCREMENT_HZ = 10;
    public static final int DEFAULT_HZ = 1_000;

    private int hz = DEFAULT_HZ;
    private final List<GateDelayListener> listeners = new ArrayList<>();

    public synchronized int frequency() {
        return hz;
    }

    /** Sets the frequency in Hz (a multiple of the increment within the limits) and tells the listeners. */
    public void setFrequency(int frequency) {
        SimulatedLegacyModel.checkRange("gate frequency", frequency, MINIMUM_HZ, MAXIMUM_HZ);
        if (frequency % INCREMENT_HZ != 0) {
            throw new IllegalArgumentException("gate frequency " + frequency + " Hz is not a multiple of "
                + INCREMENT_HZ + " Hz");
        }
        List<GateDelayListener> told;
        synchronized (this) {
            hz = frequency;
            told = new ArrayList<>(listeners);
        }
        for (GateDelayListener l : told) {
            l.gateDelayValueChanged(1_000_000 / frequency);
        }
    }

    /** Keeps the listener (once). */
    public synchronized void add(GateDelayListener listener) {
        if (listener != null && !listeners.contains(listener)) {
            listeners.add(listener);
        }
    }

    public synchronized void remove(GateDelayListener listener) {
        listeners.remove(listener);
    }
}
