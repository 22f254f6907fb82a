package com.corvane.standin.fpga;

import com.corvane.keshusb.USBEndpointDescriptor;
import com.corvane.standin.CallLog;
import com.corvane.standin.device.FeatureKind;
import com.corvane.standin.device.SimulatedSpectrometer;
import com.corvane.standin.device.SimulatedStatus;
import com.corvane.ulvodriver.constants.ExternalTriggerMode;
import com.corvane.ulvodriver.features.i2cbus.I2CBus;
import com.corvane.ulvodriver.features.spibus.SPIBus;
import com.corvane.ulvodriver.interfaces.AcquisitionListener;
import com.corvane.ulvodriver.interfaces.GUIProvider;
import com.corvane.ulvodriver.interfaces.UlvoDriverDispatchListener;
import com.corvane.ulvodriver.plugin.SpectrometerPlugIn;
import com.corvane.ulvodriver.spectra.Spectrum;
import com.corvane.ulvodriver.spectrometer.FPGARegisters;
import com.corvane.ulvodriver.spectrometer.SpectrometerStatus;
import java.util.Locale;
import java.util.function.IntFunction;
import java.util.function.Supplier;

/** Members of {@link SimulatedFpgaModel}: the model's own and the spectrometer's; plug-ins, buses, versions. */
abstract class FpgaSpectrometerMembers extends FpgaModelBase {
    static final int PLUG_IN_SLOTS = 8;

    FpgaSpectrometerMembers(String modelName, IntFunction<ExternalTriggerMode> triggerMode, int[] triggerModes,
            Supplier<? extends SimulatedStatus> status) {
        super(modelName, triggerMode, triggerModes, status);
    }

    // ---- the model's own members and the spectrometer's -------------------------------------

    @Override
    public void openSpectrometer(int index) {
        rec("openSpectrometer", index);
        open(index);
    }

    public void setEndpoints() {
        rec("setEndpoints");
        device();
    }

    /** Endpoint 0 to 3: command out (0x01), data in (0x82), data in (0x86), command in (0x81). */
    public USBEndpointDescriptor getEndpoint(int which) {
        rec("getEndpoint", which);
        final short[] addresses = {0x01, 0x82, 0x86, 0x81};
        if (which < 0 || which >= addresses.length) {
            throw new IndexOutOfBoundsException(modelName + ": endpoint " + which + " out of range [0, 3]");
        }
        USBEndpointDescriptor e = CallLog.quietly(USBEndpointDescriptor::new);
        e.bLength = 7;
        e.bDescriptorType = 5;
        e.bEndpointAddress = addresses[which];
        e.bmAttributes = 2;
        e.wMaxPacketSize = (short) (which == 1 ? 512 : 64);
        return CallLog.returned(e);
    }

    public GUIProvider[] getGUIFeatures() {
        rec("getGUIFeatures");
        return CallLog.returned(new GUIProvider[0]);
    }

    public SpectrometerStatus getStatus() {
        rec("getStatus");
        SimulatedSpectrometer d = device();
        int strobe = registers().read(FPGARegisters.FPGA_STROBE_ENABLE);
        SimulatedStatus s = CallLog.quietly(status);
        s.fill(strobe != 0, false, d.spectrumValid(), false, d.pixels(), actualIntegrationMicros());
        return CallLog.returned(s);
    }

    public int readIntegrationTime() {
        rec("readIntegrationTime");
        return CallLog.returned(actualIntegrationMicros());
    }

    @Override
    public int getActualIntegrationTime() {
        rec("getActualIntegrationTime");
        return CallLog.returned(actualIntegrationMicros());
    }

    @Override
    public void setIntegrationTime(int micros) {
        rec("setIntegrationTime", micros);
        setIntegration(micros);
    }

    public int getGatingModeIntegrationTime() {
        rec("getGatingModeIntegrationTime");
        return CallLog.returned(actualIntegrationMicros());
    }

    @Override
    public void setStrobeDelay(int delay) {
        rec("setStrobeDelay", delay);
        checkRange("strobe delay", delay, 0, TIMER_MAXIMUM);
        registers().write(FPGARegisters.FPGA_ADC_TRIGGER_DELAY, delay);
    }

    @Override
    public String getName() {
        rec("getName");
        return CallLog.returned(modelName);
    }

    @Override
    public String getSerialNumber() {
        rec("getSerialNumber");
        return CallLog.returned(device().serialNumber());
    }

    @Override
    public String getFirmwareVersion() {
        rec("getFirmwareVersion");
        return CallLog.returned(device().firmwareVersion());
    }

    @Override
    public int getNumberOfPixels() {
        rec("getNumberOfPixels");
        return CallLog.returned(device().pixels());
    }

    @Override
    public int getNumberOfPixels(int channel) {
        rec("getNumberOfPixels", channel);
        checkChannel(channel);
        return CallLog.returned(device().pixels());
    }

    @Override
    public int getNumberOfDarkPixels() {
        rec("getNumberOfDarkPixels");
        return CallLog.returned(device().darkPixels());
    }

    @Override
    public int getNumberOfDarkPixels(int channel) {
        rec("getNumberOfDarkPixels", channel);
        checkChannel(channel);
        return CallLog.returned(device().darkPixels());
    }

    @Override
    public int getNumberOfChannels() {
        rec("getNumberOfChannels");
        device();
        return CallLog.returned(1);
    }

    @Override
    public int getIntegrationTimeMinimum() {
        rec("getIntegrationTimeMinimum");
        return CallLog.returned(device().minimumIntegrationMicros());
    }

