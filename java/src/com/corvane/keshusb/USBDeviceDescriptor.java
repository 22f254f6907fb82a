package com.corvane.keshusb;

import com.corvane.standin.CallLog;

/** A USB device descriptor; the native library fills the fields by name. The string-descriptor fields hold indexes. */
public class USBDeviceDescriptor {
    public byte bLength;
    public byte bDescriptorType;
    public short bcdUSB;
    public byte bDeviceClass;
    public byte bDeviceSubClass;
    public byte bDeviceProtocol;
    public short bMaxPacketSize0;
    public short idVendor;
    public short idProduct;
    public short bcdDevice;
    public byte iManufacturer;
    public byte iProduct;
    public byte iSerialNumber;
    public byte bNumConfigurations;

    public USBDeviceDescriptor() {
        CallLog.record(this, "<init>");
    }

    @Override
    public String toString() {
        CallLog.record(this, "toString");
        return CallLog.returned(describe());
    }

    public byte getLength() {
        CallLog.record(this, "getLength");
        return CallLog.returned(bLength);
    }

    public byte getDescriptorType() {
        CallLog.record(this, "getDescriptorType");
        return CallLog.returned(bDescriptorType);
    }

    public short getbcdUSB() {
        CallLog.record(this, "getbcdUSB");
        return CallLog.returned(bcdUSB);
    }

    public byte getDeviceClass() {
        CallLog.record(this, "getDeviceClass");
        return CallLog.returned(bDeviceClass);
    }

    public byte getDeviceSubClass() {
        CallLog.record(this, "getDeviceSubClass");
        return CallLog.returned(bDeviceSubClass);
    }

    public byte getDeviceProtocol() {
        CallLog.record(this, "getDeviceProtocol");
        return CallLog.returned(bDeviceProtocol);
    }

    public short getMaxPacketSize0() {
        CallLog.record(this, "getMaxPacketSize0");
        return CallLog.returned(bMaxPacketSize0);
    }

    public short getVendorID() {
        CallLog.record(this, "getVendorID");
        return CallLog.returned(idVendor);
    }

    public short getProductID() {
        CallLog.record(this, "getProductID");
        return CallLog.returned(idProduct);
    }

    public short getbcdDevice() {
        CallLog.record(this, "getbcdDevice");
        return CallLog.returned(bcdDevice);
    }

    public byte getManufacturer() {
        CallLog.record(this, "getManufacturer");
        return CallLog.returned(iManufacturer);
    }

    public byte getProduct() {
        CallLog.record(this, "getProduct");
        return CallLog.returned(iProduct);
    }

    public byte getSerialNumber() {
        CallLog.record(this, "getSerialNumber");
        return CallLog.returned(iSerialNumber);
    }

    public byte getNumConfigurations() {
        CallLog.record(this, "getNumConfigurations");
        return CallLog.returned(bNumConfigurations);
    }

    /** The fields as unsigned hexadecimal values, in declaration order. */
    private String describe() {
        return String.format("USBDeviceDescriptor[bLength=0x%x bDescriptorType=0x%x bcdUSB=0x%x bDeviceClass=0x%x bDeviceSubClass=0x%x bDeviceProtocol=0x%x bMaxPacketSize0=0x%x idVendor=0x%x idProduct=0x%x bcdDevice=0x%x iManufacturer=0x%x iProduct=0x%x iSerialNumber=0x%x bNumConfigurations=0x%x]",
                bLength & 0xFF, bDescriptorType & 0xFF, bcdUSB & 0xFFFF, bDeviceClass & 0xFF,
                bDeviceSubClass & 0xFF, bDeviceProtocol & 0xFF, bMaxPacketSize0 & 0xFFFF,
                idVendor & 0xFFFF, idProduct & 0xFFFF, bcdDevice & 0xFFFF, iManufacturer & 0xFF,
                iProduct & 0xFF, iSerialNumber & 0xFF, bNumConfigurations & 0xFF);
    }
}
