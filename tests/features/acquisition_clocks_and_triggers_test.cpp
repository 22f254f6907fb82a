// The feature roots and the clock, strobe, trigger-delay, triggering, buffer and
// stop-spectrum features: what each constructor along an implementation's
// proxy chain attaches and creates, the trigger-mode arrays that cross into
// Java and back, members of base levels reached through derived handles, the
// FPGA register constants, and the internal-trigger facade over the stand-in
// driver's own internal trigger.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "JNIBridge.h"
#include "JvmTestSupport.h"
#include "MemberTest.h"
#include "TestObjects.h"
#include "UlvoDriver.h"
#include "UlvoDriver.hpp"

namespace {

using testing_support::CallLog;
using testing_support::Construction;
using testing_support::env;
using testing_support::expectConstructions;
using testing_support::exactlyOf;
using testing_support::feature;
using testing_support::Global;
using testing_support::kProtocol;
using testing_support::kUSBInterface;
using testing_support::same;

constexpr const char* kModeArray = "[Lcom/corvane/ulvodriver/constants/ExternalTriggerMode;";

// Trigger modes bound to new Java ExternalTriggerMode objects (mode 10, 11, ...).
std::vector<ExternalTriggerMode> modes(int n) {
    std::vector<ExternalTriggerMode> v;
    v.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) v.emplace_back(10 + i);
    return v;
}

// ---------------------------------------------------------------- construction

