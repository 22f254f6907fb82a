// Byte helpers of the protocol tests: CharArray to and from byte vectors, and
// the big-endian fields the stand-in's messages carry.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "UlvoBridge.h"

namespace protocol_test {

using Bytes = std::vector<uint8_t>;

inline CharArray chars(const Bytes& b) {
    return CharArray(reinterpret_cast<const char*>(b.data()), static_cast<int>(b.size()));
}
inline Bytes bytes(const CharArray& a) {
    const char* v = a.values();
    return v ? Bytes(reinterpret_cast<const uint8_t*>(v), reinterpret_cast<const uint8_t*>(v) + a.getLength())
             : Bytes();
}

inline Bytes be32(uint32_t v) {
    return {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
            static_cast<uint8_t>(v)};
}
inline Bytes be32(int v) { return be32(static_cast<uint32_t>(v)); }
inline Bytes beFloat(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return be32(u);
}
inline Bytes byte1(int v) { return {static_cast<uint8_t>(v)}; }

// The concatenation of several runs of bytes.
inline Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace protocol_test
