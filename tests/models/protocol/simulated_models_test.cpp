// The binary-protocol models (Kestin, Dormik, Kalvern, Gilvet) and the network
// models (Caldrin, ArcoptixNetwork) answer from their simulated device: name,
// serial number, pixel count, spectrum, wavelengths and integration time agree
// with each other and with the device; a device number that names no device is
// refused; a member that the stand-in does not simulate fails saying so.
#include <gtest/gtest.h>

#include <string>

#include "JvmTestSupport.h"
#include "SimulatedModelChecks.h"
#include "TestObjects.h"
#include "UlvoDriver.h"
#include "UlvoDriver.hpp"
#include "UlvoErrors.h"

namespace {

using testing_support::callStaticInt;
using testing_support::callStaticVoid;
using testing_support::expectAnswersFromDevice;
using testing_support::expectInheritedMemberNotSimulated;
using testing_support::expectUsbBufferNotSimulated;
using testing_support::expectIntegrationTime;
using testing_support::expectNumberRefused;
using testing_support::javaFailure;
using testing_support::notSimulated;

constexpr const char* kServer = "com/corvane/standin/network/NetworkSpectrometerServer";

class SimulatedProtocolModels : public ::testing::Test {
protected:
    // Two devices on the bus: number 1 (3648 pixels) differs from number 0 in every answer. The
    // binary-protocol device of number 1 is built like it but is a device of its own, BIN00002.
    void SetUp() override { testing_support::setSimulatedSpectrometers(2); }
    void TearDown() override { testing_support::resetSimulation(); }
};

TEST_F(SimulatedProtocolModels, AnswerFromTheirDevice) {
    Kestin kestin(1);
    Dormik dormik(1);
    Kalvern kalvern(1);
    Gilvet gilvet(1);
    expectAnswersFromDevice(kestin, "Kestin", "BIN00002", kestin.getWavelengths(0).getLength());
    expectAnswersFromDevice(dormik, "Dormik", "BIN00002", dormik.getWavelengths(0).getLength());
    expectAnswersFromDevice(kalvern, "Kalvern", "BIN00002", kalvern.getWavelengths(0).getLength());
    expectAnswersFromDevice(gilvet, "Gilvet", "BIN00002", -1);
    EXPECT_EQ(kestin.getNumberOfPixels(0), 3648);
    EXPECT_EQ(Kestin(0).getNumberOfPixels(0), 2048);
    for (USBSpectrometer* model : std::initializer_list<USBSpectrometer*>{&kestin, &dormik, &kalvern, &gilvet}) {
        expectIntegrationTime(*model, 20000);
    }
}

TEST_F(SimulatedProtocolModels, RefuseADeviceNumberWithoutDevice) {
    EXPECT_THROW(Kestin(2), ulvo::JavaException);
    EXPECT_EQ(javaFailure([] { Dormik(5); }),
              "java.lang.IllegalArgumentException: no spectrometer number 5 (2 found on the simulated bus)");
    expectNumberRefused(&Kestin_Create_1, 5, "no spectrometer number 5 (2 found on the simulated bus)");
    expectNumberRefused(&Kalvern_Create_1, 2, "no spectrometer number 2");
    expectNumberRefused(&Gilvet_Create_1, -1, "no spectrometer number -1");
}

TEST_F(SimulatedProtocolModels, FailMembersTheyDoNotSimulate) {
    Kestin kestin(0);
    EXPECT_EQ(javaFailure([&] { kestin.readBenchID(); }), notSimulated("Kestin", "readBenchID"));
    EXPECT_EQ(javaFailure([&] { kestin.getNumberOfPins(); }), notSimulated("Kestin", "getNumberOfPins"));
    CharArray* out = CharArray_Create();
    Kestin_readBenchSerialNumber(&kestin, out);
    EXPECT_NE(std::string(Ulvo_getLastError()).find("Kestin.readBenchSerialNumber is not simulated by the stand-in driver"),
              std::string::npos) << Ulvo_getLastError();
    CharArray_Destroy(out);
    Dormik dormik(0);
    Gilvet gilvet(0);
    expectUsbBufferNotSimulated(kestin, "Kestin");
    expectUsbBufferNotSimulated(dormik, "Dormik");
    expectUsbBufferNotSimulated(gilvet, "Gilvet");
}

class SimulatedNetworkModels : public ::testing::Test {
protected:
    void SetUp() override { port_ = callStaticInt(kServer, "start", "(I)I", 0); }
    void TearDown() override { callStaticVoid(kServer, "stop", "(I)V", port_); }
    int port_ = 0;
};

TEST_F(SimulatedNetworkModels, AnswerFromTheSpectrometerTheyReach) {
    JString address("127.0.0.1");
    Caldrin caldrin(0);
    caldrin.connectToSource(address, port_);
    caldrin.openSpectrometer(0);
    expectAnswersFromDevice(caldrin, "SIM2048", "NET00001", caldrin.getWavelengths(0).getLength());
    caldrin.setIntegrationTime(30000);
    EXPECT_EQ(caldrin.getActualIntegrationTime(), 30000);

    ArcoptixTransport transport;
    ASSERT_EQ(transport.connectToHub(address, port_), 1);
    JString serial("NET00001");
    ArcoptixNetwork network(transport, serial);
    network.openSpectrometer(0);
    expectAnswersFromDevice(network, "Arcoptix NET00001", "NET00001", transport.getWavelengths().getLength());
    network.setIntegrationTime(40000);
    EXPECT_EQ(network.getActualIntegrationTime(), 40000);

    EXPECT_EQ(javaFailure([&] { caldrin.getStrayLight(0); }), notSimulated("Caldrin", "getStrayLight"));
    EXPECT_EQ(javaFailure([&] { network.getGUIFeatures(); }), notSimulated("ArcoptixNetwork", "getGUIFeatures"));
    expectInheritedMemberNotSimulated(caldrin, "Caldrin");
    expectInheritedMemberNotSimulated(network, "ArcoptixNetwork");
}

// A binary-protocol device and a network spectrometer of number n are devices
// of their own: neither answers the serial number of bus device n, so nothing
// kept by that serial number (the memory with its calibration, the device a
// plug-in socket finds) passes between them and the bus device. Every
// binary-protocol model object on n talks to the one binary-protocol device n.
TEST_F(SimulatedNetworkModels, DevicesOfTheirOwnShareNoSerialNumberWithTheBus) {
    testing_support::setSimulatedSpectrometers(3);
    Wrapper bus;
    ASSERT_EQ(bus.openAllSpectrometers(), 3);
    JString note("bus device 0");
    bus.setEEPromInfo(0, 19, note);

    Kestin kestin(0);
    EXPECT_NE(kestin.getSerialNumber().str(), bus.getSerialNumber(0).str());
    EXPECT_EQ(kestin.getInfo(19).str(), "");
    JString own("kestin 0");
    kestin.setInfo(19, own);
    EXPECT_EQ(bus.getEEPromInfo(0, 19).str(), "bus device 0");
    kestin.setIntegrationTime(33000);
    EXPECT_EQ(Dormik(0).getActualIntegrationTime(), 33000) << "one binary-protocol device 0";
    EXPECT_NE(bus.getIntegrationTime(0), 33000);

    JString address("127.0.0.1");
    Caldrin caldrin(0);
    caldrin.connectToSource(address, port_);
    caldrin.openSpectrometer(0);
    EXPECT_NE(caldrin.getSerialNumber().str(), bus.getSerialNumber(0).str());
    EXPECT_NE(caldrin.getSerialNumber().str(), kestin.getSerialNumber().str());
    EXPECT_EQ(caldrin.getInfo(19).str(), "");
    caldrin.disconnect();

    // A plug-in made on a legacy model of bus device 2 drives that device's
    // lamp, also after a binary-protocol device 2 was made.
    Pemrick pemrick(2);
    Kestin later(2);
    USBInterface usb = pemrick.getKeshUsb();
    USB_Mevik_UV lamp(pemrick, usb);
    lamp.setUVLampIntensity(123);
    EXPECT_EQ(bus.getFeatureController_UV_VIS_LightSource(2).getUVLampIntensity(), 123);
    bus.closeAllSpectrometers();
    testing_support::resetSimulation();
}

// A network spectrometer holds one spectrometer, number 0.
TEST_F(SimulatedNetworkModels, CaldrinRefusesADeviceNumberWithoutDevice) {
    expectNumberRefused(&Caldrin_Create_1, 1, "no spectrometer number 1 (1 found at a network spectrometer's address)");
    Caldrin caldrin(0);
    EXPECT_EQ(javaFailure([&] { caldrin.openSpectrometer(-1); }),
              "java.lang.IllegalArgumentException: no spectrometer number -1 (1 found at a network spectrometer's address)");
}

}  // namespace
