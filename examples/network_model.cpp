// A network spectrometer read over TCP:   network_model ADDRESS PORT
#include <UlvoDriver.hpp>
#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) try {
    if (argc != 3) {
        std::cerr << "usage: network_model ADDRESS PORT\n";
        return 2;
    }
    Caldrin caldrin(0);                       // bound (Caldrin caldrin; holds no Java object)
    JString address(argv[1]);
    caldrin.connectToSource(address, std::atoi(argv[2]));
    caldrin.openSpectrometer(0);
    caldrin.setIntegrationTime(20000);        // microseconds
    Spectrum none;                            // the model makes the spectrum
    DoubleArray spectrum = caldrin.getSpectrum(none).getSpectrum();
    DoubleArray wavelengths = caldrin.getWavelengths(0);
    std::cout << caldrin.getSerialNumber().getASCII() << ": " << spectrum.getLength() << " pixels, "
              << wavelengths.getLength() << " wavelengths\n";
    caldrin.disconnect();
    return spectrum.getLength() > 0 && spectrum.getLength() == wavelengths.getLength() ? 0 : 1;
} catch (const ulvo::Error& e) {              // refused, timed out or closed: a Java exception
    std::cerr << e.what() << '\n';
    return 1;
}
