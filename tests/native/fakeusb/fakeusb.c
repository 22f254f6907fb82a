/*
 * A libusb-0.1 test double: the functions and the usb_busses list of <usb.h>,
 * built from what the test describes through fakeusb.h.
 */
#include "fakeusb.h"

#include <errno.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Gives each marked symbol default visibility, so it stays exported from the shared object even
   when the build hides symbols by default. */
#define EXPORT __attribute__((visibility("default")))

/* Scripted behaviour and recorded traffic for one endpoint address on one device, created on first
   use by endpoint_state. The has_ flags tell whether the test set a value, since zero is itself a
   valid result. */
struct fake_endpoint {
    int address;
    struct fake_endpoint *next;
    /* in_data, in_length and in_result answer every usb_bulk_read on this address; the bytes are
       served again on each read, not consumed. */
    int has_in;
    unsigned char *in_data;
    int in_length;
    int in_result;
    int has_out_result;
    int out_result;
    /* out_data keeps only the payload of the last usb_bulk_write; out_capacity is its allocated
       size, which only grows. */
    unsigned char *out_data;
    int out_length;
    int out_capacity;
    int has_halt_result;
    int halt_result;
};

/* A scripted answer for usb_get_string_simple. Entries are pushed on the front, so the newest one
   for an index is found first and older ones stay shadowed until the device is freed. */
struct fake_string {
    int index;
    char *text;
    int result;
    struct fake_string *next;
};

struct fake_bus;

/* next_configured chains every device the test added to owner, published or not, while the libusb
   links dev.next and dev.prev hold only published ones. */
struct fake_device {
    struct usb_device dev; /* first: a usb_device* is a fake_device* */
    struct fake_bus *owner;
    struct fake_device *next_configured;
    /* published means linked into the bus's libusb device list; removed marks a device that the
       next usb_find_devices on a published bus unlinks and frees. */
    int published;
    int removed;
    /* config, interface and altsetting are stored inline and point into one another, so the
       descriptor tree lives in this record; only the endpoint array is on the heap. */
    struct usb_config_descriptor config;
    struct usb_interface interface;
    struct usb_interface_descriptor altsetting;
    struct usb_endpoint_descriptor *endpoints;
    /* A nonzero open_errno makes usb_open fail and set errno to it; claim_result is what
       usb_claim_interface returns, 0 unless set. */
    int open_errno;
    int claim_result;
    struct fake_endpoint *endpoint_state;
    struct fake_string *strings;
};

/* Keeps the same first-member layout as fake_device, so fakeusb_add_device can cast a usb_bus
   pointer back. next_configured chains every added bus, whatever its state. */
struct fake_bus {
    struct usb_bus bus; /* first */
    struct fake_bus *next_configured;
    struct fake_device *devices; /* in the order they were added */
    int published;
    int removed;
};

/* Handles are only ever compared by address against open_handles before anything in them is used. */
struct usb_dev_handle {
    struct usb_device *device;
    /* Calls on a gone handle fail with -ENODEV, but usb_close and usb_release_interface still
       succeed on it. */
    int gone; /* the device record was freed by a rescan */
    struct usb_dev_handle *next_open;
};

/* The bus list the code under test walks; it changes only inside usb_find_busses, which appends
   new busses and unlinks removed ones. */
EXPORT struct usb_bus *usb_busses = NULL;

/* A single mutex guards all the state below, and the exported functions take it, so a test may
   drive the double from several threads. */
static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
/* The test's own list, which also holds busses not yet published and busses marked removed but not
   yet freed. */
static struct fake_bus *configured_busses = NULL;
/* Newest handle first; its length is what fakeusb_open_handles reports. */
static struct usb_dev_handle *open_handles = NULL;
/* One newline-ended line per logged call, kept NUL-terminated; call_log_length does not count the
   terminator. */
static char *call_log = NULL;
static size_t call_log_length = 0;
static size_t call_log_capacity = 0;
static int logging = 1;
static int init_count = 0;
/* Counts calls made with a handle absent from open_handles; a handle that is open but whose device
   is gone is not counted. */
static int bad_handle_calls = 0;
/* Filled and returned by usb_strerror; being static, the pointer stays valid after the call. */
static char error_text[64] = "";

/* ---- with lock held ------------------------------------------------------- */

