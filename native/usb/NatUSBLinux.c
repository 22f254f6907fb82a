/*
 * libnatusb: the native methods of the Java class com.corvane.keshusb.KeshUSB,
 * over libusb-0.1.
 *
 * The Java side holds a device as a long: the usb_dev_handle pointer that
 * NatUSBOpenDevice returned.  Every handle that comes back from Java is looked
 * up in the list of devices this library opened before it is used, so a
 * closed, failed or made-up value is refused instead of dereferenced.
 *
 * Process-wide state (the initialisation flag, the device list and libusb's
 * bus and device lists, which a rescan rewrites and frees) is only touched
 * with state_lock held.  Transfers and string reads run outside the lock:
 * they use the handle alone, never the device record behind it.
 */
#include <errno.h>
#include <jni.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <usb.h>

#define NATUSB_EXPORT __attribute__((visibility("default")))

/* One opened device.  The first three members are the list's public shape;
 * the rest is the library's own bookkeeping. */
struct device_entry {
    usb_dev_handle *handle;
    int device_class;
    struct device_entry *next;
    int open;             /* set by a successful open, cleared by the close */
    int interface_number; /* the interface claimed at open */
};

NATUSB_EXPORT int init_called = 0;
NATUSB_EXPORT struct device_entry *device_map = NULL;

NATUSB_EXPORT int probe_devices(void);
NATUSB_EXPORT struct usb_device *get_device_by_number(int number);
NATUSB_EXPORT void add_device_to_map(usb_dev_handle *handle, int device_class);
NATUSB_EXPORT int get_device_class(usb_dev_handle *handle);
NATUSB_EXPORT int product_to_class(int product_id);

static pthread_mutex_t state_lock = PTHREAD_MUTEX_INITIALIZER;

/* Time-out of every bulk transfer, in milliseconds (about 11.6 days). */
#define TRANSFER_TIMEOUT_MS 1000000000

/* Endpoints whose halt is cleared after a successful open, in this order. */
static const unsigned int halt_endpoints[] = {0x01, 0x02, 0x04, 0x82, 0x86, 0x87, 0x81, 0x07, 0x88};

static const char no_configuration[] = "Device has no configuration.";
static const char no_interface[] = "Device has no interface.";

/* ---- state, with state_lock held ---------------------------------------- */

static void lazy_init_locked(void) {
    if (!init_called) {
        usb_init();
        init_called = 1;
    }
}

static int probe_devices_locked(void) {
    int busses = usb_find_busses();
    int devices = usb_find_devices();
    return (busses > 0 || devices > 0) ? 1 : 0;
}

static struct usb_device *get_device_by_number_locked(int number) {
    lazy_init_locked();
    if (probe_devices_locked() == 1) puts("Detected device change on USB");

    int count = 0;
    for (struct usb_bus *bus = usb_busses; bus != NULL; bus = bus->next) {
        for (struct usb_device *dev = bus->devices; dev != NULL; dev = dev->next) {
            if (dev->descriptor.idVendor == 0 && dev->descriptor.idProduct == 0) continue;
            if (count == number) return dev;
            ++count;
        }
    }
    return NULL;
}

static struct device_entry *add_device_to_map_locked(usb_dev_handle *handle, int device_class) {
    if (handle == NULL || (device_class != 0 && device_class != 1)) return NULL;
    struct device_entry *entry = calloc(1, sizeof *entry);
    if (entry == NULL) {
        perror("calloc failed");
        return NULL;
    }
    entry->handle = handle;
    entry->device_class = device_class;
    entry->next = device_map;
    device_map = entry;
    return entry;
}

/* The entry of an open device with this handle, or NULL. */
static struct device_entry *open_entry_locked(usb_dev_handle *handle) {
    for (struct device_entry *e = device_map; e != NULL; e = e->next) {
        if (e->handle == handle && e->open) return e;
    }
    return NULL;
}

/* Whether dev is still in libusb's lists.  A rescan frees the record of a
 * device that went away, also when a handle of it is still open; only the
 * address is compared, the record is not read. */
