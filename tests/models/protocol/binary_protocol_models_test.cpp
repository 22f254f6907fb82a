// The binary-protocol models (Kestin, Dormik, Kalvern) against their simulated
// devices: commands and queries travel as real message bytes (read back here
// from the device's side and parsed with the message proxy), answers come back
// parsed, refusals and damaged answers are clear errors through C++ and C, and
// the three-argument command keeps the unsuffixed flat name.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "JvmTestSupport.h"
#include "MemberTest.h"
#include "ProtocolBytes.h"
#include "TestObjects.h"
#include "UlvoDriver.h"
#include "UlvoDriver.hpp"
#include "UlvoErrors.h"

namespace {

using namespace protocol_test;
using testing_support::CallLog;
using testing_support::env;
using testing_support::Global;

// Message types of the stand-in's simulated device.
constexpr int kFirmwareVersion = 0x00000080;
constexpr int kGetInfoSlot = 0x00000180;
constexpr int kGetStatus = 0x00000200;
constexpr int kGetIntegrationTime = 0x00110000;
constexpr int kSetIntegrationTime = 0x00110010;
constexpr int kGetPixelCount = 0x00110020;
constexpr int kGetSpectrum = 0x00101100;
constexpr int kSetCoolerEnable = 0x00420004;
constexpr int kUnknown = 0x00777777;

constexpr const char* kModelClass = "com/corvane/standin/protocol/BinaryProtocolSpectrometer";

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

Bytes javaBytes(jobject array) {
    if (!array) return {};
    auto a = static_cast<jbyteArray>(array);
    Bytes b(static_cast<size_t>(env()->GetArrayLength(a)));
    env()->GetByteArrayRegion(a, 0, static_cast<jsize>(b.size()), reinterpret_cast<jbyte*>(b.data()));
    return b;
}

// The bytes of the newest request the device received and of its reply.
Bytes lastRequest() {
    Global r(CallLog::argOf("transfer", 0));
    return javaBytes(r.o);
}
Bytes lastReply() {
    Global r(CallLog::resultOf("transfer"));
    return javaBytes(r.o);
}

// A message parsed from bytes with the binary-protocol message proxy.
CorvaneBinaryProtocolMessage parse(const Bytes& b) {
    CorvaneBinaryProtocolMessage parser;
    parser.setObjectFirstTime(nullptr);  // the static parser needs only the class
    CharArray stream = chars(b);
    return parser.parseByteStream(stream);
}

void damageNextReply(BaseJavaClass& model, const char* fault) {
    jstring f = env()->NewStringUTF(fault);
    testing_support::callStaticVoid(kModelClass, "damageNextReply", "(Ljava/lang/Object;Ljava/lang/String;)V",
                                    model.getObject(), f);
    env()->DeleteLocalRef(f);
}

std::string javaMessageOf(const std::function<void()>& op) {
    try {
        op();
    } catch (const ulvo::JavaException& e) {
        return e.javaClass() + ": " + e.javaMessage();
    }
    return "no exception";
}

// The flat functions of one model class.
template <typename M>
struct Flat;
#define ULVO_FLAT(M)                                                 \
    template <>                                                      \
    struct Flat<M> {                                                 \
        static constexpr const char* name = #M;                      \
        static constexpr auto create = &M##_Create_1;                \
        static constexpr auto destroy = &M##_Destroy;                \
        static constexpr auto query = &M##_queryDevice;              \
        static constexpr auto command = &M##_sendCommandToDevice;    \
        static constexpr auto command2 = &M##_sendCommandToDevice_1; \
        static constexpr auto open = &M##_openSpectrometer;          \
        static constexpr auto coefficients = &M##_getWavelengthCalibrationCoefficients; \
        using Cooler = ThermoElectricImpl_##M;                       \
    };
ULVO_FLAT(Kestin)
ULVO_FLAT(Dormik)
ULVO_FLAT(Kalvern)
#undef ULVO_FLAT

template <typename M>
class BinaryProtocolModel : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::resetSimulation();
        model_.reset(Flat<M>::create(0));
        ASSERT_NE(model_, nullptr) << Ulvo_getLastError();
        Flat<M>::open(model_.get(), 0);
        ASSERT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
    }
    struct Destroy {
        void operator()(M* m) const { Flat<M>::destroy(m); }
    };
    std::unique_ptr<M, Destroy> model_;
    M& model() { return *model_; }
};
using Models = ::testing::Types<Kestin, Dormik, Kalvern>;
TYPED_TEST_SUITE(BinaryProtocolModel, Models);