static void log_call(const char *format, ...) {
    /* With logging off nothing is recorded, including the "handle not open" lines, while
       bad_handle_calls keeps counting. */
    if (!logging) return;
    char line[256];
    va_list args;
    va_start(args, format);
    /* Writes at most 254 characters plus NUL, leaving room for the newline. vsnprintf returns the
       untruncated length, so n is clamped to 254; the newline then goes at line[254] and the NUL
       at line[255]. */
    int n = vsnprintf(line, sizeof line - 1, format, args);
    va_end(args);
    if (n < 0) return;
    if ((size_t)n > sizeof line - 2) n = (int)(sizeof line - 2);
    line[n++] = '\n';
    line[n] = 0;
    /* The first line allocates 4096 bytes; after that the capacity doubles until line and
       terminator fit. For example, length 4000 plus a 120-byte line needs 4121 bytes, so 4096
       grows to 8192. */
    if (call_log_length + (size_t)n + 1 > call_log_capacity) {
        size_t capacity = call_log_capacity ? call_log_capacity * 2 : 4096;
        while (capacity < call_log_length + (size_t)n + 1) capacity *= 2;
        char *grown = realloc(call_log, capacity);
        if (grown == NULL) abort();
        call_log = grown;
        call_log_capacity = capacity;
    }
    /* Copies the terminator too, so call_log is always a valid string, while the length advances
       only past visible characters and the next line overwrites the NUL. */
    memcpy(call_log + call_log_length, line, (size_t)n + 1);
    call_log_length += (size_t)n;
}

/* An allocation failure aborts the test process instead of returning NULL, so callers never check
   the result. */
static void *xcalloc(size_t count, size_t size) {
    void *p = calloc(count, size);
    if (p == NULL) abort();
    return p;
}

static struct fake_device *fake_of(struct usb_device *dev) { return (struct fake_device *)dev; }

/* The open handle h, or NULL (counted) when h is not open or its device is gone. */
static struct fake_device *device_of_handle(usb_dev_handle *h, const char *call) {
    for (struct usb_dev_handle *o = open_handles; o != NULL; o = o->next_open) {
        if (o != h) continue;
        if (!o->gone) return fake_of(o->device);
        log_call("%s: device gone", call);
        return NULL;
    }
    ++bad_handle_calls;
    log_call("%s: handle not open", call);
    return NULL;
}

static int handle_is_open(usb_dev_handle *h) {
    for (struct usb_dev_handle *o = open_handles; o != NULL; o = o->next_open) {
        if (o == h) return 1;
    }
    return 0;
}

/* Finds the endpoint record by address, or creates a zeroed one at the front. Lookups from control
   calls such as fakeusb_last_bulk_out therefore also create records, which report no data and a
   length of zero. */
static struct fake_endpoint *endpoint_state(struct fake_device *fd, int address) {
    for (struct fake_endpoint *e = fd->endpoint_state; e != NULL; e = e->next) {
        if (e->address == address) return e;
    }
    struct fake_endpoint *e = xcalloc(1, sizeof *e);
    e->address = address;
    e->next = fd->endpoint_state;
    fd->endpoint_state = e;
    return e;
}

/* Marks every open handle of this device gone before freeing it, so later per-device calls fail
   with -ENODEV rather than use the freed record. The handles themselves stay in open_handles until
   usb_close. */
static void free_device(struct fake_device *fd) {
    for (struct usb_dev_handle *o = open_handles; o != NULL; o = o->next_open) {
        if (o->device == &fd->dev) o->gone = 1;
    }
    while (fd->endpoint_state != NULL) {
        struct fake_endpoint *e = fd->endpoint_state;
        fd->endpoint_state = e->next;
        free(e->in_data);
        free(e->out_data);
        free(e);
    }
    while (fd->strings != NULL) {
        struct fake_string *s = fd->strings;
        fd->strings = s->next;
        free(s->text);
        free(s);
    }
    free(fd->endpoints);
    free(fd);
}

/* A device with no prev is the head of the list, so bus->devices moves to its successor. */
static void unlink_device(struct usb_bus *bus, struct usb_device *dev) {
    if (dev->prev != NULL) dev->prev->next = dev->next;
    else bus->devices = dev->next;
    if (dev->next != NULL) dev->next->prev = dev->prev;
    dev->next = dev->prev = NULL;
}

/* Appends at the tail, so the libusb list keeps the order in which devices were published, which
   follows next_configured. */
static void append_device(struct usb_bus *bus, struct usb_device *dev) {
    dev->next = NULL;
    dev->prev = NULL;
    if (bus->devices == NULL) {
        bus->devices = dev;
        return;
    }
    struct usb_device *last = bus->devices;
    while (last->next != NULL) last = last->next;
    last->next = dev;
    dev->prev = last;
}

/* ---- control interface ------------------------------------------------------ */

