// The USB road: proxy -> Java KeshUSB -> libnatusb -> the libusb test double
// and back, through C++ and through the flat C functions; received bytes
// reaching the caller through every access class; and bad input from C.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TransportTestSupport.h"
#include "UlvoErrors.h"
#include "fakeusb.h"

namespace {

using namespace transport_test;
using UsbDevice = struct usb_device;  // the function usb_device() hides the name

constexpr int kVendor = 0x1A2B;
constexpr int kProduct = 0x3C4D;
// 0x02 is the out endpoint and 0x82 the in endpoint; the top bit marks the in direction.
constexpr int kOut = 0x02;  // the double's bulk endpoints
constexpr int kIn = 0x82;
// The length 4 is given explicitly because of the embedded NUL byte.
const std::string kCommand("\x09\x00\x7F\x80", 4);
const std::string kAnswer("\xC0\x01\x02\xFF\x00\x10", 6);

// Every test starts from a freshly reset double with one bus and one matching device.
class UsbRoad : public ::testing::Test {
protected:
    void SetUp() override {
        CallLog::clear();
        fakeusb_reset();
        usb_bus* bus = fakeusb_add_bus("001");
        dev_ = fakeusb_add_device(bus, "001", kVendor, kProduct);
        // String descriptor 2 holds the ten-character product text the tests read back.
        fakeusb_set_string(dev_, 2, "Bench unit", 10);
    }
    void TearDown() override {
        // Every test must close each handle it opened and must not call the double with a handle
        // it does not know; the call log is printed on failure.
        EXPECT_EQ(fakeusb_open_handles(), 0);
        EXPECT_EQ(fakeusb_bad_handle_calls(), 0) << fakeusb_calls();
        CallLog::clear();
    }

    // The bytes of the last bulk out on the endpoint.
    std::string lastBulkOut(int endpoint) {
        int n = 0;
        const unsigned char* data = fakeusb_last_bulk_out(dev_, endpoint, &n);
        return data ? std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(n)) : "<none>";
    }

    UsbDevice* dev_ = nullptr;
};

TEST_F(UsbRoad, OpensReadsDescriptorsSendsACommandReceivesTheAnswerAndCloses) {
    KeshUSB usb;
    // Index 0 picks the first device with these IDs; the returned handle is passed to every later
    // call.
    const long long device = usb.openDevice(kVendor, kProduct, 0);
    ASSERT_EQ(fakeusb_open_handles(), 1);
    EXPECT_EQ(usb.isUSB2Mode(), 1);  // the double reports USB 2.0

    USBDeviceDescriptor d = usb.getUSBDeviceDescriptor(device);
    EXPECT_EQ(d.getLength(), 18);
    EXPECT_EQ(d.getDescriptorType(), 1);
    EXPECT_EQ(d.getbcdUSB(), 0x0200);
    EXPECT_EQ(d.getMaxPacketSize0(), 64);
    EXPECT_EQ(d.getVendorID(), kVendor);
    EXPECT_EQ(d.getProductID(), kProduct);
    EXPECT_EQ(d.getNumConfigurations(), 1);
    EXPECT_NE(d.toString().str().find("idVendor=0x1a2b"), std::string::npos) << d.toString().str();

    USBConfigurationDescriptor c = usb.getUSBConfigurationDescriptor(device, 0);
    EXPECT_EQ(c.getDescriptorType(), 2);
    EXPECT_EQ(c.getNumInterfaces(), 1);
    // The attribute byte 0x80 reads as -128 because a Java byte is signed.
    EXPECT_EQ(c.getAttributes(), -128);  // 0x80, a Java byte
    EXPECT_EQ(c.getMaxPower(), 50);

    USBInterfaceDescriptor i = usb.getUSBInterfaceDescriptor(device);
    EXPECT_EQ(i.getDescriptorType(), 4);
    EXPECT_EQ(i.getInterfaceNumber(), 0);
    EXPECT_EQ(i.getNumEndpoints(), 2);

    EXPECT_EQ(usb.getUSBStringDescriptor(device, 2).str(), "Bench unit");

    USBEndpointDescriptor out(7, 5, kOut, 2, 512, 0);
    // The built address comes back as the Java byte -126; masking with 0xFF gives 130, that is
    // 0x82, the in endpoint.
    USBEndpointDescriptor in(7, 5, static_cast<short>(usb.USBBuildEndpointAddress(2, 1) & 0xFF), 2, 512, 0);
    CharArray command(kCommand.data(), 4);
    // bulkOut answers the count sent, and the double records exactly those bytes.
    EXPECT_EQ(usb.bulkOut(device, out, command, 4), 4);
    EXPECT_EQ(lastBulkOut(kOut), kCommand);

    // Six answer bytes are queued on the in endpoint before the read asks for them.
    fakeusb_bulk_in(dev_, kIn, kAnswer.data(), 6, 6);
    const std::string before(16, '\xEE');
    CharArray reply(before.data(), 16);
    // Asking for 16 answers 6, the bytes the device had.
    EXPECT_EQ(usb.bulkIn(device, in, reply, 16), 6);
    // Only the first six bytes of the buffer change; the remaining ten 0xEE bytes stay.
    EXPECT_EQ(bytes(reply), kAnswer + before.substr(6));  // the answer, then what the caller had

    usb.closeDevice(device);
    EXPECT_EQ(fakeusb_open_handles(), 0);
}

