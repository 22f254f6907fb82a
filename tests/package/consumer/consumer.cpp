// Opens the simulated spectrometers through the installed C++ proxies.
#include <UlvoDriver.hpp>
#include <iostream>

int main() {
    try {
        Wrapper wrapper;
        int found = wrapper.openAllSpectrometers();
        std::cout << "C++ consumer: " << found << " spectrometer(s), "
                  << wrapper.getSpectrum(0).getLength() << " pixels\n";
        wrapper.closeAllSpectrometers();
        // Exits 0 only when at least one spectrometer was found.
        return found > 0 ? 0 : 1;
    } catch (const ulvo::Error& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
}
