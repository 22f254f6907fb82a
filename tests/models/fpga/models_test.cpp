// The FPGA models driven through their own classes over the simulated
// spectrometer: construction and opening, integration time, spectra, status,
// trigger modes and register-backed settings for every model; the FPGA
// registers through the GPIO feature; the unbound Carvik and the Carvik part
// of Eskeli and Tolvane; the buffers that Java fills; analog in and out, high
// gain, saturation and the Jopal adapter.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "FpgaTestSupport.h"
#include "HasMember.h"
#include "MemberTest.h"

namespace {

using fpga::countsAt;
using fpga::kDarkPixels;
using fpga::kPixels;
using fpga::lastError;
using fpga::modelPath;
using testing_support::CallLog;
using testing_support::exactlyOf;
using testing_support::measure;
using testing_support::same;

// ---------------------------------------------------------------- which groups a model declares

ULVO_HAS_MEMBER(HasStatus, std::declval<M&>().getStatus())
ULVO_HAS_MEMBER(HasTrigger, std::declval<M&>().getExternalTriggerModes())
ULVO_HAS_MEMBER(HasReadSpectrum, std::declval<M&>().readSpectrum(std::declval<CharArray&>()))
ULVO_HAS_MEMBER(HasStrobe, std::declval<M&>().getSingleStrobeLow())
ULVO_HAS_MEMBER(HasTriggerDelay, std::declval<M&>().getExternalTriggerDelayMaximum())

struct Expected {
    std::string path;
    std::string firstTriggerName;  // of mode 3 (hardware level), empty without trigger modes
};

// One model, constructed, opened on device 0 and used through its own class.
template <typename M>
void drive(const Expected& x) {
    SCOPED_TRACE(x.path);
    const int before = fpga::modelsCreated();
    { M probe; }
    EXPECT_EQ(fpga::modelsCreated(), before + 1) << "a default construction creates exactly one Java model";

    M m;
    ASSERT_TRUE(exactlyOf(m.getObject(), x.path));
    m.openSpectrometer(0);

    // Integration time: the clock counts microseconds up to 65535 us, then milliseconds.
    m.setIntegrationTime(12345);
    EXPECT_EQ(static_cast<Spectrometer&>(m).getActualIntegrationTime(), 12345);
    m.setIntegrationTime(100123);
    EXPECT_EQ(static_cast<Spectrometer&>(m).getActualIntegrationTime(), 100000);
    EXPECT_THROW(m.setIntegrationTime(5), ulvo::JavaException) << "below the detector's minimum";

    // A spectrum of the device's pixels, the masked ones at the dark level.
    Spectrum holder(kPixels, kDarkPixels);
    Spectrum s = m.getSpectrum(holder);
    DoubleArray values = s.getSpectrum();
    ASSERT_EQ(values.getLength(), kPixels);
    EXPECT_EQ(s.getNumberOfDarkPixels(), kDarkPixels);
    EXPECT_GT(values.getDoubleValues()[1000], values.getDoubleValues()[2]) << "light beyond the masked pixels";

    if constexpr (HasReadSpectrum<M>::value) {
        CharArray bytes;
        bytes.setLength(2 * kPixels);
        m.readSpectrum(bytes);
        EXPECT_GT(countsAt(bytes, 2), 100) << "the caller's buffer receives the spectrum";
        EXPECT_LT(countsAt(bytes, 2), 1000);
    }
    if constexpr (HasStatus<M>::value) {
        SpectrometerStatus st = m.getStatus();
        EXPECT_EQ(st.getNumPixels(), kPixels);
        EXPECT_EQ(st.getIntegrationTime(), 100000);
        EXPECT_EQ(st.isDataReady(), 1);
        EXPECT_EQ(st.isFailed(), 0);
    }
    if constexpr (HasTrigger<M>::value) {
        m.setExternalTriggerMode(3);
        ExternalTriggerModeArray modes = m.getExternalTriggerModes();
        ASSERT_GE(modes.getLength(), 4);
        ExternalTriggerMode current = modes.getElementAt(0);
        EXPECT_EQ(current.getExternalTriggerMode(), 3);
        EXPECT_EQ(std::string(current.toString().getASCII()), x.firstTriggerName);
        EXPECT_THROW(m.setExternalTriggerMode(9), ulvo::JavaException);
    }
    // Settings kept in the FPGA's registers read back what was written.
    m.setShutterClock(1234);
    EXPECT_EQ(m.getShutterClock(), 1234);
    m.setMasterClockDivisor(7);
    EXPECT_EQ(m.getMasterClockDivisor(), 7);
    EXPECT_THROW(m.setMasterClockDivisor(0), ulvo::JavaException);
    if constexpr (HasStrobe<M>::value) {
        m.setSingleStrobeLow(10);
        m.setSingleStrobeHigh(250);
        EXPECT_EQ(m.getSingleStrobeLow(), 10);
        EXPECT_EQ(m.getSingleStrobeHigh(), 250);
        EXPECT_DOUBLE_EQ(m.getSingleStrobeCountsToMicros(250), 1750.0) << "counts of the divided master clock";
    }
    if constexpr (HasTriggerDelay<M>::value) {
        m.setExternalTriggerDelay(300);
        EXPECT_DOUBLE_EQ(m.triggerDelayCountsToMicroseconds(300), 150.0);
        EXPECT_THROW(m.setExternalTriggerDelay(70000), ulvo::JavaException);
    }
    EXPECT_EQ(std::string(m.getFPGAFirmwareVersion().getASCII()), "3.1.0");
}

TEST(FpgaModels, EachModelOpensAcquiresAndKeepsItsSettings) {
    testing_support::setSimulatedSpectrometers(1);
    drive<Eskeli>({modelPath("eskeli", "Eskeli"), "External Hardware Level"});
    drive<Tolvane>({modelPath("tolvane", "Tolvane"), "External Hardware Level"});
    drive<Tresko>({modelPath("tresko", "Tresko"), "External Hardware Level"});
    drive<Mornet>({modelPath("mornet", "Mornet"), "External Hardware Level"});
    drive<Sorvik>({modelPath("sorvik", "Sorvik"), "External Hardware Level"});
    drive<Nubrel>({modelPath("nubrelPrototype", "Nubrel"), "External Hardware Level"});
    drive<Lunder>({modelPath("lunder", "Lunder"), "External Hardware Level"});
    drive<Lunsel>({modelPath("lunsel", "Lunsel"), "External Hardware Level"});
    drive<Mavrin>({modelPath("mavrin", "Mavrin"), "External Hardware Level"});
    drive<Jorvale>({modelPath("jorvale", "Jorvale"), "External Hardware Level"});
    drive<Brisken>({modelPath("brisken", "Brisken"), ""});
}

// The int constructor opens that device; an index beyond the bus, negative
// ones included, reaches Java unchanged and is refused there.
TEST(FpgaModels, IntConstructorOpensTheDeviceOfThatIndex) {
    testing_support::setSimulatedSpectrometers(2);
    Mornet second(1);
    EXPECT_EQ(std::string(second.getSerialNumber().getASCII()), "SIM00002");
    for (int bad : {2, -1}) {
        SCOPED_TRACE(bad);
        Ulvo_clearLastError();
        EXPECT_EQ(Mornet_Create_1(bad), nullptr);
        EXPECT_NE(lastError().find("no spectrometer number " + std::to_string(bad) + " (2 found on the simulated bus)"),
                  std::string::npos)
            << lastError();
    }
    Mornet unopened;
    EXPECT_THROW(unopened.getShutterClock(), ulvo::JavaException) << "not open yet";
    testing_support::setSimulatedSpectrometers(1);
}

// ---------------------------------------------------------------- Carvik and its subclasses

TEST(FpgaCarvik, UnboundCarvikGivesTheClearErrorNeverACrash) {
    Carvik unbound;
    EXPECT_EQ(unbound.getObject(), nullptr);
    EXPECT_THROW(unbound.getStatus(), ulvo::UnboundProxyError);
    EXPECT_THROW(unbound.openSpectrometer(0), ulvo::UnboundProxyError);

    Carvik* h = Carvik_Create();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Carvik_readIntegrationTime(h), 0);
    EXPECT_NE(lastError().find("Carvik.readIntegrationTime: the proxy holds no Java object"), std::string::npos)
        << lastError();
    SpectrometerStatus* out = SpectrometerStatus_Create();
    Carvik_getStatus(h, out);
    EXPECT_TRUE(Ulvo_hasError());
    Carvik_getStatus(nullptr, out);
    EXPECT_NE(lastError().find("null"), std::string::npos) << lastError();
    Carvik_setI2CBytes(h, 1, 2, nullptr);
    EXPECT_TRUE(Ulvo_hasError());
    SpectrometerStatus_Destroy(out);
    Carvik_Destroy(h);
    Carvik_Destroy(nullptr);
}