// Every level of a proxy chain attaches once and caches its own identifiers;
// only the mirror of a concrete Java class's constructor creates a Java object,
// one of its own class, handed the argument proxies' objects; the mirrors of
// abstract Java constructors end their own attachment and create nothing, and
// the empty default constructors (markers included) make no Java call at all.
TEST(ClockAndTriggerConstruction, EachLevelAttachesAndOnlyConcreteMirrorsCreate) {
    USBInterface usb = tk::bound<USBInterface>(kUSBInterface);
    CorvaneBinaryProtocolProvider protocol = tk::bound<CorvaneBinaryProtocolProvider>(kProtocol);
    std::vector<ExternalTriggerMode> two = modes(2);
    ExternalTriggerModeArray modeArray(two.data(), 2);
    SingleStrobeImpl original(usb);
    ASSERT_NE(original.getObject(), nullptr);
    const jobject u = usb.getObject(), p = protocol.getObject();

    const std::vector<Construction> rows = {
        {"USBFeature()", [] { return new USBFeature(); }, 1, 0, feature("USBFeature"), 0, {}},
        {"USBFeature_Create_1", [&] { return USBFeature_Create_1(&usb); }, 1, 1, feature("USBFeature"), 0, {}},
        {"FPGAImpl(USBInterface&)", [&] { return new FPGAImpl(usb); }, 2, 1, feature("FPGAImpl"), 0, {}},
        {"FPGARegisters_Create", [] { return FPGARegisters_Create(); }, 1, 0,
         "com/corvane/ulvodriver/spectrometer/FPGARegisters", 1, {}},
        {"SingleStrobeImpl(USBInterface&)", [&] { return new SingleStrobeImpl(usb); }, 3, 0,
         feature("singlestrobe/SingleStrobeImpl"), 1, {u}},
        {"SingleStrobeImpl_Create_1", [&] { return SingleStrobeImpl_Create_1(&usb); }, 3, 0,
         feature("singlestrobe/SingleStrobeImpl"), 1, {u}},
        {"SingleStrobeImpl_Create", [] { return SingleStrobeImpl_Create(); }, 3, 0,
         feature("singlestrobe/SingleStrobeImpl"), 0, {}},
        {"SingleStrobeImpl copy", [&] { return new SingleStrobeImpl(original); }, 3, 1,
         feature("singlestrobe/SingleStrobeImpl"), 0, {}},
        {"SingleStrobeImpl_Fennow_Create", [] { return SingleStrobeImpl_Fennow_Create(); }, 1, 0,
         feature("singlestrobe/SingleStrobeImpl_Fennow"), 0, {}},
        {"ContinuousStrobeImpl_Create_1", [&] { return ContinuousStrobeImpl_Create_1(&usb); }, 3, 1,
         feature("continuousstrobe/ContinuousStrobeImpl"), 0, {}},
        {"ContinuousStrobeImpl_Velmor_Create", [] { return ContinuousStrobeImpl_Velmor_Create(); }, 4, 0,
         feature("continuousstrobe/ContinuousStrobeImpl_Velmor"), 0, {}},
        {"ContinuousStrobeImpl_FPGA_32bit(USBInterface&)", [&] { return new ContinuousStrobeImpl_FPGA_32bit(usb); },
         4, 0, feature("continuousstrobe/ContinuousStrobeImpl_FPGA_32bit"), 1, {u}},
        {"ContinuousStrobeImpl_CBP_Create_1", [&] { return ContinuousStrobeImpl_CBP_Create_1(&protocol, &usb); }, 4, 1,
         feature("continuousstrobe/ContinuousStrobeImpl_CBP"), 0, {}},
        {"ContinuousStrobeImpl_Fennow_Create", [] { return ContinuousStrobeImpl_Fennow_Create(); }, 1, 1,
         feature("continuousstrobe/ContinuousStrobeImpl_Fennow"), 0, {}},
        {"ExternalTriggerDelayImpl(USBInterface&)", [&] { return new ExternalTriggerDelayImpl(usb); }, 3, 0,
         feature("externaltriggerdelay/ExternalTriggerDelayImpl"), 1, {u}},
        {"ExternalTriggerDelayImpl_Carvik_Create_1", [&] { return ExternalTriggerDelayImpl_Carvik_Create_1(&usb); }, 4, 0,
         feature("externaltriggerdelay/ExternalTriggerDelayImpl_Carvik"), 1, {u}},
        {"ExternalTriggerDelayImpl_CBP(protocol, USBInterface&)",
         [&] { return new ExternalTriggerDelayImpl_CBP(protocol, usb); }, 4, 0,
         feature("externaltriggerdelay/ExternalTriggerDelayImpl_CBP"), 1, {p, u}},
        {"ExternalTriggerDelayImpl_Fennow_Create", [] { return ExternalTriggerDelayImpl_Fennow_Create(); }, 1, 0,
         feature("externaltriggerdelay/ExternalTriggerDelayImpl_Fennow"), 0, {}},
        {"AdvancedIntegrationClockImpl_Create", [] { return AdvancedIntegrationClockImpl_Create(); }, 3, 0,
         feature("advancedintegrationclock/AdvancedIntegrationClockImpl"), 0, {}},
        {"AdvancedIntegrationClockImpl_Create_1", [&] { return AdvancedIntegrationClockImpl_Create_1(&usb); }, 3, 0,
         feature("advancedintegrationclock/AdvancedIntegrationClockImpl"), 1, {u}},
        {"MasterClockRateImpl_Create_1", [&] { return MasterClockRateImpl_Create_1(&usb); }, 2, 1,
         feature("masterclockrate/MasterClockRateImpl"), 0, {}},
        {"MasterClockRateImpl_Pemrick(USBInterface&)", [&] { return new MasterClockRateImpl_Pemrick(usb); }, 3, 0,
         feature("masterclockrate/MasterClockRateImpl_Pemrick"), 1, {u}},
        {"MasterClockRateImpl_ADC_Create_1", [&] { return MasterClockRateImpl_ADC_Create_1(&usb); }, 3, 0,
         feature("masterclockrate/MasterClockRateImpl_ADC"), 1, {u}},
        {"MasterClockDivisorImpl_Create_1", [&] { return MasterClockDivisorImpl_Create_1(&usb); }, 3, 0,
         feature("masterclockdivisor/MasterClockDivisorImpl"), 1, {u}},
        {"ShutterClockImpl(USBInterface&)", [&] { return new ShutterClockImpl(usb); }, 3, 0,
         feature("shutterclock/ShutterClockImpl"), 1, {u}},
        {"HardwareTriggerImpl_Create_1", [&] { return HardwareTriggerImpl_Create_1(&usb, &modeArray); }, 2, 1,
         feature("hardwaretrigger/HardwareTriggerImpl"), 0, {}},
        {"DataBufferImpl_Create_1", [&] { return DataBufferImpl_Create_1(&usb); }, 2, 1,
         feature("buffer/DataBufferImpl"), 0, {}},
        {"StopSpectrumImpl(USBInterface&)", [&] { return new StopSpectrumImpl(usb); }, 2, 0,
         feature("stopspectrum/StopSpectrumImpl"), 1, {u}},
        {"StopSpectrumImpl_Create_1", [&] { return StopSpectrumImpl_Create_1(&usb); }, 2, 0,
         feature("stopspectrum/StopSpectrumImpl"), 1, {u}},
        {"FPGA_Create", [] { return FPGA_Create(); }, 1, 0, "com/corvane/ulvodriver/interfaces/FPGA", 0, {}},
        {"DataBufferGUIProvider_Create", [] { return DataBufferGUIProvider_Create(); }, 1, 0,
         feature("buffer/DataBufferGUIProvider"), 0, {}},
        {"HardwareTriggerGUIProvider()", [] { return new HardwareTriggerGUIProvider(); }, 1, 0,
         feature("hardwaretrigger/HardwareTriggerGUIProvider"), 0, {}},
    };
    // The Java constructor is the only Java call; no base level creates. A
    // copy makes no Java object and shares the first one's.
    ASSERT_NO_FATAL_FAILURE(expectConstructions(rows, [&](const Construction& r, const BaseJavaClass& made) {
        if (r.what != "SingleStrobeImpl copy") return true;
        EXPECT_TRUE(same(made.getObject(), original.getObject()));
        return false;
    }));

    // A copy shares the object; destroying it leaves the first proxy working.
    {
        SingleStrobeImpl copy(original);
        SingleStrobeImpl assigned;
        assigned = original;
    }
    CallLog::clear();
    original.setSingleStrobeLow(42);
    EXPECT_EQ(CallLog::last(), "setSingleStrobeLow(42)");
    Global self(CallLog::lastSelf());
    EXPECT_TRUE(same(self.o, original.getObject()));
}

