package com.corvane.keshusb;

/** A USB endpoint descriptor; the native library fills the fields by name. */
public class USBEndpointDescriptor {
    public byte bLength;
    public byte bDescriptorType;
    public short bEndpointAddress;
    public byte bmAttributes;
    public short wMaxPacketSize;
    public byte bInterval;
}
