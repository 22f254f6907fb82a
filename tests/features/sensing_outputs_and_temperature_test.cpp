// The GPIO, analog and current output, autonulling, thermo-electric,
// temperature, light-source and Lotrel features: what each constructor along
// an implementation's proxy chain attaches and creates, which flat functions
// each class exports and which it leaves to its bases, members of base levels
// reached through derived handles (booleans as Java sees them), and the
// records that come back from Java and go back to it: the autonulling
// configuration, the endpoint descriptor and the Lotrel coefficients.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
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
using testing_support::exactlyOf;
using testing_support::feature;
using testing_support::Global;
using testing_support::kUSBInterface;
using testing_support::same;
using testing_support::willReturn;

// Java class paths in slash form, as FindClass, exactlyOf and getClassPath comparisons use them.
// These four are written out in full, while the feature classes in this file are named through
// feature() with a relative path.
constexpr const char* kEndpoint = "com/corvane/keshusb/USBEndpointDescriptor";
constexpr const char* kPlugIn = "com/corvane/ulvodriver/plugin/SpectrometerPlugIn";
constexpr const char* kLotrelCoefficients = "com/corvane/ulvodriver/plugin/LotrelCoefficients";
constexpr const char* kFennowCompatible = "com/corvane/ulvodriver/interfaces/UV_VIS_LightSourceFENNOWCompatible";

// Implementations derive from the proxy of their Java superclass, never from
// their interface's proxy; some skip a level or sit outside the generic tree.
static_assert(std::is_base_of_v<FPGAImpl, GPIOImpl> && std::is_base_of_v<GPIOImpl, GPIOImpl_CBP>);
// GPIOImpl_Fennow derives neither from FPGAImpl nor from the GPIO proxy, so no FPGA or GPIO base
// member can be called on its handle. The base-level rows for it call only its own setMuxBit.
static_assert(!std::is_base_of_v<FPGAImpl, GPIOImpl_Fennow> && !std::is_base_of_v<GPIO, GPIOImpl_Fennow>);
// CurrentOutImpl_Lotrel sits under SingleStrobeImpl and not under the CurrentOut proxy. That is
// why the base-level test reaches setSingleStrobeHigh through SingleStrobeImpl's flat function on
// it, and why CurrentOutImpl_Lotrel_getSingleStrobeHigh is expected to be absent.
static_assert(std::is_base_of_v<SingleStrobeImpl, CurrentOutImpl_Lotrel> && !std::is_base_of_v<CurrentOut, CurrentOutImpl_Lotrel>);
// Ombrel is reached through the Jorvale level, so setTECEnable and getFeatureGUIClassnames on an
// Ombrel handle go through the ThermoElectricImpl_Jorvale flat functions, whose Ombrel forms are
// expected to be absent.
static_assert(std::is_base_of_v<ThermoElectricImpl_Jorvale, ThermoElectricImpl_Ombrel>);
// Caldrin derives from USBFeature directly, outside the ThermoElectricImpl chain that the other
// thermo-electric variants share.
static_assert(std::is_base_of_v<USBFeature, ThermoElectricImpl_Caldrin> && !std::is_base_of_v<ThermoElectric, ThermoElectricImpl>);
// Both analog-out variants hang under AnalogOutImpl, so AnalogOutImpl_setDACCounts accepts a
// Velmor handle in the base-level rows.
static_assert(std::is_base_of_v<AnalogOutImpl, AnalogOutImpl_Velmor> && std::is_base_of_v<AnalogOutImpl, AnalogOutImpl_PSOC>);
// AutonullingImpl_readAutonullingConfigurationFromSpectrometer and
// AutonullingImpl_getAutonullingScanStatus are called on a Fennow handle below, which this
// derivation permits.
static_assert(std::is_base_of_v<AutonullingImpl, AutonullingImpl_Fennow>);
static_assert(std::is_base_of_v<BoardTemperatureImpl, BoardTemperatureImpl_Jorvale>);
// The Tresko variant inherits getExternalTemperatureCelsius and getDataOutEndPoint from the Lotrel
// level, whose flat functions the rows use on Tresko and Pemrick handles.
static_assert(std::is_base_of_v<ExternalTemperatureImpl_Lotrel, ExternalTemperatureImpl_Lotrel_Tresko>);
static_assert(std::is_base_of_v<LightSourceImpl, LightSourceImpl_CBP>);
// The FENNOW lamp reaches the byte form of getPOTValues through UV_VIS_LightSourceImpl's flat
// function. Its own export is getFENNOWPOTValues.
static_assert(std::is_base_of_v<UV_VIS_LightSourceImpl, UV_VIS_LightSourceImpl_FENNOW>);
// Lotrel_FunctionsImpl_Pemrick reaches setLEDMode through the Lotrel_FunctionsImpl flat function.
// The interface proxy Lotrel_Functions is a separate class that the simulated-lamp test uses on
// its own.
static_assert(std::is_base_of_v<Lotrel_FunctionsImpl, Lotrel_FunctionsImpl_Pemrick> && !std::is_base_of_v<Lotrel_Functions, Lotrel_FunctionsImpl>);

// ---------------------------------------------------------------- construction