static int device_listed_locked(const struct usb_device *dev) {
    for (struct usb_bus *bus = usb_busses; bus != NULL; bus = bus->next) {
        for (struct usb_device *d = bus->devices; d != NULL; d = d->next) {
            if (d == dev) return 1;
        }
    }
    return 0;
}

/* The first configuration of dev, or NULL (with *error set) when it has none. */
static const struct usb_config_descriptor *first_config(const struct usb_device *dev, const char **error) {
    if (dev->config == NULL || dev->descriptor.bNumConfigurations == 0) {
        *error = no_configuration;
        return NULL;
    }
    return &dev->config[0];
}

/* The first alternate setting of the first interface of dev's first
 * configuration, or NULL (with *error set) when one of them is missing. */
static const struct usb_interface_descriptor *first_altsetting(const struct usb_device *dev, const char **error) {
    const struct usb_config_descriptor *config = first_config(dev, error);
    if (config == NULL) return NULL;
    if (config->interface == NULL || config->bNumInterfaces == 0 || config->interface[0].altsetting == NULL ||
        config->interface[0].num_altsetting <= 0) {
        *error = no_interface;
        return NULL;
    }
    return &config->interface[0].altsetting[0];
}

/* ---- helpers for the native methods ------------------------------------- */

static usb_dev_handle *to_handle(jlong device) { return (usb_dev_handle *)(intptr_t)device; }

static void throw_io(JNIEnv *env, const char *message) {
    jclass cls = (*env)->FindClass(env, "java/io/IOException");
    if (cls == NULL) return; /* the failed lookup's error is pending instead */
    (*env)->ThrowNew(env, cls, message);
    (*env)->DeleteLocalRef(env, cls);
}

static void lazy_init(void) {
    pthread_mutex_lock(&state_lock);
    lazy_init_locked();
    pthread_mutex_unlock(&state_lock);
}

/* Lazy initialisation, then the handle test: the handle of an open device,
 * or NULL for 0, -1 and every value that is not one. */
static usb_dev_handle *checked_handle(jlong device) {
    pthread_mutex_lock(&state_lock);
    lazy_init_locked();
    usb_dev_handle *handle = NULL;
    if (device != 0 && device != -1 && open_entry_locked(to_handle(device)) != NULL) handle = to_handle(device);
    pthread_mutex_unlock(&state_lock);
    return handle;
}

/* The buffer and length of a transfer must describe bytes inside a Java array. */
static int transfer_fits(JNIEnv *env, jbyteArray buffer, jint length) {
    return buffer != NULL && length >= 0 && length <= (*env)->GetArrayLength(env, buffer);
}

/* Rewrites text as modified UTF-8 for NewStringUTF: well-formed sequences
 * are kept, every other byte is taken as a Latin-1 character (which is what
 * usb_get_string_simple leaves for characters U+0080 to U+00FF).  out must
 * hold 2 * strlen(in) + 1 bytes. */
static void to_modified_utf8(const char *in, char *out) {
    const unsigned char *s = (const unsigned char *)in;
    unsigned char *d = (unsigned char *)out;
    while (*s != 0) {
        unsigned char b = s[0];
        size_t len = 0;
        if (b < 0x80) {
            len = 1;
        } else if (b >= 0xC0 && b <= 0xDF) {
            if ((s[1] & 0xC0) == 0x80 && (b >= 0xC2 || (b == 0xC0 && s[1] == 0x80))) len = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            if ((s[1] & 0xC0) == 0x80 && (s[2] & 0xC0) == 0x80 && (b != 0xE0 || s[1] >= 0xA0)) len = 3;
        }
        if (len == 0) {
            *d++ = (unsigned char)(0xC0 | (b >> 6));
            *d++ = (unsigned char)(0x80 | (b & 0x3F));
            ++s;
        } else {
            memcpy(d, s, len);
            d += len;
            s += len;
        }
    }
    *d = 0;
}

/* One field of a descriptor object: name, JNI type ('B' or 'S') and value. */
struct field_value {
    const char *name;
    char type;
    jshort value;
};

/* Sets the fields in order; stops at a field the object's class lacks,
 * leaving that lookup's NoSuchFieldError pending for the Java caller. */
