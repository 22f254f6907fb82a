package com.corvane.ulvodriver.spectrometer.pellisar.ramanspectrometer;

import com.corvane.keshusb.USBEndpointDescriptor;
import com.corvane.standin.CallLog;
import com.corvane.standin.raman.RamanInstrument;

/**
 * The Raman spectrometer model, over a simulated instrument ({@link RamanInstrument}):
 * {@code Pellisar()} opens instrument 0, {@code Pellisar(n)} instrument n. Objects of one index
 * share the instrument. Commands go to the instrument as they are given; the endpoint form sends
 * them over the two endpoints that {@link #getEndpoint} hands out (0 out, 1 in), and refuses
 * others.
 */
public class Pellisar extends PellisarSpectrometer {
    private final RamanInstrument instrument;

    public Pellisar() {
        this(0, false);
        CallLog.record(this, "<init>");
    }

    public Pellisar(int index) {
        this(index, false);
        CallLog.record(this, "<init>", index);
    }

    private Pellisar(int index, boolean unused) {
        super("Pellisar");
        instrument = RamanInstrument.of(index);
    }

    /** The simulated instrument behind this object. */
    public RamanInstrument instrument() {
        return instrument;
    }

    /** The instrument behind a spectrometer object; null when it is no simulated Raman spectrometer. */
    public static RamanInstrument instrumentOf(Object spectrometer) {
        return spectrometer instanceof Pellisar ? ((Pellisar) spectrometer).instrument : null;
    }

    @Override
    public void setEndpoints() {
        CallLog.record(this, "setEndpoints");
    }

    @Override
    public USBEndpointDescriptor getEndpoint(int index) {
        CallLog.record(this, "getEndpoint", index);
        return CallLog.returned(instrument.endpoint(index));
    }

    @Override
    public Laser getLaser(int index) {
        CallLog.record(this, "getLaser", index);
        return CallLog.returned(Laser.of(instrument, index));
    }

    @Override
    public byte[] process(byte op) {
        CallLog.record(this, "process", op);
        return CallLog.returned(instrument.process(op, "", 0, (byte) 0, (byte) 0, null));
    }

    @Override
    public byte[] process(byte op, byte a, byte b) {
        CallLog.record(this, "process", op, a, b);
        return CallLog.returned(instrument.process(op, "BB", 0, a, b, null));
    }

    @Override
    public byte[] process(byte op, int value) {
        CallLog.record(this, "process", op, value);
        return CallLog.returned(instrument.process(op, "I", value, (byte) 0, (byte) 0, null));
    }

    @Override
    public byte[] process(byte op, int value, byte a, byte b) {
        CallLog.record(this, "process", op, value, a, b);
        return CallLog.returned(instrument.process(op, "IBB", value, a, b, null));
    }

    @Override
    public byte[] process(byte op, int value, byte[] data, byte a, byte b) {
        CallLog.record(this, "process", op, value, data, a, b);
        return CallLog.returned(instrument.process(op, "IDBB", value, a, b, data == null ? new byte[0] : data));
    }

    @Override
    public byte[] process(byte op, int value, byte a, byte b, USBEndpointDescriptor out, USBEndpointDescriptor in) {
        CallLog.record(this, "process", op, value, a, b, out, in);
        checkEndpoint(out, 0, "out");
        checkEndpoint(in, 1, "in");
        return CallLog.returned(instrument.process(op, "IBB", value, a, b, null));
    }

    private void checkEndpoint(USBEndpointDescriptor given, int index, String direction) {
        short address = instrument.endpoint(index).bEndpointAddress;
        if (given == null || given.bEndpointAddress != address) {
            throw new IllegalArgumentException(String.format("the %s endpoint must be 0x%02x, the spectrometer's %s "
                + "endpoint; got %s", direction, address, direction,
                given == null ? "none" : String.format("0x%02x", given.bEndpointAddress)));
        }
    }

    @Override
    public Error getLastError() {
        CallLog.record(this, "getLastError");
        return CallLog.returned(new Error(instrument.lastErrorCode(), instrument.lastErrorType()));
    }

    @Override
    public String getSerialNumber() {
        CallLog.record(this, "getSerialNumber");
        return CallLog.returned(instrument.serialNumber());
    }

    @Override
    public String getName() {
        CallLog.record(this, "getName");
        return CallLog.returned("Pellisar");
    }

    @Override
    public String toString() {
        CallLog.record(this, "toString");
        return CallLog.returned("Pellisar " + instrument.serialNumber());
    }
}