// Every level of a proxy chain attaches once and caches its own identifiers;
// only the mirror of a concrete Java constructor creates a Java object, one of
// its own class, handed the argument proxies' objects in order. The mirrors of
// abstract Java constructors end their own attachment, create nothing and
// never read their arguments (here unbound proxies); the plain default
// constructors make no Java call.
TEST(OutputAndTemperatureConstruction, EachLevelAttachesAndOnlyConcreteMirrorsCreate) {
    // tk::bound yields a proxy already bound to a Java object of the named class. Its object u is
    // the first constructor argument that the concrete rows expect Java to receive.
    USBInterface usb = tk::bound<USBInterface>(kUSBInterface);
    // A default-constructed endpoint descriptor creates its own Java object, so its getObject()
    // can stand as the second argument expected by CurrentOutImpl_Lotrel_Create_1.
    USBEndpointDescriptor endpoint;  // a Java object of its own
    Lotrel_Functions functions = tk::bound<Lotrel_Functions>(feature("lotrelfunctions/Lotrel_Functions").c_str());
    SpectrometerPlugIn plugIn = tk::bound<SpectrometerPlugIn>(kPlugIn);
    UV_VIS_LightSourceFENNOWCompatible compatible = tk::bound<UV_VIS_LightSourceFENNOWCompatible>(kFennowCompatible);
    // Default-constructed and so unbound. Only rows whose mirror ends its attachment without
    // creating take these, since such mirrors never read their arguments.
    USBInterface noUsb;
    CorvaneBinaryProtocolProvider noProtocol;
    Lotrel_Functions noFunctions;
    SpectrometerPlugIn noPlugIn;
    // Captured by reference in the row lambdas and compared by expectConstructions with the
    // arguments the Java constructor actually received.
    const jobject u = usb.getObject();
    ASSERT_NE(u, nullptr);
    ASSERT_NE(endpoint.getObject(), nullptr);

    // Each row pairs a label with a factory and the numbers expectConstructions checks, then the
    // class path and the Java objects the constructor must receive in order. For example,
    // "GPIOImpl(usb, 5)" expects 3 attaching levels, one created object of gpio/GPIOImpl and the
    // argument list {u}, where the int 5 is not an object and is not listed.
    // "GPIOImpl_CBP_Create_1" over unbound proxies expects 4 levels, the abstract-mirror flag and
    // no object. The record defaults AutonullingConfiguration() and LotrelCoefficients_Create each
    // create one object.
    const std::vector<Construction> rows = {
        {"GPIOImpl(usb, 5)", [&] { return new GPIOImpl(usb, 5); }, 3, 0, feature("gpio/GPIOImpl"), 1, {u}},
        {"GPIOImpl_CBP_Create_1", [&] { return GPIOImpl_CBP_Create_1(&noProtocol, &noUsb, 0); }, 4, 1,
         feature("gpio/GPIOImpl_CBP"), 0, {}},
        {"GPIOImpl_CBP()", [] { return new GPIOImpl_CBP(); }, 4, 0, feature("gpio/GPIOImpl_CBP"), 0, {}},
        {"GPIOImpl_Fennow_Create", [] { return GPIOImpl_Fennow_Create(); }, 1, 0, feature("gpio/GPIOImpl_Fennow"), 0, {}},
        {"GPIOGUIProvider_Create", [] { return GPIOGUIProvider_Create(); }, 1, 0, feature("gpio/GPIOGUIProvider"), 0, {}},
        {"AnalogInImpl_Create_1", [&] { return AnalogInImpl_Create_1(&usb); }, 2, 0, feature("analogin/AnalogInImpl"), 1, {u}},
        {"AnalogOutImpl(no usb)", [&] { return new AnalogOutImpl(noUsb); }, 2, 1, feature("analogout/AnalogOutImpl"), 0, {}},
        {"AnalogOutImpl_Velmor_Create_1", [&] { return AnalogOutImpl_Velmor_Create_1(&usb, 3, -4); }, 3, 0,
         feature("analogout/AnalogOutImpl_Velmor"), 1, {u}},
        {"AnalogOutImpl_PSOC(usb)", [&] { return new AnalogOutImpl_PSOC(usb); }, 3, 0, feature("analogout/AnalogOutImpl_PSOC"), 1, {u}},
        {"CurrentOutImpl_Lotrel_Create_1", [&] { return CurrentOutImpl_Lotrel_Create_1(&usb, &endpoint); }, 4, 0,
         feature("currentout/CurrentOutImpl_Lotrel"), 1, {u, endpoint.getObject()}},
        {"AutonullingConfiguration_Create_1", [] { return AutonullingConfiguration_Create_1(1, 0, 3, 2.5); }, 1, 0,
         feature("autonulling/AutonullingConfiguration"), 1, {}},
        {"AutonullingConfiguration()", [] { return new AutonullingConfiguration(); }, 1, 0,
         feature("autonulling/AutonullingConfiguration"), 1, {}},
        {"AutonullingImpl(usb)", [&] { return new AutonullingImpl(usb); }, 2, 0, feature("autonulling/AutonullingImpl"), 1, {u}},
        {"AutonullingImpl_Fennow_Create_1", [&] { return AutonullingImpl_Fennow_Create_1(&usb, 2); }, 3, 0,
         feature("autonulling/AutonullingImpl_Fennow"), 1, {u}},
        {"ThermoElectricImpl_Create_1", [&] { return ThermoElectricImpl_Create_1(&noUsb); }, 2, 1,
         feature("thermoelectric/ThermoElectricImpl"), 0, {}},
        {"ThermoElectricImpl_NIR(usb)", [&] { return new ThermoElectricImpl_NIR(usb); }, 3, 0,
         feature("thermoelectric/ThermoElectricImpl_NIR"), 1, {u}},
        {"ThermoElectricImpl_Ombrel_Create_1", [&] { return ThermoElectricImpl_Ombrel_Create_1(&usb); }, 4, 0,
         feature("thermoelectric/ThermoElectricImpl_Ombrel"), 1, {u}},
        {"ThermoElectricImpl_Caldrin_Create", [] { return ThermoElectricImpl_Caldrin_Create(); }, 3, 0,
         feature("thermoelectric/ThermoElectricImpl_Caldrin"), 0, {}},
        {"ThermoElectricShowFanControl_Create", [] { return ThermoElectricShowFanControl_Create(); }, 1, 0,
         feature("thermoelectric/ThermoElectricShowFanControl"), 0, {}},
        {"BoardTemperatureImpl_Jorvale(usb)", [&] { return new BoardTemperatureImpl_Jorvale(usb); }, 3, 0,
         feature("boardtemperature/BoardTemperatureImpl_Jorvale"), 1, {u}},
        {"DetectorTemperatureImpl_Create_1", [&] { return DetectorTemperatureImpl_Create_1(&noUsb); }, 2, 1,
         feature("detectortemperature/DetectorTemperatureImpl"), 0, {}},
        {"ExternalTemperatureImpl_Lotrel(no usb, no functions)",
         [&] { return new ExternalTemperatureImpl_Lotrel(noUsb, noFunctions); }, 2, 1,
         feature("externaltemperature/ExternalTemperatureImpl_Lotrel"), 0, {}},
        {"ExternalTemperatureImpl_Lotrel_Tresko_Create_1",
         [&] { return ExternalTemperatureImpl_Lotrel_Tresko_Create_1(&usb, &functions); }, 3, 0,
         feature("externaltemperature/ExternalTemperatureImpl_Lotrel_Tresko"), 1, {u, functions.getObject()}},
        {"LightSourceImpl_CBP_Create_1", [&] { return LightSourceImpl_CBP_Create_1(&noProtocol, &noUsb); }, 3, 1,
         feature("lightsource/LightSourceImpl_CBP"), 0, {}},
        {"UV_VIS_LightSourceImpl(no usb)", [&] { return new UV_VIS_LightSourceImpl(noUsb); }, 2, 1,
         feature("uvvislightsource/UV_VIS_LightSourceImpl"), 0, {}},
        {"UV_VIS_LightSourceImpl_Pemrick_Create_1", [&] { return UV_VIS_LightSourceImpl_Pemrick_Create_1(&usb); }, 3, 0,
         feature("uvvislightsource/UV_VIS_LightSourceImpl_Pemrick"), 1, {u}},
        {"UV_VIS_LightSourceImpl_FENNOW(usb, compatible)",
         [&] { return new UV_VIS_LightSourceImpl_FENNOW(usb, compatible); }, 3, 0,
         feature("uvvislightsource/UV_VIS_LightSourceImpl_FENNOW"), 1, {u, compatible.getObject()}},
        {"UV_VIS_LightSourceFENNOWCompatible_Create", [] { return UV_VIS_LightSourceFENNOWCompatible_Create(); }, 1, 0,
         kFennowCompatible, 0, {}},
        {"Lotrel_FunctionsImpl_Create_1", [&] { return Lotrel_FunctionsImpl_Create_1(&noUsb, &noPlugIn); }, 2, 1,
         feature("lotrelfunctions/Lotrel_FunctionsImpl"), 0, {}},
        {"Lotrel_FunctionsImpl_Pemrick(usb, plugIn)", [&] { return new Lotrel_FunctionsImpl_Pemrick(usb, plugIn); }, 3, 0,
         feature("lotrelfunctions/Lotrel_FunctionsImpl_Pemrick"), 1, {u, plugIn.getObject()}},
        {"LotrelCoefficients_Create", [] { return LotrelCoefficients_Create(); }, 1, 0, kLotrelCoefficients, 1, {}},
    };
    // The Java constructor is the only Java call; no base level creates or reads an argument.
    expectConstructions(rows, [](const Construction&, const BaseJavaClass&) {
        // Run once per constructed proxy: after any constructor, including one that creates
        // nothing, the wrapper must hold no error. The last error text is printed when it does.
        EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
        return true;
    });
}

