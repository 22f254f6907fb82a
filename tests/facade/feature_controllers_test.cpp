// The facade's feature controllers and the calibration, triggering, correction
// and high-speed members, walked through to what the simulated spectrometers
// do: each controller from its accessor (C++, and flat into an out-handle made
// by <Result>_Create) through one of its members to an effect on the Java side,
// in the spectrum or in the wavelengths; unsupported features come back unbound
// and fail clearly when called.
//
// Three spectrometers are open: index 0 is a SIM2048 (general purpose), 1 a
// SIM3648 (cooled, binning, spectrum types, high gain), 2 a SIM1024 (lamp and
// I/O accessories).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "JvmTestSupport.h"
#include "SimulatedModelChecks.h"
#include "TestObjects.h"
#include "UlvoDriver.h"
#include "UlvoDriver.hpp"

namespace {

using testing_support::CallLog;
using testing_support::same;

constexpr int kGeneral = 0;      // SIM2048
constexpr int kCooled = 1;       // SIM3648
constexpr int kAccessories = 2;  // SIM1024

// The newest Java call was `call` on the object that `p` holds.
void expectLastCallOn(const BaseJavaClass& p, const std::string& call) {
    EXPECT_EQ(CallLog::last(), call);
    jobject self = CallLog::lastSelf();
    EXPECT_TRUE(same(self, p.getObject())) << call << " reached another object";
    // lastSelf hands out a global reference that the caller has to delete; a null receiver (a
    // static call) has nothing to free.
    if (self) testing_support::env()->DeleteGlobalRef(self);
}

// Copies the array's values into a vector; a length of 0 gives an empty vector.
std::vector<double> values(const DoubleArray& a) {
    return std::vector<double>(a.getDoubleValues(), a.getDoubleValues() + a.getLength());
}

// Average over the half-open range [from, to); mean({1, 2, 3}, 0, 2) is 1.5. An empty range
// divides by zero.
double mean(const std::vector<double>& v, size_t from, size_t to) {
    double s = 0;
    for (size_t i = from; i < to; ++i) s += v[i];
    return s / static_cast<double>(to - from);
}

// Height of the highest line above the dark level of the masked pixels.
double peakAboveDark(const DoubleArray& spectrum, int darkPixels) {
    std::vector<double> v = values(spectrum);
    return *std::max_element(v.begin(), v.end()) - mean(v, 0, static_cast<size_t>(darkPixels));
}

std::string text(const JString& s) { return s.getASCII(); }

class FeatureControllers : public ::testing::Test {
protected:
    // ASSERT_EQ inside SetUp stops the test if any of the three spectrometers fails to open.
    void SetUp() override {
        testing_support::setSimulatedSpectrometers(3);
        ASSERT_EQ(wrapper.openAllSpectrometers(), 3);
    }
    // The spectrometers are closed before the simulation is reset, so the reset does not happen
    // while they are still open.
    void TearDown() override {
        wrapper.closeAllSpectrometers();
        testing_support::resetSimulation();
    }
    // gtest builds a new fixture object for each test, so every test gets its own Wrapper.
    Wrapper wrapper;
};

// ---------------------------------------------------------------- support per model

// One accessor pair: which models have the feature, and a check that runs for
// one index, knowing whether that spectrometer has it.
struct Accessor {
    const char* feature;
    // Example: 0b011 marks spectrometers 0 and 1 as having the feature, while spectrometer 2 lacks
    // it.
    unsigned models;  // bit i: spectrometer i has the feature
    std::function<void(Wrapper&, int, bool)> check;
};

// For a supported index the controller comes back bound, through C++ and into
// an out-handle made by <Result>_Create, both holding the driver's feature
// object; for an unsupported one it comes back unbound, and calling a member
// is a clear error (an exception in C++, the last error in C), not a crash.
// Neither accessor creates a Java object, and neither asks isFeatureSupported.
template <typename P, typename CppCall, typename FlatCall>
Accessor accessor(const char* feature, unsigned models, P (Wrapper::*get)(int), short (Wrapper::*supported)(int),
                  void (*flatGet)(Wrapper*, int, P*), short (*flatSupported)(Wrapper*, int), P* (*create)(),
                  void (*destroy)(P*), CppCall cppMember, FlatCall flatMember, const char* flatMemberName) {
    // The lambda captures the member pointers and callables by value, so it can run long after
    // this function returns.
    return {feature, models, [=](Wrapper& w, int index, bool has) {
                // Both support queries must give exactly 1 or 0, in C++ and through the flat
                // function.
                EXPECT_EQ((w.*supported)(index), has ? 1 : 0);
                EXPECT_EQ(flatSupported(&w, index), has ? 1 : 0);

                // The log is cleared so that its size counts only the accessor's own Java call.
                CallLog::clear();
                P controller = (w.*get)(index);
                EXPECT_EQ(CallLog::size(), 1) << "one Java call, no Java object made for the result";
                EXPECT_EQ(CallLog::last(), std::string("getFeatureController") + feature + "(" +
                                               std::to_string(index) + ")");
                // Bound exactly when the model has the feature, unbound otherwise.
                EXPECT_EQ(controller.getObject() != nullptr, has);

                // A result handle must be creatable even for an unsupported feature; the last
                // error is printed if it is not.
                P* out = create();
                ASSERT_NE(out, nullptr) << Ulvo_getLastError();
                EXPECT_EQ(out->getObject(), nullptr) << "<Result>_Create binds nothing";
                CallLog::clear();
                flatGet(&w, index, out);
                EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
                EXPECT_EQ(CallLog::size(), 1);
                // For an unsupported feature both sides are null, which also passes here.
                EXPECT_TRUE(same(out->getObject(), controller.getObject())) << "the driver's one feature object";

                if (!has) {
                    EXPECT_THROW(cppMember(controller), ulvo::UnboundProxyError);
                    CallLog::clear();
                    // The flat member has to report through the last error and not crash; the
                    // expected message starts with the flat member's name.
                    flatMember(out);
                    EXPECT_EQ(Ulvo_hasError(), 1);
                    EXPECT_NE(std::string(Ulvo_getLastError()).find(std::string(flatMemberName) +
                                                                     ": the proxy holds no Java object"),
                              std::string::npos)
                        << Ulvo_getLastError();
                    // An unbound proxy must fail before any Java call is made.
                    EXPECT_EQ(CallLog::size(), 0) << "no Java call on an unbound proxy";
                }
                // The out-handle is destroyed whether or not the feature is supported.
                destroy(out);
            }};
}

// Pastes X into the accessor names and wraps the call statements in lambdas whose parameters are p
// and h. Each statement list can declare locals, and commas inside parentheses are safe in macro
// arguments.
#define ACCESSOR(X, P, models, cppCall, flatCall, flatName)                                                       \
    accessor<P>(#X, models, &Wrapper::getFeatureController##X, &Wrapper::isFeatureSupported##X,                 \
                &Wrapper_getFeatureController##X, &Wrapper_isFeatureSupported##X, &P##_Create, &P##_Destroy, \
                [](P& p) { cppCall; }, [](P* h) { flatCall; }, flatName)

TEST_F(FeatureControllers, EachModelHasItsFeaturesAndTheOthersComeBackUnbound) {
    // g is 1, c is 2 and a is 4, one bit per spectrometer index.
    constexpr unsigned g = 1u << kGeneral, c = 1u << kCooled, a = 1u << kAccessories;
    const std::vector<Accessor> accessors = {
        ACCESSOR(GPIO, GPIO, g | c, p.getNumberOfPins(), GPIO_getNumberOfPins(h), "GPIO.getNumberOfPins"),
        ACCESSOR(SaturationThreshold, SaturationThreshold, g | c, p.getSaturationThreshold(),
                 SaturationThreshold_getSaturationThreshold(h), "SaturationThreshold.getSaturationThreshold"),
        ACCESSOR(SPIBus, SPIBus, g, CharArray none; p.getSPIBytes(none, 0),
                 CharArray none; CharArray out; SPIBus_getSPIBytes(h, &none, 0, &out), "SPIBus.getSPIBytes"),
        ACCESSOR(LightSource, LightSource, g | a, p.getLightSourceModuleCount(),
                 LightSource_getLightSourceModuleCount(h), "LightSource.getLightSourceModuleCount"),
        ACCESSOR(SingleStrobe, SingleStrobe, g | c, p.getSingleStrobeHigh(), SingleStrobe_getSingleStrobeHigh(h),
                 "SingleStrobe.getSingleStrobeHigh"),
        ACCESSOR(ContinuousStrobe, ContinuousStrobe, g | c | a, p.getContinuousStrobeDelayMinimum(),
                 ContinuousStrobe_getContinuousStrobeDelayMinimum(h),
                 "ContinuousStrobe.getContinuousStrobeDelayMinimum"),
        ACCESSOR(CurrentOut, CurrentOut, a, p.getDACMaximum(), CurrentOut_getDACMaximum(h), "CurrentOut.getDACMaximum"),
        ACCESSOR(BoardTemperature, BoardTemperature, g | c, p.getBoardTemperatureCelsius(),
                 BoardTemperature_getBoardTemperatureCelsius(h), "BoardTemperature.getBoardTemperatureCelsius"),
        ACCESSOR(DetectorTemperature, DetectorTemperature, c, p.getDetectorTemperatureCelsius(),
                 DetectorTemperature_getDetectorTemperatureCelsius(h),
                 "DetectorTemperature.getDetectorTemperatureCelsius"),
        ACCESSOR(AnalogIn, AnalogIn, a, p.getVoltageIn(), AnalogIn_getVoltageIn(h), "AnalogIn.getVoltageIn"),
        ACCESSOR(AnalogOut, AnalogOut, a, p.getDACPins(), AnalogOut_getDACPins(h), "AnalogOut.getDACPins"),
        ACCESSOR(Lotrel, Lotrel_Functions, a, p.loadInfo(), Lotrel_Functions_loadInfo(h), "Lotrel_Functions.loadInfo"),
        ACCESSOR(_USB_Lotrel_ExternalTemperature, ExternalTemperatureWrapper, a, p.getExternalTemperatureCelsius(),
                 ExternalTemperatureWrapper_getExternalTemperatureCelsius(h),
                 "ExternalTemperatureWrapper.getExternalTemperatureCelsius"),
        ACCESSOR(_UV_VIS_LightSource, UV_VIS_LightSource, a, p.isLampOn(), UV_VIS_LightSource_isLampOn(h),
                 "UV_VIS_LightSource.isLampOn"),
        ACCESSOR(PixelBinning, PixelBinningWrapper, c, p.getPixelBinningFactor(),
                 PixelBinningWrapper_getPixelBinningFactor(h), "PixelBinningWrapper.getPixelBinningFactor"),
        ACCESSOR(SpectrumType, SpectrumTypeWrapper, c, p.setSpectrumType(0), SpectrumTypeWrapper_setSpectrumType(h, 0),
                 "SpectrumTypeWrapper.setSpectrumType"),
        ACCESSOR(ExternalTriggerDelay, ExternalTriggerDelay, g | c, p.getExternalTriggerDelayMaximum(),
                 ExternalTriggerDelay_getExternalTriggerDelayMaximum(h),
                 "ExternalTriggerDelay.getExternalTriggerDelayMaximum"),
        ACCESSOR(I2CBus, I2CBus, g | c, p.getI2CBytes(0x50, 1), CharArray out; I2CBus_getI2CBytes(h, 0x50, 1, &out),
                 "I2CBus.getI2CBytes"),
        ACCESSOR(HighGainMode, HighGainMode, c, p.hasHighGainDefault(), HighGainMode_hasHighGainDefault(h),
                 "HighGainMode.hasHighGainDefault"),
        ACCESSOR(IrradianceCalibrationFactor, IrradianceCalibrationFactor, g | c | a, p.hasCollectionArea(),
                 IrradianceCalibrationFactor_hasCollectionArea(h), "IrradianceCalibrationFactor.hasCollectionArea"),
        ACCESSOR(NonlinearityCorrectionProvider, NonlinearityCorrectionProvider, g | c | a,
                 p.getNonlinearityCoefficients(), CoefficientsArray out;
                 NonlinearityCorrectionProvider_getNonlinearityCoefficients(h, &out),
                 "NonlinearityCorrectionProvider.getNonlinearityCoefficients"),
        ACCESSOR(StrayLightCorrection, StrayLightCorrection, g | c, p.getStrayLight(0),
                 StrayLightCorrection_getStrayLight(h, 0), "StrayLightCorrection.getStrayLight"),
        ACCESSOR(Version, Version, g | c | a, p.isAdvancedVersion(), Version_isAdvancedVersion(h),
                 "Version.isAdvancedVersion"),
        ACCESSOR(WavelengthCalibrationProvider, WavelengthCalibrationProvider, g | c | a, p.getWavelengths(0),
                 DoubleArray out; WavelengthCalibrationProvider_getWavelengths(h, 0, &out),
                 "WavelengthCalibrationProvider.getWavelengths"),
        ACCESSOR(ThermoElectric, ThermoElectricWrapper, c, p.getTECEnable(), ThermoElectricWrapper_getTECEnable(h),
                 "ThermoElectricWrapper.getTECEnable"),
        ACCESSOR(Hovrin, Hovrin, a, p.getNumberOfHovrinModules(), Hovrin_getNumberOfHovrinModules(h),
                 "Hovrin.getNumberOfHovrinModules"),
        ACCESSOR(InternalTrigger, InternalTriggerWrapper, c, p.getTriggerSource(),
                 InternalTriggerWrapper_getTriggerSource(h), "InternalTriggerWrapper.getTriggerSource"),
        ACCESSOR(DataBuffer, DataBuffer, g | c, p.getBufferCapacity(), DataBuffer_getBufferCapacity(h),
                 "DataBuffer.getBufferCapacity"),
    };
    // Checking the count keeps the table at exactly 28 entries, so a removed or doubled row fails
    // here.
    ASSERT_EQ(accessors.size(), 28u);
    for (const Accessor& a : accessors) {
        for (int index = 0; index < 3; ++index) {
            SCOPED_TRACE(std::string(a.feature) + " on spectrometer " + std::to_string(index));
            // has is bit index of the mask; for g | c and index 2 it is (3 >> 2) & 1 = 0.
            a.check(wrapper, index, (a.models >> index) & 1u);
        }
    }

    // The accessor makes its Java call for any index: a closed one is passed
    // unchanged, and the driver answers null.
    CallLog::clear();
    // Index 7 is not open, but the Java call is still made with 7 unchanged; the driver answers
    // null and records an exception that names the index.
    GPIO none = wrapper.getFeatureControllerGPIO(7);
    EXPECT_EQ(CallLog::last(), "getFeatureControllerGPIO(7)");
    EXPECT_EQ(none.getObject(), nullptr);
    EXPECT_NE(std::string(wrapper.getLastException().getASCII()).find("index 7"), std::string::npos);
}

// ---------------------------------------------------------------- one walk per controller

struct Walk {
    // Human-readable label that also serves as the trace name in the loop.
    const char* feature;
    // The C++ walk and the flat walk share the wrapper and run in that order, so a flat walk may
    // rely on state the C++ walk left behind.
    std::function<void(Wrapper&)> cpp;
    std::function<void(Wrapper*)> flat;
};

// Binds an out-handle made by <Result>_Create with the flat accessor, runs body
// on it and destroys it.
template <typename P, typename Body>
void viaFlat(P* (*create)(), void (*destroy)(P*), void (*get)(Wrapper*, int, P*), Wrapper* w, int index, Body body) {
    // The handle starts unbound; the flat accessor must bind it without setting an error.
    P* h = create();
    get(w, index, h);
    EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
    // The body runs only on a bound handle, so an unsupported result fails the test instead of
    // calling members on nothing.
    if (h->getObject()) {
        body(h);
        EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
    } else {
        ADD_FAILURE() << "the flat accessor left the out-handle unbound";
    }
    // Destroyed on both paths.
    destroy(h);
}
// Needs a Wrapper* named w in scope. The body is passed as a brace block through __VA_ARGS__, so
// commas inside it survive the macro.
#define FLAT(P, X, index, ...) \
    viaFlat<P>(&P##_Create, &P##_Destroy, &Wrapper_getFeatureController##X, w, index, [&](P * h) __VA_ARGS__)

TEST_F(FeatureControllers, EachControllerReachesItsFeature) {
    // Captured by reference by the saturation walks, which pass it as the second argument of the
    // threshold setter.
    JString key("key");
    const std::vector<Walk> walks = {
        {"GPIO: pins keep their directions; outputs drive, inputs read the fixture (odd pins high)",
         [](Wrapper& w) {
             GPIO gpio = w.getFeatureControllerGPIO(kGeneral);
             EXPECT_EQ(gpio.getNumberOfPins(), 10);
             EXPECT_EQ(gpio.getValueBit(5), 1);
             // The logged record shows 7 as true, so any non-zero short is passed on as a Java
             // boolean.
             gpio.setDirectionBit(5, 7);  // a boolean: any non-zero is true
             expectLastCallOn(gpio, "setDirectionBit(5, true)");
             gpio.setValueBit(5, 0);
             EXPECT_EQ(gpio.getValueBit(5), 0) << "an output reads what it drives";
             gpio.setDirectionBit(5, 0);
             // Pin 5 is odd, so once it is back to an input it reads the fixture's high level
             // again.
             EXPECT_EQ(gpio.getValueBit(5), 1) << "an input reads the fixture again";
         },
         [](Wrapper* w) {
             // 0x000C sets bits 2 and 3, so pin 2 becomes an output driven high by the all-ones
             // mask, while pin 4 stays an input.
             FLAT(GPIO, GPIO, kGeneral, {
                 GPIO_setDirectionBitmask(h, 0x000C);
                 GPIO_setValueBitmask(h, -1);
                 expectLastCallOn(*h, "setValueBitmask(-1)");
                 EXPECT_EQ(GPIO_getValueBit(h, 2), 1);
                 EXPECT_EQ(GPIO_getValueBit(h, 4), 0) << "pin 4 is an input, pulled low";
             });
         }},
        {"SaturationThreshold: a lower threshold makes the same light saturate",
         [&](Wrapper& w) {
             SaturationThreshold threshold = w.getFeatureControllerSaturationThreshold(kGeneral);
             // The default threshold equals the maximum intensity, so the plain spectrum is not
             // saturated.
             EXPECT_EQ(threshold.getSaturationThreshold(), w.getMaximumIntensity(kGeneral));
             w.getSpectrum(kGeneral);
             EXPECT_EQ(w.isSaturated(kGeneral), 0);
             // Lowering the threshold to 20000 counts makes the same light saturate on the next
             // spectrum.
             threshold.setSaturationThreshold(20000, key);
             expectLastCallOn(threshold, "setSaturationThreshold(20000, \"key\")");
             w.getSpectrum(kGeneral);
             EXPECT_EQ(w.isSaturated(kGeneral), 1);
         },
         [&](Wrapper* w) {
             FLAT(SaturationThreshold, SaturationThreshold, kGeneral, {
                 SaturationThreshold_setSaturationThreshold(h, 65535, &key);
                 EXPECT_EQ(SaturationThreshold_getSaturationThreshold(h), 65535);
                 DoubleArray* s = DoubleArray_Create();
                 Wrapper_getSpectrum(w, kGeneral, s);
                 EXPECT_EQ(Wrapper_isSaturated(w, kGeneral), 0);
                 DoubleArray_Destroy(s);
             });
         }},
        {"SPIBus: the device shifts back what the transfer before sent",
         [](Wrapper& w) {
             SPIBus spi = w.getFeatureControllerSPIBus(kGeneral);
             char sent[] = {1, 2, 3};
             CharArray out(sent, 3);
             // The first transfer gets back byte 0 as zero, since no earlier transfer has sent
             // anything.
             CharArray first = spi.getSPIBytes(out, 3);
             ASSERT_EQ(first.getLength(), 3);
             EXPECT_EQ(first.getCharValues()[0], 0);
             // The second transfer shifts back the three bytes sent by the first.
             CharArray second = spi.getSPIBytes(out, 3);
             ASSERT_EQ(second.getLength(), 3);
             EXPECT_EQ(std::string(second.getCharValues(), 3), std::string(sent, 3));
         },
         [](Wrapper* w) {
             FLAT(SPIBus, SPIBus, kGeneral, {
                 char sent[] = {9, 8};
                 CharArray out(sent, 2), in;
                 SPIBus_getSPIBytes(h, &out, 2, &in);
                 ASSERT_EQ(in.getLength(), 2);
                 EXPECT_EQ(in.getCharValues()[0], 1) << "the C++ walk's bytes come back";
             });
         }},
        {"LightSource: the first lamp lights the spectrum",
         [](Wrapper& w) {
             LightSource lamp = w.getFeatureControllerLightSource(kGeneral);
             const int dark = w.getNumberOfDarkPixels(kGeneral);
             // The peak is measured with the lamp on, as the reference for both checks below.
             const double lit = peakAboveDark(w.getSpectrum(kGeneral), dark);
             // Arguments: module 0, lamp 0, and the enable flag 0.
             lamp.setLightSourceEnable(0, 0, 0);
             EXPECT_EQ(lamp.getLightSourceEnable(0, 0), 0);
             EXPECT_LT(peakAboveDark(w.getSpectrum(kGeneral), dark), 100.0) << "lit peak was " << lit;
             // 3 is non-zero and counts as enabled; the peak must come back within 5 % of the lit
             // value.
             lamp.setLightSourceEnable(0, 0, 3);
             EXPECT_NEAR(peakAboveDark(w.getSpectrum(kGeneral), dark) / lit, 1.0, 0.05);
         },
         [](Wrapper* w) {
             FLAT(LightSource, LightSource, kGeneral, {
                 const int dark = Wrapper_getNumberOfDarkPixels(w, kGeneral);
                 DoubleArray s;
                 Wrapper_getSpectrum(w, kGeneral, &s);
                 const double full = peakAboveDark(s, dark);
                 LightSource_setLightSourceIntensity(h, 0, 0, 0.5);
                 EXPECT_EQ(LightSource_getLightSourceIntensity(h, 0, 0), 0.5);
                 Wrapper_getSpectrum(w, kGeneral, &s);
                 EXPECT_NEAR(peakAboveDark(s, dark) / full, 0.5, 0.05);
                 LightSource_setLightSourceIntensity(h, 0, 0, 1.0);
             });
         }},
        {"SingleStrobe: high and low edges stick",
         [](Wrapper& w) {
             SingleStrobe strobe = w.getFeatureControllerSingleStrobe(kCooled);
             strobe.setSingleStrobeHigh(25);
             EXPECT_EQ(strobe.getSingleStrobeHigh(), 25);
             // 4 counts give 4.0 µs, so one count is one microsecond.
             EXPECT_EQ(strobe.getSingleStrobeCountsToMicros(4), 4.0);
         },
         [](Wrapper* w) {
             FLAT(SingleStrobe, SingleStrobe, kCooled, {
                 SingleStrobe_setSingleStrobeLow(h, 40);
                 EXPECT_EQ(SingleStrobe_getSingleStrobeLow(h), 40);
                 EXPECT_EQ(SingleStrobe_getSingleStrobeHigh(h), 25) << "set through the C++ controller";
             });
         }},
        {"ContinuousStrobe: the delay reaches the feature; the step grows with the value",
         [](Wrapper& w) {
             ContinuousStrobe strobe = w.getFeatureControllerContinuousStrobe(kAccessories);
             strobe.setContinuousStrobeDelay(5000);
             expectLastCallOn(strobe, "setContinuousStrobeDelay(5000)");
             // At a delay of 5000 the step is 10; the flat walk checks 100 at 50000.
             EXPECT_EQ(strobe.getContinuousStrobeDelayIncrement(5000), 10);
         },
         [](Wrapper* w) {
             FLAT(ContinuousStrobe, ContinuousStrobe, kAccessories, {
                 EXPECT_EQ(ContinuousStrobe_getContinuousStrobeDelayIncrement(h, 50000), 100);
                 EXPECT_EQ(ContinuousStrobe_continuousStrobeCountsToMicros(h, 7), 7.0);
             });
         }},
        {"CurrentOut: 4 to 20 mA over the converter's counts",
         [](Wrapper& w) {
             CurrentOut out = w.getFeatureControllerCurrentOut(kAccessories);
             // The maximum counts map to 20 mA; the flat walk checks that 0 counts map to 4 mA.
             EXPECT_EQ(out.analogOutCountsToMilliamps(out.getDACMaximum()), 20.0);
             out.setDACCounts(2048);
             expectLastCallOn(out, "setDACCounts(2048)");
         },
         [](Wrapper* w) {
             FLAT(CurrentOut, CurrentOut, kAccessories, { EXPECT_EQ(CurrentOut_analogOutCountsToMilliamps(h, 0), 4.0); });
         }},
        {"BoardTemperature: the electronics run warm",
         [](Wrapper& w) {
             // Exactly 31.5 on the SIM2048; the flat walk lets the SIM3648 differ by up to 0.5.
             EXPECT_NEAR(w.getFeatureControllerBoardTemperature(kGeneral).getBoardTemperatureCelsius(), 31.5, 1e-9);
         },
         [](Wrapper* w) {
             FLAT(BoardTemperature, BoardTemperature, kCooled,
                  { EXPECT_NEAR(BoardTemperature_getBoardTemperatureCelsius(h), 31.5, 0.5); });
         }},
        {"DetectorTemperature: ambient while the cooler is off",
         [](Wrapper& w) {
             EXPECT_NEAR(w.getFeatureControllerDetectorTemperature(kCooled).getDetectorTemperatureCelsius(), 25.0, 1e-6);
         },
         [](Wrapper* w) {
             FLAT(DetectorTemperature, DetectorTemperature, kCooled,
                  { EXPECT_NEAR(DetectorTemperature_getDetectorTemperatureCelsius(h), 25.0, 1e-6); });
         }},
        {"AnalogOut: pin 0 is wired back to the analog input",
         [](Wrapper& w) {
             AnalogOut out = w.getFeatureControllerAnalogOut(kAccessories);
             // Maximum counts on pin 0 must read back as 5.0 V at the analog input.
             out.setDACCounts(out.getDACMaximum(), 0);  // counts first, then the pin
             EXPECT_EQ(w.getFeatureControllerAnalogIn(kAccessories).getVoltageIn(), 5.0);
         },
         [](Wrapper* w) {
             FLAT(AnalogOut, AnalogOut, kAccessories, {
                 AnalogOut_setDACCounts(h, 819, 0);
                 EXPECT_NEAR(AnalogOut_analogOutCountsToVolts(h, 819), 1.0, 1e-3);
             });
         }},
        {"AnalogIn: reads analog output pin 0",
         [](Wrapper& w) {
             // This relies on the AnalogOut walk, which runs just before, having left 819 counts
             // on pin 0 through its flat branch.
             EXPECT_NEAR(w.getFeatureControllerAnalogIn(kAccessories).getVoltageIn(), 819 * 5.0 / 4095, 1e-12);
         },
         [](Wrapper* w) {
             FLAT(AnalogIn, AnalogIn, kAccessories, { EXPECT_NEAR(AnalogIn_getVoltageIn(h), 1.0, 1e-3); });
         }},
        {"Lotrel: info texts stick once saved; loadInfo drops unsaved changes",
         [](Wrapper& w) {
             Lotrel_Functions lotrel = w.getFeatureControllerLotrel(kAccessories);
             JString lampA("lamp A");
             lotrel.setLotrelInfo(3, lampA);
             EXPECT_EQ(text(lotrel.getLotrelInfo(3)), "lamp A");
             // loadInfo rereads what was saved and drops the unsaved text in slot 3, which then
             // reads empty.
             lotrel.loadInfo();
             EXPECT_EQ(text(lotrel.getLotrelInfo(3)), "");
         },
         [](Wrapper* w) {
             FLAT(Lotrel_Functions, Lotrel, kAccessories, {
                 JString lampB("lamp B"), read;
                 Lotrel_Functions_setLotrelInfo(h, 4, &lampB);
                 Lotrel_Functions_saveInfo(h);
                 Lotrel_Functions_loadInfo(h);
                 Lotrel_Functions_getLotrelInfo(h, 4, &read);
                 EXPECT_EQ(text(read), "lamp B");
             });
         }},
        {"ExternalTemperatureWrapper: the plug-in's probe reads the sample holder",
         [](Wrapper& w) {
             double t = w.getFeatureController_USB_Lotrel_ExternalTemperature(kAccessories).getExternalTemperatureCelsius();
             // The tolerance of 0.41 allows a reading anywhere in 21.09 to 21.91.
             EXPECT_NEAR(t, 21.5, 0.41);
         },
         [](Wrapper* w) {
             FLAT(ExternalTemperatureWrapper, _USB_Lotrel_ExternalTemperature, kAccessories,
                  { EXPECT_NEAR(ExternalTemperatureWrapper_getExternalTemperatureCelsius(h), 21.5, 0.41); });
         }},
        {"UV_VIS_LightSource: the visible intensity is potentiometer 1",
         [](Wrapper& w) {
             UV_VIS_LightSource lamp = w.getFeatureController_UV_VIS_LightSource(kAccessories);
             lamp.setVisLampIntensity(200);
             EXPECT_EQ(lamp.getVisLampIntensity(), 200);
             CharArray pots = lamp.getPOTValues();
             ASSERT_EQ(pots.getLength(), 2);
             // The cast is needed because 200 does not fit a signed char; read as a signed char it
             // would be -56.
             EXPECT_EQ(static_cast<unsigned char>(pots.getCharValues()[1]), 200);
         },
         [](Wrapper* w) {
             FLAT(UV_VIS_LightSource, _UV_VIS_LightSource, kAccessories, {
                 UV_VIS_LightSource_setLampOn(h, 3);
                 EXPECT_EQ(UV_VIS_LightSource_isLampOn(h), 1);
             });
         }},
        {"PixelBinningWrapper: binning changes the pixel count, the wavelengths and the spectrum",
         [](Wrapper& w) {
             PixelBinningWrapper binning = w.getFeatureControllerPixelBinning(kCooled);
             std::vector<double> full = values(w.getWavelengths(kCooled));
             ASSERT_EQ(full.size(), 3648u);
             EXPECT_EQ(binning.getMaximumBinningFactor(), 4);
             // 0 means success; a refused factor returns -1, as the flat walk shows.
             EXPECT_EQ(binning.setPixelBinningFactor(2), 0);
             EXPECT_EQ(w.getNumberOfPixels(kCooled), 1824);
             // Binning by 2 halves the dark pixel count too, to 8.
             EXPECT_EQ(w.getNumberOfDarkPixels(kCooled), 8);
             std::vector<double> binned = values(w.getWavelengths(kCooled));
             ASSERT_EQ(binned.size(), 1824u);
             // Binned pixel 10 covers full pixels 20 and 21, so its wavelength is their mean.
             EXPECT_DOUBLE_EQ(binned[10], (full[20] + full[21]) / 2);
             EXPECT_EQ(w.getSpectrum(kCooled).getLength(), 1824);
             // The wavelengths for factor 4 are asked for without switching to it: 3648 / 4 = 912.
             EXPECT_EQ(binning.getWavelengthsForBinningFactor(4).getLength(), 912);
             // Factor 1 is restored so that later walks on this spectrometer see all 3648 pixels.
             EXPECT_EQ(binning.setPixelBinningFactor(1), 0);
             EXPECT_EQ(w.getNumberOfPixels(kCooled), 3648);
         },
         [](Wrapper* w) {
             FLAT(PixelBinningWrapper, PixelBinning, kCooled, {
                 EXPECT_EQ(PixelBinningWrapper_setPixelBinningFactor(h, 4), 0);
                 EXPECT_EQ(Wrapper_getNumberOfPixels(w, kCooled), 912);
                 EXPECT_EQ(PixelBinningWrapper_setPixelBinningFactor(h, 5), -1) << "beyond the largest factor";
                 EXPECT_EQ(PixelBinningWrapper_getPixelBinningFactor(h), 4);
                 PixelBinningWrapper_setPixelBinningFactor(h, 1);
             });
         }},
        {"SpectrumTypeWrapper: a raw spectrum is one scan, neither averaged nor smoothed",
         [](Wrapper& w) {
             SpectrumType type;  // caches the type numbers of the Java class
             // Averaging 4 scans with a boxcar of 3 gives fractional values, whereas a single raw
             // scan holds whole counts.
             w.setScansToAverage(kCooled, 4);
             w.setBoxcarWidth(kCooled, 3);
             // Returns false as soon as one value has a fractional part; an empty spectrum counts
             // as whole.
             auto wholeCounts = [](const DoubleArray& s) {
                 for (int i = 0; i < s.getLength(); ++i)
                     if (s.getDoubleValues()[i] != std::floor(s.getDoubleValues()[i])) return false;
                 return true;
             };
             EXPECT_FALSE(wholeCounts(w.getSpectrum(kCooled)));
             // The feature controller is fetched again for each call; the type sticks on the
             // spectrometer, not on a proxy.
             w.getFeatureControllerSpectrumType(kCooled).setSpectrumType(type.RAW_TYPE);
             EXPECT_TRUE(wholeCounts(w.getSpectrum(kCooled)));
             // NORMAL_TYPE restores averaging and smoothing, which the next check confirms.
             w.getFeatureControllerSpectrumType(kCooled).setSpectrumType(type.NORMAL_TYPE);
             EXPECT_FALSE(wholeCounts(w.getSpectrum(kCooled)));
         },
         [](Wrapper* w) {
             FLAT(SpectrumTypeWrapper, SpectrumType, kCooled, {
                 SpectrumType type;
                 CallLog::clear();
                 SpectrumTypeWrapper_setSpectrumType(h, type.RAW_TYPE);
                 // The facade hands the number on to the feature object behind it.
                 EXPECT_EQ(CallLog::last(), "setSpectrumType(" + std::to_string(type.RAW_TYPE) + ")");
                 EXPECT_EQ(CallLog::count("setSpectrumType"), 2);
                 SpectrumTypeWrapper_setSpectrumType(h, type.NORMAL_TYPE);
             });
         }},
        {"ExternalTriggerDelay: counts of half a microsecond",
         [](Wrapper& w) {
             ExternalTriggerDelay delay = w.getFeatureControllerExternalTriggerDelay(kGeneral);
             // 10 counts give 5.0 µs, half a microsecond per count.
             EXPECT_EQ(delay.triggerDelayCountsToMicroseconds(10), 5.0);
             delay.setExternalTriggerDelay(300);
             expectLastCallOn(delay, "setExternalTriggerDelay(300)");
         },
         [](Wrapper* w) {
             FLAT(ExternalTriggerDelay, ExternalTriggerDelay, kGeneral,
                  { EXPECT_EQ(ExternalTriggerDelay_getExternalTriggerDelayIncrement(h), 1); });
         }},
        {"I2CBus: a memory at 0x50 keeps what is written; no device answers elsewhere",
         [](Wrapper& w) {
             I2CBus bus = w.getFeatureControllerI2CBus(kCooled);
             // The first byte written is the memory pointer, 0x10, and the next two are data;
             // writing the pointer alone then sets up the read.
             char write[] = {0x10, 7, 9}, point[] = {0x10};
             CharArray data(write, 3), pointer(point, 1);
             EXPECT_EQ(bus.setI2CBytes(0x50, 3, data), 3);
             EXPECT_EQ(bus.setI2CBytes(0x50, 1, pointer), 1);
             CharArray read = bus.getI2CBytes(0x50, 2);
             ASSERT_EQ(read.getLength(), 2);
             // The read returns the two data bytes, 7 and 9, in the order they were written.
             EXPECT_EQ(read.getCharValues()[0], 7);
             EXPECT_EQ(read.getCharValues()[1], 9);
             // No device answers at 0x51, so the write returns -1.
             EXPECT_EQ(bus.setI2CBytes(0x51, 3, data), -1);
         },
         [](Wrapper* w) {
             FLAT(I2CBus, I2CBus, kCooled, {
                 CharArray read;
                 I2CBus_getI2CBytes(h, 0x50, 1, &read);
                 ASSERT_EQ(read.getLength(), 1);
                 EXPECT_EQ(read.getCharValues()[0], -1) << "erased memory after the bytes written";
             });
         }},
        {"HighGainMode: high gain amplifies the signal four times",
         [](Wrapper& w) {
             HighGainMode gain = w.getFeatureControllerHighGainMode(kCooled);
             // The integration time is set before the reference spectrum is taken, so both spectra
             // are measured at the same exposure.
             w.setIntegrationTime(kCooled, 4000);
             const int dark = w.getNumberOfDarkPixels(kCooled);
             const double normal = peakAboveDark(w.getSpectrum(kCooled), dark);
             // 2 is non-zero and is logged as true.
             gain.setHighGain(2);
             expectLastCallOn(gain, "setHighGain(true)");
             EXPECT_NEAR(peakAboveDark(w.getSpectrum(kCooled), dark) / normal, 4.0, 0.3);
             // High gain is switched off again so later spectra are not amplified.
             gain.setHighGain(0);
         },
         [](Wrapper* w) {
             FLAT(HighGainMode, HighGainMode, kCooled, {
                 HighGainMode_setHighGainDefault(h, -1);
                 EXPECT_EQ(HighGainMode_getHighGainDefault(h), 1);
                 HighGainMode_setHighGain(h, 0);
             });
         }},
        {"IrradianceCalibrationFactor: one factor per pixel; the collection area sticks",
         [](Wrapper& w) {
             IrradianceCalibrationFactor irradiance = w.getFeatureControllerIrradianceCalibrationFactor(kGeneral);
             // 2048 factors, one for each pixel of the SIM2048.
             EXPECT_EQ(irradiance.getIrradianceCalibrationFactors().getLength(), 2048);
             irradiance.setCollectionArea(0.5);
             EXPECT_EQ(irradiance.getCollectionArea(), 0.5);
         },
         [](Wrapper* w) {
             // The SIM1024 has the feature but no collection area.
             FLAT(IrradianceCalibrationFactor, IrradianceCalibrationFactor, kAccessories,
                  { EXPECT_EQ(IrradianceCalibrationFactor_hasCollectionArea(h), 0); });
         }},
        {"NonlinearityCorrectionProvider: the polynomial in use, as arrays and records",
         [](Wrapper& w) {
             NonlinearityCorrectionProvider nl = w.getFeatureControllerNonlinearityCorrectionProvider(kGeneral);
             std::vector<double> c = values(nl.getNonlinearityCoefficientsSingleChannel(0));
             // The polynomial in use is compared exactly, coefficient by coefficient.
             EXPECT_EQ(c, (std::vector<double>{1.0, -1.1e-6, 3.0e-12}));
             CoefficientsArray records = nl.getNonlinearityCoefficients();
             ASSERT_EQ(records.getLength(), 1);
             // Order 2 matches the three coefficients read above.
             EXPECT_EQ(records.getElementAt(0).getNlOrder(), 2);
         },
         [](Wrapper* w) {
             FLAT(NonlinearityCorrectionProvider, NonlinearityCorrectionProvider, kGeneral, {
                 double linear[] = {1.0, -2e-6};
                 DoubleArray c(linear, 2);
                 NonlinearityCorrectionProvider_setNonlinearityCoefficientsSingleChannel(h, &c, 0);
                 Coefficients* inUse = Coefficients_Create();
                 Wrapper_getCalibrationCoefficientsFromBuffer(w, kGeneral, inUse);
                 EXPECT_EQ(Coefficients_getNlOrder(inUse), 1);
                 EXPECT_EQ(Coefficients_getNlCoef1(inUse), -2e-6);
                 Coefficients_Destroy(inUse);
             });
         }},
        {"StrayLightCorrection: a stray-light value switches the correction on",
         [](Wrapper& w) {
             StrayLightCorrection stray = w.getFeatureControllerStrayLightCorrection(kGeneral);
             EXPECT_EQ(w.getCorrectForStrayLight(kGeneral), 0);
             const std::vector<double> before = values(w.getSpectrum(kGeneral));
             stray.setStrayLight(20.0, 0);
             EXPECT_EQ(stray.getStrayLight(0), 20.0);
             EXPECT_EQ(w.getCorrectForStrayLight(kGeneral), 1);
             const std::vector<double> after = values(w.getSpectrum(kGeneral));
             // Pixels from 100 to the end must lose more than 10 counts on average once the
             // correction is on.
             EXPECT_LT(mean(after, 100, after.size()), mean(before, 100, before.size()) - 10.0);
         },
         [](Wrapper* w) {
             FLAT(StrayLightCorrection, StrayLightCorrection, kGeneral, {
                 StrayLightCorrection_setStrayLight(h, 0.0, 0);
                 EXPECT_EQ(Wrapper_getCorrectForStrayLight(w, kGeneral), 0);
             });
         }},
        {"Version: the firmware that the facade reports",
         [](Wrapper& w) {
             Version version = w.getFeatureControllerVersion(kGeneral);
             EXPECT_EQ(text(version.getFirmwareVersion()), text(w.getFirmwareVersion(kGeneral)));
             // 1 on the SIM2048; the flat walk expects 0 on the SIM1024.
             EXPECT_EQ(version.isAdvancedVersion(), 1);
         },
         [](Wrapper* w) { FLAT(Version, Version, kAccessories, { EXPECT_EQ(Version_isAdvancedVersion(h), 0); }); }},
        {"WavelengthCalibrationProvider: a new calibration moves the wavelengths",
         [](Wrapper& w) {
             WavelengthCalibrationProvider wl = w.getFeatureControllerWavelengthCalibrationProvider(kCooled);
             // The provider's channel 0 gives exactly the facade's wavelengths.
             EXPECT_EQ(values(wl.getWavelengths(0)), values(w.getWavelengths(kCooled)));
         },
         [](Wrapper* w) {
             FLAT(WavelengthCalibrationProvider, WavelengthCalibrationProvider, kCooled, {
                 CoefficientsArray records;
                 WavelengthCalibrationProvider_getWavelengthCalibrationCoefficients(h, &records);
                 ASSERT_EQ(records.getLength(), 1);
                 Coefficients c = records.getElementAt(0);
                 c.setWlIntercept(300.0);
                 WavelengthCalibrationProvider_setWavelengthCalibrationCoefficients(h, &records);
                 EXPECT_EQ(Wrapper_getWavelengthIntercept(w, kCooled), 300.0);
                 EXPECT_EQ(Wrapper_getWavelength(w, kCooled, 0), 300.0);
             });
         }},
        {"ThermoElectricWrapper: the detector cools towards the set point over time",
         [](Wrapper& w) {
             ThermoElectricWrapper cooler = w.getFeatureControllerThermoElectric(kCooled);
             cooler.setDetectorSetPointCelsius(-5.0);
             cooler.setTECEnable(2);
             // 2 is non-zero and reads back as 1.
             EXPECT_EQ(cooler.getTECEnable(), 1);
             const double t0 = cooler.getDetectorTemperatureCelsius();
             // The simulated detector cools over time, so 300 ms are enough to measure a drop.
             std::this_thread::sleep_for(std::chrono::milliseconds(300));
             const double t1 = cooler.getDetectorTemperatureCelsius();
             EXPECT_LT(t1, t0 - 1.0) << "it goes on cooling";
             EXPECT_GT(t1, -5.0) << "and has not reached the set point yet";
             const double seen = w.getFeatureControllerDetectorTemperature(kCooled).getDetectorTemperatureCelsius();
             // The detector temperature is read after t1, so it must be at most t1 while cooling
             // goes on.
             EXPECT_LE(seen, t1) << "the detector temperature feature reads the same detector";
         },
         [](Wrapper* w) {
             FLAT(ThermoElectricWrapper, ThermoElectric, kCooled, {
                 EXPECT_EQ(ThermoElectricWrapper_getSetPointMinimumCelsius(h), -15.0);
                 EXPECT_EQ(ThermoElectricWrapper_getDetectorSetPointCelsius(h), -5.0)
                     << "the same facade object as the C++ walk's";
                 ThermoElectricWrapper_setTECEnable(h, 0);
                 EXPECT_EQ(ThermoElectricWrapper_getTECEnable(h), 0);
             });
         }},
        {"Hovrin: voltage outputs 0 and 1 are wired to inputs 0 and 1",
         [](Wrapper& w) {
             Hovrin io = w.getFeatureControllerHovrin(kAccessories);
             // Arguments: module 0, voltage output 1, 2.5 V.
             io.setVoltageOutputVolts(0, 1, 2.5f);
             HovrinVoltageSampleArray inputs = io.sampleVoltageInputs(0);
             // Four inputs per module.
             ASSERT_EQ(inputs.getLength(), 4);
             EXPECT_NEAR(inputs.getElementAt(1).getVolts(), 2.5f, 0.01f);
             // Input 3 is a fixed reference, so it is compared exactly, not within a tolerance.
             EXPECT_EQ(inputs.getElementAt(3).getVolts(), 2.5f) << "the 2.5 V reference";
         },
         [](Wrapper* w) {
             FLAT(Hovrin, Hovrin, kAccessories, {
                 Hovrin_setCurrentOutputEnable(h, 0, 1, 5);
                 ShortArray enables;
                 Hovrin_getCurrentOutputEnables(h, 0, &enables);
                 ASSERT_EQ(enables.getLength(), 2);
                 EXPECT_EQ(enables.getShortValues()[0], 0);
                 EXPECT_EQ(enables.getShortValues()[1], 1);
             });
         }},
        {"InternalTriggerWrapper: the period and the source stick; out of range is refused",
         [](Wrapper& w) {
             InternalTriggerWrapper trigger = w.getFeatureControllerInternalTrigger(kCooled);
             EXPECT_EQ(trigger.setInternalTriggerPeriodMicros(5000), 0);
             EXPECT_EQ(trigger.getInternalTriggerPeriodMicros(), 5000);
             // 5 is below the accepted range and returns -1, leaving 5000 in place.
             EXPECT_EQ(trigger.setInternalTriggerPeriodMicros(5), -1);
             EXPECT_EQ(trigger.getInternalTriggerPeriodMicros(), 5000);
         },
         [](Wrapper* w) {
             FLAT(InternalTriggerWrapper, InternalTrigger, kCooled, {
                 EXPECT_EQ(InternalTriggerWrapper_getTriggerSource(h), 0);
                 EXPECT_EQ(InternalTriggerWrapper_setTriggerSource(h, 1), 0);
                 EXPECT_EQ(InternalTriggerWrapper_getTriggerSource(h), 1);
             });
         }},
        {"DataBuffer: a running acquisition fills the buffer up to its capacity",
         [](Wrapper& w) {
             DataBuffer buffer = w.getFeatureControllerDataBuffer(kGeneral);
             w.setIntegrationTime(kGeneral, 1000);
             // The capacity is set before acquisition starts.
             buffer.setBufferCapacity(5);
             EXPECT_EQ(buffer.getNumberOfElements(), 0);
             buffer.startAcquisition();
             std::this_thread::sleep_for(std::chrono::milliseconds(50));
             // 50 ms give more time than filling five spectra needs here, yet the count stops at
             // the capacity of 5.
             EXPECT_EQ(buffer.getNumberOfElements(), 5);
             buffer.abortAcquisition();
             // abortAcquisition does not empty the buffer; clearBuffer does.
             buffer.clearBuffer();
             EXPECT_EQ(buffer.getNumberOfElements(), 0);
         },
         [](Wrapper* w) {
             // 5 is the capacity the C++ walk set.
             FLAT(DataBuffer, DataBuffer, kGeneral, { EXPECT_EQ(DataBuffer_getBufferCapacity(h), 5); });
         }},
    };
    // The walks run in table order and share the wrapper, which the SPIBus, AnalogIn and
    // ThermoElectric walks rely on.
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.feature);
        {
            SCOPED_TRACE("C++");
            walk.cpp(wrapper);
        }
        {
            SCOPED_TRACE("flat");
            walk.flat(&wrapper);
        }
    }
}

