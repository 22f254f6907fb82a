#include "Utf8.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "JavaValues.h"

namespace ulvo {
namespace text {
namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Runs of ASCII go up to 16 bytes (UTF-8) or 16 units (UTF-16) at a time.
// Each function converts the ASCII that leads the next 16 and returns how much
// that was (16 when all of them are ASCII); it may write all 16 places at out,
// past what it converted.
constexpr std::size_t kBlock = 16;

std::size_t widenAscii(const unsigned char* s, jchar* out) {
#if defined(__SSE2__) && defined(__GNUC__)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(v, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(v, zero));
    const unsigned above = static_cast<unsigned>(_mm_movemask_epi8(v));  // a bit per byte above 0x7F
    return above ? static_cast<std::size_t>(__builtin_ctz(above)) : kBlock;
#else
    std::size_t k = 0;
    for (; k < kBlock && s[k] < 0x80; ++k) out[k] = s[k];
    return k;
#endif
}

std::size_t narrowAscii(const jchar* u, char* out) {
#if defined(__SSE2__) && defined(__GNUC__)
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(a, b));
    const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80)), zero = _mm_setzero_si128();
    const __m128i asciiA = _mm_cmpeq_epi16(_mm_and_si128(a, high), zero);
    const __m128i asciiB = _mm_cmpeq_epi16(_mm_and_si128(b, high), zero);
    const unsigned above = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(asciiA, asciiB))) & 0xFFFF;
    return above ? static_cast<std::size_t>(__builtin_ctz(above)) : kBlock;
#else
    std::size_t k = 0;
    for (; k < kBlock && u[k] < 0x80; ++k) out[k] = static_cast<char>(u[k]);
    return k;
#endif
}

// Copies the run of ASCII that starts at in[i] (of `end`) and returns where it
// ends: its first 8 one by one (most runs in mixed text are shorter), the rest
// 16 at a time while 16 are left, then one by one.  out has room for 16 more
// wherever 16 are left: neither direction makes less than one unit or byte of
// each input unit or byte.
constexpr std::size_t kShortRun = 8;
template <typename In, typename Out, typename Block>
std::size_t copyAscii(const In* in, std::size_t i, std::size_t end, Out*& out, Block block) {
    Out* o = out;
    const std::size_t first = end - i > kShortRun ? i + kShortRun : end;
    while (i < first && in[i] < 0x80) *o++ = static_cast<Out>(in[i++]);
    if (i == first) {
        std::size_t n = kBlock;
        while (n == kBlock && end - i >= kBlock) {
            n = block(in + i, o);
            i += n;
            o += n;
        }
        if (n == kBlock)
            while (i < end && in[i] < 0x80) *o++ = static_cast<Out>(in[i++]);
    }
    out = o;
    return i;
}

bool isHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

jchar* putUnits(jchar* out, char32_t cp) {
    if (cp < 0x10000) {
        *out++ = static_cast<jchar>(cp);
    } else {
        cp -= 0x10000;
        *out++ = static_cast<jchar>(0xD800 + (cp >> 10));
        *out++ = static_cast<jchar>(0xDC00 + (cp & 0x3FF));
    }
    return out;
}

// cp is 0x80 or above.
char* putUtf8(char* out, char32_t cp) {
    if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
    } else if (cp < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (cp >> 18));
        *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    }
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    return out;
}
}  // namespace

std::size_t utf8ToUtf16(const char* text, std::size_t bytes, jchar* units) {
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    jchar* out = units;
    std::size_t i = 0;
    while (i < bytes) {
        const unsigned char b = s[i];
        if (b < 0x80) {
            i = copyAscii(s, i, bytes, out, [](const unsigned char* p, jchar* o) { return widenAscii(p, o); });
            continue;
        }
        // The lead byte fixes the length and the range of the first
        // continuation byte (which rules out overlong forms, surrogates and
        // values above U+10FFFF).  Whole two- and three-byte characters, the
        // most common, are taken at once; the rest, ill-formed sequences
        // included, byte by byte.
        if (b >= 0xC2 && b <= 0xDF && bytes - i >= 2 && (s[i + 1] & 0xC0) == 0x80) {
            *out++ = static_cast<jchar>(((b & 0x1F) << 6) | (s[i + 1] & 0x3F));
            i += 2;
            continue;
        }
        if (b >= 0xE0 && b <= 0xEF && bytes - i >= 3 && s[i + 1] >= (b == 0xE0 ? 0xA0 : 0x80) &&
            s[i + 1] <= (b == 0xED ? 0x9F : 0xBF) && (s[i + 2] & 0xC0) == 0x80) {
            *out++ = static_cast<jchar>(((b & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F));
            i += 3;
            continue;
        }
        int need;
        char32_t cp;
        unsigned char lo = 0x80, hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            need = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            need = 2;
            cp = b & 0x0F;
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            need = 3;
            cp = b & 0x07;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        } else {
            *out++ = static_cast<jchar>(kReplacement);
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        int got = 0;
        while (got < need && j < bytes && s[j] >= lo && s[j] <= hi) {
            cp = (cp << 6) | (s[j] & 0x3F);
            lo = 0x80;
            hi = 0xBF;
            ++j;
            ++got;
        }
        out = putUnits(out, got == need ? cp : kReplacement);
        i = j;
    }
    return static_cast<std::size_t>(out - units);
}

Utf16::Utf16(const char* text, std::size_t bytes)
    : units_((checkTextLength(bytes), bytes)), size_(static_cast<jsize>(utf8ToUtf16(text, bytes, units_.data()))) {}

std::size_t utf16ToUtf8(const jchar* units, std::size_t count, char* text) {
    char* out = text;
    std::size_t i = 0;
    while (i < count) {
        char32_t u = units[i];
        if (u < 0x80) {
            i = copyAscii(units, i, count, out, [](const jchar* p, char* o) { return narrowAscii(p, o); });
            continue;
        }
        ++i;
        if (isHighSurrogate(u) && i < count && isLowSurrogate(units[i])) {
            u = 0x10000 + ((u - 0xD800) << 10) + (units[i++] - 0xDC00);
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            u = kReplacement;
        }
        out = putUtf8(out, u);
    }
    return static_cast<std::size_t>(out - text);
}

std::size_t utf8Size(const jchar* units, std::size_t count) {
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char32_t u = units[i];
        if (u < 0x80) {
            bytes += 1;
        } else if (u < 0x800) {
            bytes += 2;
        } else if (isHighSurrogate(u) && i + 1 < count && isLowSurrogate(units[i + 1])) {
            bytes += 4;
            ++i;
        } else {
            bytes += 3;  // the rest of the plane, and U+FFFD for an unpaired surrogate
        }
    }
    return bytes;
}

std::string utf16ToUtf8(const jchar* units, std::size_t count) {
    // Room for three bytes a unit, unless text that long may be too long: then
    // the exact length, measured before anything is made of it.
    checkTextLength(count);
    const std::size_t room = count <= kMaxTextBytes / 3 ? 3 * count : utf8Size(units, count);
    checkTextLength(room);
    Scratch<char, 768> text(room);
    return std::string(text.data(), utf16ToUtf8(units, count, text.data()));
}

}  // namespace text
}  // namespace ulvo
