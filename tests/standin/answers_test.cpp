// What a program meets in the stand-in driver for the objects it makes itself:
// a value record keeps what it is given and hands it back (a spectrum judges
// its saturation from its values), a channel or feature made on a simulated
// model answers from that model's device, and anything else fails as not
// simulated, naming the driver class and member (setters included), through
// C++ and through the flat C functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "JvmTestSupport.h"
#include "SimulatedModelChecks.h"
#include "UlvoDriver.h"
#include "UlvoDriver.hpp"

namespace {

using testing_support::notSimulated;

std::string text(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string text(const DoubleArray& a) {
    std::string s;
    for (int i = 0; i < a.getLength(); ++i) s += (i ? " " : "") + text(a.getDoubleValues()[i]);
    return s;
}

// One answer of an object a program made: its value as text, or the Java
// exception it fails with ("class: message").
struct Row {
    const char* what;
    std::function<std::string()> answer;
    std::string expected;
};

void expectRows(const std::vector<Row>& rows) {
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        std::string got;
        try {
            got = r.answer();
        } catch (const ulvo::JavaException& e) {
            got = e.javaClass() + ": " + e.javaMessage();
        }
        EXPECT_EQ(got, r.expected);
    }
}

// The last error of the flat call just made ("" when it succeeded).
std::string flatError() { return Ulvo_hasError() ? Ulvo_getLastError() : ""; }

// A failure of a flat call: its function's name, then the Java exception.
std::string flatNotSimulated(const std::string& function, const std::string& cls, const std::string& member) {
    return function + ": " + notSimulated(cls, member);
}

const double kWavelengths[] = {500, 501, 502, 503};
const double kCounts[] = {10, 20, 30, 40};

TEST(MadeByTheProgram, RecordsKeepWhatTheyAreGivenAndSpectraJudgeTheirSaturationFromTheirValues) {
    DoubleArray wavelengths(kWavelengths, 4), counts(kCounts, 4);
    Spectrum made(wavelengths, counts);
    Spectrum sized(4, 2);
    Spectrum filled(4, 0);
    filled.setSpectrum(counts);
    const double full[] = {10, 65535, 30};
    DoubleArray fullCounts(full, 3);
    Spectrum saturated(wavelengths, fullCounts);
    Spectrum cleared(wavelengths, fullCounts);
    cleared.setSaturated(0);
    LotrelCoefficients lotrel;
    lotrel.setTemperatureCalibrationConstant1(1.5);
    const double probe[] = {0.25, -3};
    DoubleArray probeValues(probe, 2);
    lotrel.setO2ProbeCalibrationCoefficients(probeValues);
    AutonullingConfiguration autonulling(1, 0, 1234, 2.5);
    AutonullingConfiguration fresh;
    fresh.setTemperatureCompensationEnabled(1);
    SupportStatus status;
    status.setSupportedStatus(1);
    GilvetTriggerMode mode(2);
    Bench bench;
    JString grating("600 lines/mm");
    bench.setGrating(grating);
    RawData raw(16);  // the stand-in cannot tell what the number holds
    raw.setStartTime(-5);

    expectRows({
        {"values made with", [&] { return text(made.getSpectrum()); }, "10 20 30 40"},
        {"values set", [&] { return text(filled.getSpectrum()); }, "10 20 30 40"},
        {"size made with", [&] { return text(made.isOfSize(4, 0)) + text(sized.isOfSize(4, 2)); }, "11"},
        {"same size", [&] { return text(made.isSameSizeAs(filled)) + text(made.isSameSizeAs(sized)); }, "10"},
        {"dark pixels", [&] { return text(sized.getNumberOfDarkPixels()) + ": " + text(sized.getDarkPixels()); },
         "2: 0 0"},
        {"not saturated", [&] { return text(made.isSaturated()); }, "0"},
        {"saturated at full scale", [&] { return text(saturated.isSaturated()); }, "1"},
        {"saturation set", [&] { return text(cleared.isSaturated()); }, "0"},
        {"Lotrel constant", [&] { return text(lotrel.getTemperatureCalibrationConstant1()); }, "1.5"},
        {"Lotrel probe values", [&] { return text(lotrel.getO2ProbeCalibrationCoefficients()); }, "0.25 -3"},
        {"Lotrel value never set", [&] { return text(lotrel.geto2_K_0()); }, "0"},
        {"Lotrel text", [&] { return std::string(lotrel.toString().getASCII()); },
         notSimulated("LotrelCoefficients", "toString")},
        {"autonulling made with",
         [&] {
             return text(autonulling.getEnabled()) + " " + text(autonulling.getTemperatureCompensationEnabled()) + " " +
                    text(autonulling.getDarkValue()) + " " + text(autonulling.getSaturationValue());
         },
         "1 0 1234 2.5"},
        {"autonulling set",
         [&] { return text(fresh.getTemperatureCompensationEnabled()) + " " + text(fresh.getDarkValue()); }, "1 0"},
        {"irregular pair", [&] { return text(status.isSupported()); }, "1"},
        {"trigger mode made with", [&] { return text(mode.getExternalTriggerMode()); }, "2"},
        {"a constant mode of a trigger mode", [&] { return text(mode.getExternalTriggerHardware()); }, "3"},
        {"text set", [&] { return std::string(bench.getGrating().getASCII()); }, "600 lines/mm"},
        {"text never set", [&] { return std::string(bench.getSlitSize().getASCII()); }, ""},
        {"set after an unattributed constructor", [&] { return text(static_cast<double>(raw.getStartTime())); }, "-5"},
        {"unattributed", [&] { return text(static_cast<double>(raw.getEndTime())); },
         notSimulated("RawData", "getEndTime")},
    });
}

// The Gilvet's device is spectrometer 0 of the simulated bus, a SIM2048: 2,048
// pixels, the factory wavelengths the facade shows for that model too, a board
// temperature and no detector temperature.
// What a spectrum made from sizes holds, "<values> values, <dark> dark" (and
// whether it says it is of the size asked for).
std::string sizeOf(Spectrum& s, int pixels, int dark) {
    return std::to_string(s.getSpectrum().getLength()) + " values, " + std::to_string(s.getNumberOfDarkPixels()) +
           " dark" + (s.isOfSize(pixels, dark) ? "" : ", not of its size");
}

// The same through the flat functions, or the error of the call that made it.
std::string flatSizeOf(Spectrum* s, int pixels, int dark) {
    if (Ulvo_hasError()) return flatError();
    DoubleArray values;
    Spectrum_getSpectrum(s, &values);
    return std::to_string(values.getLength()) + " values, " + std::to_string(Spectrum_getNumberOfDarkPixels(s)) +
           " dark" + (Spectrum_isOfSize(s, pixels, dark) ? "" : ", not of its size");
}

// A spectrum made from a pixel count and a dark-pixel count takes any count of
// pixels from 0 and of dark pixels from 0 to the pixels, and refuses every
// other pair saying why: made by the program or asked of a model, through C++
// and through the flat functions, one record with one text either way.
TEST(MadeByTheProgram, SpectraMadeFromSizesTakeDarkPixelsUpToTheirPixelsAndRefuseOtherSizes) {
    Pemrick model(0);
    struct Maker {
        const char* name;
        std::function<std::string(int, int)> cpp;
        std::function<std::string(int, int)> flat;
    };
    const auto refusal = [](int pixels, int dark) {
        return pixels < 0 ? "a spectrum cannot have " + std::to_string(pixels) + " pixels"
                          : "a spectrum of " + std::to_string(pixels) + " pixels cannot have " + std::to_string(dark) +
                                " dark pixels (0 to " + std::to_string(pixels) + ")";
    };
    const std::vector<Maker> makers = {
        {"Spectrum(pixels, darkPixels)",
         [](int p, int d) {
             Spectrum s(p, d);
             return sizeOf(s, p, d);
         },
         [](int p, int d) {
             std::unique_ptr<Spectrum, void (*)(Spectrum*)> s(Spectrum_Create_1(p, d), &Spectrum_Destroy);
             return flatSizeOf(s.get(), p, d);
         }},
        {"a model's getUnfilledSpectrum(pixels, darkPixels)",
         [&](int p, int d) {
             Spectrum s = model.getUnfilledSpectrum(p, d);
             return sizeOf(s, p, d);
         },
         [&](int p, int d) {
             std::unique_ptr<Spectrum, void (*)(Spectrum*)> s(Spectrum_Create(), &Spectrum_Destroy);
             SpectrumProducerBase_getUnfilledSpectrum_1(&model, p, d, s.get());
             return flatSizeOf(s.get(), p, d);
         }},
    };
    struct Size {
        int pixels, dark;
        bool taken;
    };
    const std::vector<Size> sizes = {
        {0, 0, true},   {10, 0, true},  {10, 10, true}, {2048, 10, true}, {10, 2048, false},
        {10, 11, false}, {0, 1, false}, {-1, 0, false}, {10, -1, false},  {-3, -5, false},
    };
    for (const Size& z : sizes) {
        const std::string pair = std::to_string(z.pixels) + ", " + std::to_string(z.dark);
        const std::string taken = std::to_string(z.pixels) + " values, " + std::to_string(z.dark) + " dark";
        const std::string refused = "java.lang.IllegalArgumentException: " + refusal(z.pixels, z.dark);
        std::vector<std::string> answers;  // each maker's, in C++ and flat (less the function's name)
        for (const Maker& m : makers) {
            SCOPED_TRACE(std::string(m.name) + " of " + pair);
            std::string got;
            try {
                got = m.cpp(z.pixels, z.dark);
            } catch (const ulvo::JavaException& e) {
                got = e.javaClass() + ": " + e.javaMessage();
            }
            EXPECT_EQ(got, z.taken ? taken : refused);
            const std::string flat = m.flat(z.pixels, z.dark);
            if (z.taken) {
                EXPECT_EQ(flat, taken);
            } else {
                EXPECT_NE(flat.find(": " + refused), std::string::npos) << flat;
            }
            answers.push_back(got);
            answers.push_back(z.taken ? flat : flat.substr(flat.find(": ") + 2));
        }
        for (size_t i = 2; i < answers.size(); ++i) {
            EXPECT_EQ(answers[i], answers[i % 2]) << makers[i / 2].name << " and " << makers[0].name << " of " << pair
                                                  << (i % 2 ? ", flat" : ", C++");
        }
    }
}

TEST(MadeByTheProgram, ChannelsAndFeaturesMadeOnASimulatedModelAnswerFromItsDevice) {
    Gilvet gilvet;
    Coefficients coefficients;
    USBInterface usb;  // a transport the program does not have: no object
    SpectrometerChannelGilvet channel(gilvet, coefficients, 0);
    SpectrometerChannelGilvet second(gilvet, coefficients, 1);
    BoardTemperatureImpl_Gilvet board(gilvet, usb);
    DetectorTemperatureImpl_Gilvet detector(gilvet, usb);
    Wrapper wrapper;
    ASSERT_GE(wrapper.openAllSpectrometers(), 1);
    const DoubleArray sim2048 = wrapper.getWavelengths(0);
    // The count of wavelengths, and whether they are the model's.
    auto wavelengths = [&](const DoubleArray& w) {
        const bool same = w.getLength() == sim2048.getLength() &&
                          std::equal(w.values(), w.values() + w.getLength(), sim2048.values());
        return text(w.getLength()) + (same ? ", the model's" : ", others");
    };
    const std::string sim2048Board =
        text(wrapper.getFeatureControllerBoardTemperature(0).getBoardTemperatureCelsius());

    expectRows({
        {"the Gilvet's pixels", [&] { return text(gilvet.getNumberOfPixels(0)); }, "2048"},
        {"channel pixels", [&] { return text(channel.getNumberOfPixels()); }, "2048"},
        {"channel wavelengths", [&] { return wavelengths(channel.getAllWavelengths()); }, "2048, the model's"},
        {"channel index", [&] { return text(channel.getChannelIndex()); }, "0"},
        {"a channel the Gilvet lacks", [&] { return text(second.getNumberOfPixels()); },
         "java.lang.IndexOutOfBoundsException: channel index 1 out of range (1 channel)"},
        {"channel member not simulated", [&] { return channel.updateWavelengths(), std::string("done"); },
         notSimulated("SpectrometerChannelGilvet", "updateWavelengths")},
        {"board temperature", [&] { return text(board.getBoardTemperatureCelsius()); }, sim2048Board},
        {"feature member not simulated", [&] { return text(board.getFeatureGUIClassnames().getLength()); },
         notSimulated("BoardTemperatureImpl_Gilvet", "getFeatureGUIClassnames")},
        {"a feature the device lacks", [&] { return text(detector.getDetectorTemperatureCelsius()); },
         notSimulated("DetectorTemperatureImpl_Gilvet", "getDetectorTemperatureCelsius")},
    });
    wrapper.closeAllSpectrometers();

    // A feature made on a legacy model works on its device, which the model shows too.
    Pemrick pemrick(0);
    WavelengthCalibrationImpl calibration(usb, pemrick);
    DoubleArray shifted = pemrick.getWavelengths(0);
    std::vector<double> set(shifted.values(), shifted.values() + shifted.getLength());
    set[0] = 300;
    shifted.setValues(set.data(), static_cast<int>(set.size()));
    expectRows({
        {"the model's wavelengths", [&] { return wavelengths(calibration.getWavelengths(0)); }, "2048, the model's"},
        {"set through the feature",
         [&] { return calibration.setWavelengths(shifted, 0), text(pemrick.getWavelengths(0).getDoubleValues()[0]); },
         "300"},
    });
    testing_support::resetSimulation();  // device 0 forgets the wavelengths set
}

// A facade or record answers from what it stands over (the device behind the
// feature it was made over, what the program gave it) or fails; it keeps no
// value of its own that nothing gave it.
TEST(MadeByTheProgram, FacadesAndRecordsAnswerWhatTheyStandOverOrFail) {
    testing_support::setSimulatedSpectrometers(3);  // number 1 has cooling and an internal trigger
    Wrapper wrapper;
    ASSERT_EQ(wrapper.openAllSpectrometers(), 3);
    Kestin kestin(0);
    USBInterface usb;
    ThermoElectricImpl_Kestin kestinCooler(kestin, usb, 1, 2, 3);
    ThermoElectric asFeature;  // the same Java object, as the interface the facade takes
    asFeature.setObjectFirstTime(kestinCooler.getObject());
    ThermoElectricWrapper cooler(asFeature);
    cooler.setDetectorSetPointCelsius(-10);
    kestin.setTECEnable(1);  // the device's cooler, switched and set through the model
    kestin.setDetectorSetPointCelsius(-5);
    ThermoElectricImpl_Jorvale overTransport(usb);  // nothing simulated behind it
    ThermoElectric plainFeature;
    plainFeature.setObjectFirstTime(overTransport.getObject());
    ThermoElectricWrapper plainCooler(plainFeature);
    InternalTrigger noTrigger;
    InternalTriggerWrapper overNothing(noTrigger);
    Pellisar raman(0);
    RamanExposure beforeAnyRun(raman);
    Pellisar noRaman;
    noRaman.setObjectFirstTime(nullptr);  // a Pellisar proxy that holds nothing
    RamanExposure ofNothing(noRaman);
    RamanReconstruction reconstruction;
    Coefficients record;
    Spectrometer noSpectrometer;
    VelmorChannel channelOfNothing(noSpectrometer, record, 1);
    Pemrick pemrick(0);
    VelmorChannel channelOfNoConverter(pemrick, record, 0);
    const std::string noFeature = "java.lang.IllegalStateException: InternalTriggerWrapper: made over no "
                                  "InternalTrigger feature";

    expectRows({
        {"a Kestin cooler's facade: the device's cooler", [&] { return text(cooler.getTECEnable()); }, "1"},
        {"a Kestin cooler's facade: the device's fan, on from the start", [&] { return text(cooler.getFanEnable()); },
         "1"},
        {"a Kestin cooler's facade: the device's set point", [&] { return text(cooler.getDetectorSetPointCelsius()); },
         "-5"},
        {"the Wrapper's cooling controller: the device's fan",
         [&] { return text(wrapper.getFeatureControllerThermoElectric(1).getFanEnable()); }, "1"},
        {"a facade of a cooler that nothing simulates", [&] { return text(plainCooler.getTECEnable()); },
         notSimulated("ThermoElectricWrapper", "getTECEnable")},
        {"the Wrapper's internal trigger: the device's period",
         [&] { return text(wrapper.getFeatureControllerInternalTrigger(1).getInternalTriggerPeriodMicros()); },
         "100000"},
        {"an internal trigger facade over nothing: its period",
         [&] { return text(overNothing.getInternalTriggerPeriodMicros()); }, noFeature},
        {"an internal trigger facade over nothing: its minimum",
         [&] { return text(overNothing.getInternalTriggerPeriodMinimum()); }, noFeature},
        {"a reconstruction record: the algorithm never set", [&] { return text(reconstruction.getAlgorithm()); }, "0"},
        {"an exposure record before any run: its exposures and bits per pixel",
         [&] { return text(beforeAnyRun.getExposuresToAverage()) + " " + text(beforeAnyRun.getBitsPerPixel()); },
         "0 16"},
        {"an exposure record of no spectrometer: its exposures and bits per pixel",
         [&] { return text(ofNothing.getExposuresToAverage()) + " " + text(ofNothing.getBitsPerPixel()); }, "0 0"},
        {"a converter channel on no device: enabled", [&] { return text(channelOfNothing.isEnabled()); },
         "java.lang.IllegalStateException: channel 1 is not on a simulated spectrometer"},
        {"a converter channel on no device: its wavelengths",
         [&] { return text(channelOfNothing.getAllWavelengths().getLength()); },
         "java.lang.IllegalStateException: channel 1 is not on a simulated spectrometer"},
        {"a converter channel on a model without a converter: interpolated",
         [&] { return text(channelOfNoConverter.isInterpolated()); },
         "java.lang.IllegalStateException: channel 0 is on no open converter that holds it: its switches are a "
         "converter's"},
    });
    testing_support::resetSimulation();
}

// toString answers where the stand-in describes the object: a model or status
// record of the simulation and a trigger mode of a simulated model (its mode's
// name) describe their device or mode, a Coefficients record its values; the
// records that only keep what a program gives them fail, as their other plain
// members do.
TEST(MadeByTheProgram, ToStringAnswersWhereTheStandInDescribesTheObject) {
    testing_support::setSimulatedSpectrometers(3);  // number 2 has the plug-in lamp
    Wrapper wrapper;
    ASSERT_EQ(wrapper.openAllSpectrometers(), 3);
    Coefficients zeros;
    CarvikTriggerMode level(3);
    TreskoTriggerMode shuttered(2);
    MornetTriggerMode software(1);
    MavrinTriggerMode edge(4);
    JorvaleTriggerMode normal(0);
    Pemrick pemrick(0);
    ExternalTriggerModeArray legacyModes = pemrick.getExternalTriggerModes();
    TreskoStatus fresh;
    Sorvik sorvik(0);
    Kestin kestin(0);
    Pellisar raman(0);
    ExternalTriggerMode mode(3);
    GilvetTriggerMode gilvetMode(1);
    KestinTriggerMode kestinMode(1);
    SpectrometerStatus status;
    Configuration configuration(pemrick);
    HighResTimeStamp stamp;
    wrapper.highSpdAcq_AllocateBuffer(1, 1);  // not device 0, whose status the Sorvik reads
    wrapper.highSpdAcq_StartAcquisition(1);
    HighResTimeStamp acquired = wrapper.highSpdAcq_GetTimeStamp(0);
    Laser laser = raman.getLaser(0);
    Pemrick lamps(2);
    USBInterface lampsUsb = lamps.getKeshUsb();
    USB_Mevik_UV uvLamp(lamps, lampsUsb);
    auto str = [](const JString& s) { return std::string(s.getASCII()); };
    auto upToComma = [](const std::string& s) { return s.substr(0, s.find(',')); };

    expectRows({
        {"Coefficients", [&] { return str(zeros.toString()); },
         "Coefficients[wl=[0.0, 0.0, 0.0, 0.0], nl=[0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0], nlOrder=0, "
         "strayLight=0.0, strayLightSlope=0.0]"},
        {"CarvikTriggerMode(3)", [&] { return str(level.toString()); }, "External Hardware Level"},
        {"TreskoTriggerMode(2)", [&] { return str(shuttered.toString()); }, "Normal (Shuttered)"},
        {"MornetTriggerMode(1)", [&] { return str(software.toString()); }, "Software"},
        {"MavrinTriggerMode(4)", [&] { return str(edge.toString()); }, "External Hardware Edge"},
        {"JorvaleTriggerMode(0)", [&] { return str(normal.toString()); }, "Normal"},
        {"a legacy model's trigger mode", [&] { return str(legacyModes.getObjects()[2].toString()); },
         "External Synchronization"},
        {"TreskoStatus()", [&] { return str(fresh.toString()); }, "TreskoStatus: 0 pixels, 0 us, lamp off, no data"},
        {"an FPGA model's status", [&] { return str(sorvik.getStatus().toString()); },
         "SorvikStatus: 2048 pixels, 100000 us, lamp off, no data"},
        {"the plug-in lamp's coefficient record",
         [&] { return str(wrapper.getFeatureControllerLotrel(2).getLotrelCoefficients().toString()); },
         "the plug-in lamp's factory coefficient record (its values are not simulated)"},
        {"a legacy model", [&] { return str(pemrick.toString()); }, "Pemrick SIM00001"},
        {"an FPGA model", [&] { return str(sorvik.toString()); }, "Sorvik SIM00001"},
        {"a binary-protocol model", [&] { return str(kestin.toString()); }, "Kestin BIN00001"},
        {"a Raman spectrometer", [&] { return str(raman.toString()); }, "Pellisar RAM00001"},
        {"a Raman spectrometer's laser", [&] { return upToComma(str(laser.toString())); },
         "laser 0 of RAM00001: 785.0 nm"},
        {"a time stamp of a high-speed acquisition",
         [&] {
             const std::string t = str(acquired.toString());
             return t.size() > 20 && t[4] == '-' && t.back() == 'Z' ? std::string("an ISO-8601 instant") : t;
         },
         "an ISO-8601 instant"},
        {"a motion controller's node", [&] { return str(Node().XAXIS().toString()); }, "Node 1 (X axis)"},
        {"a plug-in", [&] { return str(uvLamp.toString()); }, "USB_Mevik_UV on SIM00003"},
        {"ExternalTriggerMode(3)", [&] { return str(mode.toString()); },
         notSimulated("ExternalTriggerMode", "toString")},
        {"GilvetTriggerMode(1)", [&] { return str(gilvetMode.toString()); },
         notSimulated("GilvetTriggerMode", "toString")},
        {"KestinTriggerMode(1)", [&] { return str(kestinMode.toString()); },
         notSimulated("KestinTriggerMode", "toString")},
        {"SpectrometerStatus()", [&] { return str(status.toString()); },
         notSimulated("SpectrometerStatus", "toString")},
        {"Configuration(model)", [&] { return str(configuration.toString()); },
         notSimulated("Configuration", "toString")},
        {"HighResTimeStamp()", [&] { return str(stamp.toString()); }, notSimulated("HighResTimeStamp", "toString")},
    });
    testing_support::resetSimulation();
}

TEST(MadeByTheProgram, PlainClassesFailAsNotSimulated) {
    USBInterface none;
    GPIOImpl gpio(none, 0);  // over no transport
    HighResTimeStamp start, end;
    Pemrick pemrick(0);
    USBInterface transport = pemrick.getKeshUsb();  // the model's, which nothing simulates
    expectRows({
        {"getter", [&] { return text(gpio.getNumberOfPins()); }, notSimulated("GPIOImpl", "getNumberOfPins")},
        {"setter", [&] { return gpio.setValueBit(1, 1), std::string("done"); }, notSimulated("GPIOImpl", "setValueBit")},
        {"inherited member", [&] { return text(gpio.getFPGA(3)); }, notSimulated("GPIOImpl", "getFPGA")},
        {"static member", [&] { return text(start.getNanoTimeDelta(start, end)); },
         notSimulated("HighResTimeStamp", "getNanoTimeDelta")},
        {"interface instance", [&] { return transport.closeDevice(), std::string("done"); },
         notSimulated("USBInterface", "closeDevice")},
    });
}

// The same through the flat functions: a value or 0, and the reason recorded.
TEST(MadeByTheProgram, FlatFunctionsAnswerAlikeAndRecordWhatIsNotSimulated) {
    using Spectra = std::unique_ptr<Spectrum, decltype(&Spectrum_Destroy)>;
    DoubleArray counts(kCounts, 4);
    Spectra spectrum(Spectrum_Create_1(4, 0), &Spectrum_Destroy);
    ASSERT_NE(spectrum, nullptr) << flatError();
    Spectrum_setSpectrum(spectrum.get(), &counts);
    DoubleArray values;
    Spectrum_getSpectrum(spectrum.get(), &values);
    EXPECT_EQ(text(values), "10 20 30 40");
    EXPECT_EQ(Spectrum_isSaturated(spectrum.get()), 0);
    Spectrum_getSpectrum(spectrum.get(), nullptr);
    EXPECT_NE(flatError().find("null"), std::string::npos) << flatError();

    AutonullingConfiguration* autonulling = AutonullingConfiguration_Create_1(1, 0, 1234, 2.5);
    EXPECT_EQ(AutonullingConfiguration_getDarkValue(autonulling), 1234);
    EXPECT_EQ(AutonullingConfiguration_getSaturationValue(autonulling), 2.5);
    EXPECT_EQ(flatError(), "");
    AutonullingConfiguration_Destroy(autonulling);

    Gilvet* gilvet = Gilvet_Create();
    Coefficients* coefficients = Coefficients_Create();
    SpectrometerChannelGilvet* channel = SpectrometerChannelGilvet_Create_1(gilvet, coefficients, 0);
    ASSERT_NE(channel, nullptr) << flatError();
    EXPECT_EQ(SpectrometerChannelGilvet_getNumberOfPixels(channel), 2048);
    SpectrometerChannelGilvet_updateWavelengths(channel);
    EXPECT_EQ(flatError(), flatNotSimulated("SpectrometerChannelGilvet_updateWavelengths", "SpectrometerChannelGilvet",
                                            "updateWavelengths"));

    USBInterface* none = USBInterface_Create();
    GPIOImpl* gpio = GPIOImpl_Create_1(none, 0);
    ASSERT_NE(gpio, nullptr) << flatError();
    EXPECT_EQ(GPIOImpl_getNumberOfPins(gpio), 0);
    EXPECT_EQ(flatError(), flatNotSimulated("GPIOImpl_getNumberOfPins", "GPIOImpl", "getNumberOfPins"));
    GPIOImpl_setValueBit(gpio, 1, 1);
    EXPECT_EQ(flatError(), flatNotSimulated("GPIOImpl_setValueBit", "GPIOImpl", "setValueBit"));

    GPIOImpl_Destroy(gpio);
    USBInterface_Destroy(none);
    SpectrometerChannelGilvet_Destroy(channel);
    Coefficients_Destroy(coefficients);
    Gilvet_Destroy(gilvet);
}

}  // namespace
