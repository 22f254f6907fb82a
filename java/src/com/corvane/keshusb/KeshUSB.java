package com.corvane.keshusb;

import com.corvane.standin.CallLog;
import java.io.IOException;
import java.util.Objects;

/**
 * USB access through the native library {@code natusb} (libusb-0.1).
 *
 * <p>A device is held as a {@code long} handle from {@link #NatUSBOpenDevice}. Endpoints are
 * USB endpoint addresses, direction bit included. The descriptor methods fill the public
 * fields of the descriptor object they are given.
 *
 * <p>The public members do their work through the native methods; each records its call in
 * the stand-in's {@link CallLog}. Failures of the native library reach the caller as the
 * {@link IOException} it throws; a null endpoint as a {@link NullPointerException}.
 */
public class KeshUSB {
    static {
        System.loadLibrary("natusb");
    }

    /** Whether the device opened last reports USB 2.0 or later in its device descriptor. */
    private boolean usb2Mode;

    public KeshUSB() {
        CallLog.record(this, "<init>");
    }

    /**
     * Opens the {@code deviceNumber}-th attached device (counted over all busses, devices
     * with vendor and product ID both 0 skipped), checks that it has the given IDs and claims
     * its first interface.
     */
    native long NatUSBOpenDevice(int vendorId, int productId, int deviceNumber) throws IOException;

    native void NatUSBCloseDevice(long device);

    native int NatUSBBulkIn(long device, int unused, int endpoint, byte[] data, int length)
            throws IOException;

    native int NatUSBBulkOut(long device, int unused, int endpoint, byte[] data, int length)
            throws IOException;

    native void NatUSBResetPipe(long device, int unused, int endpoint) throws IOException;

    native void NatUSBAbortPipe(long device, int unused, int endpoint);

    native void NatUSBGetConfigurationDescriptor(
            long device, int unused, USBConfigurationDescriptor descriptor) throws IOException;

    native void NatUSBGetDeviceDescriptor(long device, USBDeviceDescriptor descriptor)
            throws IOException;

    native void NatUSBGetInterfaceDescriptor(long device, USBInterfaceDescriptor descriptor)
            throws IOException;

    native void NatUSBGetEndpointDescriptor(
            long device, int endpointIndex, USBEndpointDescriptor descriptor) throws IOException;

    native String NatUSBGetStringDescriptor(long device, int stringIndex) throws IOException;

    // ---- public members -------------------------------------------------------------

    public boolean isUSB2Mode() {
        CallLog.record(this, "isUSB2Mode");
        return CallLog.returned(usb2Mode);
    }

    /**
     * The address of endpoint number {@code endpoint} (0 to 15) in direction {@code direction}
     * (non-zero: in, towards the host; 0: out).
     */
    public byte USBBuildEndpointAddress(int endpoint, int direction) {
        CallLog.record(this, "USBBuildEndpointAddress", endpoint, direction);
        return CallLog.returned((byte) ((endpoint & 0x0F) | (direction != 0 ? 0x80 : 0)));
    }

    /** Opens and claims the deviceNumber-th device, which must have the given IDs. */
    public long openDevice(int vendorId, int productId, int deviceNumber) throws IOException {
        CallLog.record(this, "openDevice", vendorId, productId, deviceNumber);
        long device = NatUSBOpenDevice(vendorId, productId, deviceNumber);
        USBDeviceDescriptor d = CallLog.quietly(USBDeviceDescriptor::new);
        try {
            NatUSBGetDeviceDescriptor(device, d);
            usb2Mode = (d.bcdUSB & 0xFFFF) >= 0x0200;
        } catch (IOException e) {
            usb2Mode = false; // the device is open; only its USB version is unknown
        }
        return CallLog.returned(device);
    }

    public void closeDevice(long device) {
        CallLog.record(this, "closeDevice", device);
        NatUSBCloseDevice(device);
    }

    /**
     * The native transfers wait with a time-out of their own, so the requested one is not
     * applied; returns 0.
     */
    public int setTimeout(long device, USBEndpointDescriptor endpoint, int milliseconds) {
        CallLog.record(this, "setTimeout", device, endpoint, milliseconds);
        Objects.requireNonNull(endpoint, "no endpoint descriptor");
        return CallLog.returned(0);
    }

    /** Reads up to length bytes from the endpoint into data; returns the number read. */
    public int bulkIn(long device, USBEndpointDescriptor endpoint, byte[] data, int length)
            throws IOException {
        CallLog.record(this, "bulkIn", device, endpoint, data, length);
        return CallLog.returned(NatUSBBulkIn(device, 0, address(endpoint), data, length));
    }

    /** Writes the first length bytes of data to the endpoint; returns the number written. */
    public int bulkOut(long device, USBEndpointDescriptor endpoint, byte[] data, int length)
            throws IOException {
        CallLog.record(this, "bulkOut", device, endpoint, data, length);
        return CallLog.returned(NatUSBBulkOut(device, 0, address(endpoint), data, length));
    }

    public void resetPipe(long device, USBEndpointDescriptor endpoint) throws IOException {
        CallLog.record(this, "resetPipe", device, endpoint);
        NatUSBResetPipe(device, 0, address(endpoint));
    }

    public void abortPipe(long device, USBEndpointDescriptor endpoint) {
        CallLog.record(this, "abortPipe", device, endpoint);
        NatUSBAbortPipe(device, 0, address(endpoint));
    }

    public USBConfigurationDescriptor getUSBConfigurationDescriptor(long device, int index)
            throws IOException {
        USBConfigurationDescriptor d = new USBConfigurationDescriptor(); // before the record, which takes the result
        CallLog.record(this, "getUSBConfigurationDescriptor", device, index);
        NatUSBGetConfigurationDescriptor(device, index, d);
        return CallLog.returned(d);
    }

    public USBDeviceDescriptor getUSBDeviceDescriptor(long device) throws IOException {
        USBDeviceDescriptor d = new USBDeviceDescriptor(); // before the record, which takes the result
        CallLog.record(this, "getUSBDeviceDescriptor", device);
        NatUSBGetDeviceDescriptor(device, d);
        return CallLog.returned(d);
    }

    public USBInterfaceDescriptor getUSBInterfaceDescriptor(long device) throws IOException {
        USBInterfaceDescriptor d = new USBInterfaceDescriptor(); // before the record, which takes the result
        CallLog.record(this, "getUSBInterfaceDescriptor", device);
        NatUSBGetInterfaceDescriptor(device, d);
        return CallLog.returned(d);
    }

    /** The text of string descriptor index. */
    public String getUSBStringDescriptor(long device, int index) throws IOException {
        CallLog.record(this, "getUSBStringDescriptor", device, index);
        return CallLog.returned(NatUSBGetStringDescriptor(device, index));
    }

    private static int address(USBEndpointDescriptor endpoint) {
        return Objects.requireNonNull(endpoint, "no endpoint descriptor").bEndpointAddress & 0xFF;
    }
}
