package com.corvane.keshusb;

import java.io.IOException;

/** The Java side of the transfer benchmark: one native transfer per call. */
public final class NatUSBBenchDriver {
    private static final KeshUSB usb = new KeshUSB();

    private NatUSBBenchDriver() {}

    public static long open(int vendorId, int productId, int number) throws IOException {
        return usb.NatUSBOpenDevice(vendorId, productId, number);
    }

    public static void close(long device) {
        usb.NatUSBCloseDevice(device);
    }

    public static int bulkIn(long device, int endpoint, byte[] data, int length) throws IOException {
        return usb.NatUSBBulkIn(device, 0, endpoint, data, length);
    }

    public static int bulkOut(long device, int endpoint, byte[] data, int length) throws IOException {
        return usb.NatUSBBulkOut(device, 0, endpoint, data, length);
    }
}
