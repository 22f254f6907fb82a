// Opens every spectrometer, sets an integration time on the first and prints
// its spectrum as wavelength and intensity pairs.
#include <UlvoDriver.hpp>
#include <iostream>

int main() try {
    Wrapper wrapper;                          // starts or joins the JVM
    if (wrapper.openAllSpectrometers() == 0) {
        std::cerr << "no spectrometer found\n";
        return 1;
    }
    wrapper.setIntegrationTime(0, 100000);    // microseconds
    DoubleArray spectrum = wrapper.getSpectrum(0);
    DoubleArray wavelengths = wrapper.getWavelengths(0);
    for (int i = 0; i < spectrum.getLength() && i < wavelengths.getLength(); ++i)
        std::cout << wavelengths.getDoubleValues()[i] << ' ' << spectrum.getDoubleValues()[i] << '\n';
    wrapper.closeAllSpectrometers();
    return spectrum.getLength() > 0 ? 0 : 1;
} catch (const ulvo::Error& e) {              // every failure, a Java exception included
    std::cerr << e.what() << '\n';
    return 1;
}
