// The facade's time stamp and error-code values, the support flag, the socket
// and the driver's test programs: which constructors create a Java object,
// copies that share one, static members that take their Java arguments in
// order whatever the proxy holds, and constants read at construction.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "JvmTestSupport.h"
#include "TestObjects.h"
#include "UlvoDriver.h"
#include "UlvoDriver.hpp"

namespace {

using testing_support::CallLog;
using testing_support::same;
using testing_support::sameAsLogged;
using testing_support::willReturn;

// The call log is cleared before and after each test, so counts and last-call checks see only this
// test's calls.
class FacadeValues : public ::testing::Test {
protected:
    void SetUp() override { CallLog::clear(); }
    void TearDown() override { CallLog::clear(); }
};

// Creating constructors run exactly one Java constructor with the arguments
// as given and leave the thread attached; plain ones bind nothing; copies
// share the Java object and detach.
TEST_F(FacadeValues, ConstructorsCreateBindOrShareAsTheirKindSays) {
    // stamp, code and host are the sources for the copy rows and the socket rows.
    HighResTimeStamp stamp;
    ErrorCode code(3);
    JString host("scope.local");

    struct Row {
        const char* what;
        std::function<BaseJavaClass*()> make;
        // The number of thread detaches the construction is expected to make. Every row expects
        // exactly one attach.
        long long detaches;
        const char* init;                 // the Java constructor's record; null: none runs
        const BaseJavaClass* shares;      // the proxy whose Java object the new one shares
    };
    const std::vector<Row> rows = {
        {"HighResTimeStamp()", [] { return new HighResTimeStamp(); }, 0, "<init>()", nullptr},
        {"HighResTimeStamp_Create", [] { return HighResTimeStamp_Create(); }, 0, "<init>()", nullptr},
        {"HighResTimeStamp(long long, double)", [] { return new HighResTimeStamp(-123456789012345LL, 0.5); }, 0,
         "<init>(-123456789012345, 0.5)", nullptr},
        {"HighResTimeStamp_Create_2", [] { return HighResTimeStamp_Create_2(9007199254740993LL, -2.25); }, 0,
         "<init>(9007199254740993, -2.25)", nullptr},
        {"HighResTimeStamp(const&)", [&] { return new HighResTimeStamp(stamp); }, 1, nullptr, &stamp},
        {"HighResTimeStamp_Create_1", [&] { return HighResTimeStamp_Create_1(&stamp); }, 1, nullptr, &stamp},
        {"ErrorCode()", [] { return new ErrorCode(); }, 0, nullptr, nullptr},
        {"ErrorCode_Create", [] { return ErrorCode_Create(); }, 0, nullptr, nullptr},
        {"ErrorCode(int)", [] { return new ErrorCode(5); }, 0, "<init>(5)", nullptr},
        {"ErrorCode_Create_1", [] { return ErrorCode_Create_1(-1); }, 0, "<init>(-1)", nullptr},
        {"ErrorCode(const&)", [&] { return new ErrorCode(code); }, 1, nullptr, &code},
        {"SupportStatus_Create", [] { return SupportStatus_Create(); }, 0, "<init>()", nullptr},
        {"JSocket_Create", [] { return JSocket_Create(); }, 0, nullptr, nullptr},
        {"JSocket(JString&, int)", [&] { return new JSocket(host, 8080); }, 0, "<init>(\"scope.local\", 8080)",
         nullptr},
        {"JSocket_Create_1", [&] { return JSocket_Create_1(&host, 0); }, 0, "<init>(\"scope.local\", 0)", nullptr},
        {"TestWrapperFeatures_Create", [] { return TestWrapperFeatures_Create(); }, 0, "<init>()", nullptr},
        {"VelmorUSBTest_Create", [] { return VelmorUSBTest_Create(); }, 0, "<init>()", nullptr},
        {"IrradCalTest_Create", [] { return IrradCalTest_Create(); }, 0, "<init>()", nullptr},
        {"GilvetBenchTest_Create", [] { return GilvetBenchTest_Create(); }, 0, "<init>()", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Counts are taken as before-and-after differences, because the log and the counters
        // already hold earlier rows' activity.
        const int inits = CallLog::count("<init>");
        const long long a0 = JNIBridge::threadAttachCalls(), d0 = JNIBridge::threadDetachCalls();
        std::unique_ptr<BaseJavaClass> made(row.make());
        const long long attaches = JNIBridge::threadAttachCalls() - a0;
        const long long detaches = JNIBridge::threadDetachCalls() - d0;
        ASSERT_TRUE(made);
        EXPECT_EQ(attaches, 1);
        EXPECT_EQ(detaches, row.detaches);
        // A row with a constructor record must have run exactly one Java constructor, with exactly
        // those arguments, and the new proxy must be bound to the object that constructor built.
        if (row.init) {
            EXPECT_EQ(CallLog::count("<init>") - inits, 1);
            EXPECT_EQ(CallLog::last(), row.init);
            EXPECT_TRUE(sameAsLogged(CallLog::lastSelf(), made->getObject()));
        } else {
            // With no constructor run, a copy must share its source's Java object and a plain
            // construction must bind nothing.
            EXPECT_EQ(CallLog::count("<init>") - inits, 0);
            if (row.shares) {
                EXPECT_TRUE(same(made->getObject(), row.shares->getObject()));
            } else {
                EXPECT_EQ(made->getObject(), nullptr);
            }
        }
    }
    // Constructing the socket from host leaves host's text as it was.
    EXPECT_STREQ(host.getASCII(), "scope.local") << "the caller keeps its text";
}

// A flat copy is a second handle of the same Java time stamp; either may go first.
TEST_F(FacadeValues, TimeStampCopyHandleOutlivesTheOriginal) {
    // original carries the given values, other serves as the argument, and copy is a second handle
    // to original's Java object.
    HighResTimeStamp* original = HighResTimeStamp_Create_2(1000, 1.0);
    HighResTimeStamp* other = HighResTimeStamp_Create();
    HighResTimeStamp* copy = HighResTimeStamp_Create_1(original);
    // The global reference keeps original's Java object reachable for comparison after the
    // original handle is destroyed.
    jobject obj = testing_support::env()->NewGlobalRef(original->getObject());
    // original goes first, so the call below shows that copy still reaches the shared object.
    HighResTimeStamp_Destroy(original);

    HighResTimeStamp_getMilliTimeDeltaSince(copy, other);
    EXPECT_STREQ(Ulvo_getLastError(), "");
    EXPECT_EQ(CallLog::lastMember(), "getMilliTimeDeltaSince");
    EXPECT_TRUE(sameAsLogged(CallLog::lastSelf(), obj));
    EXPECT_TRUE(sameAsLogged(CallLog::lastArg(0), other->getObject()));

    HighResTimeStamp_Destroy(copy);
    HighResTimeStamp_Destroy(other);
    // Destroying null is accepted for both types.
    HighResTimeStamp_Destroy(nullptr);
    ErrorCode_Destroy(nullptr);
    testing_support::env()->DeleteGlobalRef(obj);
}

// The four static differences call Java on the class with the two given
// stamps in order; the stamp behind the object handle plays no part.
TEST_F(FacadeValues, StaticTimeDeltasPassBothStampsInOrder) {
    HighResTimeStamp* self = HighResTimeStamp_Create();
    HighResTimeStamp* a = HighResTimeStamp_Create_2(1, 0.0);
    HighResTimeStamp* b = HighResTimeStamp_Create_2(2, 0.0);
    using Delta = double (*)(HighResTimeStamp*, HighResTimeStamp*, HighResTimeStamp*);
    struct Row {
        const char* member;
        Delta f;
    };
    const Row rows[] = {
        {"getNanoTimeDelta", HighResTimeStamp_getNanoTimeDelta},
        {"getMicroTimeDelta", HighResTimeStamp_getMicroTimeDelta},
        {"getMilliTimeDelta", HighResTimeStamp_getMilliTimeDelta},
        {"getSecondsTimeDelta", HighResTimeStamp_getSecondsTimeDelta},
    };
    // Each row scripts a different result: 0.125 × -3 gives -0.375, then 1.125, -3.375 and 10.125,
    // all exact in binary. A result left over from the previous row would therefore fail the exact
    // comparison.
    double scripted = 0.125;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.member);
        scripted *= -3;
        // The scripted result is a boxed java.lang.Double. The test drops its own global reference
        // once the script is set.
        jobject boxed = testing_support::callStaticObject("java/lang/Double", "valueOf", "(D)Ljava/lang/Double;",
                                                          scripted);
        willReturn(row.member, boxed);
        testing_support::env()->DeleteGlobalRef(boxed);
        EXPECT_EQ(row.f(self, a, b), scripted);
        EXPECT_EQ(CallLog::lastMember(), row.member);
        // The static call has no receiver, and self's stamp is never passed: arguments 0 and 1 are
        // a and b.
        EXPECT_TRUE(sameAsLogged(CallLog::lastSelf(), nullptr)) << "static: no receiver";
        EXPECT_TRUE(sameAsLogged(CallLog::lastArg(0), a->getObject()));
        EXPECT_TRUE(sameAsLogged(CallLog::lastArg(1), b->getObject()));
    }
    HighResTimeStamp_Destroy(self);
    HighResTimeStamp_Destroy(a);
    HighResTimeStamp_Destroy(b);
}

