// Cost of the FPGA models' whole-model results and constructions: constructing
// each model proxy, and Jorvale::getSpectrometer(), whose Jorvale result is
// default-constructed (four proxy levels, each resolving its class and
// identifiers, and a Java Jorvale made by the no-argument constructor) before
// the returned model replaces it.  Against raw JNI making the same Java calls:
// "raw" with identifiers looked up once, "rawLookups" also making the class and
// identifier lookups of every proxy level, as each proxy construction does.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "BenchRatios.h"
#include "GeneratedRows.h"
#include "UlvoDriver.hpp"

namespace {

JNIEnv* env() { return EnvWrapper::shared()->AttachCurrentThread(); }

const char* const kSpectrometer = "com/corvane/ulvodriver/spectrometer/";

struct Level {
    std::string path;
    std::vector<bench::Row> rows;
};

// The levels a model proxy's construction resolves, base first.
std::vector<Level> levelsOf(const std::vector<std::pair<std::string, std::string>>& chain) {
    std::vector<Level> levels;
    for (const auto& [name, path] : chain) levels.push_back({path, bench::listedRows(ULVO_ROWS_DIR "/" + name + ".rows")});
    return levels;
}

const std::vector<std::pair<std::string, std::string>>& baseChain() {
    static const std::vector<std::pair<std::string, std::string>> c = {
        {"SpectrumProducerBase", std::string(kSpectrometer) + "SpectrumProducerBase"},
        {"Spectrometer", std::string(kSpectrometer) + "Spectrometer"},
        {"USBSpectrometer", std::string(kSpectrometer) + "USBSpectrometer"}};
    return c;
}

struct Model {
    std::vector<Level> levels;
    jclass cls = nullptr;        // global
    jmethodID init = nullptr;    // ()V, null for Carvik
};

Model model(const std::vector<std::pair<std::string, std::string>>& own) {
    auto chain = baseChain();
    chain.insert(chain.end(), own.begin(), own.end());
    Model m{levelsOf(chain)};
    JNIEnv* e = env();
    jclass local = e->FindClass(chain.back().second.c_str());
    m.cls = static_cast<jclass>(e->NewGlobalRef(local));
    e->DeleteLocalRef(local);
    m.init = e->GetMethodID(m.cls, "<init>", "()V");
    if (e->ExceptionCheck()) {  // Carvik: no public constructor
        e->ExceptionClear();
        m.init = nullptr;
    }
    return m;
}

std::pair<std::string, std::string> at(const char* pkg, const char* cls) {
    return {cls, std::string(kSpectrometer) + pkg + "/" + cls};
}

// What a proxy construction does on the Java side: every level's lookups,
// then the Java model made by its no-argument constructor and held by a
// global reference until the proxy goes.
template <bool Lookups>
void constructRaw(benchmark::State& s, const Model& m) {
    JNIEnv* e = env();
    for (auto _ : s) {
        if (Lookups) {
            for (const Level& l : m.levels) e->DeleteLocalRef(bench::lookUp(e, l.path.c_str(), l.rows));
        }
        if (m.init) {
            jobject o = e->NewObject(m.cls, m.init);
            jobject kept = e->NewGlobalRef(o);
            e->DeleteLocalRef(o);
            e->DeleteGlobalRef(kept);
        }
    }
}

template <typename P>
void constructProxy(benchmark::State& s) {
    for (auto _ : s) {
        P p;
        benchmark::DoNotOptimize(p.getObject());
    }
}

const Model& jorvale() {
    static const Model m = model({at("jorvale", "Jorvale")});
    return m;
}

Jorvale& jorvaleProxy() {
    static Jorvale* j = new Jorvale();
    return *j;
}

jmethodID getSpectrometerId() {
    static const jmethodID id = env()->GetMethodID(jorvale().cls, "getSpectrometer",
                                                   "()Lcom/corvane/ulvodriver/spectrometer/jorvale/Jorvale;");
    return id;
}

template <bool Lookups>
void getSpectrometerRaw(benchmark::State& s) {
    JNIEnv* e = env();
    const Model& m = jorvale();
    jobject self = jorvaleProxy().getObject();
    for (auto _ : s) {
        if (Lookups) {
            for (const Level& l : m.levels) e->DeleteLocalRef(bench::lookUp(e, l.path.c_str(), l.rows));
        }
        jobject made = e->NewObject(m.cls, m.init);   // the result's default construction
        jobject r = e->CallObjectMethod(self, getSpectrometerId());
        jobject kept = e->NewGlobalRef(r);            // bound into the result
        e->DeleteLocalRef(r);
        e->DeleteLocalRef(made);
        e->DeleteGlobalRef(kept);
    }
}
void BM_Jorvale_getSpectrometer_raw(benchmark::State& s) { getSpectrometerRaw<false>(s); }
void BM_Jorvale_getSpectrometer_rawLookups(benchmark::State& s) { getSpectrometerRaw<true>(s); }
void BM_Jorvale_getSpectrometer_proxy(benchmark::State& s) {
    Jorvale& j = jorvaleProxy();
    for (auto _ : s) {
        Jorvale r = j.getSpectrometer();
        benchmark::DoNotOptimize(r.getObject());
    }
}
BENCHMARK(BM_Jorvale_getSpectrometer_raw);
BENCHMARK(BM_Jorvale_getSpectrometer_rawLookups);
BENCHMARK(BM_Jorvale_getSpectrometer_proxy);

// One proxy and one raw benchmark per model, registered with its name.
std::vector<std::pair<std::string, std::string>> ratioPairs;

template <typename P>
void registerModel(const std::string& name, std::vector<std::pair<std::string, std::string>> own) {
    auto* m = new Model(model(own));
    const std::string proxy = "BM_" + name + "_construct_proxy", raw = "BM_" + name + "_construct_rawLookups";
    benchmark::RegisterBenchmark(raw.c_str(), [m](benchmark::State& s) { constructRaw<true>(s, *m); });
    benchmark::RegisterBenchmark(proxy.c_str(), constructProxy<P>);
    ratioPairs.push_back({proxy, raw});
}

}  // namespace

