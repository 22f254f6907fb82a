package com.corvane.ulvodriver.spectrometer.pellisar.ramanspectrometer;

import com.corvane.keshusb.USBEndpointDescriptor;
import com.corvane.standin.CallLog;
import com.corvane.standin.OpenState;
import com.corvane.standin.Simulated;
import com.corvane.standin.StandIns;
import com.corvane.standin.device.Opening;
import com.corvane.standin.device.SimulatedSpectrum;
import com.corvane.standin.device.Simulation;
import com.corvane.standin.raman.RamanInstrument;
import com.corvane.ulvodriver.spectra.Spectrum;
import com.corvane.ulvodriver.spectrometer.pellisar.constants.PellisarConstants;

/**
 * The Raman spectrometer model, over a simulated instrument ({@link RamanInstrument}):
 * {@code Pellisar()} opens instrument 0, {@code Pellisar(n)} instrument n. Objects of one index
 * share the instrument. Commands go to the instrument as they are given, as this object's: the runs
 * it takes and reads back, and the reason it is refused, are its own, whatever other objects on
 * the instrument do in between (its spectra and raw spectra are runs of it too). The endpoint form
 * sends them over the two endpoints that {@link #getEndpoint} hands out (0 out, 1 in), and refuses
 * others.
 *
 * <p>As a spectrometer it answers from the instrument: its name and serial number, one pixel per
 * CCD column, the exposure time as integration time (whole milliseconds), and as spectrum the
 * reconstruction of one light exposure with the shutter open, which shows the sample's Raman
 * lines only while a laser emits. The object is open on its instrument from construction; closing
 * it refuses every member that asks the instrument (its size, limits and lasers too) until
 * {@code openSpectrometer(n)} opens instrument n; a number that names no instrument is refused as
 * on every model ({@link Simulation#checkSpectrometerNumber}). Members it does not
 * simulate throw {@link StandIns#notSimulated}.
 */
public class Pellisar extends PellisarSpectrometer implements Simulated {
    /** The instrument opened last, also while the object is closed. */
    private RamanInstrument instrument;

