// The Raman family's proxies as proxies: the class tree, the six command
// overloads and the Java overload each reaches, the constants with their
// types and order, the declaration orders of interfaces and implementations,
// members that have no function, what constructions and calls create and
// attach, and the error model for bad handles from C.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <type_traits>
#include <vector>

#include "HasMember.h"
#include "JNIBridge.h"
#include "JvmTestSupport.h"
#include "RamanTestSupport.h"
#include "MemberTest.h"
#include "TestObjects.h"
#include "UlvoDriver.h"
#include "UlvoDriver.hpp"

namespace {

using testing_support::callStaticVoid;
using testing_support::CallLog;
using testing_support::env;
using testing_support::Global;
using testing_support::isInstance;
using testing_support::kUSBInterface;
using testing_support::measure;
using testing_support::same;
using testing_support::willReturn;

// Java class names in JNI slash form. tk::bound and FindClass take them as they are, so no dotted
// form is needed anywhere.
constexpr const char* kPellisarSpectrometer =
    "com/corvane/ulvodriver/spectrometer/pellisar/ramanspectrometer/PellisarSpectrometer";
// The Java class whose static fields the constants test reads and compares with the
// PellisarConstants members.
constexpr const char* kConstants = "com/corvane/ulvodriver/spectrometer/pellisar/constants/PellisarConstants";
// Used both to bind the endpoint proxies and as the Java type that process_5's fifth and sixth
// arguments must have.
constexpr const char* kEndpoint = "com/corvane/keshusb/USBEndpointDescriptor";
using raman::resetInstruments;

// Proxies derive from the proxy of their Java superclass, never from their
// interface's proxy; the model is the concrete spectrometer.
static_assert(std::is_base_of_v<USBSpectrometer, PellisarSpectrometer>);
// Pellisar, the model, converts to a PellisarSpectrometer* because of this base, which is how the
// C error test passes the model where the abstract spectrometer is expected.
static_assert(std::is_base_of_v<PellisarSpectrometer, Pellisar>);
static_assert(std::is_base_of_v<SpectrometerChannel, PellisarChannel>);
// Each feature implementation derives from USBFeature but not from its interface's proxy, so it
// declares its own flat functions; their order is checked in the declaration-order test below.
static_assert(std::is_base_of_v<USBFeature, LaserProviderImpl> && !std::is_base_of_v<LaserProvider, LaserProviderImpl>);
static_assert(std::is_base_of_v<USBFeature, CCDShutterImpl> && !std::is_base_of_v<CCDShutter, CCDShutterImpl>);
static_assert(std::is_base_of_v<USBFeature, CCDTemperatureImpl> && !std::is_base_of_v<CCDTemperature, CCDTemperatureImpl>);
// StatusImpl derives from neither its interface's proxy nor USBFeature, unlike the other three
// implementations above.
static_assert(!std::is_base_of_v<Status, StatusImpl> && !std::is_base_of_v<USBFeature, StatusImpl>);
static_assert(std::is_base_of_v<MasterClockRateImpl, MasterClockRateImpl_Pellisar>);
static_assert(std::is_base_of_v<WavelengthCalibrationImpl, WavelengthCalibrationImpl_Pellisar>);
// RamanExposure's proxy sits under EventObject's; default construction binds no Java object, as
// the construction table shows.
static_assert(std::is_base_of_v<EventObject, RamanExposure>);

// Members with types the bridge cannot carry have no function.
ULVO_HAS_MEMBER(HasGetLastError, std::declval<M&>().getLastError())
ULVO_HAS_MEMBER(HasGetImageData, std::declval<M&>().getImageData())
static_assert(!HasGetLastError<PellisarSpectrometer>::value && !HasGetImageData<RamanExposure>::value);

// dlsym with RTLD_DEFAULT searches every symbol already loaded in the process, so a name the
// library does not export yields null.
TEST(RamanProxies, MembersWithoutConversionHaveNoFlatFunction) {
    // These names must not be exported: the two members ruled out by the HasMember asserts above,
    // the setter paired with getImageData, a seventh process overload and constructor numbers
    // beyond those that exist.
    for (const char* name : {"PellisarSpectrometer_getLastError", "RamanExposure_getImageData",
                             "RamanExposure_setImageData", "PellisarSpectrometer_process_6",
                             "PellisarSpectrometer_Create_1", "Pellisar_Create_2", "LaserGUIProvider_Create_1",
                             "StatusImpl_Create_1", "RamanReconstruction_Create_1"})
        EXPECT_EQ(dlsym(RTLD_DEFAULT, name), nullptr) << name;
    // These exported names must resolve, so a null in the first loop comes from a missing export
    // and not from a lookup that cannot see the library.
    for (const char* name : {"RamanExposure_getStrExposureType", "RamanExposure_setExposureTime",
                             "Pellisar_Create_1", "LaserArray_copyObjectsInto", "PellisarChannel_Create_1"})
        EXPECT_NE(dlsym(RTLD_DEFAULT, name), nullptr) << name;
}

// ---------------------------------------------------------------- the six command overloads

// Each flat function reaches the Java overload of its signature: the arguments
// arrive as Java bytes, ints, a byte array and endpoints in that order.
TEST(RamanProxies, EachCommandOverloadReachesItsJavaSignature) {
    testing_support::PlainAnswers plain;  // a plain Raman spectrometer records what reaches it
    // s, out and in are passed by address as the C handles the flat functions take.
    auto s = tk::bound<PellisarSpectrometer>(kPellisarSpectrometer);
    auto out = tk::bound<USBEndpointDescriptor>(kEndpoint);
    auto in = tk::bound<USBEndpointDescriptor>(kEndpoint);
    // A two-byte payload with one negative byte; only its Java type at argument 2 of process_4 is
    // checked here.
    const char bytes[] = {9, -9};
    CharArray data(bytes, 2);
    // One reply out-handle is reused by every row; each call writes into it.
    CharArray reply;

    // Expected Java types per argument position in JNI form: "[B" is byte[], and E is the endpoint
    // class.
    const std::string B = "java/lang/Byte", I = "java/lang/Integer", A = "[B", E = kEndpoint;
    struct Row {
        const char* flat;
        std::function<void()> call;
        std::vector<std::string> javaTypes;
    };
    // Every row sends -128, the smallest byte, as the opcode. 70000 is larger than a short can
    // hold (32767), so finding a Java Integer at position 1 shows the int reached Java without
    // being narrowed.
    const std::vector<Row> rows = {
        {"process", [&] { PellisarSpectrometer_process(&s, -128, &reply); }, {B}},
        {"process_1", [&] { PellisarSpectrometer_process_1(&s, -128, 1, 2, &reply); }, {B, B, B}},
        {"process_2", [&] { PellisarSpectrometer_process_2(&s, -128, 70000, &reply); }, {B, I}},
        {"process_3", [&] { PellisarSpectrometer_process_3(&s, -128, 70000, 3, 4, &reply); }, {B, I, B, B}},
        {"process_4", [&] { PellisarSpectrometer_process_4(&s, -128, 70000, &data, 5, 6, &reply); }, {B, I, A, B, B}},
        {"process_5", [&] { PellisarSpectrometer_process_5(&s, -128, 70000, 7, 8, &out, &in, &reply); },
         {B, I, B, B, E, E}},
    };
    // The check of exactly one logged "process" call per row holds only if beginCall starts the
    // log afresh before each call.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.flat);
        tk::beginCall();
        r.call();
        // Asserting here stops the row before it reads a call log that a failed call left empty.
        ASSERT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
        ASSERT_EQ(CallLog::count("process"), 1);
        for (size_t i = 0; i < r.javaTypes.size(); ++i) {
            Global arg(CallLog::argOf("process", static_cast<int>(i)));
            EXPECT_TRUE(isInstance(arg.o, r.javaTypes[i], true)) << "argument " << i;
        }
        // Asking for the argument one past the expected count must throw. For the plain process
        // row, argOf("process", 1) throws because that overload takes a single Byte.
        EXPECT_THROW(Global(CallLog::argOf("process", static_cast<int>(r.javaTypes.size()))), ulvo::JavaException)
            << "more arguments than the signature has";
        Global first(CallLog::argOf("process", 0));
        // A conversion through unsigned char would turn -128 into 128; javaRepr shows the value as
        // Java holds it.
        EXPECT_EQ(tk::javaRepr(first.o), "-128");  // the byte -128 stays -128
    }
    // The endpoints arrive in parameter order.
    Global sentOut(CallLog::argOf("process", 4)), sentIn(CallLog::argOf("process", 5));
    // After the loop the log holds the last row's call, process_5, so arguments 4 and 5 are its
    // out and in endpoints; same compares Java object identity.
    EXPECT_TRUE(same(sentOut.o, out.getObject()) && same(sentIn.o, in.getObject()));
}