static void set_fields(JNIEnv *env, jobject object, const struct field_value *fields, size_t count) {
    jclass cls = (*env)->GetObjectClass(env, object);
    for (size_t i = 0; i < count; ++i) {
        const char signature[2] = {fields[i].type, 0};
        jfieldID id = (*env)->GetFieldID(env, cls, fields[i].name, signature);
        if (id == NULL) break;
        if (fields[i].type == 'B') {
            (*env)->SetByteField(env, object, id, (jbyte)fields[i].value);
        } else {
            (*env)->SetShortField(env, object, id, fields[i].value);
        }
    }
    (*env)->DeleteLocalRef(env, cls);
}

#define FIELD_COUNT(a) (sizeof(a) / sizeof((a)[0]))
/* A descriptor byte as a Java byte (128 and above read negative). */
#define B(name, v) {name, 'B', (jshort)(jbyte)(uint8_t)(v)}
/* A 16-bit value as a Java short. */
#define S(name, v) {name, 'S', (jshort)(v)}

/* ---- load-time initialisation -------------------------------------------- */

__attribute__((constructor)) static void natusb_loaded(void) {
    pthread_mutex_lock(&state_lock);
    usb_init();
    init_called = 1;
    pthread_mutex_unlock(&state_lock);
    puts("Linux native USB library loaded.");
    fflush(stdout);
}

/* ---- exported helpers ----------------------------------------------------- */

int probe_devices(void) {
    pthread_mutex_lock(&state_lock);
    int changed = probe_devices_locked();
    pthread_mutex_unlock(&state_lock);
    return changed;
}

struct usb_device *get_device_by_number(int number) {
    pthread_mutex_lock(&state_lock);
    struct usb_device *dev = get_device_by_number_locked(number);
    pthread_mutex_unlock(&state_lock);
    return dev;
}

void add_device_to_map(usb_dev_handle *handle, int device_class) {
    pthread_mutex_lock(&state_lock);
    add_device_to_map_locked(handle, device_class);
    pthread_mutex_unlock(&state_lock);
}

int get_device_class(usb_dev_handle *handle) {
    int device_class = -1;
    pthread_mutex_lock(&state_lock);
    for (struct device_entry *e = device_map; e != NULL; e = e->next) {
        if (e->handle == handle) {
            device_class = e->device_class;
            break;
        }
    }
    pthread_mutex_unlock(&state_lock);
    return device_class;
}

int product_to_class(int product_id) {
    switch (product_id) {
    case 0x1012:
    case 0x1016:
    case 0x1018:
    case 0x101E:
    case 0x1022:
    case 0x2000:
        return 1;
    default:
        return 0;
    }
}

/* ---- opening and closing -------------------------------------------------- */

JNIEXPORT jlong JNICALL Java_com_corvane_keshusb_KeshUSB_NatUSBOpenDevice(JNIEnv *env, jobject self, jint vendor_id,
                                                                          jint product_id, jint number) {
    (void)self;
    pthread_mutex_lock(&state_lock);
    lazy_init_locked();

    struct usb_device *dev = get_device_by_number_locked(number);
    if (dev == NULL) {
        pthread_mutex_unlock(&state_lock);
        throw_io(env, "No Device Found");
        return -1;
    }
    const unsigned vid = dev->descriptor.idVendor;
    const unsigned pid = dev->descriptor.idProduct;
    if ((jint)vid != vendor_id || (jint)pid != product_id) {
        pthread_mutex_unlock(&state_lock);
        throw_io(env, "No Device Matched");
        return -2;
    }
    const char *missing = NULL;
    const struct usb_interface_descriptor *alt = first_altsetting(dev, &missing);
    if (alt == NULL) {
        pthread_mutex_unlock(&state_lock);
        throw_io(env, missing);
        return -1;
    }
    const int interface_number = alt->bInterfaceNumber;

    usb_dev_handle *handle = usb_open(dev);
    if (handle == NULL) {
        int open_errno = errno;
        char text[64];
        snprintf(text, sizeof text, "Failed to open device (Vid: 0x%x, Pid: 0x%x)", vid, pid);
        errno = open_errno;
        perror(text);
        puts("Couldn't open the device.");
        pthread_mutex_unlock(&state_lock);
        throw_io(env, "No Device Found");
        return -1;
    }

    if (usb_claim_interface(handle, interface_number) != 0) {
        fprintf(stderr, "Could not claim device (Vid: 0x%x, Pid: 0x%x, iface: %d)\n", vid, pid, interface_number);
        usb_close(handle);
        puts("The interface could not be claimed.");
        pthread_mutex_unlock(&state_lock);
        throw_io(env, "No Device Found");
        return -1;
    }
    puts("The interface was claimed successfully.");

    struct device_entry *entry = add_device_to_map_locked(handle, product_to_class(product_id));
    if (entry != NULL) {
        entry->open = 1;
        entry->interface_number = interface_number;
    }
    for (size_t i = 0; i < FIELD_COUNT(halt_endpoints); ++i) usb_clear_halt(handle, halt_endpoints[i]);

    pthread_mutex_unlock(&state_lock);
    return (jlong)(intptr_t)handle;
}

