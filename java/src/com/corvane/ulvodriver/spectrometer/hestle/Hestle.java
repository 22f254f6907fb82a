package com.corvane.ulvodriver.spectrometer.hestle;

import com.corvane.standin.CallLog;
import com.corvane.standin.models.SimulatedLegacyModel;
import com.corvane.ulvodriver.plugin.SpectrometerPlugIn;

/**
 * The Hestle legacy USB spectrometer of the stand-in driver (see {@link SimulatedLegacyModel}),
 * with I2C exchange and plug-ins. Made with a number, it opens that spectrometer.
 */
public class Hestle extends SimulatedLegacyModel {
    public Hestle() {
        CallLog.record(this, "<init>");
    }

    public Hestle(int index) {
        CallLog.record(this, "<init>", index);
        open(index);
    }

    @Override
    public int setI2CBytes(byte address, byte count, byte[] data) {
        return super.setI2CBytes(address, count, data);
    }

    @Override
    public byte[] getI2CBytes(byte address, byte count) {
        return super.getI2CBytes(address, count);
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
}