    @Override
    public int getIntegrationTimeMaximum() {
        rec("getIntegrationTimeMaximum");
        return CallLog.returned(device().maximumIntegrationMicros());
    }

    @Override
    public int getMaxIntensity() {
        rec("getMaxIntensity");
        return CallLog.returned(device().maximumIntensity());
    }

    @Override
    public String toString() {
        rec("toString");
        SimulatedSpectrometer d = deviceOrNull();
        return CallLog.returned(modelName + (d == null ? " (not open)" : " " + d.serialNumber()));
    }

    /**
     * A new spectrum acquired with the current settings: into the given spectrum when it is one
     * that a model returned before (which is then returned), else into a new one.
     */
    @Override
    protected Spectrum acquireSpectrum(Spectrum into) {
        return device().acquireSpectrum(into);
    }

    /**
     * Reads one spectrum into the buffer: each pixel's counts as an unsigned 16-bit number, low
     * byte first. The buffer must hold two bytes per pixel.
     */
    public void readSpectrum(byte[] buffer) {
        rec("readSpectrum", (Object) buffer);
        int pixels = device().pixels();
        if (buffer == null || buffer.length < 2 * pixels) {
            throw new IllegalArgumentException(modelName + ": a spectrum of " + pixels + " pixels needs "
                + 2 * pixels + " bytes, the buffer has " + (buffer == null ? 0 : buffer.length));
        }
        double[] s = acquire();
        for (int p = 0; p < pixels; p++) {
            int counts = (int) Math.max(0, Math.min(TIMER_MAXIMUM, Math.round(s[p])));
            buffer[2 * p] = (byte) counts;
            buffer[2 * p + 1] = (byte) (counts >> 8);
        }
    }

    /** Acquires a spectrum into the driver's own buffer; the status then reports data ready. */
    public void readSpectrum() {
        rec("readSpectrum");
        acquire();
    }

    public void addUlvoDriverDispatchListener(UlvoDriverDispatchListener l) {
        rec("addUlvoDriverDispatchListener", l);
        addListener(l);
    }

    public void removeUlvoDriverDispatchListener(UlvoDriverDispatchListener l) {
        rec("removeUlvoDriverDispatchListener", l);
        removeListener(l);
    }

    // ---- plug-ins, buses, versions ---------------------------------------------------------

    public SpectrometerPlugIn[] getPlugIns() {
        rec("getPlugIns");
        device();
        return CallLog.returned(new SpectrometerPlugIn[0]);
    }

    public int getNumberOfPlugIns() {
        rec("getNumberOfPlugIns");
        device();
        return CallLog.returned(0);
    }

    public boolean isPlugInDetected(int slot) {
        rec("isPlugInDetected", slot);
        checkRange("plug-in slot", slot, 0, PLUG_IN_SLOTS - 1);
        device();
        return CallLog.returned(false);
    }

    /** The identifier of the plug-in in each slot (0: none). */
    public byte[] initializePlugIns() {
        rec("initializePlugIns");
        device();
        return CallLog.returned(new byte[PLUG_IN_SLOTS]);
    }

    public void detectPlugIns() {
        rec("detectPlugIns");
        device();
    }

    /** Writes {@code count} bytes of {@code data} to the I2C device at {@code address}: the device's I2C bus. */
    public int setI2CBytes(byte address, byte count, byte[] data) {
        rec("setI2CBytes", address, count, data);
        I2CBus bus = (I2CBus) unit(FeatureKind.I2C_BUS);
        return CallLog.returned(CallLog.quietly(() -> bus.setI2CBytes(address, count, data)));
    }

    /** Reads {@code count} bytes from the I2C device at {@code address} of the device's I2C bus. */
    public byte[] getI2CBytes(byte address, byte count) {
        rec("getI2CBytes", address, count);
        I2CBus bus = (I2CBus) unit(FeatureKind.I2C_BUS);
        return CallLog.returned(CallLog.quietly(() -> bus.getI2CBytes(address, count)));
    }

    /** Exchanges {@code count} bytes on the device's SPI bus. */
    public byte[] getSPIBytes(byte[] data, int count) {
        rec("getSPIBytes", data, count);
        SPIBus bus = (SPIBus) unit(FeatureKind.SPI_BUS);
        return CallLog.returned(CallLog.quietly(() -> bus.getSPIBytes(data, count)));
    }

    public String getPSOCVersion() {
        rec("getPSOCVersion");
        device();
        return CallLog.returned("1.4.2");
    }

    /** The firmware's version, and the FPGA's as "FPGA". */
    @Override
    protected java.util.Map<String, String> codeVersions() {
        java.util.Map<String, String> m = super.codeVersions();
        m.put("FPGA", CallLog.quietly(this::getFPGAFirmwareVersion));
        return m;
    }

    public String getFPGAFirmwareVersion() {
        rec("getFPGAFirmwareVersion");
        int v = registers().read(FPGARegisters.FPGA_FIRMWARE);
        return CallLog.returned(String.format(Locale.ROOT, "%d.%d.%d", v >> 12, (v >> 4) & 0xFF, v & 0xF));
    }

    public boolean isAdvancedVersion() {
        rec("isAdvancedVersion");
        device();
        return CallLog.returned(true);
    }

    public void addAcquisitionListener(AcquisitionListener l) {
        rec("addAcquisitionListener", l);
        addListener(l);
    }

    public void removeAcquisitionListener(AcquisitionListener l) {
        rec("removeAcquisitionListener", l);
        removeListener(l);
    }
}