    /** The instrument an open object drives and its number; open from construction until closed (null). */
    private final OpenState<Opening<RamanInstrument>> opened;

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
        checkInstrumentNumber(index);
        instrument = RamanInstrument.of(index);
        opened = new OpenState<>(new Opening<>(instrument, index));
    }

    /** Refuses a number that names no Raman instrument, as every model refuses a number that names no device. */
    private static void checkInstrumentNumber(int index) {
        Simulation.checkSpectrometerNumber(index, RamanInstrument.MAXIMUM_INSTRUMENTS, "among the Raman instruments");
    }

    /** The simulated instrument behind this object (the one it opened last). */
    public synchronized RamanInstrument instrument() {
        return instrument;
    }

    /** The instrument behind a spectrometer object; null when it is no simulated Raman spectrometer. */
    public static RamanInstrument instrumentOf(Object spectrometer) {
        return spectrometer instanceof Pellisar ? ((Pellisar) spectrometer).instrument() : null;
    }

    @Override
    protected RamanInstrument openDevice() {
        return openOrRefused(opened).device;
    }

    @Override
    protected synchronized void release() {
        opened.set(null);
    }

    @Override
    protected int openNumber() {
        Opening<RamanInstrument> o = opened.seen();
        return o == null ? -1 : o.index;
    }

    @Override
    protected int deviceCount() {
        return RamanInstrument.MAXIMUM_INSTRUMENTS;
    }

    @Override
    protected String deviceKind() {
        return "Raman";
    }

    /** Opens instrument {@code index}, closing the one open before. */
    @Override
    public void openSpectrometer(int index) {
        CallLog.record(this, "openSpectrometer", index);
        checkInstrumentNumber(index);
        RamanInstrument r = RamanInstrument.of(index);
        synchronized (this) {
            instrument = r;
            opened.set(new Opening<>(r, index));
        }
    }

    @Override
    public void setEndpoints() {
        CallLog.record(this, "setEndpoints");
    }

    @Override
    public USBEndpointDescriptor getEndpoint(int index) {
        CallLog.record(this, "getEndpoint", index);
        return CallLog.returned(openDevice().endpoint(index));
    }

    @Override
    public Laser getLaser(int index) {
        CallLog.record(this, "getLaser", index);
        return CallLog.returned(Laser.of(openDevice(), index));
    }

    @Override
    public byte[] process(byte op) {
        CallLog.record(this, "process", op);
        return CallLog.returned(openDevice().process(this, op, "", 0, (byte) 0, (byte) 0, null));
    }

    @Override
    public byte[] process(byte op, byte a, byte b) {
        CallLog.record(this, "process", op, a, b);
        return CallLog.returned(openDevice().process(this, op, "BB", 0, a, b, null));
    }

    @Override
    public byte[] process(byte op, int value) {
        CallLog.record(this, "process", op, value);
        return CallLog.returned(openDevice().process(this, op, "I", value, (byte) 0, (byte) 0, null));
    }

    @Override
    public byte[] process(byte op, int value, byte a, byte b) {
        CallLog.record(this, "process", op, value, a, b);
        return CallLog.returned(openDevice().process(this, op, "IBB", value, a, b, null));
    }

    @Override
    public byte[] process(byte op, int value, byte[] data, byte a, byte b) {
        CallLog.record(this, "process", op, value, data, a, b);
        return CallLog.returned(openDevice().process(this, op, "IDBB", value, a, b, data == null ? new byte[0] : data));
    }

    @Override
    public byte[] process(byte op, int value, byte a, byte b, USBEndpointDescriptor out, USBEndpointDescriptor in) {
        CallLog.record(this, "process", op, value, a, b, out, in);
        checkEndpoint(out, 0, "out");
        checkEndpoint(in, 1, "in");
        return CallLog.returned(openDevice().process(this, op, "IBB", value, a, b, null));
    }

    private void checkEndpoint(USBEndpointDescriptor given, int index, String direction) {
        short address = openDevice().endpoint(index).bEndpointAddress;
        if (given == null || given.bEndpointAddress != address) {
            throw new IllegalArgumentException(String.format("the %s endpoint must be 0x%02x, the spectrometer's %s "
                + "endpoint; got %s", direction, address, direction,
                given == null ? "none" : String.format("0x%02x", given.bEndpointAddress)));
        }
    }

    @Override
    public Error getLastError() {
        CallLog.record(this, "getLastError");
        RamanInstrument r = openDevice();
        return CallLog.returned(new Error(r.lastErrorCode(this), r.lastErrorType(this)));
    }

    @Override
    public String getSerialNumber() {
        CallLog.record(this, "getSerialNumber");
        return CallLog.returned(openDevice().serialNumber());
    }

    @Override
    public String getName() {
        CallLog.record(this, "getName");
        return CallLog.returned("Pellisar");
    }

    @Override
    public int getNumberOfPixels() {
        CallLog.record(this, "getNumberOfPixels");
        openDevice();
        return CallLog.returned(RamanInstrument.PIXELS);
    }

    @Override
    public int getNumberOfPixels(int channel) {
        CallLog.record(this, "getNumberOfPixels", channel);
        openDevice();
        Simulation.checkSingleChannel(channel);
        return CallLog.returned(RamanInstrument.PIXELS);
    }

    /** The CCD has no optically masked columns. */
    @Override
    public int getNumberOfDarkPixels() {
        CallLog.record(this, "getNumberOfDarkPixels");
        openDevice();
        return CallLog.returned(0);
    }

    @Override
    public int getNumberOfDarkPixels(int channel) {
        CallLog.record(this, "getNumberOfDarkPixels", channel);
        openDevice();
        Simulation.checkSingleChannel(channel);
        return CallLog.returned(0);
    }

    @Override
    public int getNumberOfChannels() {
        CallLog.record(this, "getNumberOfChannels");
        openDevice();
        return CallLog.returned(1);
    }

    /** Sets the exposure time: {@code micros} must be whole milliseconds within the exposure range. */
    @Override
    public void setIntegrationTime(int micros) {
        CallLog.record(this, "setIntegrationTime", micros);
        if (micros % 1000 != 0) {
            throw new IllegalArgumentException("Pellisar: integration time " + micros
                + " us is no whole number of milliseconds");
        }
        openDevice().setExposureMillis(micros / 1000);
    }

    @Override
    public int getActualIntegrationTime() {
        CallLog.record(this, "getActualIntegrationTime");
        return CallLog.returned(openDevice().exposureMillis() * 1000);
    }

    @Override
    public int getIntegrationTimeMinimum() {
        CallLog.record(this, "getIntegrationTimeMinimum");
        openDevice();
        return CallLog.returned(RamanInstrument.MINIMUM_EXPOSURE_MILLIS * 1000);
    }

    @Override
    public int getIntegrationTimeMaximum() {
        CallLog.record(this, "getIntegrationTimeMaximum");
        openDevice();
        return CallLog.returned(RamanInstrument.MAXIMUM_EXPOSURE_MILLIS * 1000);
    }

    @Override
    public int getMaxIntensity() {
        CallLog.record(this, "getMaxIntensity");
        openDevice();
        return CallLog.returned(RamanInstrument.FULL_SCALE);
    }

    /**
     * One light exposure with the shutter open (which stays open), its reconstruction as the
     * spectrum: into the given spectrum when it is a simulated one, else a new one. The exposure
     * is this object's run.
     */
    @Override
    protected Spectrum acquireSpectrum(Spectrum into) {
        // The exposure takes its turn with those of the other objects on the instrument.
        RamanInstrument.Run run = openDevice().expose(this, 1, PellisarConstants.EXPOSURE_TYPE_LIGHT,
            PellisarConstants.SHUTTER_STATE_OPEN);
        float[] mean = run.reconstruction();
        double[] values = new double[mean.length];
        for (int p = 0; p < mean.length; p++) {
            values[p] = mean[p];
        }
        return SimulatedSpectrum.of(into, values, 0, run.saturated());
    }

    @Override
    public String toString() {
        CallLog.record(this, "toString");
        Opening<RamanInstrument> o = opened.seen();
        return CallLog.returned("Pellisar " + (o != null ? o.device.serialNumber() : "(not open)"));
    }
}
