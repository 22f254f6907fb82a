// The bus, Jopal accessory, I/O-module, calibration and correction features:
// what each construction attaches and creates and which objects its Java
// constructor receives, the EEPROM read whose bytes come back while the other
// buffers stay the caller's, coefficient records that cross as their own Java
// objects, the I/O module's sample arrays and flags, the Jopal constants read
// per object, and the calibration table model on the library's table model.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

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
using testing_support::feature;
using testing_support::Global;
using testing_support::isInstance;
using testing_support::kSpectrometer;
using testing_support::kUSBInterface;
using testing_support::same;
using testing_support::willReturn;

constexpr const char* kJopalPackage = "com/corvane/ulvodriver/spectrometer/jopal/";
constexpr const char* kWriters = "com/corvane/tests/sensing/BufferWriters$";

jobject global(jobject local) {
    jobject g = env()->NewGlobalRef(local);
    env()->DeleteLocalRef(local);
    return g;
}

// A new Java array of the objects the proxies hold.
template <typename P>
jobject javaArrayOf(const char* elementClass, const std::vector<P>& items) {
    JNIEnv* e = env();
    jclass c = e->FindClass(elementClass);
    jobjectArray a = e->NewObjectArray(static_cast<jsize>(items.size()), c, nullptr);
    for (size_t i = 0; i < items.size(); ++i) e->SetObjectArrayElement(a, static_cast<jsize>(i), items[i].getObject());
    e->DeleteLocalRef(c);
    return global(a);
}

std::vector<signed char> javaBytes(jobject array) {
    EXPECT_NE(array, nullptr);
    if (!array) return {};
    auto a = static_cast<jbyteArray>(array);
    std::vector<signed char> v(static_cast<size_t>(env()->GetArrayLength(a)));
    if (!v.empty()) env()->GetByteArrayRegion(a, 0, static_cast<jsize>(v.size()), reinterpret_cast<jbyte*>(v.data()));
    return v;
}

std::vector<signed char> bytes(const CharArray& a) {
    std::vector<signed char> v;
    for (int i = 0; i < a.getLength(); ++i) v.push_back(static_cast<signed char>(a.values()[i]));
    return v;
}

CharArray charArray(const std::vector<signed char>& v) {
    return CharArray(reinterpret_cast<const char*>(v.data()), static_cast<int>(v.size()));
}

// The Java text of the recorded argument (String.valueOf).
std::string argText(const char* member, int i) {
    Global a(CallLog::argOf(member, i));
    return testing_support::toString(a.o);
}

// ---------------------------------------------------------------- construction