TEST_F(UsbRoad, TheSameRoadThroughTheFlatFunctions) {
    KeshUSB* usb = KeshUSB_Create();
    ASSERT_NE(usb, nullptr) << flatError();
    const long long device = KeshUSB_openDevice(usb, kVendor, kProduct, 0);
    ASSERT_EQ(flatError(), "");
    EXPECT_EQ(KeshUSB_isUSB2Mode(usb), 1);

    USBDeviceDescriptor* d = USBDeviceDescriptor_Create();
    KeshUSB_getUSBDeviceDescriptor(usb, device, d);
    EXPECT_EQ(USBDeviceDescriptor_getVendorID(d), kVendor);
    EXPECT_EQ(USBDeviceDescriptor_getProductID(d), kProduct);
    USBConfigurationDescriptor* c = USBConfigurationDescriptor_Create();
    KeshUSB_getUSBConfigurationDescriptor(usb, device, 0, c);
    EXPECT_EQ(USBConfigurationDescriptor_getAttributes(c), -128);
    USBInterfaceDescriptor* i = USBInterfaceDescriptor_Create();
    KeshUSB_getUSBInterfaceDescriptor(usb, device, i);
    EXPECT_EQ(USBInterfaceDescriptor_getNumEndpoints(i), 2);
    JString* text = JString_Create();
    KeshUSB_getUSBStringDescriptor(usb, device, 2, text);
    EXPECT_STREQ(JString_getASCII(text), "Bench unit");

    // The flat function answers the signed Java byte, -126 for 0x82.
    const signed char inAddress = KeshUSB_USBBuildEndpointAddress(usb, 2, 1);
    EXPECT_EQ(inAddress, -126);  // 0x82 as a Java byte
    USBEndpointDescriptor* out = USBEndpointDescriptor_Create_1(7, 5, kOut, 2, 512, 0);
    USBEndpointDescriptor* in = USBEndpointDescriptor_Create();
    // Masking to 0xFF turns -126 back into 130 before it is stored as the endpoint address.
    USBEndpointDescriptor_setEndpointAddress(in, static_cast<short>(inAddress & 0xFF));
    EXPECT_EQ(USBEndpointDescriptor_getEndpointAddress(in), kIn);

    CharArray* command = CharArray_Create_1(kCommand.data(), 4);
    EXPECT_EQ(KeshUSB_bulkOut(usb, device, out, command, 4), 4);
    EXPECT_EQ(lastBulkOut(kOut), kCommand);
    fakeusb_bulk_in(dev_, kIn, kAnswer.data(), 6, 6);
    // Eight zero bytes show that only the six answer bytes were written.
    CharArray* reply = CharArray_Create_1(std::string(8, '\0').data(), 8);
    EXPECT_EQ(KeshUSB_bulkIn(usb, device, in, reply, 8), 6);
    EXPECT_EQ(bytes(reply), kAnswer + std::string(2, '\0'));

    // Resetting and aborting the in pipe record no error.
    KeshUSB_resetPipe(usb, device, in);
    KeshUSB_abortPipe(usb, device, in);
    EXPECT_EQ(flatError(), "");
    // Closing the device releases the double's only open handle.
    KeshUSB_closeDevice(usb, device);
    EXPECT_EQ(fakeusb_open_handles(), 0);

    CharArray_Destroy(reply);
    CharArray_Destroy(command);
    USBEndpointDescriptor_Destroy(in);
    USBEndpointDescriptor_Destroy(out);
    JString_Destroy(text);
    USBInterfaceDescriptor_Destroy(i);
    USBConfigurationDescriptor_Destroy(c);
    USBDeviceDescriptor_Destroy(d);
    KeshUSB_Destroy(usb);
}

