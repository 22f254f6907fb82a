// Feature implementations built from a spectrometer's transport and the
// spectrometer itself (gain, saturation, errors, plug-ins, network source,
// versions, exposure image): what a construction attaches and creates and
// which objects its Java constructor receives, members reached through the
// base levels, listeners, the binning and spectrum-type facades over the
// simulated spectrometer's own feature objects, and results that cross as
// arrays or records.
#include <gtest/gtest.h>

#include <cstdarg>
#include <functional>
#include <memory>
#include <string>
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
using testing_support::kSpectrometer;
using testing_support::kUSBInterface;
using testing_support::same;
using testing_support::willReturn;

// Java class names in JNI slash form; Arguments hands them to tk::bound to make the recording
// objects for the USB and network spectrometer arguments.
constexpr const char* kUSBSpectrometer = "com/corvane/ulvodriver/spectrometer/USBSpectrometer";
constexpr const char* kNetworkSpectrometer = "com/corvane/ulvodriver/spectrometer/NetworkSpectrometer";

// A feature proxy bound to a recording stand-in of the feature's Java type.
template <typename P>
P boundFeature(const char* path) {
    // feature(path) yields a temporary std::string; its c_str pointer stays valid only until the
    // end of this full expression, which covers the whole tk::bound call.
    return tk::bound<P>(feature(path).c_str());
}

// An empty Java array of the given element class ("[Z" and "[B" for booleans and bytes).
jobject emptyArray(const char* element) {
    // Four primitive descriptors ("[Z", "[B", "[I", "[D") pick the typed New*Array calls. Any
    // other text is taken as a class name for FindClass, so "java/lang/String" gives a String[0]
    // and a spectrum-type class name gives an empty array of that class.
    JNIEnv* e = env();
    jobject local;
    if (std::string(element) == "[Z") {
        local = e->NewBooleanArray(0);
    } else if (std::string(element) == "[B") {
        local = e->NewByteArray(0);
    } else if (std::string(element) == "[I") {
        local = e->NewIntArray(0);
    } else if (std::string(element) == "[D") {
        local = e->NewDoubleArray(0);
    } else {
        // The local class reference is needed only to build the array, so it is released right
        // after.
        jclass c = e->FindClass(element);
        local = e->NewObjectArray(0, c, nullptr);
        e->DeleteLocalRef(c);
    }
    // The array is promoted to a global reference and the local one dropped, so the result
    // outlives the current local frame. The caller owns the global reference; the tests hand it
    // straight to Global.
    jobject g = e->NewGlobalRef(local);
    e->DeleteLocalRef(local);
    return g;
}

// Instance calls on objects of the simulation, by name.
jvalue callJava(jobject o, char type, const char* name, const char* sig, ...) {
    JNIEnv* e = env();
    jclass c = e->GetObjectClass(o);
    jmethodID id = e->GetMethodID(c, name, sig);
    e->DeleteLocalRef(c);
    EXPECT_NE(id, nullptr) << name << sig;
    va_list ap;
    va_start(ap, sig);
    // Zero-initialised, so a thrown call or an object call that returns null still gives a defined
    // result: 0, false or a null l.
    jvalue r{};
    jobject local = nullptr;
    switch (type) {
        case 'I': r.i = e->CallIntMethodV(o, id, ap); break;
        case 'Z': r.z = e->CallBooleanMethodV(o, id, ap); break;
        default: local = e->CallObjectMethodV(o, id, ap);
    }
    va_end(ap);
    // A pending Java exception is printed and cleared so that later JNI calls in the same test
    // stay legal. The test is marked failed but keeps running.
    if (e->ExceptionCheck()) {
        e->ExceptionDescribe();
        e->ExceptionClear();
        ADD_FAILURE() << name << " threw";
    }
    // Only a non-null object result is promoted. The caller owns the global reference in r.l and
    // must release it; Global does so at every call site here.
    if (local) {
        r.l = e->NewGlobalRef(local);
        e->DeleteLocalRef(local);
    }
    return r;
}

// A simulated spectrometer of the given number (1: the cooled model, which bins
// pixels and offers spectrum types), made directly, without a driver.
jobject simulatedSpectrometer(int number) {
    // Built through the (I)V constructor with the model number. If construction throws, local is
    // null, and NewGlobalRef of null returns null, which is why callers ASSERT_NE on the result.
    JNIEnv* e = env();
    jclass c = e->FindClass("com/corvane/standin/device/SimulatedSpectrometer");
    jmethodID init = e->GetMethodID(c, "<init>", "(I)V");
    jobject local = e->NewObject(c, init, number);
    if (e->ExceptionCheck()) {
        e->ExceptionDescribe();
        e->ExceptionClear();
        ADD_FAILURE() << "no simulated spectrometer " << number;
    }
    e->DeleteLocalRef(c);
    jobject g = e->NewGlobalRef(local);
    e->DeleteLocalRef(local);
    return g;
}

// The spectrometer's own feature object of one kind (a FeatureKind name).
jobject featureObject(jobject spectrometer, const char* kind) {
    // The kind name is turned into the enum constant through FeatureKind.valueOf and then passed
    // to the spectrometer's feature method. Both the name and the constant are held as global
    // references for the length of the call.
    Global name(env()->NewGlobalRef(env()->NewStringUTF(kind)));
    Global k(testing_support::callStaticObject("com/corvane/standin/device/FeatureKind", "valueOf",
                                               "(Ljava/lang/String;)Lcom/corvane/standin/device/FeatureKind;", name.o));
    // Returns the global reference made by callJava, owned by the caller; it is null when the
    // feature call returns null.
    return callJava(spectrometer, 'L', "feature", "(Lcom/corvane/standin/device/FeatureKind;)Ljava/lang/Object;", k.o).l;
}

// The arguments of the feature implementations, each bound to a recording stand-in.
struct Arguments {
    // Default member initialisers bind each argument to a fresh recording object. gtest builds a
    // new fixture for every test, so no test sees another test's argument objects.
    USBInterface transport = tk::bound<USBInterface>(kUSBInterface);
    Spectrometer spectrometer = tk::bound<Spectrometer>(kSpectrometer);
    USBSpectrometer usbSpectrometer = tk::bound<USBSpectrometer>(kUSBSpectrometer);
    NetworkSpectrometer network = tk::bound<NetworkSpectrometer>(kNetworkSpectrometer);
};

