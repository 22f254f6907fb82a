package com.corvane.keshusb;

import java.io.IOException;

/**
 * USB access through the native library {@code natusb} (libusb-0.1).
 *
 * <p>A device is held as a {@code long} handle from {@link #NatUSBOpenDevice}. Endpoints are
 * USB endpoint addresses, direction bit included. The descriptor methods fill the public
 * fields of the descriptor object they are given.
 */
public class KeshUSB {
    static {
        System.loadLibrary("natusb");
    }

    public KeshUSB() {}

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
}
