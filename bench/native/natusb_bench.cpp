// Bulk in and bulk out of 64 KiB and 1 MiB through libnatusb, the way the
// Java driver makes them (C++ -> Java -> native method -> libusb-0.1 test
// double), beside a plain memcpy of the same size.  Prints the ratios at the
// end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "EnvWrapper.h"
#include "fakeusb.h"

namespace {

// Bit 7 set marks an IN endpoint in USB addressing, so kIn and kOut are the IN and OUT directions
// of endpoint 2.
constexpr int kIn = 0x82;
constexpr int kOut = 0x02;
// These sizes must match the Arg lists below: setUp makes one Java array per entry, and transfer
// looks its array up by the benchmark's argument.
constexpr int kSizes[] = {64 << 10, 1 << 20};

// State shared by setUp, the transfer benchmarks and main's final close; it is filled once, before
// any benchmark runs.
struct Bench {
    jclass driver = nullptr;
    jmethodID bulkIn = nullptr;
    jmethodID bulkOut = nullptr;
    jlong device = 0;
    struct usb_device* fake = nullptr;
    std::map<int, jbyteArray> arrays;  // one Java array per size
    // Holds 1 MiB, the largest size, so every benchmark takes its data as a prefix of it.
    std::vector<char> pattern;
};
Bench g;

JNIEnv* env() { return EnvWrapper::shared()->AttachCurrentThread(); }

bool setUp() {
    fakeusb_log_calls(0);
    struct usb_bus* bus = fakeusb_add_bus("001");
    g.fake = fakeusb_add_device(bus, "001", 0x2457, 0x101E);
    g.pattern.resize(1 << 20);
    // Byte i is (i * 31 + 7) truncated to char; for example, byte 1 is 38.
    for (size_t i = 0; i < g.pattern.size(); ++i) g.pattern[i] = static_cast<char>(i * 31 + 7);

    JNIEnv* e = env();
    jclass local = e->FindClass("com/corvane/keshusb/NatUSBBenchDriver");
    if (!local) {
        e->ExceptionDescribe();
        return false;
    }
    g.driver = static_cast<jclass>(e->NewGlobalRef(local));
    e->DeleteLocalRef(local);
    // On failure GetStaticMethodID returns null and leaves an exception pending, so one check
    // covers all three lookups.
    jmethodID open = e->GetStaticMethodID(g.driver, "open", "(III)J");
    g.bulkIn = e->GetStaticMethodID(g.driver, "bulkIn", "(JI[BI)I");
    g.bulkOut = e->GetStaticMethodID(g.driver, "bulkOut", "(JI[BI)I");
    if (!open || !g.bulkIn || !g.bulkOut) {
        e->ExceptionDescribe();
        return false;
    }
    // Opens with the same two ids given to the fake device above, so the two pairs must stay
    // equal; the returned handle is passed to every transfer and to close.
    g.device = e->CallStaticLongMethod(g.driver, open, 0x2457, 0x101E, 0);
    if (e->ExceptionCheck()) {
        e->ExceptionDescribe();
        return false;
    }
    for (int size : kSizes) {
        jbyteArray local = e->NewByteArray(size);
        // The arrays start with the pattern, so bulk out sends the same bytes that bulk in is
        // given.
        e->SetByteArrayRegion(local, 0, size, reinterpret_cast<const jbyte*>(g.pattern.data()));
        g.arrays[size] = static_cast<jbyteArray>(e->NewGlobalRef(local));
        e->DeleteLocalRef(local);
    }
    return true;
}

void transfer(benchmark::State& state, jmethodID method, int endpoint) {
    const int size = static_cast<int>(state.range(0));
    // Only bulk in gives the fake device the pattern for kIn, before timing starts, so the device
    // has data to return.
    if (method == g.bulkIn) fakeusb_bulk_in(g.fake, kIn, g.pattern.data(), size, size);
    JNIEnv* e = env();
    jbyteArray array = g.arrays[size];
    for (auto _ : state) {
        // Each iteration is one whole C++ to Java to native round trip; n is the byte count the
        // driver reports.
        jint n = e->CallStaticIntMethod(g.driver, method, g.device, endpoint, array, size);
        if (e->ExceptionCheck()) {
            e->ExceptionDescribe();
            state.SkipWithError("the transfer threw");
            break;
        }
        // An error run is left out of RatioReporter's times, so no ratio is printed for it.
        if (n != size) {
            state.SkipWithError("short transfer");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}

void BM_BulkIn(benchmark::State& state) { transfer(state, g.bulkIn, kIn); }
void BM_BulkOut(benchmark::State& state) { transfer(state, g.bulkOut, kOut); }

void BM_Memcpy(benchmark::State& state) {
    const size_t size = static_cast<size_t>(state.range(0));
    std::vector<char> from(g.pattern.begin(), g.pattern.begin() + static_cast<std::ptrdiff_t>(size));
    std::vector<char> to(size);
    for (auto _ : state) {
        // DoNotOptimize and ClobberMemory keep the compiler from dropping the copy whose result is
        // never read.
        std::memcpy(to.data(), from.data(), size);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}

BENCHMARK(BM_Memcpy)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK(BM_BulkIn)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK(BM_BulkOut)->Arg(64 << 10)->Arg(1 << 20);

// Keeps each run's time per iteration, by name ("BM_BulkIn/65536").
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Aggregate rows (mean, median) and failed runs are skipped; with repetitions, the
            // last run of a name overwrites the earlier ones.
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    // The class path: the stand-in driver and this benchmark's Java side,
    // unless the caller chose one.
    setenv("ULVODRIVER_CLASSPATH", NATUSB_BENCH_CLASSPATH, 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // setUp makes the first JNI use, so the machine starts here and reads the class path set
    // above.
    if (!setUp()) return 1;

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nTime per transfer over time per memcpy of the same size:\n");
    for (int size : kSizes) {
        const std::string arg = "/" + std::to_string(size);
        auto memcpyTime = reporter.times.find("BM_Memcpy" + arg);
        // A missing or zero memcpy time skips that size instead of dividing by it.
        if (memcpyTime == reporter.times.end() || memcpyTime->second <= 0) continue;
        for (const char* name : {"BM_BulkIn", "BM_BulkOut"}) {
            auto t = reporter.times.find(name + arg);
            if (t == reporter.times.end()) continue;
            // name + 3 drops "BM_", and size >> 10 gives KiB: 65536 prints as 64.
            std::printf("  %-10s %5d KiB: %.2f\n", name + 3, size >> 10, t->second / memcpyTime->second);
        }
    }
    JNIEnv* e = env();
    e->CallStaticVoidMethod(g.driver, e->GetStaticMethodID(g.driver, "close", "(J)V"), g.device);
    benchmark::Shutdown();
    return 0;
}