EXPORT void fakeusb_reset(void) {
    /* Frees nothing: busses and devices are only marked removed, and the next usb_find_busses
       frees them, so pointers the code under test holds stay valid until it rescans. init_count
       and open handles are left as they are. */
    pthread_mutex_lock(&lock);
    for (struct fake_bus *b = configured_busses; b != NULL; b = b->next_configured) {
        b->removed = 1;
        for (struct fake_device *d = b->devices; d != NULL; d = d->next_configured) d->removed = 1;
    }
    call_log_length = 0;
    if (call_log != NULL) call_log[0] = 0;
    logging = 1;
    bad_handle_calls = 0;
    pthread_mutex_unlock(&lock);
}

/* dirname is copied with snprintf, so a longer name is cut to the buffer and always terminated.
   The bus is only queued here; the code under test sees it after its next usb_find_busses. */
EXPORT struct usb_bus *fakeusb_add_bus(const char *dirname) {
    struct fake_bus *b = xcalloc(1, sizeof *b);
    snprintf(b->bus.dirname, sizeof b->bus.dirname, "%s", dirname);
    pthread_mutex_lock(&lock);
    struct fake_bus **tail = &configured_busses;
    while (*tail != NULL) tail = &(*tail)->next_configured;
    *tail = b;
    pthread_mutex_unlock(&lock);
    return &b->bus;
}

/* Builds a vendor-specific device with one configuration, one interface and one alternate setting
   carrying bulk endpoints 0x02 and 0x82 of 512 bytes. The device appears at the first
   usb_find_devices after its bus is published. */
EXPORT struct usb_device *fakeusb_add_device(struct usb_bus *bus, const char *filename, uint16_t vendor_id,
                                             uint16_t product_id) {
    /* The cast holds only for a bus returned by fakeusb_add_bus. */
    struct fake_bus *owner = (struct fake_bus *)bus;
    struct fake_device *fd = xcalloc(1, sizeof *fd);
    fd->owner = owner;
    snprintf(fd->dev.filename, sizeof fd->dev.filename, "%s", filename);
    fd->dev.bus = bus;

    struct usb_device_descriptor *d = &fd->dev.descriptor;
    d->bLength = USB_DT_DEVICE_SIZE;
    d->bDescriptorType = USB_DT_DEVICE;
    d->bcdUSB = 0x0200;
    d->bDeviceClass = USB_CLASS_VENDOR_SPEC;
    d->bMaxPacketSize0 = 64;
    d->idVendor = vendor_id;
    d->idProduct = product_id;
    d->bcdDevice = 0x0100;
    /* Manufacturer, product and serial refer to string indexes 1, 2 and 3; a lookup finds text
       only where fakeusb_set_string set that index. */
    d->iManufacturer = 1;
    d->iProduct = 2;
    d->iSerialNumber = 3;
    d->bNumConfigurations = 1;

    fd->endpoints = xcalloc(2, sizeof *fd->endpoints);
    /* Bit 7 of an endpoint address gives the direction, so 0x02 is OUT and 0x82 is IN, both on
       endpoint number 2. */
    const uint8_t addresses[2] = {0x02, 0x82};
    for (int i = 0; i < 2; ++i) {
        fd->endpoints[i].bLength = USB_DT_ENDPOINT_SIZE;
        fd->endpoints[i].bDescriptorType = USB_DT_ENDPOINT;
        fd->endpoints[i].bEndpointAddress = addresses[i];
        fd->endpoints[i].bmAttributes = USB_ENDPOINT_TYPE_BULK;
        fd->endpoints[i].wMaxPacketSize = 512;
    }
    struct usb_interface_descriptor *a = &fd->altsetting;
    a->bLength = USB_DT_INTERFACE_SIZE;
    a->bDescriptorType = USB_DT_INTERFACE;
    a->bNumEndpoints = 2;
    a->bInterfaceClass = USB_CLASS_VENDOR_SPEC;
    a->endpoint = fd->endpoints;
    fd->interface.altsetting = &fd->altsetting;
    fd->interface.num_altsetting = 1;
    struct usb_config_descriptor *c = &fd->config;
    c->bLength = USB_DT_CONFIG_SIZE;
    c->bDescriptorType = USB_DT_CONFIG;
    /* Sums the descriptors in the tree: one configuration, one interface and two endpoints. */
    c->wTotalLength = USB_DT_CONFIG_SIZE + USB_DT_INTERFACE_SIZE + 2 * USB_DT_ENDPOINT_SIZE;
    c->bNumInterfaces = 1;
    c->bConfigurationValue = 1;
    /* Bit 7 of bmAttributes is the one USB requires set; MaxPower counts 2 mA units, so 50 means
       100 mA. */
    c->bmAttributes = 0x80;
    c->MaxPower = 50;
    c->interface = &fd->interface;
    fd->dev.config = &fd->config;

    /* Only the list append needs the lock, since the record is private until it is linked. */
    pthread_mutex_lock(&lock);
    struct fake_device **tail = &owner->devices;
    while (*tail != NULL) tail = &(*tail)->next_configured;
    *tail = fd;
    pthread_mutex_unlock(&lock);
    return &fd->dev;
}

