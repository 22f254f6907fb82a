package com.corvane.keshusb;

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
}
