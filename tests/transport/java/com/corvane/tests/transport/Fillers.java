package com.corvane.tests.transport;

import com.corvane.keshusb.KeshWinUSB;
import com.corvane.keshusb.USB;
import com.corvane.keshusb.USBDriver;
import com.corvane.keshusb.USBEndpointDescriptor;
import com.corvane.ulvodriver.features.USBImpl;
import com.corvane.ulvodriver.interfaces.USBInterface;
import java.lang.reflect.Proxy;

/**
 * Transports whose bulk transfers write into the array they are given, in and out alike:
 * byte i becomes 'A' + i. A native caller must get these bytes back from bulkIn and must not
 * get them back from bulkOut.
 */
public final class Fillers {
    private Fillers() {}

    static int fill(byte[] data, int length) {
        for (int i = 0; i < data.length; i++) data[i] = (byte) ('A' + i);
        return length;
    }

    public static class FillingKeshWinUSB extends KeshWinUSB {
        @Override
        public int bulkIn(long device, USBEndpointDescriptor endpoint, byte[] data, int length) {
            return fill(data, length);
        }

        @Override
        public int bulkOut(long device, USBEndpointDescriptor endpoint, byte[] data, int length) {
            return fill(data, length);
        }
    }

    public static class FillingUSB extends USB {
        public FillingUSB() {
            super(true);
        }

        @Override
        public int bulkIn(long device, USBEndpointDescriptor endpoint, byte[] data, int length) {
            return fill(data, length);
        }

        @Override
        public int bulkOut(long device, USBEndpointDescriptor endpoint, byte[] data, int length) {
            return fill(data, length);
        }
    }

    public static class FillingUSBImpl extends USBImpl {
        public FillingUSBImpl() {
            super(true);
        }

        @Override
        public void bulkIn(USBEndpointDescriptor endpoint, byte[] data, int length) {
            fill(data, length);
        }

        @Override
        public void bulkOut(USBEndpointDescriptor endpoint, byte[] data, int length) {
            fill(data, length);
        }
    }

    /** An object of the named kind: KeshWinUSB, USB, USBImpl, USBDriver or USBInterface. */
    public static Object make(String kind) {
        switch (kind) {
            case "KeshWinUSB": return new FillingKeshWinUSB();
            case "USB": return new FillingUSB();
            case "USBImpl": return new FillingUSBImpl();
            case "USBDriver": return transfers(USBDriver.class);
            case "USBInterface": return transfers(USBInterface.class);
            default: throw new IllegalArgumentException(kind);
        }
    }

    /** An instance of the interface whose bulkIn and bulkOut fill; nothing else is called. */
    private static Object transfers(Class<?> type) {
        return Proxy.newProxyInstance(type.getClassLoader(), new Class<?>[] {type}, (proxy, method, args) -> {
            if (!method.getName().startsWith("bulk")) throw new UnsupportedOperationException(method.getName());
            int n = fill((byte[]) args[args.length - 2], (Integer) args[args.length - 1]);
            return method.getReturnType() == int.class ? (Object) n : null;
        });
    }
}
