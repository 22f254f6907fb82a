// Every member of every legacy class, on an opened model, through its C++
// member and its flat C function: the stand-in sees the member called once on
// the proxy's own Java object with the arguments given, and the result the
// caller gets is what Java answered. (The generated every-member test only
// constructs these classes: their stand-ins simulate, so the arguments here are
// ones a spectrometer takes.)
#include <gtest/gtest.h>

#include "LegacyTestSupport.h"
#include "MemberTest.h"

namespace {

using legacy::Simulated;

// Token pasting gives both the member pointer and the flat function. For example, CALL(m, Pemrick,
// getEndpoint, 1) becomes tk::member(m, "getEndpoint", &Pemrick::getEndpoint,
// &Pemrick_getEndpoint, 1). Checking the call and comparing the two results is left to tk::member.
#define CALL(o, C, name, ...) tk::member(o, #name, &C::name, &C##_##name, __VA_ARGS__)
// This is the form for members without arguments. CALL with nothing after the name would leave a
// trailing comma after the flat function, because __VA_ARGS__ would be empty.
#define CALL0(o, C, name) tk::member(o, #name, &C::name, &C##_##name)
// This is the same expansion as CALL, with tk::BoolResult as the explicit template argument. It is
// used for the members that answer a flag: the is..., has... and allowWriteToEEPROM members.
#define ASK(o, C, name, ...) tk::member<tk::BoolResult>(o, #name, &C::name, &C##_##name, __VA_ARGS__)
// This is the argument-free form of ASK, for the same trailing-comma reason as CALL0.
#define ASK0(o, C, name) tk::member<tk::BoolResult>(o, #name, &C::name, &C##_##name)
// A member without arguments whose name the class has further overloads of
// (its own or inherited): the overload is chosen by its type.
#define CALL0_OF(o, C, R, name) tk::member(o, #name, static_cast<R (C::*)()>(&C::name), &C##_##name)

// The flag arguments handed to setChannelPresent, setDeepWellStatus, setRotatorEnabled and the
// other setters that take a tk::Bool.
constexpr tk::Bool kOn{1};
constexpr tk::Bool kOff{0};

// Arguments that the opened model takes: its own records and arrays.
struct Args {
    // The records and arrays are read from the opened model itself, all of channel 0, so every set
    // or write call later hands back values the model produced. These reads run before any member
    // is checked. Members are initialised in declaration order, which here matches the order of
    // the initialiser list.
    template <typename M>
    explicit Args(M& m)
        : records(m.getWavelengthCalibrationCoefficients()),
          wavelengths(m.getWavelengths(0)),
          nonlinearity(m.getNonlinearityCoefficientsSingleChannel(0)),
          listener(tk::bound<AcquisitionListener>("com/corvane/ulvodriver/interfaces/AcquisitionListener")) {}
    // One array of calibration records serves the nonlinearity, wavelength and stray-light set and
    // write members alike.
    CoefficientsArray records;
    DoubleArray wavelengths;
    DoubleArray nonlinearity;
    AcquisitionListener listener;
    // The length 4 is given explicitly. getSPIBytes is called with this buffer and a count of 3.
    CharArray spiOut{"\x11\x22\x33\x44", 4};
    // The three bytes match the count 3 that the I2C macro passes to setI2CBytes.
    CharArray i2cWrite{"\x10\x01\x02", 3};
};

// The two constructors and 27 members that every legacy model declares.
#define MODEL_MEMBER_SET(o, C, a)                                                \
    CALL0(o, C, setEndpoints);                                                   \
    CALL(o, C, getEndpoint, 1);                                                  \
    CALL(o, C, openSpectrometer, 0);                                             \
    CALL0(o, C, getGUIFeatures);                                                 \
    CALL(o, C, setExternalTriggerMode, 1);                                       \
    CALL0(o, C, getExternalTriggerModes);                                        \
    CALL0(o, C, readNonlinearityCoefficientsFromSpectrometer);                   \
    CALL(o, C, writeNonlinearityCoefficientsToSpectrometer, a.records);          \
    CALL0(o, C, getNonlinearityCoefficients);                                    \
    CALL(o, C, setNonlinearityCoefficients, a.records);                          \
    CALL(o, C, getNonlinearityCoefficientsSingleChannel, 0);                     \
    CALL(o, C, setNonlinearityCoefficientsSingleChannel, a.nonlinearity, 0);     \
    CALL0(o, C, readWavelengthCalibrationCoefficientsFromSpectrometer);          \
    CALL(o, C, writeWavelengthCoefficientsToSpectrometer, a.records);            \
    CALL0(o, C, getWavelengthCalibrationCoefficients);                           \
    CALL(o, C, setWavelengthCalibrationCoefficients, a.records);                 \
    CALL(o, C, getWavelengths, 0);                                               \
    CALL(o, C, setWavelengths, a.wavelengths, 0);                                \
    CALL0(o, C, readStrayLightCorrectionCoefficientFromSpectrometer);            \
    CALL(o, C, writeStrayLightCoefficientToSpectrometer, a.records);             \
    CALL(o, C, setStrayLightCorrectionCoefficient, a.records);                   \
    CALL0(o, C, getStrayLightCorrectionCoefficient);                             \
    CALL(o, C, setStrayLight, 1.5, 0);                                           \
    CALL(o, C, getStrayLight, 0);                                                \
    ASK0(o, C, isAdvancedVersion);                                               \
    CALL(o, C, addAcquisitionListener, a.listener);                              \
    CALL(o, C, removeAcquisitionListener, a.listener)

// Plug-in number 0 is asked through ASK because isPlugInDetected answers a flag. The other four
// members take no arguments.
#define PLUG_INS(o, C)                  \
    ASK(o, C, isPlugInDetected, 0);     \
    CALL0(o, C, getPlugIns);            \
    CALL0(o, C, getNumberOfPlugIns);    \
    CALL0(o, C, initializePlugIns);     \
    CALL0(o, C, detectPlugIns)

// Address and count are passed as signed char, the type these members are called with here. The
// write count 3 equals the length of i2cWrite, and the read asks for 2 bytes from the same
// address.
#define I2C(o, C, a)                                                                       \
    CALL(o, C, setI2CBytes, static_cast<signed char>(0x50), static_cast<signed char>(3), a.i2cWrite); \
    CALL(o, C, getI2CBytes, static_cast<signed char>(0x50), static_cast<signed char>(2))

// Status, integration time read back, master clock, irradiance and SPI: what
// Pemrick and the four small models declare alike.
#define STATUS_TO_SPI(o, C, a)                                                      \
    CALL0(o, C, getStatus);                                                         \
    CALL0(o, C, readIntegrationTime);                                               \
    CALL(o, C, setMasterClock, 2000);                                               \
    {                                                                               \
        DoubleArray factors = o.getIrradianceCalibrationFactors();                  \
        CALL0(o, C, getIrradianceCalibrationFactors);                               \
        CALL(o, C, setIrradianceCalibrationFactors, factors);                       \
    }                                                                               \
    CALL0(o, C, getCollectionArea);                                                 \
    ASK0(o, C, hasCollectionArea);                                                  \
    CALL(o, C, setCollectionArea, 0.25);                                            \
    CALL0(o, C, getActualIntegrationTime);                                          \
    CALL(o, C, getSPIBytes, a.spiOut, 3)

// getNumberOfPixels and getNumberOfDarkPixels also exist as overloads taking a channel (see
// models_test), so the argument-free int overloads are picked by CALL0_OF.
#define SMALL_MODEL(o, C, a)                    \
    CALL0_OF(o, C, int, getNumberOfPixels);     \
    CALL0_OF(o, C, int, getNumberOfDarkPixels); \
    CALL0(o, C, getChannels);                   \
    STATUS_TO_SPI(o, C, a);                     \
    CALL0(o, C, toString);                      \
    PLUG_INS(o, C)

// The setter gets a default-constructed record. The braces keep the name record local, so the
// macro can be expanded next to other blocks that declare their own names.
#define AUTONULLING(o, C)                                                    \
    CALL(o, C, setAutonullingScanStatus, 1);                                 \
    CALL(o, C, setAutonullingScanValue, 1200);                               \
    CALL0(o, C, getAutonullingScanStatus);                                   \
    CALL0(o, C, getAutonullingScanValue);                                    \
    {                                                                        \
        AutonullingConfiguration record;                                     \
        CALL(o, C, setAutonullingConfiguration, record);                     \
    }                                                                        \
    CALL0(o, C, getAutonullingConfiguration);                                \
    CALL0(o, C, writeAutonullingConfigurationToSpectrometer);                \
    CALL0(o, C, readAutonullingConfigurationFromSpectrometer)

// The listener is added and then removed within one block, so both calls see the same bound
// object. The frequency 500 is one that the gating members accept, as models_test shows.
#define GATING(o, C)                                                                                  \
    CALL0(o, C, getGateIncrement);                                                                    \
    CALL0(o, C, getGateMaximum);                                                                      \
    CALL0(o, C, getGateMinimum);                                                                      \
    CALL(o, C, setGateFrequency, 500);                                                                \
    CALL0(o, C, getGateFrequency);                                                                    \
    {                                                                                                 \
        GateDelayListener gate =                                                                      \
            tk::bound<GateDelayListener>("com/corvane/ulvodriver/features/flgated/GateDelayListener"); \
        CALL(o, C, addGateDelayListener, gate);                                                       \
        CALL(o, C, removeGateDelayListener, gate);                                                    \
    }

// The channel members of the converter and of its multichannel feature.
#define MULTICHANNEL(o, C, channels)                                                                  \
    CALL0(o, C, getNumberOfChannels);                                                                 \
    CALL0(o, C, getChannelsPresent);                                                                  \
    CALL0(o, C, getNumberOfEnabledChannels);                                                          \
    CALL(o, C, setChannelMux, 1);                                                                     \
    CALL(o, C, setChannelPresent, 2, kOn);                                                            \
    ASK(o, C, isChannelPresent, 2);                                                                   \
    CALL(o, C, setChannels, channels);                                                                \
    CALL(o, C, setChannelStatus, 2, kOff);                                                            \
    CALL(o, C, setDeepWellStatus, kOn);                                                               \
    ASK0(o, C, isDeepWell);                                                                           \
    CALL(o, C, setDeepWellStatus, kOff);                                                              \
    CALL0(o, C, getChannelIndices);                                                                   \
    ASK0(o, C, isRotatorEnabled);                                                                     \
    CALL(o, C, setRotatorEnabled, kOn);                                                               \
    ASK0(o, C, isInterpolationEnabled);                                                               \
    CALL(o, C, setInterpolationEnabled, kOn);                                                         \
    {                                                                                                 \
        MultiChannelListener listener = tk::bound<MultiChannelListener>(                              \
            "com/corvane/ulvodriver/features/multichannelprovider/MultiChannelListener");             \
        CALL(o, C, addChannelListener, listener);                                                     \
        CALL(o, C, removeChannelListener, listener);                                                  \
    }

// An empty fixture whose setup and teardown come from Simulated. Each test below runs on a fresh
// simulation.
class LegacyMembers : public Simulated {};

// Pemrick runs the common member set and then its own members. toString is called last, after
// every setter has run.
TEST_F(LegacyMembers, Pemrick) {
    Pemrick m(0);
    // Args must be built after the model is opened, because its constructor reads from the model.
    Args a(m);
    MODEL_MEMBER_SET(m, Pemrick, a);
    CALL0(m, Pemrick, getKeshUsb);
    ASK0(m, Pemrick, isFlGated);
    ASK0(m, Pemrick, isRastel);
    STATUS_TO_SPI(m, Pemrick, a);
    CALL(m, Pemrick, setStrobeDelay, 250);
    CALL0(m, Pemrick, getStrobeDelay);
    CALL0(m, Pemrick, getName);
    PLUG_INS(m, Pemrick);
    I2C(m, Pemrick, a);
    GATING(m, Pemrick);
    CALL0(m, Pemrick, toString);
}

// One of the four small models, opened, with what only some of them declare.
#define SMALL_MODEL_ON_ITS_OWN(C, EXTRA)        \
    {                                           \
        C m(0);                                 \
        Args a(m);                              \
        MODEL_MEMBER_SET(m, C, a);              \
        SMALL_MODEL(m, C, a);                   \
        EXTRA(m, C);                            \
    }
// This expands to nothing, so EXTRA(m, C); in SMALL_MODEL_ON_ITS_OWN becomes an empty statement
// for models without extra members.
#define NOTHING_MORE(o, C)

// Each expansion is its own block. The first model and its Args are destroyed before the second
// model is opened on the same spectrometer number 0.
TEST_F(LegacyMembers, FendalAndHalvekWithAutonulling) {
    SMALL_MODEL_ON_ITS_OWN(Fendal, AUTONULLING);
    SMALL_MODEL_ON_ITS_OWN(Halvek, AUTONULLING);
}

// These two models have no members beyond the shared small-model set.
TEST_F(LegacyMembers, GorrinAndIstren) {
    SMALL_MODEL_ON_ITS_OWN(Gorrin, NOTHING_MORE);
    SMALL_MODEL_ON_ITS_OWN(Istren, NOTHING_MORE);
}

// Hestle does not go through SMALL_MODEL. It is checked only on the members listed here plus the
// common set.
TEST_F(LegacyMembers, Hestle) {
    Hestle m(0);
    Args a(m);
    MODEL_MEMBER_SET(m, Hestle, a);
    // The flag-returning member takes two integer arguments, 3 and 0.
    ASK(m, Hestle, allowWriteToEEPROM, 3, 0);
    CALL0(m, Hestle, getActualIntegrationTime);
    I2C(m, Hestle, a);
    PLUG_INS(m, Hestle);
}

TEST_F(LegacyMembers, IrletAndItsChannel) {
    Irlet m(0);
    Args a(m);
    MODEL_MEMBER_SET(m, Irlet, a);
    // This proxy binds no Java object. models_test shows that getSpectrum leaves it unbound and
    // returns a new spectrum.
    Spectrum unbound;
    // The spectrum made here is the argument for the checked overload that takes a Spectrum&.
    Spectrum s = m.getSpectrum(unbound);
    // The overloads are told apart by static_cast to the member pointer type. The Spectrum&
    // overload pairs with Irlet_getSpectrum, and the argument-free one with the suffixed
    // Irlet_getSpectrum_1.
    tk::member(m, "getSpectrum", static_cast<Spectrum (Irlet::*)(Spectrum&)>(&Irlet::getSpectrum), &Irlet_getSpectrum,
               s);
    tk::member(m, "getSpectrum", static_cast<Spectrum (Irlet::*)()>(&Irlet::getSpectrum), &Irlet_getSpectrum_1);
    CALL0(m, Irlet, getStatus);
    CALL0(m, Irlet, readIntegrationTime);
    CALL0(m, Irlet, toString);

    // A default record. IrletChannel carries it, and getCoefficientsFromSpectrometer fills it in.
    Coefficients record;
    IrletChannel ch(m, record, 0);
    CALL0(ch, IrletChannel, getCoefficientsFromSpectrometer);
    // setCoefficients has further overloads, so the argument-free void one is named through
    // CALL0_OF.
    CALL0_OF(ch, IrletChannel, void, setCoefficients);
    CALL0(ch, IrletChannel, setWavelengthCalibration);
    CALL0(ch, IrletChannel, getEndingWavelength);
}

TEST_F(LegacyMembers, VelmorUSB) {
    VelmorUSB m(0);
    Args a(m);
    MODEL_MEMBER_SET(m, VelmorUSB, a);
    ASK(m, VelmorUSB, allowWriteToEEPROM, 3, 0);
    // A spectrum from the argument-free overload, fed back into the Spectrum& overload below.
    Spectrum s = m.getSpectrum();
    tk::member(m, "getSpectrum", static_cast<Spectrum (VelmorUSB::*)(Spectrum&)>(&VelmorUSB::getSpectrum),
               &VelmorUSB_getSpectrum, s);
    tk::member(m, "getSpectrum", static_cast<Spectrum (VelmorUSB::*)()>(&VelmorUSB::getSpectrum),
               &VelmorUSB_getSpectrum_1);
    CALL0(m, VelmorUSB, setCoefficients);
    CALL0(m, VelmorUSB, getDeepWellMinimumIntegrationTime);
    // Each listener is bound once and passed to both add and remove, so the removal names the same
    // Java object that was added.
    UlvoDriverDispatchListener dispatch =
        tk::bound<UlvoDriverDispatchListener>("com/corvane/ulvodriver/interfaces/UlvoDriverDispatchListener");
    CALL(m, VelmorUSB, addUlvoDriverDispatchListener, dispatch);
    CALL(m, VelmorUSB, removeUlvoDriverDispatchListener, dispatch);
    AcquisitionPropertiesListener properties =
        tk::bound<AcquisitionPropertiesListener>("com/corvane/ulvodriver/interfaces/AcquisitionPropertiesListener");
    CALL(m, VelmorUSB, addAcquisitionPropertiesListener, properties);
    CALL(m, VelmorUSB, removeAcquisitionPropertiesListener, properties);
    CALL0(m, VelmorUSB, getActualIntegrationTime);
    CALL0(m, VelmorUSB, readStatus);
    // Asks for a new coefficient record for channel 1.
    CALL(m, VelmorUSB, getNewCoefficients, 1);
    ASK0(m, VelmorUSB, isDeepWell);
    // Deep-well mode is switched off before setIntegrationTime(30000). In deep-well mode the model
    // refuses times below its minimum.
    CALL(m, VelmorUSB, setDeepWell, kOff);
    CALL(m, VelmorUSB, setIntegrationTime, 30000);
    CALL(m, VelmorUSB, setStrobeDelay, 40);
    // The model's own channel list is handed back to setChannels inside MULTICHANNEL.
    SpectrometerChannelArray channels = m.getChannels();
    // Channel 2 is made present and then has its status set to off. Deep well is set on and then
    // off again, so the later setters run with deep well off.
    MULTICHANNEL(m, VelmorUSB, channels);
    CALL(m, VelmorUSB, setContinuousStrobeDelay, 2000);
    CALL0(m, VelmorUSB, getContinuousStrobeDelayMinimum);
    CALL0(m, VelmorUSB, getContinuousStrobeDelayMaximum);
    // This member takes an argument, 2000, even though its name reads like a getter.
    CALL(m, VelmorUSB, getContinuousStrobeDelayIncrement, 2000);
    CALL(m, VelmorUSB, continuousStrobeCountsToMicros, 7);
    CALL(m, VelmorUSB, setMasterClock, 4000);
}

// The record comes from getNewCoefficients(1) and belongs to channel 1, the same index the channel
// is built with.
TEST_F(LegacyMembers, VelmorChannel) {
    VelmorUSB m(0);
    Coefficients record = m.getNewCoefficients(1);
    VelmorChannel ch(m, record, 1);
    CALL0(ch, VelmorChannel, getCoefficientsFromSpectrometer);
    // As for IrletChannel, setCoefficients has overloads, so the void, argument-free one is picked
    // by type.
    CALL0_OF(ch, VelmorChannel, void, setCoefficients);
    CALL0(ch, VelmorChannel, setWavelengthCalibration);
    CALL0(ch, VelmorChannel, setNonlinearityCoefficients);
    CALL0(ch, VelmorChannel, getAllWavelengths);
    CALL(ch, VelmorChannel, getWavelength, 10);
    CALL(ch, VelmorChannel, getDeepWellWavelength, 5);
    // This spectrum is the argument for the Spectrum& overload checked next.
    Spectrum s = ch.getSpectrum();
    tk::member(ch, "getSpectrum", static_cast<Spectrum (VelmorChannel::*)(Spectrum&)>(&VelmorChannel::getSpectrum),
               &VelmorChannel_getSpectrum, s);
    tk::member(ch, "getSpectrum", static_cast<Spectrum (VelmorChannel::*)()>(&VelmorChannel::getSpectrum),
               &VelmorChannel_getSpectrum_1);
    CALL0(ch, VelmorChannel, fixNumberOfPixels);
    ASK0(ch, VelmorChannel, isMaster);
    ASK0(ch, VelmorChannel, isEnabled);
    CALL(ch, VelmorChannel, setEnabled, kOff);
    ASK0(ch, VelmorChannel, isInterpolated);
    CALL(ch, VelmorChannel, setInterpolated, kOn);
}

// The feature is built on the model's own transport object from getKeshUsb and on the model.
// models_test shows that the two share the gate.
TEST_F(LegacyMembers, FlGatedImpl) {
    Pemrick model(0);
    USBInterface usb = model.getKeshUsb();
    FlGatedImpl g(usb, model);
    GATING(g, FlGatedImpl);
    CALL0(g, FlGatedImpl, getFeatureGUIClassnames);
}

// The feature here gets a newly bound USBInterface rather than one from the model, and 1 as its
// last argument.
TEST_F(LegacyMembers, MultiChannelImpl) {
    VelmorUSB model(0);
    USBInterface usb = tk::bound<USBInterface>("com/corvane/ulvodriver/interfaces/USBInterface");
    MultiChannelImpl f(usb, model, 1);
    SpectrometerChannelArray channels = model.getChannels();
    MULTICHANNEL(f, MultiChannelImpl, channels);
    CALL0(f, MultiChannelImpl, getFeatureGUIClassnames);
}

}  // namespace