TYPED_TEST(BinaryProtocolModel, QueryTravelsAsAMessageAndItsReplyIsParsedBack) {
    TypeParam& m = this->model();
    CallLog::clear();
    CharArray none;
    const Bytes answer = bytes(m.queryDevice(kFirmwareVersion, none));

    // What reached the device is a message of that type with a checksum, asking for no acknowledgement.
    CorvaneBinaryProtocolMessage request = parse(lastRequest());
    EXPECT_EQ(request.getMessageType(), kFirmwareVersion);
    EXPECT_EQ(request.getChecksumType(), 1);
    EXPECT_EQ(request.getImmediateDataLength(), 0);
    EXPECT_EQ(request.getFlags() & request.ACK_REQUESTED_FLAG, 0);
    // Its reply answers that type and carries the bytes the query returned.
    CorvaneBinaryProtocolMessage reply = parse(lastReply());
    EXPECT_NE(reply.getFlags() & reply.RESPONSE_FLAG, 0);
    EXPECT_EQ(reply.getRegarding(), kFirmwareVersion);
    EXPECT_EQ(bytes(reply.getData()), answer);

    // The model's own firmware version goes the same way.
    const JString version = m.getFirmwareVersion();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(answer.data()), answer.size()), version.getASCII());
    EXPECT_FALSE(answer.empty());
}

TYPED_TEST(BinaryProtocolModel, CommandsAndQueriesThroughTheFlatFunctions) {
    using F = Flat<TypeParam>;
    TypeParam* h = this->model_.get();
    CharArray* out = CharArray_Create();
    CharArray micros = chars(be32(25000)), none;

    // The unsuffixed name is the three-argument command, _1 the two-argument one.
    EXPECT_EQ(F::command2(h, kSetIntegrationTime, &micros), 1) << Ulvo_getLastError();
    EXPECT_NE(parse(lastRequest()).getFlags() & 0x0004, 0) << "a command asks for an acknowledgement";
    F::query(h, kGetIntegrationTime, &none, out);
    EXPECT_EQ(bytes(*out), be32(25000));

    CharArray tooShort = chars(be32(1));
    EXPECT_EQ(F::command(h, kSetIntegrationTime, &tooShort, 500), 0) << "refused: below the minimum";
    EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
    EXPECT_NE(parse(lastReply()).getFlags() & 0x0008, 0) << "the device answered NACK";
    F::query(h, kGetIntegrationTime, &none, out);
    EXPECT_EQ(bytes(*out), be32(25000)) << "unchanged";

    EXPECT_EQ(F::command2(h, kUnknown, &none), 0);
    EXPECT_EQ(F::command(h, kSetIntegrationTime, &micros, 0), 0);
    EXPECT_NE(std::string(Ulvo_getLastError()).find("time-out 0 ms is not positive"), std::string::npos)
        << Ulvo_getLastError();

    // Null handles and arguments are errors, never crashes.
    EXPECT_EQ(F::command2(nullptr, kSetIntegrationTime, &micros), 0);
    EXPECT_EQ(Ulvo_hasError(), 1);
    EXPECT_EQ(F::command(h, kSetIntegrationTime, nullptr, 100), 0);
    EXPECT_EQ(Ulvo_hasError(), 1);
    CharArray_Destroy(out);
}