/* Only marks the device. It stays in the libusb list, and its handles keep working, until
   usb_find_devices frees it and marks those handles gone. */
EXPORT void fakeusb_remove_device(struct usb_device *dev) {
    pthread_mutex_lock(&lock);
    fake_of(dev)->removed = 1;
    pthread_mutex_unlock(&lock);
}

/* Replaces the endpoint array with a copy of count entries; a count of zero or less leaves no
   endpoints and a NULL array. The old array is freed, so an earlier altsetting.endpoint pointer no
   longer refers to live memory. */
EXPORT void fakeusb_set_endpoints(struct usb_device *dev, const struct usb_endpoint_descriptor *endpoints, int count) {
    struct fake_device *fd = fake_of(dev);
    pthread_mutex_lock(&lock);
    free(fd->endpoints);
    fd->endpoints = count > 0 ? xcalloc((size_t)count, sizeof *fd->endpoints) : NULL;
    if (count > 0) memcpy(fd->endpoints, endpoints, (size_t)count * sizeof *endpoints);
    fd->altsetting.endpoint = fd->endpoints;
    fd->altsetting.bNumEndpoints = (uint8_t)(count > 0 ? count : 0);
    pthread_mutex_unlock(&lock);
}

/* Each case cuts the descriptor tree at one level and zeroes the matching count, so the code under
   test can meet a device lacking a configuration, interface or alternate setting. The inline
   records stay; only the pointers are cleared. */
EXPORT void fakeusb_strip(struct usb_device *dev, enum fakeusb_missing what) {
    struct fake_device *fd = fake_of(dev);
    pthread_mutex_lock(&lock);
    switch (what) {
    case FAKEUSB_NO_CONFIG:
        fd->dev.config = NULL;
        fd->dev.descriptor.bNumConfigurations = 0;
        break;
    case FAKEUSB_NO_INTERFACE:
        fd->config.interface = NULL;
        fd->config.bNumInterfaces = 0;
        break;
    case FAKEUSB_NO_ALTSETTING:
        fd->interface.altsetting = NULL;
        fd->interface.num_altsetting = 0;
        break;
    }
    pthread_mutex_unlock(&lock);
}

/* An error_number of zero restores normal opening, because usb_open checks only for a nonzero
   value. */
EXPORT void fakeusb_fail_open(struct usb_device *dev, int error_number) {
    pthread_mutex_lock(&lock);
    fake_of(dev)->open_errno = error_number;
    pthread_mutex_unlock(&lock);
}

EXPORT void fakeusb_claim_result(struct usb_device *dev, int result) {
    pthread_mutex_lock(&lock);
    fake_of(dev)->claim_result = result;
    pthread_mutex_unlock(&lock);
}

/* Scripts what usb_clear_halt returns for one endpoint address; without it the call returns 0. */
EXPORT void fakeusb_clear_halt_result(struct usb_device *dev, int endpoint, int result) {
    pthread_mutex_lock(&lock);
    struct fake_endpoint *e = endpoint_state(fake_of(dev), endpoint);
    e->has_halt_result = 1;
    e->halt_result = result;
    pthread_mutex_unlock(&lock);
}

/* Copies data before taking the lock, so the caller's buffer need not outlive the call. result is
   returned as given and need not equal length, so a short count or an error can be staged. */
EXPORT void fakeusb_bulk_in(struct usb_device *dev, int endpoint, const void *data, int length, int result) {
    unsigned char *copy = length > 0 ? malloc((size_t)length) : NULL;
    if (length > 0) {
        if (copy == NULL) abort();
        memcpy(copy, data, (size_t)length);
    }
    pthread_mutex_lock(&lock);
    struct fake_endpoint *e = endpoint_state(fake_of(dev), endpoint);
    free(e->in_data);
    e->has_in = 1;
    e->in_data = copy;
    e->in_length = length > 0 ? length : 0;
    e->in_result = result;
    pthread_mutex_unlock(&lock);
}

/* Without this, usb_bulk_write returns the requested size. */
EXPORT void fakeusb_bulk_out_result(struct usb_device *dev, int endpoint, int result) {
    pthread_mutex_lock(&lock);
    struct fake_endpoint *e = endpoint_state(fake_of(dev), endpoint);
    e->has_out_result = 1;
    e->out_result = result;
    pthread_mutex_unlock(&lock);
}

/* Returns the endpoint's own buffer, not a copy: the next write overwrites it, or moves it if
   larger. Before any write, length is 0 and the data is NULL. */
