// A Raman measurement: laser 0 enabled, its interlock flags read, a run of
// light exposures taken and its reconstruction read, all through the Raman
// spectrometer's command exchange.
#include <UlvoDriver.hpp>
#include <cstring>
#include <iostream>

// A reply is its status byte (0 done, 1 refused) and then big-endian data.
unsigned byteAt(const CharArray& r, int i) { return static_cast<unsigned char>(r.getCharValues()[i]); }
unsigned intAt(const CharArray& r, int i) {
    return byteAt(r, i) << 24 | byteAt(r, i + 1) << 16 | byteAt(r, i + 2) << 8 | byteAt(r, i + 3);
}
float floatAt(const CharArray& r, int i) {
    const unsigned bits = intAt(r, i);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}
bool done(const CharArray& r) { return r.getLength() > 0 && byteAt(r, 0) == 0; }

int main() try {
    PellisarConstants k;                      // command codes and values
    Pellisar raman(0);                        // simulated Raman spectrometer 0
    Laser laser = raman.getLaser(0);
    laser.setRemoteEnabled(1);                // emits if the interlock allows it
    CharArray state = raman.process(k.OP_GET_LASER, 0);
    // flags: 1 enabled, 2 safety key on, 4 temperature locked, 8 fault, 16 emitting
    std::cout << laser.toString().getASCII() << ", flags " << byteAt(state, 1) << '\n';

    if (!done(raman.process(k.OP_SET_EXPOSURETIME, 1000))) return 1;               // ms per exposure
    if (!done(raman.process(k.OP_START_EXPOSURE, 4, k.EXPOSURE_TYPE_LIGHT, k.SHUTTER_STATE_OPEN))) return 1;
    CharArray r = raman.process(k.OP_GET_RECONSTRUCTION);
    // status, algorithm, exposure type, saturated (1 byte each), column count (int), a float per column
    if (!done(r) || r.getLength() < 8) return 1;
    const int columns = static_cast<int>(intAt(r, 4));
    int peak = 0;
    for (int c = 1; c < columns; ++c)
        if (floatAt(r, 8 + 4 * c) > floatAt(r, 8 + 4 * peak)) peak = c;
    std::cout << columns << " columns" << (byteAt(r, 3) ? " (saturated)" : "") << ", strongest at column " << peak
              << ": " << floatAt(r, 8 + 4 * peak) << " counts\n";
    return columns > 0 && r.getLength() == 8 + 4 * columns ? 0 : 1;
} catch (const ulvo::Error& e) {
    std::cerr << e.what() << '\n';
    return 1;
}