// Every test starts from four bound argument proxies, an empty call log and no recorded driver
// error.
class GainAndSpectrumTypeFeatures : public ::testing::Test {
protected:
    void SetUp() override {
        // ASSERT in SetUp stops the test before any row can use a proxy with no Java object behind
        // it.
        ASSERT_NE(args.transport.getObject(), nullptr);
        ASSERT_NE(args.spectrometer.getObject(), nullptr);
        ASSERT_NE(args.usbSpectrometer.getObject(), nullptr);
        ASSERT_NE(args.network.getObject(), nullptr);
        // The log is cleared only after args has been built, so anything recorded while the
        // arguments were bound does not count toward a test's expectations.
        CallLog::clear();
        Ulvo_clearLastError();
    }
    Arguments args;
};

// ---------------------------------------------------------------- construction

// Every level of an implementation's chain attaches once; only the mirror of a
// concrete Java constructor makes a Java object, of the most derived class, from
// the bound objects of its arguments in their order (the saturation threshold
// takes the spectrometer first). The abstract plug-in provider's mirror makes
// nothing and ends its own attachment; the empty constructors make nothing.
TEST_F(GainAndSpectrumTypeFeatures, ConstructionAttachesPerLevelAndMakesOneObjectFromTheBoundArguments) {
    // References to the fixture's proxies, so the factories below capture the same argument
    // objects.
    USBInterface& t = args.transport;
    Spectrometer& s = args.spectrometer;
    USBSpectrometer& u = args.usbSpectrometer;
    NetworkSpectrometer& n = args.network;
    // Raw object references are captured before any construction, so the checks at the end can
    // tell whether building the rows rebound an argument proxy.
    const jobject T = t.getObject(), S = s.getObject(), U = u.getObject(), N = n.getObject();

    // Each row gives the mirror's name, a factory, the number of levels that attach (4 for
    // VersionImpl, 1 for ExposureImageImpl), a count that is 1 only in the two abstract plug-in
    // provider rows, the expected Java class, how many Java objects are made (0 or 1) and the
    // constructor's arguments in order. Each flat _Create_1 row must match its C++ constructor
    // row. SaturationThresholdImpl is built as (u, t) and so expects {U, T}.
    const std::vector<Construction> rows = {
        {"HighGainModeImpl", [&] { return new HighGainModeImpl(t, s); },
         2, 0, feature("highgainmode/HighGainModeImpl"), 1, {T, S}},
        {"HighGainModeImpl_Create_1", [&] { return HighGainModeImpl_Create_1(&t, &s); },
         2, 0, feature("highgainmode/HighGainModeImpl"), 1, {T, S}},
        {"HighGainModeImpl_Ombrel", [&] { return new HighGainModeImpl_Ombrel(t, s); },
         3, 0, feature("highgainmode/HighGainModeImpl_Ombrel"), 1, {T, S}},
        {"HighGainModeImpl_Ombrel_Create_1", [&] { return HighGainModeImpl_Ombrel_Create_1(&t, &s); },
         3, 0, feature("highgainmode/HighGainModeImpl_Ombrel"), 1, {T, S}},
        {"SaturationThresholdImpl", [&] { return new SaturationThresholdImpl(u, t); },
         2, 0, feature("saturationthreshold/SaturationThresholdImpl"), 1, {U, T}},
        {"SaturationThresholdImpl_Create_1", [&] { return SaturationThresholdImpl_Create_1(&u, &t); },
         2, 0, feature("saturationthreshold/SaturationThresholdImpl"), 1, {U, T}},
        {"DeepWellErrorProviderImpl_Create_1", [&] { return DeepWellErrorProviderImpl_Create_1(&t, &s); },
         2, 0, feature("errorprovider/DeepWellErrorProviderImpl"), 1, {T, S}},
        {"GatingErrorProviderImpl", [&] { return new GatingErrorProviderImpl(t, s); },
         2, 0, feature("errorprovider/GatingErrorProviderImpl"), 1, {T, S}},
        {"PlugInProviderImpl (abstract)", [&] { return new PlugInProviderImpl(t, s); },
         2, 1, feature("pluginprovider/PlugInProviderImpl"), 0, {}},
        {"PlugInProviderImpl_Create_1 (abstract)", [&] { return PlugInProviderImpl_Create_1(&t, &s); },
         2, 1, feature("pluginprovider/PlugInProviderImpl"), 0, {}},
        {"PlugInProviderImplFPGA_Create_1", [&] { return PlugInProviderImplFPGA_Create_1(&t, &s); },
         3, 0, feature("pluginprovider/PlugInProviderImplFPGA"), 1, {T, S}},
        {"PlugInProviderImplNonFPGA", [&] { return new PlugInProviderImplNonFPGA(t, s); },
         3, 0, feature("pluginprovider/PlugInProviderImplNonFPGA"), 1, {T, S}},
        {"NetworkSourceImpl_Create_1", [&] { return NetworkSourceImpl_Create_1(&t, &n); },
         2, 0, feature("networksource/NetworkSourceImpl"), 1, {T, N}},
        {"ExposureImageImpl_Create_1", [&] { return ExposureImageImpl_Create_1(&u); },
         1, 0, feature("exposureimage/ExposureImageImpl"), 1, {U}},
        {"AdvancedVersionImpl", [&] { return new AdvancedVersionImpl(t); },
         3, 0, feature("advancedversion/AdvancedVersionImpl"), 1, {T}},
        {"AdvancedVersionImpl_NIR_Create_1", [&] { return AdvancedVersionImpl_NIR_Create_1(&t); },
         4, 0, feature("advancedversion/AdvancedVersionImpl_NIR"), 1, {T}},
        {"VersionImpl", [&] { return new VersionImpl(t, s); }, 4, 0, feature("version/VersionImpl"), 1, {T, S}},
        {"VersionImpl_Create_1", [&] { return VersionImpl_Create_1(&t, &s); },
         4, 0, feature("version/VersionImpl"), 1, {T, S}},
        // Empty constructors: every level attaches, none makes a Java object.
        {"VersionImpl_Create", [] { return VersionImpl_Create(); }, 4, 0, feature("version/VersionImpl"), 0, {}},
        {"PlugInProviderImplFPGA_Create", [] { return PlugInProviderImplFPGA_Create(); },
         3, 0, feature("pluginprovider/PlugInProviderImplFPGA"), 0, {}},
        {"ExposureImageImpl_Create", [] { return ExposureImageImpl_Create(); },
         1, 0, feature("exposureimage/ExposureImageImpl"), 0, {}},
        {"VersionGUIProvider_Create", [] { return VersionGUIProvider_Create(); },
         1, 0, feature("version/VersionGUIProvider"), 0, {}},
    };
    // Runs every factory and checks its row against what was recorded.
    expectConstructions(rows);
    // The arguments keep their objects.
    EXPECT_TRUE(same(t.getObject(), T));
    EXPECT_TRUE(same(s.getObject(), S));
}