// ---------------------------------------------------------------- implementation proxies

// Binds the driver's feature object behind a controller into the proxy of the
// driver class that implements the feature. The object must be an instance of
// that class: a member resolved on the class and called on an object of
// another class would be undefined in JNI.
template <typename Impl>
bool bindImplementation(const BaseJavaClass& controller, const char* featureClass, Impl& impl) {
    if (controller.getObject() == nullptr) {
        ADD_FAILURE() << "the controller holds no feature object";
        return false;
    }
    // The instance check runs before binding, so a wrong class returns false with the proxy still
    // unbound.
    if (!testing_support::isInstance(controller.getObject(), testing_support::feature(featureClass))) {
        ADD_FAILURE() << "the feature object is no " << featureClass;
        return false;
    }
    // Binds the controller's own object, not a new one; both proxies then share it.
    impl.setObjectFirstTime(controller.getObject());
    EXPECT_TRUE(same(impl.getObject(), controller.getObject()));
    return true;
}

// The feature objects of the simulated spectrometers are instances of the
// driver's implementation classes, so a proxy of such a class drives the
// simulation: the member called through it reaches the simulated feature, and
// its effect shows through the interface's controller or the facade.
TEST_F(FeatureControllers, ImplementationProxiesDriveTheSimulatedFeatures) {
    struct Route {
        const char* what;
        std::function<void(Wrapper&)> run;
    };
    const std::vector<Route> routes = {
        {"GPIOImpl: a pin made an output through the implementation drives what the controller reads",
         [](Wrapper& w) {
             GPIO gpio = w.getFeatureControllerGPIO(kGeneral);
             GPIOImpl impl;
             // bindImplementation has already recorded the failure, so the route stops here.
             if (!bindImplementation(gpio, "gpio/GPIOImpl", impl)) return;
             EXPECT_EQ(impl.getNumberOfPins(), 10);
             EXPECT_EQ(gpio.getValueBit(3), 1) << "an input pulled high by the fixture";
             impl.setDirectionBit(3, 1);
             impl.setValueBit(3, 0);
             // The call is logged on the controller's object, since impl holds that same object.
             expectLastCallOn(gpio, "setValueBit(3, false)");
             EXPECT_EQ(gpio.getValueBit(3), 0);
             EXPECT_EQ(impl.getValueBit(3), 0);
         }},
        {"LightSourceImpl: dimming the calibration lamp dims the spectrum",
         [](Wrapper& w) {
             LightSource lamp = w.getFeatureControllerLightSource(kGeneral);
             LightSourceImpl impl;
             if (!bindImplementation(lamp, "lightsource/LightSourceImpl", impl)) return;
             const int dark = w.getNumberOfDarkPixels(kGeneral);
             const double full = peakAboveDark(w.getSpectrum(kGeneral), dark);
             impl.setLightSourceIntensity(0, 0, 0.25);
             EXPECT_EQ(lamp.getLightSourceIntensity(0, 0), 0.25);
             // Quarter intensity must give a quarter of the peak height above dark, within 0.05 of
             // the ratio.
             EXPECT_NEAR(peakAboveDark(w.getSpectrum(kGeneral), dark) / full, 0.25, 0.05);
             // Full intensity is restored for the rest of the test.
             impl.setLightSourceIntensity(0, 0, 1.0);
         }},
        {"SaturationThresholdImpl: a lower threshold makes the same light saturate",
         [](Wrapper& w) {
             SaturationThreshold threshold = w.getFeatureControllerSaturationThreshold(kGeneral);
             SaturationThresholdImpl impl;
             if (!bindImplementation(threshold, "saturationthreshold/SaturationThresholdImpl", impl)) return;
             EXPECT_EQ(impl.getSaturationThreshold(), w.getMaximumIntensity(kGeneral));
             JString key("key");
             impl.setSaturationThreshold(20000, key);
             // The threshold set through the implementation is the one the interface's controller
             // reports.
             EXPECT_EQ(threshold.getSaturationThreshold(), 20000);
             w.getSpectrum(kGeneral);
             EXPECT_EQ(w.isSaturated(kGeneral), 1);
         }},
        {"StrayLightCorrectionImpl: a stray-light value switches the facade's correction on",
         [](Wrapper& w) {
             StrayLightCorrection stray = w.getFeatureControllerStrayLightCorrection(kGeneral);
             StrayLightCorrectionImpl impl;
             if (!bindImplementation(stray, "straylightcorrection/StrayLightCorrectionImpl", impl)) return;
             impl.setStrayLight(20.0, 0);
             EXPECT_EQ(stray.getStrayLight(0), 20.0);
             EXPECT_EQ(w.getCorrectForStrayLight(kGeneral), 1);
         }},
        {"DataBufferImpl: the capacity set through the implementation is the buffer's",
         [](Wrapper& w) {
             DataBuffer buffer = w.getFeatureControllerDataBuffer(kCooled);
             DataBufferImpl impl;
             if (!bindImplementation(buffer, "buffer/DataBufferImpl", impl)) return;
             // The cooled model's buffer is used; its maximum capacity is 100000.
             EXPECT_EQ(impl.getBufferCapacityMaximum(), 100000);
             impl.setBufferCapacity(7);
             EXPECT_EQ(buffer.getBufferCapacity(), 7);
         }},
        {"VersionImpl: the firmware that the facade reports; no advanced version on a SIM1024",
         [](Wrapper& w) {
             Version version = w.getFeatureControllerVersion(kAccessories);
             VersionImpl impl;
             if (!bindImplementation(version, "version/VersionImpl", impl)) return;
             EXPECT_EQ(text(impl.getFirmwareVersion()), text(w.getFirmwareVersion(kAccessories)));
             EXPECT_EQ(impl.isAdvancedVersion(), 0);
         }},
        {"AnalogOutImpl and AnalogInImpl: pin 0 is wired back to the analog input",
         [](Wrapper& w) {
             AnalogOut out = w.getFeatureControllerAnalogOut(kAccessories);
             AnalogIn in = w.getFeatureControllerAnalogIn(kAccessories);
             AnalogOutImpl outImpl;
             AnalogInImpl inImpl;
             if (!bindImplementation(out, "analogout/AnalogOutImpl", outImpl)) return;
             if (!bindImplementation(in, "analogin/AnalogInImpl", inImpl)) return;
             outImpl.setDACCounts(819, 0);  // counts first, then the pin
             // 819 counts are exactly 1.0 V, read the same through the interface and the
             // implementation.
             EXPECT_NEAR(in.getVoltageIn(), 819 * 5.0 / 4095, 1e-12);
             EXPECT_NEAR(inImpl.getVoltageIn(), 819 * 5.0 / 4095, 1e-12);
         }},
        {"CurrentOutImpl_Lotrel: 4 to 20 mA over the converter's counts",
         [](Wrapper& w) {
             CurrentOut out = w.getFeatureControllerCurrentOut(kAccessories);
             CurrentOutImpl_Lotrel impl;
             if (!bindImplementation(out, "currentout/CurrentOutImpl_Lotrel", impl)) return;
             EXPECT_EQ(impl.getDACMaximum(), 4095);
             // The DAC maximum of 4095 counts gives the top of the range, 20 mA.
             EXPECT_EQ(impl.analogOutCountsToMilliamps(4095), 20.0);
             impl.setDACCounts(2048);
             expectLastCallOn(out, "setDACCounts(2048)");
         }},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.what);
        r.run(wrapper);
    }
}

