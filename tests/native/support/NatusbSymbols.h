// libnatusb's exported symbols, taken from the copy that the JVM loaded (the
// library must be loaded already: KeshUSB initialised).
#pragma once

#include <dlfcn.h>
#include <jni.h>

#include <stdexcept>
#include <string>

// Declared only, since just pointers to them are held.
struct usb_dev_handle;
struct usb_device;

namespace nativetest {

// The public shape of an entry of device_map.
struct DeviceEntry {
    // Order and types must match the library's own entry, because entriesBefore walks the
    // library's list through this struct.
    usb_dev_handle* handle;
    int deviceClass;
    DeviceEntry* next;
};

struct Natusb {
    // These point into the library's own data, so reads see its live state.
    int* initCalled;
    DeviceEntry** deviceMap;
    int (*probeDevices)();
    usb_device* (*getDeviceByNumber)(int);
    void (*addDeviceToMap)(usb_dev_handle*, int);
    int (*getDeviceClass)(usb_dev_handle*);
    int (*productToClass)(int);

    // JNI entry points, callable directly with an env and a KeshUSB object as the first two
    // arguments.
    jlong (*open)(JNIEnv*, jobject, jint, jint, jint);
    void (*close)(JNIEnv*, jobject, jlong);
    jint (*bulkIn)(JNIEnv*, jobject, jlong, jint, jint, jbyteArray, jint);
    jint (*bulkOut)(JNIEnv*, jobject, jlong, jint, jint, jbyteArray, jint);
    void (*getDeviceDescriptor)(JNIEnv*, jobject, jlong, jobject);
    jstring (*getStringDescriptor)(JNIEnv*, jobject, jlong, jint);

    // The entries from the head down to (not including) stop.
    int entriesBefore(DeviceEntry* stop) const {
        int n = 0;
        for (DeviceEntry* e = *deviceMap; e && e != stop; e = e->next) ++n;
        return n;
    }

    static Natusb load(const char* path) {
        // RTLD_NOLOAD never loads a second copy: it finds the one the JVM loaded, so these symbols
        // are the ones its calls reach.
        void* lib = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
        if (!lib) throw std::runtime_error(std::string("libnatusb is not loaded: ") + path);
        // Value-initialised, so every pointer starts null before sym fills it.
        Natusb n{};
        sym(lib, "init_called", n.initCalled);
        sym(lib, "device_map", n.deviceMap);
        sym(lib, "probe_devices", n.probeDevices);
        sym(lib, "get_device_by_number", n.getDeviceByNumber);
        sym(lib, "add_device_to_map", n.addDeviceToMap);
        sym(lib, "get_device_class", n.getDeviceClass);
        sym(lib, "product_to_class", n.productToClass);
        sym(lib, "Java_com_corvane_keshusb_KeshUSB_NatUSBOpenDevice", n.open);
        sym(lib, "Java_com_corvane_keshusb_KeshUSB_NatUSBCloseDevice", n.close);
        sym(lib, "Java_com_corvane_keshusb_KeshUSB_NatUSBBulkIn", n.bulkIn);
        sym(lib, "Java_com_corvane_keshusb_KeshUSB_NatUSBBulkOut", n.bulkOut);
        sym(lib, "Java_com_corvane_keshusb_KeshUSB_NatUSBGetDeviceDescriptor", n.getDeviceDescriptor);
        sym(lib, "Java_com_corvane_keshusb_KeshUSB_NatUSBGetStringDescriptor", n.getStringDescriptor);
        dlclose(lib);  // only drops the reference dlopen took; the JVM's stays
        return n;
    }

private:
    template <typename T>
    static void sym(void* lib, const char* name, T& out) {
        // sym throws on any missing export, so a Natusb returned by load has all its pointers set.
        void* p = dlsym(lib, name);
        if (!p) throw std::runtime_error(std::string("libnatusb does not export ") + name);
        out = reinterpret_cast<T>(p);
    }
};

}  // namespace nativetest