// A Carvik bound to an Eskeli or Tolvane, by copy, assignment or handle,
// reaches that model object; binding never creates a Java object.
TEST(FpgaCarvik, CarvikPartOfEskeliAndTolvaneReachesTheModel) {
    Eskeli e(0);
    Carvik copy(e);
    EXPECT_TRUE(same(copy.getObject(), e.getObject()));
    copy.setShutterClock(77);
    EXPECT_EQ(e.getShutterClock(), 77);

    Tolvane t(0);
    Carvik assigned;
    EXPECT_EQ(measure([&] { assigned = t; }).javaInits, 0);
    EXPECT_TRUE(same(assigned.getObject(), t.getObject()));
    assigned.openSpectrometer(0);  // Carvik's identifier, Java's dispatch runs Tolvane's method
    EXPECT_TRUE(exactlyOf(CallLog::selfOf("openSpectrometer"), modelPath("tolvane", "Tolvane")));
    const jobject before = assigned.getObject();
    EXPECT_EQ(measure([&] { assigned = assigned; }).javaInits, 0);
    EXPECT_EQ(assigned.getObject(), before);

    // Flat callers pass the Tolvane handle to the Carvik functions.
    Tolvane* h = Tolvane_Create_1(0);
    ASSERT_NE(h, nullptr);
    TolvaneStatus* st = TolvaneStatus_Create();
    Carvik_getStatus(reinterpret_cast<Carvik*>(h), st);
    ASSERT_FALSE(Ulvo_hasError()) << lastError();
    JString* text = JString_Create();
    TolvaneStatus_toString(st, text);
    EXPECT_EQ(std::string(JString_getASCII(text)).rfind("TolvaneStatus: 2048 pixels", 0), 0u) << JString_getASCII(text);
    JString_Destroy(text);
    TolvaneStatus_Destroy(st);
    Carvik_Destroy(reinterpret_cast<Carvik*>(h));  // the whole Tolvane
}

