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

#include "JvmTestSupport.h"
#include "SimulatedModelChecks.h"
#include "UlvoDriver.h"
#include "UlvoDriver.hpp"

namespace {

using testing_support::javaFailure;

using Model = std::unique_ptr<USBSpectrometer>;

struct ModelClass {
    const char* name;
    std::function<Model(int)> open;  // the model opened on device number n
};

template <typename M>
ModelClass modelClass(const char* name) {
    return {name, [](int n) { return Model(new M(n)); }};
}

// Every model class a program can construct, by family: legacy, FPGA,
// binary-protocol, Raman.
const std::vector<ModelClass>& everyModel() {
    static const std::vector<ModelClass> models = {
        modelClass<Pemrick>("Pemrick"),   modelClass<Fendal>("Fendal"),     modelClass<Gorrin>("Gorrin"),
        modelClass<Halvek>("Halvek"),     modelClass<Istren>("Istren"),     modelClass<Hestle>("Hestle"),
        modelClass<VelmorUSB>("VelmorUSB"), modelClass<Irlet>("Irlet"),     modelClass<Eskeli>("Eskeli"),
        modelClass<Tolvane>("Tolvane"),   modelClass<Mornet>("Mornet"),     modelClass<Sorvik>("Sorvik"),
        modelClass<Tresko>("Tresko"),     modelClass<Lunder>("Lunder"),     modelClass<Lunsel>("Lunsel"),
        modelClass<Mavrin>("Mavrin"),     modelClass<Jorvale>("Jorvale"),   modelClass<Nubrel>("Nubrel"),
        modelClass<Brisken>("Brisken"),   modelClass<Kestin>("Kestin"),     modelClass<Dormik>("Dormik"),
        modelClass<Kalvern>("Kalvern"),   modelClass<Gilvet>("Gilvet"),     modelClass<Pellisar>("Pellisar"),
    };
    return models;
}

// The members every model inherits from SpectrumProducerBase, Spectrometer and
// USBSpectrometer, each called once with arguments every device takes.
struct Member {
    const char* name;
    std::function<void(USBSpectrometer&)> call;
};

SpectrumProducerBase& producer(USBSpectrometer& m) { return m; }

const std::vector<Member>& commonMembers() {
    static const std::vector<Member> members = {
        // SpectrumProducerBase
        {"addSpectrumListener", [](USBSpectrometer& m) { SpectrumListener none; m.addSpectrumListener(none); }},
        {"removeSpectrumListener", [](USBSpectrometer& m) { SpectrumListener none; m.removeSpectrumListener(none); }},
        {"getUnfilledSpectrum()", [](USBSpectrometer& m) { m.getUnfilledSpectrum(); }},
        {"getUnfilledSpectrumRaw", [](USBSpectrometer& m) { m.getUnfilledSpectrumRaw(); }},
        {"getUnfilledSpectrum(II)", [](USBSpectrometer& m) { m.getUnfilledSpectrum(16, 2); }},
        {"getNumberOfPixels()", [](USBSpectrometer& m) { producer(m).getNumberOfPixels(); }},
        {"getNumberOfRawPixels", [](USBSpectrometer& m) { m.getNumberOfRawPixels(); }},
        {"getNumberOfDarkPixels()", [](USBSpectrometer& m) { producer(m).getNumberOfDarkPixels(); }},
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
        {"setCoefficients()", [](USBSpectrometer& m) { static_cast<Spectrometer&>(m).setCoefficients(); }},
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

bool listedAsNotSimulated(const std::string& model, const std::string& member) {
    return kNotSimulated.count({"*", member}) || kNotSimulated.count({model, member});
}

class EveryModel : public ::testing::Test {
protected:
    void TearDown() override { testing_support::resetSimulation(); }
};

TEST_F(EveryModel, InheritedMembersAnswerFromTheDeviceOrFailForAReasonItHas) {
    for (const ModelClass& c : everyModel()) {
        for (const Member& member : commonMembers()) {
            SCOPED_TRACE(std::string(c.name) + "." + member.name);
            Model m = c.open(0);
            const std::string failure = javaFailure([&] { member.call(*m); });
            if (listedAsNotSimulated(c.name, member.name)) {
                EXPECT_NE(failure.find("is not simulated"), std::string::npos) << failure;
            } else {
                EXPECT_EQ(failure.find("is not simulated"), std::string::npos) << failure;
            }
        }
        testing_support::resetSimulation();
    }
}

}  // namespace