EXPORT const unsigned char *fakeusb_last_bulk_out(struct usb_device *dev, int endpoint, int *length) {
    pthread_mutex_lock(&lock);
    struct fake_endpoint *e = endpoint_state(fake_of(dev), endpoint);
    *length = e->out_length;
    const unsigned char *data = e->out_data;
    pthread_mutex_unlock(&lock);
    return data;
}

/* text is duplicated, so the caller may free its own copy. */
EXPORT void fakeusb_set_string(struct usb_device *dev, int index, const char *text, int result) {
    struct fake_string *s = xcalloc(1, sizeof *s);
    s->index = index;
    s->text = strdup(text);
    if (s->text == NULL) abort();
    s->result = result;
    pthread_mutex_lock(&lock);
    struct fake_device *fd = fake_of(dev);
    s->next = fd->strings; /* the newest setting of an index wins */
    fd->strings = s;
    pthread_mutex_unlock(&lock);
}

/* Returns the log buffer itself. A later logged call may move it, so callers read or copy the text
   before calling into the double again. */
EXPORT const char *fakeusb_calls(void) {
    pthread_mutex_lock(&lock);
    const char *text = call_log != NULL ? call_log : "";
    pthread_mutex_unlock(&lock);
    return text;
}

/* Unlike fakeusb_reset, this leaves busses, devices and the bad-handle count untouched. */
EXPORT void fakeusb_clear_calls(void) {
    pthread_mutex_lock(&lock);
    call_log_length = 0;
    if (call_log != NULL) call_log[0] = 0;
    pthread_mutex_unlock(&lock);
}

EXPORT void fakeusb_log_calls(int on) {
    pthread_mutex_lock(&lock);
    logging = on;
    pthread_mutex_unlock(&lock);
}

EXPORT int fakeusb_init_count(void) {
    pthread_mutex_lock(&lock);
    int n = init_count;
    pthread_mutex_unlock(&lock);
    return n;
}

EXPORT int fakeusb_bad_handle_calls(void) {
    pthread_mutex_lock(&lock);
    int n = bad_handle_calls;
    pthread_mutex_unlock(&lock);
    return n;
}

/* Counts handles not yet closed, including those whose device is gone. */
EXPORT int fakeusb_open_handles(void) {
    pthread_mutex_lock(&lock);
    int n = 0;
    for (struct usb_dev_handle *o = open_handles; o != NULL; o = o->next_open) ++n;
    pthread_mutex_unlock(&lock);
    return n;
}

/* ---- libusb-0.1 ----------------------------------------------------------------- */

EXPORT void usb_init(void) {
    pthread_mutex_lock(&lock);
    /* fakeusb_reset does not clear init_count, so it counts every usb_init since the library was
       loaded. */
    ++init_count;
    log_call("usb_init");
    pthread_mutex_unlock(&lock);
}

EXPORT void usb_set_debug(int level) {
    pthread_mutex_lock(&lock);
    log_call("usb_set_debug %d", level);
    pthread_mutex_unlock(&lock);
}

/* Walks configured_busses through a pointer to the link, so removed busses can be spliced out in
   place. A published bus that is removed counts one change, and so does each newly published bus.
   For example, one new bus plus one removed published bus returns 2. */
EXPORT int usb_find_busses(void) {
    pthread_mutex_lock(&lock);
    int changes = 0;
    struct fake_bus **link = &configured_busses;
    while (*link != NULL) {
        struct fake_bus *b = *link;
        if (b->removed) {
            if (b->published) {
                if (b->bus.prev != NULL) b->bus.prev->next = b->bus.next;
                else usb_busses = b->bus.next;
                if (b->bus.next != NULL) b->bus.next->prev = b->bus.prev;
                ++changes;
            }
            /* A removed bus frees all its devices, published or not, which marks their open
               handles gone. */
            while (b->devices != NULL) {
                struct fake_device *d = b->devices;
                b->devices = d->next_configured;
                free_device(d);
            }
            *link = b->next_configured;
            free(b);
            /* Skips advancing link, because *link already names the successor. */
            continue;
        }
        if (!b->published) {
            b->published = 1;
            b->bus.next = NULL;
            b->bus.prev = NULL;
            if (usb_busses == NULL) {
                usb_busses = &b->bus;
            } else {
                struct usb_bus *last = usb_busses;
                while (last->next != NULL) last = last->next;
                last->next = &b->bus;
                b->bus.prev = last;
            }
            ++changes;
        }
        link = &b->next_configured;
    }
    log_call("usb_find_busses -> %d", changes);
    pthread_mutex_unlock(&lock);
    return changes;
}

/* Only published busses are scanned, so a device shows up only after its bus has come through
   usb_find_busses. A device added and removed between two scans is freed without counting as a
   change. */
