/*
 * Control interface of the libusb-0.1 test double (libusb-0.1.so.4 with the
 * ABI of <usb.h>).
 *
 * Tests describe busses and devices here; the double publishes them the way
 * libusb does: a bus appears in usb_busses at the next usb_find_busses(), a
 * device in its bus's list at the next usb_find_devices(), and both report
 * how many things changed.  A removed device is unlinked and freed at the next
 * usb_find_devices(), as libusb frees the records of unplugged devices.
 *
 * Every libusb call is recorded as one line in a call log (see fakeusb_calls).
 * A call with a handle that is not open (never opened, or closed) is counted
 * and fails with -ENODEV; the handle is never dereferenced.
 *
 * All functions are thread-safe.
 */
#ifndef FAKEUSB_H
#define FAKEUSB_H

#include <usb.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Forgets every bus and device (published ones disappear at the next scan)
 * and every setting below; clears the call log and the counters.  Handles
 * that are open stay valid until closed. */
void fakeusb_reset(void);

/* A new bus, published at the next usb_find_busses(). */
struct usb_bus *fakeusb_add_bus(const char *dirname);

/* A new device at the end of bus's list, published at the next
 * usb_find_devices().  It has one configuration with one interface
 * (number 0, one alternate setting) and two bulk endpoints, 0x02 (out) and
 * 0x82 (in), 512 bytes each.  Its descriptor and configuration records may be
 * changed in place (values only; the double owns the pointers). */
struct usb_device *fakeusb_add_device(struct usb_bus *bus, const char *filename, uint16_t vendor_id,
                                      uint16_t product_id);

/* The device goes away at the next usb_find_devices(), which frees it. */
void fakeusb_remove_device(struct usb_device *dev);

/* Replaces the endpoints of the device's first alternate setting (copied;
 * bNumEndpoints follows). */
void fakeusb_set_endpoints(struct usb_device *dev, const struct usb_endpoint_descriptor *endpoints, int count);

/* Takes parts of the device's descriptor tree away. */
enum fakeusb_missing {
    FAKEUSB_NO_CONFIG,     /* config is NULL, bNumConfigurations 0 */
    FAKEUSB_NO_INTERFACE,  /* the configuration has no interface */
    FAKEUSB_NO_ALTSETTING, /* the first interface has no alternate setting */
};
void fakeusb_strip(struct usb_device *dev, enum fakeusb_missing what);

/* usb_open of this device fails with errno set to error_number (0: succeeds). */
void fakeusb_fail_open(struct usb_device *dev, int error_number);

/* usb_claim_interface on this device returns result (0: success). */
void fakeusb_claim_result(struct usb_device *dev, int result);

/* usb_clear_halt of this endpoint address returns result (default 0). */
void fakeusb_clear_halt_result(struct usb_device *dev, int endpoint, int result);

/* usb_bulk_read on this endpoint copies min(size, length) bytes of data into
 * the caller's buffer and returns result.  Without a setting it copies
 * nothing and returns -110 (time-out). */
void fakeusb_bulk_in(struct usb_device *dev, int endpoint, const void *data, int length, int result);

/* usb_bulk_write on this endpoint returns result instead of the size. */
void fakeusb_bulk_out_result(struct usb_device *dev, int endpoint, int result);

/* The bytes of the last usb_bulk_write on this endpoint (NULL when none);
 * *length receives their number. */
const unsigned char *fakeusb_last_bulk_out(struct usb_device *dev, int endpoint, int *length);

/* usb_get_string_simple for this index copies text (at most buflen - 1
 * bytes, NUL-terminated) and returns result.  Without a setting it returns
 * -32 (the device stalls). */
void fakeusb_set_string(struct usb_device *dev, int index, const char *text, int result);

/* The call log: one line per libusb call, "name arguments\n".  The text is
 * valid until the next call of the double. */
const char *fakeusb_calls(void);
void fakeusb_clear_calls(void);
/* Turns the log off (0) or on (1, the default). */
void fakeusb_log_calls(int on);

/* How many times usb_init() ran since the library was loaded (not reset). */
int fakeusb_init_count(void);

/* Calls made with a handle that was not open. */
int fakeusb_bad_handle_calls(void);

/* Handles open right now. */
int fakeusb_open_handles(void);

#ifdef __cplusplus
}
#endif

#endif