// Each test program's static main gets a new String[] of the caller's texts,
// an empty one included.
TEST_F(FacadeValues, TestProgramMainGetsTheArguments) {
    TestWrapperFeatures* twf = TestWrapperFeatures_Create();
    VelmorUSBTest* velmor = VelmorUSBTest_Create();
    IrradCalTest* irrad = IrradCalTest_Create();
    GilvetBenchTest* gilvet = GilvetBenchTest_Create();
    const std::vector<std::pair<const char*, std::function<void(JStringArray*)>>> mains = {
        {"TestWrapperFeatures_main", [&](JStringArray* a) { TestWrapperFeatures_main(twf, a); }},
        {"VelmorUSBTest_main", [&](JStringArray* a) { VelmorUSBTest_main(velmor, a); }},
        {"IrradCalTest_main", [&](JStringArray* a) { IrradCalTest_main(irrad, a); }},
        {"GilvetBenchTest_main", [&](JStringArray* a) { GilvetBenchTest_main(gilvet, a); }},
    };
    // n = 0 passes an empty array and n = 2 passes both texts; the same args object goes to every
    // main.
    const char* texts[] = {"-v", "scan 2"};
    for (int n : {0, 2}) {
        JStringArray* args = JStringArray_Create();
        JStringArray_setASCII(args, texts, n);
        for (const auto& m : mains) {
            SCOPED_TRACE(std::string(m.first) + " with " + std::to_string(n) + " texts");
            m.second(args);
            EXPECT_STREQ(Ulvo_getLastError(), "");
            // The log renders the String[] argument as a bracketed, comma-separated list.
            EXPECT_EQ(CallLog::last(), n == 0 ? "main([])" : "main([-v, scan 2])");
            EXPECT_TRUE(sameAsLogged(CallLog::lastSelf(), nullptr)) << "static: no receiver";
        }
        // The call leaves the caller's array as it was.
        EXPECT_EQ(JStringArray_getLength(args), n);
        JStringArray_Destroy(args);
    }
    TestWrapperFeatures_Destroy(twf);
    VelmorUSBTest_Destroy(velmor);
    IrradCalTest_Destroy(irrad);
    GilvetBenchTest_Destroy(gilvet);
}