// An empty Java reply is an empty array, also in a caller's array that held
// data; an empty byte-array argument reaches Java as an empty byte[].
TEST(RamanProxies, EmptyRepliesAndEmptyDataStayEmpty) {
    // Kept for the whole test, like in the command-overload test, while replies are scripted with
    // willReturn.
    testing_support::PlainAnswers plain;  // a plain Raman spectrometer answers the replies it is scripted to
    auto s = tk::bound<PellisarSpectrometer>(kPellisarSpectrometer);
    JNIEnv* e = env();
    // The empty byte[] is made as a local reference and held as a global one so that it outlives
    // the local frame; the local reference is dropped once the global one exists.
    jbyteArray empty = e->NewByteArray(0);
    Global none(e->NewGlobalRef(empty));
    e->DeleteLocalRef(empty);

    willReturn("process", none.o);
    EXPECT_EQ(s.process(1).getLength(), 0);

    // held starts with three bytes, so a length of 0 afterwards shows that the flat call replaced
    // the old contents instead of keeping them.
    const char old[] = {1, 2, 3};
    CharArray held(old, 3);
    willReturn("process", none.o);
    PellisarSpectrometer_process_2(&s, 1, 2, &held);
    EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
    EXPECT_EQ(held.getLength(), 0);

    // A default CharArray passed as process_4's byte-array argument, position 2, must reach Java
    // as a zero-length byte[].
    CharArray nothing;
    tk::beginCall();
    s.process(1, 2, nothing, 3, 4);
    Global sent(CallLog::argOf("process", 2));
    ASSERT_TRUE(isInstance(sent.o, "[B", true));
    EXPECT_EQ(e->GetArrayLength(static_cast<jarray>(sent.o)), 0);
}