// ---------------------------------------------------------------- registers

// The GPIO feature of a Sorvik is a GPIO implementation over the model's FPGA
// registers: what the register operations write, the model's members read,
// and the other way round.
TEST(FpgaRegisters, RegisterWritesStickAndFeatureMembersShareThem) {
    Sorvik m(0);
    USBFeature feature = m.getFeatureControllerGPIO();
    ASSERT_NE(feature.getObject(), nullptr);
    GPIOImpl gpio;
    gpio.setObjectFirstTime(feature.getObject());
    FPGARegisters regs;

    gpio.setFPGA(regs.FPGA_SHUTTER_CLOCK, 4321);
    EXPECT_EQ(m.getShutterClock(), 4321);
    m.setMasterClockDivisor(9);
    EXPECT_EQ(gpio.getFPGA(regs.FPGA_MASTER_CLOCK), 9);
    m.setContinuousStrobeDelay(0x12345);
    EXPECT_EQ(gpio.getFPGA(regs.FPGA_CSTROBE_MSW), 0x1);
    EXPECT_EQ(gpio.getFPGA(regs.FPGA_CSTROBE_LSW), 0x2345);
    m.setIntegrationTime(20000);
    EXPECT_EQ(gpio.getFPGA(regs.FPGA_INT_CLOCK), 20000);
    EXPECT_EQ(gpio.getFPGA(regs.FPGA_INT_BASE_CLOCK), 1);
    IntArray all = gpio.getAllFPGA();
    EXPECT_EQ(all.getIntValues()[static_cast<unsigned char>(regs.FPGA_SHUTTER_CLOCK)], 4321);

    EXPECT_THROW(gpio.setFPGA(regs.FPGA_FIRMWARE, 1), ulvo::JavaException) << "read only";
    EXPECT_THROW(gpio.setFPGA(regs.FPGA_SHUTTER_CLOCK, 65536), ulvo::JavaException);
    EXPECT_THROW(gpio.getFPGA(static_cast<signed char>(3)), ulvo::JavaException) << "no register there";
    EXPECT_EQ(m.getShutterClock(), 4321) << "a refused write changes nothing";

    // GPIO pins: outputs read what was written, inputs the fixture's levels (odd pins high).
    m.setDirectionBit(2, 5);  // any non-zero short is true
    m.setValueBit(2, 1);
    EXPECT_EQ(gpio.getValueBit(2), 1);
    EXPECT_EQ(m.getValueBit(3), 1);
    EXPECT_EQ(m.getValueBit(4), 0);
    m.setDirectionBitmask(0x10);
    EXPECT_EQ(gpio.getFPGA(regs.FPGA_GPIO_ENABLE), 0x10);
    EXPECT_EQ(m.getValueBit(2), 0) << "an input again";
    EXPECT_THROW(m.getValueBit(10), ulvo::JavaException);
}

