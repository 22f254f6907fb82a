package com.corvane.ulvodriver.spectrometer.dormik;

import com.corvane.standin.CallLog;
import com.corvane.standin.StandIns;
import com.corvane.standin.protocol.BinaryProtocolSpectrometer;

/**
 * The stand-in's Dormik spectrometer: a binary-protocol model on a simulated device (see
 * {@link BinaryProtocolSpectrometer}). Its light-source members answer like the plain stand-ins.
 */
public class Dormik extends BinaryProtocolSpectrometer {
    public Dormik() {
        this(0);
    }

    public Dormik(int index) {
        super("Dormik", index);
        CallLog.record(this, "<init>", index);
    }

    public int getLightSourceModuleCount() { CallLog.record(this, "getLightSourceModuleCount"); return (Integer) CallLog.returned(CallLog.resultFor("getLightSourceModuleCount", StandIns.result(int.class, "getLightSourceModuleCount"))); }
    public int getLightSourceCount(int a0) { CallLog.record(this, "getLightSourceCount", (Object) a0); return (Integer) CallLog.returned(CallLog.resultFor("getLightSourceCount", StandIns.result(int.class, "getLightSourceCount"))); }
    public void setLightSourceEnable(int a0, int a1, boolean a2) { CallLog.record(this, "setLightSourceEnable", (Object) a0, (Object) a1, (Object) a2); }
    public boolean getLightSourceEnable(int a0, int a1) { CallLog.record(this, "getLightSourceEnable", (Object) a0, (Object) a1); return (Boolean) CallLog.returned(CallLog.resultFor("getLightSourceEnable", StandIns.result(boolean.class, "getLightSourceEnable"))); }
    public void setLightSourceIntensity(int a0, int a1, double a2) { CallLog.record(this, "setLightSourceIntensity", (Object) a0, (Object) a1, (Object) a2); }
    public double getLightSourceIntensity(int a0, int a1) { CallLog.record(this, "getLightSourceIntensity", (Object) a0, (Object) a1); return (Double) CallLog.returned(CallLog.resultFor("getLightSourceIntensity", StandIns.result(double.class, "getLightSourceIntensity"))); }
}
