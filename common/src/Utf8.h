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
// Other text goes a character at a time, as a plain loop goes (short runs of
// ASCII between other characters cost no block test each); leading ASCII, and
// towards Java whole pieces of it, go a block at a time.  Towards Java the
// conversion writes into a buffer sized once for the worst case (a unit per
// byte), left uninitialised; from Java, Utf8Builder writes straight into the
// string it hands over, chunk by chunk, so that a long Java string needs no
// scratch of its size.  Text that is all ASCII can skip the conversion towards
// Java altogether (asciiPrefix): the JVM reads it as it is.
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

inline bool isHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
inline bool isLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// How many bytes lead text that are ASCII and not 0.  Text that is all such
// bytes is what Java's modified UTF-8 (NewStringUTF) reads as the same
// characters in one pass of its own.  Only that text goes to the JVM's reader:
// its decoder makes two slow passes over any other character, and a 0 byte
// would end the text there.
std::size_t asciiPrefix(const char* text, std::size_t bytes);

// Decodes bytes of text into units, which has room for `bytes` units (the most
// they decode to); returns the number of units.  No length check.
std::size_t utf8ToUtf16(const char* text, std::size_t bytes, jchar* units);

// The UTF-16 of text, refused before anything is allocated when text is longer
// than kMaxTextBytes (a Java string's length then fits a jsize).  Its first
// `ascii` bytes are known to be ASCII (asciiPrefix): they are widened as they
// are, not decoded.
class Utf16 {
public:
    Utf16(const char* text, std::size_t bytes, std::size_t ascii = 0);
    const jchar* data() { return units_.data(); }
    jsize size() const { return size_; }

private:
    Scratch<jchar, 256> units_;
    jsize size_;
};

// Encodes count units into text, which has room for what they encode to (at
// most 3 * count bytes; exactly, utf8Size); returns the number of bytes.  A
// high surrogate that ends the units is unpaired.  No length check.
std::size_t utf16ToUtf8(const jchar* units, std::size_t count, char* text);
// The length in bytes of units as UTF-8.
std::size_t utf8Size(const jchar* units, std::size_t count);

// The UTF-8 of `count` units given in chunks, in order, written straight into
// the string that take() hands over.  No chunk but the last may end between
// the two units of a surrogate pair (such a high surrogate starts the next
// chunk instead).  A chunk that may not fit the room left is measured; one
// that does not fit grows the string by it and by what the text so far
// predicts for the chunks to come (the first sizes it so: exactly, for ASCII).
// No worst-case room of three bytes a unit, no scratch.
class Utf8Builder {
public:
    explicit Utf8Builder(std::size_t count) : left_(count) {}
    // Units that may make more than kMaxTextBytes bytes (count above a third
    // of it) are measured first: given their exact length in bytes before any
    // chunk, refuses it when too long (std::length_error), else sizes the
    // string to it.
    void expect(std::size_t bytes);
    void append(const jchar* units, std::size_t n);
    std::string take();

private:
    void grow(std::size_t bytes, std::size_t units, std::size_t rest);

    std::string text_;     // its size is the room; its first size_ bytes are written
    std::size_t size_ = 0;
    std::size_t done_ = 0;  // units converted
    std::size_t left_;      // units to come
};

}  // namespace text
}  // namespace ulvo