// ---------------------------------------------------------------- buffers Java fills

// readSpectrum(CharArray&) and readJopalEEPROM hand the bytes Java wrote back
// to the caller, through the class and through the flat functions; a refused
// read leaves the buffer as it was.
TEST(FpgaFilledBuffers, ReadsComeBackToTheCaller) {
    Tresko* t = Tresko_Create_1(0);
    ASSERT_NE(t, nullptr);
    CharArray* bytes = CharArray_Create();
    std::vector<char> zeros(2 * kPixels, 0);
    CharArray_setValues(bytes, zeros.data(), 2 * kPixels);
    Tresko_readSpectrum(t, bytes);
    ASSERT_FALSE(Ulvo_hasError()) << lastError();
    EXPECT_GT(countsAt(*bytes, 2), 100);
    EXPECT_GT(countsAt(*bytes, 1000), countsAt(*bytes, 2));

    CharArray small;
    small.setLength(10);
    small.values()[0] = 42;
    Tresko_readSpectrum(t, &small);
    EXPECT_NE(lastError().find("needs 4096 bytes"), std::string::npos) << lastError();
    EXPECT_EQ(small.getLength(), 10);
    EXPECT_EQ(small.values()[0], 42);
    CharArray_Destroy(bytes);
    Tresko_Destroy(t);

    Sorvik s(0);
    CharArray data;
    const char pattern[4] = {1, -2, 3, -4};
    data.setValues(pattern, 4);
    EXPECT_THROW(s.writeJopalEEPROM(data, 16, 4), ulvo::JavaException) << "the adapter is off";
    s.enableJopal(2);
    EXPECT_EQ(s.isJopalEnabled(), 1);
    EXPECT_EQ(s.writeJopalEEPROM(data, 16, 4), 4);
    CharArray read;
    read.setLength(4);
    EXPECT_EQ(s.readJopalEEPROM(read, 16, 4), 4);
    EXPECT_EQ(tk::repr(read), tk::repr(data));
    CharArray flat;
    flat.setLength(6);
    EXPECT_EQ(Sorvik_readJopalEEPROM(&s, &flat, 15, 6), 6);
    EXPECT_EQ(tk::repr(flat), "[0,1,-2,3,-4,0]");
    EXPECT_EQ(Sorvik_readJopalEEPROM(&s, &flat, 250, 10), 0) << "beyond the adapter's 256 bytes";
    EXPECT_TRUE(Ulvo_hasError());
    EXPECT_EQ(tk::repr(flat), "[0,1,-2,3,-4,0]") << "a refused read leaves the buffer";
    CharArray empty;
    EXPECT_EQ(s.readJopalEEPROM(empty, 0, 0), 0);
    EXPECT_EQ(empty.getLength(), 0);
    EXPECT_EQ(s.writeJopalEEPROM(empty, 0, 0), 0);
    s.enableJopal(0);
    EXPECT_EQ(s.isJopalPresent(), 0);
    Sorvik_enableJopal(&s, -1);
    EXPECT_EQ(Sorvik_isJopalEnabled(&s), 1);
}

