// The bridge's own costs, each beside raw JNI making the same Java calls in the
// same run: constructing a small proxy on one thread and on eight (how its
// throughput scales against raw JNI's), the cheapest call (an int in and out),
// the first call of a new thread and a short-lived thread making one call,
// array results of 2,048, 65,536 and 1M doubles, and text of 16 B, 1 KiB and
// 1 MiB crossing each way (ASCII; text with a four-byte character among
// others; accented text, two- and three-byte characters between short ASCII
// runs), beside two raw ways: UTF-16 units with a plain conversion loop
// (NewString, GetStringRegion) and the JVM's own modified UTF-8 (NewStringUTF,
// GetStringUTFChars).  The Java methods return stored values, so that only the
// crossing is timed.
//
// Run with --benchmark_filter='^BM_text.*/1048576$' (as ./ulvo.sh bench does
// after the full run), the 1 MiB text runs alone in its process, on an
// allocator that the other benchmarks have not grown: the 8 MB arrays raise
// glibc's mmap and trim thresholds, which hides a conversion that makes and
// frees megabytes per call (there the heap is trimmed and faulted in again on
// every call).
#include <benchmark/benchmark.h>

#include <chrono>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "BenchRatios.h"
#include "GeneratedRows.h"
#include "Ping.h"
#include "StoredValues.h"
#include "UlvoDriver.hpp"

namespace {

JNIEnv* env() { return EnvWrapper::shared()->AttachCurrentThread(); }

const char* const kStoredValues = "com/corvane/tests/bench/StoredValues";

// The rows of StoredValues.desc, as the generator resolves them: the identifiers
// each proxy construction looks up.
const std::vector<bench::Row>& storedValuesRows() {
    static const auto rows = bench::listedRows(ULVO_ROWS_DIR "/StoredValues.rows");
    return rows;
}

// ---------------------------------------------------------------- construction

// The lookups of the proxy's construction, the Java object made by the
// no-argument constructor, and one global reference to it while it lives.
void BM_construct_raw(benchmark::State& s) {
    JNIEnv* e = env();
    const auto& rows = storedValuesRows();
    if (rows.size() > 8 || rows.empty() || rows[0].name != "<init>") {
        s.SkipWithError("StoredValues.rows: expected <init>()V first and at most 8 rows");
        return;
    }
    for (auto _ : s) {
        jmethodID ids[8];
        jclass cls = bench::lookUp(e, kStoredValues, rows, ids);
        jobject local = e->NewObject(cls, ids[0]);  // <init>()V, the first row
        jobject obj = e->NewGlobalRef(local);
        e->DeleteLocalRef(local);
        e->DeleteLocalRef(cls);
        benchmark::DoNotOptimize(obj);
        e->DeleteGlobalRef(obj);
    }
}
void BM_construct_proxy(benchmark::State& s) {
    env();
    for (auto _ : s) {
        StoredValues p;
        benchmark::DoNotOptimize(p.getObject());
    }
}
BENCHMARK(BM_construct_raw)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_construct_proxy)->Threads(1)->Threads(8)->UseRealTime();

// ---------------------------------------------------------------- calls and threads

struct Pinged {
    Ping proxy;
    jobject obj = proxy.getObject();
    jmethodID ping;
    Pinged() {
        JNIEnv* e = env();
        jclass cls = e->GetObjectClass(obj);
        ping = e->GetMethodID(cls, "ping", "(I)I");
        e->DeleteLocalRef(cls);
    }
};
Pinged& pinged() {
    static Pinged* p = new Pinged();
    return *p;
}

void BM_call_raw(benchmark::State& s) {
    JNIEnv* e = env();
    const Pinged& p = pinged();
    for (auto _ : s) {
        jint v = e->CallIntMethod(p.obj, p.ping, 1);
        if (e->ExceptionCheck()) e->ExceptionClear();
        benchmark::DoNotOptimize(v);
    }
}
void BM_call_proxy(benchmark::State& s) {
    Ping& p = pinged().proxy;
    for (auto _ : s) benchmark::DoNotOptimize(p.ping(1));
}
BENCHMARK(BM_call_raw);
BENCHMARK(BM_call_proxy);

// A raw binding's thread: attached as a daemon on its first call, detached
// before it ends.
JNIEnv* attachRaw() {
    JNIEnv* e = nullptr;
    JavaVMAttachArgs args{JNI_VERSION_1_8, const_cast<char*>("raw-native"), nullptr};
    JNIBridge::getInstance()->getJavaVM()->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&e), &args);
    return e;
}
jint pingRaw(JNIEnv* e) {
    jint v = e->CallIntMethod(pinged().obj, pinged().ping, 1);
    if (e->ExceptionCheck()) e->ExceptionClear();
    return v;
}
void detachRaw() { JNIBridge::getInstance()->getJavaVM()->DetachCurrentThread(); }

