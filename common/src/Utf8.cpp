#include "Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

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

// The decoder goes through other text a piece of 64 bytes at a time; a piece
// that is all ASCII goes a block at a time.
constexpr std::size_t kPiece = 4 * kBlock;

// Whether the 64 bytes at s are all ASCII.  The first 16 are
// looked at alone first: in other text they are seldom all ASCII, and the
// test then costs little.
bool asciiPiece(const unsigned char* s) {
#if defined(__SSE2__) && defined(__GNUC__)
    const auto* p = reinterpret_cast<const __m128i*>(s);
    if (_mm_movemask_epi8(_mm_loadu_si128(p)) != 0) return false;
    const __m128i rest = _mm_or_si128(_mm_loadu_si128(p + 1), _mm_or_si128(_mm_loadu_si128(p + 2), _mm_loadu_si128(p + 3)));
    return _mm_movemask_epi8(rest) == 0;
#else
    unsigned char any = 0;
    for (std::size_t k = 0; k < kPiece; ++k) any |= s[k];
    return any < 0x80;
#endif
}
// Of the next 16 bytes, how many lead that are ASCII and not 0 (16 when all).
std::size_t plainAscii(const unsigned char* s) {
#if defined(__SSE2__) && defined(__GNUC__)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const unsigned other = static_cast<unsigned>(_mm_movemask_epi8(v)) |
                           static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())));
    return other ? static_cast<std::size_t>(__builtin_ctz(other)) : kBlock;
#else
    std::size_t k = 0;
    while (k < kBlock && s[k] != 0 && s[k] < 0x80) ++k;
    return k;
#endif
}

// Whether the first 16 units (all, when fewer) are ASCII.
bool startsAscii(const jchar* units, std::size_t count) {
    jchar scratch[kBlock];
    if (count >= kBlock) return narrowAscii(units, reinterpret_cast<char*>(scratch)) == kBlock;
    std::size_t k = 0;
    while (k < count && units[k] < 0x80) ++k;
    return k == count;
}

// Whether units[i] is a high surrogate that pairs with the next unit (next:
// that unit, or 0 at the end), making four bytes of UTF-8 with it, not six.
bool pairs(char32_t u, char32_t next) { return isHighSurrogate(u) && isLowSurrogate(next); }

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

std::size_t asciiPrefix(const char* text, std::size_t bytes) {
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    std::size_t i = 0;
#if defined(__SSE2__) && defined(__GNUC__)
    // 64 bytes at a time while all are plain: a byte above 0x7F sets its top
    // bit, and a 0 byte is the least of its place.  The block that is not
    // plain is looked at again 16 bytes at a time.
    const __m128i zero = _mm_setzero_si128();
    while (bytes - i >= 4 * kBlock) {
        const auto* p = reinterpret_cast<const __m128i*>(s + i);
        const __m128i a = _mm_loadu_si128(p), b = _mm_loadu_si128(p + 1);
        const __m128i c = _mm_loadu_si128(p + 2), d = _mm_loadu_si128(p + 3);
        const __m128i high = _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d));
        const __m128i least = _mm_min_epu8(_mm_min_epu8(a, b), _mm_min_epu8(c, d));
        if (_mm_movemask_epi8(_mm_or_si128(high, _mm_cmpeq_epi8(least, zero))) != 0) break;
        i += 4 * kBlock;
    }
#endif
    while (bytes - i >= kBlock) {
        const std::size_t k = plainAscii(s + i);
        i += k;
        if (k < kBlock) return i;
    }
    while (i < bytes && s[i] != 0 && s[i] < 0x80) ++i;
    return i;
}