// ---------------------------------------------------------------- flat functions

// A class exports flat functions for its own constructors and members only: a
// member that a variant does not declare is reached through the base's flat
// function, and a class without a Java constructor has only _Create.
TEST(OutputAndTemperatureFlatFunctions, ExportedExactlyWhereTheClassDeclaresTheMember) {
    // Each name is resolved at run time with dlsym over the whole process, so these must be
    // exported symbols of the loaded library. For example, GPIOImpl_CBP_getTotalGPIOBits exists
    // because the CBP class declares it, and LotrelCoefficients_Create_1 is the copy constructor
    // used by the simulated-lamp test.
    const std::vector<const char*> exported = {
        "GPIOImpl_getFeatureGUIClassnames", "GPIOImpl_Fennow_getFeatureGUIClassnames", "GPIOImpl_CBP_getTotalGPIOBits",
        "AnalogOutImpl_Velmor_readDACCounts", "AnalogOutImpl_PSOC_getFeatureGUIClassnames",
        "AutonullingImpl_Fennow_setAutonullingScanValue_1", "AutonullingImpl_readAutonullingConfigurationFromSpectrometer",
        "ThermoElectricImpl_Jorvale_setTECEnable_1", "ThermoElectricImpl_Ombrel_setDetectorSetPointCelsius",
        "ThermoElectricImpl_getSaturationIntensity", "ExternalTemperatureImpl_Lotrel_getDataOutEndPoint",
        "UV_VIS_LightSourceImpl_FENNOW_getFENNOWPOTValues", "LotrelCoefficients_Create_1",
        "LotrelCoefficients_getTemperatureCalibrationConstant1", "Lotrel_FunctionsImpl_Tresko_Create_1",
    };
    // Names that must not resolve, because the class leaves the member to a base or has no such
    // constructor. For example, GPIOImpl_Fennow, GPIOGUIProvider and ThermoElectricImpl_Caldrin
    // have _Create but no _Create_1. AutonullingConfiguration and LotrelCoefficients each stop at
    // _Create_1. The Fennow autonulling read is expected only as
    // AutonullingImpl_readAutonullingConfigurationFromSpectrometer.
    const std::vector<const char*> absent = {
        "GPIOImpl_CBP_getFeatureGUIClassnames", "GPIOImpl_Fennow_Create_1", "GPIOGUIProvider_Create_1",
        "AnalogOutImpl_getFeatureGUIClassnames", "AnalogOutImpl_PSOC_isFirmwareValid",
        "AutonullingImpl_Fennow_readAutonullingConfigurationFromSpectrometer",
        "AutonullingImpl_Fennow_getFeatureGUIClassnames", "AutonullingConfiguration_Create_2",
        "ThermoElectricImpl_getFeatureGUIClassnames", "ThermoElectricImpl_NIR_getSaturationIntensity",
        "ThermoElectricImpl_Jorvale_setSaturationIntensity", "ThermoElectricImpl_Caldrin_getSaturationIntensity",
        "ThermoElectricImpl_Caldrin_Create_1", "ThermoElectricImpl_Ombrel_setTECEnable",
        "ThermoElectricImpl_Ombrel_setTECEnable_1", "ThermoElectricImpl_Ombrel_getFeatureGUIClassnames",
        "DetectorTemperatureImpl_getDetectorTemperatureCelsius",
        "ExternalTemperatureImpl_Lotrel_Pemrick_getExternalTemperatureCelsius",
        "ExternalTemperatureImpl_Lotrel_Tresko_getDataOutEndPoint", "LightSourceImpl_CBP_getLightSourceCount",
        "LightSourceImpl_CBP_getFeatureGUIClassnames", "UV_VIS_LightSourceImpl_FENNOW_getPOTValues",
        "UV_VIS_LightSourceImpl_FENNOW_setLampOn", "UV_VIS_LightSourceImpl_FENNOW_getFeatureGUIClassnames",
        "UV_VIS_LightSourceImpl_Pemrick_isLampOn", "Lotrel_FunctionsImpl_Pemrick_setLEDMode",
        "CurrentOutImpl_Lotrel_getSingleStrobeHigh", "LotrelCoefficients_Create_2",
    };
    // dlsym returns null for an unknown symbol; the streamed name identifies which entry failed.
    for (const char* name : exported) EXPECT_NE(dlsym(RTLD_DEFAULT, name), nullptr) << name;
    for (const char* name : absent) EXPECT_EQ(dlsym(RTLD_DEFAULT, name), nullptr) << name;
}

