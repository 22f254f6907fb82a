package com.corvane.standin.features;

import com.corvane.standin.CallLog;
import com.corvane.standin.Simulated;
import com.corvane.ulvodriver.features.uvvislightsource.UV_VIS_LightSourceImpl;

/**
 * The UV-VIS lamp: a main switch, a switch of the visible lamp, and the two lamp intensities,
 * which are the settings of digital potentiometers 0 (UV) and 1 (visible), in
 * [{@value #MINIMUM}, {@value #MAXIMUM}]. Both lamps start off at their power-up settings (128);
 * {@code setPowerUpPOTValues} makes the current settings the power-up ones.
 */
final class SimulatedUvVisLightSource extends UV_VIS_LightSourceImpl implements Simulated {
    static final int MINIMUM = 0;
    static final int MAXIMUM = 255;
    static final int POTS = 2;

    private final int[] pot = {128, 128};
    private final int[] powerUp = {128, 128};
    private boolean lampOn;
    private boolean visLampOn;

    @Override
    public synchronized void setPowerUpPOTValues() {
        CallLog.record(this, "setPowerUpPOTValues");
        System.arraycopy(pot, 0, powerUp, 0, POTS);
    }

    @Override
    public synchronized void setPOTValue(int index, int value) {
        CallLog.record(this, "setPOTValue", index, value);
        Features.checkRange("potentiometer", index, 0, POTS - 1);
        Features.checkRange("potentiometer value", value, MINIMUM, MAXIMUM);
        pot[index] = value;
    }

    @Override
    public synchronized byte[] getPOTValues() {
        CallLog.record(this, "getPOTValues");
        byte[] b = new byte[POTS];
        for (int i = 0; i < POTS; i++) {
            b[i] = (byte) pot[i];
        }
        return CallLog.returned(b);
    }

    @Override
    public synchronized void setLampOn(boolean on) {
        CallLog.record(this, "setLampOn", on);
        lampOn = on;
    }

    @Override
    public synchronized boolean isLampOn() {
        CallLog.record(this, "isLampOn");
        return CallLog.returned(lampOn);
    }

    @Override
    public synchronized void setVisLampOn(boolean on) {
        CallLog.record(this, "setVisLampOn", on);
        visLampOn = on;
    }

    @Override
    public synchronized boolean isVisLampOn() {
        CallLog.record(this, "isVisLampOn");
        return CallLog.returned(visLampOn);
    }

    @Override
    public synchronized void setVisLampIntensity(short value) {
        CallLog.record(this, "setVisLampIntensity", value);
        Features.checkRange("visible lamp intensity", value, MINIMUM, MAXIMUM);
        pot[1] = value;
    }

    @Override
    public synchronized short getVisLampIntensity() {
        CallLog.record(this, "getVisLampIntensity");
        return CallLog.returned((short) pot[1]);
    }

    @Override
    public synchronized void setUVLampIntensity(short value) {
        CallLog.record(this, "setUVLampIntensity", value);
        Features.checkRange("UV lamp intensity", value, MINIMUM, MAXIMUM);
        pot[0] = value;
    }

    @Override
    public synchronized short getUVLampIntensity() {
        CallLog.record(this, "getUVLampIntensity");
        return CallLog.returned((short) pot[0]);
    }

    @Override
    public int getLampIntensityMinimum() {
        CallLog.record(this, "getLampIntensityMinimum");
        return CallLog.returned(MINIMUM);
    }

    @Override
    public int getLampIntensityMaximum() {
        CallLog.record(this, "getLampIntensityMaximum");
        return CallLog.returned(MAXIMUM);
    }

    @Override
    public int getLampIntensityIncrement() {
        CallLog.record(this, "getLampIntensityIncrement");
        return CallLog.returned(1);
    }
}
