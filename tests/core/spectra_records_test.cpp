// The spectrum records, exposures, certificates and the driver's interface
// proxies: what each kind of constructor attaches, creates and binds (through
// the base levels too), class-typed results bound to what Java returned, and
// long argument lists in signature order.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "JvmTestSupport.h"
#include "TestObjects.h"
#include "UlvoDriver.h"
#include "UlvoDriver.hpp"

namespace {

using testing_support::boxedInt;
using testing_support::CallLog;
using testing_support::Global;
using testing_support::same;
using testing_support::willReturn;

// Null passes through as null. Otherwise the caller owns the new global reference and must release
// it.
jobject global(jobject o) { return o ? testing_support::env()->NewGlobalRef(o) : nullptr; }

// A new Java object through the class's no-argument constructor (protected in
// the stand-ins of classes that have no public one).
jobject newJava(const char* cls) {
    // checkJava runs after both FindClass and NewObject, so a missing class or constructor is
    // handled before its result is used.
    JNIEnv* e = testing_support::env();
    jclass c = e->FindClass(cls);
    ulvo::checkJava(e);
    jobject o = e->NewObject(c, e->GetMethodID(c, "<init>", "()V"));
    ulvo::checkJava(e);
    // Only a global reference leaves this function. The local object and class references are
    // freed so repeated calls do not build up local references.
    jobject g = e->NewGlobalRef(o);
    e->DeleteLocalRef(o);
    e->DeleteLocalRef(c);
    return g;
}

bool isLastSelf(jobject o) {
    // Global releases the receiver reference on return. Unlike lastCalledOn in the core tests, a
    // static call (null receiver) yields false here.
    Global self(CallLog::lastSelf());
    return self.o && same(self.o, o);
}

// The newest call as recorded, with object identities dropped
// ("HighResTimeStamp@1b6d3586" -> "HighResTimeStamp").
std::string lastCall() { return std::regex_replace(CallLog::last(), std::regex("@[0-9a-f]+"), ""); }

// Class-path prefixes that the expected classPath strings below are built from.
const std::string kSpectra = "com/corvane/ulvodriver/spectra/";
const std::string kInterfaces = "com/corvane/ulvodriver/interfaces/";
const std::string kProcessing = "com/corvane/spectralprocessing/";

// A small set of bound objects the cases below take, copy and call.
struct Records {
    // two is declared before values, so it is initialised first. values reads it and holds the two
    // doubles that log as "[1.5, 2.5]".
    double two[2] = {1.5, 2.5};
    DoubleArray values{two, 2};
    // Default-constructed, it logs as "[]" where the cases pass it.
    DoubleArray empty;
    JString user{"user"};
    Coefficients coefficients;  // creates its Java record
    HighResTimeStamp stamp;     // creates its Java time stamp
    // Spectrum(4, 3) runs its Java constructor, so this record is bound and can serve as a copy
    // source.
    Spectrum spectrum{4, 3};
    SpectrometerInfo info;
    SpectrometerChannelInfo channel;
    SpectrometerChannelInfoFennow fennow;
    UlvoSpectrum ulvo;
    SpectrumCertificate certificate;
    // ExposureImageable's constructor creates nothing, so wherever it is passed Java receives
    // null.
    ExposureImageable imageable;  // unbound: passes null