TYPED_TEST(BinaryProtocolModel, LongDataTravelsAsPayloadAndShortDataAsImmediateData) {
    TypeParam& m = this->model();
    const std::string text = "a text longer than the eight immediate bytes";
    JString value(text.c_str());
    m.setInfo(9, value);
    CorvaneBinaryProtocolMessage request = parse(lastRequest());
    EXPECT_EQ(request.getImmediateDataLength(), 0);
    EXPECT_EQ(request.getPayload().getLength(), static_cast<int>(text.size()) + 1);  // the slot, then the text
    EXPECT_EQ(std::string(m.getInfo(9).getASCII()), text);
    EXPECT_EQ(parse(lastRequest()).getImmediateDataLength(), 1) << "the slot number alone";
    CharArray slot = chars(byte1(9));
    EXPECT_EQ(bytes(m.queryDevice(kGetInfoSlot, slot)).size(), text.size());
}

TYPED_TEST(BinaryProtocolModel, DamagedOrMissingRepliesAreClearErrors) {
    using F = Flat<TypeParam>;
    TypeParam& m = this->model();
    const std::string model = F::name;
    struct Case {
        const char* fault;
        const char* says;
    };
    const Case cases[] = {
        {"SHORT", "damaged reply (binary-protocol header: 14 bytes, 28 needed)"},
        {"CORRUPT", "damaged reply (binary-protocol message: checksum mismatch)"},
        {"EMPTY", "no reply"},
        {"TRUNCATED_PAYLOAD", "damaged reply (binary-protocol message: "},
    };
    const std::string prefix = "java.lang.IllegalStateException: " + model + ": binary-protocol message 0x00000080: ";
    CharArray none;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        damageNextReply(m, c.fault);
        const std::string cpp = javaMessageOf([&] { m.queryDevice(kFirmwareVersion, none); });
        EXPECT_EQ(cpp.rfind(prefix + c.says, 0), 0u) << cpp;

        damageNextReply(m, c.fault);
        CharArray* out = CharArray_Create_1("keep", 4);
        F::query(&m, kFirmwareVersion, &none, out);
        EXPECT_EQ(Ulvo_hasError(), 1);
        EXPECT_NE(std::string(Ulvo_getLastError()).find(model + ": binary-protocol message 0x00000080: " + c.says),
                  std::string::npos)
            << Ulvo_getLastError();
        EXPECT_EQ(bytes(*out), (Bytes{'k', 'e', 'e', 'p'})) << "the out-handle keeps its content";
        CharArray_Destroy(out);

        // A command whose answer is damaged fails the same way instead of answering 0 or 1.
        damageNextReply(m, c.fault);
        EXPECT_EQ(F::command2(&m, kFirmwareVersion, &none), 0);
        EXPECT_EQ(Ulvo_hasError(), 1);

        // The link works again afterwards.
        EXPECT_FALSE(bytes(m.queryDevice(kFirmwareVersion, none)).empty());
    }
    // A query the device refuses says so, with the device's error number.
    EXPECT_EQ(javaMessageOf([&] { m.queryDevice(kUnknown, none); }),
              "java.lang.IllegalStateException: " + model +
                  ": binary-protocol message 0x00777777: refused by the device, error 1");
}