// ---------------------------------------------------------------- levels

// A handle of a variant is a handle of its bases: the base level's flat
// functions reach the variant's Java object, and a boolean argument is true
// for every non-zero short (256 too, whose low byte is 0).
TEST_F(GainAndSpectrumTypeFeatures, BaseLevelFunctionsReachTheVariantsObjectAndBooleansPassAsTrueOrFalse) {
    // Each object below is a variant or a base-level proxy. The rows call base-level flat
    // functions with these handles to show that a variant handle is accepted where a base handle
    // is expected.
    USBInterface& t = args.transport;
    Spectrometer& s = args.spectrometer;
    HighGainModeImpl plain(t, s);
    HighGainModeImpl_Ombrel ombrel(t, s);
    PlugInProviderImplFPGA fpga(t, s);
    PlugInProviderImplNonFPGA nonFpga(t, s);
    AdvancedVersionImpl_NIR nir(t);
    VersionImpl version(t, s);
    DeepWellErrorProviderImpl deepWell(t, s);
    // A bound proxy of the interface itself, used for the boolean cases of the channel setters.
    MultiChannelProvider channels = boundFeature<MultiChannelProvider>("multichannelprovider/MultiChannelProvider");

    // self is the object the call must land on; reaches is the exact text the recording object
    // logs, arguments included.
    struct Row {
        const char* what;
        std::function<void()> call;
        jobject self;
        std::string reaches;  // the call the Java object records
    };
    // Boolean arguments arrive as shorts, and every non-zero value becomes true: 2, 5, -1, -32768
    // and 256 all log true, only 0 logs false. Passing 256, whose low byte is 0, shows the value
    // is tested as a whole and not truncated to one byte. Integer arguments such as -2, -3, 17 and
    // -1 must pass unchanged.
    const std::vector<Row> rows = {
        {"HighGainModeImpl_hasHighGainDefault, Ombrel handle", [&] { HighGainModeImpl_hasHighGainDefault(&ombrel); },
         ombrel.getObject(), "hasHighGainDefault()"},
        {"HighGainModeImpl_getFeatureGUIClassnames, Ombrel handle",
         [&] {
             JStringArray out;
             HighGainModeImpl_getFeatureGUIClassnames(&ombrel, &out);
             // The recording object answers getFeatureGUIClassnames with three names, the same
             // three elements that the empty-array test expects first.
             EXPECT_EQ(out.getLength(), 3);
         },
         ombrel.getObject(), "getFeatureGUIClassnames()"},
        {"HighGainModeImpl_setHighGain, Ombrel handle", [&] { HighGainModeImpl_setHighGain(&ombrel, 256); },
         ombrel.getObject(), "setHighGain(true)"},
        {"HighGainModeImpl_Ombrel_setHighGain", [&] { HighGainModeImpl_Ombrel_setHighGain(&ombrel, 0); },
         ombrel.getObject(), "setHighGain(false)"},
        {"HighGainModeImpl::setHighGain(2)", [&] { plain.setHighGain(2); }, plain.getObject(), "setHighGain(true)"},
        {"HighGainModeImpl::setHighGain(-1)", [&] { plain.setHighGain(-1); }, plain.getObject(), "setHighGain(true)"},
        {"HighGainModeImpl_setHighGainDefault(0)", [&] { HighGainModeImpl_setHighGainDefault(&plain, 0); },
         plain.getObject(), "setHighGainDefault(false)"},
        {"HighGainModeImpl_Ombrel::setHighGainDefault(-32768)", [&] { ombrel.setHighGainDefault(-32768); },
         ombrel.getObject(), "setHighGainDefault(true)"},
        {"PlugInProviderImpl_detectPlugIns, FPGA handle", [&] { PlugInProviderImpl_detectPlugIns(&fpga); },
         fpga.getObject(), "detectPlugIns()"},
        {"PlugInProviderImpl_isPlugInDetected, non-FPGA handle",
         [&] { EXPECT_EQ(PlugInProviderImpl_isPlugInDetected(&nonFpga, -2), 1); }, nonFpga.getObject(),
         "isPlugInDetected(-2)"},
        {"AdvancedVersionImpl_getFPGAFirmwareVersion, NIR handle",
         [&] {
             JString out;
             AdvancedVersionImpl_getFPGAFirmwareVersion(&nir, &out);
             // As the expected value shows, the recording object's string result is "r:" followed
             // by the member name, which shows the result came from this member.
             EXPECT_STREQ(out.getASCII(), "r:getFPGAFirmwareVersion");
         },
         nir.getObject(), "getFPGAFirmwareVersion()"},
        {"AdvancedVersionImpl_NIR_getPSOCVersion",
         [&] {
             JString out;
             // Only the member reached is checked here, not the returned text.
             AdvancedVersionImpl_NIR_getPSOCVersion(&nir, &out);
         },
         nir.getObject(), "getPSOCVersion()"},
        {"AdvancedVersionImpl_getPSOCVersion, VersionImpl handle",
         [&] {
             JString out;
             AdvancedVersionImpl_getPSOCVersion(&version, &out);
         },
         version.getObject(), "getPSOCVersion()"},
        {"FPGAImpl_getFPGA, VersionImpl handle", [&] { FPGAImpl_getFPGA(&version, -3); }, version.getObject(),
         "getFPGA(-3)"},
        {"FPGAImpl_setFPGA, VersionImpl handle", [&] { FPGAImpl_setFPGA(&version, 17, -1); }, version.getObject(),
         "setFPGA(17, -1)"},
        {"VersionImpl_getFirmwareVersion",
         [&] {
             JString out;
             VersionImpl_getFirmwareVersion(&version, &out);
             EXPECT_STREQ(out.getASCII(), "r:getFirmwareVersion");
         },
         version.getObject(), "getFirmwareVersion()"},
        {"DeepWellErrorProviderImpl::setIgnore(5)", [&] { deepWell.setIgnore(5); }, deepWell.getObject(),
         "setIgnore(true)"},
        {"DeepWellErrorProviderImpl_setIgnore(0)", [&] { DeepWellErrorProviderImpl_setIgnore(&deepWell, 0); },
         deepWell.getObject(), "setIgnore(false)"},
        {"DeepWellErrorProviderImpl_checkIntegrationTime",
         [&] { DeepWellErrorProviderImpl_checkIntegrationTime(&deepWell, -1); }, deepWell.getObject(),
         "checkIntegrationTime(-1)"},
        {"MultiChannelProvider::setChannelStatus(3, 2)", [&] { channels.setChannelStatus(3, 2); }, channels.getObject(),
         "setChannelStatus(3, true)"},
        {"MultiChannelProvider_setChannelStatus(3, 0)", [&] { MultiChannelProvider_setChannelStatus(&channels, 3, 0); },
         channels.getObject(), "setChannelStatus(3, false)"},
        {"MultiChannelProvider_setChannelPresent(-1, 256)",
         [&] { MultiChannelProvider_setChannelPresent(&channels, -1, 256); }, channels.getObject(),
         "setChannelPresent(-1, true)"},
    };
    // The log and the last error are cleared for each row, so a row sees only its own call.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        CallLog::clear();
        Ulvo_clearLastError();
        r.call();
        // A non-zero Ulvo_hasError means the flat layer recorded an error; its message is printed
        // when the check fails.
        EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
        EXPECT_EQ(CallLog::last(), r.reaches);
        // same compares Java identity, since two references to one Java object need not be equal
        // pointers.
        Global self(CallLog::lastSelf());
        EXPECT_TRUE(same(self.o, r.self)) << "the call did not reach the variant's object";
    }
}

