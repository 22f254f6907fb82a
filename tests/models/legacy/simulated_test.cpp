// The legacy models answer from their simulated spectrometer (identity, one
// pixel count for spectrum and wavelengths, channels, integration time), refuse
// a number that names no spectrometer, and fail members they do not simulate
// with a Java exception that says so.
#include <gtest/gtest.h>

#include "JvmTestSupport.h"
#include "SimulatedModelChecks.h"
#include "UlvoDriver.h"
#include "UlvoDriver.hpp"

namespace {

using namespace testing_support;

TEST(SimulatedLegacyModels, AnswerFromTheirSpectrometerAndFailWhatTheyDoNotSimulate) {
    setSimulatedSpectrometers(2);
    Pemrick pemrick(1);
    Gorrin gorrin(1);
    expectAnswersFromDevice(pemrick, "Pemrick", "SIM00002", pemrick.getWavelengths(0).getLength());
    expectAnswersFromDevice(gorrin, "Gorrin", "SIM00002", gorrin.getWavelengths(0).getLength());
    expectIntegrationTime(pemrick, 15000);
    EXPECT_EQ(pemrick.getNumberOfChannels(), 1);
    EXPECT_EQ(pemrick.getChannelIndices().getLength(), 1);

    expectNumberRefused(&Pemrick_Create_1, 2, "no spectrometer number 2 (2 found on the simulated bus)");
    expectUsbBufferNotSimulated(pemrick, "Pemrick");
    EXPECT_EQ(pemrick.getNumberOfCCDPixels(), pemrick.getNumberOfPixels(0));  // the detector's, unbinned

    // What the model hands out fails alike where nothing stands behind it: its
    // channel's member does; its trigger modes have their number and name, and
    // the constant modes of every trigger mode.
    SpectrometerChannelArray channels = pemrick.getChannels();
    ASSERT_EQ(channels.getLength(), 1);
    EXPECT_EQ(javaFailure([&] { channels.getObjects()[0].getMaxIntensity(); }),
              notSimulated("SpectrometerChannel", "getMaxIntensity"));
    ExternalTriggerModeArray modes = pemrick.getExternalTriggerModes();
    ASSERT_EQ(modes.getLength(), 4);
    ExternalTriggerMode level = modes.getObjects()[3];
    EXPECT_EQ(level.getExternalTriggerMode(), 3);
    EXPECT_STREQ(level.toString().getASCII(), "External Hardware Level");
    EXPECT_EQ(level.getExternalTriggerHardware(), 3);
    resetSimulation();
}

// Objects opened on one number drive its one simulated device: what a model
// and a plug-in on it set is what the facade and a second model object read,
// whenever they were opened, and the facade names the device as the model does.
TEST(SimulatedLegacyModels, ObjectsOpenedOnOneNumberShareItsDevice) {
    setSimulatedSpectrometers(3);
    Wrapper before;  // opened before the model
    ASSERT_EQ(before.openAllSpectrometers(), 3);
    Pemrick sp(2);
    USBInterface usb = sp.getKeshUsb();
    USB_Mevik_UV uv(sp, usb);
    uv.setLampOn(1);
    uv.setUVLampIntensity(222);
    sp.setIntegrationTime(33333);
    Wrapper after;  // and after it
    ASSERT_EQ(after.openAllSpectrometers(), 3);
    Pemrick second(2);

    EXPECT_EQ(second.getActualIntegrationTime(), 33333);
    for (Wrapper* w : {&before, &after}) {
        SCOPED_TRACE(w == &before ? "opened before" : "opened after");
        EXPECT_EQ(w->getSerialNumber(2).str(), sp.getSerialNumber().str());
        EXPECT_EQ(w->getIntegrationTime(2), 33333);
        UV_VIS_LightSource lamp = w->getFeatureController_UV_VIS_LightSource(2);
        EXPECT_EQ(lamp.isLampOn(), 1);
        EXPECT_EQ(lamp.getUVLampIntensity(), 222);
        EXPECT_EQ(w->getName(2).str(), sp.getName().str());
    }
    EXPECT_EQ(sp.getName().str(), "Pemrick");

    // What the facade sets, the models read.
    after.setIntegrationTime(2, 44444);
    EXPECT_EQ(sp.getActualIntegrationTime(), 44444);
    EXPECT_EQ(second.getActualIntegrationTime(), 44444);
    before.closeAllSpectrometers();
    after.closeAllSpectrometers();
    resetSimulation();
}

}  // namespace