EXPORT int usb_find_devices(void) {
    pthread_mutex_lock(&lock);
    int changes = 0;
    for (struct fake_bus *b = configured_busses; b != NULL; b = b->next_configured) {
        if (!b->published) continue;
        struct fake_device **link = &b->devices;
        while (*link != NULL) {
            struct fake_device *d = *link;
            if (d->removed) {
                if (d->published) {
                    unlink_device(&b->bus, &d->dev);
                    ++changes;
                }
                *link = d->next_configured;
                free_device(d);
                continue;
            }
            if (!d->published) {
                d->published = 1;
                append_device(&b->bus, &d->dev);
                ++changes;
            }
            link = &d->next_configured;
        }
    }
    log_call("usb_find_devices -> %d", changes);
    pthread_mutex_unlock(&lock);
    return changes;
}

/* Returns the list as the last usb_find_busses left it. */
EXPORT struct usb_bus *usb_get_busses(void) { return usb_busses; }

/* A failing open returns NULL with errno set to the scripted value. Each success makes a new
   handle, so one device can be open several times. */
EXPORT usb_dev_handle *usb_open(struct usb_device *dev) {
    pthread_mutex_lock(&lock);
    struct fake_device *fd = fake_of(dev);
    usb_dev_handle *h = NULL;
    if (fd->open_errno != 0) {
        log_call("usb_open %s/%s -> fails", dev->bus->dirname, dev->filename);
        errno = fd->open_errno;
    } else {
        h = xcalloc(1, sizeof *h);
        h->device = dev;
        h->next_open = open_handles;
        open_handles = h;
        log_call("usb_open %s/%s", dev->bus->dirname, dev->filename);
    }
    /* errno is saved across the unlock so the caller sees the value set above, whatever
       pthread_mutex_unlock does to it. */
    int saved = errno;
    pthread_mutex_unlock(&lock);
    errno = saved;
    return h;
}

/* Frees the handle only if it is in open_handles. Closing twice or closing a foreign pointer
   returns -ENODEV and counts as a bad call instead of freeing again. A handle whose device is gone
   closes normally. */
EXPORT int usb_close(usb_dev_handle *h) {
    pthread_mutex_lock(&lock);
    int result = -ENODEV;
    for (usb_dev_handle **link = &open_handles; *link != NULL; link = &(*link)->next_open) {
        if (*link == h) {
            *link = h->next_open;
            free(h);
            result = 0;
            break;
        }
    }
    if (result != 0) ++bad_handle_calls;
    log_call(result == 0 ? "usb_close" : "usb_close: handle not open");
    pthread_mutex_unlock(&lock);
    return result;
}

/* An unknown handle yields NULL and counts as a bad call. */
EXPORT struct usb_device *usb_device(usb_dev_handle *h) {
    pthread_mutex_lock(&lock);
    struct usb_device *dev = NULL;
    if (handle_is_open(h)) dev = h->device; /* possibly freed, as with libusb */
    else ++bad_handle_calls;
    pthread_mutex_unlock(&lock);
    return dev;
}

/* The call is logged only for a live handle, since device_of_handle already logs the failures. */
EXPORT int usb_claim_interface(usb_dev_handle *h, int interface) {
    pthread_mutex_lock(&lock);
    struct fake_device *fd = device_of_handle(h, "usb_claim_interface");
    int result = fd != NULL ? fd->claim_result : -ENODEV;
    if (fd != NULL) log_call("usb_claim_interface %d", interface);
    pthread_mutex_unlock(&lock);
    return result;
}

EXPORT int usb_release_interface(usb_dev_handle *h, int interface) {
    pthread_mutex_lock(&lock);
    int result = -ENODEV;
    if (handle_is_open(h)) {
        result = 0; /* also for a device that is gone: the kernel forgets it */
        log_call("usb_release_interface %d", interface);
    } else {
        ++bad_handle_calls;
        log_call("usb_release_interface: handle not open");
    }
    pthread_mutex_unlock(&lock);
    return result;
}

/* Returns 0 unless fakeusb_clear_halt_result scripted a value for this address. */
EXPORT int usb_clear_halt(usb_dev_handle *h, unsigned int ep) {
    pthread_mutex_lock(&lock);
    struct fake_device *fd = device_of_handle(h, "usb_clear_halt");
    int result = -ENODEV;
    if (fd != NULL) {
        struct fake_endpoint *e = endpoint_state(fd, (int)ep);
        result = e->has_halt_result ? e->halt_result : 0;
        log_call("usb_clear_halt 0x%02x", ep);
    }
    pthread_mutex_unlock(&lock);
    return result;
}

