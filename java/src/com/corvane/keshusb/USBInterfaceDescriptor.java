package com.corvane.keshusb;

import com.corvane.standin.CallLog;

/** A USB interface descriptor; the native library fills the fields by name. */
public class USBInterfaceDescriptor {
    public byte bLength;
    public byte bDescriptorType;
    public byte bInterfaceNumber;
    public byte bAlternateSetting;
    public byte bNumEndpoints;
    public byte bInterfaceClass;
    public byte bInterfaceSubClass;
    public byte bInterfaceProtocol;
    public byte iInterface;

    public USBInterfaceDescriptor() {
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

    public byte getInterfaceNumber() {
        CallLog.record(this, "getInterfaceNumber");
        return CallLog.returned(bInterfaceNumber);
    }

    public byte getAlternateSetting() {
        CallLog.record(this, "getAlternateSetting");
        return CallLog.returned(bAlternateSetting);
    }

    public byte getNumEndpoints() {
        CallLog.record(this, "getNumEndpoints");
        return CallLog.returned(bNumEndpoints);
    }

    public byte getInterfaceClass() {
        CallLog.record(this, "getInterfaceClass");
        return CallLog.returned(bInterfaceClass);
    }

    public byte getInterfaceSubClass() {
        CallLog.record(this, "getInterfaceSubClass");
        return CallLog.returned(bInterfaceSubClass);
    }

    public byte getInterfaceProtocol() {
        CallLog.record(this, "getInterfaceProtocol");
        return CallLog.returned(bInterfaceProtocol);
    }

    public byte getInterface() {
        CallLog.record(this, "getInterface");
        return CallLog.returned(iInterface);
    }

    /** The fields as unsigned hexadecimal values, in declaration order. */
    private String describe() {
        return String.format("USBInterfaceDescriptor[bLength=0x%x bDescriptorType=0x%x bInterfaceNumber=0x%x bAlternateSetting=0x%x bNumEndpoints=0x%x bInterfaceClass=0x%x bInterfaceSubClass=0x%x bInterfaceProtocol=0x%x iInterface=0x%x]",
                bLength & 0xFF, bDescriptorType & 0xFF, bInterfaceNumber & 0xFF,
                bAlternateSetting & 0xFF, bNumEndpoints & 0xFF, bInterfaceClass & 0xFF,
                bInterfaceSubClass & 0xFF, bInterfaceProtocol & 0xFF, iInterface & 0xFF);
    }
}
