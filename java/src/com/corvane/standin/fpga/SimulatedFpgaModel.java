package com.corvane.standin.fpga;

import com.corvane.standin.CallLog;
import com.corvane.standin.DeviceModel;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.standin.device.SimulatedStatus;
import com.corvane.standin.device.Simulation;
import com.corvane.ulvodriver.constants.ExternalTriggerMode;
import java.util.function.IntFunction;
import java.util.function.Supplier;

/**
 * What the FPGA-based model classes of the driver do, written once: each model class derives from
 * this one, names its model and its trigger-mode and status classes, and offers the members that
 * its own Java class declares (the proxies bind only those).
 *
 * <p>A model is constructed unopened; {@code openSpectrometer(i)} opens simulated device i of the
 * bus (0 to {@code Simulation.spectrometerCount() - 1}), the same device that the driver's
 * {@code Wrapper} calls index i: its detector, calibration memory and optics are those of
 * {@link SimulatedSpectrometer}. The constructor with an index opens that device at once.
 * Members that need the device throw {@link IllegalStateException} before it is opened.
 *
 * <p>Every setting is the device's, so every object opened on it (other models, the
 * {@code Wrapper}'s controllers, plug-ins) reads what this one set and the other way round. The
 * register settings live in the device's FPGA registers
 * ({@link com.corvane.standin.device.SimulatedFpgaRegisters}): the master clock divisor, the
 * integration clock (a base clock of 1 us up to 65535 us, else of 1 ms, and a timer counting
 * base-clock periods, so an integration time set here is the one asked for rounded down to the
 * base clock), the shutter clock, the single and continuous strobes, the trigger mode and delay,
 * the strobe enable and the GPIO pins. The model's other features (analog in and out, high gain,
 * irradiance calibration, buses, cooling, autonulling, the Jopal adapter) are the device's too, also
 * where its simulated model lacks them. Every member records its call in {@link CallLog}; what a
 * member makes for its answer is made quietly. Values that the device does not accept throw
 * {@link IllegalArgumentException} or {@link IndexOutOfBoundsException}.
 */
public abstract class SimulatedFpgaModel extends FpgaCooledMembers implements DeviceModel {
    /**
     * @param modelName the model's name, as {@code getName()} answers
     * @param triggerMode makes a trigger-mode object of the model's class for a mode
     * @param triggerModes the modes the model takes, in the order {@code getExternalTriggerModes} lists them
     * @param status makes an empty status record of the model's class
     */
    protected SimulatedFpgaModel(String modelName, IntFunction<ExternalTriggerMode> triggerMode, int[] triggerModes,
            Supplier<? extends SimulatedStatus> status) {
        super(modelName, triggerMode, triggerModes, status);
    }

    /** The same, then opens device {@code index}. */
    protected SimulatedFpgaModel(String modelName, IntFunction<ExternalTriggerMode> triggerMode, int[] triggerModes,
            Supplier<? extends SimulatedStatus> status, int index) {
        this(modelName, triggerMode, triggerModes, status);
        open(index);
    }

    @Override
    public SimulatedSpectrometer channelDevice(int channel) {
        checkChannel(channel);
        return device();
    }

    /** How many model objects were made (for tests that count what a call creates). */
    public static int created() {
        return CREATED.get();
    }
}
