package com.corvane.standin.fpga;

import com.corvane.standin.CallLog;
import com.corvane.standin.device.FeatureKind;
import com.corvane.standin.device.SimulatedFpgaRegisters;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.standin.device.SimulatedStatus;
import com.corvane.standin.device.SimulatedUSBModel;
import com.corvane.standin.device.Simulation;
import com.corvane.standin.device.TriggerModes;
import com.corvane.ulvodriver.constants.ExternalTriggerMode;
import com.corvane.ulvodriver.interfaces.IntegrationTimeChangeListener;
import java.util.ArrayList;
import java.util.List;
import java.util.function.IntFunction;
import java.util.function.Supplier;

/** The state and the device handling that the classes of {@link SimulatedFpgaModel} share. */
abstract class FpgaModelBase extends SimulatedUSBModel {
    /** Largest timer value of the integration clock and of the strobe and delay registers. */
    static final int TIMER_MAXIMUM = 0xFFFF;

    /** Model objects made since the driver was loaded, every subclass counted. */
    static final java.util.concurrent.atomic.AtomicInteger CREATED = new java.util.concurrent.atomic.AtomicInteger();

    final String modelName;
    final IntFunction<ExternalTriggerMode> triggerMode;
    final int[] triggerModes;
    final Supplier<? extends SimulatedStatus> status;

    SimulatedSpectrometer device;
    int deviceIndex = -1;
    private SimulatedFpgaGpio gpio;

    private final List<Object> listeners = new ArrayList<>();

    FpgaModelBase(String modelName, IntFunction<ExternalTriggerMode> triggerMode, int[] triggerModes,
            Supplier<? extends SimulatedStatus> status) {
        CREATED.incrementAndGet();
        this.modelName = modelName;
        this.triggerMode = triggerMode;
        this.triggerModes = triggerModes.clone();
        this.status = status;
    }

    // ---- the device --------------------------------------------------------------------

    synchronized void open(int index) {
        Simulation.checkSpectrometerNumber(index);
        device = CallLog.quietly(() -> Simulation.device(index));
        device.openedAs(modelName, TriggerModes.of(modelName, triggerModes));
        deviceIndex = index;
        gpio = CallLog.quietly(() -> new SimulatedFpgaGpio(this));
    }

    public synchronized SimulatedSpectrometer device() {
        if (device == null) {
            throw notOpen();
        }
        return device;
    }

    @Override
    protected final SimulatedSpectrometer openDevice() {
        return device();
    }

    @Override
    protected final synchronized void release() {
        device = null;
        deviceIndex = -1;
    }

    @Override
    protected final synchronized int openNumber() {
        return deviceIndex;
    }

    /** The integration clock counts microseconds up to 65535 us, whole milliseconds above. */
    @Override
    protected int integrationTimeIncrement() {
        return SimulatedSpectrometer.integrationClockBase(actualIntegrationMicros());
    }

    /** The FPGA registers of the open device, where every object on it keeps its settings. */
    SimulatedFpgaRegisters registers() {
        return device().registers();
    }

    /** The device's feature object of one kind, which the model's own members of that feature drive. */
    Object unit(FeatureKind kind) {
        return device().unit(kind);
    }

    SimulatedFpgaGpio gpio() {
        device();
        return gpio;
    }

    void rec(String member, Object... args) {
        CallLog.record(this, member, args);
    }

    static void quiet(Runnable work) {
        CallLog.quietly(() -> {
            work.run();
            return null;
        });
    }

    static void checkRange(String what, long value, long minimum, long maximum) {
        if (value < minimum || value > maximum) {
            throw new IllegalArgumentException(what + " " + value + " out of range [" + minimum + ", " + maximum + "]");
        }
    }

    void checkChannel(int channel) {
        if (channel != 0) {
            throw new IndexOutOfBoundsException(modelName + ": channel " + channel + " out of range (1 channel)");
        }
    }

    /** The device's integration time. */
    int actualIntegrationMicros() {
        return device().integrationMicros();
    }

    /**
     * Sets the integration time as the integration clock counts it: in microseconds up to 65535 us,
     * else in whole milliseconds (rounded down).
     */
    void setIntegration(long micros) {
        SimulatedSpectrometer d = device();
        checkRange("integration time (us)", micros, d.minimumIntegrationMicros(), d.maximumIntegrationMicros());
        int base = SimulatedSpectrometer.integrationClockBase(micros);
        d.setIntegrationMicros((int) (micros / base * base));
        for (Object l : listenersSnapshot()) {
            if (l instanceof IntegrationTimeChangeListener) {
                ((IntegrationTimeChangeListener) l).integrationTimeChanged(actualIntegrationMicros());
            }
        }
    }

    synchronized List<Object> listenersSnapshot() {
        return new ArrayList<>(listeners);
    }

    synchronized void addListener(Object l) {
        if (l == null) {
            throw new IllegalArgumentException(modelName + ": no listener given");
        }
        listeners.add(l);
    }

    synchronized void removeListener(Object l) {
        listeners.remove(l);
    }

    double[] acquire() {
        return device().acquire();
    }

    /** The index of the device this model has open, or -1. */
    public synchronized int deviceIndex() {
        return deviceIndex;
    }
}