// The failure of call on the feature controller that get hands out, bound to
// the driver's implementation class Impl.
template <typename Impl, typename Get, typename Call>
std::function<std::string(Wrapper&)> throughImpl(Get get, Call call) {
    // get and call are captured by value. The controller's object is bound without the instance
    // check bindImplementation makes, and the text of the Java failure is returned.
    return [get, call](Wrapper& w) {
        auto controller = get(w);
        Impl impl;
        impl.setObjectFirstTime(controller.getObject());
        return testing_support::javaFailure([&] { call(impl); });
    };
}

// The feature objects are simulated: a member of the driver's implementation
// class that the simulation does not answer fails as not simulated instead of
// answering a made-up value, and so do the records they hand out (the plug-in
// lamp's coefficient record only tells what it is).
TEST_F(FeatureControllers, WhatAFeatureDoesNotSimulateFailsAsNotSimulated) {
    struct Case {
        const char* what;
        std::function<std::string(Wrapper&)> call;
        const char* cls;  // what the failure names
        const char* member;
    };
    using testing_support::javaFailure;
    const std::vector<Case> cases = {
        {"GPIOImpl's FPGA registers",
         throughImpl<GPIOImpl>([](Wrapper& w) { return w.getFeatureControllerGPIO(kGeneral); },
                               [](GPIOImpl& impl) { impl.getAllFPGA(); }),
         "GPIOImpl", "getAllFPGA"},
        {"VersionImpl's GUI classes",
         throughImpl<VersionImpl>([](Wrapper& w) { return w.getFeatureControllerVersion(kGeneral); },
                                  [](VersionImpl& impl) { impl.getFeatureGUIClassnames(); }),
         "VersionImpl", "getFeatureGUIClassnames"},
        {"StrayLightCorrectionImpl's slope",
         throughImpl<StrayLightCorrectionImpl>(
             [](Wrapper& w) { return w.getFeatureControllerStrayLightCorrection(kGeneral); },
             [](StrayLightCorrectionImpl& impl) { impl.getStrayLightSlope(0); }),
         "StrayLightCorrectionImpl", "getStrayLightSlope"},
        {"SaturationThresholdImpl's device read",
         throughImpl<SaturationThresholdImpl>(
             [](Wrapper& w) { return w.getFeatureControllerSaturationThreshold(kGeneral); },
             [](SaturationThresholdImpl& impl) { impl.readSaturationThresholdFromSpectrometer(); }),
         "SaturationThresholdImpl", "readSaturationThresholdFromSpectrometer"},
        {"the lamp's coefficient record",
         [&](Wrapper& w) {
             LotrelCoefficients record = w.getFeatureControllerLotrel(kAccessories).getLotrelCoefficients();
             // The record's toString names what it is instead of giving values.
             EXPECT_EQ(text(record.toString()),
                       "the plug-in lamp's factory coefficient record (its values are not simulated)");
             return javaFailure([&] { record.getTemperatureCalibrationConstant1(); });
         },
         "LotrelCoefficients", "getTemperatureCalibrationConstant1"},
        {"the lamp's stored record",
         [&](Wrapper& w) {
             LotrelCoefficients record = w.getFeatureControllerLotrel(kAccessories).getAllLotrelInfo();
             return javaFailure([&] { record.getO2ProbeCalibrationCoefficients(); });
         },
         "LotrelCoefficients", "getO2ProbeCalibrationCoefficients"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each failure must match the not-simulated text built for the class and member named in
        // the case.
        EXPECT_EQ(c.call(wrapper), testing_support::notSimulated(c.cls, c.member));
    }
}

// ---------------------------------------------------------------- the facade's own members

TEST_F(FeatureControllers, CalibrationLivesInTheBufferAndTheEepromAndSurvivesAReRead) {
    Coefficients stored = wrapper.getCalibrationCoefficientsFromEEProm(kGeneral);
    // 199.73 is the intercept stored in the SIM2048's EEPROM at the start.
    EXPECT_EQ(stored.getWlIntercept(), 199.73);
    stored.setWlIntercept(200.5);
    // The stray-light values are changed too, so the partial write below can be told apart from a
    // full one.
    stored.setStrayLight(1.25, 0.5);
    // The flags choose the parts: the wavelength part only.
    EXPECT_EQ(wrapper.setCalibrationCoefficientsIntoEEProm(kGeneral, stored, 2, 0, 0), 1);
    // Writing the EEPROM does not change the calibration in use, which comes from the buffer.
    EXPECT_EQ(wrapper.getWavelengthIntercept(kGeneral), 199.73) << "the calibration in use stays";

    Coefficients reread = wrapper.getCalibrationCoefficientsFromEEProm(kGeneral);
    // Each read builds a new Java record instead of handing back the earlier one.
    EXPECT_FALSE(same(reread.getObject(), stored.getObject())) << "a new record per read";
    EXPECT_EQ(reread.getWlIntercept(), 200.5);
    // The stray-light part keeps its stored 0.0, because only the wavelength part was written.
    EXPECT_EQ(reread.getStrayLight(), 0.0) << "the stray-light part was not selected";
    // Slot 1 of the EEPROM info holds the intercept as text.
    EXPECT_EQ(text(wrapper.getEEPromInfo(kGeneral, 1)), "200.5");

    // Flag 1 loads the record into the buffer, so the calibration in use changes this time.
    EXPECT_EQ(wrapper.setCalibrationCoefficientsIntoBuffer(kGeneral, reread, 1, 0, 0), 1);
    EXPECT_EQ(wrapper.getWavelength(kGeneral, 0), 200.5);
    EXPECT_EQ(wrapper.getWavelengths(kGeneral).getDoubleValues()[0], 200.5);
    EXPECT_EQ(wrapper.getCalibrationCoefficientsFromBuffer(kGeneral).getWlIntercept(), 200.5);

    // The EEPROM is the device's: opened again, the spectrometer loads it.
    wrapper.closeAllSpectrometers();
    ASSERT_EQ(wrapper.openAllSpectrometers(), 3);
    // After reopening, the buffer is loaded from the EEPROM, which now holds 200.5.
    EXPECT_EQ(wrapper.getWavelengthIntercept(kGeneral), 200.5);

    // Info slots: slot 0 (the serial number) is read-only, the others keep text.
    JString note("checked 2024-05-01");
    // Slot 0 refuses the write with 0 and keeps the serial number.
    EXPECT_EQ(wrapper.setEEPromInfo(kGeneral, 0, note), 0);
    EXPECT_EQ(text(wrapper.getEEPromInfo(kGeneral, 0)), text(wrapper.getSerialNumber(kGeneral)));
    EXPECT_EQ(wrapper.setEEPromInfo(kGeneral, 19, note), 1);
    EXPECT_EQ(text(wrapper.getEEPromInfo(kGeneral, 19)), "checked 2024-05-01");
    // Slot 20 is beyond the last slot: the read gives empty text and records an exception.
    EXPECT_EQ(text(wrapper.getEEPromInfo(kGeneral, 20)), "");
    EXPECT_NE(text(wrapper.getLastException()).find("slot 20 out of range"), std::string::npos);

    // A slot that holds no number makes the EEPROM record unreadable, not wrong.
    JString garbage("n/a");
    // The write itself is accepted; the failure only shows when the record is read back.
    EXPECT_EQ(wrapper.setEEPromInfo(kGeneral, 2, garbage), 1);
    // An unreadable record comes back as an unbound proxy, not as a record with wrong values.
    EXPECT_EQ(wrapper.getCalibrationCoefficientsFromEEProm(kGeneral).getObject(), nullptr);
    EXPECT_NE(text(wrapper.getLastException()).find("holds no number"), std::string::npos);
}

// The stand-in's coefficient records keep what is written: every member of the
// record through C++ and through its flat function, each value read back the
// other way.
TEST_F(FeatureControllers, CoefficientRecordsKeepEveryValue) {
    struct Scalar {
        const char* name;
        void (Coefficients::*set)(double);
        double (Coefficients::*get)();
        void (*flatSet)(Coefficients*, double);
        double (*flatGet)(Coefficients*);
    };
// Pastes each name into the C++ setter and getter and into the matching flat functions.
#define SCALAR(N) {#N, &Coefficients::set##N, &Coefficients::get##N, &Coefficients_set##N, &Coefficients_get##N}
    const std::vector<Scalar> scalars = {SCALAR(WlIntercept), SCALAR(WlFirst), SCALAR(WlSecond), SCALAR(WlThird),
                                         SCALAR(NlCoef0),     SCALAR(NlCoef1), SCALAR(NlCoef2),  SCALAR(NlCoef3),
                                         SCALAR(NlCoef4),     SCALAR(NlCoef5), SCALAR(NlCoef6),  SCALAR(NlCoef7)};
#undef SCALAR
    Coefficients record;
    // A second handle on the same Java record, so a write through one must be visible through the
    // other.
    Coefficients* h = Coefficients_Create_1(&record);  // a second view of the same record
    for (const Scalar& s : scalars) {
        SCOPED_TRACE(s.name);
        (record.*s.set)(0.125);
        expectLastCallOn(record, std::string("set") + s.name + "(0.125)");
        EXPECT_EQ(s.flatGet(h), 0.125);
        s.flatSet(h, -0.375);
        EXPECT_EQ((record.*s.get)(), -0.375);
    }
    // The last value written to each wavelength term was -0.375, so all four read -0.375.
    EXPECT_EQ(values(record.getWlCoefficients()), std::vector<double>(4, -0.375));

    double wl[] = {200.0, 0.5};  // a shorter array sets the rest to zero
    DoubleArray given(wl, 2);
    Coefficients_setWlCoefficients(h, &given);
    // The two given values land first and the missing terms become 0.0.
    EXPECT_EQ(values(record.getWlCoefficients()), (std::vector<double>{200.0, 0.5, 0.0, 0.0}));
    double nl[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};  // a longer one is cut
    DoubleArray nine(nl, 9);
    record.setNlCoefficients(nine);
    DoubleArray out;
    Coefficients_getNlCoefficients(h, &out);
    // Nine values are cut to the first eight.
    EXPECT_EQ(values(out), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));

    Coefficients_setNlOrder(h, 5);
    EXPECT_EQ(record.getNlOrder(), 5);
    record.setStrayLight(2.5, 0.75);
    expectLastCallOn(record, "setStrayLight(2.5, 0.75)");
    EXPECT_EQ(Coefficients_getStrayLight(h), 2.5);
    EXPECT_EQ(Coefficients_getStrayLightSlope(h), 0.75);
    Coefficients_setStrayLight(h, 1.5);
    // setStrayLight with one value sets the slope to 0.0.
    EXPECT_EQ(record.getStrayLightSlope(), 0.0) << "the one-value setter clears the slope";

    JStringArray descriptions = record.getDescriptions();
    // 14 descriptions; NL_ORDER is the index of the nonlinearity order's description.
    ASSERT_EQ(descriptions.getLength(), 14);
    EXPECT_EQ(text(descriptions.getElementAt(record.NL_ORDER)), "Nonlinearity order");
    JString described;
    Coefficients_toString(h, &described);
    // The order of 5 set through the flat handle appears in the text.
    EXPECT_NE(text(described).find("nlOrder=5"), std::string::npos) << text(described);
    EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
    // Only the flat handle is destroyed; record is a local and ends with the test.
    Coefficients_Destroy(h);
}

