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
    expectInheritedMemberNotSimulated(pemrick, "Pemrick");
    EXPECT_EQ(javaFailure([&] { pemrick.getNumberOfCCDPixels(); }), notSimulated("Pemrick", "getNumberOfCCDPixels"));

    // What the model hands out fails alike: its channel and its trigger modes.
    SpectrometerChannelArray channels = pemrick.getChannels();
    ASSERT_EQ(channels.getLength(), 1);
    EXPECT_EQ(javaFailure([&] { channels.getObjects()[0].getMaxIntensity(); }),
              notSimulated("SpectrometerChannel", "getMaxIntensity"));
    ExternalTriggerModeArray modes = pemrick.getExternalTriggerModes();
    ASSERT_GT(modes.getLength(), 0);
    EXPECT_EQ(javaFailure([&] { modes.getObjects()[0].getExternalTriggerHardware(); }),
              notSimulated("ExternalTriggerMode", "getExternalTriggerHardware"));
    resetSimulation();
}

}  // namespace