// Each level of a proxy chain attaches once; only the mirrors of concrete Java
// constructors create a Java object, one of exactly the proxy's class, handed
// the argument proxies' objects and values in order; abstract mirrors end their
// own attachment and create nothing; plain default constructors make no Java
// call at all.
TEST(BusAndCalibrationConstruction, EachLevelAttachesAndOnlyConcreteMirrorsCreate) {
    USBInterface usb = tk::bound<USBInterface>(kUSBInterface);
    Spectrometer spectrometer = tk::bound<Spectrometer>(kSpectrometer);
    Coefficients coefficients;
    const jobject u = usb.getObject(), s = spectrometer.getObject(), c = coefficients.getObject();
    ASSERT_NE(u, nullptr);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(c, nullptr);

    const std::string jopal = kJopalPackage;
    const std::vector<Construction> rows = {
        {"I2CBusImpl(USBInterface&)", [&] { return new I2CBusImpl(usb); }, 2, 1, feature("i2cbus/I2CBusImpl"), 0, {}},
        {"I2CBusImpl_Create_1", [&] { return I2CBusImpl_Create_1(&usb); }, 2, 1, feature("i2cbus/I2CBusImpl"), 0, {}},
        {"I2CBusImplFPGA(USBInterface&)", [&] { return new I2CBusImplFPGA(usb); }, 3, 0,
         feature("i2cbus/I2CBusImplFPGA"), 1, {{u, ""}}},
        {"I2CBusImplNonFPGA_Create_1", [&] { return I2CBusImplNonFPGA_Create_1(&usb); }, 3, 0,
         feature("i2cbus/I2CBusImplNonFPGA"), 1, {{u, ""}}},
        {"I2CBusImplFPGA_Create", [] { return I2CBusImplFPGA_Create(); }, 3, 0, feature("i2cbus/I2CBusImplFPGA"), 0, {}},
        {"I2CBusImpl_Jopal(USBInterface&, Spectrometer&)", [&] { return new I2CBusImpl_Jopal(usb, spectrometer); }, 2, 0,
         feature("i2cbus/I2CBusImpl_Jopal"), 1, {{u, ""}, {s, ""}}},
        {"I2CBusImpl_Jopal_Create", [] { return I2CBusImpl_Jopal_Create(); }, 2, 0, feature("i2cbus/I2CBusImpl_Jopal"), 0,
         {}},
        {"SPIBusImpl_Create_1", [&] { return SPIBusImpl_Create_1(&usb); }, 2, 1, feature("spibus/SPIBusImpl"), 0, {}},
        {"SPIBusImplFPGA_Create_1", [&] { return SPIBusImplFPGA_Create_1(&usb); }, 3, 0, feature("spibus/SPIBusImplFPGA"),
         1, {{u, ""}}},
        {"SPIBusImplNonFPGA(USBInterface&)", [&] { return new SPIBusImplNonFPGA(usb); }, 3, 0,
         feature("spibus/SPIBusImplNonFPGA"), 1, {{u, ""}}},
        // Two abstract levels (the spectrum producer and handler) attach and
        // detach, the channel level stays attached; the Java channel runs the
        // constructors of its two recording superclasses first.
        {"JopalChannel(Spectrometer&, Coefficients&, int)", [&] { return new JopalChannel(spectrometer, coefficients, 7); },
         4, 2, jopal + "JopalChannel", 3, {{s, ""}, {c, ""}, {nullptr, "7"}}},
        {"JopalChannel_Create_1", [&] { return JopalChannel_Create_1(&spectrometer, &coefficients, -3); }, 4, 2,
         jopal + "JopalChannel", 3, {{s, ""}, {c, ""}, {nullptr, "-3"}}},
        {"JopalChannel_Create", [] { return JopalChannel_Create(); }, 4, 2, jopal + "JopalChannel", 0, {}},
        {"JopalCoefficients_Create", [] { return JopalCoefficients_Create(); }, 1, 0, jopal + "JopalCoefficients", 1, {}},
        {"JopalConstants()", [] { return new JopalConstants(); }, 1, 0, jopal + "JopalConstants", 1, {}},
        {"JopalImpl(USBInterface&, Spectrometer&)", [&] { return new JopalImpl(usb, spectrometer); }, 2, 0,
         feature("jopal/JopalImpl"), 1, {{u, ""}, {s, ""}}},
        {"JopalImpl_Create", [] { return JopalImpl_Create(); }, 2, 0, feature("jopal/JopalImpl"), 0, {}},
        {"Jopal_Create", [] { return Jopal_Create(); }, 1, 0, feature("jopal/Jopal"), 0, {}},
        {"JopalGUIProvider_Create", [] { return JopalGUIProvider_Create(); }, 1, 0, feature("jopal/JopalGUIProvider"), 0,
         {}},
        {"Hovrin_Create", [] { return Hovrin_Create(); }, 1, 0, feature("hovrin/Hovrin"), 0, {}},
        {"HovrinImpl_Create", [] { return HovrinImpl_Create(); }, 1, 0, feature("hovrin/HovrinImpl"), 0, {}},
        {"HovrinGUIProvider()", [] { return new HovrinGUIProvider(); }, 1, 0, feature("hovrin/HovrinGUIProvider"), 0, {}},
        {"WavelengthCalibrationImpl(USBInterface&, Spectrometer&)",
         [&] { return new WavelengthCalibrationImpl(usb, spectrometer); }, 2, 0,
         feature("wavelengthcalibration/WavelengthCalibrationImpl"), 1, {{u, ""}, {s, ""}}},
        {"WavelengthCalibrationImpl_Create_1", [&] { return WavelengthCalibrationImpl_Create_1(&usb, &spectrometer); }, 2,
         0, feature("wavelengthcalibration/WavelengthCalibrationImpl"), 1, {{u, ""}, {s, ""}}},
        {"WavelengthCalibrationImpl_Create", [] { return WavelengthCalibrationImpl_Create(); }, 2, 0,
         feature("wavelengthcalibration/WavelengthCalibrationImpl"), 0, {}},
        {"WavelengthCalibrationTableModel_Create", [] { return WavelengthCalibrationTableModel_Create(); }, 1, 0,
         feature("wavelengthcalibration/WavelengthCalibrationTableModel"), 1, {}},
        {"NonlinearityCorrectionImpl_Create_1", [&] { return NonlinearityCorrectionImpl_Create_1(&usb, &spectrometer); },
         2, 0, feature("nonlinearitycorrection/NonlinearityCorrectionImpl"), 1, {{u, ""}, {s, ""}}},
        {"NonlinearityCorrectionImpl_Create", [] { return NonlinearityCorrectionImpl_Create(); }, 2, 0,
         feature("nonlinearitycorrection/NonlinearityCorrectionImpl"), 0, {}},
        {"StrayLightCorrectionImpl(USBInterface&, Spectrometer&)",
         [&] { return new StrayLightCorrectionImpl(usb, spectrometer); }, 2, 0,
         feature("straylightcorrection/StrayLightCorrectionImpl"), 1, {{u, ""}, {s, ""}}},
        {"StrayLightCorrectionImpl_Create", [] { return StrayLightCorrectionImpl_Create(); }, 2, 0,
         feature("straylightcorrection/StrayLightCorrectionImpl"), 0, {}},
        {"IrradianceCalibrationFactorImpl(USBInterface&, int)", [&] { return new IrradianceCalibrationFactorImpl(usb, 4); },
         2, 1, feature("irradiancecalibrationfactor/IrradianceCalibrationFactorImpl"), 0, {}},
        {"IrradianceCalibrationFactorImpl_Create_1", [&] { return IrradianceCalibrationFactorImpl_Create_1(&usb, 4); }, 2,
         1, feature("irradiancecalibrationfactor/IrradianceCalibrationFactorImpl"), 0, {}},
        {"IrradianceCalibrationFactorImplFPGA(USBInterface&, int)",
         [&] { return new IrradianceCalibrationFactorImplFPGA(usb, 4); }, 3, 0,
         feature("irradiancecalibrationfactor/IrradianceCalibrationFactorImplFPGA"), 1, {{u, ""}, {nullptr, "4"}}},
        {"IrradianceCalibrationFactorImplNonFPGA_Create_1",
         [&] { return IrradianceCalibrationFactorImplNonFPGA_Create_1(&usb, -2147483647 - 1); }, 3, 0,
         feature("irradiancecalibrationfactor/IrradianceCalibrationFactorImplNonFPGA"), 1,
         {{u, ""}, {nullptr, "-2147483648"}}},
        {"IrradianceCalibrationFactorImplNonFPGA_Create", [] { return IrradianceCalibrationFactorImplNonFPGA_Create(); }, 3,
         0, feature("irradiancecalibrationfactor/IrradianceCalibrationFactorImplNonFPGA"), 0, {}},
        {"BadPixelRemovalGUIProvider_Create", [] { return BadPixelRemovalGUIProvider_Create(); }, 1, 0,
         feature("badpixelremoval/BadPixelRemovalGUIProvider"), 0, {}},
        {"SPIBusGUIProvider()", [] { return new SPIBusGUIProvider(); }, 1, 0, feature("spibus/SPIBusGUIProvider"), 0, {}},
    };
    expectConstructions(rows);
}