// ---------------------------------------------------------------- listeners

// Listener proxies call the Java listener they are bound to, also through a
// copy or an assignment; registering one passes that same Java object, and a
// listener bound to nothing passes null.
TEST_F(GainAndSpectrumTypeFeatures, ListenersAreCalledThroughTheirProxiesAndPassedAsTheirObjects) {
    // A copy and an assignment of gate must both reach gate's Java object, as the first two rows
    // check.
    GateDelayListener gate = boundFeature<GateDelayListener>("flgated/GateDelayListener");
    GateDelayListener gateCopy(gate);
    GateDelayListener gateAssigned;
    gateAssigned = gate;
    MultiChannelListener channel = boundFeature<MultiChannelListener>("multichannelprovider/MultiChannelListener");
    // Made through the flat constructor with nothing bound, then assigned from channel, so the
    // flat removeChannel call through it must reach channel's object.
    std::unique_ptr<MultiChannelListener> channelFlat(MultiChannelListener_Create());
    *channelFlat = channel;
    UlvoDriverDispatchListener dispatch =
        tk::bound<UlvoDriverDispatchListener>("com/corvane/ulvodriver/interfaces/UlvoDriverDispatchListener");
    AcquisitionPropertiesListener properties =
        tk::bound<AcquisitionPropertiesListener>("com/corvane/ulvodriver/interfaces/AcquisitionPropertiesListener");
    AcquisitionListener acquisition =
        tk::bound<AcquisitionListener>("com/corvane/ulvodriver/interfaces/AcquisitionListener");
    // Default-constructed proxies are bound to nothing; registering them must pass null.
    GateDelayListener noGate;
    MultiChannelListener noChannel;
    AcquisitionListener noAcquisition;
    UlvoDriverDispatchListener noDispatch;

    {
        // This Row lives in an inner block so that the registration rows below can declare their
        // own Row type in the same function.
        struct Row {
            const char* what;
            std::function<void()> call;
            jobject listener;
            std::string reaches;
        };
        // 2147483647 checks that the largest int passes through the listener call unchanged.
        const std::vector<Row> rows = {
            {"copy: gateDelayValueChanged", [&] { gateCopy.gateDelayValueChanged(-40); }, gate.getObject(),
             "gateDelayValueChanged(-40)"},
            {"assigned, flat: gateDelayValueChanged",
             [&] { GateDelayListener_gateDelayValueChanged(&gateAssigned, 2147483647); }, gate.getObject(),
             "gateDelayValueChanged(2147483647)"},
            {"addChannel", [&] { channel.addChannel(3); }, channel.getObject(), "addChannel(3)"},
            {"assigned handle, flat: removeChannel", [&] { MultiChannelListener_removeChannel(channelFlat.get(), -1); },
             channel.getObject(), "removeChannel(-1)"},
        };
        for (const Row& r : rows) {
            SCOPED_TRACE(r.what);
            CallLog::clear();
            r.call();
            EXPECT_EQ(CallLog::last(), r.reaches);
            Global self(CallLog::lastSelf());
            EXPECT_TRUE(same(self.o, r.listener)) << "the call did not reach the bound listener";
        }
    }

    // The objects listeners are registered with: plain interface proxies and three concrete
    // implementations built from the fixture's arguments.
    FlGated gated = boundFeature<FlGated>("flgated/FlGated");
    MultiChannelProvider provider = boundFeature<MultiChannelProvider>("multichannelprovider/MultiChannelProvider");
    DeepWellErrorProviderImpl deepWell(args.transport, args.spectrometer);
    GatingErrorProviderImpl gating(args.transport, args.spectrometer);
    VersionImpl version(args.transport, args.spectrometer);
    ErrorProvider errors = boundFeature<ErrorProvider>("errorprovider/ErrorProvider");
    struct Row {
        const char* what;
        std::function<void()> call;
        jobject feature;
        const char* member;
        jobject listener;  // null: a listener proxy bound to nothing
    };
    // Every registration row is expected to log exactly one call of its member on the feature's
    // object. The first argument must be the listener's own Java object, or null for the unbound
    // proxies.
    const std::vector<Row> rows = {
        {"FlGated::addGateDelayListener", [&] { gated.addGateDelayListener(gateCopy); }, gated.getObject(),
         "addGateDelayListener", gate.getObject()},
        {"FlGated_removeGateDelayListener, unbound", [&] { FlGated_removeGateDelayListener(&gated, &noGate); },
         gated.getObject(), "removeGateDelayListener", nullptr},
        {"MultiChannelProvider_addChannelListener",
         [&] { MultiChannelProvider_addChannelListener(&provider, &channel); },
         provider.getObject(), "addChannelListener", channel.getObject()},
        {"MultiChannelProvider::removeChannelListener, unbound", [&] { provider.removeChannelListener(noChannel); },
         provider.getObject(), "removeChannelListener", nullptr},
        {"DeepWellErrorProviderImpl::addUlvoDriverDispatchListener",
         [&] { deepWell.addUlvoDriverDispatchListener(dispatch); },
         deepWell.getObject(), "addUlvoDriverDispatchListener", dispatch.getObject()},
        {"DeepWellErrorProviderImpl_addAcquisitionPropertiesListener",
         [&] { DeepWellErrorProviderImpl_addAcquisitionPropertiesListener(&deepWell, &properties); },
         deepWell.getObject(), "addAcquisitionPropertiesListener", properties.getObject()},
        {"GatingErrorProviderImpl_removeUlvoDriverDispatchListener",
         [&] { GatingErrorProviderImpl_removeUlvoDriverDispatchListener(&gating, &dispatch); }, gating.getObject(),
         "removeUlvoDriverDispatchListener", dispatch.getObject()},
        {"ErrorProvider::addUlvoDriverDispatchListener, unbound",
         [&] { errors.addUlvoDriverDispatchListener(noDispatch); },
         errors.getObject(), "addUlvoDriverDispatchListener", nullptr},
        {"VersionImpl::addAcquisitionListener", [&] { version.addAcquisitionListener(acquisition); },
         version.getObject(), "addAcquisitionListener", acquisition.getObject()},
        {"VersionImpl_removeAcquisitionListener, unbound",
         [&] { VersionImpl_removeAcquisitionListener(&version, &noAcquisition); }, version.getObject(),
         "removeAcquisitionListener", nullptr},
    };
    // Each row is checked for no error, one call of exactly this member on the right object, and
    // the identity of the first argument passed.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        CallLog::clear();
        Ulvo_clearLastError();
        r.call();
        EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
        EXPECT_EQ(CallLog::lastMember(), r.member);
        // A count of 1 rules out a registration that reaches Java twice.
        EXPECT_EQ(CallLog::count(r.member), 1);
        Global self(CallLog::lastSelf());
        EXPECT_TRUE(same(self.o, r.feature));
        // The first argument recorded for the call, compared by identity with the listener's
        // object.
        Global given(CallLog::lastArg(0));
        if (r.listener) {
            EXPECT_TRUE(same(given.o, r.listener)) << "another object than the listener's was passed";
        } else {
            EXPECT_EQ(given.o, nullptr) << "an unbound listener passes null";
        }
    }
}

