// A binary-protocol model spoken to in its message types: the firmware version
// and pixel count asked for, the integration time set (acknowledged) and a
// spectrum read, each as one request message and its reply.
#include <UlvoDriver.hpp>
#include <iostream>
#include <string>

// A number in reply data (big-endian).
long numberAt(const CharArray& data, int at, int size) {
    long v = 0;
    for (int i = 0; i < size && at + i < data.getLength(); ++i)
        v = v << 8 | static_cast<unsigned char>(data.getCharValues()[at + i]);
    return v;
}

int main() try {
    Kestin kestin(0);                         // opens device 0
    CharArray none;                           // a request without data
    CharArray firmware = kestin.queryDevice(0x00000080, none);
    const long pixels = numberAt(kestin.queryDevice(0x00110020, none), 0, 2);
    const char micros[] = {0x00, 0x00, 0x4e, 0x20};              // 20000 us
    CharArray integration(micros, 4);
    const bool acknowledged = kestin.sendCommandToDevice(0x00110010, integration);
    CharArray spectrum = kestin.queryDevice(0x00101100, none);   // an int per pixel
    std::cout << "firmware " << std::string(firmware.getCharValues(), firmware.getLength()) << ", "
              << pixels << " pixels, first " << numberAt(spectrum, 0, 4) << " counts\n";
    return acknowledged && pixels > 0 && spectrum.getLength() == 4 * pixels ? 0 : 1;
} catch (const ulvo::Error& e) {              // a refused, short or damaged reply included
    std::cerr << e.what() << '\n';
    return 1;
}
