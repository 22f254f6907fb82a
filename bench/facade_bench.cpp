// Cost of the facade's calls through the C++ proxy and through the flat C
// functions, each beside a hand-written raw-JNI baseline making the same Java
// calls.  Prints the ratios at the end.  Also the wait of a second object on
// one device for its spectrum while another thread's object acquires in a
// loop, beside the same spectrum with the device to itself.
#include <benchmark/benchmark.h>

#include "BenchRatios.h"
#include "GeneratedRows.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "UlvoDriver.h"
#include "UlvoDriver.hpp"

namespace {

JNIEnv* env() { return EnvWrapper::shared()->AttachCurrentThread(); }

// The raw-JNI facade: what a careful hand-written binding would hold.
struct RawWrapper {
    jclass cls = nullptr;
    jobject obj = nullptr;
    jmethodID getIntegrationTime = nullptr, getSpectrum = nullptr;
    explicit RawWrapper(const std::vector<bench::Row>& rows) {
        JNIEnv* e = env();
        // The lookups the proxy's construction makes, then the identifiers used here.
        jclass local = bench::lookUp(e, "com/corvane/ulvodriver/api/wrapper/Wrapper", rows);
        cls = static_cast<jclass>(e->NewGlobalRef(local));
        e->DeleteLocalRef(local);
        jmethodID init = e->GetMethodID(cls, "<init>", "()V");
        getIntegrationTime = e->GetMethodID(cls, "getIntegrationTime", "(I)I");
        getSpectrum = e->GetMethodID(cls, "getSpectrum", "(I)[D");
        jobject o = e->NewObject(cls, init);
        obj = e->NewGlobalRef(o);
        e->DeleteLocalRef(o);
    }
    ~RawWrapper() {
        JNIEnv* e = env();
        e->DeleteGlobalRef(obj);
        e->DeleteGlobalRef(cls);
    }
};

const std::vector<bench::Row>& rows() {
    static const auto r = bench::listedRows(ULVO_ROWS_DIR "/Wrapper.rows");
    return r;
}

Wrapper& proxy() {
    static Wrapper* w = [] {
        auto* x = new Wrapper();
        x->openAllSpectrometers();
        return x;
    }();
    return *w;
}
RawWrapper& raw() {
    static RawWrapper* r = [] {
        auto* x = new RawWrapper(rows());
        env()->CallIntMethod(x->obj, env()->GetMethodID(x->cls, "openAllSpectrometers", "()I"));
        return x;
    }();
    return *r;
}

void BM_getIntegrationTime_raw(benchmark::State& s) {
    RawWrapper& r = raw();
    JNIEnv* e = env();
    for (auto _ : s) {
        jint v = e->CallIntMethod(r.obj, r.getIntegrationTime, 0);
        if (e->ExceptionCheck()) e->ExceptionClear();
        benchmark::DoNotOptimize(v);
    }
}
void BM_getIntegrationTime_proxy(benchmark::State& s) {
    Wrapper& w = proxy();
    for (auto _ : s) benchmark::DoNotOptimize(w.getIntegrationTime(0));
}
void BM_getIntegrationTime_flat(benchmark::State& s) {
    Wrapper* w = &proxy();
    for (auto _ : s) benchmark::DoNotOptimize(Wrapper_getIntegrationTime(w, 0));
}

void BM_getSpectrum_raw(benchmark::State& s) {
    RawWrapper& r = raw();
    JNIEnv* e = env();
    std::vector<double> out;
    for (auto _ : s) {
        auto a = static_cast<jdoubleArray>(e->CallObjectMethod(r.obj, r.getSpectrum, 0));
        if (e->ExceptionCheck()) e->ExceptionClear();
        jsize n = e->GetArrayLength(a);
        out.resize(static_cast<size_t>(n));
        e->GetDoubleArrayRegion(a, 0, n, out.data());
        e->DeleteLocalRef(a);
        benchmark::DoNotOptimize(out.data());
    }
}
void BM_getSpectrum_proxy(benchmark::State& s) {
    Wrapper& w = proxy();
    for (auto _ : s) {
        DoubleArray a = w.getSpectrum(0);
        benchmark::DoNotOptimize(a.getDoubleValues());
    }
}
void BM_getSpectrum_flat(benchmark::State& s) {
    Wrapper* w = &proxy();
    DoubleArray* out = DoubleArray_Create();
    for (auto _ : s) {
        Wrapper_getSpectrum(w, 0, out);
        benchmark::DoNotOptimize(DoubleArray_getDoubleValues(out));
    }
    DoubleArray_Destroy(out);
}

void BM_construct_raw(benchmark::State& s) {
    for (auto _ : s) {
        RawWrapper r(rows());
        benchmark::DoNotOptimize(r.obj);
    }
}
void BM_construct_proxy(benchmark::State& s) {
    for (auto _ : s) {
        Wrapper w;
        benchmark::DoNotOptimize(w.getObject());
    }
}
void BM_construct_flat(benchmark::State& s) {
    for (auto _ : s) {
        Wrapper* w = Wrapper_Create();
        benchmark::DoNotOptimize(w);
        Wrapper_Destroy(w);
    }
}

// The wait of a new object on device 0 of model M, made in a new thread, for
// its one spectrum while, with `loop`, another thread's object on the same
// device acquires in a loop (timed by hand: the spectrum alone, not the
// thread's start or the object's making); counts the loop's spectra per wait.
template <typename M>
void secondObjectSpectrum(benchmark::State& s, bool loop) {
    std::atomic<bool> stop{false};
    std::atomic<long> looped{0};
    std::thread other;
    if (loop) {
        other = std::thread([&] {
            M m(0);
            Spectrum none;
            while (!stop.load()) {
                m.getSpectrum(none);
                looped.fetch_add(1);
            }
        });
        while (looped.load() < 3) std::this_thread::yield();
    }
    long duringWaits = 0;
    for (auto _ : s) {
        double seconds = 0;
        std::thread([&] {
            M m(0);
            Spectrum none;
            const long before = looped.load();
            const auto start = std::chrono::steady_clock::now();
            Spectrum got = m.getSpectrum(none);
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            duringWaits += looped.load() - before;
            benchmark::DoNotOptimize(got.getObject());
        }).join();
        s.SetIterationTime(seconds);
    }
    s.counters["loopSpectraPerWait"] =
        benchmark::Counter(static_cast<double>(duringWaits) / static_cast<double>(s.iterations()));
    stop.store(true);
    if (other.joinable()) other.join();
}
void BM_secondObject_Pellisar(benchmark::State& s) { secondObjectSpectrum<Pellisar>(s, true); }
void BM_secondObject_PellisarAlone(benchmark::State& s) { secondObjectSpectrum<Pellisar>(s, false); }
void BM_secondObject_Pemrick(benchmark::State& s) { secondObjectSpectrum<Pemrick>(s, true); }
void BM_secondObject_PemrickAlone(benchmark::State& s) { secondObjectSpectrum<Pemrick>(s, false); }

BENCHMARK(BM_getIntegrationTime_raw);
BENCHMARK(BM_getIntegrationTime_proxy);
BENCHMARK(BM_getIntegrationTime_flat);
BENCHMARK(BM_getSpectrum_raw);
BENCHMARK(BM_getSpectrum_proxy);
BENCHMARK(BM_getSpectrum_flat);
BENCHMARK(BM_construct_raw);
BENCHMARK(BM_construct_proxy);
BENCHMARK(BM_construct_flat);
BENCHMARK(BM_secondObject_Pellisar)->UseManualTime();
BENCHMARK(BM_secondObject_PellisarAlone)->UseManualTime();
BENCHMARK(BM_secondObject_Pemrick)->UseManualTime();
BENCHMARK(BM_secondObject_PemrickAlone)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    proxy();
    raw();
    std::vector<std::pair<std::string, std::string>> pairs;
    for (std::string what : {"getIntegrationTime", "getSpectrum", "construct"}) {
        pairs.emplace_back("BM_" + what + "_proxy", "BM_" + what + "_raw");
        pairs.emplace_back("BM_" + what + "_flat", "BM_" + what + "_proxy");
    }
    // With turns taken, a second object waits about one of the loop's spectra: about 2.
    for (std::string model : {"Pellisar", "Pemrick"}) {
        pairs.emplace_back("BM_secondObject_" + model + "/manual_time", "BM_secondObject_" + model + "Alone/manual_time");
    }
    return bench::runAndPrintRatios(argc, argv, pairs);
}