    // Order matters: info is bound first, then channel is built from it, and fennow and ulvo from
    // channel. Each assignment takes the binding of a freshly constructed temporary.
    Records() {
        Global i(newJava((kSpectra + "SpectrometerInfo").c_str()));
        info.setObjectFirstTime(i.o);
        channel = SpectrometerChannelInfo(info);
        fennow = SpectrometerChannelInfoFennow(channel);
        ulvo = UlvoSpectrum(channel);
        // The certificate is bound to a new Java object so SpectrumCertificate_Create_2 has a
        // bound source to copy.
        Global c(newJava((kProcessing + "SpectrumCertificate").c_str()));
        certificate.setObjectFirstTime(c.o);
    }
};

// What a new proxy must hold: nothing, the object its own Java constructor made, or the same
// object as its source.
enum class Binds { Nothing, NewObject, SourceObject };

struct CtorCase {
    const char* what;
    std::function<BaseJavaClass*()> make;
    int attaches, detaches;  // of the calling thread, during construction
    int javaObjects;         // Java constructors run
    Binds binds;
    const BaseJavaClass* source;  // for Binds::SourceObject
    std::string classPath;        // the most-derived level's
};

TEST(SpectraConstruction, EachConstructorKindAttachesCreatesAndBindsAsItsLevelsRequire) {
    Records r;
    const std::string spectrum = kSpectra + "Spectrum", info = kSpectra + "SpectrometerInfo",
                      channel = kSpectra + "SpectrometerChannelInfo", fennow = kSpectra + "SpectrometerChannelInfoFennow",
                      ulvo = kSpectra + "UlvoSpectrum", annotated = kSpectra + "AnnotatedSpectrum",
                      exposure = kSpectra + "SpectrometerExposure", node = kProcessing + "NodeGraphCertificate",
                      certificate = kProcessing + "SpectrumCertificate";
    // Levels add attachments. Spectrum, with one level, keeps 1. SpectrometerChannelInfo keeps 2.
    // SpectrometerChannelInfoFennow and UlvoSpectrum keep 3. A copy adds exactly one detach, e.g.
    // the Fennow copy gives 3 attaches and 1 detach.
    const Binds N = Binds::Nothing, C = Binds::NewObject, S = Binds::SourceObject;
    // Plain default constructors keep one attachment per level; mirrors of Java
    // constructors create and keep theirs; copies end only their own level's.
    const std::vector<CtorCase> cases = {
        {"Spectrum()", [] { return new Spectrum(); }, 1, 0, 0, N, nullptr, spectrum},
        {"Spectrum(int, int)", [] { return new Spectrum(6, 5); }, 1, 0, 1, C, nullptr, spectrum},
        {"Spectrum_Create_2", [&] { return Spectrum_Create_2(&r.values, &r.empty); }, 1, 0, 1, C, nullptr, spectrum},
        {"Spectrum copy", [&] { return new Spectrum(r.spectrum); }, 1, 1, 0, S, &r.spectrum, spectrum},
        {"SpectrometerInfo_Create", [] { return SpectrometerInfo_Create(); }, 1, 0, 0, N, nullptr, info},
        {"SpectrometerInfo_Create_1", [&] { return SpectrometerInfo_Create_1(&r.info); }, 1, 1, 0, S, &r.info, info},
        {"SpectrometerChannelInfo()", [] { return new SpectrometerChannelInfo(); }, 2, 0, 0, N, nullptr, channel},
        {"SpectrometerChannelInfo_Create_1", [&] { return SpectrometerChannelInfo_Create_1(&r.channel); }, 2, 1, 0, S,
         &r.channel, channel},
        {"SpectrometerChannelInfo_Create_2", [&] { return SpectrometerChannelInfo_Create_2(&r.info); }, 2, 0, 1, C,
         nullptr, channel},
        {"SpectrometerChannelInfo_Create_3",
         [&] { return SpectrometerChannelInfo_Create_3(&r.info, &r.values, 1, 1, &r.coefficients, 0.5, 0, 2, 3); }, 2, 0,
         1, C, nullptr, channel},
        {"SpectrometerChannelInfoFennow_Create", [] { return SpectrometerChannelInfoFennow_Create(); }, 3, 0, 0, N,
         nullptr, fennow},
        {"SpectrometerChannelInfoFennow_Create_1 (from a channel, not a copy)",
         [&] { return SpectrometerChannelInfoFennow_Create_1(&r.channel); }, 3, 0, 1, C, nullptr, fennow},
        {"SpectrometerChannelInfoFennow_Create_4",
         [&] {
             return SpectrometerChannelInfoFennow_Create_4(&r.info, &r.values, 1, 1, &r.coefficients, 0.5, 0, 2, 3,
                                                           &r.user);
         },
         3, 0, 1, C, nullptr, fennow},
        {"SpectrometerChannelInfoFennow copy", [&] { return new SpectrometerChannelInfoFennow(r.fennow); }, 3, 1, 0, S,
         &r.fennow, fennow},
        {"UlvoSpectrum_Create", [] { return UlvoSpectrum_Create(); }, 3, 0, 0, N, nullptr, ulvo},
        {"UlvoSpectrum_Create_1", [&] { return UlvoSpectrum_Create_1(&r.ulvo); }, 3, 1, 0, S, &r.ulvo, ulvo},
        {"UlvoSpectrum_Create_2", [&] { return UlvoSpectrum_Create_2(&r.channel); }, 3, 0, 1, C, nullptr, ulvo},
        {"AnnotatedSpectrum_Create", [] { return AnnotatedSpectrum_Create(); }, 1, 0, 0, N, nullptr, annotated},
        {"SpectrometerExposure() on EventObject", [] { return new SpectrometerExposure(); }, 1, 0, 0, N, nullptr,
         exposure},
        {"SpectrometerExposure_Create_1", [&] { return SpectrometerExposure_Create_1(&r.imageable); }, 1, 0, 1, C,
         nullptr, exposure},
        {"NodeGraphCertificate_Create", [] { return NodeGraphCertificate_Create(); }, 1, 0, 0, N, nullptr, node},
        {"NodeGraphCertificate_Create_1", [] { return NodeGraphCertificate_Create_1(1); }, 1, 0, 1, C, nullptr, node},
        {"SpectrumCertificate_Create", [] { return SpectrumCertificate_Create(); }, 2, 0, 0, N, nullptr, certificate},
        {"SpectrumCertificate_Create_2", [&] { return SpectrumCertificate_Create_2(&r.certificate); }, 2, 1, 0, S,
         &r.certificate, certificate},
        {"ExposureImageable_Create", [] { return ExposureImageable_Create(); }, 1, 0, 0, N, nullptr,
         kInterfaces + "ExposureImageable"},
        {"ConfigureFromFile_Create (no members)", [] { return ConfigureFromFile_Create(); }, 1, 0, 0, N, nullptr,
         kInterfaces + "ConfigureFromFile"},
        {"FeatureListener()", [] { return new FeatureListener(); }, 1, 0, 0, N, nullptr,
         kInterfaces + "FeatureListener"},
        {"GUIProvider_Create", [] { return GUIProvider_Create(); }, 1, 0, 0, N, nullptr, kInterfaces + "GUIProvider"},
    };
    for (const CtorCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the log here keeps the Records setup's constructors out of the <init> count.
        CallLog::clear();
        // Thread attach and detach totals are cumulative, so each case measures their difference
        // around its own construction.
        const long long attaches = JNIBridge::threadAttachCalls(), detaches = JNIBridge::threadDetachCalls();
        std::unique_ptr<BaseJavaClass> made(c.make());
        const long long attached = JNIBridge::threadAttachCalls() - attaches,
                        detached = JNIBridge::threadDetachCalls() - detaches;
        ASSERT_NE(made, nullptr) << Ulvo_getLastError();
        EXPECT_EQ(attached, c.attaches);
        EXPECT_EQ(detached, c.detaches);
        EXPECT_EQ(CallLog::count("<init>"), c.javaObjects);
        EXPECT_EQ(made->getClassPath(), c.classPath);
        EXPECT_NE(made->getJavaClass(), nullptr);
        switch (c.binds) {
        case Binds::Nothing:
            EXPECT_EQ(made->getObject(), nullptr);
            break;
        case Binds::NewObject:
            ASSERT_NE(made->getObject(), nullptr);
            // The newest logged call must be the constructor that made this very object.
            EXPECT_TRUE(isLastSelf(made->getObject())) << "bound to the object its Java constructor made";
            break;
        case Binds::SourceObject:
            ASSERT_NE(made->getObject(), nullptr);
            EXPECT_TRUE(same(made->getObject(), c.source->getObject()));
            // The copy is destroyed first, so the next check shows the source's binding outlived
            // it.
            made.reset();
            EXPECT_NE(c.source->getObject(), nullptr) << "destroying the copy leaves the source bound";
            break;
        }
    }
}

struct ResultCase {
    const char* what;
    const char* member;       // the Java method scripted to answer
    std::string resultClass;  // class of the object it answers with
    int javaObjectsPerCall;   // made by the default construction of the result
    std::function<jobject()> call;  // the bound result's object (a global reference)
};

TEST(SpectraResults, ClassTypedResultsHoldWhatJavaReturnedNotWhatTheirConstructionMade) {
    Records r;
    // A bound AnnotatedSpectrum whose getAcquisitionTime serves the flat case below.
    AnnotatedSpectrum annotated(r.values, r.values, 1, 2, 0, r.stamp, 3, 4, 0, 1, 0, 1, r.user, 5, r.user);
    // Out-handles are created once and reused. Each call rebinds them to whatever Java returned.
    Coefficients* coefficientsOut = Coefficients_Create();
    HighResTimeStamp* stampOut = HighResTimeStamp_Create();
    UlvoSpectrum* ulvoOut = UlvoSpectrum_Create();
    Vector vectorOut;
    const std::string coefficients = "com/corvane/ulvodriver/spectrometer/Coefficients",
                      stamp = "com/corvane/highrestiming/HighResTimeStamp";
    const std::vector<ResultCase> cases = {
        {"SpectrometerChannelInfo::getChannelCoefficients", "getChannelCoefficients", coefficients, 1,
         [&] { return global(r.channel.getChannelCoefficients().getObject()); }},
        {"SpectrometerChannelInfo_getChannelCoefficients", "getChannelCoefficients", coefficients, 1,
         [&] {
             SpectrometerChannelInfo_getChannelCoefficients(&r.channel, coefficientsOut);
             return global(coefficientsOut->getObject());
         }},
        {"UlvoSpectrum::getAcquisitionTime", "getAcquisitionTime", stamp, 1,
         [&] { return global(r.ulvo.getAcquisitionTime().getObject()); }},
        {"AnnotatedSpectrum_getAcquisitionTime", "getAcquisitionTime", stamp, 1,
         [&] {
             AnnotatedSpectrum_getAcquisitionTime(&annotated, stampOut);
             return global(stampOut->getObject());
         }},
        {"SpectrumCertificate::getTimestamp", "getTimestamp", stamp, 1,
         [&] { return global(r.certificate.getTimestamp().getObject()); }},
        {"SpectrumCertificate_getTimestamp", "getTimestamp", stamp, 1,
         [&] {
             SpectrumCertificate_getTimestamp(&r.certificate, stampOut);
             return global(stampOut->getObject());
         }},
        {"UlvoSpectrum_getCopyWithUniqueCertificates", "getCopyWithUniqueCertificates", kSpectra + "UlvoSpectrum", 0,
         [&] {
             UlvoSpectrum_getCopyWithUniqueCertificates(&r.ulvo, ulvoOut);
             return global(ulvoOut->getObject());
         }},
        {"UlvoSpectrum_getCertificates", "getCertificates", "java/util/Vector", 0,
         [&] {
             UlvoSpectrum_getCertificates(&r.ulvo, &vectorOut);
             return global(vectorOut.getObject());
         }},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.what);
        CallLog::clear();
        // A fresh answer object for each case, so the identity check separates it from any Java
        // object the result's default construction made.
        Global answer(newJava(c.resultClass.c_str()));
        willReturn(c.member, answer.o);
        const int before = CallLog::count("<init>");
        Global result(c.call());
        // Coefficients and HighResTimeStamp results run one Java constructor while
        // default-constructing, in both the C++ and the flat form. UlvoSpectrum and Vector results
        // run none.
        EXPECT_EQ(CallLog::count("<init>") - before, c.javaObjectsPerCall);
        // Exactly one call to the scripted member, so the result was not fetched twice.
        EXPECT_EQ(CallLog::count(c.member), 1);
        EXPECT_TRUE(same(result.o, answer.o)) << Ulvo_getLastError();
    }
    // After rebinding, ulvoOut holds the returned copy, not the receiver's own spectrum.
    EXPECT_FALSE(same(ulvoOut->getObject(), r.ulvo.getObject())) << "the receiver keeps its own spectrum";
    UlvoSpectrum_Destroy(ulvoOut);
    HighResTimeStamp_Destroy(stampOut);
    Coefficients_Destroy(coefficientsOut);
}

