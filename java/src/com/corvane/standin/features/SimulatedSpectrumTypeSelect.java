package com.corvane.standin.features;

import com.corvane.standin.CallLog;
import com.corvane.standin.Simulated;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.ulvodriver.features.spectrumtype.SpectrumType;
import com.corvane.ulvodriver.features.spectrumtype.SpectrumTypeSelect;

/**
 * The spectrum type: {@code SpectrumType.NORMAL_TYPE} (averaged, smoothed and corrected, at
 * first) or {@code SpectrumType.RAW_TYPE} (one scan as read). Other type numbers are refused.
 */
final class SimulatedSpectrumTypeSelect implements SpectrumTypeSelect, Simulated {
    private final SimulatedSpectrometer spectrometer;
    private final SpectrumType[] types;

    SimulatedSpectrumTypeSelect(SimulatedSpectrometer spectrometer) {
        this.spectrometer = spectrometer;
        types = new SpectrumType[] {
            new Type(SpectrumType.NORMAL_TYPE, "Normal"), new Type(SpectrumType.RAW_TYPE, "Raw")};
    }

    /** One spectrum type value; records its calls like every driver object. */
    static final class Type extends SpectrumType {
        private final int type;
        private final String name;

        Type(int type, String name) {
            this.type = type;
            this.name = name;
        }

        @Override
        public int getType() {
            CallLog.record(this, "getType");
            return CallLog.returned(type);
        }

        @Override
        public String toString() {
            CallLog.record(this, "toString");
            return CallLog.returned(name);
        }
    }

    private void select(int type) {
        if (type == SpectrumType.NORMAL_TYPE) {
            spectrometer.setRawSpectra(false);
        } else if (type == SpectrumType.RAW_TYPE) {
            spectrometer.setRawSpectra(true);
        } else {
            throw new IllegalArgumentException("spectrum type " + type + " is neither normal ("
                + SpectrumType.NORMAL_TYPE + ") nor raw (" + SpectrumType.RAW_TYPE + ")");
        }
    }

    @Override
    public void setSpectrumType(int type) {
        CallLog.record(this, "setSpectrumType", type);
        select(type);
    }

    @Override
    public void setSpectrumType(SpectrumType type) {
        CallLog.record(this, "setSpectrumType", type);
        if (type == null) {
            throw new IllegalArgumentException("no spectrum type given");
        }
        select(CallLog.quietly(type::getType));
    }

    @Override
    public SpectrumType[] getAllSpectrumTypes() {
        CallLog.record(this, "getAllSpectrumTypes");
        return CallLog.returned(types.clone());
    }
}