TYPED_TEST(BinaryProtocolModel, SpectrumSettingsAndCoolerGoThroughMessages) {
    TypeParam& m = this->model();
    CharArray none;
    const Bytes count = bytes(m.queryDevice(kGetPixelCount, none));
    ASSERT_EQ(count.size(), 2u);
    const int pixels = count[0] << 8 | count[1];

    m.readSpectrum();
    EXPECT_EQ(parse(lastRequest()).getMessageType(), kGetSpectrum);
    EXPECT_EQ(parse(lastReply()).getPayload().getLength(), 4 * pixels);
    EXPECT_EQ(m.getWavelengths(0).getLength(), pixels);

    m.setIntegrationTime(12000);
    EXPECT_EQ(bytes(m.queryDevice(kGetIntegrationTime, none)), be32(12000));
    EXPECT_EQ(javaMessageOf([&] { m.setIntegrationTime(-5); }).rfind(
                  std::string("java.lang.IllegalArgumentException: ") + Flat<TypeParam>::name +
                      ": the device refused integration time -5 µs",
                  0),
              0u);

    m.setDetectorSetPointCelsius(-5.0);
    EXPECT_NEAR(m.getDetectorTemperatureSetPointCelsius(), -5.0, 1e-5);
    EXPECT_NE(javaMessageOf([&] { m.setDetectorSetPointCelsius(-40.0); }).find("refused set point -40.0"),
              std::string::npos);
    EXPECT_NEAR(m.getDetectorTemperatureSetPointCelsius(), -5.0, 1e-5) << "unchanged";

    // A boolean crosses as 1 for any non-zero short.
    for (int on : {2, -1, 0}) {
        m.setTECEnable(static_cast<short>(on));
        CorvaneBinaryProtocolMessage request = parse(lastRequest());
        EXPECT_EQ(request.getMessageType(), kSetCoolerEnable);
        EXPECT_EQ(bytes(request.getImmediateData()), byte1(on != 0));
    }
}

// The cooler feature made from a model is that model's cooler: its settings go
// to the model's device, with the model's refusals.
TYPED_TEST(BinaryProtocolModel, TheModelsCoolerFeatureDrivesTheModelsDevice) {
    using Cooler = typename Flat<TypeParam>::Cooler;
    TypeParam& m = this->model();
    USBInterface usb = testing_support::bound<USBInterface>(testing_support::kUSBInterface);
    CallLog::clear();
    Cooler cooler(m, usb, 1.5, -2.5, 0.25);
    Global model(CallLog::argOf("<init>", 0));
    EXPECT_TRUE(testing_support::same(model.o, m.getObject()));
    const double settings[] = {1.5, -2.5, 0.25};
    for (int k = 0; k < 3; ++k) {
        Global value(CallLog::argOf("<init>", 2 + k));
        EXPECT_EQ(tk::javaRepr(value.o), tk::repr(settings[k])) << "in the caller's order";
    }

    cooler.setDetectorSetPointCelsius(-3.0);
    EXPECT_NEAR(m.getDetectorTemperatureSetPointCelsius(), -3.0, 1e-5);
    EXPECT_NEAR(cooler.getDetectorTemperatureSetPointCelsius(), -3.0, 1e-5);
    // The device's status bytes end with the strobe, cooler and fan switches.
    CharArray none;
    for (int on : {5, 0}) {
        cooler.setTECEnable(static_cast<short>(on));
        const Bytes status = bytes(m.queryDevice(kGetStatus, none));
        ASSERT_EQ(status.size(), 9u);
        EXPECT_EQ(status[7], on != 0);
    }
    EXPECT_NE(javaMessageOf([&] { cooler.setDetectorSetPointCelsius(40.0); }).find("refused set point 40.0"),
              std::string::npos);
    EXPECT_EQ(cooler.getSaturationIntensity(), m.getSaturationIntensity()) << "inherited from ThermoElectricImpl";
    JStringArray gui = cooler.getFeatureGUIClassnames();
    ASSERT_EQ(gui.getLength(), 1);
    EXPECT_STREQ(gui.getObjects()[0].getASCII(), "com.corvane.ulvodriver.features.thermoelectric.ThermoElectricGUIProvider");

    // Bound into the feature's interface, the same object answers.
    ThermoElectric feature;
    feature.setObjectFirstTime(cooler.getObject());
    EXPECT_NEAR(feature.getDetectorTemperatureSetPointCelsius(), -3.0, 1e-5);

    // The cooler is the device's: with the model closed, every member of it
    // is refused as the model's own members are, limits and saving included.
    m.closeSpectrometer();
    const std::string notOpen = " is not open: call openSpectrometer(index) first";
    const std::vector<std::pair<const char*, std::function<void()>>> closed = {
        {"getDetectorTemperatureSetPointCelsius", [&] { cooler.getDetectorTemperatureSetPointCelsius(); }},
        {"setDetectorSetPointCelsius", [&] { cooler.setDetectorSetPointCelsius(-3.0); }},
        {"getSetPointMinimumCelsius", [&] { cooler.getSetPointMinimumCelsius(); }},
        {"getSetPointMaximumCelsius", [&] { cooler.getSetPointMaximumCelsius(); }},
        {"getSetPointIncrementCelsius", [&] { cooler.getSetPointIncrementCelsius(); }},
        {"isSaveTECStateEnabled", [&] { cooler.isSaveTECStateEnabled(); }},
        {"saveTECState", [&] { cooler.saveTECState(); }},
    };
    for (const auto& [member, call] : closed) {
        EXPECT_NE(javaMessageOf(call).find(notOpen), std::string::npos) << member;
    }
}