// ---------------------------------------------------------------- facades over the simulation's features

// The binning facade made around the simulated spectrometer's own pixel-binning
// object: a factor set through the facade is what the feature and the
// spectrometer report, the pixel count and wavelengths follow it, and a factor
// beyond the largest is refused (-1) and changes nothing.
TEST_F(GainAndSpectrumTypeFeatures, PixelBinningFacadeOverTheSpectrometersFeatureChangesWhatItDelivers) {
    // Model 1 is the cooled model that bins pixels; it is made directly, without a driver.
    Global device(simulatedSpectrometer(1));
    ASSERT_NE(device.o, nullptr);
    Global object(featureObject(device.o, "PIXEL_BINNING"));
    ASSERT_NE(object.o, nullptr);
    PixelBinning binning;
    // Binds the proxy to the spectrometer's own binning object, so calls through it change the
    // simulated device and not a recording object.
    binning.setObjectFirstTime(object.o);
    // The pixel count at the minimum factor 1, read before any change. Later expectations divide
    // it: for example 1000 pixels at factor 2 give 500, and integer division floors an odd count.
    const int pixels = callJava(device.o, 'I', "pixels", "()I").i;
    const int largest = binning.getMaximumBinningFactor();
    ASSERT_GE(largest, 2);
    ASSERT_EQ(binning.getMinimumBinningFactor(), 1);

    // Two passes, C++ first with factor 2, then flat with the largest factor. Each pass ends by
    // setting factor 1 again, so both start unbinned.
    for (int viaFlat = 0; viaFlat < 2; ++viaFlat) {
        SCOPED_TRACE(viaFlat ? "flat" : "C++");
        // The facade is made from the binning proxy; the flat factory reports failure through the
        // last error, which the assertion prints.
        std::unique_ptr<PixelBinningWrapper> facade(viaFlat ? PixelBinningWrapper_Create_1(&binning)
                                                            : new PixelBinningWrapper(binning));
        ASSERT_NE(facade, nullptr) << Ulvo_getLastError();
        PixelBinningWrapper* h = facade.get();
        const int factor = viaFlat ? largest : 2;
        // 0 means the factor was accepted; the next checks read it back through the feature
        // object, through a flat function, through the device's pixel count and through the
        // facade.
        EXPECT_EQ(viaFlat ? PixelBinningWrapper_setPixelBinningFactor(h, factor) : h->setPixelBinningFactor(factor), 0);
        EXPECT_EQ(binning.getPixelBinningFactor(), factor) << "the feature object did not take the factor";
        EXPECT_EQ(PixelBinning_getPixelBinningFactor(&binning), factor);
        EXPECT_EQ(callJava(device.o, 'I', "pixels", "()I").i, pixels / factor);
        EXPECT_EQ(viaFlat ? PixelBinningWrapper_getPixelBinningFactor(h) : h->getPixelBinningFactor(), factor);

        // The count for the current factor must equal the device's binned pixel count.
        const int count = viaFlat ? PixelBinningWrapper_getPixelCountForBinningFactor(h, factor)
                                  : h->getPixelCountForBinningFactor(factor);
        EXPECT_EQ(count, pixels / factor);
        DoubleArray wavelengths;
        if (viaFlat) {
            PixelBinningWrapper_getWavelengthsForBinningFactor(h, factor, &wavelengths);
        } else {
            wavelengths = h->getWavelengthsForBinningFactor(factor);
        }
        // One wavelength per binned pixel, ascending from the first to the last.
        ASSERT_EQ(wavelengths.getLength(), count);
        EXPECT_LT(wavelengths.getDoubleValues()[0], wavelengths.getDoubleValues()[count - 1]);
        DoubleArray direct = binning.getWavelengthsForBinningFactor(factor);
        ASSERT_EQ(direct.getLength(), count);
        // Exact equality on doubles: the facade must hand back the feature's own values, not
        // recompute them.
        for (int i = 0; i < count; ++i) ASSERT_EQ(direct.getDoubleValues()[i], wavelengths.getDoubleValues()[i]) << i;

        // One past the largest factor is refused with -1. For example, with a largest factor of 4,
        // asking for 5 fails and the factor set just before stays in force.
        EXPECT_EQ(viaFlat ? PixelBinningWrapper_setPixelBinningFactor(h, largest + 1)
                          : h->setPixelBinningFactor(largest + 1),
                  -1);
        EXPECT_EQ(binning.getPixelBinningFactor(), factor) << "a refused factor changed the binning";
        // Resets through the C++ member in both passes, restoring the full pixel count before the
        // next pass and at the end.
        EXPECT_EQ(h->setPixelBinningFactor(1), 0);
        EXPECT_EQ(callJava(device.o, 'I', "pixels", "()I").i, pixels);
    }
}