struct ArgCase {
    const char* what;
    std::function<BaseJavaClass*()> call;  // a made object to destroy, or null
    std::string recorded;                  // as the stand-in recorded the call
};

// Each flat call's logged arguments are compared in order after identities are stripped. Shorts
// map to booleans by being non-zero.
TEST(SpectraArguments, ArgumentsArriveInSignatureOrderAndNonZeroShortsAsTrue) {
    Records r;
    // Built from an unbound ExposureImageable, so its Java constructor receives null.
    SpectrometerExposure exposure(r.imageable);
    const std::vector<ArgCase> cases = {
        {"UlvoSpectrum_Create_3",
         [&] {
             // The shorts 256, -32768 and -1 become true and 0 becomes false. Plain ints such as
             // 8, 9 and 11 pass unchanged.
             return UlvoSpectrum_Create_3(&r.channel, &r.values, 256, 8, &r.stamp, 9, 10, 0, -32768, 1, 0, 11, -1,
                                          &r.user);
         },
         "<init>(SpectrometerChannelInfo, [1.5, 2.5], true, 8, HighResTimeStamp, 9, 10, false, true, true, false, 11, "
         "true, \"user\")"},
        {"AnnotatedSpectrum_Create_1",
         [&] {
             // The serial string lives only for this call. Its text reaches the log as "S123".
             JString serial("S123");
             return AnnotatedSpectrum_Create_1(&r.empty, &r.values, 512, 2, 0, &r.stamp, 3, 4, 1, 0, 2, 0, &serial, 5,
                                               &r.user);
         },
         "<init>([], [1.5, 2.5], true, 2, false, HighResTimeStamp, 3, 4, true, false, true, false, \"S123\", 5, "
         "\"user\")"},
        {"SpectrometerChannelInfoFennow_Create_4",
         [&] {
             return SpectrometerChannelInfoFennow_Create_4(&r.info, &r.values, 3, 256, &r.coefficients, 0.25, 0, 5, 6,
                                                           &r.user);
         },
         "<init>(SpectrometerInfo, [1.5, 2.5], 3, true, Coefficients, 0.25, false, 5, 6, \"user\")"},
        {"Spectrum_Create_2 passes copies",
         [&] {
             // The change to a comes after the call, so the logged values show what Java received
             // at call time.
             DoubleArray a(r.two, 2);
             Spectrum* s = Spectrum_Create_2(&a, &r.empty);
             a.getDoubleValues()[0] = 99;  // after the call: does not reach Java
             return s;
         },
         "<init>([1.5, 2.5], [])"},
        {"NodeGraphCertificate_Create_1(256)", [] { return NodeGraphCertificate_Create_1(256); }, "<init>(true)"},
        {"NodeGraphCertificate_Create_1(0)", [] { return NodeGraphCertificate_Create_1(0); }, "<init>(false)"},
        {"Spectrum_setSaturated(-32768)",
         [&]() -> BaseJavaClass* {
             // -32768 is the lowest short value, and being non-zero it arrives as true.
             Spectrum_setSaturated(&r.spectrum, -32768);
             return nullptr;
         },
         "setSaturated(true)"},
        {"SpectrometerExposure_setShutterState(-5)",
         [&]() -> BaseJavaClass* {
             SpectrometerExposure_setShutterState(&exposure, -5);
             return nullptr;
         },
         "setShutterState(-5)"},
        {"SpectrometerExposure_setExposuresToAverage(-300)",
         [&]() -> BaseJavaClass* {
             SpectrometerExposure_setExposuresToAverage(&exposure, -300);
             return nullptr;
         },
         "setExposuresToAverage(-300)"},
    };
    for (const ArgCase& c : cases) {
        SCOPED_TRACE(c.what);
        CallLog::clear();
        // Created objects are destroyed at the end of each pass. Setter cases return null, which
        // unique_ptr ignores.
        std::unique_ptr<BaseJavaClass> made(c.call());
        EXPECT_EQ(lastCall(), c.recorded) << Ulvo_getLastError();
    }
}

