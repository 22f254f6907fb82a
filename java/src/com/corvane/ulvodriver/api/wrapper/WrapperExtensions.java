package com.corvane.ulvodriver.api.wrapper;

import com.corvane.standin.CallLog;
import com.corvane.standin.StandIns;
import com.corvane.ulvodriver.features.i2cbus.I2CBus;

/**
 * The facade's extensions. The I2C transfers go to the bus feature object that the caller
 * passes, with the addresses and data unchanged. The other members are plain stand-ins, as the
 * generated stand-in classes are: they fail as not simulated unless a test switches plain answers
 * on ({@link StandIns#setPlainAnswers}).
 *
 * <p>Every member records its call in {@link CallLog} before it does anything else.
 */
public class WrapperExtensions {
    public WrapperExtensions() {
        CallLog.record(this, "<init>");
    }

    public byte[] getI2CBytes(I2CBus bus, byte address, byte count) {
        CallLog.record(this, "getI2CBytes", bus, address, count);
        return CallLog.returned(bus.getI2CBytes(address, count));
    }

    public int setI2CBytes(I2CBus bus, byte address, byte count, byte[] data) {
        CallLog.record(this, "setI2CBytes", bus, address, count, data);
        return CallLog.returned(bus.setI2CBytes(address, count, data));
    }

    public boolean isSpectrumValid(int index) {
        CallLog.record(this, "isSpectrumValid", index);
        return CallLog.returned((Boolean) StandIns.plainAnswer(this, "isSpectrumValid", boolean.class));
    }

    public boolean isSpectrumValid(int index, int channel) {
        CallLog.record(this, "isSpectrumValid", index, channel);
        return CallLog.returned((Boolean) StandIns.plainAnswer(this, "isSpectrumValid", boolean.class));
    }

    public short[] getBadPixels(int index) {
        CallLog.record(this, "getBadPixels", index);
        return CallLog.returned((short[]) StandIns.plainAnswer(this, "getBadPixels", short[].class));
    }

    public boolean setBadPixels(int index, short[] pixels) {
        CallLog.record(this, "setBadPixels", index, pixels);
        return CallLog.returned((Boolean) StandIns.plainAnswer(this, "setBadPixels", boolean.class));
    }

    public int getNumberOfChannels(int index) {
        CallLog.record(this, "getNumberOfChannels", index);
        return CallLog.returned((Integer) StandIns.plainAnswer(this, "getNumberOfChannels", int.class));
    }

    public int getNumberOfEnabledChannels(int index) {
        CallLog.record(this, "getNumberOfEnabledChannels", index);
        return CallLog.returned((Integer) StandIns.plainAnswer(this, "getNumberOfEnabledChannels", int.class));
    }

    public boolean isChannelEnabled(int index, int channel) {
        CallLog.record(this, "isChannelEnabled", index, channel);
        return CallLog.returned((Boolean) StandIns.plainAnswer(this, "isChannelEnabled", boolean.class));
    }

    public int getSaturationIntensity(int index) {
        CallLog.record(this, "getSaturationIntensity", index);
        return CallLog.returned((Integer) StandIns.plainAnswer(this, "getSaturationIntensity", int.class));
    }

    public boolean setSaturationIntensity(int index, int intensity) {
        CallLog.record(this, "setSaturationIntensity", index, intensity);
        return CallLog.returned((Boolean) StandIns.plainAnswer(this, "setSaturationIntensity", boolean.class));
    }

    public boolean enableRawSpectrumMode() {
        CallLog.record(this, "enableRawSpectrumMode");
        return CallLog.returned((Boolean) StandIns.plainAnswer(this, "enableRawSpectrumMode", boolean.class));
    }

    public void demonstrateArcoptixSpectrometer() {
        CallLog.record(this, "demonstrateArcoptixSpectrometer");
        StandIns.refusePlain(this, "demonstrateArcoptixSpectrometer");
    }

    public void disableRawSpectrumMode() {
        CallLog.record(this, "disableRawSpectrumMode");
        StandIns.refusePlain(this, "disableRawSpectrumMode");
    }

    public int openRemoteSpectrometer(String host, String port, String name) {
        CallLog.record(this, "openRemoteSpectrometer", host, port, name);
        return CallLog.returned((Integer) StandIns.plainAnswer(this, "openRemoteSpectrometer", int.class));
    }
}
