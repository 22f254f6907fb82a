// libnatusb over the machine's own libusb-0.1, with no USB device attached.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NativeTestSupport.h"
#include "NatusbSymbols.h"

using namespace nativetest;

namespace {

constexpr const char* kDriver = "com/corvane/keshusb/NatUSBTestDriver";

// Calls a static method of the test driver with the streams captured; args defaults to none.
Outcome drv(const char* method, const std::vector<Arg>& args = {}) { return call(kDriver, method, args); }

TEST(RealLibusb, LoadsOverTheSystemLibraryAndFindsNoDevice) {
    Outcome load = drv("load");
    EXPECT_EQ(load.out, "Linux native USB library loaded.\n");
    EXPECT_EQ(load.err, "");

    // The libusb-0.1 in this process is the system's, not the test double.
    void* libusb = dlopen("libusb-0.1.so.4", RTLD_NOW | RTLD_NOLOAD);
    // RTLD_NOLOAD only returns a handle to a library already mapped into the process, so null
    // means no libusb-0.1 is loaded at all.
    ASSERT_NE(libusb, nullptr);
    EXPECT_NE(dlsym(libusb, "usb_bulk_read"), nullptr);
    // A library exporting fakeusb_reset would be the test double.
    EXPECT_EQ(dlsym(libusb, "fakeusb_reset"), nullptr);
    dlclose(libusb);

    // Natusb::load needs libnatusb loaded already, which the "load" call above ensures; initCalled
    // of 1 shows its init ran exactly once.
    Natusb natusb = Natusb::load(NATUSB_LIBRARY);
    EXPECT_EQ(*natusb.initCalled, 1);

    // Whatever the busses, no device has such a number: the open fails alike
    // with and without them.  A change is reported at most by the first scan.
    const int numbers[] = {0, 1000000, -1};
    for (int number : numbers) {
        SCOPED_TRACE(number);
        Outcome o = drv("open", {I(0x2457), I(0x1018), I(number)});
        EXPECT_EQ(o.exception, "java.io.IOException: No Device Found");
        EXPECT_EQ(o.err, "");
        if (number == numbers[0]) {
            EXPECT_TRUE(o.out.empty() || o.out == "Detected device change on USB\n") << o.out;
        } else {
            EXPECT_EQ(o.out, "");
        }
    }

    JNIEnv* e = env();
    // The frame releases the class and object references made for the direct call below.
    ASSERT_EQ(e->PushLocalFrame(8), 0);
    jclass cls = e->FindClass("com/corvane/keshusb/KeshUSB");
    jobject usb = e->NewObject(cls, e->GetMethodID(cls, "<init>", "()V"));
    ASSERT_FALSE(e->ExceptionCheck());
    // Calling the exported entry point directly returns -1 and leaves the exception pending, so
    // takeException both reads and clears it.
    EXPECT_EQ(natusb.open(e, usb, 0x2457, 0x1018, 1000000), -1);
    EXPECT_EQ(takeException(e), "java.io.IOException: No Device Found");
    e->PopLocalFrame(nullptr);
    // A failed open adds nothing to device_map.
    EXPECT_EQ(*natusb.deviceMap, nullptr);
}

TEST(RealLibusb, RefusesBadHandlesBeforeReachingLibusb) {
    const struct {
        const char* method;
        std::vector<Arg> args;
        std::string exception;
    } cases[] = {
        {"bulkIn", {J(0), I(0x82), I(8), I(8)}, "java.io.IOException: Bad device."},
        {"bulkOut", {J(-1), I(0x02), Str("0102"), I(2)}, "java.io.IOException: Bad device."},
        {"resetPipe", {J(-2), I(0x82)}, "java.io.IOException: Bad device."},
        {"configurationDescriptor", {J(0), I(0)}, "java.io.IOException: Bad device ID."},
        {"stringDescriptor", {J(0x1234), I(1)}, "java.io.IOException: Bad device."},
        {"abortPipe", {J(0), I(0), I(0)}, ""},
        {"close", {J(-1)}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        Outcome o = drv(c.method, c.args);
        EXPECT_EQ(o.exception, c.exception);
        // A refused handle prints nothing; abortPipe and close on such handles do not even throw.
        EXPECT_EQ(o.out + o.err, "");
    }
}

}  // namespace
