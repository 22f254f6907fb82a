package com.corvane.standin.device;

import com.corvane.standin.CallLog;
import com.corvane.standin.Simulated;
import com.corvane.ulvodriver.constants.ExternalTriggerMode;

/**
 * A trigger mode of one FPGA model: its number (see {@link TriggerModeNames}) and its name. A
 * mode that the model does not have is refused. Each model's trigger-mode class derives from
 * this one and names the model's modes.
 */
public abstract class SimulatedTriggerMode extends ExternalTriggerMode implements Simulated {
    private final int mode;
    private final boolean shuttered;

    protected SimulatedTriggerMode(int mode, int[] modes, String model, boolean shuttered) {
        super(mode);
        if (java.util.Arrays.stream(modes).noneMatch(m -> m == mode)) {
            throw new IllegalArgumentException(model + " has no trigger mode " + mode);
        }
        this.mode = mode;
        this.shuttered = shuttered;
    }

    @Override
    public int getExternalTriggerMode() {
        CallLog.record(this, "getExternalTriggerMode");
        return CallLog.returned(mode);
    }

    @Override
    public String toString() {
        CallLog.record(this, "toString");
        return CallLog.returned(TriggerModeNames.name(mode, shuttered));
    }
}
