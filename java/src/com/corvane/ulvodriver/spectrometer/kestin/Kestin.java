package com.corvane.ulvodriver.spectrometer.kestin;

import com.corvane.standin.CallLog;
import com.corvane.standin.StandIns;
import com.corvane.standin.protocol.BinaryProtocolSpectrometer;

/**
 * The stand-in's Kestin spectrometer: a binary-protocol model on a simulated device (see
 * {@link BinaryProtocolSpectrometer}). Its bench and detector identity, strobe, GPIO, trigger, bus, board
 * temperature and data-buffer members answer like the plain stand-ins.
 */
public class Kestin extends BinaryProtocolSpectrometer {
    public Kestin() {
        this(0);
    }

    public Kestin(int index) {
        super("Kestin", index);
        CallLog.record(this, "<init>", index);
    }

    public byte[] readBenchID() { CallLog.record(this, "readBenchID"); return (byte[]) CallLog.returned(CallLog.resultFor("readBenchID", StandIns.result(byte[].class, "readBenchID"))); }
    public void writeBenchID(byte[] a0) { CallLog.record(this, "writeBenchID", (Object) a0); }
    public byte[] readBenchSerialNumber() { CallLog.record(this, "readBenchSerialNumber"); return (byte[]) CallLog.returned(CallLog.resultFor("readBenchSerialNumber", StandIns.result(byte[].class, "readBenchSerialNumber"))); }
    public void writeBenchSerialNumber(byte[] a0) { CallLog.record(this, "writeBenchSerialNumber", (Object) a0); }
    public byte[] readDetectorSerialNumber() { CallLog.record(this, "readDetectorSerialNumber"); return (byte[]) CallLog.returned(CallLog.resultFor("readDetectorSerialNumber", StandIns.result(byte[].class, "readDetectorSerialNumber"))); }
    public void writeDetectorSerialNumber(byte[] a0) { CallLog.record(this, "writeDetectorSerialNumber", (Object) a0); }
    public void writeSlitWidthMicrons(short a0) { CallLog.record(this, "writeSlitWidthMicrons", (Object) a0); }
    public void writeFiberDiameterMicrons(short a0) { CallLog.record(this, "writeFiberDiameterMicrons", (Object) a0); }
    public byte[] readGrating() { CallLog.record(this, "readGrating"); return (byte[]) CallLog.returned(CallLog.resultFor("readGrating", StandIns.result(byte[].class, "readGrating"))); }
    public void writeGrating(byte[] a0) { CallLog.record(this, "writeGrating", (Object) a0); }
    public byte[] readCoating() { CallLog.record(this, "readCoating"); return (byte[]) CallLog.returned(CallLog.resultFor("readCoating", StandIns.result(byte[].class, "readCoating"))); }
    public void writeCoating(byte[] a0) { CallLog.record(this, "writeCoating", (Object) a0); }
    public byte[] readFilter() { CallLog.record(this, "readFilter"); return (byte[]) CallLog.returned(CallLog.resultFor("readFilter", StandIns.result(byte[].class, "readFilter"))); }
    public void writeFilter(byte[] a0) { CallLog.record(this, "writeFilter", (Object) a0); }
    public double getSingleStrobeCountsToMicros(int a0) { CallLog.record(this, "getSingleStrobeCountsToMicros", (Object) a0); return (Double) CallLog.returned(CallLog.resultFor("getSingleStrobeCountsToMicros", StandIns.result(double.class, "getSingleStrobeCountsToMicros"))); }
    public int getSingleStrobeHigh() { CallLog.record(this, "getSingleStrobeHigh"); return (Integer) CallLog.returned(CallLog.resultFor("getSingleStrobeHigh", StandIns.result(int.class, "getSingleStrobeHigh"))); }
    public int getSingleStrobeIncrement() { CallLog.record(this, "getSingleStrobeIncrement"); return (Integer) CallLog.returned(CallLog.resultFor("getSingleStrobeIncrement", StandIns.result(int.class, "getSingleStrobeIncrement"))); }
    public int getSingleStrobeLow() { CallLog.record(this, "getSingleStrobeLow"); return (Integer) CallLog.returned(CallLog.resultFor("getSingleStrobeLow", StandIns.result(int.class, "getSingleStrobeLow"))); }
    public int getSingleStrobeMaximum() { CallLog.record(this, "getSingleStrobeMaximum"); return (Integer) CallLog.returned(CallLog.resultFor("getSingleStrobeMaximum", StandIns.result(int.class, "getSingleStrobeMaximum"))); }
    public int getSingleStrobeMinimum() { CallLog.record(this, "getSingleStrobeMinimum"); return (Integer) CallLog.returned(CallLog.resultFor("getSingleStrobeMinimum", StandIns.result(int.class, "getSingleStrobeMinimum"))); }
    public void setSingleStrobeHigh(int a0) { CallLog.record(this, "setSingleStrobeHigh", (Object) a0); }
    public void setSingleStrobeLow(int a0) { CallLog.record(this, "setSingleStrobeLow", (Object) a0); }
    public double continuousStrobeCountsToMicros(int a0) { CallLog.record(this, "continuousStrobeCountsToMicros", (Object) a0); return (Double) CallLog.returned(CallLog.resultFor("continuousStrobeCountsToMicros", StandIns.result(double.class, "continuousStrobeCountsToMicros"))); }
    public int getContinuousStrobeDelayIncrement(int a0) { CallLog.record(this, "getContinuousStrobeDelayIncrement", (Object) a0); return (Integer) CallLog.returned(CallLog.resultFor("getContinuousStrobeDelayIncrement", StandIns.result(int.class, "getContinuousStrobeDelayIncrement"))); }
    public int getContinuousStrobeDelayMaximum() { CallLog.record(this, "getContinuousStrobeDelayMaximum"); return (Integer) CallLog.returned(CallLog.resultFor("getContinuousStrobeDelayMaximum", StandIns.result(int.class, "getContinuousStrobeDelayMaximum"))); }
    public int getContinuousStrobeDelayMinimum() { CallLog.record(this, "getContinuousStrobeDelayMinimum"); return (Integer) CallLog.returned(CallLog.resultFor("getContinuousStrobeDelayMinimum", StandIns.result(int.class, "getContinuousStrobeDelayMinimum"))); }
    public void setContinuousStrobeDelay(int a0) { CallLog.record(this, "setContinuousStrobeDelay", (Object) a0); }
    public java.util.BitSet getDirectionBits() { CallLog.record(this, "getDirectionBits"); return (java.util.BitSet) CallLog.returned(CallLog.resultFor("getDirectionBits", StandIns.result(java.util.BitSet.class, "getDirectionBits"))); }
    public java.util.BitSet getMuxBits() { CallLog.record(this, "getMuxBits"); return (java.util.BitSet) CallLog.returned(CallLog.resultFor("getMuxBits", StandIns.result(java.util.BitSet.class, "getMuxBits"))); }
    public int getNumberOfPins() { CallLog.record(this, "getNumberOfPins"); return (Integer) CallLog.returned(CallLog.resultFor("getNumberOfPins", StandIns.result(int.class, "getNumberOfPins"))); }
    public int getTotalGPIOBits() { CallLog.record(this, "getTotalGPIOBits"); return (Integer) CallLog.returned(CallLog.resultFor("getTotalGPIOBits", StandIns.result(int.class, "getTotalGPIOBits"))); }
    public int getValueBit(int a0) { CallLog.record(this, "getValueBit", (Object) a0); return (Integer) CallLog.returned(CallLog.resultFor("getValueBit", StandIns.result(int.class, "getValueBit"))); }
    public java.util.BitSet getValueBits() { CallLog.record(this, "getValueBits"); return (java.util.BitSet) CallLog.returned(CallLog.resultFor("getValueBits", StandIns.result(java.util.BitSet.class, "getValueBits"))); }
    public void setDirectionAllBits(java.util.BitSet a0) { CallLog.record(this, "setDirectionAllBits", (Object) a0); }
    public void setDirectionBit(int a0, boolean a1) { CallLog.record(this, "setDirectionBit", (Object) a0, (Object) a1); }
    public void setDirectionBitmask(short a0) { CallLog.record(this, "setDirectionBitmask", (Object) a0); }
    public void setMuxAllBits(java.util.BitSet a0) { CallLog.record(this, "setMuxAllBits", (Object) a0); }
    public void setMuxBit(int a0, boolean a1) { CallLog.record(this, "setMuxBit", (Object) a0, (Object) a1); }
    public void setMuxBitmask(short a0) { CallLog.record(this, "setMuxBitmask", (Object) a0); }
    public void setValueAllBits(java.util.BitSet a0) { CallLog.record(this, "setValueAllBits", (Object) a0); }
    public void setValueBit(int a0, boolean a1) { CallLog.record(this, "setValueBit", (Object) a0, (Object) a1); }
    public void setValueBitmask(short a0) { CallLog.record(this, "setValueBitmask", (Object) a0); }
    public int getExternalTriggerDelayIncrement() { CallLog.record(this, "getExternalTriggerDelayIncrement"); return (Integer) CallLog.returned(CallLog.resultFor("getExternalTriggerDelayIncrement", StandIns.result(int.class, "getExternalTriggerDelayIncrement"))); }
    public int getExternalTriggerDelayMaximum() { CallLog.record(this, "getExternalTriggerDelayMaximum"); return (Integer) CallLog.returned(CallLog.resultFor("getExternalTriggerDelayMaximum", StandIns.result(int.class, "getExternalTriggerDelayMaximum"))); }
    public int getExternalTriggerDelayMinimum() { CallLog.record(this, "getExternalTriggerDelayMinimum"); return (Integer) CallLog.returned(CallLog.resultFor("getExternalTriggerDelayMinimum", StandIns.result(int.class, "getExternalTriggerDelayMinimum"))); }
    public void setExternalTriggerDelay(int a0) { CallLog.record(this, "setExternalTriggerDelay", (Object) a0); }
    public double triggerDelayCountsToMicroseconds(int a0) { CallLog.record(this, "triggerDelayCountsToMicroseconds", (Object) a0); return (Double) CallLog.returned(CallLog.resultFor("triggerDelayCountsToMicroseconds", StandIns.result(double.class, "triggerDelayCountsToMicroseconds"))); }
    public com.corvane.ulvodriver.constants.ExternalTriggerMode[] getExternalTriggerModes() { CallLog.record(this, "getExternalTriggerModes"); return (com.corvane.ulvodriver.constants.ExternalTriggerMode[]) CallLog.returned(CallLog.resultFor("getExternalTriggerModes", StandIns.result(com.corvane.ulvodriver.constants.ExternalTriggerMode[].class, "getExternalTriggerModes"))); }
    public void setExternalTriggerMode(int a0) { CallLog.record(this, "setExternalTriggerMode", (Object) a0); }
    public double[] getIrradianceCalibrationFactors() { CallLog.record(this, "getIrradianceCalibrationFactors"); return (double[]) CallLog.returned(CallLog.resultFor("getIrradianceCalibrationFactors", StandIns.result(double[].class, "getIrradianceCalibrationFactors"))); }
    public void setIrradianceCalibrationFactors(double[] a0) { CallLog.record(this, "setIrradianceCalibrationFactors", (Object) a0); }
    public double getCollectionArea() { CallLog.record(this, "getCollectionArea"); return (Double) CallLog.returned(CallLog.resultFor("getCollectionArea", StandIns.result(double.class, "getCollectionArea"))); }
    public boolean hasCollectionArea() { CallLog.record(this, "hasCollectionArea"); return (Boolean) CallLog.returned(CallLog.resultFor("hasCollectionArea", StandIns.result(boolean.class, "hasCollectionArea"))); }
    public void setCollectionArea(double a0) { CallLog.record(this, "setCollectionArea", (Object) a0); }
    public int setI2CBytes(byte a0, byte a1, byte[] a2) { CallLog.record(this, "setI2CBytes", (Object) a0, (Object) a1, (Object) a2); return (Integer) CallLog.returned(CallLog.resultFor("setI2CBytes", StandIns.result(int.class, "setI2CBytes"))); }
    public byte[] getI2CBytes(byte a0, byte a1) { CallLog.record(this, "getI2CBytes", (Object) a0, (Object) a1); return (byte[]) CallLog.returned(CallLog.resultFor("getI2CBytes", StandIns.result(byte[].class, "getI2CBytes"))); }
    public byte[] getSPIBytes(byte[] a0, int a1) { CallLog.record(this, "getSPIBytes", (Object) a0, (Object) a1); return (byte[]) CallLog.returned(CallLog.resultFor("getSPIBytes", StandIns.result(byte[].class, "getSPIBytes"))); }
    public double getBoardTemperatureCelsius() { CallLog.record(this, "getBoardTemperatureCelsius"); return (Double) CallLog.returned(CallLog.resultFor("getBoardTemperatureCelsius", StandIns.result(double.class, "getBoardTemperatureCelsius"))); }
    public void clearBuffer() { CallLog.record(this, "clearBuffer"); }
    public int getBufferCapacity() { CallLog.record(this, "getBufferCapacity"); return (Integer) CallLog.returned(CallLog.resultFor("getBufferCapacity", StandIns.result(int.class, "getBufferCapacity"))); }
    public int getBufferCapacityMaximum() { CallLog.record(this, "getBufferCapacityMaximum"); return (Integer) CallLog.returned(CallLog.resultFor("getBufferCapacityMaximum", StandIns.result(int.class, "getBufferCapacityMaximum"))); }
    public int getBufferCapacityMinimum() { CallLog.record(this, "getBufferCapacityMinimum"); return (Integer) CallLog.returned(CallLog.resultFor("getBufferCapacityMinimum", StandIns.result(int.class, "getBufferCapacityMinimum"))); }
    public int getNumberOfElements() { CallLog.record(this, "getNumberOfElements"); return (Integer) CallLog.returned(CallLog.resultFor("getNumberOfElements", StandIns.result(int.class, "getNumberOfElements"))); }
    public void setBufferCapacity(int a0) { CallLog.record(this, "setBufferCapacity", (Object) a0); }
    public void abortAcquisition() { CallLog.record(this, "abortAcquisition"); }
    public void startAcquisition() { CallLog.record(this, "startAcquisition"); }
}