int main(int argc, char** argv) {
    jorvaleProxy();
    const auto carvik = at("carvik", "Carvik");
    registerModel<Carvik>("Carvik", {carvik});
    registerModel<Eskeli>("Eskeli", {carvik, at("eskeli", "Eskeli")});
    registerModel<Tolvane>("Tolvane", {carvik, at("tolvane", "Tolvane")});
    registerModel<Tresko>("Tresko", {at("tresko", "Tresko")});
    registerModel<Mornet>("Mornet", {at("mornet", "Mornet")});
    registerModel<Sorvik>("Sorvik", {at("sorvik", "Sorvik")});
    registerModel<Nubrel>("Nubrel", {at("nubrelPrototype", "Nubrel")});
    registerModel<Lunder>("Lunder", {at("lunder", "Lunder")});
    registerModel<Lunsel>("Lunsel", {at("lunsel", "Lunsel")});
    registerModel<Mavrin>("Mavrin", {at("mavrin", "Mavrin")});
    registerModel<Jorvale>("Jorvale", {at("jorvale", "Jorvale")});
    registerModel<Brisken>("Brisken", {at("brisken", "Brisken")});
    std::vector<std::pair<std::string, std::string>> pairs = {
        {"BM_Jorvale_getSpectrometer_proxy", "BM_Jorvale_getSpectrometer_rawLookups"},
        {"BM_Jorvale_getSpectrometer_proxy", "BM_Jorvale_getSpectrometer_raw"}};
    pairs.insert(pairs.end(), ratioPairs.begin(), ratioPairs.end());
    return bench::runAndPrintRatios(argc, argv, pairs);
}