// The Jopal channel and the GPIO feature come back into out-handles that the
// caller made and still owns.
TEST(FpgaFeatures, JopalChannelAndGpioFeatureIntoCallersHandles) {
    testing_support::resetSimulation();  // the adapter is the device's: an earlier test left it on
    Sorvik s(0);
    Coefficients coefficients;
    JopalChannel channel(s, coefficients, 0);
    EXPECT_THROW(s.initJopal(channel), ulvo::JavaException) << "the adapter is off";
    s.enableJopal(1);
    s.initJopal(channel);
    JopalChannel* out = JopalChannel_Create();
    Sorvik_getJopalChannel(&s, out);
    ASSERT_FALSE(Ulvo_hasError()) << lastError();
    EXPECT_TRUE(same(out->getObject(), channel.getObject()));
    JopalChannel_Destroy(out);
    EXPECT_DOUBLE_EQ(s.getCalibrationTime(), -1.0);
    s.calibrate();
    EXPECT_DOUBLE_EQ(s.getCalibrationTime(), 1.5);
    s.restoreCalibration();
    EXPECT_DOUBLE_EQ(s.getCalibrationTime(), -1.0);
    EXPECT_EQ(s.setJopalDAC(5.0), 32768);
    EXPECT_THROW(s.setJopalDAC(11.0), ulvo::JavaException);

    USBFeature* gpio = USBFeature_Create();
    Sorvik_getFeatureControllerGPIO(&s, gpio);
    EXPECT_TRUE(testing_support::isInstance(gpio->getObject(), testing_support::feature("gpio/GPIOImpl")));
    USBFeature_Destroy(gpio);
}

// ---------------------------------------------------------------- feature groups of single models

TEST(FpgaFeatures, AnalogOutIsWiredBackToAnalogIn) {
    for (auto make : {+[] { return std::unique_ptr<BaseJavaClass>(new Mornet(0)); },
                      +[] { return std::unique_ptr<BaseJavaClass>(new Sorvik(0)); }}) {
        std::unique_ptr<BaseJavaClass> p = make();
        auto* mornet = dynamic_cast<Mornet*>(p.get());
        auto* sorvik = dynamic_cast<Sorvik*>(p.get());
        auto set = [&](int counts, int pin) { mornet ? mornet->setDACCounts(counts, pin) : sorvik->setDACCounts(counts, pin); };
        auto in = [&] { return mornet ? mornet->getVoltageIn() : sorvik->getVoltageIn(); };
        set(4095, 0);
        EXPECT_DOUBLE_EQ(in(), 5.0);
        set(2048, 1);  // counts first, pin second: pin 1 is not wired back
        EXPECT_DOUBLE_EQ(in(), 5.0);
        EXPECT_THROW(set(4096, 0), ulvo::JavaException);
        EXPECT_THROW(set(1, 2), ulvo::JavaException);
    }
    Mornet m(0);
    EXPECT_EQ(m.isDACPresent(), 1);
    EXPECT_EQ(m.getDACPins(), 2);
    EXPECT_NEAR(m.analogOutCountsToVolts(819), 1.0, 1e-3);
}

