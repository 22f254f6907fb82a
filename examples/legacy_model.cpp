// A legacy USB model: a spectrum, and a wavelength calibration changed, put in
// use and written to the device.
#include <UlvoDriver.hpp>
#include <iostream>

int main() try {
    Pemrick pemrick(0);                       // spectrometer 0
    pemrick.setIntegrationTime(10000);
    Spectrum none;                            // the model makes the spectrum
    DoubleArray spectrum = pemrick.getSpectrum(none).getSpectrum();
    CoefficientsArray calibration = pemrick.getWavelengthCalibrationCoefficients();
    calibration.getObjects()[0].setWlIntercept(200.0);
    pemrick.setWavelengthCalibrationCoefficients(calibration);     // in use at once
    pemrick.writeWavelengthCoefficientsToSpectrometer(calibration); // and kept by the device
    std::cout << spectrum.getLength() << " pixels from " << pemrick.getWavelengths(0).getDoubleValues()[0] << " nm\n";
    return spectrum.getLength() > 0 ? 0 : 1;
} catch (const ulvo::Error& e) {
    std::cerr << e.what() << '\n';
    return 1;
}
