package com.corvane.keshusb;

import com.corvane.standin.CallLog;

/** A USB configuration descriptor; the native library fills the fields by name. */
public class USBConfigurationDescriptor {
    public byte bLength;
    public byte bDescriptorType;
    public short wTotalLength;
    public byte bNumInterfaces;
    public byte bConfigurationValue;
    public byte iConfiguration;
    public byte bmAttributes;
    public byte MaxPower;

    public USBConfigurationDescriptor() {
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

    public short getTotalLength() {
        CallLog.record(this, "getTotalLength");
        return CallLog.returned(wTotalLength);
    }

    public byte getNumInterfaces() {
        CallLog.record(this, "getNumInterfaces");
        return CallLog.returned(bNumInterfaces);
    }

    public byte getConfigurationValue() {
        CallLog.record(this, "getConfigurationValue");
        return CallLog.returned(bConfigurationValue);
    }

    public byte getConfiguration() {
        CallLog.record(this, "getConfiguration");
        return CallLog.returned(iConfiguration);
    }

    public byte getAttributes() {
        CallLog.record(this, "getAttributes");
        return CallLog.returned(bmAttributes);
    }

    public byte getMaxPower() {
        CallLog.record(this, "getMaxPower");
        return CallLog.returned(MaxPower);
    }

    /** The fields as unsigned hexadecimal values, in declaration order. */
    private String describe() {
        return String.format("USBConfigurationDescriptor[bLength=0x%x bDescriptorType=0x%x wTotalLength=0x%x bNumInterfaces=0x%x bConfigurationValue=0x%x iConfiguration=0x%x bmAttributes=0x%x MaxPower=0x%x]",
                bLength & 0xFF, bDescriptorType & 0xFF, wTotalLength & 0xFFFF,
                bNumInterfaces & 0xFF, bConfigurationValue & 0xFF, iConfiguration & 0xFF,
                bmAttributes & 0xFF, MaxPower & 0xFF);
    }
}