// Calibration records come from the simulated spectrometer: a result of n
// records costs 2n throw-away Java records through the member and 3n through
// the flat function, its elements are the very Java records returned, and
// records written back take effect.
TYPED_TEST(BinaryProtocolModel, CalibrationRecordsCrossAsTheJavaObjects) {
    TypeParam& m = this->model();
    EXPECT_EQ(testing_support::measure([&] {
                  CoefficientsArray result = m.getWavelengthCalibrationCoefficients();
                  EXPECT_EQ(result.getLength(), 1);
              }).javaInits,
              2);
    CoefficientsArray records = m.getWavelengthCalibrationCoefficients();
    ASSERT_EQ(records.getLength(), 1);
    {
        Global returned(CallLog::resultOf("getWavelengthCalibrationCoefficients"));
        jobject first = env()->GetObjectArrayElement(static_cast<jobjectArray>(returned.o), 0);
        EXPECT_TRUE(testing_support::same(first, records.getObjects()[0].getObject()));
        env()->DeleteLocalRef(first);
    }
    CoefficientsArray* out = CoefficientsArray_Create();
    EXPECT_EQ(testing_support::measure([&] { Flat<TypeParam>::coefficients(&m, out); }).javaInits, 3);
    EXPECT_EQ(CoefficientsArray_getLength(out), 1);
    CoefficientsArray_Destroy(out);

    // Written back with a changed intercept, the wavelengths move with it.
    const double before = m.getWavelengths(0).getDoubleValues()[0];
    Coefficients& c = records.getObjects()[0];
    c.setWlIntercept(c.getWlIntercept() + 10.0);
    m.setWavelengthCalibrationCoefficients(records);
    EXPECT_NEAR(m.getWavelengths(0).getDoubleValues()[0], before + 10.0, 1e-9);

    // One record per channel: an empty array reaches Java as an array of length 0 and is refused.
    CoefficientsArray empty;
    EXPECT_EQ(javaMessageOf([&] { m.setWavelengthCalibrationCoefficients(empty); }),
              "java.lang.IllegalArgumentException: one coefficient record per channel (1 channel) expected, 0 given");
    Global passed(CallLog::argOf("setWavelengthCalibrationCoefficients", 0));
    ASSERT_NE(passed.o, nullptr);
    EXPECT_EQ(env()->GetArrayLength(static_cast<jarray>(passed.o)), 0);
}