JNIEXPORT void JNICALL Java_com_corvane_keshusb_KeshUSB_NatUSBCloseDevice(JNIEnv *env, jobject self, jlong device) {
    (void)env;
    (void)self;
    pthread_mutex_lock(&state_lock);
    lazy_init_locked();
    struct device_entry *entry = NULL;
    if (device != 0 && device != -1) entry = open_entry_locked(to_handle(device));
    if (entry != NULL) {
        entry->open = 0;
        printf("Closing interface %d.\n", entry->interface_number);
        usb_release_interface(entry->handle, entry->interface_number);
        usb_close(entry->handle);
    }
    pthread_mutex_unlock(&state_lock);
}

/* ---- transfers and pipes -------------------------------------------------- */

JNIEXPORT jint JNICALL Java_com_corvane_keshusb_KeshUSB_NatUSBBulkIn(JNIEnv *env, jobject self, jlong device,
                                                                     jint unused, jint endpoint, jbyteArray buffer,
                                                                     jint length) {
    (void)self;
    (void)unused;
    usb_dev_handle *handle = checked_handle(device);
    if (handle == NULL) {
        throw_io(env, "Bad device.");
        return -1;
    }
    if (!transfer_fits(env, buffer, length)) {
        throw_io(env, "Bad transfer length.");
        return -2;
    }
    jbyte *elements = (*env)->GetByteArrayElements(env, buffer, NULL);
    if (elements == NULL) return -2; /* OutOfMemoryError pending */

    int n = usb_bulk_read(handle, endpoint, (char *)elements, length, TRANSFER_TIMEOUT_MS);
    if (n > 0) {
        (*env)->SetByteArrayRegion(env, buffer, 0, length, elements);
        (*env)->ReleaseByteArrayElements(env, buffer, elements, 0);
        return n;
    }
    jclass cls = (*env)->FindClass(env, "java/io/IOException");
    char text[79];
    snprintf(text, sizeof text, "Bulk in failed (usb_bulk_read returned %d for endpoint %d)", n, (int)endpoint);
    (*env)->ReleaseByteArrayElements(env, buffer, elements, 0);
    if (cls != NULL) (*env)->ThrowNew(env, cls, text);
    return -2;
}

JNIEXPORT jint JNICALL Java_com_corvane_keshusb_KeshUSB_NatUSBBulkOut(JNIEnv *env, jobject self, jlong device,
                                                                      jint unused, jint endpoint, jbyteArray buffer,
                                                                      jint length) {
    (void)self;
    (void)unused;
    usb_dev_handle *handle = checked_handle(device);
    if (handle == NULL) {
        throw_io(env, "Bad device.");
        return -1;
    }
    if (!transfer_fits(env, buffer, length)) {
        throw_io(env, "Bad transfer length.");
        return -2;
    }
    jbyte *elements = (*env)->GetByteArrayElements(env, buffer, NULL);
    if (elements == NULL) return -2; /* OutOfMemoryError pending */

    int n = usb_bulk_write(handle, endpoint, (const char *)elements, length, TRANSFER_TIMEOUT_MS);
    if (n > 0) {
        (*env)->ReleaseByteArrayElements(env, buffer, elements, 0);
        return n;
    }
    jclass cls = (*env)->FindClass(env, "java/io/IOException");
    char text[79];
    snprintf(text, sizeof text, "Bulk out failed (usb_bulk_write returned %d for endpoint %d)\n", n, (int)endpoint);
    (*env)->ReleaseByteArrayElements(env, buffer, elements, 0);
    if (cls != NULL) (*env)->ThrowNew(env, cls, text);
    return -2;
}

