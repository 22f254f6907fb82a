package com.corvane.standin.fpga;

import com.corvane.standin.CallLog;
import com.corvane.standin.OpenState;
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
    /** The trigger modes of the model's class, which it takes and which it gives the devices it opens. */
    final TriggerModes triggerModes;
    final Supplier<? extends SimulatedStatus> status;

    /**
     * What the model has open: its device, the device's number and the model's GPIO feature on it,
     * replaced whole in one write (null while closed). A call sees one of them throughout
     * ({@link OneCall}), so it works on one device while another thread opens the model on another
     * number.
     */
    private static final class Opened {
        final SimulatedSpectrometer device;
        final int index;
        final SimulatedFpgaGpio gpio;

        Opened(SimulatedSpectrometer device, int index, SimulatedFpgaGpio gpio) {
            this.device = device;
            this.index = index;
            this.gpio = gpio;
        }
    }

    private final OpenState<Opened> opened = new OpenState<>(null);

    private final List<Object> listeners = new ArrayList<>();

    FpgaModelBase(String modelName, IntFunction<ExternalTriggerMode> triggerMode, int[] triggerModes,
            Supplier<? extends SimulatedStatus> status) {
        CREATED.incrementAndGet();
        this.modelName = modelName;
        this.triggerMode = triggerMode;
        this.triggerModes = TriggerModes.of(modelName, triggerModes);
        this.status = status;
    }

    // ---- the device --------------------------------------------------------------------

    synchronized void open(int index) {
        Simulation.checkSpectrometerNumber(index);
        SimulatedSpectrometer d = CallLog.quietly(() -> Simulation.device(index));
        d.openedAs(modelName, triggerModes);
        SimulatedFpgaGpio g = CallLog.quietly(() -> new SimulatedFpgaGpio(this, d));
        opened.set(new Opened(d, index, g));
    }

    /** What the model has open; refused while it is not open. */
    private Opened state() {
        return openOrRefused(opened);
    }

    public SimulatedSpectrometer device() {
        return state().device;
    }

    /** The open device, or null while the model is closed. */
    SimulatedSpectrometer deviceOrNull() {
        Opened o = opened.seen();
        return o == null ? null : o.device;
    }

    @Override
    protected final SimulatedSpectrometer openDevice() {
        return device();
    }

    @Override
    protected final synchronized void release() {
        opened.set(null);
    }

    @Override
    protected final int openNumber() {
        Opened o = opened.seen();
        return o == null ? -1 : o.index;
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
        return state().gpio;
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
    public int deviceIndex() {
        return openNumber();
    }
}