// The first call of a new thread, timed inside the thread from the call to its
// return (attachment included); the thread's start and end are not timed.
template <typename First, typename End>
void firstCall(benchmark::State& s, First first, End end) {
    pinged();
    for (auto _ : s) {
        double seconds = 0;
        std::thread t([&] {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(first());
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            end();
        });
        t.join();
        s.SetIterationTime(seconds);
    }
}
void BM_threadFirstCall_raw(benchmark::State& s) {
    firstCall(s, [] { return pingRaw(attachRaw()); }, detachRaw);
}
void BM_threadFirstCall_proxy(benchmark::State& s) {
    firstCall(s, [] { return pinged().proxy.ping(1); }, [] {});
}
BENCHMARK(BM_threadFirstCall_raw)->UseManualTime();
BENCHMARK(BM_threadFirstCall_proxy)->UseManualTime();

// A thread that makes one call and ends, whole: started, attached, called,
// detached (the bridge detaches its threads as they end) and joined.
void BM_threadShortLived_raw(benchmark::State& s) {
    pinged();
    for (auto _ : s) {
        std::thread t([] {
            benchmark::DoNotOptimize(pingRaw(attachRaw()));
            detachRaw();
        });
        t.join();
    }
}
void BM_threadShortLived_proxy(benchmark::State& s) {
    pinged();
    for (auto _ : s) {
        std::thread t([] { benchmark::DoNotOptimize(pinged().proxy.ping(1)); });
        t.join();
    }
}
BENCHMARK(BM_threadShortLived_raw)->UseRealTime();
BENCHMARK(BM_threadShortLived_proxy)->UseRealTime();

// ---------------------------------------------------------------- stored values

struct Stored {
    StoredValues proxy;
    jobject obj = proxy.getObject();
    jmethodID getValues, setText, getText;
    Stored() {
        JNIEnv* e = env();
        jclass cls = e->GetObjectClass(obj);
        getValues = e->GetMethodID(cls, "getValues", "()[D");
        setText = e->GetMethodID(cls, "setText", "(Ljava/lang/String;)V");
        getText = e->GetMethodID(cls, "getText", "()Ljava/lang/String;");
        e->DeleteLocalRef(cls);
    }
};
Stored& stored() {
    static Stored* s = new Stored();
    return *s;
}

void storeValues(int n) {
    std::vector<double> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = i * 0.5;
    DoubleArray values(v.data(), n);
    stored().proxy.setValues(values);
}

// A fresh buffer that Java fills.
void arrayRaw(benchmark::State& s, int n) {
    storeValues(n);
    JNIEnv* e = env();
    Stored& x = stored();
    for (auto _ : s) {
        auto a = static_cast<jdoubleArray>(e->CallObjectMethod(x.obj, x.getValues));
        if (e->ExceptionCheck()) e->ExceptionClear();
        const jsize len = e->GetArrayLength(a);
        std::unique_ptr<double[]> out(new double[static_cast<size_t>(len)]);
        e->GetDoubleArrayRegion(a, 0, len, out.get());
        e->DeleteLocalRef(a);
        benchmark::DoNotOptimize(out.get());
    }
}
void arrayProxy(benchmark::State& s, int n) {
    storeValues(n);
    for (auto _ : s) {
        DoubleArray a = stored().proxy.getValues();
        benchmark::DoNotOptimize(a.getDoubleValues());
    }
}

// ---------------------------------------------------------------- text

// The kinds of text: ASCII; mixed, a four-byte character among two- and
// three-byte ones and ASCII; accented, two- and three-byte characters between
// short ASCII runs, nothing outside the Basic Multilingual Plane.
enum TextKind { kAscii, kMixed, kAccented };
const char* const kTextKinds[] = {"ascii", "mixed", "accented"};

// Text of about `bytes` bytes, cut at a character boundary.
std::string sampleText(int kind, size_t bytes) {
    const char* const units[] = {
        "Spectrum 23, integration time 100 ms; ",
        "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln, \xE6\xB8\xA9\xE5\xBA\xA6 23 \xC2\xB0" "C \xF0\x9F\x98\x80; ",
        "ab\xC3\xA9\xE2\x82\xAC",
    };
    const std::string unit = units[kind];
    std::string t;
    while (t.size() < bytes) t += unit;
    size_t cut = bytes;
    while (cut > 0 && (static_cast<unsigned char>(t[cut]) & 0xC0) == 0x80) --cut;
    t.resize(cut);
    return t;
}