// ---------------------------------------------------------------- base levels

// A derived handle is a handle of each base level: the base's flat functions
// and members reach the derived proxy's Java object, with any nonzero short
// arriving as true and 0 as false, and the results are what Java answered.
TEST(OutputAndTemperatureBaseLevels, DerivedHandlesReachBaseMembersOnTheirOwnObject) {
    // Each handle is bound to a Java object of its most derived class. Every row below checks that
    // the call landed on that object and not on a base-level object.
    auto cbpGpio = tk::bound<GPIOImpl_CBP>(feature("gpio/GPIOImpl_CBP").c_str());
    auto fennowGpio = tk::bound<GPIOImpl_Fennow>(feature("gpio/GPIOImpl_Fennow").c_str());
    auto current = tk::bound<CurrentOutImpl_Lotrel>(feature("currentout/CurrentOutImpl_Lotrel").c_str());
    auto velmor = tk::bound<AnalogOutImpl_Velmor>(feature("analogout/AnalogOutImpl_Velmor").c_str());
    auto ombrel = tk::bound<ThermoElectricImpl_Ombrel>(feature("thermoelectric/ThermoElectricImpl_Ombrel").c_str());
    auto nir = tk::bound<ThermoElectricImpl_NIR>(feature("thermoelectric/ThermoElectricImpl_NIR").c_str());
    auto fennowAuto = tk::bound<AutonullingImpl_Fennow>(feature("autonulling/AutonullingImpl_Fennow").c_str());
    auto tresko = tk::bound<ExternalTemperatureImpl_Lotrel_Tresko>(
        feature("externaltemperature/ExternalTemperatureImpl_Lotrel_Tresko").c_str());
    auto cbpLight = tk::bound<LightSourceImpl_CBP>(feature("lightsource/LightSourceImpl_CBP").c_str());
    auto fennowLamp = tk::bound<UV_VIS_LightSourceImpl_FENNOW>(feature("uvvislightsource/UV_VIS_LightSourceImpl_FENNOW").c_str());
    auto compatible = tk::bound<UV_VIS_LightSourceFENNOWCompatible>(kFennowCompatible);
    auto pemrickLotrel = tk::bound<Lotrel_FunctionsImpl_Pemrick>(feature("lotrelfunctions/Lotrel_FunctionsImpl_Pemrick").c_str());
    // A Java String argument for setSaturationIntensity; the call log shows it as "limit" in the
    // expected text.
    JString text("limit");

    // One row per call: the handle whose Java object must receive it, the call as the log should
    // record it with arguments as Java saw them, and the call itself turned into text.
    struct Row {
        const BaseJavaClass* object;
        std::string reaches;                // the call recorded on the object
        std::function<std::string()> call;  // its result as text, "" for void
    };
    // Wraps a void call so that its result compares as the empty string expected for void members.
    auto none = [](auto f) { return [f] { f(); return std::string(); }; };
    // Booleans pass as shorts and arrive as Java booleans: 7, 5, -1 and 2 are recorded as true,
    // and 0 as false. Some rows call the base level's flat function on a derived handle, for
    // example FPGAImpl_getFPGA on GPIOImpl_CBP or ThermoElectricImpl_setFanEnable on Ombrel.
    // Others call the inherited C++ member directly.
    const std::vector<Row> rows = {
        {&cbpGpio, "getFPGA(3)", [&] { return tk::repr(FPGAImpl_getFPGA(&cbpGpio, 3)); }},
        {&cbpGpio, "getFeatureGUIClassnames()", [&] {
             // An out-handle that the flat function fills with the returned String array.
             JStringArray out;
             GPIOImpl_getFeatureGUIClassnames(&cbpGpio, &out);
             return tk::repr(out);
         }},
        {&cbpGpio, "setValueBit(3, true)", none([&] { GPIOImpl_CBP_setValueBit(&cbpGpio, 3, 7); })},
        {&cbpGpio, "setDirectionBit(3, false)", none([&] { GPIOImpl_setDirectionBit(&cbpGpio, 3, 0); })},
        {&cbpGpio, "setValueBitmask(-1)", none([&] { cbpGpio.setValueBitmask(-1); })},
        {&fennowGpio, "setMuxBit(3, true)", none([&] { GPIOImpl_Fennow_setMuxBit(&fennowGpio, 3, 7); })},
        {&fennowGpio, "setMuxBit(3, false)", none([&] { fennowGpio.setMuxBit(3, 0); })},
        {&current, "setSingleStrobeHigh(-9)", none([&] { SingleStrobeImpl_setSingleStrobeHigh(&current, -9); })},
        {&current, "setDACCounts(-2)", none([&] { CurrentOutImpl_Lotrel_setDACCounts(&current, -2); })},
        {&current, "getFeatureGUIClassnames()", [&] { return tk::repr(current.getFeatureGUIClassnames()); }},
        {&velmor, "setDACCounts(7, -8)", none([&] { AnalogOutImpl_setDACCounts(&velmor, 7, -8); })},
        {&velmor, "isFirmwareValid()", [&] { return tk::repr(AnalogOutImpl_Velmor_isFirmwareValid(&velmor)); }},
        {&ombrel, "setTECEnable(true, false)", none([&] { ombrel.setTECEnable(5, 0); })},
        {&ombrel, "setTECEnable(true)", none([&] { ThermoElectricImpl_Jorvale_setTECEnable(&ombrel, -1); })},
        {&ombrel, "setFanEnable(false)", none([&] { ThermoElectricImpl_setFanEnable(&ombrel, 0); })},
        {&ombrel, "setSaturationIntensity(12, \"limit\")",
         [&] { return tk::repr(ThermoElectricImpl_Ombrel_setSaturationIntensity(&ombrel, 12, &text)); }},
        {&ombrel, "getFeatureGUIClassnames()", [&] {
             // The Jorvale flat function is used because Ombrel exports no getFeatureGUIClassnames
             // of its own.
             JStringArray out;
             ThermoElectricImpl_Jorvale_getFeatureGUIClassnames(&ombrel, &out);
             return tk::repr(out);
         }},
        {&nir, "getSaturationIntensity()", [&] { return tk::repr(nir.getSaturationIntensity()); }},
        {&fennowAuto, "getAutonullingScanStatus(2)",
         [&] { return tk::repr(AutonullingImpl_Fennow_getAutonullingScanStatus_1(&fennowAuto, 2)); }},
        {&fennowAuto, "getAutonullingScanStatus()", [&] { return tk::repr(AutonullingImpl_getAutonullingScanStatus(&fennowAuto)); }},
        {&fennowAuto, "getFeatureGUIClassnames()", [&] { return tk::repr(fennowAuto.getFeatureGUIClassnames()); }},
        {&tresko, "getExternalTemperatureCelsius()",
         [&] { return tk::repr(ExternalTemperatureImpl_Lotrel_getExternalTemperatureCelsius(&tresko)); }},
        {&cbpLight, "getLightSourceCount(1)", [&] { return tk::repr(LightSourceImpl_getLightSourceCount(&cbpLight, 1)); }},
        {&cbpLight, "setLightSourceEnable(0, 0, true)", none([&] { LightSourceImpl_CBP_setLightSourceEnable(&cbpLight, 0, 0, 5); })},
        {&fennowLamp, "getPOTValues()", [&] {  // the byte form of the base
             // A byte array out-handle, matching the byte form that UV_VIS_LightSourceImpl
             // returns.
             CharArray out;
             UV_VIS_LightSourceImpl_getPOTValues(&fennowLamp, &out);
             return tk::repr(out);
         }},
        {&fennowLamp, "getFENNOWPOTValues()", [&] { return tk::repr(fennowLamp.getFENNOWPOTValues()); }},
        {&fennowLamp, "setVisLampOn(false)", none([&] { fennowLamp.setVisLampOn(0); })},
        {&compatible, "getPOTValues()", [&] {  // the short form of the compatible lamp
             // A short array out-handle, matching the FENNOW-compatible interface's form of the
             // same member.
             ShortArray out;
             UV_VIS_LightSourceFENNOWCompatible_getPOTValues(&compatible, &out);
             return tk::repr(out);
         }},
        {&pemrickLotrel, "setLEDMode(true)", none([&] { Lotrel_FunctionsImpl_setLEDMode(&pemrickLotrel, 2); })},
        {&pemrickLotrel, "getLotrelInfo(4)", [&] { return tk::repr(pemrickLotrel.getLotrelInfo(4)); }},
    };
    // The log and the last error are cleared before each call, so tk::expectReached sees only this
    // row's Java call. It compares that call's receiver with r.object, the recorded call with
    // r.reaches, and Java's answer with the result text.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.reaches);
        CallLog::clear();
        Ulvo_clearLastError();
        const std::string result = r.call();
        tk::expectReached(*r.object, r.reaches, result);
    }

    // A boolean answer is 0 or 1, also when Java says false.
    jclass booleanClass = env()->FindClass("java/lang/Boolean");
    jobject no = env()->GetStaticObjectField(booleanClass, env()->GetStaticFieldID(booleanClass, "FALSE", "Ljava/lang/Boolean;"));
    // The test expects this stub to answer only one call. The first call must turn Java's false
    // into 0. The second, answered normally, must give exactly 1 rather than some other nonzero
    // value.
    willReturn("setSaturationIntensity", no);
    JString again("again");
    EXPECT_EQ(ombrel.setSaturationIntensity(3, again), 0);
    EXPECT_EQ(ombrel.setSaturationIntensity(3, again), 1);
    // Releases the two local references made above; the Boolean object itself stays reachable
    // through its static field.
    env()->DeleteLocalRef(no);
    env()->DeleteLocalRef(booleanClass);
}

