package com.corvane.keshusb;

import java.lang.reflect.Field;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.atomic.AtomicReference;

/**
 * Calls the native methods of {@link KeshUSB} for the native tests. Every member returns a
 * text the test compares; exceptions reach the test unchanged. The array of the last transfer
 * and the object of the last descriptor call are kept for a look afterwards, also when the
 * native method threw.
 */
public final class NatUSBTestDriver {
    private static KeshUSB usb;
    private static byte[] lastBuffer;
    private static Object lastDescriptor;

    private NatUSBTestDriver() {}

    private static synchronized KeshUSB usb() {
        if (usb == null) usb = new KeshUSB();
        return usb;
    }

    /** Loads the native library (through KeshUSB's class initialisation). */
    public static String load() {
        usb();
        return "loaded";
    }

    public static String open(int vendorId, int productId, int number) throws Exception {
        return Long.toString(usb().NatUSBOpenDevice(vendorId, productId, number));
    }

    public static String close(long device) {
        usb().NatUSBCloseDevice(device);
        return "";
    }

    /** Bulk in into a new array of arrayLength bytes, each 0xEE beforehand. */
    public static String bulkIn(long device, int endpoint, int arrayLength, int length) throws Exception {
        byte[] data = new byte[arrayLength];
        java.util.Arrays.fill(data, (byte) 0xEE);
        lastBuffer = data;
        return Integer.toString(usb().NatUSBBulkIn(device, 0, endpoint, data, length));
    }

    /** Bulk out of the bytes given in hexadecimal. */
    public static String bulkOut(long device, int endpoint, String hex, int length) throws Exception {
        byte[] data = fromHex(hex);
        lastBuffer = data;
        return Integer.toString(usb().NatUSBBulkOut(device, 0, endpoint, data, length));
    }

    /** A transfer without an array: direction "in" or "out". */
    public static String bulkNull(long device, String direction, int endpoint, int length) throws Exception {
        lastBuffer = null;
        int n = direction.equals("in")
                ? usb().NatUSBBulkIn(device, 0, endpoint, null, length)
                : usb().NatUSBBulkOut(device, 0, endpoint, null, length);
        return Integer.toString(n);
    }

    public static String lastBuffer() {
        return lastBuffer == null ? "null" : toHex(lastBuffer);
    }

    public static String resetPipe(long device, int endpoint) throws Exception {
        usb().NatUSBResetPipe(device, 0, endpoint);
        return "";
    }

    public static String abortPipe(long device, int a, int b) {
        usb().NatUSBAbortPipe(device, a, b);
        return "";
    }

    public static String configurationDescriptor(long device, int index) throws Exception {
        USBConfigurationDescriptor d = new USBConfigurationDescriptor();
        lastDescriptor = d;
        usb().NatUSBGetConfigurationDescriptor(device, index, d);
        return fields(d);
    }

    public static String deviceDescriptor(long device) throws Exception {
        USBDeviceDescriptor d = new USBDeviceDescriptor();
        lastDescriptor = d;
        usb().NatUSBGetDeviceDescriptor(device, d);
        return fields(d);
    }

    public static String interfaceDescriptor(long device) throws Exception {
        USBInterfaceDescriptor d = new USBInterfaceDescriptor();
        lastDescriptor = d;
        usb().NatUSBGetInterfaceDescriptor(device, d);
        return fields(d);
    }

    public static String endpointDescriptor(long device, int index) throws Exception {
        USBEndpointDescriptor d = new USBEndpointDescriptor();
        lastDescriptor = d;
        usb().NatUSBGetEndpointDescriptor(device, index, d);
        return fields(d);
    }

    /** A descriptor call with a null object: kind is configuration, device, interface or endpoint. */
    public static String descriptorNull(long device, String kind) throws Exception {
        lastDescriptor = null;
        switch (kind) {
            case "configuration": usb().NatUSBGetConfigurationDescriptor(device, 0, null); break;
            case "device": usb().NatUSBGetDeviceDescriptor(device, null); break;
            case "interface": usb().NatUSBGetInterfaceDescriptor(device, null); break;
            default: usb().NatUSBGetEndpointDescriptor(device, 0, null); break;
        }
        return "";
    }

    public static String lastDescriptor() throws Exception {
        return lastDescriptor == null ? "null" : fields(lastDescriptor);
    }

    public static String stringDescriptor(long device, int index) throws Exception {
        return usb().NatUSBGetStringDescriptor(device, index);
    }

    /**
     * threads threads at once, thread k working on device number k (vendor ID vendorId,
     * product ID firstProductId + k) for rounds rounds of: open, bulk out 4 bytes on endpoint
     * 0x02, bulk in 4 bytes on endpoint 0x82, read string 1, close. Returns "ok" or the
     * first failure.
     */
    public static String openCloseConcurrently(int threads, int rounds, int vendorId, int firstProductId)
            throws Exception {
        AtomicReference<String> failure = new AtomicReference<>();
        List<Thread> workers = new ArrayList<>();
        for (int k = 0; k < threads; ++k) {
            final int number = k;
            Thread t = new Thread(() -> {
                try {
                    for (int r = 0; r < rounds; ++r) {
                        long device = usb().NatUSBOpenDevice(vendorId, firstProductId + number, number);
                        byte[] data = {1, 2, 3, 4};
                        if (usb().NatUSBBulkOut(device, 0, 0x02, data, 4) != 4) throw new IllegalStateException("bulk out");
                        if (usb().NatUSBBulkIn(device, 0, 0x82, data, 4) != 4) throw new IllegalStateException("bulk in");
                        usb().NatUSBGetStringDescriptor(device, 1);
                        usb().NatUSBCloseDevice(device);
                    }
                } catch (Throwable e) {
                    failure.compareAndSet(null, "device " + number + ": " + e);
                }
            });
            workers.add(t);
        }
        for (Thread t : workers) t.start();
        for (Thread t : workers) t.join();
        return failure.get() == null ? "ok" : failure.get();
    }

    /** "name=value" for every declared field, in declaration order, separated by spaces. */
    static String fields(Object o) throws IllegalAccessException {
        StringBuilder sb = new StringBuilder();
        for (Field f : o.getClass().getDeclaredFields()) {
            if (sb.length() > 0) sb.append(' ');
            sb.append(f.getName()).append('=').append(f.get(o));
        }
        return sb.toString();
    }

    static String toHex(byte[] data) {
        StringBuilder sb = new StringBuilder(data.length * 2);
        for (byte b : data) sb.append(String.format("%02x", b & 0xff));
        return sb.toString();
    }

    static byte[] fromHex(String hex) {
        byte[] data = new byte[hex.length() / 2];
        for (int i = 0; i < data.length; ++i) {
            data[i] = (byte) Integer.parseInt(hex.substring(2 * i, 2 * i + 2), 16);
        }
        return data;
    }
}
