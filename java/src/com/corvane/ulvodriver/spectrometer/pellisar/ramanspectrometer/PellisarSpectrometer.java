package com.corvane.ulvodriver.spectrometer.pellisar.ramanspectrometer;

import com.corvane.keshusb.USBEndpointDescriptor;
import com.corvane.standin.CallLog;
import com.corvane.standin.StandIns;
import com.corvane.standin.device.ModelDevice;
import com.corvane.standin.device.SimulatedUSBModel;
import com.corvane.ulvodriver.spectra.Spectrum;

/**
 * The Raman spectrometer: endpoints, lasers and the command exchange with the device. This class
 * is a plain stand-in (see {@link StandIns}); {@link Pellisar} drives a simulated instrument. A
 * Raman spectrometer with no instrument behind it has none open.
 */
public abstract class PellisarSpectrometer extends SimulatedUSBModel {
    /** The device's last error: an error code and an error type of the constants. */
    public static class Error {
        public final short code;
        public final short type;

        public Error(short code, short type) {
            this.code = code;
            this.type = type;
        }

        @Override
        public String toString() {
            return "error code " + code + ", type " + type;
        }
    }

    public PellisarSpectrometer() {
        CallLog.record(this, "<init>");
    }

    /** For the models of the family, which record their own construction. */
    protected PellisarSpectrometer(String modelName) {
    }

    public void setEndpoints() {
        CallLog.record(this, "setEndpoints");
        StandIns.refusePlain(this, "setEndpoints");
    }

    public USBEndpointDescriptor getEndpoint(int index) {
        CallLog.record(this, "getEndpoint", index);
        return CallLog.returned((USBEndpointDescriptor) StandIns.plainAnswer(this, "getEndpoint", USBEndpointDescriptor.class));
    }

    public Laser getLaser(int index) {
        CallLog.record(this, "getLaser", index);
        return CallLog.returned((Laser) StandIns.plainAnswer(this, "getLaser", Laser.class));
    }

    public byte[] process(byte op) {
        CallLog.record(this, "process", op);
        return plainReply();
    }

    public byte[] process(byte op, byte a, byte b) {
        CallLog.record(this, "process", op, a, b);
        return plainReply();
    }

    public byte[] process(byte op, int value) {
        CallLog.record(this, "process", op, value);
        return plainReply();
    }

    public byte[] process(byte op, int value, byte a, byte b) {
        CallLog.record(this, "process", op, value, a, b);
        return plainReply();
    }

    public byte[] process(byte op, int value, byte[] data, byte a, byte b) {
        CallLog.record(this, "process", op, value, data, a, b);
        return plainReply();
    }

    public byte[] process(byte op, int value, byte a, byte b, USBEndpointDescriptor out, USBEndpointDescriptor in) {
        CallLog.record(this, "process", op, value, a, b, out, in);
        return plainReply();
    }

    private byte[] plainReply() {
        return CallLog.returned((byte[]) StandIns.plainAnswer(this, "process", byte[].class));
    }

    /** The text without the NUL characters at its end (null stays null). */
    public String trimTrailingNulls(String text) {
        CallLog.record(this, "trimTrailingNulls", text);
        if (text == null) {
            return CallLog.returned((String) null);
        }
        int end = text.length();
        while (end > 0 && text.charAt(end - 1) == '\0') {
            end--;
        }
        return CallLog.returned(text.substring(0, end));
    }

    public Error getLastError() {
        CallLog.record(this, "getLastError");
        StandIns.refusePlain(this, "getLastError");
        return CallLog.returned(new Error((short) 0, (short) 0));
    }

    @Override
    protected ModelDevice openDevice() {
        throw notOpen();
    }

    @Override
    protected void release() {
    }

    @Override
    protected int openNumber() {
        return -1;
    }

    @Override
    protected Spectrum acquireSpectrum(Spectrum into) {
        throw notOpen();
    }

    /** A concrete instance for tests (see StandIns). */
    public static class StandIn extends PellisarSpectrometer {
        public StandIn() {
        }
    }
}
