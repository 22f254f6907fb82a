// The FPGA models answer from their simulated spectrometer (identity, firmware,
// one pixel count for spectrum and wavelengths, the integration range), refuse a
// number that names no spectrometer, and fail members they do not simulate with
// a Java exception that says so.
#include <gtest/gtest.h>

#include "JvmTestSupport.h"
#include "SimulatedModelChecks.h"
#include "UlvoDriver.h"
#include "UlvoDriver.hpp"

namespace {

using namespace testing_support;

TEST(SimulatedFpgaModels, AnswerFromTheirSpectrometerAndFailWhatTheyDoNotSimulate) {
    resetSimulation();  // devices in their opening state, whatever earlier tests set on them
    setSimulatedSpectrometers(2);
    Sorvik sorvik(1);
    Eskeli eskeli(0);
    expectAnswersFromDevice(sorvik, "Sorvik", "SIM00002", sorvik.getWavelengths(0).getLength());
    expectAnswersFromDevice(eskeli, "Eskeli", "SIM00001", eskeli.getWavelengths(0).getLength());
    EXPECT_EQ(sorvik.getNumberOfPixels(0), sorvik.getStatus().getNumPixels());
    EXPECT_EQ(sorvik.getFirmwareVersion().str(), "2.4.7");  // the cooled model, SIM3648
    expectIntegrationTime(sorvik, 25000);

    expectNumberRefused(&Sorvik_Create_1, 2, "no spectrometer number 2 (2 found on the simulated bus)");
    expectUsbBufferNotSimulated(sorvik, "Sorvik");
    EXPECT_EQ(eskeli.getNumberOfCCDPixels(), eskeli.getNumberOfPixels(0));  // the detector's, unbinned

    // The autonulling configuration it hands out is the device's factory one:
    // enabled, its dark level and its full scale.
    for (AutonullingConfiguration a : {eskeli.getAutonullingConfiguration(),
                                       eskeli.readAutonullingConfigurationFromSpectrometer()}) {
        EXPECT_EQ(a.getEnabled(), 1);
        EXPECT_EQ(a.getTemperatureCompensationEnabled(), 0);
        EXPECT_EQ(a.getDarkValue(), 280);      // SIM2048's dark offset
        EXPECT_EQ(a.getSaturationValue(), 65535.0);
    }
    resetSimulation();
}

}  // namespace