// The abstract spectrometer's constructor binds nothing and keeps only its
// base level's attachment; the model creates and binds one Java object.
// getEndpoint's result holder creates one Java endpoint besides the one
// returned; getLaser's creates none.
TEST(RamanProxies, WhatConstructionsAndResultHoldersCreate) {
    // Resets the simulated instruments so that the model built next starts from a known state.
    resetInstruments();
    // Built before any measurement, so its own creation is not counted in the getEndpoint and
    // getLaser rows that use it.
    Pellisar raman;
    struct Row {
        const char* what;
        std::function<void()> op;
        // Measured across the whole lambda, including the destruction of any object it builds.
        long long attachedAfter;  // attaches less detaches
        int javaInits;
    };
    const std::vector<Row> rows = {
        {"PellisarSpectrometer()", [] { PellisarSpectrometer s; EXPECT_EQ(s.getObject(), nullptr); }, 1, 0},
        // (the stand-in's spectrometer base classes record their own constructors too)
        {"Pellisar(1)", [] { Pellisar p(1); EXPECT_NE(p.getObject(), nullptr); }, 2, 3},
        {"Laser()", [] { Laser l; EXPECT_EQ(l.getObject(), nullptr); }, 1, 0},
        {"getEndpoint", [&] { EXPECT_NE(raman.getEndpoint(0).getObject(), nullptr); }, 1, 1},
        {"getLaser", [&] { EXPECT_NE(raman.getLaser(0).getObject(), nullptr); }, 1, 0},
        {"StatusImpl()", [] { StatusImpl s; EXPECT_NE(s.getObject(), nullptr); }, 1, 1},
        {"CalibrationGUIProvider()", [] { CalibrationGUIProvider g; EXPECT_EQ(g.getObject(), nullptr); }, 1, 0},
        {"RamanReconstruction()", [] { RamanReconstruction r; EXPECT_NE(r.getObject(), nullptr); }, 1, 1},
        {"RamanExposure()", [] { RamanExposure r; EXPECT_EQ(r.getObject(), nullptr); }, 1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // measure runs op and counts attaches, detaches and Java object constructions; the whole
        // effect is printed if a count differs.
        const auto effect = measure(r.op);
        EXPECT_EQ(effect.attaches - effect.detaches, r.attachedAfter) << effect;
        EXPECT_EQ(effect.javaInits, r.javaInits) << effect;
    }
}

// ---------------------------------------------------------------- constants

// The 88 constants: each member has the type of its Java field (the member
// pointers below compile only so), holds the Java value read at construction,
// and they lie in Java field order: the bytes, then the shorts, then the ints.
TEST(RamanProxies, ConstantsInOrderWithTheirTypes) {
    using C = PellisarConstants;
    // Exactly one member pointer matches the JNI type letter and the other two stay null; only the
    // matching one is dereferenced below.
    struct Field {
        const char* name;
        char jni;
        signed char C::*b;
        short C::*s;
        int C::*i;
    };
    // Each helper takes a member pointer of one type, so &C::n compiles only if the member is
    // signed char, short or int as the letter says. This is the type check the test comment refers
    // to.
    auto B = [](const char* n, signed char C::*m) { return Field{n, 'B', m, nullptr, nullptr}; };
    auto S = [](const char* n, short C::*m) { return Field{n, 'S', nullptr, m, nullptr}; };
    auto I = [](const char* n, int C::*m) { return Field{n, 'I', nullptr, nullptr, m}; };
// #n stringizes the member name, so the Java field name looked up is the very token that names the
// C++ member.
#define ULVO_B(n) B(#n, &C::n)
#define ULVO_S(n) S(#n, &C::n)
#define ULVO_I(n) I(#n, &C::n)
    const std::vector<Field> fields = {
        ULVO_B(DEFAULT_SCHEMA_NUMBER),
        ULVO_B(OP_GET_CCDTEMP), ULVO_B(OP_SET_CCDTEMP), ULVO_B(OP_GET_CALIBRATION), ULVO_B(OP_SET_CALIBRATION),
        ULVO_B(OP_OPEN_SHUTTER), ULVO_B(OP_CLOSE_SHUTTER), ULVO_B(OP_GET_EXPOSURETIME), ULVO_B(OP_SET_EXPOSURETIME),
        ULVO_B(OP_START_EXPOSURE), ULVO_B(OP_QUERY_EXPOSURE), ULVO_B(OP_END_EXPOSURE), ULVO_B(OP_GET_EXPOSURE),
        ULVO_B(OP_GET_RECONSTRUCTION), ULVO_B(OP_SET_RECONSTRUCTION), ULVO_B(OP_GET_LASTERROR),
        ULVO_B(OP_GET_MODELNUMBER), ULVO_B(OP_SET_MODELNUMBER), ULVO_B(OP_GET_SERIALNUMBER),
        ULVO_B(OP_SET_SERIALNUMBER), ULVO_B(OP_GET_INFO), ULVO_B(OP_UPDATE_FX2), ULVO_B(OP_UPDATE_DSP),
        ULVO_B(OP_UPDATE_FPGA), ULVO_B(OP_DUMP_RAM), ULVO_B(OP_GET_CLOCKRATE), ULVO_B(OP_SET_CLOCKRATE),
        ULVO_B(OP_GET_PIXELMODE), ULVO_B(OP_SET_PIXELMODE), ULVO_B(OP_RESET), ULVO_B(OP_GET_LASER),
        ULVO_B(OP_SET_LASER), ULVO_B(OP_GET_LASERTEMPINFO), ULVO_B(OP_SET_LASERTEMPINFO),
        ULVO_B(OP_GET_LASERPOWERINFO), ULVO_B(OP_SET_LASERPOWERINFO), ULVO_B(OP_GET_IOCONFIG),
        ULVO_B(OP_SET_IOCONFIG), ULVO_B(OP_GET_IOVALUE), ULVO_B(OP_SET_IOVALUE), ULVO_B(OP_GET_AFEPARAMS),
        ULVO_B(OP_SET_AFEPARAMS),
        ULVO_B(SHUTTER_STATE_CLOSE), ULVO_B(SHUTTER_STATE_OPEN), ULVO_B(SHUTTER_STATE_CURRENT),
        ULVO_B(EXPOSURE_TYPE_NONE), ULVO_B(EXPOSURE_TYPE_LIGHT), ULVO_B(EXPOSURE_TYPE_DARK),
        ULVO_B(EXPOSURE_TYPE_REFERENCE), ULVO_B(TRANSFORM_ALGORITHM_HADAMARD),
        ULVO_B(CLOCK_FREQUENCY_NA), ULVO_B(CLOCK_FREQUENCY_DEFAULT), ULVO_B(CLOCK_FREQUENCY_150KHZ),
        ULVO_B(CLOCK_FREQUENCY_300KHZ), ULVO_B(CLOCK_FREQUENCY_500KHZ), ULVO_B(CLOCK_FREQUENCY_1000KHZ),
        ULVO_B(PIXEL_MODE_NA), ULVO_B(PIXEL_MODE_FULL_WELL), ULVO_B(PIXEL_MODE_DARK_CURRENT),
        ULVO_B(PIXEL_MODE_LINE_BINNING),
        ULVO_S(ERROR_CODE_NONE), ULVO_S(ERROR_CODE_MEMORY), ULVO_S(ERROR_CODE_IO), ULVO_S(ERROR_CODE_INTERRUPT),
        ULVO_S(ERROR_CODE_TIMER), ULVO_S(ERROR_CODE_I2C), ULVO_S(ERROR_CODE_ADC), ULVO_S(ERROR_CODE_AFE),
        ULVO_S(ERROR_CODE_EEPROM_DSP), ULVO_S(ERROR_CODE_EEPROM_USB), ULVO_S(ERROR_CODE_USB_CONTROLLER),
        ULVO_S(ERROR_CODE_VOLTAGE), ULVO_S(ERROR_CODE_USB_COMMAND), ULVO_S(ERROR_CODE_NON_SPECIFIC),
        ULVO_S(ERROR_CODE_CALIBRATION), ULVO_S(ERROR_CODE_FPGA),
        ULVO_S(ERROR_TYPE_NONE), ULVO_S(ERROR_TYPE_READ_WRITE_FAILURE), ULVO_S(ERROR_TYPE_INVALID_ADDRESS),
        ULVO_S(ERROR_TYPE_INVALID_PARAMETER), ULVO_S(ERROR_TYPE_INVALID_STATE), ULVO_S(ERROR_TYPE_ALLOCATION),
        ULVO_S(ERROR_TYPE_LIMIT), ULVO_S(ERROR_TYPE_TEST_FAILURE), ULVO_S(ERROR_TYPE_NON_SPECIFIC),
        ULVO_I(PACKET_SIZE), ULVO_I(PIXELS_PER_MASK_ELEMENT), ULVO_I(RECONSTRUCTION_DEPTH),
    };
#undef ULVO_B
#undef ULVO_S
#undef ULVO_I
    // The count catches a constant added to or dropped from the list.
    ASSERT_EQ(fields.size(), 88u);

    PellisarConstants k;
    // The values are read when the object is constructed, so it must have bound its Java object.
    ASSERT_NE(k.getObject(), nullptr);
    JNIEnv* e = env();
    jclass cls = e->FindClass(kConstants);
    ASSERT_NE(cls, nullptr);
    const char* previous = nullptr;
    for (const Field& f : fields) {
        SCOPED_TRACE(f.name);
        // A one-character JNI field descriptor followed by NUL, e.g. "S" for a short field.
        const char sig[2] = {f.jni, 0};
        // A null id means Java has no static field of that name with that type.
        jfieldID id = e->GetStaticFieldID(cls, f.name, sig);
        ASSERT_NE(id, nullptr);
        const char* at;
        if (f.jni == 'B') {
            EXPECT_EQ(k.*f.b, e->GetStaticByteField(cls, id));
            // The member's address, used only to compare positions within k.
            at = reinterpret_cast<const char*>(&(k.*f.b));
        } else if (f.jni == 'S') {
            EXPECT_EQ(k.*f.s, e->GetStaticShortField(cls, id));
            at = reinterpret_cast<const char*>(&(k.*f.s));
        } else {
            EXPECT_EQ(k.*f.i, e->GetStaticIntField(cls, id));
            at = reinterpret_cast<const char*>(&(k.*f.i));
        }
        // Members under one access specifier lie at increasing addresses in declaration order, so
        // rising addresses show that the C++ declaration order matches the list's Java field
        // order.
        if (previous) {
            EXPECT_LT(previous, at) << "out of Java field order";
        }
        previous = at;
    }
    // Negative bytes and shorts stay negative.
    EXPECT_LT(k.OP_RESET, 0);
    // Both are negative in Java; a conversion through an unsigned type would make them positive.
    EXPECT_LT(k.ERROR_TYPE_NON_SPECIFIC, 0);

    // A copy holds the same Java object and reads the values again.
    jfieldID reset = e->GetStaticFieldID(cls, "OP_RESET", "B");
    // OP_RESET is set to 77 in Java only while the copy is made, then restored, so later tests see
    // the real value.
    const jbyte was = e->GetStaticByteField(cls, reset);
    e->SetStaticByteField(cls, reset, 77);
    PellisarConstants copy(k);
    e->SetStaticByteField(cls, reset, was);
    e->DeleteLocalRef(cls);
    // The copy shares k's Java object but reads 77, so copy construction reads the fields again; k
    // keeps the value it read before the change.
    EXPECT_TRUE(same(copy.getObject(), k.getObject()));
    EXPECT_EQ(copy.OP_RESET, 77);
    EXPECT_EQ(k.OP_RESET, was);
}

// ---------------------------------------------------------------- declaration orders

// The flat functions of a class, in the order the C header declares them.
std::vector<std::string> flatFunctionsOf(const std::string& cls) {
    // ULVO_C_HEADER_FILE names the C header. EXPECT is used rather than ASSERT because the
    // function returns a value; an unreadable file gives an empty list, and the order comparison
    // then fails.
    std::ifstream header(ULVO_C_HEADER_FILE);
    EXPECT_TRUE(header.good()) << ULVO_C_HEADER_FILE;
    // Matches the class name at a word boundary followed by "_". For "CCDShutter", a line with
    // "CCDShutterImpl_openShutter(" does not match because "Impl" comes before the underscore. A
    // line with "PellisarSpectrometer_process_3(" captures "process_3". Only the first match on
    // each line is taken.
    const std::regex fn("\\b" + cls + "_([A-Za-z0-9]+(?:_[0-9]+)?)\\(");
    std::vector<std::string> names;
    for (std::string line; std::getline(header, line);) {
        std::smatch m;
        if (std::regex_search(line, m, fn)) names.push_back(m[1]);
    }
    return names;
}

// Splits on single spaces and drops empty words, so "a  b" gives {"a", "b"}. The appended space
// flushes the last word.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::string w;
    for (char c : text + " ") {
        if (c == ' ') {
            if (!w.empty()) out.push_back(w);
            w.clear();
        } else {
            w += c;
        }
    }
    return out;
}

