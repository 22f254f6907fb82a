package com.corvane.ulvodriver.spectrometer.kestin;

import com.corvane.standin.CallLog;
import com.corvane.standin.StandIns;
import com.corvane.standin.protocol.BinaryProtocolSpectrometer;

/**
 * The stand-in's Kestin spectrometer: a binary-protocol model on a simulated device (see
 * {@link BinaryProtocolSpectrometer}). Its bench and detector identity, strobe, GPIO, trigger,
 * irradiance, bus, board temperature and data-buffer members are not simulated: they throw
 * {@link StandIns#notSimulated}.
 */
public class Kestin extends BinaryProtocolSpectrometer {
    public Kestin() {
        this(0);
    }

    public Kestin(int index) {
        super("Kestin", index);
        CallLog.record(this, "<init>", index);
    }

    public byte[] readBenchID() { throw StandIns.notSimulated(this, "readBenchID"); }
    public void writeBenchID(byte[] a0) { throw StandIns.notSimulated(this, "writeBenchID"); }
    public byte[] readBenchSerialNumber() { throw StandIns.notSimulated(this, "readBenchSerialNumber"); }
    public void writeBenchSerialNumber(byte[] a0) { throw StandIns.notSimulated(this, "writeBenchSerialNumber"); }
    public byte[] readDetectorSerialNumber() { throw StandIns.notSimulated(this, "readDetectorSerialNumber"); }
    public void writeDetectorSerialNumber(byte[] a0) { throw StandIns.notSimulated(this, "writeDetectorSerialNumber"); }
    public void writeSlitWidthMicrons(short a0) { throw StandIns.notSimulated(this, "writeSlitWidthMicrons"); }
    public void writeFiberDiameterMicrons(short a0) { throw StandIns.notSimulated(this, "writeFiberDiameterMicrons"); }
    public byte[] readGrating() { throw StandIns.notSimulated(this, "readGrating"); }
    public void writeGrating(byte[] a0) { throw StandIns.notSimulated(this, "writeGrating"); }
    public byte[] readCoating() { throw StandIns.notSimulated(this, "readCoating"); }
    public void writeCoating(byte[] a0) { throw StandIns.notSimulated(this, "writeCoating"); }
    public byte[] readFilter() { throw StandIns.notSimulated(this, "readFilter"); }
    public void writeFilter(byte[] a0) { throw StandIns.notSimulated(this, "writeFilter"); }
    public double getSingleStrobeCountsToMicros(int a0) { throw StandIns.notSimulated(this, "getSingleStrobeCountsToMicros"); }
    public int getSingleStrobeHigh() { throw StandIns.notSimulated(this, "getSingleStrobeHigh"); }
    public int getSingleStrobeIncrement() { throw StandIns.notSimulated(this, "getSingleStrobeIncrement"); }
    public int getSingleStrobeLow() { throw StandIns.notSimulated(this, "getSingleStrobeLow"); }
    public int getSingleStrobeMaximum() { throw StandIns.notSimulated(this, "getSingleStrobeMaximum"); }
    public int getSingleStrobeMinimum() { throw StandIns.notSimulated(this, "getSingleStrobeMinimum"); }
    public void setSingleStrobeHigh(int a0) { throw StandIns.notSimulated(this, "setSingleStrobeHigh"); }
    public void setSingleStrobeLow(int a0) { throw StandIns.notSimulated(this, "setSingleStrobeLow"); }
    public double continuousStrobeCountsToMicros(int a0) { throw StandIns.notSimulated(this, "continuousStrobeCountsToMicros"); }
    public int getContinuousStrobeDelayIncrement(int a0) { throw StandIns.notSimulated(this, "getContinuousStrobeDelayIncrement"); }
    public int getContinuousStrobeDelayMaximum() { throw StandIns.notSimulated(this, "getContinuousStrobeDelayMaximum"); }
    public int getContinuousStrobeDelayMinimum() { throw StandIns.notSimulated(this, "getContinuousStrobeDelayMinimum"); }
    public void setContinuousStrobeDelay(int a0) { throw StandIns.notSimulated(this, "setContinuousStrobeDelay"); }
    public java.util.BitSet getDirectionBits() { throw StandIns.notSimulated(this, "getDirectionBits"); }
    public java.util.BitSet getMuxBits() { throw StandIns.notSimulated(this, "getMuxBits"); }
    public int getNumberOfPins() { throw StandIns.notSimulated(this, "getNumberOfPins"); }
    public int getTotalGPIOBits() { throw StandIns.notSimulated(this, "getTotalGPIOBits"); }
    public int getValueBit(int a0) { throw StandIns.notSimulated(this, "getValueBit"); }
    public java.util.BitSet getValueBits() { throw StandIns.notSimulated(this, "getValueBits"); }
    public void setDirectionAllBits(java.util.BitSet a0) { throw StandIns.notSimulated(this, "setDirectionAllBits"); }
    public void setDirectionBit(int a0, boolean a1) { throw StandIns.notSimulated(this, "setDirectionBit"); }
    public void setDirectionBitmask(short a0) { throw StandIns.notSimulated(this, "setDirectionBitmask"); }
    public void setMuxAllBits(java.util.BitSet a0) { throw StandIns.notSimulated(this, "setMuxAllBits"); }
    public void setMuxBit(int a0, boolean a1) { throw StandIns.notSimulated(this, "setMuxBit"); }
    public void setMuxBitmask(short a0) { throw StandIns.notSimulated(this, "setMuxBitmask"); }
    public void setValueAllBits(java.util.BitSet a0) { throw StandIns.notSimulated(this, "setValueAllBits"); }
    public void setValueBit(int a0, boolean a1) { throw StandIns.notSimulated(this, "setValueBit"); }
    public void setValueBitmask(short a0) { throw StandIns.notSimulated(this, "setValueBitmask"); }
    public int getExternalTriggerDelayIncrement() { throw StandIns.notSimulated(this, "getExternalTriggerDelayIncrement"); }
    public int getExternalTriggerDelayMaximum() { throw StandIns.notSimulated(this, "getExternalTriggerDelayMaximum"); }
    public int getExternalTriggerDelayMinimum() { throw StandIns.notSimulated(this, "getExternalTriggerDelayMinimum"); }
    public void setExternalTriggerDelay(int a0) { throw StandIns.notSimulated(this, "setExternalTriggerDelay"); }
    public double triggerDelayCountsToMicroseconds(int a0) { throw StandIns.notSimulated(this, "triggerDelayCountsToMicroseconds"); }
    public com.corvane.ulvodriver.constants.ExternalTriggerMode[] getExternalTriggerModes() { throw StandIns.notSimulated(this, "getExternalTriggerModes"); }
    public void setExternalTriggerMode(int a0) { throw StandIns.notSimulated(this, "setExternalTriggerMode"); }
    public double[] getIrradianceCalibrationFactors() { throw StandIns.notSimulated(this, "getIrradianceCalibrationFactors"); }
    public void setIrradianceCalibrationFactors(double[] a0) { throw StandIns.notSimulated(this, "setIrradianceCalibrationFactors"); }
    public double getCollectionArea() { throw StandIns.notSimulated(this, "getCollectionArea"); }
    public boolean hasCollectionArea() { throw StandIns.notSimulated(this, "hasCollectionArea"); }
    public void setCollectionArea(double a0) { throw StandIns.notSimulated(this, "setCollectionArea"); }
    public int setI2CBytes(byte a0, byte a1, byte[] a2) { throw StandIns.notSimulated(this, "setI2CBytes"); }
    public byte[] getI2CBytes(byte a0, byte a1) { throw StandIns.notSimulated(this, "getI2CBytes"); }
    public byte[] getSPIBytes(byte[] a0, int a1) { throw StandIns.notSimulated(this, "getSPIBytes"); }
    public double getBoardTemperatureCelsius() { throw StandIns.notSimulated(this, "getBoardTemperatureCelsius"); }
    public void clearBuffer() { throw StandIns.notSimulated(this, "clearBuffer"); }
    public int getBufferCapacity() { throw StandIns.notSimulated(this, "getBufferCapacity"); }
    public int getBufferCapacityMaximum() { throw StandIns.notSimulated(this, "getBufferCapacityMaximum"); }
    public int getBufferCapacityMinimum() { throw StandIns.notSimulated(this, "getBufferCapacityMinimum"); }
    public int getNumberOfElements() { throw StandIns.notSimulated(this, "getNumberOfElements"); }
    public void setBufferCapacity(int a0) { throw StandIns.notSimulated(this, "setBufferCapacity"); }
    public void abortAcquisition() { throw StandIns.notSimulated(this, "abortAcquisition"); }
    public void startAcquisition() { throw StandIns.notSimulated(this, "startAcquisition"); }
}