// ---------------------------------------------------------------- buffers

// An EEPROM read brings back the bytes that Java wrote into its array, through
// the interface and the implementation, C++ and flat alike; an EEPROM write and
// an SPI transfer leave the caller's bytes as they were (the transfer answers
// with a new array). Java always receives a copy of every byte, and the int
// arguments and result unchanged.
TEST(BusBuffers, EepromReadsComeBackWritesAndSpiTransfersDoNot) {
    Jopal jopal = tk::bound<Jopal>((std::string(kWriters) + "WritingJopal").c_str());
    JopalImpl jopalImpl = tk::bound<JopalImpl>((std::string(kWriters) + "WritingJopal").c_str());
    SPIBus spi = tk::bound<SPIBus>((std::string(kWriters) + "WritingSPIBus").c_str());
    SPIBusImplFPGA spiFPGA = tk::bound<SPIBusImplFPGA>((std::string(kWriters) + "WritingSPIBus").c_str());
    SPIBusImpl& spiImpl = spiFPGA;  // the variant's members are its base's
    ASSERT_NE(jopal.getObject(), nullptr);
    ASSERT_NE(spi.getObject(), nullptr);

    const std::vector<signed char> original = {1, -2, 127, -128, 0};
    const std::vector<signed char> written = {'a', 'b', 'c', 'd', 'e'};
    struct Row {
        std::string what;
        const char* member;
        std::function<int(CharArray&)> call;  // the int result, or for a transfer the result's length
        int slot;                             // the first int argument (an EEPROM slot; -1 for a transfer)
        int result;
        bool comesBack;
    };
    std::vector<signed char> transferred;  // a transfer's result
    auto transfer = [&](CharArray r) {
        transferred = bytes(r);
        return r.getLength();
    };
    const std::vector<Row> rows = {
        {"Jopal::readJopalEEPROM", "readJopalEEPROM", [&](CharArray& b) { return jopal.readJopalEEPROM(b, 3, 5); }, 3,
         305, true},
        {"Jopal_readJopalEEPROM", "readJopalEEPROM", [&](CharArray& b) { return Jopal_readJopalEEPROM(&jopal, &b, 3, 5); },
         3, 305, true},
        {"JopalImpl::readJopalEEPROM", "readJopalEEPROM",
         [&](CharArray& b) { return jopalImpl.readJopalEEPROM(b, 2, 5); }, 2, 205, true},
        {"JopalImpl_readJopalEEPROM", "readJopalEEPROM",
         [&](CharArray& b) { return JopalImpl_readJopalEEPROM(&jopalImpl, &b, 2, 5); }, 2, 205, true},
        {"Jopal::writeJopalEEPROM", "writeJopalEEPROM", [&](CharArray& b) { return jopal.writeJopalEEPROM(b, 1, 5); }, 1,
         -105, false},
        {"JopalImpl_writeJopalEEPROM", "writeJopalEEPROM",
         [&](CharArray& b) { return JopalImpl_writeJopalEEPROM(&jopalImpl, &b, 1, 5); }, 1, -105, false},
        {"SPIBus::getSPIBytes", "getSPIBytes", [&](CharArray& b) { return transfer(spi.getSPIBytes(b, 5)); }, -1, 5,
         false},
        {"SPIBus_getSPIBytes", "getSPIBytes",
         [&](CharArray& b) {
             CharArray out;
             SPIBus_getSPIBytes(&spi, &b, 5, &out);
             return transfer(out);
         },
         -1, 5, false},
        {"SPIBusImpl::getSPIBytes", "getSPIBytes", [&](CharArray& b) { return transfer(spiImpl.getSPIBytes(b, 5)); }, -1,
         5, false},
        {"SPIBusImpl_getSPIBytes", "getSPIBytes",
         [&](CharArray& b) {
             CharArray out;
             SPIBusImpl_getSPIBytes(&spiFPGA, &b, 5, &out);
             return transfer(out);
         },
         -1, 5, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        CallLog::clear();
        Ulvo_clearLastError();
        CharArray buffer = charArray(original);
        transferred.clear();
        EXPECT_EQ(r.call(buffer), r.result);
        EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
        EXPECT_EQ(CallLog::count(r.member), 1);
        Global received(CallLog::argOf(r.member, 0));
        EXPECT_EQ(javaBytes(received.o), original) << "Java did not receive the caller's bytes";
        EXPECT_EQ(bytes(buffer), r.comesBack ? written : original);
        if (r.slot < 0) {
            EXPECT_EQ(argText(r.member, 1), "5");
            EXPECT_EQ(transferred, std::vector<signed char>(original.rbegin(), original.rend()));
        } else {
            EXPECT_EQ(argText(r.member, 1), std::to_string(r.slot));
            EXPECT_EQ(argText(r.member, 2), "5");
        }
    }

    // An empty buffer reaches Java as an empty array and stays empty.
    CallLog::clear();
    CharArray empty;
    EXPECT_EQ(jopal.readJopalEEPROM(empty, 0, 0), 0);
    Global received(CallLog::argOf("readJopalEEPROM", 0));
    ASSERT_NE(received.o, nullptr);
    EXPECT_EQ(env()->GetArrayLength(static_cast<jarray>(received.o)), 0);
    EXPECT_EQ(empty.getLength(), 0);
}

// A variant bus built over the transport answers through its base's members
// on its own Java object; bus addresses cross as the same signed bytes (a
// caller's 200 is Java's -56), and an empty write reaches Java as an empty
// array, never null.
TEST(Buses, VariantsAnswerThroughTheBaseOnTheirOwnObject) {
    USBInterface usb = tk::bound<USBInterface>(kUSBInterface);
    I2CBusImplNonFPGA variant(usb);
    I2CBusImpl& bus = variant;
    ASSERT_NE(bus.getObject(), nullptr);
    CallLog::clear();

    Global answer(global(env()->NewByteArray(2)));
    const jbyte answerBytes[2] = {9, -1};
    env()->SetByteArrayRegion(static_cast<jbyteArray>(answer.o), 0, 2, answerBytes);
    willReturn("getI2CBytes", answer.o);
    CharArray read = bus.getI2CBytes(static_cast<signed char>(200), 2);
    EXPECT_EQ(bytes(read), (std::vector<signed char>{9, -1}));
    Global self(CallLog::selfOf("getI2CBytes"));
    EXPECT_TRUE(same(self.o, variant.getObject()));
    EXPECT_EQ(argText("getI2CBytes", 0), "-56");

    Global written(testing_support::callStaticObject("java/lang/Integer", "valueOf", "(I)Ljava/lang/Integer;", -7));
    willReturn("setI2CBytes", written.o);
    CharArray none;
    EXPECT_EQ(I2CBusImpl_setI2CBytes(&variant, 0x50, static_cast<signed char>(255), &none), -7);
    EXPECT_EQ(argText("setI2CBytes", 1), "-1");
    Global data(CallLog::argOf("setI2CBytes", 2));
    ASSERT_NE(data.o, nullptr);
    EXPECT_EQ(env()->GetArrayLength(static_cast<jarray>(data.o)), 0);
}

// ---------------------------------------------------------------- Jopal

// The accessory hands Java the channel's own object and binds the returned
// channel without making a Java object first; a channel's coefficient record
// comes back bound to Java's record, after one throw-away Java record per call
// (the record's Java class has a public no-argument constructor).
TEST(Jopal, ChannelsAndRecordsComeBackBoundToJavasObjects) {
    USBInterface usb = tk::bound<USBInterface>(kUSBInterface);
    Spectrometer spectrometer = tk::bound<Spectrometer>(kSpectrometer);
    Coefficients coefficients;
    JopalImpl impl(usb, spectrometer);
    JopalChannel channel(spectrometer, coefficients, 0);
    ASSERT_NE(channel.getObject(), nullptr);

    CallLog::clear();
    impl.initJopal(channel);
    Global passed(CallLog::argOf("initJopal", 0));
    EXPECT_TRUE(same(passed.o, channel.getObject()));

    for (int viaFlat = 0; viaFlat < 2; ++viaFlat) {
        SCOPED_TRACE(viaFlat ? "JopalImpl_getJopalChannel" : "JopalImpl::getJopalChannel");
        CallLog::clear();
        willReturn("getJopalChannel", channel.getObject());
        JopalChannel got;
        if (viaFlat)
            JopalImpl_getJopalChannel(&impl, &got);
        else
            got = impl.getJopalChannel();
        EXPECT_TRUE(same(got.getObject(), channel.getObject()));
        EXPECT_EQ(CallLog::count("<init>"), 0);
    }

    JopalCoefficients record;  // the Java record the channel will answer
    for (int viaFlat = 0; viaFlat < 2; ++viaFlat) {
        SCOPED_TRACE(viaFlat ? "JopalChannel_getJopalCoefficients" : "JopalChannel::getJopalCoefficients");
        CallLog::clear();
        willReturn("getJopalCoefficients", record.getObject());
        std::unique_ptr<JopalCoefficients> got;
        if (viaFlat) {
            got.reset(JopalCoefficients_Create());  // its own Java record, replaced by the binding
            JopalChannel_getJopalCoefficients(&channel, got.get());
        } else {
            got.reset(new JopalCoefficients(channel.getJopalCoefficients()));
        }
        EXPECT_TRUE(same(got->getObject(), record.getObject()));
        EXPECT_EQ(CallLog::count("<init>"), viaFlat ? 2 : 1);
    }

    // The record keeps its values, which cross both ways unchanged: an int, and
    // a double array (copied into a new Java array; an empty one comes back empty).
    CallLog::clear();
    record.setScanDirection(-1);
    EXPECT_EQ(argText("setScanDirection", 0), "-1");
    EXPECT_EQ(JopalCoefficients_getScanDirection(&record), -1);
    const double points[3] = {0.5, -1e300, 7.0};
    DoubleArray pointArray(points, 3);
    JopalCoefficients_setPhasePoints(&record, &pointArray);
    DoubleArray back = record.getPhasePoints();
    ASSERT_EQ(back.getLength(), 3);
    EXPECT_EQ(std::vector<double>(back.values(), back.values() + 3), std::vector<double>(points, points + 3));
    DoubleArray noPoints;
    record.setPhasePoints(noPoints);
    DoubleArray none(points, 3);
    JopalCoefficients_getPhasePoints(&record, &none);
    EXPECT_EQ(none.getLength(), 0);
}

// The Jopal constants are the Java class's static ints, each read into its own
// member by name at construction: an object keeps the values it read, and one
// made later reads the class's values anew.
TEST(Jopal, ConstantsAreReadPerObjectAtConstruction) {
    const std::vector<std::pair<const char*, int JopalConstants::*>> fields = {
        {"EEPROM_READ", &JopalConstants::EEPROM_READ},
        {"EEPROM_WRITE", &JopalConstants::EEPROM_WRITE},
        {"DAC_WRITE", &JopalConstants::DAC_WRITE},
        {"SERIAL_NUMBER_SLOT", &JopalConstants::SERIAL_NUMBER_SLOT},
        {"FIRMWARE_VERSION_SLOT", &JopalConstants::FIRMWARE_VERSION_SLOT},
        {"INTERCEPT_SLOT", &JopalConstants::INTERCEPT_SLOT},
        {"FIRST_ORDER_COEFF_SLOT", &JopalConstants::FIRST_ORDER_COEFF_SLOT},
        {"SECOND_ORDER_COEFF_SLOT", &JopalConstants::SECOND_ORDER_COEFF_SLOT},
        {"PHASE_INTERCEPT_SLOT", &JopalConstants::PHASE_INTERCEPT_SLOT},
        {"PHASE_FIRST_COEFF_SLOT", &JopalConstants::PHASE_FIRST_COEFF_SLOT},
        {"PHASE_SECOND_COEFF_SLOT", &JopalConstants::PHASE_SECOND_COEFF_SLOT},
        {"PIVOT_WAVELENGTH_SLOT", &JopalConstants::PIVOT_WAVELENGTH_SLOT},
        {"START_WAVELENGTH_SLOT", &JopalConstants::START_WAVELENGTH_SLOT},
        {"END_WAVELENGTH_SLOT", &JopalConstants::END_WAVELENGTH_SLOT},
        {"SCAN_DIRECTION_SLOT", &JopalConstants::SCAN_DIRECTION_SLOT},
        {"LENGTH_VAR1_SLOT", &JopalConstants::LENGTH_VAR1_SLOT},
        {"LENGTH_VAR2_SLOT", &JopalConstants::LENGTH_VAR2_SLOT},
        {"LENGTH_VAR3_SLOT", &JopalConstants::LENGTH_VAR3_SLOT},
        {"PHASE_STEP_SLOT", &JopalConstants::PHASE_STEP_SLOT},
        {"PHASE_START_WL_SLOT", &JopalConstants::PHASE_START_WL_SLOT},
        {"PHASE_END_WL_SLOT", &JopalConstants::PHASE_END_WL_SLOT},
        {"POSITIVE_SCAN_DIRECTION", &JopalConstants::POSITIVE_SCAN_DIRECTION},
        {"NEGATIVE_SCAN_DIRECTION", &JopalConstants::NEGATIVE_SCAN_DIRECTION},
    };
    JNIEnv* e = env();
    jclass cls = e->FindClass((std::string(kJopalPackage) + "JopalConstants").c_str());
    ASSERT_NE(cls, nullptr);
    auto javaValue = [&](const char* name) { return e->GetStaticIntField(cls, e->GetStaticFieldID(cls, name, "I")); };

    JopalConstants before;
    std::vector<int> seen;
    for (const auto& [name, member] : fields) {
        EXPECT_EQ(before.*member, javaValue(name)) << name;
        seen.push_back(before.*member);
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end()) << "two members read the same field";

    const jfieldID last = e->GetStaticFieldID(cls, "NEGATIVE_SCAN_DIRECTION", "I");
    const jint saved = e->GetStaticIntField(cls, last);
    e->SetStaticIntField(cls, last, -1);
    JopalConstants after;
    JopalConstants* flat = JopalConstants_Create();
    e->SetStaticIntField(cls, last, saved);
    EXPECT_EQ(after.NEGATIVE_SCAN_DIRECTION, -1);
    EXPECT_EQ(flat->NEGATIVE_SCAN_DIRECTION, -1);
    EXPECT_EQ(before.NEGATIVE_SCAN_DIRECTION, saved);
    JopalConstants_Destroy(flat);
    e->DeleteLocalRef(cls);
}

// ---------------------------------------------------------------- coefficient records

// The calibration and correction implementations hand Java the caller's own
// Coefficients objects (an empty array as an empty Java array, never null), and
// a returned Java array comes back element by element bound to Java's records,
// whose values read back through the proxies. Each element of a result
// default-constructs a Java record first: twice per element through C++, three
// times through the flat function, whose out-array copies once more.
TEST(CalibrationCoefficients, RecordsCrossAsTheirOwnJavaObjects) {
    USBInterface usb = tk::bound<USBInterface>(kUSBInterface);
    Spectrometer spectrometer = tk::bound<Spectrometer>(kSpectrometer);
    WavelengthCalibrationImpl wavelength(usb, spectrometer);
    NonlinearityCorrectionImpl nonlinearity(usb, spectrometer);
    StrayLightCorrectionImpl strayLight(usb, spectrometer);

    struct Row {
        std::string what;
        const char* setMember;
        const char* getMember;
        std::function<void(CoefficientsArray&)> set;
        std::function<CoefficientsArray()> get;
        int initsPerElement;
    };
    auto flatGet = [](auto fn, auto* h) {
        return [fn, h] {
            CoefficientsArray out;
            fn(h, &out);
            return out;
        };
    };
    const std::vector<Row> rows = {
        {"WavelengthCalibrationImpl", "setWavelengthCalibrationCoefficients", "getWavelengthCalibrationCoefficients",
         [&](CoefficientsArray& a) { wavelength.setWavelengthCalibrationCoefficients(a); },
         [&] { return wavelength.getWavelengthCalibrationCoefficients(); }, 2},
        {"WavelengthCalibrationImpl (flat)", "writeWavelengthCoefficientsToSpectrometer",
         "readWavelengthCalibrationCoefficientsFromSpectrometer",
         [&](CoefficientsArray& a) { WavelengthCalibrationImpl_writeWavelengthCoefficientsToSpectrometer(&wavelength, &a); },
         flatGet(&WavelengthCalibrationImpl_readWavelengthCalibrationCoefficientsFromSpectrometer, &wavelength), 3},
        {"NonlinearityCorrectionImpl", "writeNonlinearityCoefficientsToSpectrometer",
         "readNonlinearityCoefficientsFromSpectrometer",
         [&](CoefficientsArray& a) { nonlinearity.writeNonlinearityCoefficientsToSpectrometer(a); },
         [&] { return nonlinearity.readNonlinearityCoefficientsFromSpectrometer(); }, 2},
        {"NonlinearityCorrectionImpl (flat)", "setNonlinearityCoefficients", "getNonlinearityCoefficients",
         [&](CoefficientsArray& a) { NonlinearityCorrectionImpl_setNonlinearityCoefficients(&nonlinearity, &a); },
         flatGet(&NonlinearityCorrectionImpl_getNonlinearityCoefficients, &nonlinearity), 3},
        {"StrayLightCorrectionImpl", "setStrayLightCorrectionCoefficient", "getStrayLightCorrectionCoefficient",
         [&](CoefficientsArray& a) { strayLight.setStrayLightCorrectionCoefficient(a); },
         [&] { return strayLight.getStrayLightCorrectionCoefficient(); }, 2},
        {"StrayLightCorrectionImpl (flat)", "writeStrayLightCoefficientToSpectrometer",
         "readStrayLightCorrectionCoefficientFromSpectrometer",
         [&](CoefficientsArray& a) { StrayLightCorrectionImpl_writeStrayLightCoefficientToSpectrometer(&strayLight, &a); },
         flatGet(&StrayLightCorrectionImpl_readStrayLightCorrectionCoefficientFromSpectrometer, &strayLight), 3},
    };
    for (const Row& r : rows) {
        for (int n : {0, 3}) {
            SCOPED_TRACE(r.what + " with " + std::to_string(n) + " records");
            std::vector<Coefficients> records(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) {
                records[static_cast<size_t>(i)].setWlIntercept(300.0 + i);
                records[static_cast<size_t>(i)].setStrayLight(0.25 * i, -1.0 * i);
            }
            CoefficientsArray sent(records.data(), n);
            CallLog::clear();
            Ulvo_clearLastError();
            r.set(sent);
            Global received(CallLog::argOf(r.setMember, 0));
            ASSERT_NE(received.o, nullptr) << "Java received null";
            ASSERT_EQ(env()->GetArrayLength(static_cast<jarray>(received.o)), n);
            for (int i = 0; i < n; ++i) {
                Global element(global(env()->GetObjectArrayElement(static_cast<jobjectArray>(received.o), i)));
                EXPECT_TRUE(same(element.o, records[static_cast<size_t>(i)].getObject())) << "element " << i;
            }

            // Java answers with the very array it was given.
            willReturn(r.getMember, received.o);
            const int initsBefore = CallLog::count("<init>");
            CoefficientsArray back = r.get();
            EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
            EXPECT_EQ(CallLog::count("<init>") - initsBefore, r.initsPerElement * n);
            ASSERT_EQ(back.getLength(), n);
            if (n == 0) {
                EXPECT_EQ(back.getObjects(), nullptr);
            }
            for (int i = 0; i < n; ++i) {
                Coefficients& b = back.getObjects()[i];
                EXPECT_TRUE(same(b.getObject(), records[static_cast<size_t>(i)].getObject())) << "element " << i;
                EXPECT_EQ(b.getWlIntercept(), 300.0 + i);
                EXPECT_EQ(b.getStrayLightSlope(), -1.0 * i);
            }
        }
    }
}

// ---------------------------------------------------------------- I/O module

// The I/O module's sample members give one element per Java sample, in order,
// each bound to that sample (whose values read back through it), and make no
// Java object on the way; an empty Java array gives an empty result. The flag
// arrays give 0 or 1 per Java boolean, and boolean arguments pass any non-zero
// short as true.
TEST(HovrinModule, SamplesAndFlagsCrossElementByElement) {
    Hovrin io = tk::bound<Hovrin>(feature("hovrin/Hovrin").c_str());
    HovrinImpl impl = tk::bound<HovrinImpl>(feature("hovrin/HovrinImpl").c_str());
    ASSERT_NE(io.getObject(), nullptr);
    ASSERT_NE(impl.getObject(), nullptr);

    const std::vector<std::tuple<int, int, float>> values = {{0, 4095, 10.0f}, {1, 0, 0.0f}, {3, 1024, -2.5f}};
    std::vector<HovrinVoltageSample> voltages;
    std::vector<HovrinCurrentSample> currents;
    for (const auto& [channel, counts, value] : values) {
        voltages.emplace_back(channel, counts, value);
        currents.emplace_back(channel, counts, value);
    }
    Global voltageArray(javaArrayOf("com/corvane/ulvodriver/features/hovrin/HovrinVoltageSample", voltages));
    Global currentArray(javaArrayOf("com/corvane/ulvodriver/features/hovrin/HovrinCurrentSample", currents));
    Global noVoltages(javaArrayOf("com/corvane/ulvodriver/features/hovrin/HovrinVoltageSample",
                                  std::vector<HovrinVoltageSample>{}));
    Global noCurrents(javaArrayOf("com/corvane/ulvodriver/features/hovrin/HovrinCurrentSample",
                                  std::vector<HovrinCurrentSample>{}));

    // Per element: whether it holds the expected Java sample, and its channel,
    // counts and volts or milliamps.
    using Sample = std::tuple<bool, int, int, float>;
    auto ofVoltages = [&](HovrinVoltageSampleArray& a) {
        std::vector<Sample> v;
        for (int i = 0; i < a.getLength(); ++i) {
            HovrinVoltageSample& s = a.getObjects()[i];
            const bool held = i < static_cast<int>(voltages.size()) && same(s.getObject(), voltages[i].getObject());
            v.emplace_back(held, s.getChannel(), s.getCounts(), s.getVolts());
        }
        return v;
    };
    auto ofCurrents = [&](HovrinCurrentSampleArray& a) {
        std::vector<Sample> v;
        for (int i = 0; i < a.getLength(); ++i) {
            HovrinCurrentSample& s = a.getObjects()[i];
            const bool held = i < static_cast<int>(currents.size()) && same(s.getObject(), currents[i].getObject());
            v.emplace_back(held, s.getChannel(), s.getCounts(), s.getMilliamps());
        }
        return v;
    };
    struct Row {
        std::string what;
        const char* member;
        bool voltage;
        std::function<HovrinVoltageSampleArray()> getVoltages;  // captured before the checks read the samples
        std::function<HovrinCurrentSampleArray()> getCurrents;
    };
    const std::vector<Row> rows = {
        {"Hovrin::sampleVoltageInputs", "sampleVoltageInputs", true, [&] { return io.sampleVoltageInputs(0); }, {}},
        {"Hovrin_getVoltageOutputs", "getVoltageOutputs", true,
         [&] {
             HovrinVoltageSampleArray out;
             Hovrin_getVoltageOutputs(&io, 0, &out);
             return out;
         },
         {}},
        {"HovrinImpl_sampleVoltageInputs", "sampleVoltageInputs", true,
         [&] {
             HovrinVoltageSampleArray out;
             HovrinImpl_sampleVoltageInputs(&impl, 0, &out);
             return out;
         },
         {}},
        {"HovrinImpl::getVoltageOutputs", "getVoltageOutputs", true, [&] { return impl.getVoltageOutputs(0); }, {}},
        {"Hovrin::sampleCurrentInputs", "sampleCurrentInputs", false, {}, [&] { return io.sampleCurrentInputs(0); }},
        {"Hovrin_getCurrentOutputs", "getCurrentOutputs", false, {},
         [&] {
             HovrinCurrentSampleArray out;
             Hovrin_getCurrentOutputs(&io, 0, &out);
             return out;
         }},
        {"HovrinImpl::sampleCurrentInputs", "sampleCurrentInputs", false, {},
         [&] { return impl.sampleCurrentInputs(0); }},
        {"HovrinImpl_getCurrentOutputs", "getCurrentOutputs", false, {},
         [&] {
             HovrinCurrentSampleArray out;
             HovrinImpl_getCurrentOutputs(&impl, 0, &out);
             return out;
         }},
    };
    for (const Row& r : rows) {
        for (bool empty : {false, true}) {
            SCOPED_TRACE(r.what + (empty ? " (no samples)" : ""));
            CallLog::clear();
            willReturn(r.member, empty ? (r.voltage ? noVoltages.o : noCurrents.o)
                                       : (r.voltage ? voltageArray.o : currentArray.o));
            std::vector<Sample> got;
            if (r.voltage) {
                HovrinVoltageSampleArray a = r.getVoltages();
                if (empty) {
                    EXPECT_EQ(a.getObjects(), nullptr);
                }
                EXPECT_EQ(CallLog::count("<init>"), 0);
                got = ofVoltages(a);
            } else {
                HovrinCurrentSampleArray a = r.getCurrents();
                if (empty) {
                    EXPECT_EQ(a.getObjects(), nullptr);
                }
                EXPECT_EQ(CallLog::count("<init>"), 0);
                got = ofCurrents(a);
            }
            EXPECT_EQ(CallLog::count(r.member), 1);
            ASSERT_EQ(got.size(), empty ? 0u : values.size());
            for (size_t i = 0; i < got.size(); ++i) {
                EXPECT_TRUE(std::get<0>(got[i])) << "sample " << i << " is not bound to the Java sample";
                EXPECT_EQ(std::make_tuple(std::get<1>(got[i]), std::get<2>(got[i]), std::get<3>(got[i])), values[i])
                    << "sample " << i;
            }
        }
    }

    // Flags: one short per Java boolean.
    jboolean flags[4] = {JNI_TRUE, JNI_FALSE, JNI_FALSE, JNI_TRUE};
    Global flagArray(global(env()->NewBooleanArray(4)));
    env()->SetBooleanArrayRegion(static_cast<jbooleanArray>(flagArray.o), 0, 4, flags);
    willReturn("getCurrentOutputEnables", flagArray.o);
    ShortArray enables = io.getCurrentOutputEnables(0);
    willReturn("getCurrentOutputEnergized", flagArray.o);
    ShortArray energized;
    HovrinImpl_getCurrentOutputEnergized(&impl, 0, &energized);
    for (const ShortArray* a : {&enables, &energized}) {
        ASSERT_EQ(a->getLength(), 4);
        EXPECT_EQ(std::vector<short>(a->values(), a->values() + 4), (std::vector<short>{1, 0, 0, 1}));
    }
    Global noOptions(global(env()->NewFloatArray(0)));
    willReturn("getExcitationVoltageOptions", noOptions.o);
    EXPECT_EQ(impl.getExcitationVoltageOptions(0, 1).getLength(), 0);

    // Boolean arguments: non-zero is true.
    for (short v : {5, -1, 0, 1}) {
        SCOPED_TRACE(v);
        CallLog::clear();
        impl.setCurrentOutputEnable(0, 1, v);
        Hovrin_setExcitationEnable(&io, 0, 1, v);
        EXPECT_EQ(argText("setCurrentOutputEnable", 2), v ? "true" : "false");
        EXPECT_EQ(argText("setExcitationEnable", 2), v ? "true" : "false");
    }
}

// ---------------------------------------------------------------- table model

// Each calibration table model is a new Java table model of the library's
// class, usable through the library proxy it derives from; whether a cell is
// editable comes back as 0 or 1.
TEST(CalibrationTableModel, EachProxyIsANewJavaTableModel) {
    CallLog::clear();
    WavelengthCalibrationTableModel first;
    WavelengthCalibrationTableModel* second = WavelengthCalibrationTableModel_Create();
    ASSERT_NE(first.getObject(), nullptr);
    ASSERT_NE(second->getObject(), nullptr);
    EXPECT_FALSE(same(first.getObject(), second->getObject()));
    const DefaultTableModel& base = first;
    EXPECT_TRUE(isInstance(base.getObject(), "javax/swing/table/DefaultTableModel", false));

    Global no(testing_support::callStaticObject("java/lang/Boolean", "valueOf", "(Z)Ljava/lang/Boolean;", JNI_FALSE));
    Global yes(testing_support::callStaticObject("java/lang/Boolean", "valueOf", "(Z)Ljava/lang/Boolean;", JNI_TRUE));
    willReturn("isCellEditable", no.o);
    willReturn("isCellEditable", yes.o);
    EXPECT_EQ(first.isCellEditable(2, 0), 0);
    EXPECT_EQ(WavelengthCalibrationTableModel_isCellEditable(second, 2, 1), 1);
    EXPECT_EQ(argText("isCellEditable", 1), "1");
    WavelengthCalibrationTableModel_Destroy(second);
}

}  // namespace
