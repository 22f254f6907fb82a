package com.corvane.standin.features;

import com.corvane.standin.CallLog;
import com.corvane.standin.Simulated;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.ulvodriver.features.buffer.DataBufferImpl;

/**
 * The spectrometer's own spectrum buffer. Its capacity lies in [{@value #MINIMUM},
 * {@value #MAXIMUM}] spectra (at first 1000). While an acquisition runs (from
 * {@code startAcquisition} to {@code abortAcquisition}) the buffer gains one spectrum per
 * integration time of wall-clock time until it is full; {@code clearBuffer} empties it, and a
 * running acquisition goes on filling it.
 */
final class SimulatedDataBuffer extends DataBufferImpl implements Simulated {
    static final int MINIMUM = 1;
    static final int MAXIMUM = 100_000;

    private final SimulatedSpectrometer spectrometer;
    private int capacity = 1000;
    private int stored;
    private boolean running;
    private long startNanos;

    SimulatedDataBuffer(SimulatedSpectrometer spectrometer) {
        this.spectrometer = spectrometer;
    }

    /** Brings {@code stored} up to now. */
    private void advance() {
        if (!running) {
            return;
        }
        long now = System.nanoTime();
        long periodNanos = spectrometer.integrationMicros() * 1000L;
        long acquired = (now - startNanos) / periodNanos;
        if (acquired > 0) {
            stored = (int) Math.min(capacity, stored + acquired);
            startNanos += acquired * periodNanos;
        }
    }

    @Override
    public synchronized void clearBuffer() {
        CallLog.record(this, "clearBuffer");
        advance();
        stored = 0;
    }

    @Override
    public synchronized int getBufferCapacity() {
        CallLog.record(this, "getBufferCapacity");
        return CallLog.returned(capacity);
    }

    @Override
    public int getBufferCapacityMaximum() {
        CallLog.record(this, "getBufferCapacityMaximum");
        return CallLog.returned(MAXIMUM);
    }

    @Override
    public int getBufferCapacityMinimum() {
        CallLog.record(this, "getBufferCapacityMinimum");
        return CallLog.returned(MINIMUM);
    }

    @Override
    public synchronized int getNumberOfElements() {
        CallLog.record(this, "getNumberOfElements");
        advance();
        return CallLog.returned(stored);
    }

    @Override
    public synchronized void setBufferCapacity(int spectra) {
        CallLog.record(this, "setBufferCapacity", spectra);
        Features.checkRange("buffer capacity", spectra, MINIMUM, MAXIMUM);
        advance();
        capacity = spectra;
        stored = Math.min(stored, capacity);
    }

    @Override
    public synchronized void abortAcquisition() {
        CallLog.record(this, "abortAcquisition");
        advance();
        running = false;
    }

    @Override
    public synchronized void startAcquisition() {
        CallLog.record(this, "startAcquisition");
        advance();
        if (!running) {
            running = true;
            startNanos = System.nanoTime();
        }
    }
}
