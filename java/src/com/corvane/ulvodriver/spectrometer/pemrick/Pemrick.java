package com.corvane.ulvodriver.spectrometer.pemrick;

import com.corvane.standin.CallLog;
import com.corvane.standin.models.SimulatedGate;
import com.corvane.standin.models.SimulatedLegacyModel;
import com.corvane.ulvodriver.features.flgated.FlGatedImpl;
import com.corvane.ulvodriver.features.flgated.GateDelayListener;
import com.corvane.ulvodriver.interfaces.GUIProvider;
import com.corvane.ulvodriver.interfaces.USBInterface;
import com.corvane.ulvodriver.plugin.SpectrometerPlugIn;
import com.corvane.ulvodriver.spectrometer.SpectrometerStatus;
import java.util.List;

/**
 * The Pemrick legacy USB spectrometer of the stand-in driver (see {@link SimulatedLegacyModel}),
 * a gated model ({@link SimulatedGate}); its gating feature ({@link FlGatedImpl}) works on the
 * same gate. Made with a number, it opens that spectrometer.
 */
public class Pemrick extends SimulatedLegacyModel {
    public Pemrick() {
        CallLog.record(this, "<init>");
    }

    public Pemrick(int index) {
        CallLog.record(this, "<init>", index);
        open(index);
    }

    @Override
    protected List<GUIProvider> guiFeatures() {
        List<GUIProvider> g = super.guiFeatures();
        g.add(new FlGatedImpl(getKeshUsbQuietly(), this));
        return g;
    }

    private USBInterface getKeshUsbQuietly() {
        return quietly(super::getKeshUsb);
    }

    @Override
    public USBInterface getKeshUsb() {
        return super.getKeshUsb();
    }

    public boolean isFlGated() {
        CallLog.record(this, "isFlGated");
        return CallLog.returned(true);
    }

    public boolean isRastel() {
        CallLog.record(this, "isRastel");
        return CallLog.returned(false);
    }

    @Override
    public SpectrometerStatus getStatus() {
        return super.getStatus();
    }

    @Override
    public int readIntegrationTime() {
        return super.readIntegrationTime();
    }

    @Override
    public void setMasterClock(int kHz) {
        super.setMasterClock(kHz);
    }

    @Override
    public double[] getIrradianceCalibrationFactors() {
        return super.getIrradianceCalibrationFactors();
    }

    @Override
    public void setIrradianceCalibrationFactors(double[] factors) {
        super.setIrradianceCalibrationFactors(factors);
    }

    @Override
    public double getCollectionArea() {
        return super.getCollectionArea();
    }

    @Override
    public boolean hasCollectionArea() {
        return super.hasCollectionArea();
    }

    @Override
    public void setCollectionArea(double area) {
        super.setCollectionArea(area);
    }

    @Override
    public int getStrobeDelay() {
        return super.getStrobeDelay();
    }

    @Override
    public byte[] getSPIBytes(byte[] out, int count) {
        return super.getSPIBytes(out, count);
    }

    @Override
    public boolean isPlugInDetected(int n) {
        return super.isPlugInDetected(n);
    }

    @Override
    public SpectrometerPlugIn[] getPlugIns() {
        return super.getPlugIns();
    }

    @Override
    public int getNumberOfPlugIns() {
        return super.getNumberOfPlugIns();
    }

    @Override
    public byte[] initializePlugIns() {
        return super.initializePlugIns();
    }

    @Override
    public void detectPlugIns() {
        super.detectPlugIns();
    }

    @Override
    public int setI2CBytes(byte address, byte count, byte[] data) {
        return super.setI2CBytes(address, count, data);
    }

    @Override
    public byte[] getI2CBytes(byte address, byte count) {
        return super.getI2CBytes(address, count);
    }

    // ---- gating (see SimulatedGate) -------------------------------------------------

    public int getGateIncrement() {
        CallLog.record(this, "getGateIncrement");
        return CallLog.returned(SimulatedGate.INCREMENT_HZ);
    }

    public int getGateMaximum() {
        CallLog.record(this, "getGateMaximum");
        return CallLog.returned(SimulatedGate.MAXIMUM_HZ);
    }

    public int getGateMinimum() {
        CallLog.record(this, "getGateMinimum");
        return CallLog.returned(SimulatedGate.MINIMUM_HZ);
    }

    public void setGateFrequency(int hz) {
        CallLog.record(this, "setGateFrequency", hz);
        SimulatedGate.of(this).setFrequency(hz);
    }

    public int getGateFrequency() {
        CallLog.record(this, "getGateFrequency");
        return CallLog.returned(SimulatedGate.of(this).frequency());
    }

    public void addGateDelayListener(GateDelayListener listener) {
        CallLog.record(this, "addGateDelayListener", listener);
        SimulatedGate.of(this).add(listener);
    }

    public void removeGateDelayListener(GateDelayListener listener) {
        CallLog.record(this, "removeGateDelayListener", listener);
        SimulatedGate.of(this).remove(listener);
    }
}
