// Cost of the facade's calls through the C++ proxy and through the flat C
// functions, each beside a hand-written raw-JNI baseline making the same Java
// calls.  Prints the ratios at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "UlvoDriver.h"
#include "UlvoDriver.hpp"

namespace {

JNIEnv* env() { return EnvWrapper::shared()->AttachCurrentThread(); }

// The Java members the Wrapper proxy looks up, read from its description.
std::vector<std::pair<std::string, std::string>> wrapperMembers(bool* hasStatic) {
    std::ifstream desc(ULVO_WRAPPER_DESC);
    std::vector<std::pair<std::string, std::string>> rows;
    std::string line;
    while (std::getline(desc, line)) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string a, b, c;
        if (!(words >> a >> b)) continue;
        if (a == "class" || a == "base" || a == "kind" || a == "java") continue;
        if (a == "static") {
            words >> c;
            rows.emplace_back("static " + b, c);
            *hasStatic = true;
        } else {
            rows.emplace_back(a, b);
        }
    }
    return rows;
}

// The raw-JNI facade: what a careful hand-written binding would hold.
struct RawWrapper {
    jclass cls = nullptr;
    jobject obj = nullptr;
    jmethodID getIntegrationTime = nullptr, getSpectrum = nullptr;
    explicit RawWrapper(const std::vector<std::pair<std::string, std::string>>& rows) {
        JNIEnv* e = env();
        jclass local = e->FindClass("com/corvane/ulvodriver/api/wrapper/Wrapper");
        cls = static_cast<jclass>(e->NewGlobalRef(local));
        e->DeleteLocalRef(local);
        jmethodID init = nullptr;
        for (const auto& r : rows) {
            jmethodID id = r.first.rfind("static ", 0) == 0 ? e->GetStaticMethodID(cls, r.first.substr(7).c_str(), r.second.c_str())
                                                             : e->GetMethodID(cls, r.first.c_str(), r.second.c_str());
            if (r.first == "<init>") init = id;
            if (r.first == "getIntegrationTime" && r.second == "(I)I") getIntegrationTime = id;
            if (r.first == "getSpectrum" && r.second == "(I)[D") getSpectrum = id;
        }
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

std::vector<std::pair<std::string, std::string>>& rows() {
    static bool hasStatic = false;
    static auto r = wrapperMembers(&hasStatic);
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

BENCHMARK(BM_getIntegrationTime_raw);
BENCHMARK(BM_getIntegrationTime_proxy);
BENCHMARK(BM_getIntegrationTime_flat);
BENCHMARK(BM_getSpectrum_raw);
BENCHMARK(BM_getSpectrum_proxy);
BENCHMARK(BM_getSpectrum_flat);
BENCHMARK(BM_construct_raw);
BENCHMARK(BM_construct_proxy);
BENCHMARK(BM_construct_flat);

// Keeps each benchmark's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ns;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (r.run_type == Run::RT_Iteration) ns[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    proxy();
    raw();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* a, const char* b) {
        auto x = reporter.ns.find(a), y = reporter.ns.find(b);
        if (x == reporter.ns.end() || y == reporter.ns.end() || y->second <= 0) return;
        std::printf("%-28s / %-28s = %.3f\n", a, b, x->second / y->second);
    };
    std::printf("\nRatios (time per call):\n");
    for (const char* what : {"getIntegrationTime", "getSpectrum", "construct"}) {
        std::string p = std::string("BM_") + what + "_proxy", r = std::string("BM_") + what + "_raw",
                    f = std::string("BM_") + what + "_flat";
        ratio(p.c_str(), r.c_str());
        ratio(f.c_str(), p.c_str());
    }
    benchmark::Shutdown();
    return 0;
}
