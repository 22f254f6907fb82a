package com.corvane.keshusb;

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
}
