/*
 * Wraps JNI calls for the tests: callStaticObject, callStaticInt and callStaticVoid resolve a
 * static method, pass their variadic arguments as a va_list and turn a pending Java exception into
 * ulvo::JavaException. CallLog, PlainAnswers and the simulation setters are thin calls to static
 * methods of the Java recorder, switch and simulation classes. Object results come back as global
 * references that the caller must delete. jvmGlobalRefCount and rssKiB read process-wide counters
 * and give -1 when they cannot.
 */
#include "JvmTestSupport.h"

#include <jvmti.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "EnvWrapper.h"
#include "JNIBridge.h"
#include "UlvoErrors.h"

namespace testing_support {

namespace {
const char* kCallLog = "com/corvane/standin/CallLog";
const char* kSimulation = "com/corvane/standin/device/Simulation";

jclass findClass(JNIEnv* e, const char* cls) { return EnvWrapper::shared()->FindClass(e, cls); }
}  // namespace

// JNIEnv is per thread, so every helper below fetches it again rather than caching one.
JNIEnv* env() { return EnvWrapper::shared()->AttachCurrentThread(); }

namespace {
// Resolves a static method, lets call make the call, releases the class and
// turns a Java exception into ulvo::JavaException.
template <typename Call>
auto withStaticMethod(const char* cls, const char* name, const char* sig, Call call) {
    JNIEnv* e = env();
    jclass c = findClass(e, cls);
    jmethodID id = EnvWrapper::shared()->GetStaticMethodID(e, c, name, sig);
    auto result = call(e, c, id);
    // The class reference is released before checkJava, which throws on a pending exception, so it
    // is freed whether or not the Java call threw.
    e->DeleteLocalRef(c);
    ulvo::checkJava(e);
    return result;
}
}  // namespace

jobject callStaticObject(const char* cls, const char* name, const char* sig, ...) {
    va_list ap;
    va_start(ap, sig);
    // ap is captured by reference and consumed inside the lambda; va_end runs after
    // withStaticMethod returns.
    jobject r = withStaticMethod(cls, name, sig, [&](JNIEnv* e, jclass c, jmethodID id) {
        return e->CallStaticObjectMethodV(c, id, ap);
    });
    va_end(ap);
    JNIEnv* e = env();
    // The local result is promoted to a global reference that the caller must delete; a null
    // result stays null and no global reference is made.
    jobject g = r ? e->NewGlobalRef(r) : nullptr;
    e->DeleteLocalRef(r);
    return g;
}

int callStaticInt(const char* cls, const char* name, const char* sig, ...) {
    va_list ap;
    va_start(ap, sig);
    jint r = withStaticMethod(cls, name, sig, [&](JNIEnv* e, jclass c, jmethodID id) {
        return e->CallStaticIntMethodV(c, id, ap);
    });
    va_end(ap);
    return r;
}

void callStaticVoid(const char* cls, const char* name, const char* sig, ...) {
    va_list ap;
    va_start(ap, sig);
    withStaticMethod(cls, name, sig, [&](JNIEnv* e, jclass c, jmethodID id) {
        e->CallStaticVoidMethodV(c, id, ap);
        return 0;
    });
    va_end(ap);
}

std::string javaString(jstring s) {
    // A null string reads as the text "<null>"; the modified UTF-8 chars are copied into out
    // before they are released.
    if (!s) return "<null>";
    JNIEnv* e = env();
    const char* chars = e->GetStringUTFChars(s, nullptr);
    std::string out(chars);
    e->ReleaseStringUTFChars(s, chars);
    return out;
}

std::string toString(jobject o) {
    jobject s = callStaticObject("java/lang/String", "valueOf", "(Ljava/lang/Object;)Ljava/lang/String;", o);
    std::string out = javaString(static_cast<jstring>(s));
    env()->DeleteGlobalRef(s);
    return out;
}

static std::string stringResult(const char* name) {
    jobject s = callStaticObject(kCallLog, name, "()Ljava/lang/String;");
    std::string out = javaString(static_cast<jstring>(s));
    // Frees the global reference only when the method returned a string.
    if (s) env()->DeleteGlobalRef(s);
    return out;
}

void CallLog::clear() { callStaticVoid(kCallLog, "clear", "()V"); }
std::string CallLog::last() { return stringResult("last"); }
std::string CallLog::lastMember() { return stringResult("lastMember"); }
int CallLog::count(const char* member) {
    JNIEnv* e = env();
    // The member name goes to Java as a new string, which is released once count returns.
    jstring m = e->NewStringUTF(member);
    int n = callStaticInt(kCallLog, "count", "(Ljava/lang/String;)I", m);
    e->DeleteLocalRef(m);
    return n;
}
int CallLog::size() { return callStaticInt(kCallLog, "size", "()I"); }
namespace {
jobject element(jobject array, int i);
}
jobject CallLog::lastResult() { return callStaticObject(kCallLog, "lastResult", "()Ljava/lang/Object;"); }
jobject CallLog::lastSelf() { return callStaticObject(kCallLog, "lastSelf", "()Ljava/lang/Object;"); }
// The whole argument array is fetched and handed to element, which deletes it after taking element
// i.
jobject CallLog::lastArg(int i) { return element(callStaticObject(kCallLog, "lastArgs", "()[Ljava/lang/Object;"), i); }

namespace {
jobject ofMember(const char* method, const char* sig, const char* member) {
    JNIEnv* e = env();
    jstring m = e->NewStringUTF(member);
    jobject r = callStaticObject(kCallLog, method, sig, m);
    e->DeleteLocalRef(m);
    return r;
}
// Takes ownership of array. Element i becomes a new global reference (a null element stays null)
// and the array's reference is deleted. An index outside the array raises a Java exception, which
// checkJava turns into ulvo::JavaException.
jobject element(jobject array, int i) {
    JNIEnv* e = env();
    jobject a = e->GetObjectArrayElement(static_cast<jobjectArray>(array), i);
    ulvo::checkJava(e);
    jobject g = a ? e->NewGlobalRef(a) : nullptr;
    e->DeleteLocalRef(a);
    e->DeleteGlobalRef(array);
    return g;
}
}  // namespace

jobject CallLog::selfOf(const char* member) {
    return ofMember("selfOf", "(Ljava/lang/String;)Ljava/lang/Object;", member);
}
jobject CallLog::resultOf(const char* member) {
    return ofMember("resultOf", "(Ljava/lang/String;)Ljava/lang/Object;", member);
}
jobject CallLog::argOf(const char* member, int i) {
    return element(ofMember("argsOf", "(Ljava/lang/String;)[Ljava/lang/Object;", member), i);
}

namespace {
const char* kStandIns = "com/corvane/standin/StandIns";

void setPlainAnswers(bool on) {
    callStaticVoid(kStandIns, "setPlainAnswers", "(Z)V", static_cast<jboolean>(on ? JNI_TRUE : JNI_FALSE));
}
}  // namespace

// Reads the current switch value before turning it on, so the destructor restores that value
// rather than always switching it off.
PlainAnswers::PlainAnswers()
    : before_(withStaticMethod(kStandIns, "plainAnswers", "()Z", [](JNIEnv* e, jclass c, jmethodID id) {
          return e->CallStaticBooleanMethod(c, id) == JNI_TRUE;
      })) {
    setPlainAnswers(true);
}

PlainAnswers::~PlainAnswers() { setPlainAnswers(before_); }

void setSimulatedSpectrometers(int n) { callStaticVoid(kSimulation, "setSpectrometerCount", "(I)V", n); }
void resetSimulation() { callStaticVoid(kSimulation, "reset", "()V"); }

namespace {
// JVMTI calls this once per reference it reports; only JNI global roots add to the long long that
// user points at.
jint JNICALL countRoot(jvmtiHeapReferenceKind kind, const jvmtiHeapReferenceInfo*, jlong, jlong, jlong, jlong*,
                       jlong*, jint, void* user) {
    // Returning 0 rather than JVMTI_VISIT_OBJECTS keeps the walk from descending into objects.
    if (kind == JVMTI_HEAP_REFERENCE_JNI_GLOBAL) ++*static_cast<long long*>(user);
    // Count roots only: do not follow references into the heap.
    return 0;
}
}  // namespace

long long jvmGlobalRefCount() {
    JavaVM* vm = JNIBridge::getInstance()->getJavaVM();
    jvmtiEnv* ti = nullptr;
    // Gives -1 when the VM offers no JVMTI 1.2 environment.
    if (vm->GetEnv(reinterpret_cast<void**>(&ti), JVMTI_VERSION_1_2) != JNI_OK) return -1;
    jvmtiCapabilities caps{};
    // FollowReferences requires the can_tag_objects capability.
    caps.can_tag_objects = 1;
    if (ti->AddCapabilities(&caps) != JVMTI_ERROR_NONE) return -1;
    jvmtiHeapCallbacks callbacks{};
    callbacks.heap_reference_callback = countRoot;
    long long count = 0;
    // With no initial object the walk starts from the heap roots, so count ends as the number of
    // JNI global roots.
    jvmtiError err = ti->FollowReferences(0, nullptr, nullptr, &callbacks, &count);
    ti->DisposeEnvironment();
    return err == JVMTI_ERROR_NONE ? count : -1;
}

// Scans /proc/self/status for the line that begins "VmRSS:". stol skips the spaces after the tag
// and stops at the unit, so "VmRSS:   51200 kB" gives 51200. Gives -1 when the file or the line is
// absent.
long rssKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

}  // namespace testing_support
