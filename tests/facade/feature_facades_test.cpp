// The feature facades and the extensions' I2C transfers, built over feature
// proxies bound to recording stand-ins of the feature interfaces: every call
// reaches the feature object with its arguments unchanged (booleans as true or
// false), and the facade returns what the feature answered.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "JvmTestSupport.h"
#include "MemberTest.h"
#include "TestObjects.h"
#include "UlvoDriver.h"
#include "UlvoDriver.hpp"

namespace {

using testing_support::boxedInt;
using testing_support::CallLog;
using testing_support::env;
using testing_support::Global;
using testing_support::same;
using testing_support::willReturn;

// The JNI-style class names of the feature interfaces, with slashes for dots. tk::bound uses one
// of these to give a feature proxy whose object is of that class, and each test then checks the
// proxy's object is non-null before relying on it.
constexpr const char* kThermoElectric = "com/corvane/ulvodriver/features/thermoelectric/ThermoElectric";
constexpr const char* kExternalTemperature = "com/corvane/ulvodriver/features/externaltemperature/ExternalTemperature";
constexpr const char* kInternalTrigger = "com/corvane/ulvodriver/features/internaltrigger/InternalTrigger";
constexpr const char* kPixelBinning = "com/corvane/ulvodriver/features/resolution/PixelBinning";
constexpr const char* kSpectrumTypeSelect = "com/corvane/ulvodriver/features/spectrumtype/SpectrumTypeSelect";
constexpr const char* kI2CBus = "com/corvane/ulvodriver/features/i2cbus/I2CBus";

// Boxes a C++ bool as a java.lang.Boolean through the static Boolean.valueOf(boolean). The result
// is a script for willReturn. The cast to jboolean matches the Z in the signature. Callers wrap
// the returned reference in Global.
jobject boxedBoolean(bool v) {
    return testing_support::callStaticObject("java/lang/Boolean", "valueOf", "(Z)Ljava/lang/Boolean;",
                                             static_cast<jboolean>(v));
}

// Renders any C++ result as text through tk::repr. A facade's answer can then be compared as a
// string with tk::javaRepr of the Java object the feature answered, for example a double against a
// java.lang.Double.
template <typename T>
std::string text(T v) {
    return tk::repr(v);
}

// One facade call: the call the feature must receive, as the stand-in records
// it, and the call itself through C++ and through the flat function, each
// giving its result as text ("" for void).
template <typename F>
struct Forward {
    std::string member;                      // the facade's member
    std::string reaches;                     // "member(args)" on the feature
    // Calls the facade member on a reference and returns its result as text. A void member returns
    // an empty string, which expectForwards takes as nothing to compare.
    std::function<std::string(F&)> cpp;
    // The same call through the flat C function, which takes the facade by pointer. Flat functions
    // signal failure through Ulvo's last error rather than by throwing.
    std::function<std::string(F*)> flat;
    std::optional<std::string> result = {};  // when set, the facade's own answer, not the feature's
};

// Runs each call both ways on `facade` and checks that the newest recorded call
// is the feature's, on `feature`, with the expected arguments, that the facade
// recorded its own call first, and that the result is the feature's answer.
template <typename F>
void expectForwards(F& facade, jobject feature, const std::vector<Forward<F>>& calls) {
    // Each entry runs twice, pass 0 through C++ and pass 1 through the flat function. A facade
    // must behave the same way on both paths.
    for (const Forward<F>& c : calls) {
        for (int viaFlat = 0; viaFlat < 2; ++viaFlat) {
            SCOPED_TRACE(c.member + (viaFlat ? " (flat)" : " (C++)"));
            // The log and the last error are reset before every single call. This way last(),
            // lastSelf(), count() and hasError() describe only this call and not an earlier entry
            // or pass.
            CallLog::clear();
            Ulvo_clearLastError();
            const std::string result = viaFlat ? c.flat(&facade) : c.cpp(facade);
            // A flat function that failed would leave an error here. The message is streamed so a
            // failure shows what went wrong.
            EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
            EXPECT_EQ(CallLog::last(), c.reaches);
            // lastSelf is the receiver of the newest recorded call. Comparing it with the
            // feature's object shows the facade called that very object and not another instance
            // of the class.
            Global self(CallLog::lastSelf());
            EXPECT_TRUE(same(self.o, feature)) << "the call did not reach the feature object";
            // The feature member's name is the recorded text up to the first '('. For example,
            // "setTECEnable(true)" gives "setTECEnable".
            const std::string featureMember = c.reaches.substr(0, c.reaches.find('('));
            // When the facade member and the feature member share a name, the log holds two
            // entries under it: the facade's own call first, then the feature's. Otherwise it
            // holds only the facade's one entry. All entries listed in this document share names,
            // so 2 is expected for them.
            EXPECT_EQ(CallLog::count(c.member.c_str()), c.member == featureMember ? 2 : 1);
            // An entry with its own result, such as "0" for setPixelBinningFactor, checks the
            // facade's answer and ignores whatever the feature returned.
            if (c.result) {
                EXPECT_EQ(result, *c.result);
            } else if (!result.empty()) {
                // lastResult is the Java object the feature returned for the newest call. Its Java
                // text must equal the facade's C++ text.
                Global answered(CallLog::lastResult());
                EXPECT_EQ(result, tk::javaRepr(answered.o));
            }
        }
    }
}

// The message of the Java exception that call fails with ("" when it returns).
std::string javaMessage(const std::function<void()>& call) {
    // Only ulvo::JavaException is caught; any other exception leaves this function. A call that
    // returns normally yields "", so an expected message then fails with a readable difference
    // instead of an uncaught error.
    try {
        call();
    } catch (const ulvo::JavaException& e) {
        return e.javaMessage();
    }
    return "";
}

class FeatureFacades : public ::testing::Test {
protected:
    // Each test starts with an empty call log, so counts do not include calls made by an earlier
    // test.
    void SetUp() override { CallLog::clear(); }
};

// ---------------------------------------------------------------- construction

// A facade made from a feature holds a new Java facade object made around the
// feature's Java object; two facades from one feature are two objects around
// the same feature, and the feature proxy keeps its object. The plain default
// constructor makes nothing.
template <typename F, typename Feature, typename Flat, typename FlatEmpty>
void expectConstruction(const char* featureClass, Flat flatCreate, FlatEmpty flatEmpty) {
    // The feature proxy is bound to a Java object of featureClass. The assertion stops here if
    // binding gave no object, since every later comparison needs one.
    Feature feature = tk::bound<Feature>(featureClass);
    ASSERT_NE(feature.getObject(), nullptr);
    // A separate global reference keeps the feature's original object. The last check can then
    // tell whether constructing the facades changed the proxy's object.
    Global featureObject(env()->NewGlobalRef(feature.getObject()));

    // Cleared so the <init> count below includes only the two facade constructions, not the
    // binding above.
    CallLog::clear();
    // One facade comes from the C++ constructor taking the feature, the other from the flat create
    // function taking a pointer to it. unique_ptr deletes the flat one when the function returns.
    F first(feature);
    std::unique_ptr<F> second(flatCreate(&feature));
    ASSERT_NE(second, nullptr) << Ulvo_getLastError();
    // Each construction from a feature records one <init>, so two are expected: one per facade.
    EXPECT_EQ(CallLog::count("<init>"), 2);
    // lastArg(0) is the first argument of the newest <init>, the flat construction. It must be the
    // feature's own object.
    Global init(CallLog::lastArg(0));
    EXPECT_TRUE(same(init.o, featureObject.o)) << "the facade is made around another object";
    // The receiver of that <init> is the object under construction, so it must be the one the flat
    // facade now holds.
    Global self(CallLog::lastSelf());
    EXPECT_TRUE(same(self.o, second->getObject()));
    ASSERT_NE(first.getObject(), nullptr);
    EXPECT_FALSE(same(first.getObject(), second->getObject())) << "two constructions, one Java facade";
    EXPECT_TRUE(same(feature.getObject(), featureObject.o)) << "the feature proxy lost its object";

    // Cleared again so the count below shows whether the default constructors make any Java
    // object.
    CallLog::clear();
    F empty;
    std::unique_ptr<F> emptyFlat(flatEmpty());
    ASSERT_NE(emptyFlat, nullptr);
    EXPECT_EQ(empty.getObject(), nullptr);
    EXPECT_EQ(emptyFlat->getObject(), nullptr);
    // Neither default form calls a Java constructor, so both facades hold a null object.
    EXPECT_EQ(CallLog::count("<init>"), 0);
}

// Each facade is paired with its feature proxy type, its feature class, and two flat functions.
// The _Create_1 variant builds from a feature, and the plain _Create variant builds the empty
// facade.
TEST_F(FeatureFacades, EachConstructionFromAFeatureMakesOneFacadeAroundThatFeature) {
    {
        SCOPED_TRACE("ThermoElectricWrapper");
        expectConstruction<ThermoElectricWrapper, ThermoElectric>(kThermoElectric, &ThermoElectricWrapper_Create_1,
                                                                 &ThermoElectricWrapper_Create);
    }
    {
        SCOPED_TRACE("ExternalTemperatureWrapper");
        expectConstruction<ExternalTemperatureWrapper, ExternalTemperature>(
            kExternalTemperature, &ExternalTemperatureWrapper_Create_1, &ExternalTemperatureWrapper_Create);
    }
    {
        SCOPED_TRACE("InternalTriggerWrapper");
        expectConstruction<InternalTriggerWrapper, InternalTrigger>(kInternalTrigger, &InternalTriggerWrapper_Create_1,
                                                                   &InternalTriggerWrapper_Create);
    }
    {
        SCOPED_TRACE("PixelBinningWrapper");
        expectConstruction<PixelBinningWrapper, PixelBinning>(kPixelBinning, &PixelBinningWrapper_Create_1,
                                                             &PixelBinningWrapper_Create);
    }
    {
        SCOPED_TRACE("SpectrumTypeWrapper");
        expectConstruction<SpectrumTypeWrapper, SpectrumTypeSelect>(
            kSpectrumTypeSelect, &SpectrumTypeWrapper_Create_1, &SpectrumTypeWrapper_Create);
    }
}

// ---------------------------------------------------------------- forwarding

TEST_F(FeatureFacades, ThermoElectricCallsReachTheFeature) {
    ThermoElectric feature = tk::bound<ThermoElectric>(kThermoElectric);
    // The facade is made by the flat create function, and the test then uses it through both
    // paths. A null result means creation failed, and the last error says why.
    std::unique_ptr<ThermoElectricWrapper> facade(ThermoElectricWrapper_Create_1(&feature));
    ASSERT_NE(facade, nullptr) << Ulvo_getLastError();
    using W = ThermoElectricWrapper;
    // Booleans cross as any int: 5, -1, 2 and 256 must reach the feature as true, and 0 as false.
    // 256 has a zero low byte, so only a nonzero test of the whole int gives true there. The set
    // point -12.375 is exact in binary, so its text matches on both sides.
    std::vector<Forward<W>> calls = {
        {"getSaturationIntensity", "getSaturationIntensity()",
         [](W& w) { return text(w.getSaturationIntensity()); },
         [](W* w) { return text(ThermoElectricWrapper_getSaturationIntensity(w)); }},
        {"setSaturationIntensity", "setSaturationIntensity(-7, \"full well\")",
         [](W& w) { JString s("full well"); return text(w.setSaturationIntensity(-7, s)); },
         [](W* w) { JString s("full well"); return text(ThermoElectricWrapper_setSaturationIntensity(w, -7, &s)); }},
        {"setTECEnable", "setTECEnable(true)", [](W& w) { w.setTECEnable(5); return std::string(); },
         [](W* w) { ThermoElectricWrapper_setTECEnable(w, -1); return std::string(); }},
        {"setTECEnable", "setTECEnable(false)", [](W& w) { w.setTECEnable(0); return std::string(); },
         [](W* w) { ThermoElectricWrapper_setTECEnable(w, 0); return std::string(); }},
        {"setFanEnable", "setFanEnable(true)", [](W& w) { w.setFanEnable(2); return std::string(); },
         [](W* w) { ThermoElectricWrapper_setFanEnable(w, 256); return std::string(); }},
        {"getDetectorTemperatureCelsius", "getDetectorTemperatureCelsius()",
         [](W& w) { return text(w.getDetectorTemperatureCelsius()); },
         [](W* w) { return text(ThermoElectricWrapper_getDetectorTemperatureCelsius(w)); }},
        {"getDetectorTemperatureSetPointCelsius", "getDetectorTemperatureSetPointCelsius()",
         [](W& w) { return text(w.getDetectorTemperatureSetPointCelsius()); },
         [](W* w) { return text(ThermoElectricWrapper_getDetectorTemperatureSetPointCelsius(w)); }},
        {"setDetectorSetPointCelsius", "setDetectorSetPointCelsius(-12.375)",
         [](W& w) { w.setDetectorSetPointCelsius(-12.375); return std::string(); },
         [](W* w) { ThermoElectricWrapper_setDetectorSetPointCelsius(w, -12.375); return std::string(); }},
        {"getSetPointMinimumCelsius", "getSetPointMinimumCelsius()",
         [](W& w) { return text(w.getSetPointMinimumCelsius()); },
         [](W* w) { return text(ThermoElectricWrapper_getSetPointMinimumCelsius(w)); }},
        {"getSetPointMaximumCelsius", "getSetPointMaximumCelsius()",
         [](W& w) { return text(w.getSetPointMaximumCelsius()); },
         [](W* w) { return text(ThermoElectricWrapper_getSetPointMaximumCelsius(w)); }},
        {"getSetPointIncrementCelsius", "getSetPointIncrementCelsius()",
         [](W& w) { return text(w.getSetPointIncrementCelsius()); },
         [](W* w) { return text(ThermoElectricWrapper_getSetPointIncrementCelsius(w)); }},
        {"isSaveTECStateEnabled", "isSaveTECStateEnabled()", [](W& w) { return text(w.isSaveTECStateEnabled()); },
         [](W* w) { return text(ThermoElectricWrapper_isSaveTECStateEnabled(w)); }},
        {"saveTECState", "saveTECState()", [](W& w) { w.saveTECState(); return std::string(); },
         [](W* w) { ThermoElectricWrapper_saveTECState(w); return std::string(); }},
    };
    // Both setSaturationIntensity entries pass a JString built inside the lambda. It lives only
    // for that call, and the feature must receive it as "full well".
    expectForwards(*facade, feature.getObject(), calls);

    // A false answer of the feature comes back as 0, not as a constant 1.
    Global no(boxedBoolean(false));
    // The feature is scripted to answer Boolean false, so the facade's int must follow the answer
    // and not report success regardless.
    willReturn("isSaveTECStateEnabled", no.o);
    EXPECT_EQ(facade->isSaveTECStateEnabled(), 0);
    // setSaturationIntensity's answer, scripted false as well, must also come back as 0, here
    // checked through the flat function.
    willReturn("setSaturationIntensity", no.o);
    JString s("x");
    EXPECT_EQ(ThermoElectricWrapper_setSaturationIntensity(facade.get(), 1, &s), 0);
}

// The feature interface has no getters of the cooler's switches: the facade
// reads them from the simulated device behind the feature, and over a feature
// that nothing simulates (a test's double) they fail as not simulated, whatever
// was switched through the facade. The set point is always the feature's.
TEST_F(FeatureFacades, ThermoElectricSwitchesFailOverAnUnsimulatedFeatureAndTheSetPointIsTheFeatures) {
    ThermoElectric feature = tk::bound<ThermoElectric>(kThermoElectric);
    // Built with the C++ constructor, so no flat create is involved in this test.
    ThermoElectricWrapper facade(feature);
    // Both switches are set first, one through C++ with 9 and one through the flat function with
    // -3. The failures below then show that setting them does not make the getters answer.
    facade.setTECEnable(9);
    ThermoElectricWrapper_setFanEnable(&facade, -3);
    // Through C++ the failing getter throws a JavaException, and its Java message is compared
    // whole.
    EXPECT_EQ(javaMessage([&] { facade.getTECEnable(); }),
              "ThermoElectricWrapper.getTECEnable is not simulated by the stand-in driver");
    // Through the flat function the same kind of failure returns 0 and leaves its text in the last
    // error. Only a part of that text is looked for.
    EXPECT_EQ(ThermoElectricWrapper_getFanEnable(&facade), 0);
    EXPECT_NE(std::string(Ulvo_getLastError()).find("ThermoElectricWrapper.getFanEnable is not simulated"),
              std::string::npos)
        << Ulvo_getLastError();

    // The set point is written through the facade before reading. The read below is still compared
    // with the feature's answer, not with -20.5.
    facade.setDetectorSetPointCelsius(-20.5);
    for (int viaFlat = 0; viaFlat < 2; ++viaFlat) {
        SCOPED_TRACE(viaFlat ? "flat" : "C++");
        CallLog::clear();
        const double setPoint =
            viaFlat ? ThermoElectricWrapper_getDetectorSetPointCelsius(&facade) : facade.getDetectorSetPointCelsius();
        // The newest call must be the feature's getter. This shows the facade asks the feature on
        // each read rather than keeping the value it was given.
        EXPECT_EQ(CallLog::last(), "getDetectorTemperatureSetPointCelsius()") << "asked of the feature every time";
        Global answered(CallLog::lastResult());
        EXPECT_EQ(text(setPoint), tk::javaRepr(answered.o));
    }
}

TEST_F(FeatureFacades, ExternalTemperatureAndSpectrumTypeCallsReachTheFeature) {
    ExternalTemperature temperature = tk::bound<ExternalTemperature>(kExternalTemperature);
    ExternalTemperatureWrapper thermometer(temperature);
    using E = ExternalTemperatureWrapper;
    // Each feature has one entry, checked the same way as the longer lists, on the object that
    // facade was made around.
    expectForwards<E>(thermometer, temperature.getObject(),
                      {{"getExternalTemperatureCelsius", "getExternalTemperatureCelsius()",
                        [](E& w) { return text(w.getExternalTemperatureCelsius()); },
                        [](E* w) { return text(ExternalTemperatureWrapper_getExternalTemperatureCelsius(w)); }}});

    SpectrumTypeSelect select = tk::bound<SpectrumTypeSelect>(kSpectrumTypeSelect);
    SpectrumTypeWrapper types(select);
    using S = SpectrumTypeWrapper;
    // A negative spectrum type, -2, must reach the feature unchanged; no range check happens on
    // the way.
    expectForwards<S>(types, select.getObject(),
                      {{"setSpectrumType", "setSpectrumType(-2)",
                        [](S& w) { w.setSpectrumType(-2); return std::string(); },
                        [](S* w) { SpectrumTypeWrapper_setSpectrumType(w, -2); return std::string(); }}});
}

TEST_F(FeatureFacades, PixelBinningCallsReachTheFeature) {
    PixelBinning feature = tk::bound<PixelBinning>(kPixelBinning);
    PixelBinningWrapper facade(feature);
    using P = PixelBinningWrapper;
    // getPixelCountForBinningFactor gets 1000000 to show a large factor is not clipped. The flat
    // getWavelengthsForBinningFactor gives its array through an out-handle instead of a return
    // value.
    std::vector<Forward<P>> calls = {
        {"getPixelBinningFactor", "getPixelBinningFactor()", [](P& w) { return text(w.getPixelBinningFactor()); },
         [](P* w) { return text(PixelBinningWrapper_getPixelBinningFactor(w)); }},
        {"getMaximumBinningFactor", "getMaximumBinningFactor()",
         [](P& w) { return text(w.getMaximumBinningFactor()); },
         [](P* w) { return text(PixelBinningWrapper_getMaximumBinningFactor(w)); }},
        {"getMinimumBinningFactor", "getMinimumBinningFactor()",
         [](P& w) { return text(w.getMinimumBinningFactor()); },
         [](P* w) { return text(PixelBinningWrapper_getMinimumBinningFactor(w)); }},
        // Out of any range the feature reports: passed on unchanged; 0 says taken.
        {"setPixelBinningFactor", "setPixelBinningFactor(-4)", [](P& w) { return text(w.setPixelBinningFactor(-4)); },
         [](P* w) { return text(PixelBinningWrapper_setPixelBinningFactor(w, -4)); }, "0"},
        {"getPixelCountForBinningFactor", "getPixelCountForBinningFactor(1000000)",
         [](P& w) { return text(w.getPixelCountForBinningFactor(1000000)); },
         [](P* w) { return text(PixelBinningWrapper_getPixelCountForBinningFactor(w, 1000000)); }},
        {"getWavelengthsForBinningFactor", "getWavelengthsForBinningFactor(3)",
         [](P& w) { return text(w.getWavelengthsForBinningFactor(3)); },
         [](P* w) {
             // The array the flat function writes into out is rendered the same way as the C++
             // return value. Both must equal the feature's answer.
             DoubleArray out;
             PixelBinningWrapper_getWavelengthsForBinningFactor(w, 3, &out);
             return text(out);
         }},
    };
    expectForwards(facade, feature.getObject(), calls);
}

TEST_F(FeatureFacades, InternalTriggerCallsReachTheFeature) {
    InternalTrigger feature = tk::bound<InternalTrigger>(kInternalTrigger);
    InternalTriggerWrapper facade(feature);
    using T = InternalTriggerWrapper;
    // setInternalTriggerPeriodMicros gets -250, a negative period, and must pass it unchanged. The
    // facade answers 0 itself, whatever the feature returned.
    std::vector<Forward<T>> calls = {
        {"setInternalTriggerPeriodMicros", "setInternalTriggerPeriodMicros(-250)",
         [](T& w) { return text(w.setInternalTriggerPeriodMicros(-250)); },
         [](T* w) { return text(InternalTriggerWrapper_setInternalTriggerPeriodMicros(w, -250)); }, "0"},
        {"getInternalTriggerPeriodMinimum", "getInternalTriggerPeriodMinimum()",
         [](T& w) { return text(w.getInternalTriggerPeriodMinimum()); },
         [](T* w) { return text(InternalTriggerWrapper_getInternalTriggerPeriodMinimum(w)); }},
        {"getInternalTriggerPeriodMaximum", "getInternalTriggerPeriodMaximum()",
         [](T& w) { return text(w.getInternalTriggerPeriodMaximum()); },
         [](T* w) { return text(InternalTriggerWrapper_getInternalTriggerPeriodMaximum(w)); }},
        {"getInternalTriggerPeriodIncrement", "getInternalTriggerPeriodIncrement()",
         [](T& w) { return text(w.getInternalTriggerPeriodIncrement()); },
         [](T* w) { return text(InternalTriggerWrapper_getInternalTriggerPeriodIncrement(w)); }},
    };
    // The facade's period getter is not in this list: it has no feature member to reach and is
    // checked for failure below.
    expectForwards(facade, feature.getObject(), calls);

    // The feature has no getter of its period: over a feature that nothing
    // simulates, the facade's getter fails, whatever was set through it.
    EXPECT_EQ(javaMessage([&] { facade.getInternalTriggerPeriodMicros(); }),
              "InternalTriggerWrapper.getInternalTriggerPeriodMicros is not simulated by the stand-in driver");
}

// The source crosses as a number: the feature receives a TriggerSource object
// of that mode, and the facade answers the mode of the feature's source.
TEST_F(FeatureFacades, InternalTriggerSourceCrossesAsAModeNumber) {
    testing_support::PlainAnswers plain;  // the source the feature hands back is a plain one, scripted below
    InternalTrigger feature = tk::bound<InternalTrigger>(kInternalTrigger);
    std::unique_ptr<InternalTriggerWrapper> facade(InternalTriggerWrapper_Create_1(&feature));
    ASSERT_NE(facade, nullptr);
    for (int viaFlat = 0; viaFlat < 2; ++viaFlat) {
        SCOPED_TRACE(viaFlat ? "flat" : "C++");
        // The C++ pass uses mode 3 and the flat pass mode -1, so a negative mode must cross as
        // well.
        const int mode = viaFlat ? -1 : 3;
        CallLog::clear();
        // Setting a source answers 0 on both paths.
        const int status = viaFlat ? InternalTriggerWrapper_setTriggerSource(facade.get(), mode)
                                   : facade->setTriggerSource(mode);
        EXPECT_EQ(status, 0);
        // Only the member name is compared, because the argument is an object whose recorded text
        // is not the mode number.
        EXPECT_EQ(CallLog::lastMember(), "setTriggerSource");
        Global self(CallLog::lastSelf());
        EXPECT_TRUE(same(self.o, feature.getObject()));
        Global arg(CallLog::lastArg(0));
        // The argument is wrapped in a TriggerSource proxy through setObjectFirstTime, and its
        // mode is read back. This shows the feature received an object carrying the very number
        // passed.
        TriggerSource given;
        given.setObjectFirstTime(arg.o);
        EXPECT_EQ(given.getMode(), mode);

        CallLog::clear();
        // getMode is scripted to answer mode + 40, which is 43 on the C++ pass and 39 on the flat
        // pass. A facade that echoed the mode it was given would return 3 or -1 instead and fail
        // below.
        Global scripted(boxedInt(mode + 40));
        willReturn("getMode", scripted.o);
        const int read = viaFlat ? InternalTriggerWrapper_getTriggerSource(facade.get()) : facade->getTriggerSource();
        // Both the facade's member and the feature's are named getTriggerSource, so one read
        // records two entries.
        EXPECT_EQ(CallLog::count("getTriggerSource"), 2) << "the facade asks the feature for its source";
        EXPECT_EQ(read, mode + 40);
    }
}

// ---------------------------------------------------------------- over no feature

// A facade made over no feature (an unbound feature proxy) has nothing to
// answer from: every member, the setters that answer 0 or -1 included, fails
// naming the facade and the feature it lacks, through C++ and the flat
// function alike.
TEST_F(FeatureFacades, EveryMemberOfAFacadeOverNoFeatureFailsNamingTheMissingFeature) {
    // Default-constructed feature proxies are bound to no Java object, and each facade below is
    // built over one of them.
    ThermoElectric noCooler;
    ExternalTemperature noThermometer;
    InternalTrigger noTrigger;
    PixelBinning noBinning;
    SpectrumTypeSelect noTypes;
    ThermoElectricWrapper t(noCooler);
    ExternalTemperatureWrapper e(noThermometer);
    InternalTriggerWrapper i(noTrigger);
    PixelBinningWrapper p(noBinning);
    SpectrumTypeWrapper s(noTypes);
    // The facades still make their own Java objects, as shown for two of them. The failures below
    // therefore come from the missing feature and not from a missing facade.
    ASSERT_NE(t.getObject(), nullptr);
    ASSERT_NE(p.getObject(), nullptr);
    // Inside this test, text names this string, which hides the helper of the same name.
    JString text("x");
    // This out-handle is shared by the flat wavelengths call. It is checked at the end to show the
    // failed call left it empty.
    DoubleArray out;

    // facade and feature give the names the expected message is built from. cpp and flat make the
    // same call by the two paths.
    struct Row {
        std::string facade, feature, member;
        std::function<void()> cpp, flat;
    };
    // The rows list 30 members over the five facades. They include getters with no feature member,
    // such as getTECEnable and getInternalTriggerPeriodMicros, and setters that would otherwise
    // answer 0.
    const std::vector<Row> rows = {
        {"ThermoElectricWrapper", "ThermoElectric", "getSaturationIntensity", [&] { t.getSaturationIntensity(); },
         [&] { ThermoElectricWrapper_getSaturationIntensity(&t); }},
        {"ThermoElectricWrapper", "ThermoElectric", "setSaturationIntensity",
         [&] { t.setSaturationIntensity(1, text); }, [&] { ThermoElectricWrapper_setSaturationIntensity(&t, 1, &text); }},
        {"ThermoElectricWrapper", "ThermoElectric", "setTECEnable", [&] { t.setTECEnable(1); },
         [&] { ThermoElectricWrapper_setTECEnable(&t, 1); }},
        {"ThermoElectricWrapper", "ThermoElectric", "getTECEnable", [&] { t.getTECEnable(); },
         [&] { ThermoElectricWrapper_getTECEnable(&t); }},
        {"ThermoElectricWrapper", "ThermoElectric", "setFanEnable", [&] { t.setFanEnable(0); },
         [&] { ThermoElectricWrapper_setFanEnable(&t, 0); }},
        {"ThermoElectricWrapper", "ThermoElectric", "getFanEnable", [&] { t.getFanEnable(); },
         [&] { ThermoElectricWrapper_getFanEnable(&t); }},
        {"ThermoElectricWrapper", "ThermoElectric", "getDetectorTemperatureCelsius",
         [&] { t.getDetectorTemperatureCelsius(); }, [&] { ThermoElectricWrapper_getDetectorTemperatureCelsius(&t); }},
        {"ThermoElectricWrapper", "ThermoElectric", "getDetectorTemperatureSetPointCelsius",
         [&] { t.getDetectorTemperatureSetPointCelsius(); },
         [&] { ThermoElectricWrapper_getDetectorTemperatureSetPointCelsius(&t); }},
        {"ThermoElectricWrapper", "ThermoElectric", "setDetectorSetPointCelsius",
         [&] { t.setDetectorSetPointCelsius(-10); }, [&] { ThermoElectricWrapper_setDetectorSetPointCelsius(&t, -10); }},
        {"ThermoElectricWrapper", "ThermoElectric", "getDetectorSetPointCelsius",
         [&] { t.getDetectorSetPointCelsius(); }, [&] { ThermoElectricWrapper_getDetectorSetPointCelsius(&t); }},
        {"ThermoElectricWrapper", "ThermoElectric", "getSetPointMinimumCelsius", [&] { t.getSetPointMinimumCelsius(); },
         [&] { ThermoElectricWrapper_getSetPointMinimumCelsius(&t); }},
        {"ThermoElectricWrapper", "ThermoElectric", "getSetPointMaximumCelsius", [&] { t.getSetPointMaximumCelsius(); },
         [&] { ThermoElectricWrapper_getSetPointMaximumCelsius(&t); }},
        {"ThermoElectricWrapper", "ThermoElectric", "getSetPointIncrementCelsius",
         [&] { t.getSetPointIncrementCelsius(); }, [&] { ThermoElectricWrapper_getSetPointIncrementCelsius(&t); }},
        {"ThermoElectricWrapper", "ThermoElectric", "isSaveTECStateEnabled", [&] { t.isSaveTECStateEnabled(); },
         [&] { ThermoElectricWrapper_isSaveTECStateEnabled(&t); }},
        {"ThermoElectricWrapper", "ThermoElectric", "saveTECState", [&] { t.saveTECState(); },
         [&] { ThermoElectricWrapper_saveTECState(&t); }},
        {"ExternalTemperatureWrapper", "ExternalTemperature", "getExternalTemperatureCelsius",
         [&] { e.getExternalTemperatureCelsius(); }, [&] { ExternalTemperatureWrapper_getExternalTemperatureCelsius(&e); }},
        {"InternalTriggerWrapper", "InternalTrigger", "setInternalTriggerPeriodMicros",
         [&] { i.setInternalTriggerPeriodMicros(1000); },
         [&] { InternalTriggerWrapper_setInternalTriggerPeriodMicros(&i, 1000); }},
        {"InternalTriggerWrapper", "InternalTrigger", "getInternalTriggerPeriodMicros",
         [&] { i.getInternalTriggerPeriodMicros(); }, [&] { InternalTriggerWrapper_getInternalTriggerPeriodMicros(&i); }},
        {"InternalTriggerWrapper", "InternalTrigger", "getInternalTriggerPeriodMinimum",
         [&] { i.getInternalTriggerPeriodMinimum(); }, [&] { InternalTriggerWrapper_getInternalTriggerPeriodMinimum(&i); }},
        {"InternalTriggerWrapper", "InternalTrigger", "getInternalTriggerPeriodMaximum",
         [&] { i.getInternalTriggerPeriodMaximum(); }, [&] { InternalTriggerWrapper_getInternalTriggerPeriodMaximum(&i); }},
        {"InternalTriggerWrapper", "InternalTrigger", "getInternalTriggerPeriodIncrement",
         [&] { i.getInternalTriggerPeriodIncrement(); },
         [&] { InternalTriggerWrapper_getInternalTriggerPeriodIncrement(&i); }},
        {"InternalTriggerWrapper", "InternalTrigger", "setTriggerSource", [&] { i.setTriggerSource(1); },
         [&] { InternalTriggerWrapper_setTriggerSource(&i, 1); }},
        {"InternalTriggerWrapper", "InternalTrigger", "getTriggerSource", [&] { i.getTriggerSource(); },
         [&] { InternalTriggerWrapper_getTriggerSource(&i); }},
        {"PixelBinningWrapper", "PixelBinning", "getPixelBinningFactor", [&] { p.getPixelBinningFactor(); },
         [&] { PixelBinningWrapper_getPixelBinningFactor(&p); }},
        {"PixelBinningWrapper", "PixelBinning", "getMaximumBinningFactor", [&] { p.getMaximumBinningFactor(); },
         [&] { PixelBinningWrapper_getMaximumBinningFactor(&p); }},
        {"PixelBinningWrapper", "PixelBinning", "getMinimumBinningFactor", [&] { p.getMinimumBinningFactor(); },
         [&] { PixelBinningWrapper_getMinimumBinningFactor(&p); }},
        {"PixelBinningWrapper", "PixelBinning", "setPixelBinningFactor", [&] { p.setPixelBinningFactor(1); },
         [&] { PixelBinningWrapper_setPixelBinningFactor(&p, 1); }},
        {"PixelBinningWrapper", "PixelBinning", "getPixelCountForBinningFactor",
         [&] { p.getPixelCountForBinningFactor(1); }, [&] { PixelBinningWrapper_getPixelCountForBinningFactor(&p, 1); }},
        {"PixelBinningWrapper", "PixelBinning", "getWavelengthsForBinningFactor",
         [&] { p.getWavelengthsForBinningFactor(1); },
         [&] { PixelBinningWrapper_getWavelengthsForBinningFactor(&p, 1, &out); }},
        {"SpectrumTypeWrapper", "SpectrumTypeSelect", "setSpectrumType", [&] { s.setSpectrumType(0); },
         [&] { SpectrumTypeWrapper_setSpectrumType(&s, 0); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.facade + "." + r.member);
        // For example, the PixelBinningWrapper rows expect "PixelBinningWrapper: made over no
        // PixelBinning feature".
        const std::string expected = r.facade + ": made over no " + r.feature + " feature";
        // The default value makes a C++ call that returns normally show up as a mismatch, instead
        // of passing silently.
        std::string failure = "no exception";
        try {
            r.cpp();
        } catch (const ulvo::JavaException& x) {
            // The Java class and message are joined, so the check below covers both the exception
            // type and its text.
            failure = x.javaClass() + ": " + x.javaMessage();
        }
        EXPECT_EQ(failure, "java.lang.IllegalStateException: " + expected);
        // Cleared so the check below sees only the flat call's own error.
        Ulvo_clearLastError();
        r.flat();
        // ASSERT ends the test at the first flat success, since there would then be no error text
        // to inspect.
        ASSERT_EQ(Ulvo_hasError(), 1) << "the flat function succeeded";
        // The flat error text is searched for the message rather than compared whole, because it
        // may carry more text around it.
        EXPECT_NE(std::string(Ulvo_getLastError()).find(expected), std::string::npos) << Ulvo_getLastError();
    }
    // The flat wavelengths row failed, so out keeps its initial length of 0.
    EXPECT_EQ(out.getLength(), 0) << "a failed call leaves its out-handle unchanged";
}

// ---------------------------------------------------------------- extensions

TEST_F(FeatureFacades, ExtensionsMoveI2CBytesThroughTheGivenBus) {
    // The bus is the feature here. The extensions take it as an argument of each call rather than
    // at construction.
    I2CBus bus = tk::bound<I2CBus>(kI2CBus);
    // WrapperExtensions_Create makes the extensions object. Each later call records its own entry,
    // and then the bus's entry.
    std::unique_ptr<WrapperExtensions> extensions(WrapperExtensions_Create());
    ASSERT_NE(extensions, nullptr);
    using X = WrapperExtensions;
    // These four bytes cover 1, a negative value, and both ends of a signed char, 127 and -128.
    const char bytes[] = {1, -2, 127, -128};
    // The expected text gives bytes as signed numbers, so -2 must not arrive as 254. The addresses
    // -128 and 127 are the limits of a signed byte. Because the facade and bus members share
    // names, each call counts twice.
    std::vector<Forward<X>> calls = {
        // Addresses pass as the same signed bytes, negatives included.
        {"getI2CBytes", "getI2CBytes(-128, 127)",
         [&bus](X& x) { return text(x.getI2CBytes(bus, -128, 127)); },
         [&bus](X* x) {
             // The flat getter writes the bytes read into this out-handle, and its text is
             // compared with the bus's answer.
             CharArray out;
             WrapperExtensions_getI2CBytes(x, &bus, -128, 127, &out);
             return text(out);
         }},
        {"setI2CBytes", "setI2CBytes(-6, 80, [1, -2, 127, -128])",
         [&](X& x) {
             // The array is built from the four bytes and owned by this lambda for the single
             // call.
             CharArray data(bytes, 4);
             return text(x.setI2CBytes(bus, -6, 80, data));
         },
         [&](X* x) {
             CharArray data(bytes, 4);
             return text(WrapperExtensions_setI2CBytes(x, &bus, -6, 80, &data));
         }},
        // No data still passes an array, of length 0.
        {"setI2CBytes", "setI2CBytes(0, 0, [])",
         [&bus](X& x) {
             // A default CharArray holds no bytes. The bus must still receive an array, shown as
             // [], and not nothing.
             CharArray none;
             return text(x.setI2CBytes(bus, 0, 0, none));
         },
         [&bus](X* x) {
             CharArray none;
             return text(WrapperExtensions_setI2CBytes(x, &bus, 0, 0, &none));
         }},
    };
    expectForwards(*extensions, bus.getObject(), calls);
}

// The members of the extensions that stand in for the driver record their call
// on the extensions object and answer what the stand-in answered.
TEST_F(FeatureFacades, ExtensionsPassTheirArgumentsUnchanged) {
    testing_support::PlainAnswers plain;  // the extensions' own members are plain stand-ins
    // Unlike the facades, a default-constructed extensions object already holds a Java object.
    WrapperExtensions x;
    ASSERT_NE(x.getObject(), nullptr);
    WrapperExtensions other;
    // Two default constructions make two distinct Java objects.
    EXPECT_FALSE(same(x.getObject(), other.getObject())) << "each construction makes its own Java object";
    // Copying shares the Java object instead of making a new one.
    WrapperExtensions copy(x);
    EXPECT_TRUE(same(copy.getObject(), x.getObject()));

    // These pixel indices cover 0, -1 and 32767, the top of a signed short.
    const short pixels[] = {0, -1, 32767};
    // Only the recorded text is kept, because these calls land on the extensions object itself.
    // There is no feature and no count to check.
    struct Row {
        std::string reaches;
        std::function<std::string()> cpp, flat;
    };
    // The two isSpectrumValid overloads map to the flat functions isSpectrumValid and
    // isSpectrumValid_1. setSaturationIntensity gets -65535 to show a large negative passes.
    // openRemoteSpectrometer gets an empty middle string, which must arrive as "".
    std::vector<Row> rows = {
        {"isSpectrumValid(4)", [&] { return text(x.isSpectrumValid(4)); },
         [&] { return text(WrapperExtensions_isSpectrumValid(&x, 4)); }},
        {"isSpectrumValid(4, -1)", [&] { return text(x.isSpectrumValid(4, -1)); },
         [&] { return text(WrapperExtensions_isSpectrumValid_1(&x, 4, -1)); }},
        {"getBadPixels(2)", [&] { return text(x.getBadPixels(2)); },
         [&] {
             // The flat getBadPixels writes its indices into this out-handle instead of returning
             // them.
             ShortArray out;
             WrapperExtensions_getBadPixels(&x, 2, &out);
             return text(out);
         }},
        {"setBadPixels(2, [0, -1, 32767])",
         [&] {
             ShortArray p(pixels, 3);
             return text(x.setBadPixels(2, p));
         },
         [&] {
             ShortArray p(pixels, 3);
             return text(WrapperExtensions_setBadPixels(&x, 2, &p));
         }},
        {"setBadPixels(2, [])",
         [&] {
             // An empty ShortArray must still reach the Java side as an array of length 0.
             ShortArray none;
             return text(x.setBadPixels(2, none));
         },
         [&] {
             ShortArray none;
             return text(WrapperExtensions_setBadPixels(&x, 2, &none));
         }},
        {"getNumberOfChannels(1)", [&] { return text(x.getNumberOfChannels(1)); },
         [&] { return text(WrapperExtensions_getNumberOfChannels(&x, 1)); }},
        {"getNumberOfEnabledChannels(1)", [&] { return text(x.getNumberOfEnabledChannels(1)); },
         [&] { return text(WrapperExtensions_getNumberOfEnabledChannels(&x, 1)); }},
        {"isChannelEnabled(1, 7)", [&] { return text(x.isChannelEnabled(1, 7)); },
         [&] { return text(WrapperExtensions_isChannelEnabled(&x, 1, 7)); }},
        {"getSaturationIntensity(0)", [&] { return text(x.getSaturationIntensity(0)); },
         [&] { return text(WrapperExtensions_getSaturationIntensity(&x, 0)); }},
        {"setSaturationIntensity(0, -65535)", [&] { return text(x.setSaturationIntensity(0, -65535)); },
         [&] { return text(WrapperExtensions_setSaturationIntensity(&x, 0, -65535)); }},
        {"enableRawSpectrumMode()", [&] { return text(x.enableRawSpectrumMode()); },
         [&] { return text(WrapperExtensions_enableRawSpectrumMode(&x)); }},
        {"demonstrateArcoptixSpectrometer()", [&] { x.demonstrateArcoptixSpectrometer(); return std::string(); },
         [&] { WrapperExtensions_demonstrateArcoptixSpectrometer(&x); return std::string(); }},
        {"disableRawSpectrumMode()", [&] { x.disableRawSpectrumMode(); return std::string(); },
         [&] { WrapperExtensions_disableRawSpectrumMode(&x); return std::string(); }},
        {"openRemoteSpectrometer(\"host\", \"\", \"name\")",
         [&] {
             // The strings are built inside each lambda, so each path passes its own copies.
             JString a("host"), b(""), c("name");
             return text(x.openRemoteSpectrometer(a, b, c));
         },
         [&] {
             JString a("host"), b(""), c("name");
             return text(WrapperExtensions_openRemoteSpectrometer(&x, &a, &b, &c));
         }},
    };
    // Each row runs the same checks as expectForwards, through C++ and then through the flat
    // function. The receiver here must be x, and no count or override result applies.
    for (const Row& r : rows) {
        for (int viaFlat = 0; viaFlat < 2; ++viaFlat) {
            SCOPED_TRACE(r.reaches + (viaFlat ? " (flat)" : " (C++)"));
            CallLog::clear();
            Ulvo_clearLastError();
            // Only the selected lambda runs, so each pass records a single call.
            const std::string result = viaFlat ? r.flat() : r.cpp();
            EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
            EXPECT_EQ(CallLog::last(), r.reaches);
            Global self(CallLog::lastSelf());
            EXPECT_TRUE(same(self.o, x.getObject()));
            // Void members give an empty result and skip the comparison with the recorded answer.
            if (!result.empty()) {
                Global answered(CallLog::lastResult());
                EXPECT_EQ(result, tk::javaRepr(answered.o));
            }
        }
    }
}

}  // namespace
