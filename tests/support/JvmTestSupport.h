// Helpers of the tests that embed the Java virtual machine: the Java-side call
// recorder of the stand-in driver, the simulation settings, and the counters
// the stability tests read.
#pragma once

#include <jni.h>

#include <string>

namespace testing_support {

// The calling thread's environment (attaches through the bridge).
JNIEnv* env();

// Calls a static Java method by name; throws ulvo::JavaException when it throws.
jobject callStaticObject(const char* cls, const char* name, const char* sig, ...);
int callStaticInt(const char* cls, const char* name, const char* sig, ...);
void callStaticVoid(const char* cls, const char* name, const char* sig, ...);
std::string toString(jobject o);  // String.valueOf(o)
std::string javaString(jstring s);

// The stand-in's call recorder.
struct CallLog {
    static void clear();
    static std::string last();          // "member(arg, ...)"
    static std::string lastMember();
    static int count(const char* member);
    static int size();
    // Global references of the last call's result and arguments (release with DeleteGlobalRef).
    static jobject lastResult();
    static jobject lastSelf();
    static jobject lastArg(int i);
    // The same for the newest call of one member, also when other calls (such
    // as constructions of result objects) followed it.
    static jobject selfOf(const char* member);
    static jobject argOf(const char* member, int i);
    static jobject resultOf(const char* member);
};

// Switches the stand-in's plain answers on while it lives: its plain classes
// then record their calls and answer scripted or distinctive values instead
// of failing as not simulated.  For a test that checks proxies over plain
// stand-ins in a program that otherwise meets the stand-in as users do (a
// whole program is switched with ulvo_add_jvm_test's PLAIN_ANSWERS).
class PlainAnswers {
public:
    PlainAnswers();
    ~PlainAnswers();
    PlainAnswers(const PlainAnswers&) = delete;
    PlainAnswers& operator=(const PlainAnswers&) = delete;

private:
    bool before_;
};

// Number of simulated spectrometers for Wrapper objects opened afterwards.
void setSimulatedSpectrometers(int n);
void resetSimulation();

// JNI global references the virtual machine holds right now (counted through
// JVMTI heap roots), or -1 when JVMTI is unavailable.
long long jvmGlobalRefCount();
// Resident set size of the process in KiB.
long rssKiB();

}  // namespace testing_support