TEST_F(FeatureControllers, CorrectionFlagsChangeTheSpectrum) {
    const int dark = wrapper.getNumberOfDarkPixels(kGeneral);
    const std::vector<double> plain = values(wrapper.getSpectrum(kGeneral));
    // Without correction the dark pixels carry an offset above 250 counts.
    EXPECT_GT(mean(plain, 0, dark), 250.0) << "the electrical offset";

    // 2 is non-zero and reads back as 1.
    wrapper.setCorrectForElectricalDark(kGeneral, 2);
    EXPECT_EQ(wrapper.getCorrectForElectricalDark(kGeneral), 1);
    const std::vector<double> corrected = values(wrapper.getSpectrum(kGeneral));
    // With the correction on, the dark level averages to zero.
    EXPECT_NEAR(mean(corrected, 0, dark), 0.0, 1e-9);
    // Switched off again so the nonlinearity check compares against the plain spectrum.
    wrapper.setCorrectForElectricalDark(kGeneral, 0);
    EXPECT_EQ(wrapper.getCorrectForElectricalDark(kGeneral), 0);

    // The peak is located in the uncorrected spectrum, and the same pixel is compared after the
    // correction.
    const size_t peak = static_cast<size_t>(std::max_element(plain.begin(), plain.end()) - plain.begin());
    EXPECT_EQ(wrapper.setCorrectForDetectorNonlinearity(kGeneral, 1), 1);
    EXPECT_EQ(wrapper.getCorrectForDetectorNonlinearity(kGeneral), 1);
    const std::vector<double> linearized = values(wrapper.getSpectrum(kGeneral));
    // The strongest line reads about 5 % low before the correction.
    EXPECT_NEAR(linearized[peak] / plain[peak], 1.045, 0.02);
    // The dark level must stay within 10 counts of the uncorrected one.
    EXPECT_NEAR(mean(linearized, 0, dark), mean(plain, 0, dark), 10.0) << "the dark level is not scaled";
}

