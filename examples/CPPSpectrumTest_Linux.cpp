// spectrum_demo: opens every attached spectrometer, sets an integration time on
// the first, and prints one spectrum as wavelength and intensity pairs.
#include <cstdio>
#include <iostream>

#include "UlvoBridge.h"
#include "Wrapper.h"

int main() {
    DoubleArray spectrum;
    DoubleArray wavelengths;
    Wrapper wrapper;

    const int integrationTime = 100000;
    int count = wrapper.openAllSpectrometers();
    std::cout << " Number of spectrometers found: " << count << std::endl;
    if (count == 0) return 0;

    wrapper.setIntegrationTime(0, integrationTime);
    std::cout << "Integration time of the first spectrometer has been set to " << integrationTime << std::endl;
    std::cout << "Press <enter> to get a spectrum from this spectrometer..." << std::endl;
    std::getchar();

    spectrum = wrapper.getSpectrum(0);
    wavelengths = wrapper.getWavelengths(0);

    // One pair per pixel; a shorter wavelength array ends the listing early.
    const int length = spectrum.getLength() < wavelengths.getLength() ? spectrum.getLength()
                                                                      : wavelengths.getLength();
    const double* intensity = spectrum.getDoubleValues();
    const double* wavelength = wavelengths.getDoubleValues();
    for (int i = 0; i < length; ++i) {
        std::cout << "Wavelength: ";
        std::cout.precision(5);
        std::cout << wavelength[i] << "     Spectrum: " << intensity[i] << std::endl;
    }

    std::cout << "Spectrum complete, press <enter> to exit the program..." << std::endl;
    std::getchar();
    wrapper.closeAllSpectrometers();
    return 0;
}
