package com.corvane.standin.features;

import com.corvane.standin.CallLog;
import com.corvane.standin.Simulated;
import com.corvane.ulvodriver.features.lotrelfunctions.Lotrel_FunctionsImpl;
import com.corvane.ulvodriver.plugin.LotrelCoefficients;

/**
 * The functions of the plug-in lamp: its LED mode, its coefficient record, {@link #INFO_SLOTS}
 * info texts and the O2 probe calibration. The plug-in has a memory of its own: {@code saveInfo}
 * keeps the info texts and the coefficient record there, {@code loadInfo} and
 * {@code loadLotrelCoefficientsFromEEPROM} bring back what was kept (dropping later changes).
 * The coefficient record the lamp starts with is the simulation's: its values are not simulated,
 * so its members refuse (a record the program sets is kept and handed back as it is).
 */
final class SimulatedLotrelFunctions extends Lotrel_FunctionsImpl implements Simulated {
    /** The plug-in's info slots, 0 to {@code LotrelCoefficients.NUM_SLOTS} - 1. */
    static final int INFO_SLOTS = LotrelCoefficients.NUM_SLOTS;

    private boolean ledMode;
    private LotrelCoefficients coefficients = CallLog.quietly(FactoryRecord::new);
    private LotrelCoefficients savedCoefficients = coefficients;
    private final String[] info = new String[INFO_SLOTS];
    private final String[] savedInfo = new String[INFO_SLOTS];
    private double[] o2Probe = {1.0, 0.0, 0.0};

    /** The record the lamp starts with: it only tells what it is. */
    private static final class FactoryRecord extends LotrelCoefficients implements Simulated {
        @Override
        public String toString() {
            CallLog.record(this, "toString");
            return CallLog.returned("the plug-in lamp's factory coefficient record (its values are not simulated)");
        }
    }

    SimulatedLotrelFunctions() {
        for (int i = 0; i < INFO_SLOTS; i++) {
            info[i] = i == 0 ? "LOTREL-SIM" : "";
        }
        System.arraycopy(info, 0, savedInfo, 0, INFO_SLOTS);
    }

    private static void checkSlot(int slot) {
        if (slot < 0 || slot >= INFO_SLOTS) {
            throw new IndexOutOfBoundsException(
                "plug-in info slot " + slot + " out of range [0, " + (INFO_SLOTS - 1) + "]");
        }
    }

    @Override
    public synchronized void setLEDMode(boolean on) {
        CallLog.record(this, "setLEDMode", on);
        ledMode = on;
    }

    @Override
    public synchronized LotrelCoefficients getLotrelCoefficients() {
        CallLog.record(this, "getLotrelCoefficients");
        return CallLog.returned(coefficients);
    }

    @Override
    public synchronized void setLotrelCoefficients(LotrelCoefficients c) {
        CallLog.record(this, "setLotrelCoefficients", c);
        if (c == null) {
            throw new IllegalArgumentException("no coefficients given");
        }
        coefficients = c;
    }

    @Override
    public synchronized String getLotrelInfo(int slot) {
        CallLog.record(this, "getLotrelInfo", slot);
        checkSlot(slot);
        return CallLog.returned(info[slot]);
    }

    @Override
    public synchronized void setLotrelInfo(int slot, String text) {
        CallLog.record(this, "setLotrelInfo", slot, text);
        checkSlot(slot);
        info[slot] = text == null ? "" : text;
    }

    @Override
    public synchronized void setAllLotrelInfo(LotrelCoefficients c) {
        CallLog.record(this, "setAllLotrelInfo", c);
        if (c == null) {
            throw new IllegalArgumentException("no coefficients given");
        }
        coefficients = c;
        saveInfo();
    }

    @Override
    public synchronized LotrelCoefficients getAllLotrelInfo() {
        CallLog.record(this, "getAllLotrelInfo");
        return CallLog.returned(savedCoefficients);
    }

    @Override
    public synchronized void loadInfo() {
        CallLog.record(this, "loadInfo");
        System.arraycopy(savedInfo, 0, info, 0, INFO_SLOTS);
    }

    @Override
    public synchronized void saveInfo() {
        CallLog.record(this, "saveInfo");
        System.arraycopy(info, 0, savedInfo, 0, INFO_SLOTS);
        savedCoefficients = coefficients;
    }

    @Override
    public synchronized void loadLotrelCoefficientsFromEEPROM() {
        CallLog.record(this, "loadLotrelCoefficientsFromEEPROM");
        coefficients = savedCoefficients;
    }

    @Override
    public synchronized double[] getO2ProbeCalibrationCoefficients() {
        CallLog.record(this, "getO2ProbeCalibrationCoefficients");
        return CallLog.returned(o2Probe.clone());
    }

    @Override
    public synchronized void setO2ProbeCalibrationCoefficients(double[] c) {
        CallLog.record(this, "setO2ProbeCalibrationCoefficients", (Object) c);
        o2Probe = c == null ? new double[0] : c.clone();
    }
}