namespace {
// Decodes the character or ill-formed sequence at s[i] (not ASCII), the most
// general way: the lead byte fixes the length and the range of the first
// continuation byte (which rules out overlong forms, surrogates and values
// above U+10FFFF); a sequence that breaks off becomes one U+FFFD, its maximal
// ill-formed subpart.  Returns where the next one starts and where its units
// end (by value: a pointer whose address escapes would live in memory, and
// every character the callers write would wait on it).
struct Decoded {
    std::size_t next;
    jchar* out;
};
Decoded decodeOne(const unsigned char* s, std::size_t i, std::size_t bytes, jchar* out) {
    const unsigned char b = s[i];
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
        *out = static_cast<jchar>(kReplacement);
        return {i + 1, out + 1};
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
    return {j, putUnits(out, got == need ? cp : kReplacement)};
}

// Decodes from s[i] the general way until `until` is reached (or passed, by the
// last sequence).
Decoded decodeUpTo(const unsigned char* s, std::size_t i, std::size_t until, std::size_t bytes, jchar* out) {
    while (i < until) {
        if (s[i] < 0x80) {
            *out++ = s[i++];
        } else {
            const Decoded d = decodeOne(s, i, bytes, out);
            i = d.next;
            out = d.out;
        }
    }
    return {i, out};
}
}  // namespace

// Text is decoded a piece of 64 bytes at a time (one of ASCII a block at a
// time), the way a plain loop decodes well-formed text: a branch for each
// character's length and none for its checks, each of which only adds bits to
// `bad`, which stays within 0x3F while the piece is well-formed.  A
// continuation byte adds itself less 0x80 (what the value takes of it: 0x40 or
// more unless it is 10xxxxxx); a lead below E0 adds itself less 0xC2 (which
// wraps below C2: a continuation byte or an overlong form); a three-byte
// character adds 0x100 when its value is below U+0800 or a surrogate, a
// four-byte one when its value is outside U+10000..U+10FFFF or its lead above
// F4.  A piece that went wrong is decoded again from its start, the general
// way, each ill-formed sequence in its place.  The last 15 bytes (a character
// there may end past the text) go the general way too.
constexpr unsigned kWellFormed = 0x3F;
// By a three-byte value's bits 11 to 15: below U+0800, or a surrogate.
constexpr unsigned short kThreeByteOutside[32] = {0x100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x100, 0, 0, 0, 0};
std::size_t utf8ToUtf16(const char* text, std::size_t bytes, jchar* units) {
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    jchar* out = units;
    std::size_t i = 0;
    while (bytes - i >= kBlock) {
        if (bytes - i >= kPiece && asciiPiece(s + i)) {
            for (std::size_t k = 0; k < kPiece; k += kBlock) widenAscii(s + i + k, out + k);
            i += kPiece;
            out += kPiece;
            continue;
        }
        const std::size_t start = i, end = std::min(i + kPiece, bytes - kBlock + 1);
        jchar* const startOut = out;
        unsigned bad = 0;
        while (i < end) {
            const unsigned b = s[i];
            if (b < 0x80) {
                *out++ = static_cast<jchar>(b);
                i += 1;
            } else if (b < 0xE0) {
                const unsigned x1 = s[i + 1] ^ 0x80u;
                bad |= (b - 0xC2) | x1;
                *out++ = static_cast<jchar>(((b & 0x1F) << 6) | x1);
                i += 2;
            } else if (b < 0xF0) {
                const unsigned x1 = s[i + 1] ^ 0x80u, x2 = s[i + 2] ^ 0x80u;
                const unsigned cp = ((b & 0x0F) << 12) | (x1 << 6) | x2;
                bad |= x1 | x2 | kThreeByteOutside[(cp >> 11) & 31];
                *out++ = static_cast<jchar>(cp);
                i += 3;
            } else {
                const unsigned x1 = s[i + 1] ^ 0x80u, x2 = s[i + 2] ^ 0x80u, x3 = s[i + 3] ^ 0x80u;
                const unsigned cp = ((b & 0x07) << 18) | (x1 << 12) | (x2 << 6) | x3;
                bad |= x1 | x2 | x3 | (b > 0xF4 || cp < 0x10000 || cp > 0x10FFFF ? 0x100 : 0);
                out[0] = static_cast<jchar>(0xD800 + ((cp - 0x10000) >> 10));
                out[1] = static_cast<jchar>(0xDC00 + (cp & 0x3FF));
                out += 2;
                i += 4;
            }
        }
        if (bad > kWellFormed) {
            // Where the piece went (at most 3 bytes past its end), decoded
            // again exactly.
            const Decoded d = decodeUpTo(s, start, i, bytes, startOut);
            i = d.next;
            out = d.out;
        }
    }
    return static_cast<std::size_t>(decodeUpTo(s, i, bytes, bytes, out).out - units);
}