TEST_F(FeatureControllers, TriggerStrobeAndCoolerSettingsStick) {
    wrapper.setExternalTriggerMode(kGeneral, 3);
    EXPECT_EQ(wrapper.getExternalTriggerMode(kGeneral), 3);
    wrapper.setExternalTriggerMode(kGeneral, 9);
    // An unknown mode leaves mode 3 in place and records an exception that names the mode.
    EXPECT_EQ(wrapper.getExternalTriggerMode(kGeneral), 3) << "an unknown mode is refused";
    EXPECT_NE(text(wrapper.getLastException()).find("trigger mode 9"), std::string::npos);
    // In mode 3 a simulated trigger is accepted and returns 1.
    EXPECT_EQ(wrapper.sendSimulatedTriggerSignal(kGeneral), 1);
    wrapper.setExternalTriggerMode(kGeneral, 0);
    // Mode 0 takes no trigger and returns 0.
    EXPECT_EQ(wrapper.sendSimulatedTriggerSignal(kGeneral), 0) << "free running takes no trigger";

    // 2 is non-zero and reads back as 1.
    wrapper.setStrobeEnable(kGeneral, 2);
    EXPECT_EQ(wrapper.getStrobeEnable(kGeneral), 1);
    wrapper.setStrobeEnable(kGeneral, 0);
    EXPECT_EQ(wrapper.getStrobeEnable(kGeneral), 0);

    // The SIM2048 has no cooler, so the set point is refused with 0.
    EXPECT_EQ(wrapper.setDetectorSetPointCelsius(kGeneral, -5.0), 0) << "no cooler on a SIM2048";
    // -40 is below the cooler's range and is refused.
    EXPECT_EQ(wrapper.setDetectorSetPointCelsius(kCooled, -40.0), 0) << "below the cooler's range";
    EXPECT_EQ(wrapper.setDetectorSetPointCelsius(kCooled, -5.0), 1);
    ThermoElectricWrapper cooler = wrapper.getFeatureControllerThermoElectric(kCooled);
    EXPECT_EQ(cooler.getDetectorTemperatureSetPointCelsius(), -5.0);
}