EXPORT int usb_resetep(usb_dev_handle *h, unsigned int ep) {
    pthread_mutex_lock(&lock);
    struct fake_device *fd = device_of_handle(h, "usb_resetep");
    if (fd != NULL) log_call("usb_resetep 0x%02x", ep);
    pthread_mutex_unlock(&lock);
    return fd != NULL ? 0 : -ENODEV;
}

/* An address with no scripted data times out with -ETIMEDOUT. Otherwise the smaller of size and
   in_length is copied, so size 64 with 100 staged bytes copies 64. The return is in_result
   whatever was copied. */
EXPORT int usb_bulk_read(usb_dev_handle *h, int ep, char *bytes, int size, int timeout) {
    pthread_mutex_lock(&lock);
    struct fake_device *fd = device_of_handle(h, "usb_bulk_read");
    if (fd == NULL) {
        pthread_mutex_unlock(&lock);
        return -ENODEV;
    }
    log_call("usb_bulk_read ep=%d size=%d timeout=%d", ep, size, timeout);
    struct fake_endpoint *e = endpoint_state(fd, ep);
    int result = -ETIMEDOUT;
    if (e->has_in) {
        int n = size < e->in_length ? size : e->in_length;
        if (n > 0) memcpy(bytes, e->in_data, (size_t)n);
        result = e->in_result;
    }
    pthread_mutex_unlock(&lock);
    return result;
}

/* Stores the payload, growing the buffer to the largest size seen, and returns size unless a
   result was scripted. A size of zero or less records length 0 and copies nothing. */
EXPORT int usb_bulk_write(usb_dev_handle *h, int ep, const char *bytes, int size, int timeout) {
    pthread_mutex_lock(&lock);
    struct fake_device *fd = device_of_handle(h, "usb_bulk_write");
    if (fd == NULL) {
        pthread_mutex_unlock(&lock);
        return -ENODEV;
    }
    log_call("usb_bulk_write ep=%d size=%d timeout=%d", ep, size, timeout);
    struct fake_endpoint *e = endpoint_state(fd, ep);
    if (size > e->out_capacity) {
        unsigned char *grown = realloc(e->out_data, (size_t)size);
        if (grown == NULL) abort();
        e->out_data = grown;
        e->out_capacity = size;
    }
    if (size > 0) memcpy(e->out_data, bytes, (size_t)size);
    e->out_length = size > 0 ? size : 0;
    int result = e->has_out_result ? e->out_result : size;
    pthread_mutex_unlock(&lock);
    return result;
}

/* Interrupt transfers are only logged and never move data: reads time out and writes report the
   full size. */
EXPORT int usb_interrupt_read(usb_dev_handle *h, int ep, char *bytes, int size, int timeout) {
    (void)bytes;
    pthread_mutex_lock(&lock);
    struct fake_device *fd = device_of_handle(h, "usb_interrupt_read");
    if (fd != NULL) log_call("usb_interrupt_read ep=%d size=%d timeout=%d", ep, size, timeout);
    pthread_mutex_unlock(&lock);
    return fd != NULL ? -ETIMEDOUT : -ENODEV;
}

EXPORT int usb_interrupt_write(usb_dev_handle *h, int ep, const char *bytes, int size, int timeout) {
    (void)bytes;
    pthread_mutex_lock(&lock);
    struct fake_device *fd = device_of_handle(h, "usb_interrupt_write");
    if (fd != NULL) log_call("usb_interrupt_write ep=%d size=%d timeout=%d", ep, size, timeout);
    pthread_mutex_unlock(&lock);
    return fd != NULL ? size : -ENODEV;
}

/* On a live handle every control message is logged and fails with -EPIPE, without reading or
   writing bytes. */
EXPORT int usb_control_msg(usb_dev_handle *h, int requesttype, int request, int value, int index, char *bytes,
                           int size, int timeout) {
    (void)bytes;
    pthread_mutex_lock(&lock);
    struct fake_device *fd = device_of_handle(h, "usb_control_msg");
    if (fd != NULL) {
        log_call("usb_control_msg type=0x%02x request=%d value=%d index=%d size=%d timeout=%d", requesttype, request,
                 value, index, size, timeout);
    }
    pthread_mutex_unlock(&lock);
    return fd != NULL ? -EPIPE : -ENODEV;
}

/* An index with no entry gives -EPIPE. With buflen N the text is cut to N-1 bytes and
   NUL-terminated, so "Widget" with buflen 4 gives "Wid"; buflen 0 writes nothing. The return is
   the scripted result, not the copied length. */
