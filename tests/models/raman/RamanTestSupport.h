// What the Raman tests share: a command reply as the tests read it.
#pragma once

#include <cstring>
#include <vector>

#include "UlvoDriver.hpp"

namespace raman {

// A command reply: status byte, then big-endian data.
struct Reply {
    std::vector<unsigned char> bytes;
    explicit Reply(const CharArray& a) {
        for (int i = 0; i < a.getLength(); ++i) bytes.push_back(static_cast<unsigned char>(a.values()[i]));
    }
    int status() const { return bytes.empty() ? -1 : bytes[0]; }
    int byteAt(size_t i) const { return static_cast<signed char>(bytes.at(i)); }
    int intAt(size_t i) const {
        return static_cast<int>(static_cast<unsigned>(bytes.at(i)) << 24 |
                                static_cast<unsigned>(bytes.at(i + 1)) << 16 |
                                static_cast<unsigned>(bytes.at(i + 2)) << 8 | bytes.at(i + 3));
    }
    short shortAt(size_t i) const { return static_cast<short>(bytes.at(i) << 8 | bytes.at(i + 1)); }
    float floatAt(size_t i) const {
        const int bits = intAt(i);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
};

}  // namespace raman
