// Every spectrometer model of the stand-in driver as one spectrometer: the
// members that every model inherits answer from the simulated device behind
// it (or fail for a reason that device has), a setting made through a model is
// the facade's for the same device and back, and every model closes with
// either closing member and then refuses spectra, settings and queries until it
// is opened again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "EveryModelClass.h"
#include "JvmTestSupport.h"
#include "SimulatedModelChecks.h"
#include "UlvoDriver.h"
#include "UlvoDriver.hpp"

namespace {

using testing_support::javaFailure;

using testing_support::everyModel;
using testing_support::Model;
using testing_support::ModelClass;
using testing_support::modelClass;
using testing_support::ModelCall;

// The members every model inherits from SpectrumProducerBase, Spectrometer and
// USBSpectrometer, each called once with arguments every device takes.
const std::vector<ModelCall>& commonMembers() {
    // Built once on the first call and then kept for the rest of the run. Each entry pairs a name
    // with a call on any model. A name with a parenthesised suffix tells apart the overloads of
    // one member, and the test strips that suffix before matching failure text.
    static const std::vector<ModelCall> members = {
        // SpectrumProducerBase
        {"addSpectrumListener", [](USBSpectrometer& m) { SpectrumListener none; m.addSpectrumListener(none); }},
        {"removeSpectrumListener", [](USBSpectrometer& m) { SpectrumListener none; m.removeSpectrumListener(none); }},
        {"getUnfilledSpectrum()", [](USBSpectrometer& m) { m.getUnfilledSpectrum(); }},
        {"getUnfilledSpectrumRaw", [](USBSpectrometer& m) { m.getUnfilledSpectrumRaw(); }},
        {"getUnfilledSpectrum(II)", [](USBSpectrometer& m) { m.getUnfilledSpectrum(16, 2); }},
        {"getNumberOfPixels()", [](USBSpectrometer& m) { m.getNumberOfPixels(); }},
        {"getNumberOfRawPixels", [](USBSpectrometer& m) { m.getNumberOfRawPixels(); }},
        {"getNumberOfDarkPixels()", [](USBSpectrometer& m) { m.getNumberOfDarkPixels(); }},
        // Spectrometer
        {"openSpectrometer", [](USBSpectrometer& m) { m.openSpectrometer(0); }},
        {"getSpectrumReadThrottleMilliseconds", [](USBSpectrometer& m) { m.getSpectrumReadThrottleMilliseconds(); }},
        {"setSpectrumReadThrottleMilliseconds",
         [](USBSpectrometer& m) { m.setSpectrumReadThrottleMilliseconds(5); }},
        {"getSocketTimeoutMilliseconds", [](USBSpectrometer& m) { m.getSocketTimeoutMilliseconds(); }},
        {"setSocketTimeoutMilliseconds", [](USBSpectrometer& m) { m.setSocketTimeoutMilliseconds(500); }},
        {"isCheckForBytesAvailableEnabled", [](USBSpectrometer& m) { m.isCheckForBytesAvailableEnabled(); }},
        {"setCheckForBytesAvailable", [](USBSpectrometer& m) { m.setCheckForBytesAvailable(1); }},
        {"getReadSpectrumRetryLimit", [](USBSpectrometer& m) { m.getReadSpectrumRetryLimit(); }},
        {"setReadSpectrumRetryLimit", [](USBSpectrometer& m) { m.setReadSpectrumRetryLimit(3); }},
        {"allowWriteToEEPROM", [](USBSpectrometer& m) { m.allowWriteToEEPROM(19, 0); }},
        {"getSpectrumBase", [](USBSpectrometer& m) { m.getSpectrumBase(); }},
        {"setStabilityScan", [](USBSpectrometer& m) { m.setStabilityScan(1); }},
        {"isStabilityScan", [](USBSpectrometer& m) { m.isStabilityScan(); }},
        {"getIntegrationTimeMinimum", [](USBSpectrometer& m) { m.getIntegrationTimeMinimum(); }},
        {"getIntegrationTimeMaximum", [](USBSpectrometer& m) { m.getIntegrationTimeMaximum(); }},
        {"getIntegrationTimeIncrement", [](USBSpectrometer& m) { m.getIntegrationTimeIncrement(); }},
        {"getIntegrationTimeBase", [](USBSpectrometer& m) { m.getIntegrationTimeBase(); }},
        {"getActualIntegrationTime", [](USBSpectrometer& m) { m.getActualIntegrationTime(); }},
        {"getChannels", [](USBSpectrometer& m) { m.getChannels(); }},
        {"getNumberOfChannels", [](USBSpectrometer& m) { m.getNumberOfChannels(); }},
        {"getNumberOfEnabledChannels", [](USBSpectrometer& m) { m.getNumberOfEnabledChannels(); }},
        {"getChannelIndices", [](USBSpectrometer& m) { m.getChannelIndices(); }},
        {"isNetworkSpectrometer", [](USBSpectrometer& m) { m.isNetworkSpectrometer(); }},
        {"isRotatorEnabled", [](USBSpectrometer& m) { m.isRotatorEnabled(); }},
        {"setRotatorEnabled", [](USBSpectrometer& m) { m.setRotatorEnabled(0); }},
        {"getBenchSlot", [](USBSpectrometer& m) { m.getBenchSlot(); }},
        {"getSpectrometerConfigSlot", [](USBSpectrometer& m) { m.getSpectrometerConfigSlot(); }},
        {"getDetectorSerialNumberSlot", [](USBSpectrometer& m) { m.getDetectorSerialNumberSlot(); }},
        {"getCPLDVersionSlot", [](USBSpectrometer& m) { m.getCPLDVersionSlot(); }},
        {"getConfigurationFromSpectrometer", [](USBSpectrometer& m) { m.getConfigurationFromSpectrometer(); }},
        {"setConfiguration", [](USBSpectrometer& m) { m.setConfiguration(); }},
        {"getNewCoefficients", [](USBSpectrometer& m) { m.getNewCoefficients(0); }},
        {"getCoefficientsFromSpectrometer", [](USBSpectrometer& m) { m.getCoefficientsFromSpectrometer(); }},
        {"setCoefficients()", [](USBSpectrometer& m) { m.setCoefficients(); }},
        {"getFirmwareVersionNumber", [](USBSpectrometer& m) { m.getFirmwareVersionNumber(); }},
        {"getCodeVersion", [](USBSpectrometer& m) { JString name("FPGA"); m.getCodeVersion(name); }},
        {"getMaxIntensity", [](USBSpectrometer& m) { m.getMaxIntensity(); }},
        {"isStrobeDelayEnabled", [](USBSpectrometer& m) { m.isStrobeDelayEnabled(); }},
        // USBSpectrometer
        {"getInputBuffer", [](USBSpectrometer& m) { m.getInputBuffer(); }},
        {"getOutputBuffer", [](USBSpectrometer& m) { m.getOutputBuffer(); }},
        {"openNextUnclaimed", [](USBSpectrometer& m) { m.openNextUnclaimed(); }},
        {"openNextUnclaimedUSB", [](USBSpectrometer& m) { m.openNextUnclaimedUSB(); }},
        {"getOpenSpectrometersOfThisType", [](USBSpectrometer& m) { m.getOpenSpectrometersOfThisType(); }},
        {"initialize", [](USBSpectrometer& m) { m.initialize(); }},
        {"setIntegrationTime", [](USBSpectrometer& m) { m.setIntegrationTime(100000); }},
        {"setTimeout", [](USBSpectrometer& m) { m.setTimeout(1000); }},
        {"setStrobeEnable", [](USBSpectrometer& m) { m.setStrobeEnable(1); }},
        {"setStrobeDelay", [](USBSpectrometer& m) { m.setStrobeDelay(10); }},
        {"setPowerState", [](USBSpectrometer& m) { m.setPowerState(1); }},
        {"getInfo", [](USBSpectrometer& m) { m.getInfo(19); }},
        {"setInfo", [](USBSpectrometer& m) { JString note("note"); m.setInfo(19, note); }},
        {"getInfoBytes", [](USBSpectrometer& m) { m.getInfoBytes(19); }},
        {"setInfoBytes",
         [](USBSpectrometer& m) {
             // These two chars carry no terminating zero, so the length passed to CharArray is
             // given explicitly as 2.
             const char b[] = {'n', 'o'};
             CharArray bytes(b, 2);
             m.setInfoBytes(19, bytes);
         }},
        {"getSerialNumber", [](USBSpectrometer& m) { m.getSerialNumber(); }},
        {"setSerialNumber", [](USBSpectrometer& m) { JString serial("RENAMED1"); m.setSerialNumber(serial); }},
        {"getStatusArray", [](USBSpectrometer& m) { m.getStatusArray(); }},
        {"getDeviceIndex", [](USBSpectrometer& m) { m.getDeviceIndex(); }},
        {"closeSpectrometer", [](USBSpectrometer& m) { m.closeSpectrometer(); }},
        {"getFirmwareVersion", [](USBSpectrometer& m) { m.getFirmwareVersion(); }},
        {"getSpectrum", [](USBSpectrometer& m) { Spectrum none; m.getSpectrum(none); }},
        {"getSpectrumRaw", [](USBSpectrometer& m) { Spectrum none; m.getSpectrumRaw(none); }},
        {"initiateSpectrumAcquisition", [](USBSpectrometer& m) { m.initiateSpectrumAcquisition(); }},
        {"getAcquiredSpectrum", [](USBSpectrometer& m) { Spectrum none; m.getAcquiredSpectrum(none); }},
        {"getName", [](USBSpectrometer& m) { m.getName(); }},
        {"getClassName", [](USBSpectrometer& m) { m.getClassName(); }},
        {"getNumberOfPixels(I)", [](USBSpectrometer& m) { m.getNumberOfPixels(0); }},
        {"getNumberOfDarkPixels(I)", [](USBSpectrometer& m) { m.getNumberOfDarkPixels(0); }},
        {"getNumberOfDarkCCDPixels", [](USBSpectrometer& m) { m.getNumberOfDarkCCDPixels(); }},
        {"getNumberOfCCDPixels", [](USBSpectrometer& m) { m.getNumberOfCCDPixels(); }},
        {"sendSimulatedTriggerSignal", [](USBSpectrometer& m) { m.sendSimulatedTriggerSignal(); }},
        {"close", [](USBSpectrometer& m) { m.close(); }},
        {"isCommunicatingSuccessfully", [](USBSpectrometer& m) { m.isCommunicatingSuccessfully(); }},
        {"testSpectrometerCommunication", [](USBSpectrometer& m) { m.testSpectrometerCommunication(); }},
        {"isTimeout", [](USBSpectrometer& m) { m.isTimeout(); }},
        {"toString", [](USBSpectrometer& m) { m.toString(); }},
    };
    // The reference stays valid across tests because the vector is a function-local static.
    return members;
}

// The inherited members that nothing in the simulation stands behind, on every
// model ("*") or on one; the README lists the same ones.
const std::set<std::pair<std::string, std::string>> kNotSimulated = {
    {"*", "getInputBuffer"},
    {"*", "getOutputBuffer"},
    {"Pellisar", "getChannels"},
    {"Pellisar", "getNewCoefficients"},
    {"Pellisar", "getCoefficientsFromSpectrometer"},
    {"Pellisar", "setCoefficients()"},
};

// A member counts as unsimulated if it is listed for every model under "*" or for this model by
// name. The listed name must match the ModelCall name exactly, suffix included:
// "setCoefficients()" on Pellisar matches, but "setCoefficients" would not.
bool listedAsNotSimulated(const std::string& model, const std::string& member) {
    return kNotSimulated.count({"*", member}) || kNotSimulated.count({model, member});
}

// Each test ends by resetting the simulation. That way, spectrometer counts, written memory slots,
// serial numbers and switches set by one test never reach the next.
class EveryModel : public ::testing::Test {
protected:
    void TearDown() override { testing_support::resetSimulation(); }
};

// This walks every model class against every inherited member, so any member that fails for the
// wrong reason is reported with the model and member named in the trace.
TEST_F(EveryModel, InheritedMembersAnswerFromTheDeviceOrFailForAReasonItHas) {
    for (const ModelClass& c : everyModel()) {
        for (const ModelCall& member : commonMembers()) {
            SCOPED_TRACE(std::string(c.name) + "." + member.name);
            // A fresh model is opened on device 0 for each member. A member that closes it, such
            // as close or closeSpectrometer, therefore cannot spoil the next call. What the device
            // itself keeps, like a renamed serial number, stays until the reset below.
            Model m = c.open(0);
            // The failure text is captured in the "class: message" form that the closing test
            // compares against.
            const std::string failure = javaFailure([&] { member.call(*m); });
            if (listedAsNotSimulated(c.name, member.name)) {
                // Named after the model and the member called, not a member it uses.
                const std::string called = std::string(member.name).substr(0, std::string(member.name).find('('));
                EXPECT_NE(failure.find(std::string(c.name) + "." + called + " is not simulated by the stand-in driver"),
                          std::string::npos)
                    << failure;
            } else {
                // Other failures are allowed here, such as a reason the device has. Only the
                // not-simulated kind is barred for members that are not listed.
                EXPECT_EQ(failure.find("is not simulated"), std::string::npos) << failure;
            }
        }
        // Reset after each model class, so settings the members wrote on device 0 (serial number,
        // slot 19, strobe) do not carry over to the next class tried on the same device.
        testing_support::resetSimulation();
    }
}

// A setting made through a model is the device's, which the facade reads, and
// back: the strobe switch, the memory slots and the GPIO bits of device 0 (and
// the GPIO bits of device 1, a model with 4 pins).
TEST_F(EveryModel, ASettingMadeThroughAModelIsTheFacadesForTheSameDevice) {
    // Two devices are used so that device 1, the model with 4 GPIO pins, can be checked next to
    // device 0.
    testing_support::setSimulatedSpectrometers(2);
    Wrapper wrapper;
    // The facade must open both devices before its per-index reads below mean anything.
    ASSERT_EQ(wrapper.openAllSpectrometers(), 2);
    // These four classes are each opened on device 0 in turn, so all four are checked against the
    // same facade index.
    const std::vector<ModelClass> onTheBus = {modelClass<Pemrick>("Pemrick"), modelClass<Eskeli>("Eskeli"),
                                              modelClass<Sorvik>("Sorvik"), modelClass<Halvek>("Halvek")};
    for (const ModelClass& c : onTheBus) {
        SCOPED_TRACE(c.name);
        Model m = c.open(0);
        // Each pass sets the switch through the model, reads it through the facade, then sets the
        // opposite through the facade and reads it back through the model. With on=1: the model
        // sets 1, the facade reads 1, the facade sets 0, and status byte 6 reads 0.
        for (int on : {1, 0}) {
            m->setStrobeEnable(static_cast<short>(on));
            EXPECT_EQ(wrapper.getStrobeEnable(0), on);
            wrapper.setStrobeEnable(0, 1 - on);
            EXPECT_EQ(m->getStatusArray().values()[6], 1 - on);  // the status bytes' strobe switch
        }
        // The note names the model class, so a value left in slot 19 by the previous class cannot
        // pass for this one.
        JString note(std::string("set on a ") + c.name);
        m->setInfo(19, note);
        EXPECT_EQ(wrapper.getEEPromInfo(0, 19).str(), note.str());
        JString back("set on the facade");
        // The facade's write reports success as true. The model must then read the facade's text
        // back from the same slot.
        EXPECT_TRUE(wrapper.setEEPromInfo(0, 19, back));
        EXPECT_EQ(m->getInfo(19).str(), "set on the facade");
        // The serial number and the count of detector pixels must agree between the model and the
        // facade for the same device.
        EXPECT_EQ(m->getSerialNumber().str(), wrapper.getSerialNumber(0).str());
        EXPECT_EQ(m->getNumberOfCCDPixels(), wrapper.getNumberOfPixels(0));
    }
    // Device 0 shows 10 GPIO bits, both through the facade's controller and through an Eskeli made
    // on index 0. Device 1 shows 4 through both routes.
    EXPECT_EQ(wrapper.getFeatureControllerGPIO(0).getTotalGPIOBits(), 10);
    EXPECT_EQ(Eskeli(0).getTotalGPIOBits(), 10);
    EXPECT_EQ(wrapper.getFeatureControllerGPIO(1).getTotalGPIOBits(), 4);
    EXPECT_EQ(Eskeli(1).getTotalGPIOBits(), 4);
    // The facade closes its devices here, and TearDown then resets the bus back to its default.
    wrapper.closeAllSpectrometers();
}

// Inherited members answer what the device is: an unfilled spectrum of its size
// that a spectrum fills, a raw scan of the detector's size, an initiated
// acquisition, the spectrum listeners told of each spectrum, and the class.
TEST_F(EveryModel, InheritedMembersAnswerWhatTheDeviceIs) {
    // Every model is checked on device 0, against sizes taken from the model itself rather than
    // fixed numbers.
    for (const ModelClass& c : everyModel()) {
        SCOPED_TRACE(c.name);
        Model m = c.open(0);
        const int pixels = m->getNumberOfPixels();
        Spectrum unfilled = m->getUnfilledSpectrum();
        // The unfilled spectrum must have exactly the model's pixel count and dark-pixel count.
        EXPECT_TRUE(unfilled.isOfSize(pixels, m->getNumberOfDarkPixels()));
        // The filled spectrum keeps the unfilled one's size. Its middle value must be positive,
        // which is index 1024 for a 2048-pixel device, so an all-zero fill would fail.
        Spectrum filled = m->getSpectrum(unfilled);
        EXPECT_TRUE(filled.isSameSizeAs(unfilled));
        EXPECT_GT(filled.getSpectrum().values()[pixels / 2], 0);
        Spectrum none;
        // The raw scan is sized by the detector's count, which may differ from the pixel count.
        // The count of raw pixels must equal it too.
        EXPECT_EQ(m->getSpectrumRaw(none).getSpectrum().getLength(), m->getNumberOfCCDPixels());
        EXPECT_EQ(m->getNumberOfRawPixels(), m->getNumberOfCCDPixels());
        // Asking for an acquired spectrum before any initiation must fail with that reason. The
        // call that follows then shows that initiating first makes it answer with the full pixel
        // count.
        EXPECT_NE(javaFailure([&] { m->getAcquiredSpectrum(none); }).find("no acquisition was initiated"),
                  std::string::npos);
        EXPECT_TRUE(m->initiateSpectrumAcquisition());
        EXPECT_EQ(m->getAcquiredSpectrum(none).getSpectrum().getLength(), pixels);
        const std::string className = m->getClassName().str();  // the driver class, with its package
        // An rfind at position 0 returning 0 is the test that the name starts with the package
        // prefix. The segment after the final dot must be the model's own class name.
        EXPECT_EQ(className.rfind("com.corvane.ulvodriver.spectrometer.", 0), 0u) << className;
        EXPECT_EQ(className.substr(className.rfind('.') + 1), c.name);
        // The model communicates while open and stops once closeSpectrometer is called.
        EXPECT_EQ(m->isCommunicatingSuccessfully(), 1);
        m->closeSpectrometer();
        EXPECT_EQ(m->isCommunicatingSuccessfully(), 0);
    }
}

// Every model closes with either closing member; closed, it refuses spectra,
// settings and queries alike until it is opened again.
TEST_F(EveryModel, EveryModelClosesWithEitherMemberAndRefusesUntilOpenedAgain) {
    // These six calls cover a spectrum, a setting and several queries, so a closed model has to
    // refuse each kind.
    const std::vector<ModelCall> refused = {
        {"getSpectrum", [](USBSpectrometer& m) { Spectrum none; m.getSpectrum(none); }},
        {"setIntegrationTime", [](USBSpectrometer& m) { m.setIntegrationTime(100000); }},
        {"getSerialNumber", [](USBSpectrometer& m) { m.getSerialNumber(); }},
        {"setStrobeEnable", [](USBSpectrometer& m) { m.setStrobeEnable(1); }},
        {"getInfo", [](USBSpectrometer& m) { m.getInfo(19); }},
        {"getStatusArray", [](USBSpectrometer& m) { m.getStatusArray(); }},
    };
    for (const ModelClass& c : everyModel()) {
        // Both closing members are tried on a fresh model each time, and each must leave the model
        // refusing in the same way.
        for (bool viaClose : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (viaClose ? ".close" : ".closeSpectrometer"));
            Model m = c.open(0);
            // The conditional just picks which closing member runs. Both are called only for their
            // effect.
            viaClose ? m->close() : m->closeSpectrometer();
            // The expected refusal is exact and names the model class, so a message naming another
            // class or member fails.
            const std::string notOpen =
                std::string("java.lang.IllegalStateException: ") + c.name + " is not open: call openSpectrometer(index) first";
            for (const ModelCall& r : refused) {
                EXPECT_EQ(javaFailure([&] { r.call(*m); }), notOpen) << r.name;
            }
            // A closed model reports device index -1. Reopening on 0 restores the index and a
            // spectrum of the full pixel count.
            EXPECT_EQ(m->getDeviceIndex(), -1);
            m->openSpectrometer(0);
            EXPECT_EQ(m->getDeviceIndex(), 0);
            Spectrum none;
            EXPECT_EQ(m->getSpectrum(none).getSpectrum().getLength(), m->getNumberOfPixels());
        }
    }
    // The protocol queries of the binary-protocol models and the commands of the
    // Raman spectrometer are refused alike.
    Kestin kestin(0);
    // The Kestin is closed right after being made on device 0. Its protocol query must then give
    // the same refusal text as the common members.
    kestin.close();
    CharArray noData;
    EXPECT_EQ(javaFailure([&] { kestin.queryDevice(0x100, noData); }),
              "java.lang.IllegalStateException: Kestin is not open: call openSpectrometer(index) first");
    Pellisar raman(0);
    // The Raman model's command is refused alike once closeSpectrometer has run, with the message
    // naming Pellisar.
    raman.closeSpectrometer();
    EXPECT_EQ(javaFailure([&] { raman.process(1); }),
              "java.lang.IllegalStateException: Pellisar is not open: call openSpectrometer(index) first");
}

}  // namespace
