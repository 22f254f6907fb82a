// An FPGA model used through its own class: reads one raw spectrum into the
// caller's buffer, and the family's firmware version through a bound Carvik.
#include <UlvoDriver.hpp>
#include <iostream>

int main() try {
    Sorvik sorvik(0);                         // creates the Java model and opens spectrometer 0
    sorvik.setIntegrationTime(20000);         // microseconds
    const int pixels = sorvik.getStatus().getNumPixels();
    CharArray raw;
    raw.setLength(2 * pixels);
    sorvik.readSpectrum(raw);                 // 16-bit counts, low byte first, into the caller's buffer
    Carvik family(Eskeli(0));                 // a bound Carvik: the Eskeli's model object
    std::cout << pixels << " pixels, firmware " << family.getFPGAFirmwareVersion().getASCII() << '\n';
    return pixels > 0 ? 0 : 1;
} catch (const ulvo::Error& e) {
    std::cerr << e.what() << '\n';
    return 1;
}