TEST_F(FeatureControllers, HighSpeedAcquisitionFillsABufferWithTimeStampsAndSaturationFlags) {
    // An integration time of 20000 gives stamps 20.0 ms apart, so the value is in microseconds.
    wrapper.setIntegrationTime(kGeneral, 20000);
    wrapper.highSpdAcq_AllocateBuffer(kGeneral, 5);
    EXPECT_EQ(wrapper.highSpdAcq_GetNumberOfSpectraAcquired(), 0);
    wrapper.highSpdAcq_StartAcquisition(kGeneral);
    // The test relies on the acquisition having filled all five spectra before it is stopped.
    wrapper.highSpdAcq_StopAcquisition();
    ASSERT_EQ(wrapper.highSpdAcq_GetNumberOfSpectraAcquired(), 5);

    std::vector<HighResTimeStamp> stamps;
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(wrapper.highSpdAcq_GetSpectrum(k).getLength(), 2048);
        EXPECT_EQ(wrapper.highSpdAcq_IsSaturated(k), 0);
        CallLog::clear();
        stamps.push_back(wrapper.highSpdAcq_GetTimeStamp(k));
        // One Java constructor per call: the result holder's, which the returned stamp then
        // replaces.
        EXPECT_EQ(CallLog::count("<init>"), 1) << "one Java HighResTimeStamp per call, replaced by the result";
    }
    for (int k = 1; k < 5; ++k) {
        // Each stamp is one integration time of 20000 µs, or 20.0 ms, after the one before.
        EXPECT_EQ(stamps[k].getMilliTimeDeltaSince(stamps[k - 1]), 20.0) << "one integration time apart";
        EXPECT_GE(stamps[k].getTimeMillis(), stamps[k - 1].getTimeMillis());
    }

    // Through the flat functions, with long exposures that saturate.
    Wrapper* w = &wrapper;
    // 2000000 µs is 2 s per exposure, long enough to saturate.
    Wrapper_setIntegrationTime(w, kGeneral, 2000000);
    Wrapper_highSpdAcq_StartAcquisition_1(w, kGeneral, 0);
    // The last of the five spectra, index 4, is saturated.
    EXPECT_EQ(Wrapper_highSpdAcq_IsSaturated(w, 4), 1);
    HighResTimeStamp* first = HighResTimeStamp_Create();
    HighResTimeStamp* last = HighResTimeStamp_Create();
    Wrapper_highSpdAcq_GetTimeStamp(w, 0, first);
    Wrapper_highSpdAcq_GetTimeStamp(w, 4, last);
    // Four intervals of 2 s lie between stamps 0 and 4: 4 × 2 = 8.0 s.
    EXPECT_EQ(HighResTimeStamp_getSecondsTimeDeltaSince(last, first), 8.0);
    HighResTimeStamp_Destroy(first);
    HighResTimeStamp_Destroy(last);
    DoubleArray* out = DoubleArray_Create();
    // Index 5 is one past the five spectra acquired (0 to 4); the flat call leaves the array empty
    // and records an exception.
    Wrapper_highSpdAcq_GetSpectrum(w, 5, out);
    EXPECT_EQ(DoubleArray_getLength(out), 0) << "beyond the spectra acquired";
    DoubleArray_Destroy(out);
    EXPECT_NE(text(wrapper.getLastException()).find("high-speed spectrum 5 out of range"), std::string::npos);
}

}  // namespace