// An interface and its implementation declare shared members in orders of
// their own; each class keeps its own (and numbers nothing, as no name is
// overloaded), and each member reaches the Java method of its name.
TEST(RamanProxies, InterfacesAndImplementationsKeepTheirOwnOrders) {
    // Kept for the whole test, also while the swapped pairs below are called.
    testing_support::PlainAnswers plain;  // plain features record what reaches them
    struct Row {
        const char* cls;
        std::string order;
    };
    // Each implementation's order adds Create_1 and getFeatureGUIClassnames, and
    // CCDTemperatureImpl adds toString; the pairs whose positions differ from the interface are
    // the ones called below.
    const std::vector<Row> rows = {
        {"LaserProvider",
         "Create Destroy getLaser getLasers setLasers getNumberOfEnabledLasers getNumberOfSupportedLasers "
         "setNumberOfSupportedLasers getLaserInfo setLaserInfo setDefaultLaser getDefaultLaser "
         "isLaserTemperatureRegulation setLaserTemperatureRegulation getLaserTemperatureInfo setLaserTemperatureInfo "
         "getMinimumLaserSetpoint setMinimumLaserSetpoint getMaximumLaserSetpoint setMaximumLaserSetpoint "
         "getLaserPowerInfo setLaserPowerInfo isLaserPowerRegulation setLaserPowerRegulation "
         "getMinimumLaserPowerSetpoint setMinimumLaserPowerSetpoint getMaximumLaserPowerSetpoint "
         "setMaximumLaserPowerSetpoint"},
        {"LaserProviderImpl",
         "Create Create_1 Destroy getLaser getLasers setLasers getNumberOfEnabledLasers getNumberOfSupportedLasers "
         "setNumberOfSupportedLasers getLaserInfo setLaserInfo getDefaultLaser setDefaultLaser "
         "setLaserTemperatureRegulation getLaserTemperatureInfo setLaserTemperatureInfo isLaserTemperatureRegulation "
         "getMinimumLaserSetpoint setMinimumLaserSetpoint getMaximumLaserSetpoint setMaximumLaserSetpoint "
         "setLaserPowerRegulation getLaserPowerInfo setLaserPowerInfo isLaserPowerRegulation "
         "getMinimumLaserPowerSetpoint setMinimumLaserPowerSetpoint getMaximumLaserPowerSetpoint "
         "setMaximumLaserPowerSetpoint getFeatureGUIClassnames"},
        {"CCDTemperature",
         "Create Destroy getCCDTemperatureInfo setCCDTemperatureInfo isTemperatureRegulation setTemperatureRegulation "
         "getCCDSetpoint setCCDSetpoint getMinimumCCDSetpoint setMinimumCCDSetpoint getMaximumCCDSetpoint "
         "setMaximumCCDSetpoint getThermistor isThermFault isTempLock"},
        {"CCDTemperatureImpl",
         "Create Create_1 Destroy getCCDTemperatureInfo setCCDTemperatureInfo setTemperatureRegulation "
         "isTemperatureRegulation getCCDSetpoint setCCDSetpoint getMinimumCCDSetpoint setMinimumCCDSetpoint "
         "getMaximumCCDSetpoint setMaximumCCDSetpoint getThermistor isThermFault isTempLock toString "
         "getFeatureGUIClassnames"},
        {"CCDShutter", "Create Destroy getShutterState isShutterOpen openShutter closeShutter"},
        {"CCDShutterImpl",
         "Create Create_1 Destroy getShutterState isShutterOpen openShutter closeShutter getFeatureGUIClassnames"},
        {"Status", "Create Destroy getLEDFlashCodes"},
        {"StatusImpl", "Create Destroy getLEDFlashCodes getFeatureGUIClassnames"},
        {"PellisarSpectrometer",
         "Create Destroy setEndpoints getEndpoint getLaser process process_1 process_2 process_3 process_4 "
         "process_5 trimTrailingNulls"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.cls);
        EXPECT_EQ(flatFunctionsOf(r.cls), words(r.order));
    }

    // The swapped pairs reach their own Java methods through either class.
    auto iface = tk::bound<CCDTemperature>(
        "com/corvane/ulvodriver/spectrometer/pellisar/features/ccdtemperature/CCDTemperature");
    // Bound proxies of both the interface and the implementation classes, so each swapped member
    // is tried through both.
    auto impl = tk::bound<CCDTemperatureImpl>(
        "com/corvane/ulvodriver/spectrometer/pellisar/features/ccdtemperature/CCDTemperatureImpl");
    auto lasers = tk::bound<LaserProvider>("com/corvane/ulvodriver/spectrometer/pellisar/features/laser/LaserProvider");
    auto laserImpl =
        tk::bound<LaserProviderImpl>("com/corvane/ulvodriver/spectrometer/pellisar/features/laser/LaserProviderImpl");
    // The proxy whose Java object must receive the call, and the Java method and arguments it must
    // see.
    struct Call {
        const BaseJavaClass* object;
        std::string reaches;
        std::function<void()> call;
    };
    // The C side passes 2 for true and 0 for false; the Java call must still read true or false,
    // so any nonzero int becomes true.
    const std::vector<Call> calls = {
        {&iface, "setTemperatureRegulation(true)", [&] { CCDTemperature_setTemperatureRegulation(&iface, 2); }},
        {&impl, "setTemperatureRegulation(true)", [&] { CCDTemperatureImpl_setTemperatureRegulation(&impl, 2); }},
        {&iface, "isTemperatureRegulation()", [&] { CCDTemperature_isTemperatureRegulation(&iface); }},
        {&impl, "isTemperatureRegulation()", [&] { CCDTemperatureImpl_isTemperatureRegulation(&impl); }},
        {&lasers, "setDefaultLaser(3)", [&] { LaserProvider_setDefaultLaser(&lasers, 3); }},
        {&laserImpl, "setDefaultLaser(3)", [&] { LaserProviderImpl_setDefaultLaser(&laserImpl, 3); }},
        {&lasers, "setLaserPowerRegulation(false)", [&] { LaserProvider_setLaserPowerRegulation(&lasers, 0); }},
        {&laserImpl, "setLaserPowerRegulation(false)", [&] { LaserProviderImpl_setLaserPowerRegulation(&laserImpl, 0); }},
        {&lasers, "getLaserTemperatureInfo()", [&] { LaserProvider_getLaserTemperatureInfo(&lasers); }},
        {&laserImpl, "getLaserTemperatureInfo()", [&] { LaserProviderImpl_getLaserTemperatureInfo(&laserImpl); }},
    };
    for (const Call& c : calls) {
        SCOPED_TRACE(c.reaches);
        // The call log starts afresh for each call, and expectReached then checks that this
        // proxy's Java object saw that method with those arguments.
        tk::beginCall();
        c.call();
        tk::expectReached(*c.object, c.reaches, "");
    }
}

