package com.corvane.standin.device;

import java.util.Arrays;

/**
 * The trigger modes that one model takes, and how it refuses the others. Every object that sets a
 * simulated device's trigger mode goes through {@link #check}: a model object with its class's
 * modes, the {@code Wrapper} with the modes of the model class that opened the device last
 * ({@link SimulatedSpectrometer#setTriggerMode(int)}), so that one device gives one answer.
 */
public final class TriggerModes {
    /**
     * The modes of the simulated models themselves and of the legacy models: 0 free running, 1
     * software, 2 external synchronization, 3 external hardware level; others are out of range.
     */
    public static final TriggerModes DEVICE = new TriggerModes(null, new int[] {TriggerModeNames.NORMAL,
        TriggerModeNames.SOFTWARE, TriggerModeNames.SYNC, TriggerModeNames.LEVEL});

    /** The model that refuses by name, or null for a refusal as out of range. */
    private final String model;
    private final int[] modes;

    private TriggerModes(String model, int[] modes) {
        this.model = model;
        this.modes = modes.clone();
    }

    /** The modes of a model class that names itself when it refuses one. */
    public static TriggerModes of(String model, int[] modes) {
        if (model == null) {
            throw new IllegalArgumentException("no model named");
        }
        return new TriggerModes(model, modes);
    }

    /** The modes, in the model's order. */
    public int[] modes() {
        return modes.clone();
    }

    public boolean has(int mode) {
        for (int m : modes) {
            if (m == mode) {
                return true;
            }
        }
        return false;
    }

    /** Refuses a mode that the model does not have. */
    public void check(int mode) {
        if (has(mode)) {
            return;
        }
        if (model == null) {
            int lowest = Arrays.stream(modes).min().orElse(0);
            int highest = Arrays.stream(modes).max().orElse(0);
            throw new IllegalArgumentException(
                "trigger mode " + mode + " out of range [" + lowest + ", " + highest + "]");
        }
        throw new IllegalArgumentException(model + " has no trigger mode " + mode + " (modes "
            + Arrays.toString(modes) + ")");
    }
}
