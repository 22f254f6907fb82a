// Text crosses the bridge as standard UTF-8 on the native side and UTF-16 in
// Java, in both directions and through every string conversion.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "JvmTestSupport.h"
#include "KitProbe.h"
#include "KitProbeC.h"
#include "UlvoBridge.h"
#include "UlvoDriver.h"
#include "Wrapper.h"

namespace {

using testing_support::env;

const std::string kFFFD = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// Caller bytes, what Java sees of them (re-encoded), and their UTF-16 length.
struct TextCase {
    const char* name;
    std::string in;
    std::string java;
    int units;
};

const std::vector<TextCase>& textCases() {
    static const std::vector<TextCase> cases = {
        {"ascii", "plain", "plain", 5},
        {"empty", "", "", 0},
        {"latin and emoji", "caf\xC3\xA9-\xF0\x9F\x98\x80", "caf\xC3\xA9-\xF0\x9F\x98\x80", 7},
        {"emoji then text", "\xF0\x9F\x98\x80.spc", "\xF0\x9F\x98\x80.spc", 6},
        {"largest character", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF", 2},
        {"stray byte", "a\xFF" "b", "a" + kFFFD + "b", 3},
        {"lone continuation", "\x80x", kFFFD + "x", 2},
        {"truncated emoji at the end", "x\xF0\x9F\x98", "x" + kFFFD, 2},
        {"truncated emoji mid-text", "\xF0\x9F" "ab", kFFFD + "ab", 3},
        {"overlong slash", "\xC0\xAF", kFFFD + kFFFD, 2},
        {"encoded surrogate", "\xED\xA0\x80", kFFFD + kFFFD + kFFFD, 3},
        {"above U+10FFFF", "\xF4\x90\x80\x80", kFFFD + kFFFD + kFFFD + kFFFD, 4},
        {"modified UTF-8 NUL", "\xC0\x80", kFFFD + kFFFD, 2},
    };
    return cases;
}

TEST(Text, CallerTextReachesJavaAsStandardUtf8AndComesBack) {
    KitProbe probe;
    for (const auto& c : textCases()) {
        SCOPED_TRACE(c.name);
        JString in(c.in.c_str());
        EXPECT_EQ(probe.length(in), c.units);
        EXPECT_EQ(probe.echo(in).str(), "<" + c.java + ">");

        // The same through the flat functions.
        JString* handle = JString_Create_1(c.in.c_str());
        JString* out = JString_Create();
        KitProbe_echo(&probe, handle, out);
        EXPECT_EQ(JString_getASCII(out), "<" + c.java + ">");
        EXPECT_EQ(KitProbe_length(&probe, handle), c.units);
        JString_Destroy(out);
        JString_Destroy(handle);
    }
}

TEST(Text, StringArraysAndExceptionTextsUseTheSameCoding) {
    KitProbe probe;
    JString items[] = {JString("\xF0\x9F\x98\x80"), JString("\xC3\xA9\xFF")};
    JStringArray array(items, 2);
    EXPECT_EQ(probe.countChars(array), 2 + 2);

    JString message("disk \xF0\x9F\x92\xBE full");
    try {
        probe.fail(message);
        FAIL() << "no exception";
    } catch (const ulvo::JavaException& e) {
        EXPECT_EQ(e.javaMessage(), "disk \xF0\x9F\x92\xBE full");
    }
}

TEST(Text, JavaTextComesBackAsUtf8KeepingNulAndReplacingLoneSurrogates) {
    JNIEnv* e = env();
    struct Case {
        const char* name;
        std::vector<jchar> units;
        std::string utf8;
    };
    const std::vector<Case> cases = {
        {"supplementary", {0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
        {"lone high surrogate", {'a', 0xD800, 'b'}, "a" + kFFFD + "b"},
        {"lone low surrogate at the end", {'a', 0xDC00}, "a" + kFFFD},
        {"reversed pair", {0xDE00, 0xD83D}, kFFFD + kFFFD},
        {"embedded NUL", {'a', 0, 'b'}, std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        jstring s = e->NewString(c.units.data(), static_cast<jsize>(c.units.size()));
        ASSERT_NE(s, nullptr);
        JString out;
        ulvo::conv::fromJava(e, s, out);
        EXPECT_EQ(out.str(), c.utf8);
        EXPECT_EQ(out.getLength(), static_cast<int>(c.utf8.size()));
        EXPECT_EQ(std::string(out.getASCII()), c.utf8.substr(0, c.utf8.find('\0')));

        // And back: what the caller holds reaches Java whole, NUL included.
        jstring again = ulvo::conv::toJava(e, out);
        JString twice;
        ulvo::conv::fromJava(e, again, twice);
        EXPECT_EQ(twice.str(), c.utf8);
        e->DeleteLocalRef(again);
        e->DeleteLocalRef(s);
    }
}

// ASCII runs go up to 16 bytes (units) at a time: runs of every length around
// that, ending at what follows them (a character, an ill-formed sequence, an
// unpaired surrogate, a unit whose low byte alone would be ASCII) or at the
// end of the text, and followed by more ASCII or not (a short run, or one
// longer than the 64-byte pieces that other text is converted in, which may go
// a block at a time), cross both ways exactly.  check(head, rest) gets the
// ASCII before and after what a case puts between.
template <typename Check>
void aroundAsciiRuns(const char* tail, Check check) {
    auto run = [](size_t n) {
        std::string s;
        for (size_t i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
        return s;
    };
    for (size_t head : {0, 1, 7, 8, 9, 15, 16, 17, 31, 32, 33})
        for (size_t rest : {0, 17, 150}) {
            SCOPED_TRACE(std::to_string(head) + " ASCII, " + tail + ", " + std::to_string(rest) + " more");
            check(run(head), run(rest));
        }
}
std::vector<jchar> units(const std::string& head, const std::vector<jchar>& middle, const std::string& rest) {
    std::vector<jchar> u(head.begin(), head.end());
    u.insert(u.end(), middle.begin(), middle.end());
    u.insert(u.end(), rest.begin(), rest.end());
    return u;
}

TEST(Text, AsciiRunsOfEveryLengthBesideOtherCallerTextCrossExactly) {
    JNIEnv* e = env();
    struct Tail {
        const char* name;
        std::string utf8;          // the caller's bytes
        std::vector<jchar> units;  // what Java gets
        std::string back;          // and what comes back
    };
    const std::vector<Tail> tails = {
        {"nothing", "", {}, ""},
        {"two-byte character", "\xC3\xA9", {0xE9}, "\xC3\xA9"},
        {"emoji", "\xF0\x9F\x98\x80", {0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
        {"stray byte", "\xFF", {0xFFFD}, kFFFD},
        {"truncated sequence", "\xE2\x82", {0xFFFD}, kFFFD},
        {"lone continuation", "\x80", {0xFFFD}, kFFFD},
    };
    for (const auto& t : tails) {
        aroundAsciiRuns(t.name, [&](const std::string& head, const std::string& rest) {
            jstring s = ulvo::conv::toJava(e, JString(head + t.utf8 + rest));
            std::vector<jchar> got(static_cast<size_t>(e->GetStringLength(s)));
            e->GetStringRegion(s, 0, static_cast<jsize>(got.size()), got.data());
            EXPECT_EQ(got, units(head, t.units, rest));
            JString back;
            ulvo::conv::fromJava(e, s, back);
            EXPECT_EQ(back.str(), head + t.back + rest);
            e->DeleteLocalRef(s);
        });
    }
}

TEST(Text, AsciiRunsOfEveryLengthBesideOtherJavaTextComeBackExactly) {
    JNIEnv* e = env();
    struct Tail {
        const char* name;
        std::vector<jchar> units;
        std::string utf8;
    };
    const std::vector<Tail> tails = {
        {"U+0080", {0x80}, "\xC2\x80"},
        {"a unit whose low byte is ASCII", {0x0141}, "\xC5\x81"},
        {"a unit whose low byte is 0", {0x4E00}, "\xE4\xB8\x80"},
        {"U+FFFF", {0xFFFF}, "\xEF\xBF\xBF"},
        {"surrogate pair", {0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
        {"lone high surrogate", {0xD83D}, kFFFD},
        {"lone low surrogate", {0xDE00}, kFFFD},
        {"NUL", {0}, std::string(1, '\0')},
    };
    for (const auto& t : tails) {
        aroundAsciiRuns(t.name, [&](const std::string& head, const std::string& rest) {
            const std::vector<jchar> u = units(head, t.units, rest);
            jstring s = e->NewString(u.data(), static_cast<jsize>(u.size()));
            ASSERT_NE(s, nullptr);
            JString out;
            ulvo::conv::fromJava(e, s, out);
            EXPECT_EQ(out.str(), head + t.utf8 + rest);
            e->DeleteLocalRef(s);
        });
    }
}

// Caller text that is all ASCII is the JVM's own to read (NewStringUTF); any
// other must reach Java exactly as the bridge decodes it, also where the JVM
// would read it the same way (well-formed, no U+0000, nothing outside the Basic
// Multilingual Plane), would read it otherwise (an encoded surrogate, C0 80 as
// U+0000) or would stop at its 0 byte.  The bridge decodes well-formed text a
// piece at a time, checks added up for the piece, and a piece that went wrong
// again sequence by sequence: each case crosses alone and between ASCII runs
// of every length around the 16-byte blocks, after long ASCII (widened as it
// is, not decoded) and after long other text (so that the case falls at every
// place of a piece), and before long other text or not (decoded in pieces, or
// the last bytes, which go the general way), the same Java string every way.
// jvmReads: the JVM reads it as these units itself (NewStringUTF), as the
// case's own check shows.
TEST(Text, CallerTextReachesJavaTheSameWhetherTheJvmOrTheBridgeDecodesIt) {
    JNIEnv* e = env();
    struct Case {
        const char* name;
        std::string utf8;
        std::vector<jchar> units;
        bool jvmReads;
    };
    const std::vector<jchar> fffd4(4, 0xFFFD);
    const std::vector<Case> cases = {
        {"ASCII", "plain", {'p', 'l', 'a', 'i', 'n'}, true},
        {"two-byte, lowest and highest", "\xC2\x80\xDF\xBF", {0x80, 0x7FF}, true},
        {"three-byte, lowest", "\xE0\xA0\x80", {0x800}, true},
        {"below the surrogates", "\xED\x9F\xBF", {0xD7FF}, true},
        {"above the surrogates, and U+FFFF", "\xEE\x80\x80\xEF\xBF\xBF", {0xE000, 0xFFFF}, true},
        {"U+0000", std::string("a\0b", 3), {'a', 0, 'b'}, false},
        {"emoji", "\xF0\x9F\x98\x80", {0xD83D, 0xDE00}, false},
        {"four-byte, lowest and highest", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", {0xD800, 0xDC00, 0xDBFF, 0xDFFF},
         false},
        {"encoded surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}, false},
        {"encoded surrogate pair", "\xED\xA0\xBD\xED\xB8\x80", std::vector<jchar>(6, 0xFFFD), false},
        {"modified UTF-8 NUL", "\xC0\x80", {0xFFFD, 0xFFFD}, false},
        {"overlong two-byte", "\xC1\xBF", {0xFFFD, 0xFFFD}, false},
        {"overlong three-byte", "\xE0\x9F\xBF", {0xFFFD, 0xFFFD, 0xFFFD}, false},
        {"overlong four-byte", "\xF0\x8F\xBF\xBF", fffd4, false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", fffd4, false},
        {"lead F5", "\xF5\x80\x80\x80", fffd4, false},
        {"lead F8 before a four-byte tail", "\xF8\x90\x80\x80", fffd4, false},
        {"two-byte lead before ASCII", "\xC3" "A", {0xFFFD, 'A'}, false},
        {"three-byte sequence broken by ASCII", "\xE2\x82" "A", {0xFFFD, 'A'}, false},
        {"four-byte sequence broken by a lead", "\xF0\x9F\xC3\xA9", {0xFFFD, 0xE9}, false},
        {"two-byte lead alone", "\xC3", {0xFFFD}, false},
        {"three-byte sequence cut short", "\xE6\xB8", {0xFFFD}, false},
        {"four-byte sequence cut short", "\xF0\x9F\x98", {0xFFFD}, false},
        {"lone continuation", "\x80", {0xFFFD}, false},
        {"stray byte", "\xFF", {0xFFFD}, false},
    };
    struct Long {
        const char* name;
        std::string utf8;
        std::vector<jchar> units;
    };
    auto repeated = [](const char* name, const std::string& utf8, const std::vector<jchar>& units, size_t bytes) {
        Long l{name, "", {}};
        while (l.utf8.size() < bytes) {
            l.utf8 += utf8;
            l.units.insert(l.units.end(), units.begin(), units.end());
        }
        return l;
    };
    const Long mixed = repeated("after long other text", "Gr\xC3\xBC\xC3\x9F" "e, \xE6\xB8\xA9\xE5\xBA\xA6 23 \xC2\xB0" "C \xF0\x9F\x98\x80; ",
                                {'G', 'r', 0xFC, 0xDF, 'e', ',', ' ', 0x6E29, 0x5EA6, ' ', '2', '3', ' ', 0xB0, 'C', ' ',
                                 0xD83D, 0xDE00, ';', ' '},
                                100000);
    const Long ascii = repeated("after long ASCII", "Spectrum 23; ",
                                {'S', 'p', 'e', 'c', 't', 'r', 'u', 'm', ' ', '2', '3', ';', ' '}, 1000);
    const Long after = repeated("before other text", "ab\xC3\xA9\xE2\x82\xAC", {'a', 'b', 0xE9, 0x20AC}, 300);
    const Long none{"", "", {}};
    auto javaUnits = [&](jstring s) {
        std::vector<jchar> got(static_cast<size_t>(e->GetStringLength(s)));
        e->GetStringRegion(s, 0, static_cast<jsize>(got.size()), got.data());
        e->DeleteLocalRef(s);
        return got;
    };
    for (const auto& c : cases) {
        if (c.jvmReads) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(javaUnits(e->NewStringUTF(c.utf8.c_str())), c.units);
        }
        aroundAsciiRuns(c.name, [&](const std::string& head, const std::string& rest) {
            for (const Long* before : {&none, &ascii, &mixed})
                for (const Long* behind : {&none, &after}) {
                    SCOPED_TRACE(std::string(before->name) + " " + behind->name);
                    std::vector<jchar> want = before->units;
                    const std::vector<jchar> around = units(head, c.units, rest);
                    want.insert(want.end(), around.begin(), around.end());
                    want.insert(want.end(), behind->units.begin(), behind->units.end());
                    const JString text(before->utf8 + head + c.utf8 + rest + behind->utf8);
                    EXPECT_EQ(javaUnits(ulvo::conv::toJava(e, text)), want);
                }
        });
    }
}

// Java text comes back a bounded chunk at a time, each converted straight into
// the caller's text.  Long texts made of one piece over and over, starting
// after no ASCII unit and after one, so that wherever a chunk ends some piece
// straddles it: a surrogate pair split there is still joined, and a lone
// surrogate stays alone.  Texts whose rate of bytes to units changes on the way
// (the text outgrows what its start predicts, or falls short of it) come back
// whole and exact too.
TEST(Text, LongJavaTextComesBackExactlyWhereverItsChunksEnd) {
    JNIEnv* e = env();
    struct Piece {
        std::vector<jchar> units;
        std::string utf8;
        size_t times;
    };
    struct Case {
        const char* name;
        std::vector<Piece> pieces;  // in turn
    };
    const size_t kMany = 40000;  // units: many chunks of any plausible size
    const std::vector<Case> cases = {
        {"surrogate pairs", {{{0xD83D, 0xDE00}, "\xF0\x9F\x98\x80", kMany / 2}}},
        {"pairs among other text", {{{0xD83D, 0xDE00, 0xE9, 'x', 0xD83D, 0xDE00, 0x6E29},
                                     "\xF0\x9F\x98\x80\xC3\xA9x\xF0\x9F\x98\x80\xE6\xB8\xA9", kMany / 7}}},
        {"lone high surrogates", {{{0xD800}, kFFFD, kMany}}},
        {"lone high surrogates before ASCII", {{{0xDBFF, 'x'}, kFFFD + "x", kMany / 2}}},
        {"lone low surrogates", {{{0xDC00}, kFFFD, kMany}}},
        {"NUL", {{{0, 'x'}, std::string("\0x", 2), kMany / 2}}},
        {"ASCII, then CJK", {{{'x'}, "x", kMany / 2}, {{0x6E29}, "\xE6\xB8\xA9", kMany / 2}}},
        {"CJK, then ASCII", {{{0x6E29}, "\xE6\xB8\xA9", kMany / 2}, {{'x'}, "x", kMany / 2}}},
        {"ASCII, then emoji", {{{'x'}, "x", kMany / 4}, {{0xD83D, 0xDE00}, "\xF0\x9F\x98\x80", kMany / 2}}},
        // A text of one chunk or less converts in room for the most it can
        // make; these fill it, and with the ASCII unit before them are one
        // unit longer.
        {"CJK, a chunk's worth", {{{0x6E29}, "\xE6\xB8\xA9", 4096}}},
        {"surrogate pairs, a chunk's worth", {{{0xD83D, 0xDE00}, "\xF0\x9F\x98\x80", 2048}}},
    };
    for (const auto& c : cases) {
        for (size_t shift : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (shift ? ", after an ASCII unit" : ""));
            std::vector<jchar> u(shift, 'a');
            std::string want(shift, 'a');
            for (const auto& p : c.pieces)
                for (size_t i = 0; i < p.times; ++i) {
                    u.insert(u.end(), p.units.begin(), p.units.end());
                    want += p.utf8;
                }
            jstring s = e->NewString(u.data(), static_cast<jsize>(u.size()));
            ASSERT_NE(s, nullptr);
            JString out;
            ulvo::conv::fromJava(e, s, out);
            EXPECT_EQ(out.getLength(), static_cast<int>(want.size()));
            EXPECT_TRUE(out.str() == want) << "differs from byte " << std::mismatch(want.begin(), want.end(),
                                                                                    out.str().begin(), out.str().end())
                                                                          .first - want.begin();
            e->DeleteLocalRef(s);
        }
    }
}

// Text longer than a Java string or JString's int length holds is refused
// before anything is converted or stored; a length past 2^31 must not wrap (at
// 2^31 + 8 bytes the length turned negative, at 2^32 + 3 Java got the last 3
// characters).  Every conversion and every JString setter asks this one guard,
// a function of the byte count, so that no test needs gigabytes.
TEST(Text, TextTooLongForAJavaStringOrAnIntLengthIsRefused) {
    EXPECT_EQ(ulvo::kMaxTextBytes, static_cast<size_t>(std::numeric_limits<jsize>::max()));
    EXPECT_EQ(ulvo::kMaxTextBytes, static_cast<size_t>(std::numeric_limits<int>::max()));
    struct Case {
        size_t bytes;
        bool refused;
    };
    const std::vector<Case> cases = {
        {0, false},
        {ulvo::kMaxTextBytes, false},
        {ulvo::kMaxTextBytes + 1, true},
        {(size_t{1} << 31) + 8, true},
        {(size_t{1} << 32) + 3, true},
        {SIZE_MAX, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        if (!c.refused) {
            EXPECT_NO_THROW(ulvo::checkTextLength(c.bytes));
            continue;
        }
        try {
            ulvo::checkTextLength(c.bytes);
            ADD_FAILURE() << "not refused";
        } catch (const std::length_error& e) {
            EXPECT_NE(std::string(e.what()).find("text of " + std::to_string(c.bytes) + " bytes"), std::string::npos)
                << e.what();
        }
    }
}

TEST(Text, AFileNameWithAnEmojiIsWrittenUnderItsExactName) {
    char dirTemplate[] = "/tmp/ulvo-text-XXXXXX";
    ASSERT_NE(mkdtemp(dirTemplate), nullptr);
    const std::string dir = dirTemplate;
    const std::string name = "caf\xC3\xA9-\xF0\x9F\x98\x80.spc";
    const std::string path = dir + "/" + name;

    Wrapper* w = Wrapper_Create();
    ASSERT_NE(w, nullptr);
    ASSERT_GT(Wrapper_openAllSpectrometers(w), 0);
    DoubleArray* spectrum = DoubleArray_Create();
    Wrapper_getSpectrum(w, 0, spectrum);
    JString* file = JString_Create_1(path.c_str());
    JString* user = JString_Create_1("\xF0\x9F\x91\xA4");
    EXPECT_EQ(Wrapper_exportToGramsSPC(w, 0, file, spectrum, user), 1) << Ulvo_getLastError();

    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    EXPECT_GT(st.st_size, 0);
    ::unlink(path.c_str());
    ::rmdir(dir.c_str());

    Wrapper_closeAllSpectrometers(w);
    JString_Destroy(user);
    JString_Destroy(file);
    DoubleArray_Destroy(spectrum);
    Wrapper_Destroy(w);
}

}  // namespace