// ---------------------------------------------------------------- records

// A member that returns a record (a configuration, an endpoint, Lotrel
// coefficients) default-constructs its result first, which for these classes
// makes one throw-away Java object; the result then holds the object Java
// returned, through C++ and in a flat out-handle (which held its own object
// before), and handing it back to Java passes that same object.
TEST(OutputAndTemperatureRecords, ReturnedRecordsHoldJavasObjectAndGoBackUnchanged) {
    // Handles for each record-returning member. The Fennow handle also serves the AutonullingImpl
    // flat read, which Fennow does not export itself.
    auto autonulling = tk::bound<Autonulling>(feature("autonulling/Autonulling").c_str());
    auto impl = tk::bound<AutonullingImpl>(feature("autonulling/AutonullingImpl").c_str());
    auto fennow = tk::bound<AutonullingImpl_Fennow>(feature("autonulling/AutonullingImpl_Fennow").c_str());
    auto lotrel = tk::bound<Lotrel_FunctionsImpl_Tresko>(feature("lotrelfunctions/Lotrel_FunctionsImpl_Tresko").c_str());
    auto external = tk::bound<ExternalTemperatureImpl_Lotrel_Pemrick>(
        feature("externaltemperature/ExternalTemperatureImpl_Lotrel_Pemrick").c_str());
    // The configuration's class path is compared with exactlyOf and getClassPath in three of the
    // rows.
    const std::string configPath = feature("autonulling/AutonullingConfiguration");

    // One row per record-returning member: how to call it through C++ and through its flat
    // function, and optionally how to hand the record back to Java.
    struct Row {
        std::string member;  // the Java member called
        std::string path;    // the record's class
        std::function<std::unique_ptr<BaseJavaClass>()> viaCpp;
        std::function<BaseJavaClass*()> makeOut;             // <Record>_Create
        std::function<void(BaseJavaClass*)> viaFlat;         // fills the out-handle
        std::function<void(BaseJavaClass&)> giveBack;        // a setter taking the record ("" member: none)
        std::string setter;
    };
    // The out-handles are made by the row's own _Create, so casting the generic pointer back to
    // that record type matches what the flat function needs.
    auto asConfig = [](BaseJavaClass* p) { return static_cast<AutonullingConfiguration*>(p); };
    auto asCoefficients = [](BaseJavaClass* p) { return static_cast<LotrelCoefficients*>(p); };
    // The second row builds its out-handle with the parameterized constructor, so both record
    // constructors are shown to give an object that the flat read then replaces. The third row's
    // setter is a flat _1 overload, yet the log still records the Java member
    // setAutonullingConfiguration.
    const std::vector<Row> rows = {
        {"getAutonullingConfiguration", configPath,
         [&] { return std::make_unique<AutonullingConfiguration>(autonulling.getAutonullingConfiguration()); },
         [] { return AutonullingConfiguration_Create(); },
         [&](BaseJavaClass* out) { Autonulling_getAutonullingConfiguration(&autonulling, asConfig(out)); },
         [&](BaseJavaClass& c) { autonulling.setAutonullingConfiguration(static_cast<AutonullingConfiguration&>(c)); },
         "setAutonullingConfiguration"},
        {"readAutonullingConfigurationFromSpectrometer", configPath,
         [&] { return std::make_unique<AutonullingConfiguration>(impl.readAutonullingConfigurationFromSpectrometer()); },
         [] { return AutonullingConfiguration_Create_1(0, 0, 0, 0.0); },
         [&](BaseJavaClass* out) { AutonullingImpl_readAutonullingConfigurationFromSpectrometer(&fennow, asConfig(out)); },
         [&](BaseJavaClass& c) { AutonullingImpl_setAutonullingConfiguration(&impl, asConfig(&c)); },
         "setAutonullingConfiguration"},
        {"getAutonullingConfiguration", configPath,
         [&] { return std::make_unique<AutonullingConfiguration>(fennow.getAutonullingConfiguration(2)); },
         [] { return AutonullingConfiguration_Create(); },
         [&](BaseJavaClass* out) { AutonullingImpl_Fennow_getAutonullingConfiguration_1(&fennow, 2, asConfig(out)); },
         [&](BaseJavaClass& c) { AutonullingImpl_Fennow_setAutonullingConfiguration_1(&fennow, asConfig(&c), 1); },
         "setAutonullingConfiguration"},
        {"getAllLotrelInfo", kLotrelCoefficients,
         [&] { return std::make_unique<LotrelCoefficients>(lotrel.getAllLotrelInfo()); },
         [] { return LotrelCoefficients_Create(); },
         [&](BaseJavaClass* out) { Lotrel_FunctionsImpl_getAllLotrelInfo(&lotrel, asCoefficients(out)); },
         [&](BaseJavaClass& c) { Lotrel_FunctionsImpl_setAllLotrelInfo(&lotrel, asCoefficients(&c)); },
         "setAllLotrelInfo"},
        {"getLotrelCoefficients", kLotrelCoefficients,
         [&] { return std::make_unique<LotrelCoefficients>(lotrel.getLotrelCoefficients()); },
         [] { return LotrelCoefficients_Create(); },
         [&](BaseJavaClass* out) { Lotrel_FunctionsImpl_getLotrelCoefficients(&lotrel, asCoefficients(out)); },
         [&](BaseJavaClass& c) { lotrel.setLotrelCoefficients(static_cast<LotrelCoefficients&>(c)); },
         "setLotrelCoefficients"},
        {"getDataOutEndPoint", kEndpoint,
         [&] { return std::make_unique<USBEndpointDescriptor>(external.getDataOutEndPoint()); },
         [] { return new USBEndpointDescriptor(); },
         [&](BaseJavaClass* out) {
             // The endpoint row has no setter, so the loop stops after the flat check for it.
             ExternalTemperatureImpl_Lotrel_getDataOutEndPoint(&external, static_cast<USBEndpointDescriptor*>(out));
         },
         nullptr, ""},
    };
    // Each row runs three phases in order: the C++ member, the flat function into a pre-filled
    // out-handle, and, if present, the setter taking the record back.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.member);
        // Cleared so that errors from an earlier row cannot satisfy or spoil the Ulvo_hasError
        // checks in this one.
        Ulvo_clearLastError();
        // Through C++: one throw-away object, then the returned one.
        CallLog::clear();
        std::unique_ptr<BaseJavaClass> got = r.viaCpp();
        // Exactly one constructor call: the default construction of the result holder. Java's
        // returned object is not constructed by the wrapper.
        EXPECT_EQ(CallLog::count("<init>"), 1) << "the result holder's own object";
        // Global keeps the logged object alive for the identity checks; same() compares Java
        // identity, not equality.
        Global throwAway(CallLog::selfOf("<init>"));
        // The throw-away object must be of exactly the record's class, not a subclass or base.
        EXPECT_TRUE(exactlyOf(throwAway.o, r.path));
        Global returned(CallLog::resultOf(r.member.c_str()));
        ASSERT_NE(returned.o, nullptr);
        // The result must hold Java's returned object and must have dropped the throw-away one.
        EXPECT_TRUE(same(got->getObject(), returned.o));
        EXPECT_FALSE(same(got->getObject(), throwAway.o));
        EXPECT_EQ(r.path, got->getClassPath());

        // Through the flat function into an out-handle that held an object of its own.
        std::unique_ptr<BaseJavaClass> out(r.makeOut());
        ASSERT_NE(out, nullptr) << Ulvo_getLastError();
        // A global reference keeps the out-handle's original object for comparison after the flat
        // call replaces it. It is deleted at the end of this phase.
        const jobject before = env()->NewGlobalRef(out->getObject());
        ASSERT_NE(before, nullptr);
        CallLog::clear();
        r.viaFlat(out.get());
        EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
        // The flat path must also build exactly one throw-away and call the member once, as the
        // C++ path does.
        EXPECT_EQ(CallLog::count("<init>"), 1);
        EXPECT_EQ(CallLog::count(r.member.c_str()), 1);
        Global flatReturned(CallLog::resultOf(r.member.c_str()));
        EXPECT_TRUE(same(out->getObject(), flatReturned.o));
        // The out-handle no longer holds the object it was created with.
        EXPECT_FALSE(same(out->getObject(), before));
        env()->DeleteGlobalRef(before);

        // Back to Java: the very object Java handed out.
        if (!r.giveBack) continue;
        CallLog::clear();
        r.giveBack(*out);
        EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
        // Handing the record back must construct nothing; the setter receives the object Java
        // returned earlier.
        EXPECT_EQ(CallLog::count("<init>"), 0);
        // argOf reads argument 0 of the logged setter call, which must be the same Java object the
        // flat read produced.
        Global passed(CallLog::argOf(r.setter.c_str(), 0));
        EXPECT_TRUE(same(passed.o, flatReturned.o));
    }
}

