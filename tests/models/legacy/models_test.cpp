// The legacy models as their users see them: each model opened through its own
// class reads a spectrum with its wavelengths and keeps the calibration
// written through it; the gating feature of Pemrick, the multichannel
// converter of VelmorUSB with its channels, the Irlet channel, plug-ins,
// status, autonulling records and the bus exchanges.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "LegacyTestSupport.h"
#include "MemberTest.h"
#include "TestObjects.h"

namespace {

using legacy::lastError;
using legacy::Simulated;
using legacy::text;
using legacy::values;
using testing_support::CallLog;
using testing_support::Global;
using testing_support::isInstance;
using testing_support::same;

// The flat functions of the road below, per model.
template <typename M>
struct Flat;
// Specialises Flat<M> with the channel count, the class name as a string, an opener through the
// given create function, and the flat wavelength and calibration functions. The typed tests can
// then drive every model through one generic path. name comes from #M, so it equals the class name
// that getName is expected to return.
#define FLAT_ROAD(M, OPEN_AT, CHANNELS)                                                                  \
    template <>                                                                                          \
    struct Flat<M> {                                                                                     \
        static constexpr int channels = CHANNELS;                                                        \
        static constexpr const char* name = #M;                                                          \
        static M* openAt(int n) { return OPEN_AT(n); }                                                   \
        static void destroy(M* h) { M##_Destroy(h); }                                                    \
        static void wavelengths(M* h, int c, DoubleArray* out) { M##_getWavelengths(h, c, out); }        \
        static void get(M* h, CoefficientsArray* out) { M##_getWavelengthCalibrationCoefficients(h, out); } \
        static void set(M* h, CoefficientsArray* a) { M##_setWavelengthCalibrationCoefficients(h, a); }   \
        static void write(M* h, CoefficientsArray* a) { M##_writeWavelengthCoefficientsToSpectrometer(h, a); } \
        static void read(M* h, CoefficientsArray* out) {                                                 \
            M##_readWavelengthCalibrationCoefficientsFromSpectrometer(h, out);                           \
        }                                                                                                \
    }
// Each of the single-channel models opens through its _Create_1 function, which takes the
// spectrometer number.
FLAT_ROAD(Pemrick, Pemrick_Create_1, 1);
FLAT_ROAD(Fendal, Fendal_Create_1, 1);
FLAT_ROAD(Gorrin, Gorrin_Create_1, 1);
FLAT_ROAD(Halvek, Halvek_Create_1, 1);
FLAT_ROAD(Istren, Istren_Create_1, 1);
FLAT_ROAD(Hestle, Hestle_Create_1, 1);
FLAT_ROAD(Irlet, Irlet_Create_1, 1);
FLAT_ROAD(VelmorUSB, VelmorUSB_Create, 2);  // (I)V comes first; the converter starts with two benches

template <typename M>
class EachModel : public Simulated {};
using Models = ::testing::Types<Pemrick, Fendal, Gorrin, Halvek, Istren, Hestle, Irlet, VelmorUSB>;
// Each TYPED_TEST below runs once for each of the eight types in Models, with TypeParam set to
// that model.
TYPED_TEST_SUITE(EachModel, Models);

// Spectrometer number 0 of the simulation: 2048 pixels from about 199.7 nm,
// 18 of them masked, an emission lamp in front of the slit.
TYPED_TEST(EachModel, OpensThroughItsOwnClassAndReadsASpectrumWithItsWavelengths) {
    // Opens simulated spectrometer number 0.
    TypeParam m(0);
    EXPECT_EQ(text(m.getName()), Flat<TypeParam>::name);
    // toString is expected to be the class name followed by a space and the serial string shown.
    EXPECT_EQ(text(m.toString()), std::string(Flat<TypeParam>::name) + " SIM00001");
    // Both overloads are members of the model, whichever class of its chain declares each.
    EXPECT_EQ(m.getNumberOfPixels(), m.getNumberOfPixels(0));
    EXPECT_EQ(m.getNumberOfDarkPixels(), m.getNumberOfDarkPixels(0));

    // values copies the Java array into a std::vector, so the standard algorithms can run on it.
    const std::vector<double> w = values(m.getWavelengths(0));
    ASSERT_EQ(w.size(), 2048u);
    EXPECT_NEAR(w.front(), 199.73, 0.01);
    // is_sorted alone allows equal neighbours. Adding "no adjacent equal pair" makes the check one
    // of strict increase.
    EXPECT_TRUE(std::is_sorted(w.begin(), w.end()) && std::adjacent_find(w.begin(), w.end()) == w.end())
        << "wavelengths rise from pixel to pixel";

    // Sets the integration time before the spectrum is read.
    m.setIntegrationTime(10000);
    Spectrum none;  // binds nothing: the model makes the spectrum
    Spectrum s = m.getSpectrum(none);
    ASSERT_NE(s.getObject(), nullptr);
    EXPECT_EQ(none.getObject(), nullptr) << "the argument proxy is not rebound";
    const std::vector<double> v = values(s.getSpectrum());
    ASSERT_EQ(v.size(), w.size());
    // Averaging v[0]..v[17] as the dark level relies on the 18 masked pixels being at the front of
    // the array.
    EXPECT_EQ(s.getNumberOfDarkPixels(), 18);
    const double dark = std::accumulate(v.begin(), v.begin() + 18, 0.0) / 18;
    // The brightest unmasked pixel must exceed that average by more than 1000. For example, a dark
    // level of 1500 needs a peak above 2500.
    EXPECT_GT(*std::max_element(v.begin() + 18, v.end()), dark + 1000) << "the lamp's lines stand out of the dark level";
    // No pixel of this spectrum is saturated at this integration time.
    EXPECT_EQ(s.isSaturated(), 0);
}

// Through the flat functions: a calibration set through the model is in use at
// once while the memory keeps the old one until it is written; a new model
// object opened on the same spectrometer loads what was written.
TYPED_TEST(EachModel, CalibrationWrittenThroughTheModelIsReadBack) {
    using F = Flat<TypeParam>;
    // A null handle means the create call failed. lastError supplies the message for the
    // assertion.
    TypeParam* h = F::openAt(0);
    ASSERT_NE(h, nullptr) << lastError();
    CoefficientsArray* records = CoefficientsArray_Create();
    F::get(h, records);
    // There is one record per channel: 1 for most models and 2 for VelmorUSB.
    ASSERT_EQ(CoefficientsArray_getLength(records), F::channels);
    Coefficients* first = Coefficients_Create();
    CoefficientsArray_getElementAt(records, 0, first);
    const double factory = Coefficients_getWlIntercept(first);
    Coefficients_setWlIntercept(first, factory + 1.25);  // the array element shares the Java record

    // The wavelength of pixel 0 is expected to equal the intercept. With a factory intercept of
    // 199.73, the first wavelength reads 200.98 right after the set, before anything is written.
    F::set(h, records);
    DoubleArray* w = DoubleArray_Create();
    F::wavelengths(h, 0, w);
    ASSERT_GT(DoubleArray_getLength(w), 0);
    EXPECT_DOUBLE_EQ(DoubleArray_getDoubleValues(w)[0], factory + 1.25) << "in use at once";
    CoefficientsArray* stored = CoefficientsArray_Create();
    // Reading from the spectrometer memory must still give the factory intercept, because set
    // alone does not write.
    F::read(h, stored);
    // The record object first is reused to take element 0 of the stored array.
    CoefficientsArray_getElementAt(stored, 0, first);
    EXPECT_DOUBLE_EQ(Coefficients_getWlIntercept(first), factory) << "the memory keeps the old calibration";

    // After the write, a second handle on the same spectrometer 0 must load the new calibration
    // when it is opened.
    F::write(h, records);
    TypeParam* again = F::openAt(0);
    F::wavelengths(again, 0, w);
    EXPECT_DOUBLE_EQ(DoubleArray_getDoubleValues(w)[0], factory + 1.25) << "loaded from the memory when opened";
    F::read(again, stored);
    CoefficientsArray_getElementAt(stored, 0, first);
    EXPECT_DOUBLE_EQ(Coefficients_getWlIntercept(first), factory + 1.25);
    // No flat call above may leave an error pending.
    EXPECT_EQ(Ulvo_hasError(), 0) << lastError();

    Coefficients_Destroy(first);
    CoefficientsArray_Destroy(stored);
    CoefficientsArray_Destroy(records);
    DoubleArray_Destroy(w);
    USBSpectrometer_Destroy(again);  // a base's Destroy deletes the whole model
    F::destroy(h);
}

// The nonlinearity polynomial and the stray-light value of a channel, set and
// read back, also through the coefficient records.
TYPED_TEST(EachModel, NonlinearityAndStrayLightOfAChannel) {
    TypeParam m(0);
    // Three terms make a polynomial of order 2, which is what getNlOrder must report for channel
    // 0's record.
    const double poly[] = {1.0, -2.0e-6, 4.0e-12};
    DoubleArray nl(poly, 3);
    m.setNonlinearityCoefficientsSingleChannel(nl, 0);
    EXPECT_EQ(values(m.getNonlinearityCoefficientsSingleChannel(0)), std::vector<double>(poly, poly + 3));
    CoefficientsArray records = m.getNonlinearityCoefficients();
    EXPECT_EQ(records.getObjects()[0].getNlOrder(), 2);

    // The stray-light value is checked both through the per-channel getter and through the
    // coefficient records.
    m.setStrayLight(2.5, 0);
    EXPECT_DOUBLE_EQ(m.getStrayLight(0), 2.5);
    EXPECT_DOUBLE_EQ(m.getStrayLightCorrectionCoefficient().getObjects()[0].getStrayLight(), 2.5);
    // The channel index is past the last one: 6 for single-channel models and 7 for VelmorUSB. The
    // call must raise a JavaException, not return a value.
    EXPECT_THROW(m.getStrayLight(Flat<TypeParam>::channels + 5), ulvo::JavaException) << "no such channel";
}

// ---------------------------------------------------------------- status

TEST_F(Simulated, StatusOfTheModelsThatReportIt) {
    // Pairs a model's name with a function that sets the integration time, reads one spectrum and
    // returns that model's status.
    struct Row {
        std::string model;
        std::function<SpectrometerStatus(int micros)> statusAfter;  // sets the time, reads a spectrum, asks
    };
    // A generic lambda, so one body serves all four model types.
    auto road = [](auto& m, int micros) {
        m.setIntegrationTime(micros);
        Spectrum none;
        m.getSpectrum(none);
    };
    Pemrick p(0);
    Fendal f(0);
    Irlet i(0);
    VelmorUSB v(0);
    // The lambdas capture the models by reference, and all four outlive the loop. VelmorUSB
    // answers through readStatus instead of getStatus.
    const std::vector<Row> rows = {
        {"Pemrick", [&](int t) { road(p, t); return p.getStatus(); }},
        {"Fendal", [&](int t) { road(f, t); return f.getStatus(); }},
        {"Irlet", [&](int t) { road(i, t); return i.getStatus(); }},
        {"VelmorUSB", [&](int t) { road(v, t); return v.readStatus(); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.model);
        // 25000 µs must come back unchanged in the status, together with 2048 pixels, data ready
        // and not failed.
        SpectrometerStatus s = r.statusAfter(25000);
        EXPECT_EQ(s.getIntegrationTime(), 25000);
        EXPECT_EQ(s.getNumPixels(), 2048);
        EXPECT_EQ(s.isDataReady(), 1);
        EXPECT_EQ(s.isFailed(), 0);
    }
    // The integration time is read back through each model's own member. Fendal has no such check
    // here.
    EXPECT_EQ(p.readIntegrationTime(), 25000);
    EXPECT_EQ(i.readIntegrationTime(), 25000);
    EXPECT_EQ(v.getActualIntegrationTime(), 25000);
}

// ---------------------------------------------------------------- Pemrick's gate

TEST_F(Simulated, PemrickGatesThroughItsOwnMembersAndThroughItsGatingFeature) {
    Pemrick model(0);
    EXPECT_EQ(model.isFlGated(), 1);
    USBInterface usb = model.getKeshUsb();
    // Two calls to getKeshUsb must yield the same Java object.
    EXPECT_TRUE(same(usb.getObject(), model.getKeshUsb().getObject())) << "one transport object per model";
    FlGatedImpl gating(usb, model);
    EXPECT_EQ(gating.getGateMinimum(), model.getGateMinimum());
    EXPECT_EQ(gating.getGateMaximum(), model.getGateMaximum());
    EXPECT_EQ(gating.getGateIncrement(), model.getGateIncrement());

    GateDelayListener listener =
        tk::bound<GateDelayListener>("com/corvane/ulvodriver/features/flgated/GateDelayListener");
    model.addGateDelayListener(listener);
    // The log is cleared after the listener is added, so the count below covers only the
    // setGateFrequency call.
    CallLog::clear();
    gating.setGateFrequency(500);
    EXPECT_EQ(model.getGateFrequency(), 500) << "the feature and the model share the gate";
    EXPECT_EQ(CallLog::count("gateDelayValueChanged"), 1);
    // The first argument of the listener call is wrapped in a Global so that it can be converted
    // to text.
    Global delay(CallLog::argOf("gateDelayValueChanged", 0));
    // The reported delay is 1,000,000 µs / 500 = 2000 µs.
    EXPECT_EQ(testing_support::toString(delay.o), "2000") << "µs from one gate to the next";

    // 505 is rejected because it is not a multiple of the gate increment.
    EXPECT_THROW(model.setGateFrequency(505), ulvo::JavaException) << "not a multiple of the increment";
    // One increment above the maximum is the smallest value out of range on that side.
    EXPECT_THROW(gating.setGateFrequency(model.getGateMaximum() + model.getGateIncrement()), ulvo::JavaException);
    EXPECT_EQ(gating.getGateFrequency(), 500) << "a refused frequency changes nothing";
    gating.removeGateDelayListener(listener);
    CallLog::clear();
    // Set through the model after the listener was removed through the feature, so no notification
    // may arrive.
    model.setGateFrequency(1000);
    EXPECT_EQ(CallLog::count("gateDelayValueChanged"), 0) << "removed through the feature";

    // The model's GUI features include its gating feature.
    GUIProviderArray gui = model.getGUIFeatures();
    // Counts how many of the model's GUI features are FlGatedImpl instances. Exactly one is
    // expected.
    int gated = 0;
    for (int k = 0; k < gui.getLength(); ++k)
        gated += isInstance(gui.getObjects()[k].getObject(), "com/corvane/ulvodriver/features/flgated/FlGatedImpl");
    EXPECT_EQ(gated, 1);
    JStringArray names = gating.getFeatureGUIClassnames();
    ASSERT_EQ(names.getLength(), 1);
    EXPECT_STREQ(names.getElementAt(0).getASCII(), "com.corvane.ulvodriver.features.flgated.FlGatedGUIProvider");
}

// ---------------------------------------------------------------- VelmorUSB's converter

TEST_F(Simulated, VelmorUSBConvertsSeveralChannelsEachWithItsOwnBench) {
    VelmorUSB converter(0);
    // The converter has 8 channel slots. Only slots 0 and 1 are present at the start, and both are
    // enabled.
    EXPECT_EQ(converter.getNumberOfChannels(), 8);
    EXPECT_EQ(values(converter.getChannelsPresent()), (std::vector<short>{1, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(values(converter.getChannelIndices()), (std::vector<int>{0, 1}));
    // The two benches must report different wavelength arrays.
    EXPECT_NE(values(converter.getWavelengths(0)), values(converter.getWavelengths(1))) << "two benches";

    USBInterface usb = tk::bound<USBInterface>("com/corvane/ulvodriver/interfaces/USBInterface");
    // The feature wraps the converter with index 0. Changes made through it must show on the
    // converter.
    MultiChannelImpl feature(usb, converter, 0);
    MultiChannelListener listener =
        tk::bound<MultiChannelListener>("com/corvane/ulvodriver/features/multichannelprovider/MultiChannelListener");
    feature.addChannelListener(listener);
    CallLog::clear();
    // Making slot 3 present brings one addChannel call, a third calibration record and three
    // enabled channels.
    feature.setChannelPresent(3, 1);
    EXPECT_EQ(CallLog::count("addChannel"), 1) << "listeners hear of the new channel";
    EXPECT_EQ(converter.isChannelPresent(3), 1) << "the feature and the model share the converter";
    EXPECT_EQ(converter.getWavelengthCalibrationCoefficients().getLength(), 3) << "one record per present channel";
    EXPECT_EQ(converter.getNumberOfEnabledChannels(), 3);

    // Disabling channel 1 removes it from the index list, leaving {0, 3}. It stays present.
    converter.setChannelStatus(1, 0);
    EXPECT_EQ(values(feature.getChannelIndices()), (std::vector<int>{0, 3}));
    converter.setChannelMux(1);
    // Reading a spectrum with the multiplexer on a disabled channel raises an exception.
    EXPECT_THROW(converter.getSpectrum(), ulvo::JavaException) << "the multiplexer's channel is disabled";
    converter.setChannelMux(3);
    // The spectrum length must match channel 3's own pixel count.
    const int pixels3 = converter.getWavelengths(3).getLength();
    EXPECT_EQ(converter.getSpectrum().getSpectrum().getLength(), pixels3) << "spectra of the selected channel";
    EXPECT_THROW(converter.setChannelMux(5), ulvo::JavaException) << "channel 5 is not present";

    CallLog::clear();
    // Removing slot 3 brings one removeChannel call. The two present channels, 0 and the disabled
    // 1, remain.
    feature.setChannelPresent(3, 0);
    EXPECT_EQ(CallLog::count("removeChannel"), 1);
    EXPECT_EQ(converter.getChannels().getLength(), 2);
    // Channel 0 cannot be made absent, and index 8 is past the 8 slots 0..7.
    EXPECT_THROW(converter.setChannelPresent(0, 0), ulvo::JavaException) << "the master bench stays";
    EXPECT_THROW(converter.isChannelPresent(8), ulvo::JavaException);
}

TEST_F(Simulated, VelmorUSBDeepWellModeKeepsItsMinimumAndIsRemembered) {
    VelmorUSB converter(0);
    // 5000 µs lies below the deep-well minimum (asserted next), so switching deep well on must
    // raise it.
    converter.setIntegrationTime(5000);
    AcquisitionPropertiesListener properties =
        tk::bound<AcquisitionPropertiesListener>("com/corvane/ulvodriver/interfaces/AcquisitionPropertiesListener");
    UlvoDriverDispatchListener dispatch =
        tk::bound<UlvoDriverDispatchListener>("com/corvane/ulvodriver/interfaces/UlvoDriverDispatchListener");
    converter.addAcquisitionPropertiesListener(properties);
    converter.addUlvoDriverDispatchListener(dispatch);
    const int minimum = converter.getDeepWellMinimumIntegrationTime();
    ASSERT_GT(minimum, 5000);

    CallLog::clear();
    // Switching deep well on lifts the actual time to the minimum and fires one properties-change
    // event.
    converter.setDeepWell(1);
    EXPECT_EQ(converter.isDeepWell(), 1);
    EXPECT_EQ(converter.getActualIntegrationTime(), minimum) << "raised to the deep-well minimum";
    EXPECT_EQ(CallLog::count("acquisitionPropertiesChange"), 1);
    // One microsecond under the minimum is refused. The refusal reaches the dispatch listener,
    // whose second argument carries the refused value.
    EXPECT_THROW(converter.setIntegrationTime(minimum - 1), ulvo::JavaException);
    EXPECT_EQ(CallLog::count("dispatchError"), 1) << "the refusal is dispatched";
    Global value(CallLog::argOf("dispatchError", 1));
    EXPECT_EQ(testing_support::toString(value.o), std::to_string(minimum - 1));

    // A new object on the same spectrometer reads deep well as on. Switching it off through a
    // feature on that object must show on the object.
    VelmorUSB again(0);
    EXPECT_EQ(again.isDeepWell(), 1) << "kept in the converter's memory";
    USBInterface usb = tk::bound<USBInterface>("com/corvane/ulvodriver/interfaces/USBInterface");
    MultiChannelImpl feature(usb, again, 0);
    feature.setDeepWellStatus(0);
    EXPECT_EQ(again.isDeepWell(), 0);
}

TEST_F(Simulated, VelmorChannelsReadTheirBench) {
    VelmorUSB converter(0);
    Coefficients record = converter.getNewCoefficients(1);
    VelmorChannel channel(converter, record, 1);
    const std::vector<double> w = values(channel.getAllWavelengths());
    EXPECT_EQ(w, values(converter.getWavelengths(1)));
    EXPECT_DOUBLE_EQ(channel.getWavelength(7), w[7]);
    // Deep-well index k averages pixels 2k and 2k+1. For example, index 3 gives (w[6] + w[7]) / 2.
    EXPECT_DOUBLE_EQ(channel.getDeepWellWavelength(3), (w[6] + w[7]) / 2) << "deep well reads pixel pairs";
    EXPECT_EQ(channel.isMaster(), 0);
    EXPECT_EQ(channel.getSpectrum().getSpectrum().getLength(), static_cast<int>(w.size()));

    // A changed record applied through the channel moves the bench's wavelengths.
    record.setWlIntercept(record.getWlIntercept() + 3.0);
    channel.setWavelengthCalibration();
    EXPECT_DOUBLE_EQ(converter.getWavelengths(1).getDoubleValues()[0], w[0] + 3.0);
    // Reloading from the bench's memory writes the intercept back into the same record, so it
    // equals the old w[0] again.
    channel.getCoefficientsFromSpectrometer();
    EXPECT_DOUBLE_EQ(record.getWlIntercept(), w[0]) << "reloaded from the bench's memory into the caller's record";

    // A channel object handed to the converter becomes its channel.
    channel.setEnabled(0);
    SpectrometerChannel asChannel(channel);
    SpectrometerChannelArray list(&asChannel, 1);
    converter.setChannels(list);
    EXPECT_EQ(values(converter.getChannelIndices()), (std::vector<int>{0})) << "its flag is the converter's";
    // An empty list leaves the converter with its two channels.
    SpectrometerChannelArray empty;
    converter.setChannels(empty);  // an empty list changes nothing
    EXPECT_EQ(converter.getChannels().getLength(), 2);
    // A second converter object on spectrometer 0. Its channel counts as foreign to the first
    // converter, and setChannels must refuse it.
    VelmorUSB other(0);
    VelmorChannel foreign(other, record, 2);
    SpectrometerChannel foreignChannel(foreign);
    SpectrometerChannelArray wrong(&foreignChannel, 1);
    EXPECT_THROW(converter.setChannels(wrong), ulvo::JavaException) << "a channel of another converter";
}

// ---------------------------------------------------------------- Irlet and its channel

TEST_F(Simulated, IrletChannelCarriesTheCallersRecord) {
    Irlet irlet(0);
    // The record holds zeros until getCoefficientsFromSpectrometer fills it.
    Coefficients record;  // zeros until loaded
    IrletChannel channel(irlet, record, 0);
    channel.getCoefficientsFromSpectrometer();
    const double c0 = record.getWlIntercept();
    // The loaded intercept equals the wavelength of pixel 0, and the ending wavelength equals the
    // last pixel's.
    EXPECT_DOUBLE_EQ(c0, irlet.getWavelengths(0).getDoubleValues()[0]);
    const std::vector<double> w = values(irlet.getWavelengths(0));
    EXPECT_DOUBLE_EQ(channel.getEndingWavelength(), w.back());

    // Two below the loaded intercept, applied through setCoefficients, moves pixel 0's wavelength
    // by the same amount.
    record.setWlIntercept(c0 - 2.0);
    channel.setCoefficients();
    EXPECT_DOUBLE_EQ(irlet.getWavelengths(0).getDoubleValues()[0], c0 - 2.0);

    // The model's own channel is an IrletChannel too.
    SpectrometerChannelArray channels = irlet.getChannels();
    ASSERT_EQ(channels.getLength(), 1);
    // exactlyOf requires the model's own channel to be exactly the IrletChannel class.
    EXPECT_TRUE(testing_support::exactlyOf(channels.getObjects()[0].getObject(),
                                           legacy::model("irlet/IrletChannel")));
    // Irlet has a single channel, so channel 1 raises an exception on first use.
    EXPECT_THROW(IrletChannel(irlet, record, 1).getEndingWavelength(), ulvo::JavaException) << "one channel";
}

// ---------------------------------------------------------------- plug-ins, buses, autonulling

TEST_F(Simulated, PlugInsFoundOnTheAccessoryConnector) {
    // The simulation is widened to three spectrometers so that number 2 exists.
    testing_support::setSimulatedSpectrometers(3);  // number 2 has the plug-in lamps
    Hestle lamps(2);
    Fendal none(0);
    EXPECT_EQ(lamps.getNumberOfPlugIns(), 2);
    EXPECT_EQ(none.getNumberOfPlugIns(), 0);
    // Plug-ins are numbered from 0. Index 2 and index -1 answer 0 instead of raising an exception.
    EXPECT_EQ(lamps.isPlugInDetected(1), 1);
    EXPECT_EQ(lamps.isPlugInDetected(2), 0);
    EXPECT_EQ(lamps.isPlugInDetected(-1), 0);
    USBProductInfo ids;  // the plug-ins' identification bytes
    EXPECT_EQ(values(lamps.initializePlugIns()),
              (std::vector<char>{static_cast<char>(ids.LOTREL_ID), static_cast<char>(ids.MEVIK_UV_ID)}));
    // A second initializePlugIns call must return the same two identification bytes, given here as
    // literals.
    EXPECT_EQ(values(lamps.initializePlugIns()), (std::vector<char>{0x2C, 0x2D}));
    SpectrometerPlugInArray plugIns = lamps.getPlugIns();
    ASSERT_EQ(plugIns.getLength(), 2);
    EXPECT_STREQ(plugIns.getObjects()[0].getName().getASCII(), "USB-LOTREL");
    // Each plug-in refers back to the very Java object of the model that found it.
    EXPECT_TRUE(same(plugIns.getObjects()[1].getUSBSpectrometer().getObject(), lamps.getObject()));
    EXPECT_EQ(none.getPlugIns().getLength(), 0) << "no plug-in: an empty array";
}

TEST_F(Simulated, BusExchangesLeaveTheCallersBuffersAlone) {
    Pemrick m(0);
    // The first byte addresses the device's memory and the rest is data. Writing all three stores
    // 0x41 and 0x42 at 0x10.
    const char out[] = {0x10, 0x41, 0x42};
    CharArray write(out, 3);
    // The write returns the number of bytes sent, and the caller's array keeps its contents.
    EXPECT_EQ(m.setI2CBytes(0x50, 3, write), 3);
    EXPECT_EQ(values(write), (std::vector<char>(out, out + 3)));
    // Writing only the address byte 0x10 sets the read position, so the 2-byte read returns 0x41
    // and 0x42.
    CharArray pointer(out, 1);
    m.setI2CBytes(0x50, 1, pointer);
    EXPECT_EQ(values(m.getI2CBytes(0x50, 2)), (std::vector<char>{0x41, 0x42})) << "the memory at 0x10";
    // Address 0x51 has no device, and the write returns -1.
    EXPECT_EQ(m.setI2CBytes(0x51, 1, pointer), -1) << "no device answers there";

    CharArray first(out, 3);
    // The first SPI transfer returns zeros. Each transfer returns the start of the one before it,
    // so the second returns 0x10 and 0x41.
    EXPECT_EQ(values(m.getSPIBytes(first, 2)), (std::vector<char>{0, 0}));
    CharArray second(out + 1, 2);
    EXPECT_EQ(values(m.getSPIBytes(second, 2)), (std::vector<char>{0x10, 0x41})) << "the previous transfer comes back";
    EXPECT_EQ(values(second), (std::vector<char>(out + 1, out + 3)));

    // With two spectrometers, number 1 exists. It has no SPI bus, so any SPI transfer on it raises
    // an exception.
    testing_support::setSimulatedSpectrometers(2);
    Pemrick cooled(1);  // spectrometer 1 has no SPI bus
    EXPECT_THROW(cooled.getSPIBytes(first, 1), ulvo::JavaException);
}

// Takes any model with the autonulling members and runs the same record round trip on it.
template <typename M>
void autonullingOnTheCallersRecord(M& model) {
    AutonullingConfiguration factory = model.readAutonullingConfigurationFromSpectrometer();
    EXPECT_EQ(factory.getEnabled(), 1);
    // The factory record is enabled, with a saturation value of 65535.
    EXPECT_EQ(factory.getSaturationValue(), 65535.0) << "the detector's full scale";
    AutonullingConfiguration mine(1, 0, 300, 60000.0);
    model.setAutonullingConfiguration(mine);
    // The getter returns the caller's own Java object, not a copy.
    EXPECT_TRUE(same(model.getAutonullingConfiguration().getObject(), mine.getObject())) << "not copied";
    // Until the write, reading from the spectrometer still returns the factory record object.
    EXPECT_TRUE(same(model.readAutonullingConfigurationFromSpectrometer().getObject(), factory.getObject()))
        << "not yet written";
    model.writeAutonullingConfigurationToSpectrometer();
    EXPECT_TRUE(same(model.readAutonullingConfigurationFromSpectrometer().getObject(), mine.getObject()));
    model.setAutonullingScanValue(4000);
    EXPECT_EQ(model.getAutonullingScanValue(), 4000);
    // Status 2 is refused, and the scan status stays 0.
    EXPECT_THROW(model.setAutonullingScanStatus(2), ulvo::JavaException);
    EXPECT_EQ(model.getAutonullingScanStatus(), 0);
}

TEST_F(Simulated, AutonullingWorksOnTheCallersRecord) {
    // Two simulated spectrometers let the Halvek open on number 1 while the Fendal uses number 0.
    testing_support::setSimulatedSpectrometers(2);
    Fendal f(0);
    autonullingOnTheCallersRecord(f);
    Halvek h(1);  // device 0 now keeps the Fendal's record
    autonullingOnTheCallersRecord(h);
}

}  // namespace