JNIEXPORT void JNICALL Java_com_corvane_keshusb_KeshUSB_NatUSBResetPipe(JNIEnv *env, jobject self, jlong device,
                                                                        jint unused, jint endpoint) {
    (void)self;
    (void)unused;
    usb_dev_handle *handle = checked_handle(device);
    if (handle == NULL) {
        throw_io(env, "Bad device.");
        return;
    }
    if (usb_clear_halt(handle, (unsigned int)endpoint) != 0) throw_io(env, "Reset failed.");
}

JNIEXPORT void JNICALL Java_com_corvane_keshusb_KeshUSB_NatUSBAbortPipe(JNIEnv *env, jobject self, jlong device,
                                                                        jint a, jint b) {
    (void)env;
    (void)self;
    (void)device;
    (void)a;
    (void)b;
    lazy_init();
}

/* ---- descriptors ---------------------------------------------------------- */

/* Handle test, object test and device lookup of the descriptor methods: the
 * device record of an open handle whose device is still listed.  Returns with
 * state_lock held on success (the caller copies what it needs and unlocks);
 * on failure the lock is released and the exception thrown. */
static struct usb_device *descriptor_device_locked(JNIEnv *env, jlong device, jobject object,
                                                   const char *bad_handle_text) {
    pthread_mutex_lock(&state_lock);
    lazy_init_locked();
    if (device == 0 || device == -1 || open_entry_locked(to_handle(device)) == NULL) {
        pthread_mutex_unlock(&state_lock);
        throw_io(env, bad_handle_text);
        return NULL;
    }
    struct usb_device *dev = usb_device(to_handle(device));
    if (dev == NULL || !device_listed_locked(dev)) {
        pthread_mutex_unlock(&state_lock);
        throw_io(env, bad_handle_text);
        return NULL;
    }
    if (object == NULL) {
        pthread_mutex_unlock(&state_lock);
        throw_io(env, "Bad descriptor object.");
        return NULL;
    }
    return dev;
}

JNIEXPORT void JNICALL Java_com_corvane_keshusb_KeshUSB_NatUSBGetConfigurationDescriptor(JNIEnv *env, jobject self,
                                                                                         jlong device, jint unused,
                                                                                         jobject descriptor) {
    (void)self;
    (void)unused;
    struct usb_device *dev = descriptor_device_locked(env, device, descriptor, "Bad device ID.");
    if (dev == NULL) return;
    const char *missing = NULL;
    const struct usb_config_descriptor *found = first_config(dev, &missing);
    struct usb_config_descriptor c = {0};
    if (found != NULL) c = *found;
    pthread_mutex_unlock(&state_lock);
    if (found == NULL) {
        throw_io(env, missing);
        return;
    }
    const struct field_value fields[] = {
        B("bLength", c.bLength),
        B("bDescriptorType", c.bDescriptorType),
        S("wTotalLength", c.wTotalLength),
        B("bNumInterfaces", c.bNumInterfaces),
        B("bConfigurationValue", c.bConfigurationValue),
        B("iConfiguration", c.iConfiguration),
        B("bmAttributes", c.bmAttributes),
        B("MaxPower", c.MaxPower),
    };
    set_fields(env, descriptor, fields, FIELD_COUNT(fields));
}