// The simulated spectrometer's plug-in lamp keeps what it is given: the
// coefficient record a caller made goes in and comes back as the same Java
// object, through C++ and through the flat functions; a flat copy is a second
// proxy of that object that outlives the first; the O2 probe coefficients
// cross as copies in both directions, so changing the returned array changes
// nothing until it is set.
TEST(OutputAndTemperatureRecords, LotrelCoefficientsRoundTripThroughTheSimulatedLamp) {
    // Three simulated spectrometers are configured before the Wrapper is made, so
    // openAllSpectrometers sees them.
    testing_support::setSimulatedSpectrometers(3);
    // The destructor runs even when an ASSERT returns early, closing the spectrometers before
    // resetting the simulation so the next test starts from the default setup.
    struct Open {  // closes the spectrometers and resets the simulation however the test ends
        Wrapper wrapper;
        ~Open() {
            wrapper.closeAllSpectrometers();
            testing_support::resetSimulation();
        }
    } open;
    Wrapper& wrapper = open.wrapper;
    ASSERT_EQ(wrapper.openAllSpectrometers(), 3);
    int index = -1;
    // Picks the first simulated spectrometer that reports Lotrel support; the loop stops as soon
    // as index is set.
    for (int i = 0; i < 3 && index < 0; ++i)
        if (wrapper.isFeatureSupportedLotrel(i)) index = i;
    ASSERT_GE(index, 0) << "no simulated spectrometer has the plug-in lamp";
    Lotrel_Functions lamp = wrapper.getFeatureControllerLotrel(index);
    ASSERT_NE(lamp.getObject(), nullptr);

    // C++: a record of our own goes in and comes back.
    LotrelCoefficients mine;
    lamp.setLotrelCoefficients(mine);
    LotrelCoefficients back = lamp.getLotrelCoefficients();
    EXPECT_TRUE(same(back.getObject(), mine.getObject()));

    // Flat: another record, read back into an out-handle, copied, the original destroyed.
    LotrelCoefficients* theirs = LotrelCoefficients_Create();
    Lotrel_Functions_setLotrelCoefficients(&lamp, theirs);
    LotrelCoefficients* out = LotrelCoefficients_Create();
    Lotrel_Functions_getLotrelCoefficients(&lamp, out);
    EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
    EXPECT_TRUE(same(out->getObject(), theirs->getObject()));
    // The copy constructor makes a second proxy of the same Java object rather than a new object.
    LotrelCoefficients* copy = LotrelCoefficients_Create_1(out);
    ASSERT_NE(copy, nullptr) << Ulvo_getLastError();
    EXPECT_TRUE(same(copy->getObject(), theirs->getObject()));
    // Both the original and the out-handle are destroyed before the copy is used, so toString must
    // still reach the shared object through the copy alone.
    LotrelCoefficients_Destroy(out);
    LotrelCoefficients_Destroy(theirs);
    // Cleared so that lastMember and lastSelf refer to the toString call only.
    CallLog::clear();
    JString described;
    LotrelCoefficients_toString(copy, &described);
    EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
    EXPECT_EQ(CallLog::lastMember(), "toString");
    {
        // Scoped so the global reference is released before the copy is destroyed.
        Global self(CallLog::lastSelf());
        EXPECT_TRUE(same(self.o, copy->getObject()));
    }
    LotrelCoefficients_Destroy(copy);

    // The O2 probe coefficients: copies each way.
    const double set[] = {0.5, -1.25, 3e-7, 42.0};
    DoubleArray given(set, 4);
    lamp.setO2ProbeCalibrationCoefficients(given);
    // Changing our buffer after the set must not show up in the values read back.
    given.getDoubleValues()[0] = 99.0;  // the lamp keeps what was sent, not our buffer
    DoubleArray read = lamp.getO2ProbeCalibrationCoefficients();
    ASSERT_EQ(read.getLength(), 4);
    // Each element must equal what was sent, set[0] being 0.5 and not the 99.0 written afterwards.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(read.getDoubleValues()[i], set[i]) << i;
    // Changing the returned array must leave the lamp's value untouched; the flat read below must
    // still see -1.25.
    read.getDoubleValues()[1] = 7.0;
    DoubleArray flatRead;
    Lotrel_Functions_getO2ProbeCalibrationCoefficients(&lamp, &flatRead);
    ASSERT_EQ(flatRead.getLength(), 4);
    EXPECT_EQ(flatRead.getDoubleValues()[1], -1.25) << "changing a returned array reached the lamp";
    // Setting the changed array through the flat function is the only way the 7.0 reaches the
    // lamp.
    Lotrel_Functions_setO2ProbeCalibrationCoefficients(&lamp, &read);
    EXPECT_EQ(lamp.getO2ProbeCalibrationCoefficients().getDoubleValues()[1], 7.0);
    EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
}