Utf16::Utf16(const char* text, std::size_t bytes, std::size_t ascii) : units_((checkTextLength(bytes), bytes)) {
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    jchar* out = units_.data();
    std::size_t i = 0;
    for (; ascii - i >= kBlock; i += kBlock) widenAscii(s + i, out + i);
    for (; i < ascii; ++i) out[i] = s[i];
    size_ = static_cast<jsize>(ascii + utf8ToUtf16(text + ascii, bytes - ascii, out + ascii));
}

// The leading ASCII (all of an ASCII text) a block at a time; then a unit at a
// time, as a plain loop goes: short runs of ASCII between other characters
// cost no block test each.  (A test for a block of ASCII there, even one per
// 64 units, costs more in such text than it saves.)
std::size_t utf16ToUtf8(const jchar* units, std::size_t count, char* text) {
    char* out = text;
    std::size_t i = copyAscii(units, 0, count, out, [](const jchar* p, char* o) { return narrowAscii(p, o); });
    while (i < count) {
        const char32_t u = units[i++];
        if (u < 0x80) {
            *out++ = static_cast<char>(u);
        } else if (u < 0x800) {
            out[0] = static_cast<char>(0xC0 | (u >> 6));
            out[1] = static_cast<char>(0x80 | (u & 0x3F));
            out += 2;
        } else if ((u & 0xF800) != 0xD800) {
            out[0] = static_cast<char>(0xE0 | (u >> 12));
            out[1] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out[2] = static_cast<char>(0x80 | (u & 0x3F));
            out += 3;
        } else if (isHighSurrogate(u) && i < count && isLowSurrogate(units[i])) {
            const char32_t cp = 0x10000 + ((u - 0xD800) << 10) + (units[i++] - 0xDC00);
            out[0] = static_cast<char>(0xF0 | (cp >> 18));
            out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out[3] = static_cast<char>(0x80 | (cp & 0x3F));
            out += 4;
        } else {
            out = putUtf8(out, kReplacement);
        }
    }
    return static_cast<std::size_t>(out - text);
}

// A byte for each unit, one more from U+0080 and another from U+0800 (a
// surrogate alone becomes U+FFFD, three bytes), less two for each pair.
std::size_t utf8Size(const jchar* units, std::size_t count) {
    std::size_t bytes = count, pairCount = 0, i = 0;
#if defined(__SSE2__) && defined(__GNUC__)
    // 16 units at a time while the unit after them can be read (a pair may
    // end there): a block of ASCII adds nothing; any other adds two bytes a
    // unit less what 16-bit lanes count (a test's lane is -1 where it holds:
    // at most -4 and -2 a lane a block), added up before they could overflow.
    const __m128i zero = _mm_setzero_si128(), ones = _mm_set1_epi16(1);
    const __m128i from80 = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i from800 = _mm_set1_epi16(static_cast<short>(0xF800));
    const __m128i surrogateBits = _mm_set1_epi16(static_cast<short>(0xFC00));
    const __m128i high = _mm_set1_epi16(static_cast<short>(0xD800));
    const __m128i low = _mm_set1_epi16(static_cast<short>(0xDC00));
    auto count16 = [&](__m128i lanes) {  // how many -1s
        alignas(16) int part[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(part), _mm_madd_epi16(lanes, ones));
        return static_cast<std::size_t>(-(part[0] + part[1] + part[2] + part[3]));
    };
    // Adds the 8 units at p to the lanes: below counts -1 a unit below U+0080
    // and another below U+0800 (so that a unit makes 3 bytes plus what it
    // counts), pairLanes -1 a pair.
    auto add = [&](const jchar* p, __m128i& below, __m128i& pairLanes) {
        const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        below = _mm_add_epi16(below, _mm_add_epi16(_mm_cmpeq_epi16(_mm_and_si128(u, from80), zero),
                                                   _mm_cmpeq_epi16(_mm_and_si128(u, from800), zero)));
        const __m128i isHigh = _mm_cmpeq_epi16(_mm_and_si128(u, surrogateBits), high);
        if (_mm_movemask_epi8(isHigh) == 0) return;
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
        pairLanes = _mm_add_epi16(pairLanes, _mm_and_si128(isHigh, _mm_cmpeq_epi16(_mm_and_si128(next, surrogateBits), low)));
    };
    while (count - i > kBlock) {
        __m128i below = zero, pairLanes = zero;
        std::size_t blocks = 0;
        for (int round = 0; round < 4096 && count - i > kBlock; ++round, i += kBlock) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i + 8));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(_mm_or_si128(a, b), from80), zero)) == 0xFFFF)
                continue;
            add(units + i, below, pairLanes);
            add(units + i + 8, below, pairLanes);
            ++blocks;
        }
        bytes += 2 * kBlock * blocks - count16(below);
        pairCount += count16(pairLanes);
    }