// The plain conversion loops of a hand-written binding (valid input assumed).
size_t plainToUtf16(const std::string& text, jchar* out) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t k = 0;
    for (size_t i = 0; i < n;) {
        const unsigned c = s[i];
        if (c < 0x80) {
            out[k++] = static_cast<jchar>(c);
            i += 1;
        } else if (c < 0xE0) {
            out[k++] = static_cast<jchar>(((c & 0x1F) << 6) | (s[i + 1] & 0x3F));
            i += 2;
        } else if (c < 0xF0) {
            out[k++] = static_cast<jchar>(((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F));
            i += 3;
        } else {
            const unsigned cp = (((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) |
                                 (s[i + 3] & 0x3F)) - 0x10000;
            out[k++] = static_cast<jchar>(0xD800 + (cp >> 10));
            out[k++] = static_cast<jchar>(0xDC00 + (cp & 0x3FF));
            i += 4;
        }
    }
    return k;
}
// The plain loop a JNI program writes: each unit's bytes written into the
// string it returns, sized once for the most they can make (three bytes a
// unit) and cut to what they made, so that it never grows on the way.
// Without pairing, a surrogate pair becomes two three-byte sequences: Java's
// modified UTF-8.
std::string plainToUtf8(const jchar* u, size_t n, bool pairSurrogates = true) {
    std::string out(3 * n, '\0');
    char* o = &out[0];
    for (size_t i = 0; i < n; ++i) {
        unsigned c = u[i];
        if (c < 0x80) {
            *o++ = static_cast<char>(c);
        } else if (c < 0x800) {
            *o++ = static_cast<char>(0xC0 | (c >> 6));
            *o++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (pairSurrogates && c >= 0xD800 && c <= 0xDBFF && i + 1 < n && u[i + 1] >= 0xDC00 &&
                   u[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (u[++i] - 0xDC00);
            *o++ = static_cast<char>(0xF0 | (c >> 18));
            *o++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *o++ = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            *o++ = static_cast<char>(0xE0 | (c >> 12));
            *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *o++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    out.resize(static_cast<size_t>(o - out.data()));
    return out;
}

// Times giving the Java object `text` as the Java string that make returns.
template <typename Make>
void textToJavaRawWith(benchmark::State& s, const std::string& text, Make make) {
    JNIEnv* e = env();
    Stored& x = stored();
    for (auto _ : s) {
        jstring j = make(e);
        e->CallVoidMethod(x.obj, x.setText, j);
        if (e->ExceptionCheck()) e->ExceptionClear();
        e->DeleteLocalRef(j);
    }
    s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * text.size()));
}
void textToJavaRaw(benchmark::State& s, int kind, size_t bytes) {
    const std::string text = sampleText(kind, bytes);
    textToJavaRawWith(s, text, [&text](JNIEnv* e) {
        std::unique_ptr<jchar[]> units(new jchar[text.size()]);
        const size_t n = plainToUtf16(text, units.get());
        return e->NewString(units.get(), static_cast<jsize>(n));
    });
}
// Java's modified UTF-8 of standard UTF-8 text: a character outside the Basic
// Multilingual Plane as its two surrogates, three bytes each.  A hand-written
// binding keeping its text so passes it to NewStringUTF as it is.
std::string modifiedUtf8(const std::string& text) {
    std::unique_ptr<jchar[]> units(new jchar[text.size() + 1]);
    return plainToUtf8(units.get(), plainToUtf16(text, units.get()), false);
}

void textToJavaRawUtf(benchmark::State& s, int kind, size_t bytes) {
    const std::string text = modifiedUtf8(sampleText(kind, bytes));
    textToJavaRawWith(s, text, [&text](JNIEnv* e) { return e->NewStringUTF(text.c_str()); });
}
void textToJavaProxy(benchmark::State& s, int kind, size_t bytes) {
    JString text(sampleText(kind, bytes));
    for (auto _ : s) stored().proxy.setText(text);
    s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * text.str().size()));
}

// Gives the Java object its text; returns it.
std::string storeText(int kind, size_t bytes) {
    JString text(sampleText(kind, bytes));
    stored().proxy.setText(text);
    return text.str();
}

// Times reading the Java object's text (stored first) into the std::string
// that convert makes of the Java string.
template <typename Convert>
void textFromJavaRawWith(benchmark::State& s, int kind, size_t bytes, Convert convert) {
    const std::string text = storeText(kind, bytes);
    JNIEnv* e = env();
    Stored& x = stored();
    for (auto _ : s) {
        auto j = static_cast<jstring>(e->CallObjectMethod(x.obj, x.getText));
        if (e->ExceptionCheck()) e->ExceptionClear();
        std::string out = convert(e, j);
        e->DeleteLocalRef(j);
        benchmark::DoNotOptimize(out.data());
    }
    s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * text.size()));
}
void textFromJavaRaw(benchmark::State& s, int kind, size_t bytes) {
    textFromJavaRawWith(s, kind, bytes, [](JNIEnv* e, jstring j) {
        const jsize n = e->GetStringLength(j);
        std::unique_ptr<jchar[]> units(new jchar[static_cast<size_t>(n)]);
        e->GetStringRegion(j, 0, n, units.get());
        return plainToUtf8(units.get(), static_cast<size_t>(n));
    });
}
void textFromJavaRawUtf(benchmark::State& s, int kind, size_t bytes) {
    textFromJavaRawWith(s, kind, bytes, [](JNIEnv* e, jstring j) {
        const char* chars = e->GetStringUTFChars(j, nullptr);
        std::string out(chars);
        e->ReleaseStringUTFChars(j, chars);
        return out;
    });
}
void textFromJavaProxy(benchmark::State& s, int kind, size_t bytes) {
    const std::string text = storeText(kind, bytes);
    for (auto _ : s) {
        JString out = stored().proxy.getText();
        benchmark::DoNotOptimize(out.getASCII());
    }
    s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * text.size()));
}

