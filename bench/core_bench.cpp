// Cost of class-typed results: a CoefficientsArray of sixteen records and a
// Coefficients record (Spectrometer::getNewCoefficients), through the proxies
// and through raw JNI making the same Java calls that the proxies' results
// must make (each default-constructed Coefficients creates a Java object):
// "raw" with identifiers looked up once, "rawLookups" also making the class
// and identifier lookups that every proxy construction makes for itself.
#include <benchmark/benchmark.h>

#include "BenchRatios.h"
#include "GeneratedRows.h"
#include "CoefficientsSource.h"
#include "UlvoDriver.hpp"

namespace {

JNIEnv* env() { return EnvWrapper::shared()->AttachCurrentThread(); }

jclass globalClass(const char* name) {
    jclass local = env()->FindClass(name);
    auto g = static_cast<jclass>(env()->NewGlobalRef(local));
    env()->DeleteLocalRef(local);
    return g;
}

struct Fixture {
    CoefficientsSource source;
    Spectrometer spectrometer;
    jclass coefficientsClass = globalClass("com/corvane/ulvodriver/spectrometer/Coefficients");
    jmethodID newCoefficientsObject = env()->GetMethodID(coefficientsClass, "<init>", "()V");
    jmethodID getCoefficients =
        env()->GetMethodID(globalClass("com/corvane/tests/bench/CoefficientsSource"), "getCoefficients",
                           "()[Lcom/corvane/ulvodriver/spectrometer/Coefficients;");
    jmethodID getNewCoefficients =
        env()->GetMethodID(globalClass("com/corvane/ulvodriver/spectrometer/Spectrometer"), "getNewCoefficients",
                           "(I)Lcom/corvane/ulvodriver/spectrometer/Coefficients;");
    Fixture() {
        // A concrete stand-in of the abstract Java spectrometer, whose plain
        // members answer (made-up records: their cost is what is measured).
        jclass standIns = env()->FindClass("com/corvane/standin/StandIns");
        env()->CallStaticVoidMethod(standIns, env()->GetStaticMethodID(standIns, "setPlainAnswers", "(Z)V"), JNI_TRUE);
        jmethodID make = env()->GetStaticMethodID(standIns, "makeNamed", "(Ljava/lang/String;)Ljava/lang/Object;");
        jstring name = env()->NewStringUTF("com/corvane/ulvodriver/spectrometer/Spectrometer");
        jobject o = env()->CallStaticObjectMethod(standIns, make, name);
        spectrometer.setObjectFirstTime(o);
        env()->DeleteLocalRef(o);
        env()->DeleteLocalRef(name);
        env()->DeleteLocalRef(standIns);
    }
};

Fixture& fx() {
    static Fixture* f = new Fixture();
    return *f;
}

const std::vector<bench::Row>& coefficientsRows() {
    static const auto rows = bench::listedRows(ULVO_ROWS_DIR "/Coefficients.rows");
    return rows;
}

// Binding a record the way a proxy result does: a Java object made by the
// record's no-argument constructor, replaced by a global reference to the
// returned one.  With lookups, also the class and identifier lookups that each
// proxy makes for itself when it is constructed.
template <bool Lookups>
jobject boundRecord(JNIEnv* e, jobject returned) {
    if (Lookups) e->DeleteLocalRef(bench::lookUp(e, "com/corvane/ulvodriver/spectrometer/Coefficients", coefficientsRows()));
    jobject made = e->NewObject(fx().coefficientsClass, fx().newCoefficientsObject);
    e->DeleteLocalRef(made);
    return e->NewGlobalRef(returned);
}

template <bool Lookups>
void coefficientsArray16Raw(benchmark::State& s) {
    JNIEnv* e = env();
    jobject src = fx().source.getObject();
    std::vector<jobject> temporary(16), kept(16);
    for (auto _ : s) {
        auto a = static_cast<jobjectArray>(e->CallObjectMethod(src, fx().getCoefficients));
        if (e->ExceptionCheck()) e->ExceptionClear();
        const jsize n = e->GetArrayLength(a);
        for (jsize i = 0; i < n; ++i) {
            jobject x = e->GetObjectArrayElement(a, i);
            temporary[i] = boundRecord<Lookups>(e, x);
            e->DeleteLocalRef(x);
        }
        for (jsize i = 0; i < n; ++i) kept[i] = boundRecord<Lookups>(e, temporary[i]);
        for (jsize i = 0; i < n; ++i) e->DeleteGlobalRef(temporary[i]);
        for (jsize i = 0; i < n; ++i) e->DeleteGlobalRef(kept[i]);
        e->DeleteLocalRef(a);
    }
}
void BM_coefficientsArray16_raw(benchmark::State& s) { coefficientsArray16Raw<false>(s); }
void BM_coefficientsArray16_rawLookups(benchmark::State& s) { coefficientsArray16Raw<true>(s); }
void BM_coefficientsArray16_proxy(benchmark::State& s) {
    for (auto _ : s) {
        CoefficientsArray a = fx().source.getCoefficients();
        benchmark::DoNotOptimize(a.getObjects());
    }
}

template <bool Lookups>
void getNewCoefficientsRaw(benchmark::State& s) {
    JNIEnv* e = env();
    jobject obj = fx().spectrometer.getObject();
    for (auto _ : s) {
        if (Lookups) e->DeleteLocalRef(bench::lookUp(e, "com/corvane/ulvodriver/spectrometer/Coefficients", coefficientsRows()));
        jobject made = e->NewObject(fx().coefficientsClass, fx().newCoefficientsObject);
        jobject r = e->CallObjectMethod(obj, fx().getNewCoefficients, 0);
        if (e->ExceptionCheck()) e->ExceptionClear();
        jobject kept = e->NewGlobalRef(r);
        e->DeleteLocalRef(r);
        e->DeleteLocalRef(made);
        e->DeleteGlobalRef(kept);
    }
}
void BM_getNewCoefficients_raw(benchmark::State& s) { getNewCoefficientsRaw<false>(s); }
void BM_getNewCoefficients_rawLookups(benchmark::State& s) { getNewCoefficientsRaw<true>(s); }
void BM_getNewCoefficients_proxy(benchmark::State& s) {
    for (auto _ : s) {
        Coefficients c = fx().spectrometer.getNewCoefficients(0);
        benchmark::DoNotOptimize(c.getObject());
    }
}

BENCHMARK(BM_coefficientsArray16_raw);
BENCHMARK(BM_coefficientsArray16_rawLookups);
BENCHMARK(BM_coefficientsArray16_proxy);
BENCHMARK(BM_getNewCoefficients_raw);
BENCHMARK(BM_getNewCoefficients_rawLookups);
BENCHMARK(BM_getNewCoefficients_proxy);

}  // namespace

int main(int argc, char** argv) {
    fx();
    return bench::runAndPrintRatios(argc, argv,
                                    {{"BM_coefficientsArray16_proxy", "BM_coefficientsArray16_rawLookups"},
                                     {"BM_coefficientsArray16_proxy", "BM_coefficientsArray16_raw"},
                                     {"BM_getNewCoefficients_proxy", "BM_getNewCoefficients_rawLookups"},
                                     {"BM_getNewCoefficients_proxy", "BM_getNewCoefficients_raw"}});
}