// The spectrum-type facade made around the simulated spectrometer's own
// selection object: a type number set through the facade, or a type value of
// the selection's own list set through the interface, switches the
// spectrometer between raw and normal spectra; an unknown number is refused.
TEST_F(GainAndSpectrumTypeFeatures, SpectrumTypeFacadeOverTheSpectrometersFeatureSwitchesRawSpectra) {
    // Model 1 also offers spectrum types.
    Global device(simulatedSpectrometer(1));
    ASSERT_NE(device.o, nullptr);
    Global object(featureObject(device.o, "SPECTRUM_TYPE"));
    ASSERT_NE(object.o, nullptr);
    SpectrumTypeSelect select;
    // Binds the proxy to the spectrometer's own selection object, so a change of type shows in the
    // device's rawSpectra flag.
    select.setObjectFirstTime(object.o);
    // Reads the device's flag anew on every call.
    auto raw = [&] { return callJava(device.o, 'Z', "rawSpectra", "()Z").z == JNI_TRUE; };

    // Default-constructed with no Java object, yet RAW_TYPE and NORMAL_TYPE are filled from the
    // Java class, as the last test checks against the static fields.
    SpectrumType constants;  // caches the type numbers of the Java class
    EXPECT_EQ(constants.getObject(), nullptr);
    // Exactly two types are offered. Their positions are found by type number rather than assumed,
    // so the list order does not matter.
    SpectrumTypeArray types = select.getAllSpectrumTypes();
    ASSERT_EQ(types.getLength(), 2);
    int rawAt = -1, normalAt = -1;
    for (int i = 0; i < types.getLength(); ++i) {
        const int type = types.getObjects()[i].getType();
        if (type == constants.RAW_TYPE) rawAt = i;
        if (type == constants.NORMAL_TYPE) normalAt = i;
    }
    ASSERT_GE(rawAt, 0);
    ASSERT_GE(normalAt, 0);
    // The raw type's Java toString must reach C++ as the text "Raw".
    EXPECT_STREQ(types.getObjects()[rawAt].toString().getASCII(), "Raw");

    // The C++ facade throws on a refused number, while the flat one records an error instead; both
    // passes check the same switching.
    for (int viaFlat = 0; viaFlat < 2; ++viaFlat) {
        SCOPED_TRACE(viaFlat ? "flat" : "C++");
        std::unique_ptr<SpectrumTypeWrapper> facade(viaFlat ? SpectrumTypeWrapper_Create_1(&select)
                                                            : new SpectrumTypeWrapper(select));
        ASSERT_NE(facade, nullptr) << Ulvo_getLastError();
        // Each pass starts with normal spectra: the first from the device's initial state, the
        // second because the first pass ends by selecting the normal type again.
        ASSERT_FALSE(raw());
        if (viaFlat) {
            SpectrumTypeWrapper_setSpectrumType(facade.get(), constants.RAW_TYPE);
        } else {
            facade->setSpectrumType(constants.RAW_TYPE);
        }
        EXPECT_TRUE(raw());

        // A number the spectrometer does not offer: refused, nothing changes.
        Ulvo_clearLastError();
        // 12345 is not among the offered numbers. The flat call reports it through the last error,
        // which is cleared at once so that the check after selecting the normal type sees only
        // that call; the C++ call throws. Either way raw spectra stay on.
        if (viaFlat) {
            SpectrumTypeWrapper_setSpectrumType(facade.get(), 12345);
            EXPECT_NE(Ulvo_hasError(), 0);
            Ulvo_clearLastError();
        } else {
            EXPECT_ANY_THROW(facade->setSpectrumType(12345));
        }
        EXPECT_TRUE(raw());

        // Back to normal through a driver value of the list.
        SpectrumType normal = types.getElementAt(normalAt);
        // The normal type here is the list's own element, set through the selection interface
        // rather than by number.
        if (viaFlat) {
            SpectrumTypeSelect_setSpectrumType_1(&select, &normal);
        } else {
            select.setSpectrumType(normal);
        }
        EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
        EXPECT_FALSE(raw());
    }
}

// ---------------------------------------------------------------- results

