// Objects opened on one device number drive its one simulated device: for
// every setting, what any object that sets it (the Wrapper's controllers, a
// legacy model, an FPGA model, a plug-in) sets, every object that reads it reads
// back, whether opened before the change or after, another object of the same
// class included.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "JvmTestSupport.h"
#include "TestObjects.h"
#include "UlvoDriver.h"
#include "UlvoDriver.hpp"

namespace {

// One object's way to a setting: set or get is empty where the object only
// reads or only sets it; keep holds the objects behind both.
struct Access {
    // Empty where the object cannot set the setting; the test skips any writer whose set is empty,
    // so such an end only ever reads.
    std::function<void(double)> set;
    std::function<double()> get;
    // Owns the object made for this access, so it stays open as long as the Access lives, even
    // when set and get are both empty.
    std::shared_ptr<void> keep;
};

// One kind of object that reaches a setting. Each call of open makes a new object, so the same End
// gives both the reader opened before a write and the one opened after it.
struct End {
    std::string name;
    std::function<Access(int number)> open;  // makes the object on that device number
};

// An end over an object of class T made with the device number.
template <typename T>
End end(const std::string& name, std::function<void(T&, double)> set, std::function<double(T&)> get) {
    // The setter and getter are captured by value, so each returned Access makes its own T on the
    // given number and shares nothing with an earlier one.
    return {name, [=](int number) {
                auto object = std::make_shared<T>(number);
                Access a;
                a.keep = object;
                // A nullptr given for set or get leaves that side of the Access empty, which the
                // test reads as "this object does not set it" or "does not read it".
                if (set) a.set = [object, set](double v) { set(*object, v); };
                if (get) a.get = [object, get] { return get(*object); };
                return a;
            }};
}

// The Wrapper with every spectrometer open: its controllers of device n.
struct Facade {
    // A new Wrapper per Facade; every one opens all simulated spectrometers, and n picks the
    // device whose controllers the lambdas use.
    Wrapper w;
    int n;
    explicit Facade(int number) : n(number) { w.openAllSpectrometers(); }
};

// A plug-in made on a model opened on the number.
template <typename Model, typename PlugIn>
struct PlugInOn {
    Model model;
    // Members are built in declaration order, so model and usb both exist before plugIn is built
    // from them; moving plugIn above either would pass it an unbuilt member.
    USBInterface usb = testing_support::bound<USBInterface>(testing_support::kUSBInterface);
    PlugIn plugIn;
    explicit PlugInOn(int number) : model(number), plugIn(model, usb) {}
};

// The FPGA registers of the device, read through an FPGA model's GPIO feature.
struct Registers {
    // Declared before gpio so the Sorvik is open before the constructor body binds gpio to its
    // GPIO feature object.
    Sorvik model;
    GPIOImpl gpio;
    FPGARegisters addresses;
    explicit Registers(int number) : model(number) { gpio.setObjectFirstTime(model.getFeatureControllerGPIO().getObject()); }
};

// One setting on one device, with every End that can set or read it; the test pairs each End with
// each, itself included.
struct Setting {
    std::string name;
    // 0, 1 or 2; the test sets up three simulated spectrometers.
    int number;        // the device
    // Two distinct values, so reading the second back shows that the reader follows a change and
    // not only the first write.
    double values[2];  // each unlike the device's first value
    std::vector<End> ends;
};

using UvOnPemrick = PlugInOn<Pemrick, USB_Mevik_UV>;
using UvOnTresko = PlugInOn<Tresko, USB_Mevik_UV>;

template <typename M>
std::function<void(M&, double)> setIntegration() {
    // The double is cut to an int, so 32000.0 becomes 32000.
    return [](M& m, double v) { m.setIntegrationTime(static_cast<int>(v)); };
}
template <typename M>
std::function<double(M&)> actualIntegration() {
    // Called through the Spectrometer base, as drive() in the models test does.
    return [](M& m) { return static_cast<Spectrometer&>(m).getActualIntegrationTime(); };
}

// Drives pin 4 (an input pulled low until it drives) at the level given.
template <typename G>
void drivePin4(G& gpio, double level) {
    // The direction is set before the value so that pin 4 drives the written level; read as an
    // input it would give the fixture's level instead.
    gpio.setDirectionBit(4, 1);
    // The level becomes a short: 1.0 gives 1, 0.0 gives 0.
    gpio.setValueBit(4, static_cast<short>(level));
}

// Sets the intercept of the first wavelength coefficient record of a model.
template <typename M>
void setIntercept(M& m, double nm) {
    // The whole array is fetched, record 0 changed and the whole array written back, so the other
    // records go back with their current values.
    CoefficientsArray c = m.getWavelengthCalibrationCoefficients();
    c.getObjects()[0].setWlIntercept(nm);
    m.setWavelengthCalibrationCoefficients(c);
}

// Writes a byte at register 0x10 of the I2C memory at 0x50, and reads it back
// (a write of the register address alone moves the memory's pointer there).
template <typename B>
void writeI2C(B& bus, double value) {
    // Register address first, then the value cut to a char; 0x5A gives the byte 90.
    const char bytes[] = {0x10, static_cast<char>(value)};
    CharArray data(bytes, 2);
    bus.setI2CBytes(0x50, 2, data);
}
template <typename B>
double readI2C(B& bus) {
    const char at[] = {0x10};
    CharArray address(at, 1);
    // A one-byte write of the address moves the memory's pointer to 0x10 before the one-byte read.
    bus.setI2CBytes(0x50, 1, address);
    CharArray read = bus.getI2CBytes(0x50, 1);
    // The byte is read as unsigned, so values above 0x7F come back as 128 to 255 and not negative;
    // a reply of any other length gives -1, which matches no setting's value.
    return read.getLength() == 1 ? static_cast<unsigned char>(read.getCharValues()[0]) : -1.0;
}

// The write key some threshold setters take (not checked).
JString key() { return JString("key"); }

// Built fresh on each call; each entry's ends all open on the entry's device number.
std::vector<Setting> settings() {
    return {
        {"integration time (us)", 0, {32000, 42000},
         {end<Facade>("the Wrapper", [](Facade& f, double v) { f.w.setIntegrationTime(f.n, static_cast<int>(v)); },
                      [](Facade& f) { return f.w.getIntegrationTime(f.n); }),
          end<Pemrick>("a Pemrick", setIntegration<Pemrick>(), actualIntegration<Pemrick>()),
          end<Sorvik>("a Sorvik", setIntegration<Sorvik>(), actualIntegration<Sorvik>())}},
        {"GPIO pin 4", 0, {1, 0},
         {end<Facade>("the Wrapper's GPIO", [](Facade& f, double v) { GPIO g = f.w.getFeatureControllerGPIO(f.n); drivePin4(g, v); },
                      [](Facade& f) { return f.w.getFeatureControllerGPIO(f.n).getValueBit(4); }),
          end<Sorvik>("a Sorvik", drivePin4<Sorvik>, [](Sorvik& m) { return m.getValueBit(4); }),
          end<Eskeli>("an Eskeli", drivePin4<Eskeli>, [](Eskeli& m) { return m.getValueBit(4); })}},
        {"single strobe high (counts)", 0, {1234, 77},
         {end<Facade>("the Wrapper's single strobe",
                      [](Facade& f, double v) { f.w.getFeatureControllerSingleStrobe(f.n).setSingleStrobeHigh(static_cast<int>(v)); },
                      [](Facade& f) { return f.w.getFeatureControllerSingleStrobe(f.n).getSingleStrobeHigh(); }),
          end<Sorvik>("a Sorvik", [](Sorvik& m, double v) { m.setSingleStrobeHigh(static_cast<int>(v)); },
                      [](Sorvik& m) { return m.getSingleStrobeHigh(); }),
          end<Eskeli>("an Eskeli", [](Eskeli& m, double v) { m.setSingleStrobeHigh(static_cast<int>(v)); },
                      [](Eskeli& m) { return m.getSingleStrobeHigh(); })}},
        {"strobe enable", 0, {1, 0},
         {end<Facade>("the Wrapper", [](Facade& f, double v) { f.w.setStrobeEnable(f.n, static_cast<int>(v)); },
                      [](Facade& f) { return f.w.getStrobeEnable(f.n); }),
          end<Pemrick>("a Pemrick's status", nullptr, [](Pemrick& m) { return m.getStatus().isLampEnabled(); }),
          end<Sorvik>("a Sorvik's status", nullptr, [](Sorvik& m) { return m.getStatus().isLampEnabled(); })}},
        {"external trigger mode", 0, {3, 1},
         {end<Facade>("the Wrapper", [](Facade& f, double v) { f.w.setExternalTriggerMode(f.n, static_cast<int>(v)); },
                      [](Facade& f) { return f.w.getExternalTriggerMode(f.n); }),
          end<Pemrick>("a Pemrick", [](Pemrick& m, double v) { m.setExternalTriggerMode(static_cast<int>(v)); }, nullptr),
          end<Sorvik>("a Sorvik", [](Sorvik& m, double v) { m.setExternalTriggerMode(static_cast<int>(v)); },
                      [](Sorvik& m) { return m.getExternalTriggerModes().getObjects()[0].getExternalTriggerMode(); })}},
        {"external trigger delay (counts)", 0, {300, 4000},
         {end<Facade>("the Wrapper's trigger delay",
                      [](Facade& f, double v) { f.w.getFeatureControllerExternalTriggerDelay(f.n).setExternalTriggerDelay(static_cast<int>(v)); },
                      nullptr),
          end<Sorvik>("a Sorvik", [](Sorvik& m, double v) { m.setExternalTriggerDelay(static_cast<int>(v)); }, nullptr),
          end<Registers>("the FPGA registers", nullptr,
                         [](Registers& r) { return r.gpio.getFPGA(r.addresses.FPGA_HARDWARE_TRIG_DELAY); })}},
        {"continuous strobe delay (counts)", 0, {5000, 700},
         {end<Facade>("the Wrapper's continuous strobe",
                      [](Facade& f, double v) { f.w.getFeatureControllerContinuousStrobe(f.n).setContinuousStrobeDelay(static_cast<int>(v)); },
                      nullptr),
          end<Sorvik>("a Sorvik", [](Sorvik& m, double v) { m.setContinuousStrobeDelay(static_cast<int>(v)); }, nullptr),
          end<Registers>("the FPGA registers", nullptr,
                         [](Registers& r) { return r.gpio.getFPGA(r.addresses.FPGA_CSTROBE_LSW); })}},
        {"strobe delay", 0, {300, 40},
         {end<Pemrick>("a Pemrick", [](Pemrick& m, double v) { m.setStrobeDelay(static_cast<int>(v)); },
                       [](Pemrick& m) { return m.getStrobeDelay(); }),
          end<Sorvik>("a Sorvik", [](Sorvik& m, double v) { m.setStrobeDelay(static_cast<int>(v)); }, nullptr)}},
        {"UV lamp intensity", 2, {200, 35},
         {end<Facade>("the Wrapper's UV-VIS lamp",
                      [](Facade& f, double v) { f.w.getFeatureController_UV_VIS_LightSource(f.n).setUVLampIntensity(static_cast<short>(v)); },
                      [](Facade& f) { return f.w.getFeatureController_UV_VIS_LightSource(f.n).getUVLampIntensity(); }),
          end<UvOnPemrick>("the plug-in on a Pemrick",
                           [](UvOnPemrick& p, double v) { p.plugIn.setUVLampIntensity(static_cast<short>(v)); },
                           [](UvOnPemrick& p) { return p.plugIn.getUVLampIntensity(); }),
          end<UvOnTresko>("the plug-in on a Tresko",
                          [](UvOnTresko& p, double v) { p.plugIn.setUVLampIntensity(static_cast<short>(v)); },
                          [](UvOnTresko& p) { return p.plugIn.getUVLampIntensity(); })}},
        {"wavelength intercept (nm)", 0, {201.5, 198.25},
         {end<Facade>("the Wrapper",
                      [](Facade& f, double v) {
                          // The Wrapper's setter works on the buffer's coefficient record, so the
                          // record is fetched, its intercept changed and the record stored back;
                          // the read goes through getWavelengthIntercept instead.
                          Coefficients c = f.w.getCalibrationCoefficientsFromBuffer(f.n);
                          c.setWlIntercept(v);
                          f.w.setCalibrationCoefficientsIntoBuffer(f.n, c, 1, 0, 0);
                      },
                      [](Facade& f) { return f.w.getWavelengthIntercept(f.n); }),
          end<Pemrick>("a Pemrick", setIntercept<Pemrick>,
                       [](Pemrick& m) { return m.getWavelengthCalibrationCoefficients().getObjects()[0].getWlIntercept(); }),
          end<Sorvik>("a Sorvik", setIntercept<Sorvik>,
                      [](Sorvik& m) { return m.getWavelengthCalibrationCoefficients().getObjects()[0].getWlIntercept(); })}},
        {"saturation threshold (counts)", 0, {40000, 30000},
         {end<Facade>("the Wrapper's saturation threshold",
                      [](Facade& f, double v) {
                          // The key's content is not checked; it is held in a local for the call.
                          JString k = key();
                          f.w.getFeatureControllerSaturationThreshold(f.n).setSaturationThreshold(static_cast<int>(v), k);
                      },
                      [](Facade& f) { return f.w.getFeatureControllerSaturationThreshold(f.n).getSaturationThreshold(); }),
          end<Lunsel>("a Lunsel", [](Lunsel& m, double v) {
                          JString k = key();
                          m.setSaturationThreshold(static_cast<int>(v), k);
                      },
                      [](Lunsel& m) { return m.getSaturationThreshold(); }),
          end<Jorvale>("a Jorvale's saturation intensity",
                       [](Jorvale& m, double v) {
                           // The setter's result, 1 when taken and 0 when refused in the models
                           // test, is dropped here, so a refused value shows only as a wrong
                           // read-back.
                           JString k = key();
                           m.setSaturationIntensity(static_cast<int>(v), k);
                       },
                       [](Jorvale& m) { return m.getSaturationIntensity(); })}},
        {"cooler set point (C), cooled device", 1, {-5.0, 3.0},
         {end<Facade>("the Wrapper's cooling",
                      [](Facade& f, double v) { f.w.getFeatureControllerThermoElectric(f.n).setDetectorSetPointCelsius(v); },
                      [](Facade& f) { return f.w.getFeatureControllerThermoElectric(f.n).getDetectorTemperatureSetPointCelsius(); }),
          end<Jorvale>("a Jorvale", [](Jorvale& m, double v) { m.setDetectorSetPointCelsius(v); },
                       [](Jorvale& m) { return m.getDetectorTemperatureSetPointCelsius(); })}},
        {"cooler set point (C), device without cooling", 0, {-5.0, 3.0},
         {end<Jorvale>("a Jorvale", [](Jorvale& m, double v) { m.setDetectorSetPointCelsius(v); },
                       [](Jorvale& m) { return m.getDetectorTemperatureSetPointCelsius(); })}},
        {"high-gain default", 1, {1, 0},
         {end<Facade>("the Wrapper's high gain",
                      [](Facade& f, double v) { f.w.getFeatureControllerHighGainMode(f.n).setHighGainDefault(static_cast<short>(v)); },
                      [](Facade& f) { return f.w.getFeatureControllerHighGainMode(f.n).getHighGainDefault(); }),
          end<Nubrel>("a Nubrel", [](Nubrel& m, double v) { m.setHighGainDefault(static_cast<short>(v)); },
                      [](Nubrel& m) { return m.getHighGainDefault(); })}},
        {"collection area (cm2)", 0, {0.25, 0.5},
         {end<Facade>("the Wrapper's irradiance calibration",
                      [](Facade& f, double v) { f.w.getFeatureControllerIrradianceCalibrationFactor(f.n).setCollectionArea(v); },
                      [](Facade& f) { return f.w.getFeatureControllerIrradianceCalibrationFactor(f.n).getCollectionArea(); }),
          end<Pemrick>("a Pemrick", [](Pemrick& m, double v) { m.setCollectionArea(v); },
                       [](Pemrick& m) { return m.getCollectionArea(); }),
          end<Sorvik>("a Sorvik", [](Sorvik& m, double v) { m.setCollectionArea(v); },
                      [](Sorvik& m) { return m.getCollectionArea(); })}},
        {"analog out pin 0 (counts, read as volts on analog in)", 2, {4095, 819},
         {end<Facade>("the Wrapper's analog out and in",
                      [](Facade& f, double v) { f.w.getFeatureControllerAnalogOut(f.n).setDACCounts(static_cast<int>(v), 0); },
                      [](Facade& f) { return std::round(f.w.getFeatureControllerAnalogIn(f.n).getVoltageIn() * 4095 / 5); }),
          end<Mornet>("a Mornet", [](Mornet& m, double v) { m.setDACCounts(static_cast<int>(v), 0); },
                      [](Mornet& m) { return std::round(m.getVoltageIn() * 4095 / 5); })}},
        {"I2C memory byte", 0, {0x5A, 0x21},
         {end<Facade>("the Wrapper's I2C bus",
                      [](Facade& f, double v) { I2CBus b = f.w.getFeatureControllerI2CBus(f.n); writeI2C(b, v); },
                      [](Facade& f) { I2CBus b = f.w.getFeatureControllerI2CBus(f.n); return readI2C(b); }),
          end<Pemrick>("a Pemrick", writeI2C<Pemrick>, readI2C<Pemrick>),
          end<Sorvik>("a Sorvik", writeI2C<Sorvik>, readI2C<Sorvik>)}},
        {"autonulling scan value", 0, {123, 456},
         {end<Fendal>("a Fendal", [](Fendal& m, double v) { m.setAutonullingScanValue(static_cast<int>(v)); },
                      [](Fendal& m) { return m.getAutonullingScanValue(); }),
          end<Tresko>("a Tresko", [](Tresko& m, double v) { m.setAutonullingScanValue(static_cast<int>(v)); },
                      [](Tresko& m) { return m.getAutonullingScanValue(); })}},
        {"gate frequency (Hz)", 0, {500, 2000},
         {end<Pemrick>("a Pemrick", [](Pemrick& m, double v) { m.setGateFrequency(static_cast<int>(v)); },
                       [](Pemrick& m) { return m.getGateFrequency(); })}},
        {"2-D integration time (us)", 0, {50000, 60000},
         {end<Jorvale>("a Jorvale", [](Jorvale& m, double v) { m.set2DMode(static_cast<int>(v)); },
                       [](Jorvale& m) { return m.get2DintegrationTime(); })}},
        {"converter rotator", 0, {1, 0},
         {end<VelmorUSB>("a VelmorUSB", [](VelmorUSB& m, double v) { m.setRotatorEnabled(static_cast<short>(v)); },
                         [](VelmorUSB& m) { return m.isRotatorEnabled(); })}},
        {"converter channel 1 enabled", 0, {0, 1},
         {end<VelmorUSB>("a VelmorUSB", [](VelmorUSB& m, double v) { m.setChannelStatus(1, static_cast<short>(v)); },
                         [](VelmorUSB& m) { return m.getNumberOfEnabledChannels() - 1; })}},
        {"wavelength intercept of the converter's channel 1 (nm)", 0, {301.5, 298.25},
         {end<VelmorUSB>("a VelmorUSB",
                         [](VelmorUSB& m, double v) {
                             // Record 1 of the array, the converter's channel 1, is changed;
                             // record 0 goes back as it was.
                             CoefficientsArray c = m.getWavelengthCalibrationCoefficients();
                             c.getObjects()[1].setWlIntercept(v);
                             m.setWavelengthCalibrationCoefficients(c);
                         },
                         [](VelmorUSB& m) { return m.getWavelengthCalibrationCoefficients().getObjects()[1].getWlIntercept(); })}},
        {"Jopal adapter enabled", 0, {1, 0},
         {end<Sorvik>("a Sorvik", [](Sorvik& m, double v) { m.enableJopal(static_cast<short>(v)); },
                      [](Sorvik& m) { return m.isJopalEnabled(); })}},
    };
}

// For each setting, every ordered pair of its ends, an end with itself included, which gives two
// objects of the same class on one device.
TEST(SharedDevice, EveryObjectOnANumberReadsWhatAnotherSet) {
    // Settings left by earlier tests would otherwise be the device's first values, and the values
    // table assumes they differ.
    testing_support::resetSimulation();
    testing_support::setSimulatedSpectrometers(3);
    for (const Setting& s : settings()) {
        for (const End& writer : s.ends) {
            for (const End& reader : s.ends) {
                // The reader is opened before the writer, so its check shows that an object opened
                // earlier sees a later change.
                Access before = reader.open(s.number);
                Access w = writer.open(s.number);
                // Both objects are still opened and dropped for a skipped pair; only the checks
                // are left out.
                if (!w.set || !before.get) continue;
                // The values in order: with {32000, 42000} the second check reads 42000 only if
                // the second write reached the device.
                for (double v : s.values) {
                    SCOPED_TRACE(s.name + " set to " + std::to_string(v) + " through " + writer.name + ", read by " +
                                 reader.name);
                    w.set(v);
                    EXPECT_DOUBLE_EQ(before.get(), v) << "opened before";
                    // A third object, opened after the write on the same number, must read the
                    // same value; it is dropped at the end of the statement.
                    EXPECT_DOUBLE_EQ(reader.open(s.number).get(), v) << "opened after";
                }
            }
        }
    }
    // Reset again so the values written here do not carry into later tests.
    testing_support::resetSimulation();
}

// ---------------------------------------------------------------- trigger modes

// The device on one number as the model class that opened it last: its
// setExternalTriggerMode where it has one (else empty), what it reads back of
// the device's mode (else empty), the modes it takes and how it refuses the
// others.
struct TriggerDevice {
    std::string name;
    // Returns an empty pointer where only the Wrapper opens the device; set and get take the raw
    // pointer inside what it returns.
    std::function<std::shared_ptr<void>(int)> open;   // opens the models on the number, kept while used
    std::function<void(void*, int)> set;
    std::function<int(void*)> get;
    // The modes the device takes through either the model or the Wrapper; any other mode from 0 to
    // 9 is refused.
    std::set<int> takes;
    // The message, without the exception class, that a refused mode gives.
    std::function<std::string(int)> refusal;
};

// The refusal where only modes 0 to 3 are taken.
std::function<std::string(int)> outOfRange() {
    return [](int m) { return "trigger mode " + std::to_string(m) + " out of range [0, 3]"; };
}
// The refusal naming the model and the modes it lists, in the order given.
std::function<std::string(int)> hasNo(const std::string& model, const std::string& modes) {
    return [=](int m) { return model + " has no trigger mode " + std::to_string(m) + " (modes " + modes + ")"; };
}

template <typename M>
TriggerDevice modelDevice(const std::string& name, std::set<int> takes, std::function<std::string(int)> refusal) {
    // The model is held behind a shared_ptr<void>; set and get cast the raw pointer back to M. The
    // current mode is read from element 0 of getExternalTriggerModes.
    return {name, [](int n) { return std::shared_ptr<void>(std::make_shared<M>(n)); },
            [](void* m, int mode) { static_cast<M*>(m)->setExternalTriggerMode(mode); },
            [](void* m) {
                return static_cast<M*>(m)->getExternalTriggerModes().getObjects()[0].getExternalTriggerMode();
            },
            std::move(takes), std::move(refusal)};
}

// A model of class First opens the number, then one of class Last, whose modes apply.
template <typename First, typename Last>
std::shared_ptr<void> openedInTurn(int n) {
    // First opens the number, then Last, so Last's modes are the ones that apply.
    auto first = std::make_shared<First>(n);
    auto last = std::make_shared<Last>(n);
    // The result points at the Last model, but its deleter holds both shared_ptrs, so both models
    // stay open until the last copy of the result goes; the deleter does nothing else.
    return std::shared_ptr<void>(last.get(), [first, last](void*) {});
}

// The Wrapper takes on a device exactly the trigger modes that the model class
// which opened it last takes (its own model's, 0 to 3, while only the Wrapper
// opened it), through either overload, and stores that model's refusal as its
// last exception; the Wrapper and the model read back the same mode whichever
// of them set it.
TEST(SharedDevice, TheWrapperTakesTheTriggerModesOfTheModelThatOpenedTheDevice) {
    // Modes without 1; the FPGA set adds 1 to these, and the Wrapper's own is 0 to 3.
    const std::set<int> noSoftware = {0, 2, 3, 4};
    const std::set<int> fpga = {0, 1, 2, 3, 4};
    const std::set<int> own = {0, 1, 2, 3};
    // Device number n is the entry at index n, so each entry gets a device of its own.
    const std::vector<TriggerDevice> devices = {
        {"only the Wrapper", [](int) { return std::shared_ptr<void>(); }, nullptr, nullptr, own, outOfRange()},
        modelDevice<Mavrin>("a Mavrin", noSoftware, hasNo("Mavrin", "[0, 3, 2, 4]")),
        modelDevice<Jorvale>("a Jorvale", noSoftware, hasNo("Jorvale", "[0, 3, 2, 4]")),
        modelDevice<Lunsel>("a Lunsel", noSoftware, hasNo("Lunsel", "[0, 3, 2, 4]")),
        modelDevice<Sorvik>("a Sorvik", fpga, hasNo("Sorvik", "[0, 1, 3, 2, 4]")),
        modelDevice<Tresko>("a Tresko", fpga, hasNo("Tresko", "[0, 1, 3, 2, 4]")),
        {"a Pemrick", [](int n) { return std::shared_ptr<void>(std::make_shared<Pemrick>(n)); },
         [](void* m, int mode) { static_cast<Pemrick*>(m)->setExternalTriggerMode(mode); }, nullptr, own,
         outOfRange()},
        // No trigger-mode member of its own: the Wrapper sets a Brisken's mode.
        {"a Brisken", [](int n) { return std::shared_ptr<void>(std::make_shared<Brisken>(n)); }, nullptr, nullptr,
         noSoftware, hasNo("Brisken", "[0, 3, 2, 4]")},
        {"a Mavrin, then a Pemrick", openedInTurn<Mavrin, Pemrick>,
         [](void* m, int mode) { static_cast<Pemrick*>(m)->setExternalTriggerMode(mode); }, nullptr, own,
         outOfRange()},
        {"a Pemrick, then a Mavrin", openedInTurn<Pemrick, Mavrin>,
         [](void* m, int mode) { static_cast<Mavrin*>(m)->setExternalTriggerMode(mode); },
         [](void* m) {
             // The Mavrin opened last, so its mode is read from it.
             return static_cast<Mavrin*>(m)->getExternalTriggerModes().getObjects()[0].getExternalTriggerMode();
         },
         noSoftware, hasNo("Mavrin", "[0, 3, 2, 4]")},
    };
    testing_support::resetSimulation();
    // One simulated device per entry, all of which the Wrapper must open.
    testing_support::setSimulatedSpectrometers(static_cast<int>(devices.size()));
    Wrapper w;
    ASSERT_EQ(w.openAllSpectrometers(), static_cast<int>(devices.size()));
    // The prefix of every refusal, from the model's exception and from the Wrapper's
    // last-exception string alike.
    const std::string refused = "java.lang.IllegalArgumentException: ";
    using SetThroughWrapper = std::function<void(int n, int mode)>;
    const std::vector<std::pair<std::string, SetThroughWrapper>> overloads = {
        {"setExternalTriggerMode(n, mode)", [&](int n, int mode) { w.setExternalTriggerMode(n, mode); }},
        {"setExternalTriggerMode(n, 0, mode)", [&](int n, int mode) { w.setExternalTriggerMode(n, 0, mode); }},
    };
    for (int n = 0; n < static_cast<int>(devices.size()); ++n) {
        const TriggerDevice& d = devices[n];
        // Opened after the Wrapper already opened every device, so this model class is the one
        // that opened device n last; it stays open for all ten modes.
        std::shared_ptr<void> model = d.open(n);
        for (int mode = 0; mode <= 9; ++mode) {
            SCOPED_TRACE(d.name + " on device " + std::to_string(n) + ", mode " + std::to_string(mode));
            const bool taken = d.takes.count(mode) > 0;
            // With a Mavrin and mode 1, expected is the prefix followed by "Mavrin has no trigger
            // mode 1 (modes [0, 3, 2, 4])" and after is 0.
            const std::string expected = taken ? "taken" : refused + d.refusal(mode);
            // Every attempt is preceded by setting mode 0, so a refused mode must leave 0 and not
            // the mode of the last attempt.
            const int after = taken ? mode : 0;
            if (d.set) {
                // Mode 0 is taken by every device, so this call leaves a known mode behind.
                d.set(model.get(), 0);
                std::string answer = "taken";
                try {
                    d.set(model.get(), mode);
                } catch (const ulvo::JavaException& e) {
                    // Put in the same form as the Wrapper's last exception, so both answers
                    // compare against one expected string.
                    answer = e.javaClass() + ": " + e.javaMessage();
                }
                EXPECT_EQ(answer, expected) << "the model's answer";
                EXPECT_EQ(w.getExternalTriggerMode(n), after) << "the Wrapper reads what the model set";
                if (d.get) {
                    EXPECT_EQ(d.get(model.get()), after);
                }
            }
            for (const auto& [how, set] : overloads) {
                SCOPED_TRACE(how);
                w.setExternalTriggerMode(n, 0);
                // There are ten devices, so index 99 fails and sets a known last exception before
                // the call under test.
                w.getExternalTriggerMode(99);  // a failure of its own, to tell whether the next call adds one
                const std::string before = w.getLastException().str();
                // Without a fresh failure here, an earlier refusal equal to the next one would
                // leave the string unchanged and be taken for "taken".
                ASSERT_NE(before.find("spectrometer index 99"), std::string::npos) << before;
                set(n, mode);
                const std::string last = w.getLastException().str();
                // An unchanged last exception means the call added no failure, so the mode was
                // taken; otherwise the new text must be the model's refusal.
                EXPECT_EQ(last == before ? "taken" : last, expected) << "the Wrapper's answer";
                // Both getter overloads must agree on the mode the Wrapper set or kept.
                EXPECT_EQ(w.getExternalTriggerMode(n), after);
                EXPECT_EQ(w.getExternalTriggerMode(n, 0), after);
                if (d.get) {
                    EXPECT_EQ(d.get(model.get()), after) << "the model reads what the Wrapper set";
                }
            }
        }
    }
    // Closed before the reset so the simulation is cleared with no device left open by this
    // Wrapper.
    w.closeAllSpectrometers();
    testing_support::resetSimulation();
}

}  // namespace
