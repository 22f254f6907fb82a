// The edges of the legacy classes: what each construction attaches and
// creates along its chain of bases and which objects its Java constructor
// receives; results whose holder creates a Java object; members a model
// declares again, and those of its bases still reached through the bases'
// flat functions with the model's handle; bad input from C.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LegacyTestSupport.h"
#include "MemberTest.h"
#include "TestObjects.h"

namespace {

using legacy::lastError;
using legacy::model;
using legacy::Simulated;
using legacy::text;
using legacy::values;
using testing_support::CallLog;
using testing_support::Construction;
using testing_support::expectConstructions;
using testing_support::exactlyOf;
using testing_support::feature;
using testing_support::Global;
using testing_support::measure;
using testing_support::same;

constexpr const char* kUSBInterface = testing_support::kUSBInterface;

bool errorSays(const std::string& part) {
    return Ulvo_hasError() && std::string(Ulvo_getLastError()).find(part) != std::string::npos;
}

// ---------------------------------------------------------------- construction

// A model's chain: the spectrum producer and the spectrometer (abstract mirrors)
// attach and detach, USBSpectrometer and the model stay attached, and only the
// model level creates a Java object, of exactly its class (whose construction
// runs the stand-in's two recording superclass constructors first). Channels
// run the producer and the handler (attach, detach) and the channel level;
// features run USBFeature's plain default constructor. Plain default
// constructors of classes without a no-argument Java constructor create nothing.
TEST_F(Simulated, EachConstructionAttachesPerLevelAndOnlyTheMirrorsCreate) {
    testing_support::setSimulatedSpectrometers(4);
    Pemrick pemrick(0);
    VelmorUSB velmor(0);
    Coefficients coefficients;
    USBInterface usb = tk::bound<USBInterface>(kUSBInterface);
    const jobject p = pemrick.getObject(), v = velmor.getObject(), c = coefficients.getObject(), u = usb.getObject();

    const std::vector<Construction> rows = {
        {"Pemrick()", [] { return new Pemrick(); }, 4, 2, model("pemrick/Pemrick"), 3, {}},
        {"Pemrick_Create_1(3)", [] { return Pemrick_Create_1(3); }, 4, 2, model("pemrick/Pemrick"), 3, {{nullptr, "3"}}},
        {"Fendal(2)", [] { return new Fendal(2); }, 4, 2, model("fendal/Fendal"), 3, {{nullptr, "2"}}},
        {"Gorrin_Create", [] { return Gorrin_Create(); }, 4, 2, model("gorrin/Gorrin"), 3, {}},
        {"Halvek_Create_1(1)", [] { return Halvek_Create_1(1); }, 4, 2, model("halvek/Halvek"), 3, {{nullptr, "1"}}},
        {"Istren()", [] { return new Istren(); }, 4, 2, model("istren/Istren"), 3, {}},
        {"Hestle_Create_1(3)", [] { return Hestle_Create_1(3); }, 4, 2, model("hestle/Hestle"), 3, {{nullptr, "3"}}},
        {"Irlet_Create", [] { return Irlet_Create(); }, 4, 2, model("irlet/Irlet"), 3, {}},
        {"VelmorUSB_Create(3): (I)V", [] { return VelmorUSB_Create(3); }, 4, 2, model("velmorusb/VelmorUSB"), 3,
         {{nullptr, "3"}}},
        {"VelmorUSB_Create_1(): ()V", [] { return VelmorUSB_Create_1(); }, 4, 2, model("velmorusb/VelmorUSB"), 3, {}},
        {"IrletChannel()", [] { return new IrletChannel(); }, 4, 2, model("irlet/IrletChannel"), 0, {}},
        {"IrletChannel_Create_1", [&] { return IrletChannel_Create_1(&pemrick, &coefficients, 5); }, 4, 2,
         model("irlet/IrletChannel"), 3, {{p, ""}, {c, ""}, {nullptr, "5"}}},
        {"VelmorChannel_Create", [] { return VelmorChannel_Create(); }, 4, 2, model("velmorusb/VelmorChannel"), 0, {}},
        {"VelmorChannel(Spectrometer&, Coefficients&, int)", [&] { return new VelmorChannel(velmor, coefficients, 1); }, 4,
         2, model("velmorusb/VelmorChannel"), 3, {{v, ""}, {c, ""}, {nullptr, "1"}}},
        {"FlGatedImpl_Create", [] { return FlGatedImpl_Create(); }, 2, 0, feature("flgated/FlGatedImpl"), 0, {}},
        {"FlGatedImpl(USBInterface&, Pemrick&)", [&] { return new FlGatedImpl(usb, pemrick); }, 2, 0,
         feature("flgated/FlGatedImpl"), 1, {{u, ""}, {p, ""}}},
        {"MultiChannelImpl()", [] { return new MultiChannelImpl(); }, 2, 0,
         feature("multichannelprovider/MultiChannelImpl"), 0, {}},
        {"MultiChannelImpl_Create_1", [&] { return MultiChannelImpl_Create_1(&usb, &velmor, 1); }, 2, 0,
         feature("multichannelprovider/MultiChannelImpl"), 1, {{u, ""}, {v, ""}, {nullptr, "1"}}},
    };
    expectConstructions(rows);
}

// VelmorUSB caches its Java byte constant at construction, whichever
// constructor; it is the memory slot where the converter keeps its deep-well mode.
TEST_F(Simulated, VelmorUSBCachesItsByteConstant) {
    VelmorUSB* plain = VelmorUSB_Create_1();
    VelmorUSB opened(0);
    EXPECT_EQ(plain->DW_INFO_SLOT, 19);
    EXPECT_EQ(opened.DW_INFO_SLOT, 19);
    opened.setDeepWell(1);
    Wrapper wrapper;  // the facade reads the same device memory
    ASSERT_EQ(wrapper.openAllSpectrometers(), 1);
    EXPECT_STREQ(wrapper.getEEPromInfo(0, opened.DW_INFO_SLOT).getASCII(), "1");
    VelmorUSB_Destroy(plain);
}

// An empty channel or feature proxy stays empty until a bound one is assigned.
TEST_F(Simulated, EmptyProxiesRefuseCallsUntilABoundOneIsAssigned) {
    Pemrick pemrick(0);
    USBInterface usb = pemrick.getKeshUsb();
    FlGatedImpl empty;
    EXPECT_THROW(empty.getGateFrequency(), ulvo::UnboundProxyError);
    EXPECT_EQ(FlGatedImpl_getGateFrequency(&empty), 0);
    EXPECT_TRUE(errorSays("FlGatedImpl.getGateFrequency: the proxy holds no Java object")) << lastError();
    empty = FlGatedImpl(usb, pemrick);
    EXPECT_EQ(empty.getGateFrequency(), pemrick.getGateFrequency());

    VelmorChannel* channel = VelmorChannel_Create();
    EXPECT_EQ(VelmorChannel_isMaster(channel), 0);
    EXPECT_TRUE(errorSays("VelmorChannel.isMaster: the proxy holds no Java object")) << lastError();
    MultiChannelImpl* multi = MultiChannelImpl_Create();
    EXPECT_EQ(MultiChannelImpl_getNumberOfChannels(multi), 0);
    EXPECT_TRUE(errorSays("the proxy holds no Java object")) << lastError();
    IrletChannel* irletChannel = IrletChannel_Create();
    EXPECT_EQ(IrletChannel_getEndingWavelength(irletChannel), 0.0);
    EXPECT_TRUE(errorSays("IrletChannel.getEndingWavelength: the proxy holds no Java object")) << lastError();
    IrletChannel_Destroy(irletChannel);
    MultiChannelImpl_Destroy(multi);
    VelmorChannel_Destroy(channel);
}

// ---------------------------------------------------------------- result holders

// A result of a class with a public no-argument Java constructor is
// default-constructed first, which creates a Java object that the returned one
// replaces: one per status, endpoint, coefficient record or autonulling record,
// two per element of a coefficient array (the temporary run and the kept
// array). Results whose class has no such constructor create none. The flat
// twins make the same call.
TEST_F(Simulated, ResultHoldersCreateAThrowAwayJavaObjectPerCallWhereTheirClassHasOne) {
    Pemrick pemrick(0);
    Fendal fendal(0);
    Irlet irlet(0);
    VelmorUSB velmor(0);  // two channels present
    Spectrum none;
    struct Row {
        std::string what;
        std::function<void()> call;
        int javaObjects;
    };
    const std::vector<Row> rows = {
        {"Pemrick::getStatus", [&] { pemrick.getStatus(); }, 1},
        {"Pemrick::getEndpoint", [&] { pemrick.getEndpoint(1); }, 1},
        {"Pemrick::getWavelengthCalibrationCoefficients", [&] { pemrick.getWavelengthCalibrationCoefficients(); }, 2},
        {"VelmorUSB::getNonlinearityCoefficients (2 channels)", [&] { velmor.getNonlinearityCoefficients(); }, 4},
        {"VelmorUSB::readStatus", [&] { velmor.readStatus(); }, 1},
        {"VelmorUSB::getNewCoefficients", [&] { velmor.getNewCoefficients(1); }, 1},
        {"Fendal::getAutonullingConfiguration", [&] { fendal.getAutonullingConfiguration(); }, 1},
        {"Fendal::readAutonullingConfigurationFromSpectrometer",
         [&] { fendal.readAutonullingConfigurationFromSpectrometer(); }, 1},
        {"Pemrick::getKeshUsb", [&] { pemrick.getKeshUsb(); }, 0},
        {"Pemrick::getGUIFeatures", [&] { pemrick.getGUIFeatures(); }, 0},
        {"Pemrick::getExternalTriggerModes", [&] { pemrick.getExternalTriggerModes(); }, 0},
        {"Pemrick::getPlugIns", [&] { pemrick.getPlugIns(); }, 0},
        {"Fendal::getChannels", [&] { fendal.getChannels(); }, 0},
        {"Irlet::getSpectrum(Spectrum&)", [&] { irlet.getSpectrum(none); }, 0},
        {"Irlet::getSpectrum()", [&] { irlet.getSpectrum(); }, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(measure(r.call).javaInits, r.javaObjects);
    }

    // The flat twin: the caller's out-handle (made beforehand) ends bound, with
    // a reference of its own, to the object that Java returned.
    SpectrometerStatus* out = SpectrometerStatus_Create();
    EXPECT_EQ(measure([&] { Pemrick_getStatus(&pemrick, out); }).javaInits, 1);
    Global returned(CallLog::resultOf("getStatus"));
    EXPECT_TRUE(same(out->getObject(), returned.o));
    EXPECT_EQ(SpectrometerStatus_getNumPixels(out), 2048);
    CoefficientsArray* records = CoefficientsArray_Create();
    // Two per element in the call, and one per element that the caller's array's
    // setObjects default-constructs before binding it.
    EXPECT_EQ(measure([&] { VelmorUSB_getWavelengthCalibrationCoefficients(&velmor, records); }).javaInits, 6);
    EXPECT_EQ(CoefficientsArray_getLength(records), 2);
    CoefficientsArray_Destroy(records);
    SpectrometerStatus_Destroy(out);
}

// ---------------------------------------------------------------- members declared again

// Members that a model or channel declares again call the same Java method as
// its base's; the base's flat functions still reach them, and the hidden
// overloads, with the derived object's handle.
TEST_F(Simulated, BaseFlatFunctionsReachTheModelThroughItsHandle) {
    testing_support::setSimulatedSpectrometers(2);
    Pemrick* pemrick = Pemrick_Create_1(0);
    Hestle* hestle = Hestle_Create_1(0);
    Irlet* irlet = Irlet_Create_1(0);
    VelmorUSB* velmor = VelmorUSB_Create(0);
    ASSERT_TRUE(pemrick && hestle && irlet && velmor) << lastError();
    JString* a = JString_Create();
    JString* b = JString_Create();

    USBSpectrometer_toString(pemrick, a);
    Pemrick_toString(pemrick, b);
    EXPECT_STREQ(JString_getASCII(a), "Pemrick SIM00001");
    EXPECT_STREQ(JString_getASCII(a), JString_getASCII(b));
    USBSpectrometer_getName(pemrick, a);
    EXPECT_STREQ(JString_getASCII(a), "Pemrick");
    USBSpectrometer_setStrobeDelay(pemrick, 77);
    EXPECT_EQ(Pemrick_getStrobeDelay(pemrick), 77);

    Spectrometer_openSpectrometer(hestle, 1);  // the base's identifier, the model's Java method
    DoubleArray* w = DoubleArray_Create();
    Hestle_getWavelengths(hestle, 0, w);
    EXPECT_EQ(DoubleArray_getLength(w), 3648) << "spectrometer 1 is now open";
    EXPECT_EQ(Spectrometer_allowWriteToEEPROM(hestle, 0, 0), 0) << "the serial number's slot";
    EXPECT_EQ(Hestle_allowWriteToEEPROM(hestle, 4, 0), 1);

    USBSpectrometer_setIntegrationTime(velmor, 12345);  // hidden by VelmorUSB::setIntegrationTime
    EXPECT_EQ(Spectrometer_getActualIntegrationTime(velmor), 12345);
    VelmorUSB_setChannelMux(velmor, 1);
    EXPECT_EQ(VelmorUSB_getActualIntegrationTime(velmor), 12345) << "every channel took it";
    EXPECT_EQ(Spectrometer_getNumberOfChannels(velmor), 8);
    EXPECT_EQ(USBSpectrometer_getNumberOfPixels(velmor, 1), 1024) << "the bench on channel 1";

    Spectrum* none = Spectrum_Create();
    Spectrum* s = Spectrum_Create();
    USBSpectrometer_getSpectrum(irlet, none, s);
    DoubleArray* v = DoubleArray_Create();
    Spectrum_getSpectrum(s, v);
    EXPECT_EQ(DoubleArray_getLength(v), 2048);
    Irlet_getSpectrum_1(irlet, s);
    EXPECT_EQ(Spectrum_getNumberOfDarkPixels(s), 18);

    // IrletChannel declares only setCoefficients(); the flat function of the one
    // with a record is the base's.
    Coefficients* record = Coefficients_Create();
    IrletChannel* channel = IrletChannel_Create_1(irlet, record, 0);
    IrletChannel_getCoefficientsFromSpectrometer(channel);
    Coefficients* mine = Coefficients_Create_1(record);  // copy constructor: the same Java record
    Coefficients* other = Coefficients_Create();
    Coefficients_setWlCoefficients(other, w);  // spectrometer 1's wavelengths as a nonsense polynomial
    Coefficients_setWlIntercept(other, 321.0);
    SpectrometerChannel_setCoefficients(channel, other);
    Coefficients* got = Coefficients_Create();
    SpectrometerChannel_getCoefficients(channel, got);
    EXPECT_TRUE(same(got->getObject(), other->getObject()));
    EXPECT_TRUE(same(mine->getObject(), record->getObject()));
    Coefficients_setWlCoefficients(other, nullptr);
    EXPECT_EQ(Ulvo_hasError(), 1) << "a null argument pointer is refused";
    IrletChannel_setWavelengthCalibration(channel);
    Irlet_getWavelengths(irlet, 0, w);
    EXPECT_DOUBLE_EQ(DoubleArray_getDoubleValues(w)[0], 321.0);
    EXPECT_DOUBLE_EQ(SpectrometerChannel_getWavelength(channel, 0), 321.0);

    for (Coefficients* x : {record, mine, other, got}) Coefficients_Destroy(x);
    SpectrometerChannel_Destroy(channel);  // a base's Destroy deletes the whole channel
    Spectrum_Destroy(none);
    Spectrum_Destroy(s);
    DoubleArray_Destroy(v);
    DoubleArray_Destroy(w);
    JString_Destroy(a);
    JString_Destroy(b);
    Spectrometer_Destroy(velmor);
    Irlet_Destroy(irlet);
    Hestle_Destroy(hestle);
    Pemrick_Destroy(pemrick);
}

// The same calls on a Fendal and a Halvek (one member list, taken from one
// description) reach two different Java classes.
TEST_F(Simulated, FendalAndHalvekShareTheirMembersButNotTheirClass) {
    struct Row {
        std::function<USBSpectrometer*()> open;
        std::function<int(USBSpectrometer*)> pixels;
        std::string path;
    };
    const std::vector<Row> rows = {
        {[] { return Fendal_Create_1(0); }, [](USBSpectrometer* h) { return Fendal_getNumberOfPixels(static_cast<Fendal*>(h)); },
         model("fendal/Fendal")},
        {[] { return Halvek_Create_1(0); }, [](USBSpectrometer* h) { return Halvek_getNumberOfPixels(static_cast<Halvek*>(h)); },
         model("halvek/Halvek")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        USBSpectrometer* h = r.open();
        CallLog::clear();
        EXPECT_EQ(r.pixels(h), 2048);
        Global self(CallLog::selfOf("getNumberOfPixels"));
        EXPECT_TRUE(exactlyOf(self.o, r.path));
        USBSpectrometer_Destroy(h);
    }
}

// ---------------------------------------------------------------- bad input from C

TEST_F(Simulated, BadInputFromCIsAClearErrorNeverACrash) {
    DoubleArray* out = DoubleArray_Create();
    const double one = 1.0;
    DoubleArray_setValues(out, &one, 1);

    Pemrick_getWavelengths(nullptr, 0, out);
    EXPECT_TRUE(errorSays("Pemrick_getWavelengths: null handle")) << lastError();
    EXPECT_EQ(DoubleArray_getLength(out), 1) << "the out-handle is left as it was";
    Pemrick_Destroy(nullptr);
    VelmorUSB_Destroy(nullptr);

    Pemrick* p = Pemrick_Create_1(0);
    Pemrick_getWavelengths(p, 3, out);
    EXPECT_TRUE(errorSays("IndexOutOfBoundsException")) << lastError();
    EXPECT_EQ(DoubleArray_getLength(out), 1);
    Pemrick_getStatus(p, nullptr);
    EXPECT_EQ(Ulvo_hasError(), 1) << "a null out-handle";
    USBEndpointDescriptor* endpoint = USBEndpointDescriptor_Create();
    Pemrick_getEndpoint(p, 4, endpoint);
    EXPECT_TRUE(errorSays("endpoint 4 out of range")) << lastError();
    Pemrick_setGateFrequency(p, 3);
    EXPECT_TRUE(errorSays("gate frequency 3 out of range")) << lastError();
    CoefficientsArray* empty = CoefficientsArray_Create();
    Pemrick_setWavelengthCalibrationCoefficients(p, empty);
    EXPECT_TRUE(errorSays("one per channel, got 0")) << "an empty array arrives as a Java array of length 0: "
                                                     << lastError();
    DoubleArray* none = DoubleArray_Create();
    Pemrick_setIrradianceCalibrationFactors(p, none);
    EXPECT_TRUE(errorSays("got 0")) << lastError();

    // A model made without a number opens nothing until told to.
    Fendal* f = Fendal_Create();
    SpectrometerStatus* status = SpectrometerStatus_Create();
    Fendal_getStatus(f, status);
    EXPECT_TRUE(errorSays("Fendal is not open")) << lastError();
    Fendal_openSpectrometer(f, 0);
    Fendal_getStatus(f, status);
    EXPECT_EQ(Ulvo_hasError(), 0) << lastError();

    // The number goes to Java unchanged; Java refuses a spectrometer that is not there.
    CallLog::clear();
    EXPECT_EQ(Fendal_Create_1(-1), nullptr);
    EXPECT_TRUE(errorSays("no spectrometer number -1")) << lastError();
    Global arg(CallLog::argOf("<init>", 0));
    EXPECT_EQ(testing_support::toString(arg.o), "-1");
    EXPECT_EQ(VelmorUSB_Create(1), nullptr) << "one simulated spectrometer";

    // Booleans cross as 0 or 1 whatever the short was.
    VelmorUSB* v = VelmorUSB_Create(0);
    VelmorUSB_setChannelPresent(v, 2, 7);
    VelmorUSB_setChannelStatus(v, 1, -1);
    EXPECT_EQ(VelmorUSB_isChannelPresent(v, 2), 1);
    IntArray* indices = IntArray_Create();
    VelmorUSB_getChannelIndices(v, indices);
    EXPECT_EQ(IntArray_getLength(indices), 3);
    VelmorUSB_setChannelMux(v, 9);
    EXPECT_TRUE(errorSays("channel 9 out of range")) << lastError();

    IntArray_Destroy(indices);
    VelmorUSB_Destroy(v);
    SpectrometerStatus_Destroy(status);
    Fendal_Destroy(f);
    DoubleArray_Destroy(none);
    CoefficientsArray_Destroy(empty);
    USBEndpointDescriptor_Destroy(endpoint);
    Pemrick_Destroy(p);
    DoubleArray_Destroy(out);
}

}  // namespace