// Dormik's light sources live in its device: switched and dimmed through the
// model or through the feature made from it (its inherited members included),
// they dim the spectrum; sources the device lacks are errors.
TEST(BinaryProtocolModels, DormikLightSourcesDimTheSpectrum) {
    testing_support::setSimulatedSpectrometers(3);  // device 2 is the model with the lamps
    struct Reset {
        ~Reset() { testing_support::resetSimulation(); }
    } reset;
    Dormik dormik(2);
    dormik.openSpectrometer(0);
    USBInterface usb = testing_support::bound<USBInterface>(testing_support::kUSBInterface);
    LightSourceImpl_Dormik lights(dormik, usb);
    EXPECT_EQ(lights.getLightSourceModuleCount(), 1);
    EXPECT_EQ(lights.getLightSourceCount(0), 2);
    EXPECT_EQ(javaMessageOf([&] { lights.getLightSourceCount(1); }),
              "java.lang.IndexOutOfBoundsException: Dormik: light-source module 1 out of range (1 modules)");
    EXPECT_EQ(javaMessageOf([&] { dormik.getLightSourceEnable(0, 2); }),
              "java.lang.IndexOutOfBoundsException: Dormik: light source 2 of module 0 out of range (2 sources)");

    CharArray none;
    auto totalCounts = [&] {
        const Bytes b = bytes(dormik.queryDevice(kGetSpectrum, none));
        double sum = 0;
        for (size_t i = 0; i + 4 <= b.size(); i += 4)
            sum += static_cast<int32_t>(uint32_t(b[i]) << 24 | uint32_t(b[i + 1]) << 16 | uint32_t(b[i + 2]) << 8 | b[i + 3]);
        return sum;
    };
    const double full = totalCounts();
    lights.setLightSourceEnable(0, 1, 0);  // inherited from LightSourceImpl_CBP, reaches the Dormik's feature
    EXPECT_EQ(dormik.getLightSourceEnable(0, 1), 0);
    lights.setLightSourceIntensity(0, 0, 0.5);
    EXPECT_DOUBLE_EQ(dormik.getLightSourceIntensity(0, 0), 0.5);
    EXPECT_LT(totalCounts(), full * 0.9) << "a quarter of the light reaches the slit";
    dormik.setLightSourceEnable(0, 1, 1);
    dormik.setLightSourceIntensity(0, 0, 1.0);
    EXPECT_EQ(lights.getLightSourceEnable(0, 1), 1);
    EXPECT_TRUE(contains(javaMessageOf([&] { lights.setLightSourceIntensity(0, 0, 1.5); }),
                         "Dormik: the device refused light-source intensity 1.5 (range [0, 1])"));
    EXPECT_DOUBLE_EQ(lights.getLightSourceIntensity(0, 0), 1.0);
}

TEST(BinaryProtocolModels, BadInputFromCIsAnError) {
    Ulvo_clearLastError();
    EXPECT_EQ(Kestin_Create_1(-1), nullptr);
    EXPECT_NE(std::string(Ulvo_getLastError()).find("no spectrometer number -1 (1 found on the simulated bus)"),
              std::string::npos)
        << Ulvo_getLastError();

    CharArray none;
    CharArray* out = CharArray_Create();
    Dormik_queryDevice(nullptr, kFirmwareVersion, &none, out);
    EXPECT_EQ(Ulvo_hasError(), 1);
    Kalvern* k = Kalvern_Create();
    Kalvern_queryDevice(k, kFirmwareVersion, &none, nullptr);
    EXPECT_EQ(Ulvo_hasError(), 1);
    Kalvern_Destroy(k);
    Kestin_Destroy(nullptr);
    CharArray_Destroy(out);
}

// A binary-protocol model bound into the provider interface answers through it.
TEST(BinaryProtocolModels, ReachedThroughTheProviderInterface) {
    Kestin kestin;
    kestin.openSpectrometer(0);
    CorvaneBinaryProtocolProvider provider;
    provider.setObjectFirstTime(kestin.getObject());
    CharArray micros = chars(be32(30000)), none;
    EXPECT_EQ(provider.sendCommandToDevice(kSetIntegrationTime, micros), 1);
    EXPECT_EQ(bytes(provider.queryDevice(kGetIntegrationTime, none)), be32(30000));
}

}  // namespace