EXPORT int usb_get_string_simple(usb_dev_handle *h, int index, char *buf, size_t buflen) {
    pthread_mutex_lock(&lock);
    struct fake_device *fd = device_of_handle(h, "usb_get_string_simple");
    if (fd == NULL) {
        pthread_mutex_unlock(&lock);
        return -ENODEV;
    }
    log_call("usb_get_string_simple index=%d buflen=%zu", index, buflen);
    int result = -EPIPE;
    for (struct fake_string *s = fd->strings; s != NULL; s = s->next) {
        if (s->index != index) continue;
        if (buflen > 0) {
            size_t n = strlen(s->text);
            if (n > buflen - 1) n = buflen - 1;
            memcpy(buf, s->text, n);
            buf[n] = 0;
        }
        result = s->result;
        break;
    }
    pthread_mutex_unlock(&lock);
    return result;
}

/* Language-specific strings and raw descriptors are never served; a live handle always gets
   -EPIPE. */
EXPORT int usb_get_string(usb_dev_handle *h, int index, int langid, char *buf, size_t buflen) {
    (void)buf;
    pthread_mutex_lock(&lock);
    struct fake_device *fd = device_of_handle(h, "usb_get_string");
    if (fd != NULL) log_call("usb_get_string index=%d langid=%d buflen=%zu", index, langid, buflen);
    pthread_mutex_unlock(&lock);
    return fd != NULL ? -EPIPE : -ENODEV;
}

EXPORT int usb_get_descriptor(usb_dev_handle *h, unsigned char type, unsigned char index, void *buf, int size) {
    (void)buf;
    pthread_mutex_lock(&lock);
    struct fake_device *fd = device_of_handle(h, "usb_get_descriptor");
    if (fd != NULL) log_call("usb_get_descriptor type=%d index=%d size=%d", type, index, size);
    pthread_mutex_unlock(&lock);
    return fd != NULL ? -EPIPE : -ENODEV;
}

EXPORT int usb_get_descriptor_by_endpoint(usb_dev_handle *h, int ep, unsigned char type, unsigned char index,
                                          void *buf, int size) {
    (void)buf;
    pthread_mutex_lock(&lock);
    struct fake_device *fd = device_of_handle(h, "usb_get_descriptor_by_endpoint");
    if (fd != NULL) log_call("usb_get_descriptor_by_endpoint ep=%d type=%d index=%d size=%d", ep, type, index, size);
    pthread_mutex_unlock(&lock);
    return fd != NULL ? -EPIPE : -ENODEV;
}

EXPORT int usb_set_configuration(usb_dev_handle *h, int configuration) {
    pthread_mutex_lock(&lock);
    struct fake_device *fd = device_of_handle(h, "usb_set_configuration");
    if (fd != NULL) log_call("usb_set_configuration %d", configuration);
    pthread_mutex_unlock(&lock);
    return fd != NULL ? 0 : -ENODEV;
}

EXPORT int usb_set_altinterface(usb_dev_handle *h, int alternate) {
    pthread_mutex_lock(&lock);
    struct fake_device *fd = device_of_handle(h, "usb_set_altinterface");
    if (fd != NULL) log_call("usb_set_altinterface %d", alternate);
    pthread_mutex_unlock(&lock);
    return fd != NULL ? 0 : -ENODEV;
}

EXPORT int usb_reset(usb_dev_handle *h) {
    pthread_mutex_lock(&lock);
    struct fake_device *fd = device_of_handle(h, "usb_reset");
    if (fd != NULL) log_call("usb_reset");
    pthread_mutex_unlock(&lock);
    return fd != NULL ? 0 : -ENODEV;
}

/* On a live handle this reports -ENODATA, meaning no kernel driver is bound, and detaching answers
   the same way. */
EXPORT int usb_get_driver_np(usb_dev_handle *h, int interface, char *name, unsigned int namelen) {
    (void)name;
    (void)namelen;
    pthread_mutex_lock(&lock);
    struct fake_device *fd = device_of_handle(h, "usb_get_driver_np");
    if (fd != NULL) log_call("usb_get_driver_np %d", interface);
    pthread_mutex_unlock(&lock);
    return fd != NULL ? -ENODATA : -ENODEV;
}

EXPORT int usb_detach_kernel_driver_np(usb_dev_handle *h, int interface) {
    pthread_mutex_lock(&lock);
    struct fake_device *fd = device_of_handle(h, "usb_detach_kernel_driver_np");
    if (fd != NULL) log_call("usb_detach_kernel_driver_np %d", interface);
    pthread_mutex_unlock(&lock);
    return fd != NULL ? -ENODATA : -ENODEV;
}

/* Returns the same fixed text whatever failed; the static buffer is rewritten on each call. */
EXPORT char *usb_strerror(void) {
    pthread_mutex_lock(&lock);
    snprintf(error_text, sizeof error_text, "libusb-0.1 test double");
    pthread_mutex_unlock(&lock);
    return error_text;
}