JNIEXPORT void JNICALL Java_com_corvane_keshusb_KeshUSB_NatUSBGetDeviceDescriptor(JNIEnv *env, jobject self,
                                                                                  jlong device, jobject descriptor) {
    (void)self;
    struct usb_device *dev = descriptor_device_locked(env, device, descriptor, "Bad device.");
    if (dev == NULL) return;
    const struct usb_device_descriptor d = dev->descriptor;
    pthread_mutex_unlock(&state_lock);
    const struct field_value fields[] = {
        B("bLength", d.bLength),
        B("bDescriptorType", d.bDescriptorType),
        S("bcdUSB", d.bcdUSB),
        B("bDeviceClass", d.bDeviceClass),
        B("bDeviceSubClass", d.bDeviceSubClass),
        B("bDeviceProtocol", d.bDeviceProtocol),
        S("bMaxPacketSize0", (jbyte)d.bMaxPacketSize0), /* signed, then widened */
        S("idVendor", d.idVendor),
        S("idProduct", d.idProduct),
        S("bcdDevice", d.bcdDevice),
        B("iManufacturer", d.iManufacturer),
        B("iProduct", d.iProduct),
        B("iSerialNumber", d.iSerialNumber),
        B("bNumConfigurations", d.bNumConfigurations),
    };
    set_fields(env, descriptor, fields, FIELD_COUNT(fields));
}

JNIEXPORT void JNICALL Java_com_corvane_keshusb_KeshUSB_NatUSBGetInterfaceDescriptor(JNIEnv *env, jobject self,
                                                                                     jlong device, jobject descriptor) {
    (void)self;
    struct usb_device *dev = descriptor_device_locked(env, device, descriptor, "Bad device.");
    if (dev == NULL) return;
    const char *missing = NULL;
    const struct usb_interface_descriptor *found = first_altsetting(dev, &missing);
    struct usb_interface_descriptor a = {0};
    if (found != NULL) a = *found;
    pthread_mutex_unlock(&state_lock);
    if (found == NULL) {
        throw_io(env, missing);
        return;
    }
    const struct field_value fields[] = {
        B("bLength", a.bLength),
        B("bDescriptorType", a.bDescriptorType),
        B("bInterfaceNumber", a.bInterfaceNumber),
        B("bAlternateSetting", a.bAlternateSetting),
        B("bNumEndpoints", a.bNumEndpoints),
        B("bInterfaceClass", a.bInterfaceClass),
        B("bInterfaceSubClass", a.bInterfaceSubClass),
        B("bInterfaceProtocol", a.bInterfaceProtocol),
        B("iInterface", a.iInterface),
    };
    set_fields(env, descriptor, fields, FIELD_COUNT(fields));
}

JNIEXPORT void JNICALL Java_com_corvane_keshusb_KeshUSB_NatUSBGetEndpointDescriptor(JNIEnv *env, jobject self,
                                                                                    jlong device, jint index,
                                                                                    jobject descriptor) {
    (void)self;
    struct usb_device *dev = descriptor_device_locked(env, device, descriptor, "Bad device.");
    if (dev == NULL) return;
    const char *problem = NULL;
    const struct usb_interface_descriptor *alt = first_altsetting(dev, &problem);
    struct usb_endpoint_descriptor e = {0};
    if (alt != NULL) {
        if (alt->endpoint != NULL && index >= 0 && index < alt->bNumEndpoints) {
            e = alt->endpoint[index];
        } else {
            problem = "Bad endpoint index.";
        }
    }
    pthread_mutex_unlock(&state_lock);
    if (problem != NULL) {
        throw_io(env, problem);
        return;
    }
    const struct field_value fields[] = {
        B("bLength", e.bLength),
        B("bDescriptorType", e.bDescriptorType),
        S("bEndpointAddress", (uint8_t)e.bEndpointAddress), /* unsigned: 0 to 255 */
        B("bmAttributes", e.bmAttributes),
        S("wMaxPacketSize", e.wMaxPacketSize),
        B("bInterval", e.bInterval),
    };
    set_fields(env, descriptor, fields, FIELD_COUNT(fields));
}

JNIEXPORT jstring JNICALL Java_com_corvane_keshusb_KeshUSB_NatUSBGetStringDescriptor(JNIEnv *env, jobject self,
                                                                                     jlong device, jint index) {
    (void)self;
    usb_dev_handle *handle = checked_handle(device);
    if (handle == NULL) {
        throw_io(env, "Bad device.");
        return NULL;
    }
    char text[512];
    int n = usb_get_string_simple(handle, index, text, 511);
    if (n <= 0) return (*env)->NewStringUTF(env, "Driver Did Not Return A String");
    text[sizeof text - 1] = 0;
    char converted[2 * sizeof text];
    to_modified_utf8(text, converted);
    return (*env)->NewStringUTF(env, converted);
}