// ---------------------------------------------------------------- trigger modes

// The two concrete hardware triggers hand Java a new ExternalTriggerMode[]
// holding the caller's mode objects in index order (an empty one for no
// modes); the caller's array keeps its elements and their objects. The
// abstract generic implementation reads neither argument.
TEST(HardwareTrigger, ConstructorsPassTheModesAsAJavaArrayOfTheSameObjects) {
    USBInterface usb = tk::bound<USBInterface>(kUSBInterface);
    using Make = std::function<BaseJavaClass*(USBInterface&, ExternalTriggerModeArray&)>;
    const std::vector<std::pair<std::string, Make>> makers = {
        {"HardwareTriggerImplFPGA(...)", [](USBInterface& t, ExternalTriggerModeArray& m) {
             return new HardwareTriggerImplFPGA(t, m);
         }},
        {"HardwareTriggerImplFPGA_Create_1", [](USBInterface& t, ExternalTriggerModeArray& m) {
             return HardwareTriggerImplFPGA_Create_1(&t, &m);
         }},
        {"HardwareTriggerImplNonFPGA(...)", [](USBInterface& t, ExternalTriggerModeArray& m) {
             return new HardwareTriggerImplNonFPGA(t, m);
         }},
        {"HardwareTriggerImplNonFPGA_Create_1", [](USBInterface& t, ExternalTriggerModeArray& m) {
             return HardwareTriggerImplNonFPGA_Create_1(&t, &m);
         }},
    };
    for (const auto& [what, make] : makers) {
        for (int n : {0, 1, 3}) {
            SCOPED_TRACE(what + " with " + std::to_string(n) + " modes");
            std::vector<ExternalTriggerMode> elements = modes(n);
            ExternalTriggerModeArray array(elements.data(), n);
            std::vector<jobject> before;
            for (int i = 0; i < n; ++i) before.push_back(array.getObjects()[i].getObject());

            CallLog::clear();
            Ulvo_clearLastError();
            const long long a = JNIBridge::threadAttachCalls(), d = JNIBridge::threadDetachCalls();
            std::unique_ptr<BaseJavaClass> made(make(usb, array));
            // Three levels, each left attached (element copies may nest pairs of their own).
            EXPECT_EQ((JNIBridge::threadAttachCalls() - a) - (JNIBridge::threadDetachCalls() - d), 3);
            ASSERT_NE(made, nullptr) << Ulvo_getLastError();
            ASSERT_NE(made->getObject(), nullptr);
            EXPECT_EQ(CallLog::count("<init>"), 1);

            Global transport(CallLog::argOf("<init>", 0));
            EXPECT_TRUE(same(transport.o, usb.getObject()));
            Global passed(CallLog::argOf("<init>", 1));
            ASSERT_NE(passed.o, nullptr);
            EXPECT_TRUE(exactlyOf(passed.o, kModeArray));
            auto javaArray = static_cast<jobjectArray>(passed.o);
            ASSERT_EQ(env()->GetArrayLength(javaArray), n);
            for (int i = 0; i < n; ++i) {
                jobject e = env()->GetObjectArrayElement(javaArray, i);
                EXPECT_TRUE(same(e, elements[static_cast<size_t>(i)].getObject())) << "element " << i;
                env()->DeleteLocalRef(e);
            }
            ASSERT_EQ(array.getLength(), n);
            for (int i = 0; i < n; ++i)
                EXPECT_TRUE(same(array.getObjects()[i].getObject(), before[static_cast<size_t>(i)])) << "element " << i;
        }
    }

    // The abstract mirror: an unbound transport and unbound modes are never read.
    USBInterface unboundTransport;
    ExternalTriggerMode unbound[2];
    ExternalTriggerModeArray unboundModes(unbound, 2);
    CallLog::clear();
    Ulvo_clearLastError();
    std::unique_ptr<HardwareTriggerImpl> generic(HardwareTriggerImpl_Create_1(&unboundTransport, &unboundModes));
    ASSERT_NE(generic, nullptr) << Ulvo_getLastError();
    EXPECT_EQ(generic->getObject(), nullptr);
    EXPECT_EQ(CallLog::size(), 0);
    EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
}