TEST(FpgaFeatures, HighGainRaisesTheSignalAndBooleansAreZeroOrOne) {
    Nubrel n(0);
    n.setIntegrationTime(10000);
    Spectrum holder(kPixels, kDarkPixels);
    // The light collected: every pixel's counts above the mean of the masked ones.
    auto signal = [&] {
        DoubleArray v = n.getSpectrum(holder).getSpectrum();
        double dark = 0, sum = 0;
        for (int p = 0; p < kDarkPixels; ++p) dark += v.getDoubleValues()[p] / kDarkPixels;
        for (int p = kDarkPixels; p < kPixels; ++p) sum += v.getDoubleValues()[p] - dark;
        return sum;
    };
    const double low = signal();
    for (short on : {short(1), short(2), short(-1), short(256)}) {
        n.setHighGainDefault(on);
        EXPECT_EQ(n.getHighGainDefault(), 1) << on;
    }
    const double high = signal();
    EXPECT_GT(high, 3.0 * low);
    Nubrel_setHighGainDefault(&n, 0);
    EXPECT_EQ(Nubrel_getHighGainDefault(&n), 0);
    EXPECT_EQ(Nubrel_hasHighGainDefault(&n), 1);
    // No allowWriteToEEPROM of its own: the Spectrometer level's reaches the model.
    EXPECT_EQ(Spectrometer_allowWriteToEEPROM(reinterpret_cast<Spectrometer*>(&n), 3, 1), 1);
    EXPECT_TRUE(exactlyOf(CallLog::selfOf("allowWriteToEEPROM"), modelPath("nubrelPrototype", "Nubrel")));
}

TEST(FpgaFeatures, SaturationThresholdAndIntensity) {
    Lunsel l(0);
    JString key("key");
    l.setSaturationThreshold(40000, key);
    EXPECT_EQ(l.getSaturationThreshold(), 40000);
    EXPECT_EQ(std::string(key.getASCII()), "key");
    Brisken b(0);
    Brisken_setSaturationThreshold(&b, 30000, &key);
    EXPECT_EQ(Brisken_getSaturationThreshold(&b), 30000);

    Jorvale j(0);
    EXPECT_EQ(j.getSaturationIntensity(), 30000) << "the device's saturation threshold, as the Brisken left it";
    EXPECT_EQ(j.setSaturationIntensity(50000, key), 1);
    EXPECT_EQ(j.getSaturationIntensity(), 50000);
    EXPECT_EQ(j.setSaturationIntensity(70000, key), 0) << "beyond the converter";
}

// getSpectrometer builds a whole Jorvale per call: the result is bound to the
// driver's object and the Java Jorvale its default construction made is dropped.
TEST(FpgaFeatures, JorvaleCoolingExposuresAndItsModelObject) {
    Jorvale j(0);
    const int before = fpga::modelsCreated();
    {
        Jorvale self = j.getSpectrometer();
        EXPECT_TRUE(same(self.getObject(), j.getObject()));
    }
    EXPECT_EQ(fpga::modelsCreated(), before + 1) << "one Java Jorvale made and discarded";

    j.setDetectorSetPointCelsius(-5.0);
    EXPECT_DOUBLE_EQ(j.getDetectorTemperatureSetPointCelsius(), -5.0);
    EXPECT_THROW(j.setDetectorSetPointCelsius(-40.0), ulvo::JavaException);
    j.setTECEnable(-1);
    j.setFanEnable(2);
    EXPECT_LE(j.getDetectorTemperatureCelsius(), 25.0);

    Spectrum holder(kPixels, kDarkPixels);
    Spectrum s = j.getSpectrum(holder);
    EXPECT_FALSE(same(s.getObject(), holder.getObject())) << "a plain record cannot take the values";
    Spectrum again = j.getSpectrum(s);
    EXPECT_TRUE(same(again.getObject(), s.getObject())) << "a returned spectrum takes the new values";
    EXPECT_EQ(s.getSpectrum().getLength(), kPixels);
    j.set2DMode(50000);
    EXPECT_EQ(j.is2DMode(), 1);
    EXPECT_EQ(j.get2DintegrationTime(), 50000);
    SpectrometerExposure x = j.getJorvaleExposure(s);
    SpectrometerExposure last = j.getLastExposure();
    EXPECT_TRUE(same(x.getObject(), last.getObject()));
    EXPECT_EQ(j.getCcdWidth(), kPixels);
    j.set1DMode(20000);
    EXPECT_EQ(j.is1DMode(), 1);
    EXPECT_EQ(j.getActualIntegrationTime(), 20000);
}

}  // namespace