// Empty Java arrays give empty results, through C++ and through a flat
// function whose caller's handle held elements before; proxy arrays then hold
// no element storage.
TEST_F(GainAndSpectrumTypeFeatures, EmptyJavaArraysGiveEmptyResults) {
    // All of these proxies are bound to recording objects, whose array results can be replaced
    // through willReturn.
    SpectrumTypeSelect select = boundFeature<SpectrumTypeSelect>("spectrumtype/SpectrumTypeSelect");
    MultiChannelProvider channels = boundFeature<MultiChannelProvider>("multichannelprovider/MultiChannelProvider");
    PlugInProvider plugIns = boundFeature<PlugInProvider>("pluginprovider/PlugInProvider");
    PlugInProviderImplFPGA fpga(args.transport, args.spectrometer);
    SaturationThresholdImpl threshold(args.usbSpectrometer, args.transport);
    PixelBinning binning = boundFeature<PixelBinning>("resolution/PixelBinning");

    // member names the recorded call whose result is replaced, and javaType selects the empty
    // array built for it.
    struct Row {
        const char* what;
        const char* member;
        const char* javaType;
        // A flat row is called twice: first against the recording object's usual three-element
        // result, then against the empty array. The second call must discard the elements the
        // handle already holds.
        bool flat;                  // into a caller's handle, which first takes the stand-in's three elements
        std::function<int()> call;  // gives the result's length
    };
    // The out handles live outside the rows so that they keep their contents between a row's two
    // calls and can be inspected after the loop.
    SpectrumTypeArray typesOut;
    ShortArray presentOut;
    SpectrometerPlugInArray plugInsOut;
    CharArray bytesOut;
    JStringArray namesOut;
    const char* const kSpectrumType = "com/corvane/ulvodriver/features/spectrumtype/SpectrumType";
    const char* const kPlugIn = "com/corvane/ulvodriver/plugin/SpectrometerPlugIn";
    const std::vector<Row> rows = {
        {"SpectrumTypeSelect::getAllSpectrumTypes", "getAllSpectrumTypes", kSpectrumType, false,
         [&] {
             SpectrumTypeArray r = select.getAllSpectrumTypes();
             EXPECT_EQ(r.getObjects(), nullptr);
             return r.getLength();
         }},
        {"SpectrumTypeSelect_getAllSpectrumTypes", "getAllSpectrumTypes", kSpectrumType, true,
         [&] {
             SpectrumTypeSelect_getAllSpectrumTypes(&select, &typesOut);
             return typesOut.getLength();
         }},
        {"MultiChannelProvider_getChannelsPresent", "getChannelsPresent", "[Z", true,
         [&] {
             MultiChannelProvider_getChannelsPresent(&channels, &presentOut);
             return presentOut.getLength();
         }},
        {"MultiChannelProvider::getChannelIndices", "getChannelIndices", "[I", false,
         [&] { return channels.getChannelIndices().getLength(); }},
        {"PlugInProvider::getPlugIns", "getPlugIns", kPlugIn, false,
         [&] {
             SpectrometerPlugInArray r = plugIns.getPlugIns();
             EXPECT_EQ(r.getObjects(), nullptr);
             return r.getLength();
         }},
        {"PlugInProviderImpl_getPlugIns, FPGA handle", "getPlugIns", kPlugIn, true,
         [&] {
             PlugInProviderImpl_getPlugIns(&fpga, &plugInsOut);
             return plugInsOut.getLength();
         }},
        {"PlugInProvider_initializePlugIns", "initializePlugIns", "[B", true,
         [&] {
             PlugInProvider_initializePlugIns(&plugIns, &bytesOut);
             return bytesOut.getLength();
         }},
        {"SaturationThresholdImpl_getFeatureGUIClassnames", "getFeatureGUIClassnames", "java/lang/String", true,
         [&] {
             SaturationThresholdImpl_getFeatureGUIClassnames(&threshold, &namesOut);
             return namesOut.getLength();
         }},
        {"PixelBinning::getWavelengthsForBinningFactor", "getWavelengthsForBinningFactor", "[D", false,
         [&] { return binning.getWavelengthsForBinningFactor(2).getLength(); }},
    };
    // For each row the empty array is built, set as the member's next result, and the row's call
    // must then give length 0 with no recorded error.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Ulvo_clearLastError();
        // Only flat rows take the first call, which fills the caller's handle with three elements.
        if (r.flat) {
            EXPECT_EQ(r.call(), 3) << "the caller's handle holds the stand-in's elements first";
        }
        Global empty(emptyArray(r.javaType));
        willReturn(r.member, empty.o);
        EXPECT_EQ(r.call(), 0);
        EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
    }
    // The emptied handles of proxy arrays keep no element storage either.
    EXPECT_EQ(typesOut.getObjects(), nullptr);
    EXPECT_EQ(plugInsOut.getObjects(), nullptr);

    // Booleans come back as 0 or 1, in order.
    jbooleanArray flags = env()->NewBooleanArray(4);
    // Java true, false, false, true must come back as the shorts 1, 0, 0, 1 in the same order;
    // tk::repr writes them as "[1,0,0,1]".
    const jboolean values[] = {JNI_TRUE, JNI_FALSE, JNI_FALSE, JNI_TRUE};
    env()->SetBooleanArrayRegion(flags, 0, 4, values);
    Global present(env()->NewGlobalRef(flags));
    env()->DeleteLocalRef(flags);
    willReturn("getChannelsPresent", present.o);
    ShortArray got = channels.getChannelsPresent();
    ASSERT_EQ(got.getLength(), 4);
    EXPECT_EQ(tk::repr(got), "[1,0,0,1]");

    // An empty channel array still passes a Java array, of length 0.
    SpectrometerChannelArray none;
    // A default SpectrometerChannelArray has no elements, yet setChannels must still receive a
    // Java array, of length 0, rather than null.
    CallLog::clear();
    MultiChannelProvider_setChannels(&channels, &none);
    Global passed(CallLog::argOf("setChannels", 0));
    ASSERT_NE(passed.o, nullptr) << "null passed for an empty array";
    EXPECT_EQ(env()->GetArrayLength(static_cast<jarray>(passed.o)), 0);
}

