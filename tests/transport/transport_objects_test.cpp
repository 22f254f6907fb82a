// The transports' constructions and class-typed results: what each attaches
// and how many Java objects it makes; static members on unbound proxies; and
// the constants each proxy reads from its Java class.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TransportTestSupport.h"

namespace {

using namespace transport_test;

// Clearing the call log before and after each test means every check of the log sees only that
// test's calls.
class TransportObjects : public ::testing::Test {
protected:
    void SetUp() override { CallLog::clear(); }
    void TearDown() override { CallLog::clear(); }
};

TEST_F(TransportObjects, EachConstructionAttachesAndCreatesAsItsJavaClassAllows) {
    KeshUSB usb;
    struct Case {
        const char* what;
        std::function<BaseJavaClass*()> make;
        Effect expected;
        bool bound;
    };
    // Mirrors of public Java constructors create one object; empty default
    // constructors (interfaces, classes without a no-argument constructor)
    // create none; all keep their attachment.  Copies attach and detach.
    const Effect creates{1, 0, 1}, empty{1, 0, 0}, copies{1, 1, 0};
    // A row with "creates" is bound to a Java object afterwards; a row with "empty" holds none.
    const std::vector<Case> cases = {
        {"KeshUSB_Create", [] { return KeshUSB_Create(); }, creates, true},
        {"KeshWinUSB_Create", [] { return KeshWinUSB_Create(); }, creates, true},
        {"USB_Create", [] { return USB_Create(); }, empty, false},
        {"USB_Create_1", [] { return USB_Create_1(1); }, creates, true},
        {"USBDriver_Create", [] { return USBDriver_Create(); }, empty, false},
        {"EndpointToPipeMapping_Create", [] { return EndpointToPipeMapping_Create(); }, creates, true},
        {"KeshUSBPipeManager_Create", [] { return KeshUSBPipeManager_Create(); }, creates, true},
        {"USBInterface_Create", [] { return USBInterface_Create(); }, empty, false},
        {"USBImpl_Create", [] { return USBImpl_Create(); }, empty, false},
        {"USBImpl_Create_1", [] { return USBImpl_Create_1(2); }, creates, true},
        {"USBEndpointDevice_Create", [] { return USBEndpointDevice_Create(); }, empty, false},
        {"USBDeviceDescriptor_Create", [] { return USBDeviceDescriptor_Create(); }, creates, true},
        {"USBConfigurationDescriptor_Create", [] { return USBConfigurationDescriptor_Create(); }, creates, true},
        {"USBInterfaceDescriptor_Create", [] { return USBInterfaceDescriptor_Create(); }, creates, true},
        {"USBEndpointDescriptor_Create", [] { return USBEndpointDescriptor_Create(); }, creates, true},
        {"USBEndpointDescriptor_Create_1", [] { return USBEndpointDescriptor_Create_1(7, 5, 0x82, 2, 512, 0); }, creates,
         true},
        {"USBCommonDescriptor_Create", [] { return USBCommonDescriptor_Create(); }, creates, true},
        {"USBStringDescriptor_Create", [] { return USBStringDescriptor_Create(); }, creates, true},
        {"USBConstants_Create", [] { return USBConstants_Create(); }, creates, true},
        {"USBProductInfo_Create", [] { return USBProductInfo_Create(); }, empty, false},
        {"USBProductInfo_Create_1",
         [] {
             // The product record is built from two text values and the vendor and product IDs.
             JString a("Model"), b("spectrometer");
             return USBProductInfo_Create_1(&a, &b, 0x1A2B, 0x3C4D);
         },
         creates, true},
        {"KeshRS232_Create", [] { return KeshRS232_Create(); }, creates, true},
        {"copy of a KeshUSB", [&] { return new KeshUSB(usb); }, copies, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The unique_ptr owns each result; it is destroyed after measure has returned, so
        // destruction is not counted in the effect.
        std::unique_ptr<BaseJavaClass> p;
        const Effect e = measure([&] { p.reset(c.make()); });
        ASSERT_NE(p, nullptr) << flatError();
        EXPECT_EQ(e, c.expected);
        // Whether the proxy is bound is read from getObject being non-null.
        EXPECT_EQ(p->getObject() != nullptr, c.bound);
    }
    // The boolean constructors pass true for any non-zero value.
    CallLog::clear();
    // -3 reaches Java as true and 0 as false.
    USB_Destroy(USB_Create_1(-3));
    EXPECT_EQ(CallLog::last(), "<init>(true)");
    USBImpl_Destroy(USBImpl_Create_1(0));
    EXPECT_EQ(CallLog::last(), "<init>(false)");
}

// An endpoint descriptor's values live in its Java object: the constructor
// passes them unchanged, and every proxy of the object reads what any set.
TEST_F(TransportObjects, EndpointDescriptorValuesLiveInTheJavaObject) {
    // 0x82 as a short is 130, which is how the constructor call appears in the log.
    USBEndpointDescriptor* a = USBEndpointDescriptor_Create_1(7, 5, static_cast<short>(0x82), 2, 512, 0);
    EXPECT_EQ(CallLog::last(), "<init>(7, 5, 130, 2, 512, 0)");
    // The copy is bound to the same Java object as a, so getters through b answer what setters
    // through a stored.
    USBEndpointDescriptor b(*a);
    struct Case {
        const char* what;
        std::function<void()> set;
        const char* reached;
        std::function<int()> get;  // through the copy
        int expected;
    };
    // Values above the signed range come back negative: 0x80 as a signed char is -128 and 0x8000
    // as a short is -32768, both in the log and through the getters.
    const Case cases[] = {
        {"interval", [&] { USBEndpointDescriptor_setInterval(a, 10); }, "setInterval(10)", [&] { return b.getInterval(); }, 10},
        {"address", [&] { USBEndpointDescriptor_setEndpointAddress(a, 0x81); }, "setEndpointAddress(129)",
         [&] { return b.getEndpointAddress(); }, 129},
        {"attributes", [&] { USBEndpointDescriptor_setAttributes(a, static_cast<signed char>(0x80)); },
         "setAttributes(-128)", [&] { return b.getAttributes(); }, -128},
        {"packet size", [&] { USBEndpointDescriptor_setMaxPacketSize(a, static_cast<short>(0x8000)); },
         "setMaxPacketSize(-32768)", [&] { return b.getMaxPacketSize(); }, -32768},
        {"length", [&] { USBEndpointDescriptor_setLength(a, 9); }, "setLength(9)", [&] { return b.getLength(); }, 9},
        {"type", [&] { USBEndpointDescriptor_setDescriptorType(a, 6); }, "setDescriptorType(6)",
         [&] { return b.getDescriptorType(); }, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        // The log shows the argument as Java received it, before the getter reads it back.
        EXPECT_EQ(CallLog::last(), c.reached);
        EXPECT_EQ(c.get(), c.expected);
    }
    JString* text = JString_Create();
    USBEndpointDescriptor_toString(&b, text);
    // The text prints the unsigned hex forms: -128 appears as 0x80, -32768 as 0x8000 and the
    // interval 10 as 0xa.
    EXPECT_STREQ(JString_getASCII(text),
                 "USBEndpointDescriptor[bLength=0x9 bDescriptorType=0x6 bEndpointAddress=0x81 bmAttributes=0x80 "
                 "wMaxPacketSize=0x8000 bInterval=0xa]");
    EXPECT_EQ(flatError(), "");
    JString_Destroy(text);
    // Only a came from a _Create call; b is a stack copy and ends with the scope.
    USBEndpointDescriptor_Destroy(a);
}

// A class-typed result is default-constructed first: a Java object where its
// Java class has a public no-argument constructor, none otherwise.
TEST_F(TransportObjects, ClassTypedResultsMakeAJavaObjectOnlyWhereTheirClassHasANoArgumentConstructor) {
    testing_support::PlainAnswers plain;  // the product lookup is a plain stand-in
    USBEndpointDevice device = [] {
        USBEndpointDevice d;
        jobject o = standIn("com/corvane/ulvodriver/interfaces/USBEndpointDevice");
        d.setObjectFirstTime(o);
        testing_support::env()->DeleteGlobalRef(o);
        return d;
    }();
    USBProductInfo lookup;
    struct Case {
        const char* member;
        std::function<jobject()> call;  // the bound object of the result
        int javaObjects;
    };
    std::vector<std::unique_ptr<BaseJavaClass>> kept;
    // Each result is kept alive in kept until the test ends, and its bound Java object is handed
    // back for comparison.
    auto keep = [&](BaseJavaClass* p) {
        kept.emplace_back(p);
        return p->getObject();
    };
    // The endpoint descriptor has a no-argument constructor and makes one Java object before the
    // call; the product record, like USBProductInfo_Create above, makes none.
    const Case cases[] = {
        {"getEndpoint", [&] { return keep(new USBEndpointDescriptor(device.getEndpoint(1))); }, 1},
        {"getProductInfo", [&] { return keep(new USBProductInfo(lookup.getProductInfo(0x1A2B, 0x3C4D))); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        CallLog::clear();
        jobject bound = nullptr;
        EXPECT_EQ(measure([&] { bound = c.call(); }).javaInits, c.javaObjects);
        // resultOf gives a reference to the object the Java method returned; the test deletes it
        // after comparing.
        jobject returned = CallLog::resultOf(c.member);
        ASSERT_NE(returned, nullptr);
        // The result proxy is bound to the returned object, not to the one its default
        // construction made.
        EXPECT_TRUE(sameObject(bound, returned));
        testing_support::env()->DeleteGlobalRef(returned);
    }
}

TEST_F(TransportObjects, StaticMembersWorkOnProxiesBoundToNothing) {
    testing_support::PlainAnswers plain;  // the product lookup is a plain stand-in
    // The product lookup through a handle that holds no object fills the
    // caller's out-handle with the record the Java lookup returned.
    USBProductInfo* lookup = USBProductInfo_Create();
    // The out-handle starts unbound, so its object after the call can only be the one the lookup
    // returned.
    USBProductInfo* found = USBProductInfo_Create();
    ASSERT_EQ(lookup->getObject(), nullptr);
    USBProductInfo_getProductInfo(lookup, 0x1A2B, -1, found);
    EXPECT_EQ(flatError(), "");
    // 0x1A2B appears as 6699, its decimal value, and -1 passes unchanged.
    EXPECT_EQ(CallLog::last(), "getProductInfo(6699, -1)");
    EXPECT_TRUE(lastCallWasStatic());
    jobject returned = CallLog::resultOf("getProductInfo");
    ASSERT_NE(found->getObject(), nullptr);
    EXPECT_TRUE(sameObject(found->getObject(), returned));
    testing_support::env()->DeleteGlobalRef(returned);
    USBProductInfo_Destroy(found);
    USBProductInfo_Destroy(lookup);

    // Two pipe-manager proxies, neither bound, reach the same static methods.
    KeshUSBPipeManager first, second;
    // Binding to null leaves both proxies holding no Java object, so only static calls can reach
    // Java through them.
    first.setObjectFirstTime(nullptr);
    second.setObjectFirstTime(nullptr);
    EndpointToPipeMapping table;
    first.addDeviceMapping(77, table);
    EXPECT_TRUE(lastCallWasStatic());
    // Argument 1 is the mapping table passed after the device number 77; the reference it gives is
    // deleted after comparison.
    jobject passed = CallLog::argOf("addDeviceMapping", 1);
    EXPECT_TRUE(sameObject(passed, table.getObject()));
    testing_support::env()->DeleteGlobalRef(passed);
    struct Case {
        std::function<void()> call;
        const char* reached;
    };
    // 0x82 as a short reaches Java as 130; the flat call passes -1 and -2 unchanged.
    const Case cases[] = {
        {[&] { second.getPipe(77, static_cast<short>(0x82)); }, "getPipe(77, 130)"},
        {[&] { KeshUSBPipeManager_getPipe(&second, -1, -2); }, "getPipe(-1, -2)"},
        {[&] { KeshUSBPipeManager_removeDeviceMapping(&first, 77); }, "removeDeviceMapping(77)"},
        {[&] { EndpointToPipeMapping_getPipe(&table, static_cast<short>(0x82)); }, "getPipe(130)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reached);
        c.call();
        EXPECT_EQ(flatError(), "");
        EXPECT_EQ(CallLog::last(), c.reached);
    }
}

}  // namespace
