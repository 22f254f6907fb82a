// Standard UTF-8 <-> UTF-16, the one text conversion of the bridge.
//
// Caller text is standard UTF-8; Java strings are UTF-16.  Decoding replaces
// every ill-formed sequence (a stray byte, a truncated or overlong sequence, an
// encoded surrogate, a value above U+10FFFF) by U+FFFD, one per maximal ill-
// formed subpart; characters outside the Basic Multilingual Plane become
// surrogate pairs.  Encoding replaces every unpaired surrogate by U+FFFD.
// U+0000 is the byte 0 in both directions.  Text longer than kMaxTextBytes
// either way is refused (std::length_error) before it is converted.  No JNI
// call: the callers move the UTF-16 units in and out of Java.
#pragma once

#include <jni.h>

#include <cstddef>
#include <string>
#include <vector>

namespace ulvo {
namespace text {

std::vector<jchar> utf8ToUtf16(const char* text, std::size_t bytes);
std::string utf16ToUtf8(const jchar* units, std::size_t count);
// The length in bytes of units as UTF-8.
std::size_t utf8Size(const jchar* units, std::size_t count);

}  // namespace text
}  // namespace ulvo