// The five error constants are read from Java by every constructor, the plain
// one included (ERROR_TRIGGER_MODE has no CODE_ in its name).
TEST_F(FacadeValues, ErrorCodeConstantsAreReadFromJavaAtConstruction) {
    JNIEnv* env = testing_support::env();
    jclass cls = EnvWrapper::shared()->FindClass(env, "com/corvane/ulvodriver/constants/ErrorCode");
    const char* names[] = {"ERROR_CODE_NORMAL", "ERROR_CODE_INTERLOCK", "ERROR_CODE_GATED_MODE", "ERROR_TRIGGER_MODE",
                           "ERROR_CODE_DEEPWELL_MODE"};
    // Each constant is set to -500 - i, both proxies are built, and the originals are restored
    // before checking. Matching values therefore prove the proxies read the constants while being
    // constructed, not when the fields are accessed.
    jint saved[5];
    for (int i = 0; i < 5; ++i) {
        jfieldID f = env->GetStaticFieldID(cls, names[i], "I");
        saved[i] = env->GetStaticIntField(cls, f);
        env->SetStaticIntField(cls, f, -500 - i);
    }
    ErrorCode plain;
    ErrorCode bound(1);
    for (int i = 0; i < 5; ++i) env->SetStaticIntField(cls, env->GetStaticFieldID(cls, names[i], "I"), saved[i]);
    env->DeleteLocalRef(cls);
    for (ErrorCode* c : {&plain, &bound}) {
        EXPECT_EQ(c->ERROR_CODE_NORMAL, -500);
        EXPECT_EQ(c->ERROR_CODE_INTERLOCK, -501);
        EXPECT_EQ(c->ERROR_CODE_GATED_MODE, -502);
        EXPECT_EQ(c->ERROR_TRIGGER_MODE, -503);
        EXPECT_EQ(c->ERROR_CODE_DEEPWELL_MODE, -504);
    }
}

// The misspelt Java name is kept; an empty String[] empties the caller's array.
TEST_F(FacadeValues, ErrorCodeTextsThroughTheFlatInterface) {
    // An error code bound to value 2 is the receiver for both text calls.
    ErrorCode* code = ErrorCode_Create_1(2);
    JNIEnv* env = testing_support::env();

    jstring text = env->NewStringUTF("ignored: interlock");
    willReturn("getIngoreResponse", text);
    env->DeleteLocalRef(text);
    // A stale text in the out-handle shows that the call replaces it with the scripted Java
    // string.
    JString* out = JString_Create_1("stale");
    ErrorCode_getIngoreResponse(code, out);
    EXPECT_EQ(CallLog::last(), "getIngoreResponse()");
    EXPECT_STREQ(JString_getASCII(out), "ignored: interlock");
    JString_Destroy(out);

    jclass stringClass = env->FindClass("java/lang/String");
    // A zero-length String[] as the scripted result checks that the stale two-element array is
    // emptied rather than left as it was.
    jobjectArray none = env->NewObjectArray(0, stringClass, nullptr);
    willReturn("getAllErrorResponses", none);
    env->DeleteLocalRef(none);
    env->DeleteLocalRef(stringClass);
    JStringArray* responses = JStringArray_Create();
    const char* stale[] = {"a", "b"};
    JStringArray_setASCII(responses, stale, 2);
    ErrorCode_getAllErrorResponses(code, responses);
    EXPECT_STREQ(Ulvo_getLastError(), "");
    EXPECT_EQ(JStringArray_getLength(responses), 0);
    JStringArray_Destroy(responses);
    ErrorCode_Destroy(code);
}

}  // namespace
