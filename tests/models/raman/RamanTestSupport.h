// What the Raman tests share: the simulated instruments' class, a command
// reply as the tests read it, and an object's last reconstruction.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "JvmTestSupport.h"
#include "UlvoDriver.hpp"

namespace raman {

constexpr const char* kInstrument = "com/corvane/standin/raman/RamanInstrument";

// Every instrument back to its power-on state, the simulated clock's advance undone.
inline void resetInstruments() { testing_support::callStaticVoid(kInstrument, "reset", "()V"); }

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

// The intensities of the reconstruction of the object's last run, per CCD column.
inline std::vector<float> reconstruction(Pellisar& p) {
    PellisarConstants k;
    const Reply r(p.process(k.OP_GET_RECONSTRUCTION));
    EXPECT_EQ(r.status(), 0);
    EXPECT_EQ(r.byteAt(1), k.TRANSFORM_ALGORITHM_HADAMARD);
    std::vector<float> v(r.status() == 0 ? static_cast<size_t>(r.intAt(4)) : 0);
    for (size_t c = 0; c < v.size(); ++c) v[c] = r.floatAt(8 + 4 * c);
    return v;
}

}  // namespace raman