// ---------------------------------------------------------------- the error model

// Bad handles from C give the error model's clear errors, never a crash: no
// exception leaves, out-handles stay as they were and the reason is recorded.
TEST(RamanProxies, BadHandlesFromCGiveClearErrors) {
    resetInstruments();
    // The abstract spectrometer created from C holds no Java object, which is the first row's
    // case.
    PellisarSpectrometer* unbound = PellisarSpectrometer_Create();
    ASSERT_NE(unbound, nullptr) << Ulvo_getLastError();
    Pellisar* raman = Pellisar_Create();
    ASSERT_NE(raman, nullptr) << Ulvo_getLastError();
    // An implicit upcast, allowed because Pellisar derives from PellisarSpectrometer.
    PellisarSpectrometer* bound = raman;  // a C caller casts: (PellisarSpectrometer*)raman
    // laser is never bound in this test; rows use it only as an out-handle, and the check after
    // the loop relies on that.
    Laser* laser = Laser_Create();
    CharArray* reply = new CharArray();
    JString* text = new JString();
    LaserArray* array = LaserArray_Create();
    USBEndpointDescriptor* endpoint = USBEndpointDescriptor_Create();
    RamanExposure* exposure = RamanExposure_Create();

    struct Row {
        const char* what;
        std::function<void()> call;
        // Searched for as a substring of the last error; the empty string matches any message, so
        // that row only checks that the error flag is set.
        const char* says;  // part of the recorded error
    };
    // Rows cover unbound proxies, null handles and out-handles, indices outside range and failing
    // constructors; each constructor row also expects null back.
    const std::vector<Row> rows = {
        {"member of an unbound spectrometer", [&] { PellisarSpectrometer_getLaser(unbound, 0, laser); },
         "PellisarSpectrometer.getLaser: the proxy holds no Java object"},
        {"member of an unbound laser", [&] { EXPECT_EQ(Laser_isLaserPowered(laser), 0); },
         "Laser.isLaserPowered: the proxy holds no Java object"},
        {"null handle", [&] { PellisarSpectrometer_process(nullptr, 1, reply); }, "null handle"},
        {"null out-handle", [&] { PellisarSpectrometer_process(bound, 1, nullptr); }, "null out-handle"},
        {"null argument", [&] { PellisarSpectrometer_trimTrailingNulls(bound, nullptr, text); }, "null handle"},
        {"laser index out of range", [&] { PellisarSpectrometer_getLaser(bound, 2, laser); }, "laser index 2"},
        {"negative endpoint index", [&] { PellisarSpectrometer_getEndpoint(bound, -1, endpoint); }, "endpoint index -1"},
        {"null transport and spectrometer", [&] { EXPECT_EQ(LaserProviderImpl_Create_1(nullptr, nullptr), nullptr); },
         "null handle"},
        {"model index out of range", [&] { EXPECT_EQ(Pellisar_Create_1(99), nullptr); }, "no spectrometer number 99"},
        {"laser of a spectrometer without it", [&] { EXPECT_EQ(Laser_Create_1(raman, 7), nullptr); }, "laser index 7"},
        {"array element out of range", [&] { LaserArray_getElementAt(array, 0, laser); }, ""},
        {"member of an unbound exposure", [&] { EXPECT_EQ(RamanExposure_getExposureType(exposure), 0); },
         "RamanExposure.getExposureType: the proxy holds no Java object"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Any exception leaving the call would fail the test, so each row also shows that errors
        // stay inside the flat function.
        r.call();
        // Each row must set the error flag to 1, and the message must contain its says text.
        EXPECT_EQ(Ulvo_hasError(), 1);
        EXPECT_NE(std::string(Ulvo_getLastError()).find(r.says), std::string::npos) << Ulvo_getLastError();
    }
    // Several rows failed with laser as their out-handle; it must still hold no Java object.
    EXPECT_EQ(laser->getObject(), nullptr) << "a failed call left its out-handle bound";
    // The null-out-handle row got no reply, and the null-handle row must not have written into
    // reply, so it stays empty.
    EXPECT_EQ(reply->getLength(), 0);

    // Handles from the _Create functions go back through their _Destroy functions; text and reply
    // came from new and are deleted.
    RamanExposure_Destroy(exposure);
    USBEndpointDescriptor_Destroy(endpoint);
    LaserArray_Destroy(array);
    delete text;
    delete reply;
    Laser_Destroy(laser);
    Pellisar_Destroy(raman);
    PellisarSpectrometer_Destroy(unbound);
    // Destroying a null handle must do nothing and must not crash.
    PellisarSpectrometer_Destroy(nullptr);  // ignored
}

}  // namespace