// The modes come back as element proxies bound to the Java elements in order,
// built without a Java object of their own (ExternalTriggerMode() creates
// none); an empty Java array leaves the flat out-handle empty, also one that
// held modes before. Derived handles reach the member of HardwareTriggerImpl.
TEST(HardwareTrigger, ModesComeBackBoundInOrderAndAnEmptyArrayEmptiesTheOutHandle) {
    HardwareTriggerImplNonFPGA trigger =
        tk::bound<HardwareTriggerImplNonFPGA>(feature("hardwaretrigger/HardwareTriggerImplNonFPGA").c_str());
    ASSERT_NE(trigger.getObject(), nullptr);
    std::vector<ExternalTriggerMode> offered = modes(2);
    jclass modeClass = env()->FindClass("com/corvane/ulvodriver/constants/ExternalTriggerMode");
    auto javaModes = [&](int n) {
        jobjectArray a = env()->NewObjectArray(n, modeClass, nullptr);
        for (int i = 0; i < n; ++i) env()->SetObjectArrayElement(a, i, offered[static_cast<size_t>(i)].getObject());
        return a;
    };
    auto script = [&](int n) {
        jobjectArray a = javaModes(n);
        jstring member = env()->NewStringUTF("getExternalTriggerModes");
        testing_support::callStaticVoid("com/corvane/standin/CallLog", "willReturn",
                                        "(Ljava/lang/String;Ljava/lang/Object;)V", member, a);
        env()->DeleteLocalRef(member);
        env()->DeleteLocalRef(a);
    };

    CallLog::clear();
    script(2);
    ExternalTriggerModeArray got = trigger.getExternalTriggerModes();
    EXPECT_EQ(CallLog::count("<init>"), 0) << "building the result made Java objects";
    ASSERT_EQ(got.getLength(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(same(got.getObjects()[i].getObject(), offered[static_cast<size_t>(i)].getObject()));

    std::unique_ptr<ExternalTriggerModeArray, void (*)(ExternalTriggerModeArray*)> out(
        ExternalTriggerModeArray_Create(), &ExternalTriggerModeArray_Destroy);
    CallLog::clear();
    script(2);
    HardwareTriggerImpl_getExternalTriggerModes(&trigger, out.get());
    EXPECT_EQ(ExternalTriggerModeArray_getLength(out.get()), 2);
    script(0);
    HardwareTriggerImpl_getExternalTriggerModes(&trigger, out.get());
    EXPECT_EQ(ExternalTriggerModeArray_getLength(out.get()), 0);
    EXPECT_EQ(CallLog::count("getExternalTriggerModes"), 2);
    EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
    env()->DeleteLocalRef(modeClass);
}

// ---------------------------------------------------------------- base levels

// A derived handle is a handle of each base level: the base's flat functions
// reach the derived proxy's Java object with the arguments unchanged (negative
// and register-number values included) and return what Java answered; where a
// variant declares a member again, its own and the base's flat function reach
// the same object.
TEST(ClockAndTriggerBaseLevels, DerivedHandlesReachBaseMembersOnTheirOwnObject) {
    FPGARegisters registers;
    const signed char strobeHigh = registers.FPGA_SINGLE_STROBE_HIGH;
    auto singleStrobe = tk::bound<SingleStrobeImpl>(feature("singlestrobe/SingleStrobeImpl").c_str());
    auto cbpStrobe = tk::bound<ContinuousStrobeImpl_CBP>(feature("continuousstrobe/ContinuousStrobeImpl_CBP").c_str());
    auto jentry = tk::bound<ExternalTriggerDelayImpl_Jentry>(
        feature("externaltriggerdelay/ExternalTriggerDelayImpl_Jentry").c_str());
    auto adc = tk::bound<MasterClockRateImpl_ADC>(feature("masterclockrate/MasterClockRateImpl_ADC").c_str());
    auto divisor = tk::bound<MasterClockDivisorImpl>(feature("masterclockdivisor/MasterClockDivisorImpl").c_str());

    struct Row {
        const BaseJavaClass* object;
        std::string reaches;                 // the call recorded on the object
        std::function<std::string()> call;   // its result as text, "" for void
    };
    const std::string high = std::to_string(strobeHigh);
    const std::vector<Row> rows = {
        {&singleStrobe, "setFPGA(" + high + ", -7)", [&] { FPGAImpl_setFPGA(&singleStrobe, strobeHigh, -7); return std::string(); }},
        {&singleStrobe, "getFPGA(" + high + ")", [&] { return tk::repr(FPGAImpl_getFPGA(&singleStrobe, strobeHigh)); }},
        {&cbpStrobe, "getContinuousStrobeDelayIncrement(-3)",
         [&] { return tk::repr(ContinuousStrobeImpl_getContinuousStrobeDelayIncrement(&cbpStrobe, -3)); }},
        {&cbpStrobe, "setContinuousStrobeDelay(-1)",
         [&] { ContinuousStrobeImpl_CBP_setContinuousStrobeDelay(&cbpStrobe, -1); return std::string(); }},
        {&cbpStrobe, "setContinuousStrobeDelay(-2)",
         [&] { ContinuousStrobeImpl_setContinuousStrobeDelay(&cbpStrobe, -2); return std::string(); }},
        {&jentry, "triggerDelayCountsToMicroseconds(-5)",
         [&] { return tk::repr(ExternalTriggerDelayImpl_triggerDelayCountsToMicroseconds(&jentry, -5)); }},
        {&jentry, "triggerDelayCountsToMicroseconds(-6)",
         [&] { return tk::repr(ExternalTriggerDelayImpl_Jentry_triggerDelayCountsToMicroseconds(&jentry, -6)); }},
        {&jentry, "masterClockChanged(8589934593)",
         [&] { ExternalTriggerDelayImpl_masterClockChanged(&jentry, 8589934593LL); return std::string(); }},
        {&adc, "setMasterClock(-48000000)",
         [&] { MasterClockRateImpl_setMasterClock(&adc, -48000000); return std::string(); }},
        {&divisor, "getAllFPGA()", [&] {
             IntArray out;
             FPGAImpl_getAllFPGA(&divisor, &out);
             return tk::repr(out);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.reaches);
        CallLog::clear();
        Ulvo_clearLastError();
        const std::string result = r.call();
        tk::expectReached(*r.object, r.reaches, result);
    }
}

// ---------------------------------------------------------------- register numbers

// The 21 byte constants are Java's values as they were when the proxy was
// constructed: a later change on the Java side reaches only proxies made after
// it.
TEST(FPGARegistersFeature, CachesTheByteConstantsAtConstruction) {
    struct Field {
        const char* name;
        signed char FPGARegisters::*value;
    };
#define FPGA_FIELD(n) {#n, &FPGARegisters::n}
    const std::vector<Field> fields = {
        FPGA_FIELD(FPGA_MASTER_CLOCK),        FPGA_FIELD(FPGA_FIRMWARE),           FPGA_FIELD(FPGA_CSTROBE_INT),
        FPGA_FIELD(FPGA_CSTROBE_MSW),         FPGA_FIELD(FPGA_CSTROBE_CLOCK),      FPGA_FIELD(FPGA_CSTROBE_LSW),
        FPGA_FIELD(FPGA_INT_BASE_CLOCK),      FPGA_FIELD(FPGA_INT_CLOCK),          FPGA_FIELD(FPGA_SHUTTER_CLOCK),
        FPGA_FIELD(FPGA_HARDWARE_TRIG_DELAY), FPGA_FIELD(FPGA_HARDWARE_TRIG_MODE), FPGA_FIELD(FPGA_INTERRUPT_COUNT),
        FPGA_FIELD(FPGA_SINGLE_STROBE_HIGH),  FPGA_FIELD(FPGA_SINGLE_STROBE_LOW),  FPGA_FIELD(FPGA_STROBE_ENABLE),
        FPGA_FIELD(FPGA_GPIO_MUX),            FPGA_FIELD(FPGA_GPIO_ENABLE),        FPGA_FIELD(FPGA_GPIO_DATA_REG),
        FPGA_FIELD(FPGA_ADC_TRIGGER_DELAY),   FPGA_FIELD(INPUT),                   FPGA_FIELD(OUTPUT),
    };
#undef FPGA_FIELD
    ASSERT_EQ(fields.size(), 21u);
    jclass cls = env()->FindClass("com/corvane/ulvodriver/spectrometer/FPGARegisters");
    ASSERT_NE(cls, nullptr);
    auto javaValue = [&](const char* name) { return env()->GetStaticByteField(cls, env()->GetStaticFieldID(cls, name, "B")); };

    FPGARegisters before;
    for (const Field& f : fields) EXPECT_EQ(before.*f.value, javaValue(f.name)) << f.name;

    jfieldID strobeEnable = env()->GetStaticFieldID(cls, "FPGA_STROBE_ENABLE", "B");
    const jbyte old = env()->GetStaticByteField(cls, strobeEnable);
    const jbyte changed = static_cast<jbyte>(old ^ 0x55);
    env()->SetStaticByteField(cls, strobeEnable, changed);
    FPGARegisters after;
    env()->SetStaticByteField(cls, strobeEnable, old);
    EXPECT_EQ(before.FPGA_STROBE_ENABLE, old);
    EXPECT_EQ(after.FPGA_STROBE_ENABLE, changed);
    env()->DeleteLocalRef(cls);
}

// ---------------------------------------------------------------- facade over the driver's trigger

// The internal-trigger facade made around the stand-in driver's own internal
// trigger, through C++ and through the flat functions: the feature's limits
// come back unchanged, a period the feature accepts is remembered and one it
// refuses is reported and forgotten, and a trigger source set through the
// facade is the one the feature proxy then reads.
TEST(InternalTriggerFacade, WorksOverTheDriversInternalTrigger) {
    struct Route {
        const char* what;
        std::function<InternalTriggerWrapper*(InternalTrigger&)> make;
        std::function<int(InternalTriggerWrapper&, int)> setPeriod, setSource;
        std::function<int(InternalTriggerWrapper&)> period, minimum, maximum, increment, source;
    };
    const std::vector<Route> routes = {
        {"C++", [](InternalTrigger& f) { return new InternalTriggerWrapper(f); },
         [](InternalTriggerWrapper& w, int v) { return w.setInternalTriggerPeriodMicros(v); },
         [](InternalTriggerWrapper& w, int v) { return w.setTriggerSource(v); },
         [](InternalTriggerWrapper& w) { return w.getInternalTriggerPeriodMicros(); },
         [](InternalTriggerWrapper& w) { return w.getInternalTriggerPeriodMinimum(); },
         [](InternalTriggerWrapper& w) { return w.getInternalTriggerPeriodMaximum(); },
         [](InternalTriggerWrapper& w) { return w.getInternalTriggerPeriodIncrement(); },
         [](InternalTriggerWrapper& w) { return w.getTriggerSource(); }},
        {"flat", [](InternalTrigger& f) { return InternalTriggerWrapper_Create_1(&f); },
         [](InternalTriggerWrapper& w, int v) { return InternalTriggerWrapper_setInternalTriggerPeriodMicros(&w, v); },
         [](InternalTriggerWrapper& w, int v) { return InternalTriggerWrapper_setTriggerSource(&w, v); },
         [](InternalTriggerWrapper& w) { return InternalTriggerWrapper_getInternalTriggerPeriodMicros(&w); },
         [](InternalTriggerWrapper& w) { return InternalTriggerWrapper_getInternalTriggerPeriodMinimum(&w); },
         [](InternalTriggerWrapper& w) { return InternalTriggerWrapper_getInternalTriggerPeriodMaximum(&w); },
         [](InternalTriggerWrapper& w) { return InternalTriggerWrapper_getInternalTriggerPeriodIncrement(&w); },
         [](InternalTriggerWrapper& w) { return InternalTriggerWrapper_getTriggerSource(&w); }},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.what);
        // The driver's internal trigger, as a spectrometer that has one makes it.
        jclass cls = env()->FindClass("com/corvane/standin/features/SimulatedInternalTrigger");
        ASSERT_NE(cls, nullptr);
        jobject made = env()->NewObject(cls, env()->GetMethodID(cls, "<init>", "()V"));
        Global driverTrigger(env()->NewGlobalRef(made));
        env()->DeleteLocalRef(made);
        env()->DeleteLocalRef(cls);
        ASSERT_NE(driverTrigger.o, nullptr);
        InternalTrigger trigger;
        trigger.setObjectFirstTime(driverTrigger.o);

        CallLog::clear();
        Ulvo_clearLastError();
        std::unique_ptr<InternalTriggerWrapper> facade(r.make(trigger));
        ASSERT_NE(facade, nullptr) << Ulvo_getLastError();
        EXPECT_EQ(CallLog::count("<init>"), 1);
        Global around(CallLog::argOf("<init>", 0));
        EXPECT_TRUE(same(around.o, driverTrigger.o));

        const int minimum = trigger.getInternalTriggerPeriodMinimum();
        const int maximum = trigger.getInternalTriggerPeriodMaximum();
        const int increment = trigger.getInternalTriggerPeriodIncrement();
        EXPECT_EQ(r.minimum(*facade), minimum);
        EXPECT_EQ(r.maximum(*facade), maximum);
        EXPECT_EQ(r.increment(*facade), increment);
        ASSERT_GT(increment, 1);

        const int accepted = minimum + 3 * increment;
        EXPECT_EQ(r.setPeriod(*facade, accepted), 0);
        EXPECT_EQ(r.period(*facade), accepted);
        for (int refused : {minimum - increment, maximum + increment, accepted + 1}) {
            EXPECT_EQ(r.setPeriod(*facade, refused), -1) << refused;
            EXPECT_EQ(r.period(*facade), accepted) << "a refused period was kept";
        }

        EXPECT_EQ(r.setSource(*facade, 1), 0);
        EXPECT_EQ(r.source(*facade), 1);
        EXPECT_EQ(trigger.getTriggerSource().getMode(), 1) << "the feature proxy reads another source";
        EXPECT_EQ(r.setSource(*facade, 99), -1);
        EXPECT_EQ(r.source(*facade), 1);
        EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
    }
}

}  // namespace
