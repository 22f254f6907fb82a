// The spectrometer core's records, assembly and spectral processor: what each
// constructor kind attaches and creates, what class-typed results create on the
// way, static methods on unbound proxies, the flat copy constructor, overloads
// that reach different Java methods, and the cached static constants.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "JvmTestSupport.h"
#include "TestObjects.h"
#include "UlvoDriver.h"
#include "UlvoDriver.hpp"

namespace {

using testing_support::CallLog;
using testing_support::Effect;
using testing_support::measure;
using testing_support::willReturn;

// IsSameObject compares Java identity, not pointer values, so two different references to one
// object count as the same. Under JNI two null references also compare equal, which lets
// lastCalledOn(nullptr) recognise a static call.
bool sameObject(jobject a, jobject b) { return testing_support::env()->IsSameObject(a, b) == JNI_TRUE; }

// Whether the newest logged call was made on `o` (null: a static call).
bool lastCalledOn(jobject o) {
    // The receiver of the newest call comes back as a global reference that this function must
    // release. A null receiver (a static call) has nothing to free.
    jobject self = CallLog::lastSelf();
    // The comparison is taken before the reference is deleted, because it cannot be used
    // afterwards.
    const bool same = sameObject(self, o);
    if (self) testing_support::env()->DeleteGlobalRef(self);
    return same;
}

// Clearing the call log before and after each test means that last(), count() and size() see only
// the calls the current test makes.
class CoreRecords : public ::testing::Test {
protected:
    void SetUp() override { CallLog::clear(); }
    void TearDown() override { CallLog::clear(); }
};

// For each constructor, the test counts thread attaches, detaches and Java constructors run, and
// checks whether the result holds an object. It also checks that destroying the result makes no
// Java call.
TEST_F(CoreRecords, EachConstructorKindAttachesAndCreatesAsItsJavaClassAllows) {
    Spectrometer unboundSpectrometer;  // abstract in Java: holds no object, passed as null
    Coefficients coefficients;
    // A bound source for the copy case. Its Java constructor runs here, outside any measurement,
    // so it does not count toward that case.
    ExternalTriggerMode mode(3);

    // The fields of expected are read as attaches, detaches and javaInits, in that order. bound
    // says whether getObject() must be non-null afterwards.
    struct Case {
        const char* what;
        std::function<BaseJavaClass*()> make;
        Effect expected;
        bool bound;
    };
    // Plain default constructors and interface proxies keep their one attachment
    // and create nothing; mirrors of public constructors keep it and create one
    // Java object; copies attach and detach and create nothing.
    const std::vector<Case> cases = {
        {"BaseSpecFunctionality()", [] { return new BaseSpecFunctionality(); }, {1, 0, 0}, false},
        {"SpectrometerAssembly()", [] { return new SpectrometerAssembly(); }, {1, 0, 0}, false},
        {"SpectrometerAssembly(Spectrometer&)", [&] { return new SpectrometerAssembly(unboundSpectrometer); }, {1, 0, 1}, true},
        {"USBLogicalPortStatus()", [] { return new USBLogicalPortStatus(); }, {1, 0, 1}, true},
        {"Coefficients()", [] { return new Coefficients(); }, {1, 0, 1}, true},
        {"Coefficients(const Coefficients&)", [&] { return new Coefficients(coefficients); }, {1, 1, 0}, true},
        {"Bench()", [] { return new Bench(); }, {1, 0, 1}, true},
        {"Detector()", [] { return new Detector(); }, {1, 0, 1}, true},
        {"SpectrometerStatus()", [] { return new SpectrometerStatus(); }, {1, 0, 1}, true},
        {"SpectrometerPlugIn()", [] { return new SpectrometerPlugIn(); }, {1, 0, 0}, false},
        {"SpectrometerPlugInInfo()", [] { return new SpectrometerPlugInInfo(); }, {1, 0, 1}, true},
        {"ExternalTriggerMode()", [] { return new ExternalTriggerMode(); }, {1, 0, 0}, false},
        {"ExternalTriggerMode(int)", [] { return new ExternalTriggerMode(2); }, {1, 0, 1}, true},
        {"ExternalTriggerMode(const ExternalTriggerMode&)", [&] { return new ExternalTriggerMode(mode); }, {1, 1, 0}, true},
        {"RawData()", [] { return new RawData(); }, {1, 0, 0}, false},
        {"RawData(int)", [] { return new RawData(64); }, {1, 0, 1}, true},
        {"SpectrometerReconstruction()", [] { return new SpectrometerReconstruction(); }, {1, 0, 1}, true},
        {"Configuration()", [] { return new Configuration(); }, {1, 0, 0}, false},
        {"Configuration(Spectrometer&)", [&] { return new Configuration(unboundSpectrometer); }, {1, 0, 1}, true},
        // Under a spectrum handler: the two abstract Java bases attach and detach each.
        {"SpectralProcessor()", [] { return new SpectralProcessor(); }, {3, 2, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<BaseJavaClass> made;
        // Only the work inside the lambda is counted. The result is kept in made, so its
        // destruction falls outside the measurement and gets its own check below.
        const Effect e = measure([&] { made.reset(c.make()); });
        EXPECT_EQ(e.attaches, c.expected.attaches);
        EXPECT_EQ(e.detaches, c.expected.detaches);
        EXPECT_EQ(e.javaInits, c.expected.javaInits);
        // SpectrometerAssembly(unboundSpectrometer) still ends up bound: its Java constructor runs
        // even though the argument passes null.
        EXPECT_EQ(made->getObject() != nullptr, c.bound);
        // The log size is recorded before destruction so that any call made by a destructor would
        // show as growth.
        const int calls = CallLog::size();
        made.reset();
        EXPECT_EQ(CallLog::size(), calls) << "destruction makes no Java call";
    }

    // The flat constructors number the same way and build the same objects.
    const Effect flat = measure([] {
        RawData_Destroy(RawData_Create());
        ExternalTriggerMode_Destroy(ExternalTriggerMode_Create());
        Configuration_Destroy(Configuration_Create());
        SpectrometerAssembly_Destroy(SpectrometerAssembly_Create());
    });
    EXPECT_EQ(flat.javaInits, 0);
    // The numbered flat constructor mirrors ExternalTriggerMode(int). The negative value arrives
    // unchanged and the call runs on the handle's own new object.
    ExternalTriggerMode* m = ExternalTriggerMode_Create_1(-7);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(CallLog::last(), "<init>(-7)");
    EXPECT_TRUE(lastCalledOn(m->getObject()));
    ExternalTriggerMode_Destroy(m);
    // RawData_Create_1 mirrors RawData(int). Only the logged arguments are checked here, not the
    // receiver.
    RawData* raw = RawData_Create_1(512);
    EXPECT_EQ(CallLog::last(), "<init>(512)");
    RawData_Destroy(raw);
}

// Each getter default-constructs its result before calling Java and then rebinds that result to
// the object Java returned. For Bench and Detector, this is why one Java constructor runs per
// call.
TEST_F(CoreRecords, ClassTypedResultsAreBuiltByTheirOwnDefaultConstructors) {
    Spectrometer spectrometer;
    Coefficients coefficients;
    // The channel is built from an unbound spectrometer and the coefficients record. It supplies
    // the object that getChannel is scripted to return.
    SpectrometerChannel channel(spectrometer, coefficients, 0);
    SpectrometerAssembly assembly(spectrometer);
    Configuration configuration(spectrometer);
    USBLogicalPortStatus port;
    Bench bench;
    Detector detector;

    struct Case {
        const char* what;
        const char* member;  // the stand-in member whose answer is scripted
        jobject answer;
        std::function<BaseJavaClass*()> call;  // the result, kept alive past the measurement
        // Net count, e.g. for Bench: one attach and no detach gives 1. For Spectrometer, abstract
        // in Java, both counts are 0.
        long long attachedAfter;  // attachments the call leaves (its result's default construction)
        int javaInits;
    };
    // Each result is default-constructed before the Java call: a Bench or a
    // Detector creates a Java record that the returned one replaces; the others
    // create nothing. Plain default constructors leave one attachment, those of
    // classes under abstract Java bases too (the bases attach and detach), and a
    // Spectrometer, abstract itself, none. (new T(prvalue) builds the result in
    // place: the caller adds no copy.)
    const std::vector<Case> cases = {
        {"Configuration::getBench", "getBench", bench.getObject(),
         [&] { return new Bench(configuration.getBench()); }, 1, 1},
        {"Configuration::getDetector", "getDetector", detector.getObject(),
         [&] { return new Detector(configuration.getDetector()); }, 1, 1},
        {"SpectrometerAssembly::getSpectrumBuffer", "getSpectrumBuffer", nullptr,
         [&] { return new Spectrum(assembly.getSpectrumBuffer(0)); }, 1, 0},
        {"SpectrometerAssembly::getChannel", "getChannel", channel.getObject(),
         [&] { return new SpectrometerChannel(assembly.getChannel(1)); }, 1, 0},
        {"SpectrometerAssembly::getSpectralProcessor", "getSpectralProcessor", nullptr,
         [&] { return new SpectralProcessor(assembly.getSpectralProcessor(1)); }, 1, 0},
        {"SpectrometerAssembly::getSpectrometer", "getSpectrometer", nullptr,
         [&] { return new Spectrometer(assembly.getSpectrometer()); }, 0, 0},
        {"USBLogicalPortStatus::getSpectrometer", "getSpectrometer", nullptr,
         [&] { return new Spectrometer(port.getSpectrometer()); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The scripted answer is set before the call. A null answer makes the result unbound, and
        // the IsSameObject check still passes because null equals null.
        willReturn(c.member, c.answer);
        std::unique_ptr<BaseJavaClass> result;
        const Effect e = measure([&] { result.reset(c.call()); });
        EXPECT_EQ(e.attaches - e.detaches, c.attachedAfter);
        EXPECT_EQ(e.javaInits, c.javaInits);
        // The scripted member must be the newest call. Any Java constructor run for the result
        // (Bench, Detector) therefore came before it.
        EXPECT_EQ(CallLog::lastMember(), c.member);
        EXPECT_TRUE(sameObject(result->getObject(), c.answer)) << "the returned object is bound";
    }

    // The flat twins bind the caller's out-handle to the returned object and
    // pass the index before it; arguments pass the object their proxy holds.
    SpectrometerChannel* out = SpectrometerChannel_Create();
    willReturn("getChannel", channel.getObject());
    // The index 5 comes before the out-handle. The log shows it as the only Java argument.
    SpectrometerAssembly_getChannel(&assembly, 5, out);
    EXPECT_EQ(CallLog::last(), "getChannel(5)");
    EXPECT_TRUE(sameObject(out->getObject(), channel.getObject()));
    SpectrometerChannel_Destroy(out);

    Bench* benchOut = Bench_Create();
    willReturn("getBench", bench.getObject());
    Configuration_getBench(&configuration, benchOut);
    EXPECT_TRUE(sameObject(benchOut->getObject(), bench.getObject()));
    Bench_Destroy(benchOut);

    // lastArg hands back a global reference to the first argument, which the test deletes after
    // comparing it.
    Configuration_setDetector(&configuration, &detector);
    jobject passed = CallLog::lastArg(0);
    EXPECT_TRUE(sameObject(passed, detector.getObject()));
    testing_support::env()->DeleteGlobalRef(passed);
    // The spectrometer is unbound, so the argument reaches Java as null and is logged that way.
    USBLogicalPortStatus_setDevicePresent(&port, &spectrometer);
    EXPECT_EQ(CallLog::last(), "setDevicePresent(null)");
}

// The static methods on SpectrometerPlugIn run on the class, so an unbound handle is enough. The
// numbered instance twins report an error instead of calling Java.
TEST_F(CoreRecords, PlugInStaticMethodsWorkOnAnUnboundHandle) {
    SpectrometerPlugIn* plugIn = SpectrometerPlugIn_Create();
    ASSERT_NE(plugIn, nullptr);
    // SpectrometerPlugIn() creates nothing, as in the first test's table, so the handle holds no
    // object.
    ASSERT_EQ(plugIn->getObject(), nullptr);
    // The out-string starts as "old", so the later comparison shows that the call overwrote it.
    JString* out = JString_Create_1("old");

    JNIEnv* e = testing_support::env();
    // This local reference is scripted as getName's answer and is deleted only after all uses
    // below.
    jstring name = e->NewStringUTF("lamp plug-in");
    willReturn("getName", name);
    SpectrometerPlugIn_getName(plugIn, 4, out);
    EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
    EXPECT_EQ(CallLog::last(), "getName(4)");
    // lastSelf is null for a static call, and sameObject(null, null) is true.
    EXPECT_TRUE(lastCalledOn(nullptr)) << "static: called on the class";
    EXPECT_STREQ(JString_getASCII(out), "lamp plug-in");

    SpectrometerPlugIn_getClassName(plugIn, 2, out);
    EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
    EXPECT_EQ(CallLog::last(), "getClassName(2)");

    // The numbered twins are the instance methods: they need a bound object.
    for (auto instanceCall : {SpectrometerPlugIn_getName_1, SpectrometerPlugIn_getClassName_1}) {
        // The call fails with the error flag set. The message must say the handle holds no Java
        // object.
        instanceCall(plugIn, out);
        EXPECT_EQ(Ulvo_hasError(), 1);
        EXPECT_NE(std::string(Ulvo_getLastError()).find("holds no Java object"), std::string::npos)
            << Ulvo_getLastError();
    }
    e->DeleteLocalRef(name);
    JString_Destroy(out);
    SpectrometerPlugIn_Destroy(plugIn);
}

// A flat copy shares its source's Java record instead of creating one. It keeps working after the
// source handle is destroyed.
TEST_F(CoreRecords, CoefficientsFlatCopyIsASecondViewOfOneRecord) {
    Coefficients* first = Coefficients_Create();
    Coefficients* second = Coefficients_Create_1(first);
    ASSERT_NE(second, nullptr);
    // The single logged <init> is first's own creation, since the fixture cleared the log.
    EXPECT_EQ(CallLog::count("<init>"), 1) << "the copy runs no Java constructor";
    EXPECT_TRUE(sameObject(first->getObject(), second->getObject()));

    *second = *second;
    EXPECT_TRUE(sameObject(first->getObject(), second->getObject())) << "self-assignment keeps the binding";

    // An independent global reference keeps the record comparable after first's handle is gone.
    jobject record = testing_support::env()->NewGlobalRef(first->getObject());
    Coefficients_Destroy(first);
    // second keeps its binding to the shared record, so the setter still reaches it after first is
    // destroyed.
    Coefficients_setWlFirst(second, 0.25);
    EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
    EXPECT_EQ(CallLog::last(), "setWlFirst(0.25)");
    EXPECT_TRUE(lastCalledOn(record));
    testing_support::env()->DeleteGlobalRef(record);
    Coefficients_Destroy(second);
}

// Each flat overload must reach its own Java overload. Shorts become Java booleans by testing for
// non-zero: 2 and -1 give true, and 0 gives false.
TEST_F(CoreRecords, OverloadsAndArgumentsReachTheRightJavaMethod) {
    Spectrometer spectrometer;
    Coefficients coefficients;
    SpectrometerChannel channel(spectrometer, coefficients, 0);
    // The short 7 is the boolean argument. Being non-zero, it arrives as true.
    SpectralProcessor* processor = SpectralProcessor_Create_1(&channel, 7);
    ASSERT_NE(processor, nullptr);
    // The identity suffix after "@" varies from run to run, so only the prefix is checked. rfind
    // at position 0 returning 0 means the log line starts with it.
    EXPECT_EQ(CallLog::last().rfind("<init>(SpectrometerChannel@", 0), 0u) << CallLog::last();
    EXPECT_NE(CallLog::last().find(", true)"), std::string::npos) << "a non-zero short is a Java true";
    EXPECT_TRUE(lastCalledOn(processor->getObject()));

    RawData raw(16);
    SpectrometerReconstruction reconstruction;
    Detector detector;

    struct Case {
        std::function<void()> call;
        const char* recorded;
    };
    // In setParameters, positions 2, 3, 4, 7 and 10 are booleans: 2→true, 0→false, 3→true, 6→true,
    // 9→true. In setParameters_1, positions 2–5, 8 and 11 are booleans, so -4→true and the final
    // 0→false.
    const std::vector<Case> cases = {
        {[&] { SpectralProcessor_setCorrectForElectricalDark(processor, 2); }, "setCorrectForElectricalDark(true)"},
        {[&] { SpectralProcessor_setCorrectForElectricalDark_1(processor, 0, -1); },
         "setCorrectForElectricalDark(false, true)"},
        {[&] { SpectralProcessor_setParameters(processor, 1, 2, 0, 3, 4, 5, 6, 7, 8, 9); },
         "setParameters(1, true, false, true, 4, 5, true, 7, 8, true)"},
        {[&] { SpectralProcessor_setParameters_1(processor, 1, 2, 0, 3, -4, 5, 6, 7, 8, 9, 0); },
         "setParameters(1, true, false, true, true, 5, 6, true, 8, 9, false)"},
        {[&] { Coefficients_setStrayLight(&coefficients, 1.5); }, "setStrayLight(1.5)"},
        {[&] { Coefficients_setStrayLight_1(&coefficients, 1.5, -2.25); }, "setStrayLight(1.5, -2.25)"},
        {[&] { Detector_setLensInstalled(&detector, 256); }, "setLensInstalled(true)"},  // low byte 0
        {[&] { RawData_setStartTime(&raw, LLONG_MIN); }, "setStartTime(-9223372036854775808)"},
        {[&] { RawData_setEndTime(&raw, LLONG_MAX); }, "setEndTime(9223372036854775807)"},
        {[&] { SpectrometerReconstruction_setAlgorithm(&reconstruction, -5); }, "setAlgorithm(-5)"},
        {[&] { SpectrometerReconstruction_setReconstructionType(&reconstruction, SCHAR_MIN); },
         "setReconstructionType(-128)"},
    };
    for (const Case& c : cases) {
        c.call();
        EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
        EXPECT_EQ(CallLog::last(), c.recorded);
    }

    // Comparing log sizes catches any Java call made while the processor is destroyed.
    const int calls = CallLog::size();
    SpectralProcessor_Destroy(processor);
    EXPECT_EQ(CallLog::size(), calls) << "destroying a processor calls none of stop, finalize, destroyProcessor";
}

// Each cached constant on a proxy must equal the Java static int field it comes from. The array
// proxies name their element class as a field descriptor.
TEST_F(CoreRecords, StaticConstantsAreCachedFromTheirJavaFields) {
    Coefficients coefficients;
    // Default-constructed and unbound, yet its constants are still readable.
    ExternalTriggerMode mode;
    JNIEnv* e = testing_support::env();
    struct Case {
        const char* cls;
        const char* field;
        int cached;
    };
    const std::vector<Case> cases = {
        {"com/corvane/ulvodriver/spectrometer/Coefficients", "WL_INTERCEPT", coefficients.WL_INTERCEPT},
        {"com/corvane/ulvodriver/spectrometer/Coefficients", "WL_THIRD", coefficients.WL_THIRD},
        {"com/corvane/ulvodriver/spectrometer/Coefficients", "STRAY_LIGHT", coefficients.STRAY_LIGHT},
        {"com/corvane/ulvodriver/spectrometer/Coefficients", "NL_0", coefficients.NL_0},
        {"com/corvane/ulvodriver/spectrometer/Coefficients", "NL_7", coefficients.NL_7},
        {"com/corvane/ulvodriver/spectrometer/Coefficients", "NL_ORDER", coefficients.NL_ORDER},
        {"com/corvane/ulvodriver/constants/ExternalTriggerMode", "EXTERNAL_TRIGGER_NORMAL", mode.EXTERNAL_TRIGGER_NORMAL},
        {"com/corvane/ulvodriver/constants/ExternalTriggerMode", "EXTERNAL_TRIGGER_HARDWARE", mode.EXTERNAL_TRIGGER_HARDWARE},
        {"com/corvane/ulvodriver/constants/ExternalTriggerMode", "TRIGGER_SINGLE_SHOT", mode.TRIGGER_SINGLE_SHOT},
        {"com/corvane/ulvodriver/constants/ExternalTriggerMode", "SELF_TRIGGER_NORMAL", mode.SELF_TRIGGER_NORMAL},
        {"com/corvane/ulvodriver/constants/ExternalTriggerMode", "SELF_TRIGGER_HARDWARE", mode.SELF_TRIGGER_HARDWARE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        jclass cls = e->FindClass(c.cls);
        ASSERT_NE(cls, nullptr);
        // "I" is the JNI type signature for int. A field that is missing or of another type yields
        // a null ID and stops the case.
        jfieldID id = e->GetStaticFieldID(cls, c.field, "I");
        ASSERT_NE(id, nullptr);
        EXPECT_EQ(c.cached, e->GetStaticIntField(cls, id));
        // The local class reference is freed on each pass so references do not pile up across the
        // loop.
        e->DeleteLocalRef(cls);
    }

    // The descriptor form is "L", the slash-separated class path, and ";".
    EXPECT_STREQ(CoefficientsArray::getClassDescriptor(), "Lcom/corvane/ulvodriver/spectrometer/Coefficients;");
    EXPECT_STREQ(ExternalTriggerModeArray::getClassDescriptor(), "Lcom/corvane/ulvodriver/constants/ExternalTriggerMode;");
    EXPECT_STREQ(SpectrometerPlugInArray::getClassDescriptor(), "Lcom/corvane/ulvodriver/plugin/SpectrometerPlugIn;");
}

}  // namespace
