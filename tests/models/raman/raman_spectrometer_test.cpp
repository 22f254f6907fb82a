// A Raman spectrometer used as a spectrometer answers from its instrument: its
// spectrum is one light exposure, so the sample's Raman lines show while a
// laser emits and go when the laser is off or the interlock opens; its pixel
// count is its spectrum's and its wavelengths'. A number that names no
// instrument is refused; members it does not simulate fail saying so.
#include <gtest/gtest.h>

#include <algorithm>

#include "JvmTestSupport.h"
#include "RamanTestSupport.h"
#include "SimulatedModelChecks.h"
#include "TestObjects.h"
#include "UlvoDriver.h"
#include "UlvoDriver.hpp"

namespace {

using namespace testing_support;

using raman::kInstrument;
using raman::resetInstruments;

// The height of the strongest line above the spectrum's floor, in counts.
double peakAboveFloor(Pellisar& raman) {
    Spectrum none;
    DoubleArray s = raman.getSpectrum(none).getSpectrum();
    const double* v = s.getDoubleValues();
    auto [low, high] = std::minmax_element(v, v + s.getLength());
    return *high - *low;
}

TEST(RamanAsSpectrometer, TheSpectrumShowsTheLinesOnlyWhileALaserEmits) {
    resetInstruments();
    Pellisar raman(1);
    USBInterface usb = bound<USBInterface>(kUSBInterface);
    WavelengthCalibrationImpl_Pellisar calibration(usb, raman);
    expectAnswersFromDevice(raman, "Pellisar", raman.getSerialNumber().str(), calibration.getWavelengths(0).getLength());
    EXPECT_EQ(raman.getNumberOfPixels(0), 1024);
    expectIntegrationTime(raman, 200000);

    const double off = peakAboveFloor(raman);
    raman.getLaser(0).setRemoteEnabled(1);
    const double on = peakAboveFloor(raman);
    EXPECT_GT(on, 10 * off) << "laser off " << off << ", on " << on;
    callStaticVoid(kInstrument, "turnSafetyKey", "(IZ)V", 1, static_cast<jboolean>(false));
    EXPECT_LT(peakAboveFloor(raman), 2 * off) << "the interlock stops the laser";
    resetInstruments();
}

TEST(RamanAsSpectrometer, RefusesAMissingInstrumentAndFailsWhatItDoesNotSimulate) {
    expectNumberRefused(&Pellisar_Create_1, 8, "no spectrometer number 8 (8 found among the Raman instruments)");
    Pellisar raman(0);
    EXPECT_EQ(javaFailure([&] { raman.getFirmwareVersion(); }),
              "java.lang.UnsupportedOperationException: Raman spectrometer RAM00001 has no firmware version to tell "
              "(no command answers one)");
    expectUsbBufferNotSimulated(raman, "Pellisar");
}

}  // namespace