// Copying a returned spectrum-type list into caller handles stops at the
// caller's capacity; each handle is a second proxy of that element's object.
// A spectrum type made empty still caches the Java class's type numbers.
TEST_F(GainAndSpectrumTypeFeatures, SpectrumTypeListCopiesIntoHandlesUpToTheCapacity) {
    // The recording object answers getAllSpectrumTypes with three elements.
    SpectrumTypeSelect select = boundFeature<SpectrumTypeSelect>("spectrumtype/SpectrumTypeSelect");
    std::unique_ptr<SpectrumTypeArray> types(SpectrumTypeArray_Create());
    SpectrumTypeSelect_getAllSpectrumTypes(&select, types.get());
    ASSERT_EQ(SpectrumTypeArray_getLength(types.get()), 3);

    CallLog::clear();
    // All slots start null, so a write past the capacity would show in the third slot.
    SpectrumType* handles[3] = {nullptr, nullptr, nullptr};
    // A capacity of 2 copies the first two of the three elements and returns 2.
    EXPECT_EQ(SpectrumTypeArray_copyObjectsInto(types.get(), handles, 2), 2);
    EXPECT_EQ(handles[2], nullptr) << "a handle beyond the capacity was written";
    // No constructor call is logged, so the copies are new proxies over the list's existing Java
    // objects, not new Java objects.
    EXPECT_EQ(CallLog::count("<init>"), 0) << "the copies made Java objects";
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(handles[i], nullptr);
        EXPECT_TRUE(same(handles[i]->getObject(), types->getObjects()[i].getObject())) << i;
        // Handles made by the copy belong to the caller and are released through the flat destroy
        // function.
        SpectrumType_Destroy(handles[i]);
    }

    // A spectrum type made through the flat constructor has no Java object but still carries the
    // class's type numbers.
    std::unique_ptr<SpectrumType> empty(SpectrumType_Create());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getObject(), nullptr);
    JNIEnv* e = env();
    jclass c = e->FindClass("com/corvane/ulvodriver/features/spectrumtype/SpectrumType");
    // The cached numbers must equal the Java class's static NORMAL_TYPE and RAW_TYPE fields.
    EXPECT_EQ(empty->NORMAL_TYPE, e->GetStaticIntField(c, e->GetStaticFieldID(c, "NORMAL_TYPE", "I")));
    EXPECT_EQ(empty->RAW_TYPE, e->GetStaticIntField(c, e->GetStaticFieldID(c, "RAW_TYPE", "I")));
    e->DeleteLocalRef(c);
}

// A record result is default-constructed before the call: a status record's
// Java class has a public no-argument constructor, so each call makes one
// throw-away record, and two calls give two proxies of the two returned
// records; the spectrometer of the exposure image makes nothing.
TEST_F(GainAndSpectrumTypeFeatures, RecordResultsMakeThrowAwayObjectsOnlyWhereTheirClassHasANoArgumentConstructor) {
    // Both are plain interface proxies bound to recording objects.
    StatusProvider status = boundFeature<StatusProvider>("statusprovider/StatusProvider");
    ExposureImage image = boundFeature<ExposureImage>("exposureimage/ExposureImage");
    // Built from the USB spectrometer argument, for the flat getSpectrometer row.
    ExposureImageImpl imageImpl(args.usbSpectrometer);

    struct Row {
        const char* what;
        const char* member;
        // The number of Java constructor calls the row must log: 1 for a status result, 2 when the
        // caller's handle was first made through SpectrometerStatus_Create, and 0 for a
        // spectrometer result.
        int inits;
        std::function<std::unique_ptr<BaseJavaClass>()> call;
    };
    const std::vector<Row> rows = {
        {"StatusProvider::getStatus", "getStatus", 1,
         [&] { return std::unique_ptr<BaseJavaClass>(new SpectrometerStatus(status.getStatus())); }},
        {"StatusProvider::getStatus again", "getStatus", 1,
         [&] { return std::unique_ptr<BaseJavaClass>(new SpectrometerStatus(status.getStatus())); }},
        {"StatusProvider_getStatus into a made handle", "getStatus", 2,
         [&] {
             // The flat constructor makes one record and the call makes another, giving the row's
             // two constructor calls.
             std::unique_ptr<SpectrometerStatus> out(SpectrometerStatus_Create());  // makes its own record
             StatusProvider_getStatus(&status, out.get());
             return std::unique_ptr<BaseJavaClass>(out.release());
         }},
        {"ExposureImage::getSpectrometer", "getSpectrometer", 0,
         [&] { return std::unique_ptr<BaseJavaClass>(new USBSpectrometer(image.getSpectrometer())); }},
        {"ExposureImageImpl_getSpectrometer", "getSpectrometer", 0,
         [&] {
             // Made before the log is cleared, so nothing logged while constructing it counts
             // toward the row.
             std::unique_ptr<USBSpectrometer> out(new USBSpectrometer());
             // Clears again after building out, so only what the flat call itself logs is counted.
             CallLog::clear();
             ExposureImageImpl_getSpectrometer(&imageImpl, out.get());
             return std::unique_ptr<BaseJavaClass>(out.release());
         }},
    };
    // Each returned object is kept as a global reference of its own, so it can be compared with
    // later rows after the row's Global wrapper is gone.
    std::vector<jobject> seen;  // global references, released at the end
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        CallLog::clear();
        Ulvo_clearLastError();
        // The result is held as BaseJavaClass so that status and spectrometer rows share one loop.
        std::unique_ptr<BaseJavaClass> result = r.call();
        EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
        EXPECT_EQ(CallLog::count("<init>"), r.inits);
        // The object the recording member handed back, which the result must hold.
        Global returned(CallLog::resultOf(r.member));
        ASSERT_NE(returned.o, nullptr);
        EXPECT_TRUE(same(result->getObject(), returned.o)) << "the result holds another object than the returned one";
        // Each returned object must differ from every earlier row's; in particular the two
        // getStatus calls must give two distinct records.
        for (jobject earlier : seen) EXPECT_FALSE(same(earlier, returned.o)) << "two calls, one record";
        seen.push_back(env()->NewGlobalRef(returned.o));
    }
    // Releases the global references collected in seen.
    for (jobject o : seen) env()->DeleteGlobalRef(o);
}

}  // namespace