const int kArrayLengths[] = {2048, 65536, 1 << 20};
const size_t kTextBytes[] = {16, 1024, 1 << 20};

// Registers raw and proxy benchmarks of one size and returns their pair.
template <typename F, typename... A>
bench::Pair registerPair(const std::string& what, const std::string& variant, F raw, F proxy,
                         A... args) {
    const std::string r = "BM_" + what + "_raw/" + variant, p = "BM_" + what + "_proxy/" + variant;
    benchmark::RegisterBenchmark(r.c_str(), raw, args...);
    benchmark::RegisterBenchmark(p.c_str(), proxy, args...);
    return {p, r};
}
// The same with a second raw benchmark, BM_<what>_rawUTF/<variant>: the pairs
// of the proxy with each.
template <typename F, typename... A>
std::vector<bench::Pair> registerPairs(const std::string& what, const std::string& variant, F raw, F rawUtf,
                                       F proxy, A... args) {
    const bench::Pair p = registerPair(what, variant, raw, proxy, args...);
    const std::string u = "BM_" + what + "_rawUTF/" + variant;
    benchmark::RegisterBenchmark(u.c_str(), rawUtf, args...);
    return {p, {p.first, u}};
}

// The machine's first seconds are slow to cross (JNI string making above all,
// while it compiles its start-up code): cross for a few seconds first.
void warmUp() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    JString text(sampleText(kMixed, 1024));
    while (std::chrono::steady_clock::now() < until) {
        for (int i = 0; i < 100; ++i) stored().proxy.setText(text);
        JString back = stored().proxy.getText();
        benchmark::DoNotOptimize(back.getASCII());
    }
}

}  // namespace

int main(int argc, char** argv) {
    warmUp();
    std::vector<bench::Pair> pairs;
    for (int n : kArrayLengths) pairs.push_back(registerPair("doubleArray", std::to_string(n), arrayRaw, arrayProxy, n));
    for (size_t bytes : kTextBytes) {
        for (int kind : {kAscii, kMixed, kAccented}) {
            const std::string variant = std::string(kTextKinds[kind]) + "/" + std::to_string(bytes);
            for (const auto& p : registerPairs("textToJava", variant, textToJavaRaw, textToJavaRawUtf, textToJavaProxy,
                                               kind, bytes))
                pairs.push_back(p);
            for (const auto& p : registerPairs("textFromJava", variant, textFromJavaRaw, textFromJavaRawUtf,
                                               textFromJavaProxy, kind, bytes))
                pairs.push_back(p);
        }
    }
    const std::string raw = "BM_construct_raw/real_time/threads:", proxy = "BM_construct_proxy/real_time/threads:";
    pairs.insert(pairs.begin(), {{proxy + "1", raw + "1"},
                                 {proxy + "8", raw + "8"},
                                 {"BM_call_proxy", "BM_call_raw"},
                                 {"BM_threadFirstCall_proxy/manual_time", "BM_threadFirstCall_raw/manual_time"},
                                 {"BM_threadShortLived_proxy/real_time", "BM_threadShortLived_raw/real_time"}});
    // Time per construction at 8 threads over 1 thread: the proxy's growth over raw JNI's.
    const std::vector<std::pair<bench::Pair, bench::Pair>> scaling = {{{proxy + "8", proxy + "1"}, {raw + "8", raw + "1"}}};
    return bench::runAndPrintRatios(argc, argv, pairs, scaling);
}