// The 19 int constants of the coefficient record are Java's values as they
// were when the proxy was constructed.
TEST(OutputAndTemperatureRecords, LotrelCoefficientsCacheTheSlotConstantsAtConstruction) {
    // Pairs a Java field name with a pointer to the C++ member holding its cached value, so one
    // loop can check all 19.
    struct Field {
        const char* name;
        int LotrelCoefficients::*value;
    };
// #n stringizes the member name, which is also the Java static field name looked up by fid. Each
// C++ member must therefore carry exactly its Java field's name.
#define SENSA_FIELD(n) {#n, &LotrelCoefficients::n}
    const std::vector<Field> fields = {
        SENSA_FIELD(TEMP_CAL_COEF_1), SENSA_FIELD(TEMP_CAL_COEF_0), SENSA_FIELD(O2_PROBE_IO_NO),
        SENSA_FIELD(O2_PROBE_IO_0),   SENSA_FIELD(O2_PROBE_IO_1),   SENSA_FIELD(O2_PROBE_IO_2),
        SENSA_FIELD(O2_PROBE_K_NO),   SENSA_FIELD(O2_PROBE_K_0),    SENSA_FIELD(O2_PROBE_K_1),
        SENSA_FIELD(O2_PROBE_K_2),    SENSA_FIELD(O2_PROBE_K1_NO),  SENSA_FIELD(O2_PROBE_K1_0),
        SENSA_FIELD(O2_PROBE_K1_1),   SENSA_FIELD(O2_PROBE_K1_2),   SENSA_FIELD(O2_PROBE_K2_NO),
        SENSA_FIELD(O2_PROBE_K2_0),   SENSA_FIELD(O2_PROBE_K2_1),   SENSA_FIELD(O2_PROBE_K2_2),
        SENSA_FIELD(NUM_SLOTS),
    };
#undef SENSA_FIELD
    jclass cls = env()->FindClass(kLotrelCoefficients);
    ASSERT_NE(cls, nullptr);
    // Looks up a static int field ("I" signature) of LotrelCoefficients by name.
    auto fid = [&](const char* name) { return env()->GetStaticFieldID(cls, name, "I"); };

    // Built with Java's current values; NUM_SLOTS is then raised by 1000 only while the second
    // proxy is constructed.
    LotrelCoefficients before;
    const jfieldID slots = fid("NUM_SLOTS");
    const jint original = env()->GetStaticIntField(cls, slots);
    env()->SetStaticIntField(cls, slots, original + 1000);
    LotrelCoefficients after;
    // Restored at once, before any assertion can end the test, so later tests see Java's original
    // value.
    env()->SetStaticIntField(cls, slots, original);

    for (const Field& f : fields) {
        SCOPED_TRACE(f.name);
        const jint java = env()->GetStaticIntField(cls, fid(f.name));
        EXPECT_EQ(before.*(f.value), java);
        // Only the proxy built while NUM_SLOTS was raised differs, and only in that field: with
        // Java's value N, after.NUM_SLOTS is N + 1000 and before.NUM_SLOTS stays N. This shows
        // each proxy read the constants at its own construction and not later.
        EXPECT_EQ(after.*(f.value), java + (f.value == &LotrelCoefficients::NUM_SLOTS ? 1000 : 0));
    }
    // Releases the local class reference from FindClass.
    env()->DeleteLocalRef(cls);
}

}  // namespace
