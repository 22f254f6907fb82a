// Standard UTF-8 <-> UTF-16, the one text conversion of the bridge.
//
// Caller text is standard UTF-8; Java strings are UTF-16.  Decoding replaces
// every ill-formed sequence (a stray byte, a truncated or overlong sequence, an
// encoded surrogate, a value above U+10FFFF) by U+FFFD, one per maximal ill-
// formed subpart; characters outside the Basic Multilingual Plane become
// surrogate pairs.  Encoding replaces every unpaired surrogate by U+FFFD.
// U+0000 is the byte 0 in both directions.  Text longer than kMaxTextBytes
// either way is refused (ulvo::LengthError) before it is converted.  No JNI
// call: the callers move the UTF-16 units in and out of Java.
//
// Each conversion writes into a buffer sized once for the worst case (a unit
// per byte one way, three bytes per unit the other), left uninitialised, and
// copies runs of ASCII a block at a time.
#pragma once

#include <jni.h>

#include <cstddef>
#include <memory>
#include <string>

namespace ulvo {
namespace text {

// n elements left uninitialised: inside the object up to N, else on the heap.
template <typename T, std::size_t N>
class Scratch {
public:
    explicit Scratch(std::size_t n) : heap_(n > N ? new T[n] : nullptr) {}
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    T* data() { return heap_ ? heap_.get() : local_; }

private:
    T local_[N];
    std::unique_ptr<T[]> heap_;
};

// Decodes bytes of text into units, which has room for `bytes` units (the most
// they decode to); returns the number of units.  No length check.
std::size_t utf8ToUtf16(const char* text, std::size_t bytes, jchar* units);

// The UTF-16 of text, refused before anything is allocated when text is longer
// than kMaxTextBytes (a Java string's length then fits a jsize).
class Utf16 {
public:
    Utf16(const char* text, std::size_t bytes);
    const jchar* data() { return units_.data(); }
    jsize size() const { return size_; }

private:
    Scratch<jchar, 256> units_;
    jsize size_;
};

// Encodes count units into text, which has room for 3 * count bytes (the most
// they encode to); returns the number of bytes.  No length check.
std::size_t utf16ToUtf8(const jchar* units, std::size_t count, char* text);
// The UTF-8 of units, refused before anything is allocated when it would be
// longer than kMaxTextBytes.
std::string utf16ToUtf8(const jchar* units, std::size_t count);
// The length in bytes of units as UTF-8.
std::size_t utf8Size(const jchar* units, std::size_t count);

}  // namespace text
}  // namespace ulvo
