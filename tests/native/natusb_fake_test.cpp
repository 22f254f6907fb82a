// libnatusb, driven from Java through KeshUSB, over the libusb-0.1 test double.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "NativeTestSupport.h"
#include "NatusbSymbols.h"
#include "fakeusb.h"

using namespace nativetest;

namespace {

// In C++ the function usb_device() hides the structure's name.
using UsbDevice = struct usb_device;

// Java test driver class whose static methods every drv() call runs; each test goes through it the
// way an application would go through KeshUSB.
constexpr const char* kDriver = "com/corvane/keshusb/NatUSBTestDriver";
// Outcome.exception holds a thrown exception as class name, colon, space, then message, so io()
// builds the exact expected text for an IOException, e.g. io("Bad device.") gives
// "java.io.IOException: Bad device.".
constexpr const char* kIOException = "java.io.IOException: ";

// Runs a driver method with its output captured; args default to none.
Outcome drv(const char* method, const std::vector<Arg>& args = {}) { return call(kDriver, method, args); }

std::string io(const std::string& message) { return kIOException + message; }

// Repeats one hex byte count times, e.g. hexRun("ee", 3) gives "eeeeee"; the expectations use it
// for the untouched part of the driver's array, which shows as ee bytes in these tests.
std::string hexRun(const char* byteHex, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += byteHex;
    return s;
}

// Turns a handle value seen from Java (a jlong) into the usb_dev_handle pointer the library keys
// its list entries on, going through intptr_t so the conversion is defined on 32-bit and 64-bit
// builds alike.
usb_dev_handle* asHandle(long long h) { return reinterpret_cast<usb_dev_handle*>(static_cast<intptr_t>(h)); }

// What loading libnatusb did, recorded before the first test.
struct LoadRecord {
    // Outcome of the driver's load method, with out and err replaced by the environment's own
    // capture.
    Outcome load;
    // usb_init count before and after loading; -1 means SetUp has not run.
    int initCountBefore = -1;
    int initCountAfter = -1;
    // Call log of the double covering loading alone, since the log is cleared just before.
    std::string calls;
    // Whether the library's list head was still null right after loading.
    bool mapEmpty = false;
    // getDeviceClass's answer for a handle that was never entered, asked while the list is empty.
    int classOnEmptyList = 0;
};
// Filled once by LoadLibrary::SetUp before the first test and only read by the Loading test.
LoadRecord g_load;
// Internal symbols of the loaded library, resolved after Java loaded it, so tests can call and
// inspect them directly.
Natusb g_natusb;

// Runs once per test binary before any test, because loading, and the usb_init it triggers, can
// only be observed the first time.
class LoadLibrary : public ::testing::Environment {
public:
    void SetUp() override {
        // env() starts the JVM, so whatever that startup prints or calls stays out of the capture
        // and out of the call log.
        env();  // the JVM's own start first, outside the capture
        // Clears the log so g_load.calls holds only the calls that loading made.
        fakeusb_clear_calls();
        g_load.initCountBefore = fakeusb_init_count();
        {
            // Stdio is not flushed when the capture ends, so the line appears in out only if the
            // library flushed it itself.
            OutputCapture capture(/*flushStdioAtEnd=*/false);
            g_load.load = callQuietly(kDriver, "load", {});
            // The capture ends before its text is copied into the outcome, so out and err come
            // from the capture and not from callQuietly.
            capture.finish();
            g_load.load.out = capture.out;
            g_load.load.err = capture.err;
        }
        g_load.initCountAfter = fakeusb_init_count();
        g_load.calls = fakeusb_calls();
        // Opens the same library by path after Java loaded it, giving direct access to deviceMap,
        // initCalled and the exported functions.
        g_natusb = Natusb::load(NATUSB_LIBRARY);
        g_load.mapEmpty = *g_natusb.deviceMap == nullptr;
        // 0x1000 was never opened; the expected -1 is the answer for an unknown handle.
        g_load.classOnEmptyList = g_natusb.getDeviceClass(asHandle(0x1000));
    }
};
// Registering through a static initializer makes gtest run the environment before any test; gtest
// owns the object.
const auto* const kLoad = ::testing::AddGlobalTestEnvironment(new LoadLibrary);

TEST(Loading, WritesOneFlushedLineAndInitialisesLibusbOnce) {
    EXPECT_EQ(g_load.load.exception, "");
    EXPECT_EQ(g_load.load.out, "Linux native USB library loaded.\n");
    EXPECT_EQ(g_load.load.err, "");
    // Nothing in this binary ran usb_init before loading, and loading ran it exactly once.
    EXPECT_EQ(g_load.initCountBefore, 0);
    EXPECT_EQ(g_load.initCountAfter, 1);
    // Loading only initialises libusb: no bus or device scan happens until the first open.
    EXPECT_EQ(g_load.calls, "usb_init\n");
    EXPECT_EQ(*g_natusb.initCalled, 1);
    EXPECT_TRUE(g_load.mapEmpty);
    EXPECT_EQ(g_load.classOnEmptyList, -1);
}

// Each test starts from one empty bus "001"; TearDown checks that the test left no handle open and
// never handed libusb a handle that was not open.
class NatUsb : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset forgets everything published by the previous test; the next scan reports that as a
        // change.
        fakeusb_reset();
        bus_ = fakeusb_add_bus("001");
    }

    void TearDown() override {
        // Closes through Java every handle the test still holds, so fakeusb_open_handles() can be
        // expected to be 0.
        for (long long h : opened_) drv("close", {J(h)});
        opened_.clear();
        // Any libusb call with a closed or unknown handle is counted by the double; the call log
        // is printed to show which one.
        EXPECT_EQ(fakeusb_bad_handle_calls(), 0) << fakeusb_calls();
        EXPECT_EQ(fakeusb_open_handles(), 0);
        // usb_init must not run again: reset does not clear this counter, and the library
        // initialises only at load.
        EXPECT_EQ(fakeusb_init_count(), 1);
    }

    // Lets libnatusb's next scan find no change, and starts a fresh call log.
    static void settle() {
        // Runs the library's own scan so the changes made so far are absorbed; the next scan from
        // a Java call then finds 0 changes and prints no change message.
        g_natusb.probeDevices();
        fakeusb_clear_calls();
    }

    // A single device 001/001 on a fresh bus, published.
    UsbDevice* freshDevice(uint16_t vid, uint16_t pid) {
        // Resets again so it can be called once per loop iteration; the previous iteration's
        // device disappears at the settle() below.
        fakeusb_reset();
        bus_ = fakeusb_add_bus("001");
        UsbDevice* dev = fakeusb_add_device(bus_, "001", vid, pid);
        // Publishes the device and clears the log, so each case starts with only its own calls.
        settle();
        return dev;
    }

    // Opens device number with the given IDs through Java and returns the handle parsed from the
    // outcome's value; on an exception it returns 0 and the failed expectation reports it.
    long long openOk(int vid, int pid, int number) {
        Outcome o = drv("open", {I(vid), I(pid), I(number)});
        EXPECT_EQ(o.exception, "");
        if (!o.exception.empty()) return 0;
        long long h = std::stoll(o.value);
        // Recorded so TearDown closes it if the test does not.
        opened_.push_back(h);
        return h;
    }

    Outcome closeNow(long long h) {
        // Only the first matching record is removed, so TearDown does not close this handle a
        // second time.
        for (auto it = opened_.begin(); it != opened_.end(); ++it) {
            if (*it == h) {
                opened_.erase(it);
                break;
            }
        }
        return drv("close", {J(h)});
    }

    // The bus SetUp or freshDevice created; tests add their devices to it.
    usb_bus* bus_ = nullptr;
    // Handles open through Java that TearDown still has to close.
    std::vector<long long> opened_;
};