#endif
    for (; i < count; ++i) {
        const char32_t u = units[i];
        bytes += (u >= 0x80) + (u >= 0x800);
        pairCount += pairs(u, i + 1 < count ? units[i + 1] : 0);
    }
    return bytes - 2 * pairCount;
}

void Utf8Builder::expect(std::size_t bytes) {
    checkTextLength(bytes);
    text_.resize(bytes);
}

void Utf8Builder::append(const jchar* units, std::size_t n) {
    std::size_t ascii = 0;
    if (text_.size() - size_ < 3 * n) {
        // The chunk may not fit.  A first chunk that starts with ASCII starts
        // the text at a byte a unit, exactly what ASCII fills (the second
        // chunk grows it for the rest at the first's rate); one that does not
        // is measured and sizes the text for the rest at its own rate.
        if (text_.empty() && !startsAscii(units, n)) {
            // A text of 16 units or fewer takes 48 bytes at most unmeasured.
            grow(n == left_ && n <= kBlock ? 3 * n : utf8Size(units, n), n, left_ - n);
        } else {
            // The ASCII that leads the chunk fits a byte a unit and is written
            // as it is read; what follows it is measured first.
            if (text_.empty()) {
                text_ = std::string(n, '\0');
            } else if (text_.size() - size_ < n) {
                grow(size_ + n, done_ + n, left_ - n);
            }
            char* out = &text_[size_];
            ascii = copyAscii(units, 0, n, out, [](const jchar* p, char* o) { return narrowAscii(p, o); });
            size_ += ascii;
            if (ascii < n) {
                const std::size_t need = utf8Size(units + ascii, n - ascii);
                if (text_.size() - size_ < need) grow(size_ + need, done_ + n, left_ - n);
            }
        }
    }
    // Where it writes 16 bytes past what it converted, 16 units are left,
    // which make 16 bytes or more: all within the room.
    size_ += utf16ToUtf8(units + ascii, n - ascii, &text_[size_]);
    done_ += n;
    left_ -= n;
}

// Room for `bytes`, what the units up to the end of this chunk make, and for
// the `rest` units of the chunks to come at the rate of those units, with an
// eighth more of what that rate adds to a byte a unit (none for ASCII, which
// then fits exactly); at least half as much again as the room before, never
// more than three bytes a unit.
void Utf8Builder::grow(std::size_t bytes, std::size_t units, std::size_t rest) {
    checkTextLength(bytes + rest);  // the least the text can make
    std::size_t room = bytes;
    if (rest > 0) {
        const double rate = static_cast<double>(bytes) / static_cast<double>(units);
        const auto guess = static_cast<std::size_t>(std::ceil(static_cast<double>(rest) * rate));
        room = std::max(bytes + guess + (guess - rest) / 8, text_.size() + text_.size() / 2);
        room = std::min({room, bytes + 3 * rest, kMaxTextBytes});
    }
    if (size_ == 0) {
        text_ = std::string(room, '\0');
        return;
    }
    std::string bigger;
    bigger.reserve(room);
    bigger.append(text_, 0, size_);
    bigger.resize(room);
    text_.swap(bigger);
}

std::string Utf8Builder::take() {
    if (size_ < text_.size()) text_.resize(size_);
    return std::move(text_);
}

}  // namespace text
}  // namespace ulvo