TEST(SpectraChain, BaseLevelFlatFunctionsServeADerivedHandleAndAnyLevelDestroysItWhole) {
    SpectrometerInfo* info = SpectrometerInfo_Create();
    Global javaInfo(newJava((kSpectra + "SpectrometerInfo").c_str()));
    // The handle starts unbound and is given a fresh Java object, so Create_2 has a bound info to
    // build from.
    info->setObjectFirstTime(javaInfo.o);
    // The global-reference baseline is taken after info is bound. Creating and destroying fennow
    // must leave the count unchanged.
    const long long refs = JNIBridge::liveGlobalRefs();

    // Create_2 builds a new Java channel from info, so the two handles hold different objects.
    SpectrometerChannelInfoFennow* fennow = SpectrometerChannelInfoFennow_Create_2(info);
    ASSERT_NE(fennow, nullptr) << Ulvo_getLastError();
    EXPECT_FALSE(same(fennow->getObject(), info->getObject()));
    CallLog::clear();
    Global four(boxedInt(4));
    willReturn("getSpectrometerNumberOfChannels", four.o);
    // A base-level flat function called on a derived handle must run on that handle's own object.
    // The boxed 4 comes back as the int 4.
    EXPECT_EQ(SpectrometerInfo_getSpectrometerNumberOfChannels(fennow), 4);
    EXPECT_TRUE(isLastSelf(fennow->getObject()));
    SpectrometerChannelInfo_setChannelNumber(fennow, 2);
    EXPECT_EQ(CallLog::last(), "setChannelNumber(2)");
    EXPECT_TRUE(isLastSelf(fennow->getObject()));

    // Destroying through the base level's function releases the references held by all three
    // levels.
    SpectrometerInfo_Destroy(fennow);
    EXPECT_EQ(JNIBridge::liveGlobalRefs(), refs) << "every level's references released";
    SpectrometerInfo_Destroy(info);
}

TEST(SpectraFlat, CertificateCopyIsNumberTwoAndArrayDescriptorNamesTheInterface) {
    // RTLD_DEFAULT searches every symbol already loaded into the process. A null result means no
    // such exported function exists.
    EXPECT_NE(dlsym(RTLD_DEFAULT, "SpectrumCertificate_Create"), nullptr);
    EXPECT_NE(dlsym(RTLD_DEFAULT, "SpectrumCertificate_Create_2"), nullptr);
    // The copy takes number 2, and number 1 is left unused.
    EXPECT_EQ(dlsym(RTLD_DEFAULT, "SpectrumCertificate_Create_1"), nullptr) << "number 1 is not used";
    EXPECT_NE(dlsym(RTLD_DEFAULT, "NodeGraphCertificate_Create_1"), nullptr);
    EXPECT_EQ(dlsym(RTLD_DEFAULT, "NodeGraphCertificate_Create_2"), nullptr) << "no flat copy";
    // The descriptor names the GUIProvider interface itself.
    EXPECT_STREQ(GUIProviderArray::getClassDescriptor(), "Lcom/corvane/ulvodriver/interfaces/GUIProvider;");
}

}  // namespace