TEST_F(UsbRoad, Usb2ModeFollowsTheOpenedDevice) {
    // The descriptor is changed before the open, so the device reports USB 1.1 and isUSB2Mode
    // answers 0.
    dev_->descriptor.bcdUSB = 0x0110;
    KeshUSB usb;
    const long long device = usb.openDevice(kVendor, kProduct, 0);
    EXPECT_EQ(usb.isUSB2Mode(), 0);
    usb.closeDevice(device);
}

// Every descriptor result default-constructs its proxy first, which makes a Java
// descriptor of its own; the caller gets the one the Java method returned.
TEST_F(UsbRoad, EachDescriptorResultMakesOneJavaObjectBeforeTheCall) {
    KeshUSB usb;
    const long long device = usb.openDevice(kVendor, kProduct, 0);
    struct Case {
        const char* member;
        std::function<jobject()> call;  // the bound object of the result
    };
    std::vector<std::unique_ptr<BaseJavaClass>> kept;
    auto keep = [&](BaseJavaClass* p) { kept.emplace_back(p); return p->getObject(); };
    const Case cases[] = {
        {"getUSBDeviceDescriptor", [&] { return keep(new USBDeviceDescriptor(usb.getUSBDeviceDescriptor(device))); }},
        {"getUSBConfigurationDescriptor",
         [&] { return keep(new USBConfigurationDescriptor(usb.getUSBConfigurationDescriptor(device, 0))); }},
        {"getUSBInterfaceDescriptor",
         [&] { return keep(new USBInterfaceDescriptor(usb.getUSBInterfaceDescriptor(device))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // Clearing the log per case lets resultOf find this case's call and lets measure count
        // only its objects.
        CallLog::clear();
        jobject bound = nullptr;
        const Effect e = measure([&] { bound = c.call(); });
        // One made by the proxy's default construction, one by KeshUSB itself.
        EXPECT_EQ(e.javaInits, 2);
        jobject returned = CallLog::resultOf(c.member);
        // The proxy the caller keeps is bound to the returned descriptor, not to the one its
        // default construction made.
        EXPECT_TRUE(sameObject(bound, returned));
        testing_support::env()->DeleteGlobalRef(returned);
    }
    usb.closeDevice(device);
}

// bulkIn hands back what Java wrote into the buffer; bulkOut's buffer is input
// only.  The fillers write 'A', 'B', ... into every array they are given.
TEST_F(UsbRoad, BulkInOfEveryAccessClassDeliversTheBytesJavaWrote) {
    using Transfer = std::function<void(BaseJavaClass&, USBEndpointDescriptor&, CharArray*, int)>;
    struct Case {
        const char* kind;
        std::function<BaseJavaClass*()> make;
        Transfer in, out;
    };
    // The first three access classes answer a count, which is checked; USBInterface and USBImpl
    // answer nothing here, so only the bytes are checked.
    const Case cases[] = {
        {"KeshWinUSB", [] { return new KeshWinUSB(); },
         [](BaseJavaClass& p, USBEndpointDescriptor& e, CharArray* a, int n) {
             EXPECT_EQ(KeshWinUSB_bulkIn(static_cast<KeshWinUSB*>(&p), 1, &e, a, n), n);
         },
         [](BaseJavaClass& p, USBEndpointDescriptor& e, CharArray* a, int n) {
             EXPECT_EQ(KeshWinUSB_bulkOut(static_cast<KeshWinUSB*>(&p), 1, &e, a, n), n);
         }},
        {"USB", [] { return new USB(); },
         [](BaseJavaClass& p, USBEndpointDescriptor& e, CharArray* a, int n) {
             EXPECT_EQ(USB_bulkIn(static_cast<USB*>(&p), 1, &e, a, n), n);
         },
         [](BaseJavaClass& p, USBEndpointDescriptor& e, CharArray* a, int n) {
             EXPECT_EQ(USB_bulkOut(static_cast<USB*>(&p), 1, &e, a, n), n);
         }},
        {"USBDriver", [] { return new USBDriver(); },
         [](BaseJavaClass& p, USBEndpointDescriptor& e, CharArray* a, int n) {
             EXPECT_EQ(USBDriver_bulkIn(static_cast<USBDriver*>(&p), 1, &e, a, n), n);
         },
         [](BaseJavaClass& p, USBEndpointDescriptor& e, CharArray* a, int n) {
             EXPECT_EQ(USBDriver_bulkOut(static_cast<USBDriver*>(&p), 1, &e, a, n), n);
         }},
        {"USBInterface", [] { return new USBInterface(); },
         [](BaseJavaClass& p, USBEndpointDescriptor& e, CharArray* a, int n) {
             USBInterface_bulkIn(static_cast<USBInterface*>(&p), &e, a, n);
         },
         [](BaseJavaClass& p, USBEndpointDescriptor& e, CharArray* a, int n) {
             USBInterface_bulkOut(static_cast<USBInterface*>(&p), &e, a, n);
         }},
        {"USBImpl", [] { return new USBImpl(); },
         [](BaseJavaClass& p, USBEndpointDescriptor& e, CharArray* a, int n) {
             USBImpl_bulkIn(static_cast<USBImpl*>(&p), &e, a, n);
         },
         [](BaseJavaClass& p, USBEndpointDescriptor& e, CharArray* a, int n) {
             USBImpl_bulkOut(static_cast<USBImpl*>(&p), &e, a, n);
         }},
    };
    USBEndpointDescriptor endpoint(7, 5, kIn, 2, 512, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<BaseJavaClass> proxy(c.make());
        // Each proxy is bound to a filler object for its kind; the test then drops its own
        // reference.
        jobject o = filler(c.kind);
        proxy->setObjectFirstTime(o);
        testing_support::env()->DeleteGlobalRef(o);

        CharArray data(std::string(5, '-').data(), 5);
        // The out transfer runs first on the dashed buffer, so unchanged dashes show it wrote
        // nothing back.
        c.out(*proxy, endpoint, &data, 5);
        EXPECT_EQ(bytes(data), "-----");  // input only
        // The same buffer then receives the filler's bytes, 'A' to 'E' for five.
        c.in(*proxy, endpoint, &data, 5);
        EXPECT_EQ(bytes(data), "ABCDE");
        EXPECT_EQ(flatError(), "");
    }
}

// Bad input from a C caller: a clear error, the caller's buffer as it was, and
// nothing sent.
TEST_F(UsbRoad, BadInputFromCIsAClearErrorAndTouchesNoBuffer) {
    KeshUSB* usb = KeshUSB_Create();
    const long long device = KeshUSB_openDevice(usb, kVendor, kProduct, 0);
    ASSERT_EQ(flatError(), "");
    // A handle from a second KeshUSB that was opened and then closed gives a device number that
    // was once valid and no longer is.
    const long long closed = [&] {
        KeshUSB* other = KeshUSB_Create();
        const long long h = KeshUSB_openDevice(other, kVendor, kProduct, 0);
        KeshUSB_closeDevice(other, h);
        KeshUSB_Destroy(other);
        return h;
    }();
    USBEndpointDescriptor* in = USBEndpointDescriptor_Create_1(7, 5, kIn, 2, 512, 0);
    USBEndpointDescriptor* out = USBEndpointDescriptor_Create_1(7, 5, kOut, 2, 512, 0);
    USBEndpointDescriptor unboundEndpoint;
    // Bound to null, this endpoint proxy holds no descriptor object.
    unboundEndpoint.setObjectFirstTime(nullptr);
    // USBDriver_Create makes no Java object, so this proxy is bound to nothing.
    USBDriver* unboundDriver = USBDriver_Create();
    // Four bytes wait on the in endpoint throughout; their arrival after the loop shows no faulty
    // call consumed them.
    fakeusb_bulk_in(dev_, kIn, kAnswer.data(), 4, 4);
    const std::string original("wxyz");
    CharArray* buffer = CharArray_Create_1(original.data(), 4);

    struct Case {
        const char* what;
        std::function<int()> call;
        const char* error;  // part of the recorded error
    };
    // Lengths of 64, -1 and 5 all lie outside the four-byte buffer; device 3 and the next product
    // ID find no device.
    const Case cases[] = {
        {"bulk in beyond the buffer", [&] { return KeshUSB_bulkIn(usb, device, in, buffer, 64); }, "Bad transfer length."},
        {"bulk in of a negative length", [&] { return KeshUSB_bulkIn(usb, device, in, buffer, -1); }, "Bad transfer length."},
        {"bulk out beyond the buffer", [&] { return KeshUSB_bulkOut(usb, device, out, buffer, 5); }, "Bad transfer length."},
        {"bulk in on a closed device", [&] { return KeshUSB_bulkIn(usb, closed, in, buffer, 4); }, "Bad device."},
        {"bulk out on a made-up device", [&] { return KeshUSB_bulkOut(usb, 12345, out, buffer, 4); }, "Bad device."},
        {"no such device number", [&] { return static_cast<int>(KeshUSB_openDevice(usb, kVendor, kProduct, 3)); },
         "No Device Found"},
        {"other IDs", [&] { return static_cast<int>(KeshUSB_openDevice(usb, kVendor, kProduct + 1, 0)); },
         "No Device Matched"},
        {"null object handle", [&] { return KeshUSB_bulkIn(nullptr, device, in, buffer, 4); }, "null handle"},
        {"null endpoint", [&] { return KeshUSB_bulkIn(usb, device, nullptr, buffer, 4); }, "null handle"},
        {"null buffer", [&] { return KeshUSB_bulkIn(usb, device, in, nullptr, 4); }, "null handle"},
        {"endpoint bound to nothing", [&] { return KeshUSB_bulkIn(usb, device, &unboundEndpoint, buffer, 4); },
         "no endpoint descriptor"},
        {"proxy bound to nothing", [&] { return USBDriver_bulkIn(unboundDriver, device, in, buffer, 4); },
         "holds no Java object"},
        {"null out-handle", [&] { KeshUSB_getUSBDeviceDescriptor(usb, device, nullptr); return 0; }, "null out-handle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every faulty call answers 0, including the failed opens, whose handle is 0.
        EXPECT_EQ(c.call(), 0);
        EXPECT_NE(flatError().find(c.error), std::string::npos) << flatError();
        EXPECT_EQ(CharArray_getLength(buffer), 4);
        EXPECT_EQ(bytes(buffer), original);
        // No case sent anything to the out endpoint.
        EXPECT_EQ(lastBulkOut(kOut), "<none>");
    }
    // The device still answers afterwards.
    EXPECT_EQ(KeshUSB_bulkIn(usb, device, in, buffer, 4), 4);
    EXPECT_EQ(bytes(buffer), kAnswer.substr(0, 4));

    // In C++ the same faults are exceptions.
    KeshUSB& cpp = *usb;
    CharArray small(original.data(), 4);
    try {
        // A length of 64 into four bytes reaches a C++ caller as a Java IOException with the same
        // message the flat call recorded.
        cpp.bulkIn(device, *in, small, 64);
        ADD_FAILURE() << "no exception";
    } catch (const ulvo::JavaException& e) {
        EXPECT_EQ(e.javaClass(), "java.io.IOException");
        EXPECT_EQ(e.javaMessage(), "Bad transfer length.");
    }
    EXPECT_EQ(bytes(small), original);
    USBDriver unbound;
    // A proxy holding no Java object throws UnboundProxyError.
    EXPECT_THROW(unbound.bulkIn(device, *in, small, 4), ulvo::UnboundProxyError);

    // The open device is closed before teardown checks that no handle remains open.
    KeshUSB_closeDevice(usb, device);
    CharArray_Destroy(buffer);
    USBDriver_Destroy(unboundDriver);
    USBEndpointDescriptor_Destroy(out);
    USBEndpointDescriptor_Destroy(in);
    KeshUSB_Destroy(usb);
}

}  // namespace
