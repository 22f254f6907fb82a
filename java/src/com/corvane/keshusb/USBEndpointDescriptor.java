package com.corvane.keshusb;

import com.corvane.standin.CallLog;

/** A USB endpoint descriptor; the native library fills the fields by name. */
public class USBEndpointDescriptor {
    public byte bLength;
    public byte bDescriptorType;
    public short bEndpointAddress;
    public byte bmAttributes;
    public short wMaxPacketSize;
    public byte bInterval;

    public USBEndpointDescriptor() {
        CallLog.record(this, "<init>");
    }

    /** A descriptor with the given values, in field order. */
    public USBEndpointDescriptor(byte length, byte descriptorType, short endpointAddress, byte attributes,
            short maxPacketSize, byte interval) {
        CallLog.record(this, "<init>", length, descriptorType, endpointAddress, attributes, maxPacketSize, interval);
        bLength = length;
        bDescriptorType = descriptorType;
        bEndpointAddress = endpointAddress;
        bmAttributes = attributes;
        wMaxPacketSize = maxPacketSize;
        bInterval = interval;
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

    public short getEndpointAddress() {
        CallLog.record(this, "getEndpointAddress");
        return CallLog.returned(bEndpointAddress);
    }

    public byte getAttributes() {
        CallLog.record(this, "getAttributes");
        return CallLog.returned(bmAttributes);
    }

    public short getMaxPacketSize() {
        CallLog.record(this, "getMaxPacketSize");
        return CallLog.returned(wMaxPacketSize);
    }

    public byte getInterval() {
        CallLog.record(this, "getInterval");
        return CallLog.returned(bInterval);
    }

    public void setLength(byte value) {
        CallLog.record(this, "setLength", value);
        bLength = value;
    }

    public void setDescriptorType(byte value) {
        CallLog.record(this, "setDescriptorType", value);
        bDescriptorType = value;
    }

    public void setEndpointAddress(short value) {
        CallLog.record(this, "setEndpointAddress", value);
        bEndpointAddress = value;
    }

    public void setAttributes(byte value) {
        CallLog.record(this, "setAttributes", value);
        bmAttributes = value;
    }

    public void setMaxPacketSize(short value) {
        CallLog.record(this, "setMaxPacketSize", value);
        wMaxPacketSize = value;
    }

    public void setInterval(byte value) {
        CallLog.record(this, "setInterval", value);
        bInterval = value;
    }

    /** The fields as unsigned hexadecimal values, in declaration order. */
    private String describe() {
        return String.format("USBEndpointDescriptor[bLength=0x%x bDescriptorType=0x%x bEndpointAddress=0x%x bmAttributes=0x%x wMaxPacketSize=0x%x bInterval=0x%x]",
                bLength & 0xFF, bDescriptorType & 0xFF, bEndpointAddress & 0xFFFF,
                bmAttributes & 0xFF, wMaxPacketSize & 0xFFFF, bInterval & 0xFF);
    }
}