// ---- numbering and opening ----------------------------------------------------

TEST_F(NatUsb, NumbersDevicesOverAllBussesSkippingThoseWithoutIds) {
    // Numbering covers all busses in order and skips devices whose vendor and product IDs are both
    // 0: 001/002 and 002/001 are skipped, so number 1 is 001/003 and number 2 is 002/004.
    fakeusb_add_device(bus_, "001", 0x2457, 0x1018);
    fakeusb_add_device(bus_, "002", 0, 0);
    fakeusb_add_device(bus_, "003", 0, 0x1022);
    usb_bus* bus2 = fakeusb_add_bus("002");
    fakeusb_add_device(bus2, "001", 0, 0);
    fakeusb_add_device(bus2, "004", 0x1234, 0);
    fakeusb_add_device(bus2, "005", 0x2457, 0x101E);
    settle();

    // opened is null when usb_open must not be called at all.
    struct Case {
        int number, vid, pid;
        const char* opened;  // the device usb_open gets, or null
        std::string exception;
    };
    // Numbers below 0 or past the last numbered device give "No Device Found"; a numbered device
    // whose IDs differ gives "No Device Matched".
    const Case cases[] = {
        {0, 0x2457, 0x1018, "001/001", ""},
        {1, 0, 0x1022, "001/003", ""},
        {2, 0x1234, 0, "002/004", ""},
        {3, 0x2457, 0x101E, "002/005", ""},
        {4, 0x2457, 0x101E, nullptr, io("No Device Found")},
        {-1, 0x2457, 0x1018, nullptr, io("No Device Found")},
        {INT_MAX, 0x2457, 0x1018, nullptr, io("No Device Found")},
        // The IDs only confirm the numbered device; they never select one.
        {1, 0x2457, 0x1018, nullptr, io("No Device Matched")},
        {0, 0x2457, 0x1019, nullptr, io("No Device Matched")},
        // The 16-bit descriptor value is compared with the whole int.
        {0, 0x12457, 0x1018, nullptr, io("No Device Matched")},
        {0, 0x2457, -0xEFE8, nullptr, io("No Device Matched")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("device " + std::to_string(c.number));
        // Cleared per case, so the log shows this case's scan and open only.
        fakeusb_clear_calls();
        Outcome o = drv("open", {I(c.vid), I(c.pid), I(c.number)});
        EXPECT_EQ(o.exception, c.exception);
        EXPECT_EQ(o.err, "");
        std::string calls = fakeusb_calls();
        if (c.opened) {
            EXPECT_EQ(o.out, "The interface was claimed successfully.\n");
            // The usb_open line names bus/file of the device that was actually opened.
            EXPECT_NE(calls.find(std::string("usb_open ") + c.opened + "\n"), std::string::npos) << calls;
            // Closed right away, so each case starts without the previous handle.
            closeNow(std::stoll(o.value));
        } else {
            EXPECT_EQ(o.out, "");
            // Both failures stop after the scan, which finds nothing new after settle(), before
            // any usb_open.
            EXPECT_EQ(calls, "usb_find_busses -> 0\nusb_find_devices -> 0\n");
        }
    }
}

// The change message is printed when usb_find_busses or usb_find_devices reports a nonzero count;
// a quiet scan prints nothing.
TEST_F(NatUsb, ReportsAChangeOnlyWhenBussesOrDevicesCameOrWent) {
    fakeusb_add_device(bus_, "001", 0x2457, 0x1018);
    const std::string changed = "Detected device change on USB\n";
    const std::string claimed = "The interface was claimed successfully.\n";

    // The first scan finds the new bus: the message comes before anything else.
    Outcome first = drv("open", {I(0x2457), I(0x1018), I(0)});
    // SetUp published a bus and this test a device without settle(), so this first scan reports a
    // change.
    ASSERT_EQ(first.exception, "");
    opened_.push_back(std::stoll(first.value));
    EXPECT_EQ(first.out, changed + claimed);

    // Number 5 exists in no case here: the open serves only to make the library scan, and its
    // result is always "No Device Found".
    Outcome unchanged = drv("open", {I(0x2457), I(0x1018), I(5)});
    EXPECT_EQ(unchanged.exception, io("No Device Found"));
    EXPECT_EQ(unchanged.out, "");

    // The added device is published at this scan and counted as a change.
    UsbDevice* added = fakeusb_add_device(bus_, "002", 0x2457, 0x1016);
    Outcome afterAdding = drv("open", {I(0x2457), I(0x1018), I(5)});
    EXPECT_EQ(afterAdding.out, changed);
    // The removed device is unlinked at the next scan, which again counts a change.
    fakeusb_remove_device(added);
    Outcome afterRemoving = drv("open", {I(0x2457), I(0x1018), I(5)});
    EXPECT_EQ(afterRemoving.out, changed);
    // Nothing changed since the last scan, so no message.
    Outcome quietAgain = drv("open", {I(0x2457), I(0x1018), I(5)});
    EXPECT_EQ(quietAgain.out, "");
    for (const Outcome* o : {&afterAdding, &afterRemoving, &quietAgain}) {
        EXPECT_EQ(o->exception, io("No Device Found"));
        EXPECT_EQ(o->err, "");
    }
}

// The interface number is read from the first alternate setting, and open clears halts on several
// endpoints before entering the handle in the list.
TEST_F(NatUsb, OpenClaimsTheFirstInterfaceClearsHaltsInOrderAndEntersTheHandle) {
    UsbDevice* dev = fakeusb_add_device(bus_, "007", 0x2457, 0x1018);
    // 3 instead of the default 0, to show that the claim and the later release both use this
    // number.
    dev->config[0].interface[0].altsetting[0].bInterfaceNumber = 3;
    // Both clear-halt failures are ignored: the open still succeeds with no error text.
    fakeusb_clear_halt_result(dev, 0x01, -19);  // failures to clear a halt are ignored
    fakeusb_clear_halt_result(dev, 0x82, -32);
    settle();
    DeviceEntry* head = *g_natusb.deviceMap;

    Outcome o = drv("open", {I(0x2457), I(0x1018), I(0)});
    ASSERT_EQ(o.exception, "");
    long long h = std::stoll(o.value);
    opened_.push_back(h);
    EXPECT_EQ(o.out, "The interface was claimed successfully.\n");
    EXPECT_EQ(o.err, "");
    // The halts are cleared on nine addresses in this order, although the device's descriptor
    // lists only 0x02 and 0x82.
    EXPECT_EQ(std::string(fakeusb_calls()),
              "usb_find_busses -> 0\nusb_find_devices -> 0\nusb_open 001/007\nusb_claim_interface 3\n"
              "usb_clear_halt 0x01\nusb_clear_halt 0x02\nusb_clear_halt 0x04\nusb_clear_halt 0x82\n"
              "usb_clear_halt 0x86\nusb_clear_halt 0x87\nusb_clear_halt 0x81\nusb_clear_halt 0x07\n"
              "usb_clear_halt 0x88\n");
    // entriesBefore(head) counts entries placed in front of the list head taken before the open:
    // exactly one new entry, at the front.
    ASSERT_EQ(g_natusb.entriesBefore(head), 1);
    EXPECT_EQ((*g_natusb.deviceMap)->handle, asHandle(h));
    // Product 0x1018 maps to class 1.
    EXPECT_EQ(g_natusb.getDeviceClass(asHandle(h)), 1);

    fakeusb_clear_calls();
    Outcome closed = closeNow(h);
    EXPECT_EQ(closed.exception, "");
    EXPECT_EQ(closed.out, "Closing interface 3.\n");
    EXPECT_EQ(closed.err, "");
    // Close releases the claimed interface before usb_close.
    EXPECT_EQ(std::string(fakeusb_calls()), "usb_release_interface 3\nusb_close\n");
    // The entry stays and still answers.
    EXPECT_EQ(g_natusb.entriesBefore(head), 1);
    EXPECT_EQ(g_natusb.getDeviceClass(asHandle(h)), 1);

    // A closed handle is not closed again.
    fakeusb_clear_calls();
    // The library remembers the handle as closed and makes no libusb call and prints nothing.
    Outcome again = drv("close", {J(h)});
    EXPECT_EQ(again.out, "");
    EXPECT_EQ(std::string(fakeusb_calls()), "");

    // Opening the same device again adds a second entry.
    long long second = openOk(0x2457, 0x1018, 0);
    EXPECT_EQ(g_natusb.entriesBefore(head), 2);
    EXPECT_EQ((*g_natusb.deviceMap)->handle, asHandle(second));
}

// Each listed product ID maps to class 1 and every other ID to 0; getDeviceClass after an open
// must agree with productToClass.
TEST_F(NatUsb, EntersTheDeviceClassOfTheRequestedProduct) {
    const struct {
        int pid;
        int deviceClass;
    } cases[] = {{0x1012, 1}, {0x1016, 1}, {0x1018, 1}, {0x101E, 1}, {0x1022, 1},
                 {0x2000, 1}, {0x1013, 0}, {0x1000, 0}, {0x0000, 0}, {0xFFFF, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pid);
        // A fresh single device per case, so number 0 always opens the device with this case's
        // product ID.
        freshDevice(0x2457, static_cast<uint16_t>(c.pid));
        long long h = openOk(0x2457, c.pid, 0);
        EXPECT_EQ(g_natusb.getDeviceClass(asHandle(h)), c.deviceClass);
        // Java's pid is an int: 0xFFFF here is the positive int 65535, not -1.
        EXPECT_EQ(g_natusb.productToClass(c.pid), c.deviceClass);
        closeNow(h);
    }
    // Values outside the listed ones, including -1 and IDs above 16 bits such as 0x11018, map to
    // 0.
    for (int pid : {-1, 0x11018, 0x12000, INT_MIN}) EXPECT_EQ(g_natusb.productToClass(pid), 0) << pid;
}

// Each failed open leaves no list entry; only a failing usb_open or claim prints text, while a
// missing descriptor part gives its own message and no libusb call.
TEST_F(NatUsb, OpenFailuresExplainThemselvesAndEnterNothing) {
    const std::string scan = "usb_find_busses -> 0\nusb_find_devices -> 0\n";
    struct Case {
        const char* name;
        std::function<void(UsbDevice*)> arrange;
        std::string exception, out, err, calls;
    };
    // A failing usb_open prints errno's text with the IDs in lowercase hex; a refused claim closes
    // the device again; a stripped descriptor tree is caught before usb_open, so the log ends
    // after the scan.
    const Case cases[] = {
        {"open fails", [](UsbDevice* d) { fakeusb_fail_open(d, EACCES); }, io("No Device Found"),
         "Couldn't open the device.\n", "Failed to open device (Vid: 0x2457, Pid: 0x101e): Permission denied\n",
         scan + "usb_open 001/001 -> fails\n"},
        {"claim refused", [](UsbDevice* d) { fakeusb_claim_result(d, -EBUSY); }, io("No Device Found"),
         "The interface could not be claimed.\n", "Could not claim device (Vid: 0x2457, Pid: 0x101e, iface: 0)\n",
         scan + "usb_open 001/001\nusb_claim_interface 0\nusb_close\n"},
        {"no configuration", [](UsbDevice* d) { fakeusb_strip(d, FAKEUSB_NO_CONFIG); },
         io("Device has no configuration."), "", "", scan},
        {"no interface", [](UsbDevice* d) { fakeusb_strip(d, FAKEUSB_NO_INTERFACE); },
         io("Device has no interface."), "", "", scan},
        {"no alternate setting", [](UsbDevice* d) { fakeusb_strip(d, FAKEUSB_NO_ALTSETTING); },
         io("Device has no interface."), "", "", scan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UsbDevice* dev = freshDevice(0x2457, 0x101E);
        c.arrange(dev);
        // The head before the open; entriesBefore(head) must stay 0.
        DeviceEntry* head = *g_natusb.deviceMap;
        Outcome o = drv("open", {I(0x2457), I(0x101E), I(0)});
        EXPECT_EQ(o.exception, c.exception);
        EXPECT_EQ(o.out, c.out);
        EXPECT_EQ(o.err, c.err);
        EXPECT_EQ(std::string(fakeusb_calls()), c.calls);
        EXPECT_EQ(g_natusb.entriesBefore(head), 0);
    }
}

// The exported functions return -1 or -2 together with the pending exception, which Java never
// sees as a return value.
TEST_F(NatUsb, FailurePathsReturnTheirMarksBesideTheException) {
    // Java never sees a native result together with an exception, so the
    // exported functions are called directly here.
    fakeusb_add_device(bus_, "001", 0x2457, 0x101E);
    UsbDevice* refusing = fakeusb_add_device(bus_, "002", 0x2457, 0x1016);
    fakeusb_claim_result(refusing, -EBUSY);
    UsbDevice* unopenable = fakeusb_add_device(bus_, "003", 0x2457, 0x1012);
    fakeusb_fail_open(unopenable, ENODEV);
    settle();

    // A local frame holds the references made here and is popped at the end, so none outlive the
    // test.
    JNIEnv* e = env();
    ASSERT_EQ(e->PushLocalFrame(16), 0);
    jclass cls = e->FindClass("com/corvane/keshusb/KeshUSB");
    jobject usb = e->NewObject(cls, e->GetMethodID(cls, "<init>", "()V"));
    // 16 bytes, so lengths above 16 are out of range.
    jbyteArray array = e->NewByteArray(16);
    jclass objectClass = e->FindClass("java/lang/Object");
    // A plain Object lacks the descriptor fields, to show which error reaches Java.
    jobject plainObject = e->NewObject(objectClass, e->GetMethodID(objectClass, "<init>", "()V"));
    ASSERT_FALSE(e->ExceptionCheck());
    // Swallows the messages the failing opens print.
    OutputCapture quiet;

    // Number 9 is past the only three devices: -1; device 1 exists with other IDs: -2; device 1
    // with its IDs but a refused claim: -1; device 2 failing usb_open: -1.
    EXPECT_EQ(g_natusb.open(e, usb, 0x2457, 0x101E, 9), -1);
    EXPECT_EQ(takeException(e), io("No Device Found"));
    EXPECT_EQ(g_natusb.open(e, usb, 0x2457, 0x101E, 1), -2);
    EXPECT_EQ(takeException(e), io("No Device Matched"));
    EXPECT_EQ(g_natusb.open(e, usb, 0x2457, 0x1016, 1), -1);
    EXPECT_EQ(takeException(e), io("No Device Found"));
    EXPECT_EQ(g_natusb.open(e, usb, 0x2457, 0x1012, 2), -1);
    EXPECT_EQ(takeException(e), io("No Device Found"));

    // Device 0 opens; its handle is positive.
    jlong h = g_natusb.open(e, usb, 0x2457, 0x101E, 0);
    EXPECT_EQ(takeException(e), "");
    EXPECT_GT(h, 0);

    // -1 marks a refused handle; -2 marks a transfer failure, such as 0x81, which has no read set
    // up and so times out with -110, or a length of 17 past the 16-byte array.
    EXPECT_EQ(g_natusb.bulkIn(e, usb, -1, 0, 0x82, array, 16), -1);
    EXPECT_EQ(takeException(e), io("Bad device."));
    EXPECT_EQ(g_natusb.bulkIn(e, usb, h, 0, 0x81, array, 16), -2);  // nothing to read: -110
    EXPECT_EQ(takeException(e), io("Bulk in failed (usb_bulk_read returned -110 for endpoint 129)"));
    EXPECT_EQ(g_natusb.bulkIn(e, usb, h, 0, 0x82, array, 17), -2);
    EXPECT_EQ(takeException(e), io("Bad transfer length."));
    // Handle 0 is refused with -1; a good write returns the byte count; a negative length gives
    // -2.
    EXPECT_EQ(g_natusb.bulkOut(e, usb, 0, 0, 0x02, array, 16), -1);
    EXPECT_EQ(takeException(e), io("Bad device."));
    EXPECT_EQ(g_natusb.bulkOut(e, usb, h, 0, 0x02, array, 16), 16);
    EXPECT_EQ(takeException(e), "");
    EXPECT_EQ(g_natusb.bulkOut(e, usb, h, 0, 0x02, array, -3), -2);
    EXPECT_EQ(takeException(e), io("Bad transfer length."));
    // A refused handle gives null, not a string.
    EXPECT_EQ(g_natusb.getStringDescriptor(e, usb, -1, 1), nullptr);
    EXPECT_EQ(takeException(e), io("Bad device."));
    // A descriptor object without the fields: the lookup's error is what Java gets.
    g_natusb.getDeviceDescriptor(e, usb, h, plainObject);
    std::string missingField = takeException(e);
    EXPECT_EQ(missingField.rfind("java.lang.NoSuchFieldError: ", 0), 0u) << missingField;
    EXPECT_NE(missingField.find("bLength"), std::string::npos) << missingField;

    // Closing the open handle here keeps the open-handle count at 0 for TearDown.
    g_natusb.close(e, usb, h);
    EXPECT_EQ(takeException(e), "");
    quiet.finish();
    e->PopLocalFrame(nullptr);
}

// ---- the device list ------------------------------------------------------------

TEST_F(NatUsb, DeviceListKeepsEveryEntryNewestFirst) {
    // Made-up handle values: only entered in the list, never opened.
    usb_dev_handle* a = asHandle(0xA000);
    usb_dev_handle* b = asHandle(0xB000);
    usb_dev_handle* c = asHandle(0xC000);
    DeviceEntry* head = *g_natusb.deviceMap;
    EXPECT_EQ(g_natusb.getDeviceClass(a), -1);  // never entered

    OutputCapture capture;
    // A null handle and classes 2 and -1 are refused silently: nothing printed and no entry made.
    g_natusb.addDeviceToMap(nullptr, 1);
    g_natusb.addDeviceToMap(a, 2);
    g_natusb.addDeviceToMap(a, -1);
    capture.finish();
    EXPECT_EQ(capture.out, "");
    EXPECT_EQ(capture.err, "");
    EXPECT_EQ(g_natusb.entriesBefore(head), 0);

    // Each accepted call adds an entry at the front, so three calls give three entries.
    g_natusb.addDeviceToMap(c, 1);
    g_natusb.addDeviceToMap(b, 0);
    g_natusb.addDeviceToMap(a, 1);
    EXPECT_EQ(g_natusb.entriesBefore(head), 3);
    EXPECT_EQ(g_natusb.getDeviceClass(a), 1);
    EXPECT_EQ(g_natusb.getDeviceClass(b), 0);
    EXPECT_EQ(g_natusb.getDeviceClass(c), 1);
    // A handle already listed is entered again rather than updated; lookups go from the front, so
    // the newest entry answers.
    g_natusb.addDeviceToMap(a, 0);
    EXPECT_EQ(g_natusb.getDeviceClass(a), 0);  // the newer entry answers
    EXPECT_EQ(g_natusb.entriesBefore(head), 4);

    // Entered by hand is not opened here: Java's calls still refuse it.
    Outcome o = drv("bulkIn", {J(0xA000), I(0x82), I(8), I(8)});
    EXPECT_EQ(o.exception, io("Bad device."));
    EXPECT_EQ(std::string(fakeusb_calls()), "");
}

// ---- handles --------------------------------------------------------------------

TEST_F(NatUsb, RefusesEveryHandleItHasNotOpenAndNeverPassesItOn) {
    // Every data and descriptor call refuses handles the library did not open, including one it
    // closed, and makes no libusb call with them; abortPipe and close raise nothing.
    fakeusb_add_device(bus_, "001", 0x2457, 0x101E);
    settle();
    // An open handle is kept beside the refused ones, so the refusals cannot come from having
    // nothing open.
    openOk(0x2457, 0x101E, 0);  // an open device beside them
    // Opened and closed again: a real handle value that is no longer open.
    long long closed = openOk(0x2457, 0x101E, 0);
    closeNow(closed);

    // Descriptor objects with every field 0, as the driver reads them back when the library filled
    // nothing.
    const std::string zeroConfiguration =
        "bLength=0 bDescriptorType=0 wTotalLength=0 bNumInterfaces=0 bConfigurationValue=0 iConfiguration=0 "
        "bmAttributes=0 MaxPower=0";
    const std::string zeroDevice =
        "bLength=0 bDescriptorType=0 bcdUSB=0 bDeviceClass=0 bDeviceSubClass=0 bDeviceProtocol=0 "
        "bMaxPacketSize0=0 idVendor=0 idProduct=0 bcdDevice=0 iManufacturer=0 iProduct=0 iSerialNumber=0 "
        "bNumConfigurations=0";
    const std::string zeroInterface =
        "bLength=0 bDescriptorType=0 bInterfaceNumber=0 bAlternateSetting=0 bNumEndpoints=0 bInterfaceClass=0 "
        "bInterfaceSubClass=0 bInterfaceProtocol=0 iInterface=0";
    const std::string zeroEndpoint =
        "bLength=0 bDescriptorType=0 bEndpointAddress=0 bmAttributes=0 wMaxPacketSize=0 bInterval=0";

    struct Method {
        const char* name;
        std::function<std::vector<Arg>(long long)> args;
        std::string exception;
        std::string untouched;  // the descriptor object afterwards, for descriptor methods
    };
    // Only configurationDescriptor says "Bad device ID." instead of "Bad device.".
    const Method methods[] = {
        {"bulkIn", [](long long h) { return std::vector<Arg>{J(h), I(0x82), I(16), I(16)}; }, io("Bad device."), ""},
        {"bulkOut", [](long long h) { return std::vector<Arg>{J(h), I(0x02), Str("01020304"), I(4)}; },
         io("Bad device."), ""},
        {"resetPipe", [](long long h) { return std::vector<Arg>{J(h), I(0x82)}; }, io("Bad device."), ""},
        {"configurationDescriptor", [](long long h) { return std::vector<Arg>{J(h), I(0)}; }, io("Bad device ID."),
         zeroConfiguration},
        {"deviceDescriptor", [](long long h) { return std::vector<Arg>{J(h)}; }, io("Bad device."), zeroDevice},
        {"interfaceDescriptor", [](long long h) { return std::vector<Arg>{J(h)}; }, io("Bad device."),
         zeroInterface},
        {"endpointDescriptor", [](long long h) { return std::vector<Arg>{J(h), I(0)}; }, io("Bad device."),
         zeroEndpoint},
        {"stringDescriptor", [](long long h) { return std::vector<Arg>{J(h), I(1)}; }, io("Bad device."), ""},
        // The abort tests no handle and does nothing; the close ignores what it did not open.
        {"abortPipe", [](long long h) { return std::vector<Arg>{J(h), I(0x82), I(0)}; }, "", ""},
        {"close", [](long long h) { return std::vector<Arg>{J(h)}; }, "", ""},
    };
    // Zero, negative and arbitrary values, and the handle closed above.
    const long long handles[] = {0, -1, -2, 0x1234, closed};
    for (const Method& m : methods) {
        for (long long h : handles) {
            SCOPED_TRACE(std::string(m.name) + " with handle " + std::to_string(h));
            fakeusb_clear_calls();
            Outcome o = drv(m.name, m.args(h));
            EXPECT_EQ(o.exception, m.exception);
            EXPECT_EQ(o.out, "");
            EXPECT_EQ(o.err, "");
            // No libusb call at all; TearDown's bad-handle count checks the same from the double's
            // side.
            EXPECT_EQ(std::string(fakeusb_calls()), "");
            // Only the descriptor methods fill an object that lastDescriptor can show.
            if (!m.untouched.empty()) {
            EXPECT_EQ(drv("lastDescriptor").value, m.untouched);
        }
        }
    }
}

// Removing a device that is still open frees its record at the next scan; the handle keeps working
// through libusb, while calls that need the record are refused.
TEST_F(NatUsb, KeepsWorkingWhenARescanFreesAnOpenDevice) {
    UsbDevice* leaving = fakeusb_add_device(bus_, "001", 0x2457, 0x1018);
    // A distinct interface number, to show the close still knows it after the record is gone.
    leaving->config[0].interface[0].altsetting[0].bInterfaceNumber = 2;
    fakeusb_add_device(bus_, "002", 0x2457, 0x101E);
    settle();
    long long h = openOk(0x2457, 0x1018, 0);

    fakeusb_remove_device(leaving);
    // The removed device no longer takes number 0, so 002 opens as number 0, after the change
    // message.
    Outcome rescan = drv("open", {I(0x2457), I(0x101E), I(0)});  // renumbered: now device 0
    ASSERT_EQ(rescan.exception, "");
    opened_.push_back(std::stoll(rescan.value));
    EXPECT_EQ(rescan.out, "Detected device change on USB\nThe interface was claimed successfully.\n");

    // The device record is gone; the handle is still open.
    EXPECT_EQ(drv("deviceDescriptor", {J(h)}).exception, io("Bad device."));
    // The transfer still reaches libusb with the open handle; -19 is what the double returns for a
    // device that is gone.
    EXPECT_EQ(drv("bulkIn", {J(h), I(0x82), I(8), I(8)}).exception,
              io("Bulk in failed (usb_bulk_read returned -19 for endpoint 130)"));
    fakeusb_clear_calls();
    Outcome closed = closeNow(h);
    // The interface number is kept beyond the freed record, so it is still released before
    // usb_close.
    EXPECT_EQ(closed.out, "Closing interface 2.\n");
    EXPECT_EQ(std::string(fakeusb_calls()), "usb_release_interface 2\nusb_close\n");
}

// ---- transfers and pipes ----------------------------------------------------------

TEST_F(NatUsb, BulkInPutsWhatArrivedAtTheFrontOfTheArray) {
    UsbDevice* dev = freshDevice(0x2457, 0x101E);
    // Endpoint 0x82 returns 10 bytes for any read.
    fakeusb_bulk_in(dev, 0x82, "0123456789", 10, 10);
    long long h = openOk(0x2457, 0x101E, 0);
    fakeusb_clear_calls();

    // A 512-byte array and a requested length of 64: libusb is asked for 64 bytes with a time-out
    // of 1000000000, and the call returns the 10 that arrived.
    Outcome o = drv("bulkIn", {J(h), I(0x82), I(512), I(64)});
    EXPECT_EQ(o.exception, "");
    EXPECT_EQ(o.value, "10");
    EXPECT_EQ(o.out + o.err, "");
    EXPECT_EQ(std::string(fakeusb_calls()), "usb_bulk_read ep=130 size=64 timeout=1000000000\n");
    // The ten bytes of "0123456789" in hex at the front, and the other 502 bytes left untouched.
    EXPECT_EQ(drv("lastBuffer").value, "30313233343536373839" + hexRun("ee", 502));

    // An array of exactly the received size is filled completely.
    Outcome whole = drv("bulkIn", {J(h), I(0x82), I(10), I(10)});
    EXPECT_EQ(whole.value, "10");
    EXPECT_EQ(drv("lastBuffer").value, "30313233343536373839");
}

// A failing read still leaves the bytes it got in the array, so "abc" before -110 shows as 616263;
// a result of 0 counts as a failure too; lengths past the array or negative are refused before any
// read.
TEST_F(NatUsb, BulkInFailuresRaiseTheirTextAndStillHandBackTheBytes) {
    UsbDevice* dev = freshDevice(0x2457, 0x101E);
    long long h = openOk(0x2457, 0x101E, 0);
    struct Case {
        int endpoint;
        const char* data;  // what the device writes before the result
        int result;
        int arrayLength, length;
        bool transferred;  // usb_bulk_read is called
        std::string exception;
        std::string buffer;
    };
    const Case cases[] = {
        {130, "abc", -110, 8, 8, true, io("Bulk in failed (usb_bulk_read returned -110 for endpoint 130)"),
         "616263eeeeeeeeee"},
        {129, "", 0, 4, 4, true, io("Bulk in failed (usb_bulk_read returned 0 for endpoint 129)"), "eeeeeeee"},
        {INT_MIN, "", INT_MIN, 4, 4, true,
         io("Bulk in failed (usb_bulk_read returned -2147483648 for endpoint -2147483648)"), "eeeeeeee"},
        {130, "abc", 3, 16, 17, false, io("Bad transfer length."), hexRun("ee", 16)},
        {130, "abc", 3, 16, -1, false, io("Bad transfer length."), hexRun("ee", 16)},
        {130, "abc", 3, 0, 1, false, io("Bad transfer length."), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exception + " " + std::to_string(c.length));
        // Each case sets its endpoint's read anew, replacing any earlier setting there.
        fakeusb_bulk_in(dev, c.endpoint, c.data, static_cast<int>(std::strlen(c.data)), c.result);
        fakeusb_clear_calls();
        Outcome o = drv("bulkIn", {J(h), I(c.endpoint), I(c.arrayLength), I(c.length)});
        EXPECT_EQ(o.exception, c.exception);
        EXPECT_EQ(drv("lastBuffer").value, c.buffer);
        // Only the length checks prevent usb_bulk_read; every other case calls it.
        EXPECT_EQ(std::string(fakeusb_calls()).find("usb_bulk_read") != std::string::npos, c.transferred);
    }
    // A null array is reported as a bad length.
    Outcome noArray = drv("bulkNull", {J(h), Str("in"), I(0x82), I(0)});
    EXPECT_EQ(noArray.exception, io("Bad transfer length."));
}

// The requested length, not the array's, decides how many bytes are written; any result other than
// a positive count raises an exception with the result and endpoint in it.
TEST_F(NatUsb, BulkOutHandsTheBytesToTheDeviceOrRaisesItsText) {
    UsbDevice* dev = freshDevice(0x2457, 0x101E);
    long long h = openOk(0x2457, 0x101E, 0);
    // Endpoints 1, 3 and INT_MIN fail with -5, 0 and INT_MIN; endpoint 2 keeps the default and
    // returns the size.
    fakeusb_bulk_out_result(dev, 1, -5);
    fakeusb_bulk_out_result(dev, 3, 0);
    fakeusb_bulk_out_result(dev, INT_MIN, INT_MIN);

    struct Case {
        int endpoint;
        const char* hex;
        int length;
        std::string value, exception;
        std::string written;  // what the device got, in hexadecimal
    };
    // Writing 3 of 5 bytes sends a1b2c3 and returns 3; failed writes still deliver their bytes;
    // these messages end with a newline, unlike bulk in's.
    const Case cases[] = {
        {2, "0102030405", 5, "5", "", "0102030405"},
        {2, "a1b2c3d4e5", 3, "3", "", "a1b2c3"},
        {1, "0102", 2, "", io("Bulk out failed (usb_bulk_write returned -5 for endpoint 1)\n"), "0102"},
        {3, "0102", 2, "", io("Bulk out failed (usb_bulk_write returned 0 for endpoint 3)\n"), "0102"},
        // 79 characters with the newline: the text is cut to 78.
        {INT_MIN, "0102", 2, "", io("Bulk out failed (usb_bulk_write returned -2147483648 for endpoint -2147483648)"),
         "0102"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endpoint);
        fakeusb_clear_calls();
        Outcome o = drv("bulkOut", {J(h), I(c.endpoint), Str(c.hex), I(c.length)});
        EXPECT_EQ(o.value, c.value);
        EXPECT_EQ(o.exception, c.exception);
        // The size logged is the requested length, not the array length.
        EXPECT_EQ(std::string(fakeusb_calls()), "usb_bulk_write ep=" + std::to_string(c.endpoint) +
                                                    " size=" + std::to_string(c.length) + " timeout=1000000000\n");
        int length = 0;
        // The bytes the double kept from the last write on this endpoint, turned into hex below.
        const unsigned char* written = fakeusb_last_bulk_out(dev, c.endpoint, &length);
        std::string hex;
        for (int i = 0; i < length; ++i) {
            char byte[3];
            std::snprintf(byte, sizeof byte, "%02x", written[i]);
            hex += byte;
        }
        EXPECT_EQ(hex, c.written);
        // The library does not change the Java array when writing.
        EXPECT_EQ(drv("lastBuffer").value, c.hex);  // the array is unchanged
    }

    fakeusb_clear_calls();
    // 5 is past the four-byte array and -1 is negative; both fail before usb_bulk_write, as does a
    // null array.
    for (int length : {5, -1}) {
        EXPECT_EQ(drv("bulkOut", {J(h), I(2), Str("01020304"), I(length)}).exception, io("Bad transfer length."));
    }
    EXPECT_EQ(drv("bulkNull", {J(h), Str("out"), I(2), I(0)}).exception, io("Bad transfer length."));
    EXPECT_EQ(std::string(fakeusb_calls()), "");
}

// resetPipe clears the halt on exactly the endpoint given, and any nonzero result, positive 1
// included, raises "Reset failed."; abortPipe calls nothing.
TEST_F(NatUsb, ResetPipeClearsTheHaltAndAbortDoesNothing) {
    UsbDevice* dev = freshDevice(0x2457, 0x101E);
    // 0x82 keeps the default result 0 and succeeds.
    fakeusb_clear_halt_result(dev, 0x81, -32);
    fakeusb_clear_halt_result(dev, 0x03, 1);
    long long h = openOk(0x2457, 0x101E, 0);
    const struct {
        int endpoint;
        std::string exception;
    } cases[] = {{0x82, ""}, {0x81, io("Reset failed.")}, {0x03, io("Reset failed.")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.endpoint);
        fakeusb_clear_calls();
        Outcome o = drv("resetPipe", {J(h), I(c.endpoint)});
        EXPECT_EQ(o.exception, c.exception);
        EXPECT_EQ(o.out + o.err, "");
        char expected[64];
        // The log shows the address in two-digit hex, e.g. 0x81 as "usb_clear_halt 0x81".
        std::snprintf(expected, sizeof expected, "usb_clear_halt 0x%02x\n", c.endpoint);
        EXPECT_EQ(std::string(fakeusb_calls()), expected);
    }
    fakeusb_clear_calls();
    // Aborting makes no libusb call and raises nothing.
    Outcome abort = drv("abortPipe", {J(h), I(0x82), I(0)});
    EXPECT_EQ(abort.exception, "");
    EXPECT_EQ(abort.out + abort.err, "");
    EXPECT_EQ(std::string(fakeusb_calls()), "");
}

// ---- descriptors ------------------------------------------------------------------

TEST_F(NatUsb, DescriptorsCarryEachFieldWithItsWidthAndSign) {
    // Vendor 0x8123 and product 0xFFFF both have the top bit set, to show the 16-bit sign.
    UsbDevice* dev = freshDevice(0x8123, 0xFFFF);
    usb_device_descriptor& d = dev->descriptor;
    d.bcdUSB = 0x0110;
    d.bDeviceClass = 0xFF;
    d.bDeviceSubClass = 0x80;
    d.bDeviceProtocol = 0x01;
    d.bMaxPacketSize0 = 64;
    d.bcdDevice = 0x8001;
    d.iSerialNumber = 0x83;
    usb_config_descriptor& c = dev->config[0];
    c.wTotalLength = 0x0120;
    c.iConfiguration = 4;
    c.bmAttributes = 0xC0;
    c.MaxPower = 250;
    usb_interface_descriptor& a = c.interface[0].altsetting[0];
    a.bInterfaceNumber = 3;
    a.bInterfaceSubClass = 0x12;
    a.bInterfaceProtocol = 0x34;
    a.iInterface = 5;
    // Fields in libusb-0.1 order: length, type, address, attributes, max packet size, interval,
    // refresh, synch address, extra and its length.
    const usb_endpoint_descriptor endpoints[2] = {
        {7, 5, 0x02, 2, 512, 0, 0, 0, nullptr, 0},
        {7, 5, 0x82, 2, 0x8040, 0xFF, 0, 0, nullptr, 0},
    };
    // Copied into the first alternate setting; bNumEndpoints becomes 2.
    fakeusb_set_endpoints(dev, endpoints, 2);
    long long h = openOk(0x8123, 0xFFFF, 0);

    struct Case {
        const char* method;
        std::vector<Arg> args;
        std::string exception, fields;
    };
    // Endpoint indexes 2 and -1 lie outside the two endpoints: an exception, and the object keeps
    // its zeros.
    const Case cases[] = {
        {"deviceDescriptor", {J(h)}, "",
         "bLength=18 bDescriptorType=1 bcdUSB=272 bDeviceClass=-1 bDeviceSubClass=-128 bDeviceProtocol=1 "
         "bMaxPacketSize0=64 idVendor=-32477 idProduct=-1 bcdDevice=-32767 iManufacturer=1 iProduct=2 "
         "iSerialNumber=-125 bNumConfigurations=1"},
        // Always the first configuration, whatever the index says.
        {"configurationDescriptor", {J(h), I(0)}, "",
         "bLength=9 bDescriptorType=2 wTotalLength=288 bNumInterfaces=1 bConfigurationValue=1 iConfiguration=4 "
         "bmAttributes=-64 MaxPower=-6"},
        {"configurationDescriptor", {J(h), I(5)}, "",
         "bLength=9 bDescriptorType=2 wTotalLength=288 bNumInterfaces=1 bConfigurationValue=1 iConfiguration=4 "
         "bmAttributes=-64 MaxPower=-6"},
        {"interfaceDescriptor", {J(h)}, "",
         "bLength=9 bDescriptorType=4 bInterfaceNumber=3 bAlternateSetting=0 bNumEndpoints=2 bInterfaceClass=-1 "
         "bInterfaceSubClass=18 bInterfaceProtocol=52 iInterface=5"},
        {"endpointDescriptor", {J(h), I(0)}, "",
         "bLength=7 bDescriptorType=5 bEndpointAddress=2 bmAttributes=2 wMaxPacketSize=512 bInterval=0"},
        {"endpointDescriptor", {J(h), I(1)}, "",
         "bLength=7 bDescriptorType=5 bEndpointAddress=130 bmAttributes=2 wMaxPacketSize=-32704 bInterval=-1"},
        {"endpointDescriptor", {J(h), I(2)}, io("Bad endpoint index."),
         "bLength=0 bDescriptorType=0 bEndpointAddress=0 bmAttributes=0 wMaxPacketSize=0 bInterval=0"},
        {"endpointDescriptor", {J(h), I(-1)}, io("Bad endpoint index."),
         "bLength=0 bDescriptorType=0 bEndpointAddress=0 bmAttributes=0 wMaxPacketSize=0 bInterval=0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.method);
        fakeusb_clear_calls();
        Outcome o = drv(k.method, k.args);
        EXPECT_EQ(o.exception, k.exception);
        EXPECT_EQ(drv("lastDescriptor").value, k.fields);
        EXPECT_EQ(o.out + o.err, "");
        EXPECT_EQ(std::string(fakeusb_calls()), "");  // read from the records libusb parsed
    }

    // bMaxPacketSize0 is taken as a signed byte before it is widened.
    d.bMaxPacketSize0 = 0x80;
    EXPECT_NE(drv("deviceDescriptor", {J(h)}).value.find(" bMaxPacketSize0=-128 "), std::string::npos);

    // A null descriptor object is refused for each of the four descriptor kinds.
    for (const char* kind : {"configuration", "device", "interface", "endpoint"}) {
        EXPECT_EQ(drv("descriptorNull", {J(h), Str(kind)}).exception, io("Bad descriptor object.")) << kind;
    }
}

// The device descriptor needs no configuration; the configuration, interface and endpoint
// descriptors each raise the message for the first part missing on the way down the tree.
TEST_F(NatUsb, DescriptorsOfAnIncompleteDeviceRaiseInsteadOfReadingNothing) {
    struct Case {
        fakeusb_missing what;
        std::string configuration, interface, endpoint;
    };
    const Case cases[] = {
        {FAKEUSB_NO_CONFIG, io("Device has no configuration."), io("Device has no configuration."),
         io("Device has no configuration.")},
        {FAKEUSB_NO_INTERFACE, "", io("Device has no interface."), io("Device has no interface.")},
        {FAKEUSB_NO_ALTSETTING, "", io("Device has no interface."), io("Device has no interface.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UsbDevice* dev = freshDevice(0x2457, 0x101E);
        long long h = openOk(0x2457, 0x101E, 0);
        // Stripped only after open, because open itself refuses a device without its interface.
        fakeusb_strip(dev, c.what);  // after the open, which needs the interface
        // The device descriptor lives in the device record and stays readable.
        EXPECT_EQ(drv("deviceDescriptor", {J(h)}).exception, "");
        EXPECT_EQ(drv("configurationDescriptor", {J(h), I(0)}).exception, c.configuration);
        EXPECT_EQ(drv("interfaceDescriptor", {J(h)}).exception, c.interface);
        EXPECT_EQ(drv("endpointDescriptor", {J(h), I(0)}).exception, c.endpoint);
        closeNow(h);
    }
}

// Each string is read with a 511-byte buffer and turned into a Java string; bytes that are not
// modified UTF-8 become Latin-1 characters, and a missing string gives a fixed text, never an
// exception.
TEST_F(NatUsb, StringDescriptorsComeBackAsJavaStrings) {
    UsbDevice* dev = freshDevice(0x2457, 0x101E);
    long long h = openOk(0x2457, 0x101E, 0);
    const std::string none = "Driver Did Not Return A String";
    struct Case {
        int index;
        std::string bytes;  // what libusb leaves in the buffer
        int result;
        std::string expected;  // modified UTF-8 of the Java string
    };
    // E9 becomes C3 A9; a lone 80, a four-byte sequence, a cut-off E2 84 and C1 BF are not
    // modified UTF-8, so each byte becomes one Latin-1 character; C0 80 is modified UTF-8's
    // encoded NUL and passes unchanged.
    const Case cases[] = {
        {1, "Ulvo Spectrometer", 17, "Ulvo Spectrometer"},
        // Bytes that are not modified UTF-8 are taken as Latin-1 characters.
        {2, "Caf\xE9 \xB5m", 7, "Caf\xC3\xA9 \xC2\xB5m"},
        {3, "\x80", 1, "\xC2\x80"},
        {4, "\xF0\x9F\x98\x80", 4, "\xC3\xB0\xC2\x9F\xC2\x98\xC2\x80"},
        {5, "ab\xE2\x84", 4, "ab\xC3\xA2\xC2\x84"},
        {6, "\xC1\xBF", 2, "\xC3\x81\xC2\xBF"},
        // Well-formed modified UTF-8 passes unchanged.
        {7, "\xE2\x84\xA2 \xC3\xA9", 6, "\xE2\x84\xA2 \xC3\xA9"},
        {8, std::string("\xC0\x80z"), 3, std::string("\xC0\x80z")},
        // No string: the fixed text, no exception.
        {9, "", -32, none},
        {10, "ignored", 0, none},
        {11, "ignored", -110, none},
        // libusb fills at most 510 characters of the 511 it is offered.
        {12, std::string(600, 'x'), 510, std::string(510, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // -32 is already what the double returns for an index never set, so that case sets
        // nothing; results 0 and -110 also give the fixed text.
        if (c.result != -32) fakeusb_set_string(dev, c.index, c.bytes.c_str(), c.result);
        fakeusb_clear_calls();
        Outcome o = drv("stringDescriptor", {J(h), I(c.index)});
        EXPECT_EQ(o.exception, "");
        EXPECT_EQ(o.value, c.expected);
        EXPECT_EQ(o.out + o.err, "");
        // The buffer offered is always 511 bytes, so a string comes back with at most 510
        // characters.
        EXPECT_EQ(std::string(fakeusb_calls()),
                  "usb_get_string_simple index=" + std::to_string(c.index) + " buflen=511\n");
    }
}

// ---- threads ----------------------------------------------------------------------

TEST_F(NatUsb, ConcurrentOpensTransfersAndClosesKeepTheListWhole) {
    // Eight devices with product IDs 0x3000 to 0x3007, each opened and closed 25 times by its own
    // thread in the driver.
    constexpr int kThreads = 8;
    constexpr int kRounds = 25;
    for (int k = 0; k < kThreads; ++k) {
        UsbDevice* dev = fakeusb_add_device(bus_, std::to_string(k + 1).c_str(), 0x2457,
                                             static_cast<uint16_t>(0x3000 + k));
        fakeusb_bulk_in(dev, 0x82, "abcd", 4, 4);
        fakeusb_set_string(dev, 1, "x", 1);
    }
    settle();
    DeviceEntry* head = *g_natusb.deviceMap;

    // The driver reports "ok" when every thread's opens, reads, string reads and closes succeeded.
    Outcome o = drv("openCloseConcurrently", {I(kThreads), I(kRounds), I(0x2457), I(0x3000)});
    EXPECT_EQ(o.exception, "");
    EXPECT_EQ(o.value, "ok");
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(countLines(o.out, "The interface was claimed successfully."), kThreads * kRounds);
    EXPECT_EQ(countLines(o.out, "Closing interface 0."), kThreads * kRounds);
    // 2 lines per round: 8 × 25 × 2 = 400 newlines, so no other line was printed.
    EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 2 * kThreads * kRounds);
    // Closing keeps entries, so all 200 opens remain in the list, none lost to concurrent
    // insertion.
    EXPECT_EQ(g_natusb.entriesBefore(head), kThreads * kRounds);
}

}  // namespace
