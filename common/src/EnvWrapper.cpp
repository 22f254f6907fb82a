/*
 * Wraps JNI calls so that failures surface as C++ exceptions: a pending Java exception becomes a
 * JavaException carrying its class name, message and stack trace, and a lookup that fails without
 * one becomes a RuntimeError. One process-wide instance reaches the VM through
 * JNIBridge::getJavaVM. AttachCall and DetachCurrentThread count calls in the thread's
 * ThreadState, and attach an unknown thread as a named daemon. NewGlobalRef and ReleaseGlobalRef
 * report each reference to countGlobalRefs, so that liveGlobalRefs can total them across threads.
 */
#include "EnvWrapper.h"

#include <pthread.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "JNIBridge.h"
#include "JavaConvert.h"
#include "ThreadState.h"
#include "UlvoErrors.h"

namespace ulvo {
namespace {

// Keeps a local frame for the duration of the exception conversion.
struct Frame {
    JNIEnv* env;
    bool ok;
    // ok records whether the frame was pushed, and the destructor pops it only then; popping with
    // nullptr frees every local reference made inside it.
    explicit Frame(JNIEnv* e) : env(e), ok(e->PushLocalFrame(16) == 0) {}
    ~Frame() {
        if (ok) env->PopLocalFrame(nullptr);
    }
};

// The text of s through the bridge's one conversion; "" when it fails.
std::string javaString(JNIEnv* env, jstring s) {
    // A null string gives "" without touching the environment.
    if (!s) return std::string();
    try {
        JString out;
        conv::fromJava(env, s, out);
        return out.str();
    } catch (...) {
        // The conversion may leave a Java exception pending; it is cleared so that the caller's
        // next JNI call is allowed.
        env->ExceptionClear();
        return std::string();
    }
}

// Calls a String-returning no-argument method; "" when it fails.
std::string callString(JNIEnv* env, jobject obj, jclass cls, const char* name) {
    jmethodID id = env->GetMethodID(cls, name, "()Ljava/lang/String;");
    if (!id) {
        env->ExceptionClear();
        return std::string();
    }
    auto s = static_cast<jstring>(env->CallObjectMethod(obj, id));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return std::string();
    }
    return javaString(env, s);
}

// Builds the text that printStackTrace writes by printing into a PrintWriter over a StringWriter
// and reading the StringWriter's toString; any step that fails clears the pending exception and
// gives "".
std::string stackTraceOf(JNIEnv* env, jthrowable t) {
    jclass swClass = env->FindClass("java/io/StringWriter");
    // PrintWriter is looked up only when StringWriter was found, so no JNI call is made while the
    // first failure is still pending.
    jclass pwClass = swClass ? env->FindClass("java/io/PrintWriter") : nullptr;
    if (!swClass || !pwClass) {
        env->ExceptionClear();
        return std::string();
    }
    jmethodID swInit = env->GetMethodID(swClass, "<init>", "()V");
    jmethodID pwInit = env->GetMethodID(pwClass, "<init>", "(Ljava/io/Writer;)V");
    // printStackTrace is looked up on the throwable's runtime class.
    jmethodID print = env->GetMethodID(env->GetObjectClass(t), "printStackTrace", "(Ljava/io/PrintWriter;)V");
    if (!swInit || !pwInit || !print) {
        env->ExceptionClear();
        return std::string();
    }
    jobject sw = env->NewObject(swClass, swInit);
    jobject pw = sw ? env->NewObject(pwClass, pwInit, sw) : nullptr;
    if (!pw) {
        env->ExceptionClear();
        return std::string();
    }
    env->CallVoidMethod(t, print, pw);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return std::string();
    }
    return callString(env, sw, swClass, "toString");
}

}  // namespace

void throwPendingJavaException(JNIEnv* env, const char* context) {
    // The throwable is taken and cleared before any other JNI call, since most of them may not run
    // with an exception pending; it is made outside the frame, so it outlives the pop and is
    // deleted by hand below.
    jthrowable t = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string cls, msg, trace;
    {
        Frame frame(env);
        if (t) {
            jclass tClass = env->GetObjectClass(t);
            jclass classClass = env->FindClass("java/lang/Class");
            if (classClass) cls = callString(env, tClass, classClass, "getName");
            // Cleared after each step, so that a failed getName does not stop getMessage or the
            // stack trace.
            env->ExceptionClear();
            jclass throwable = env->FindClass("java/lang/Throwable");
            if (throwable) msg = callString(env, t, throwable, "getMessage");
            env->ExceptionClear();
            trace = stackTraceOf(env, t);
        }
    }
    if (t) env->DeleteLocalRef(t);
    // With no pending throwable, or no readable class name, the generic name is used.
    if (cls.empty()) cls = "java.lang.Throwable";
    throw JavaException(cls, msg, trace, context ? std::string(context) : std::string());
}

}  // namespace ulvo

using ulvo::checkJava;
using ulvo::detail::threadState;

EnvWrapper::EnvWrapper(JNIBridge* bridge) : bridge_(bridge) {}
EnvWrapper::~EnvWrapper() = default;

EnvWrapper* EnvWrapper::shared() {
    // Never destroyed: proxies may be used by atexit handlers and static
    // destructors that run after the process's other static objects are gone.
    static EnvWrapper* instance = new EnvWrapper(JNIBridge::getInstance());
    return instance;
}

namespace {
// Attaches the calling thread, or takes the attachment its owner made (a Java
// thread, or the thread that created the machine).
JNIEnv* attach(JNIBridge* bridge, ulvo::detail::ThreadState& ts) {
    JavaVM* vm = bridge->getJavaVM();
    JNIEnv* env = nullptr;
    // JNI_OK means the thread is already attached; attachedByBridge stays false, so endCalls will
    // not detach it.
    jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8);
    if (rc == JNI_OK) {
        ts.env = env;  // attached by its owner (a Java thread, or the creating thread)
        return env;
    }
    if (rc != JNI_EDETACHED) throw ulvo::RuntimeError("unsupported JNI version of the Java virtual machine");

    // Daemon, so that the machine never waits for the caller's threads; named,
    // so that Java thread dumps are readable.
    char name[32];
    // Only the remainder of the thread id is kept, so two threads can share a name; "ulvo-native-"
    // plus at most five digits fits in 32 bytes.
    std::snprintf(name, sizeof name, "ulvo-native-%lu", static_cast<unsigned long>(pthread_self() % 100000));
    JavaVMAttachArgs args{JNI_VERSION_1_8, name, nullptr};
    if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), &args) != JNI_OK)
        throw ulvo::RuntimeError("could not attach the thread to the Java virtual machine");
    ts.env = env;
    // Marks the attachment as the bridge's own, so endCalls detaches it when the thread ends.
    ts.attachedByBridge = true;
    return env;
}
}  // namespace

JNIEnv* EnvWrapper::AttachCurrentThread() { return AttachCall().env; }

EnvWrapper::Call EnvWrapper::AttachCall() {
    auto& ts = threadState();
    ++ts.attachCalls;
    // attach runs only while ts.env is unset, which is on a thread's first call or after endCalls
    // has cleared it.
    JNIEnv* env = ts.env ? ts.env : attach(bridge_, ts);
    // After the thread's state ended, calls are counted: the outermost one's
    // end detaches the thread (ThreadState.h).
    const bool late = ts.ended;
    // A late call begins after the thread's state has ended; the matching DetachCurrentThread
    // lowers lateCalls, and when it reaches zero endCalls detaches the thread.
    if (__builtin_expect(late, 0)) ulvo::detail::beginLateCall(ts);
    return {env, &ts.detachCalls, late};
}

void EnvWrapper::DetachCurrentThread() {
    // Ends one call.  The thread stays attached (an enclosing call may still use
    // the environment); the bridge detaches threads it attached when they end.
    auto& ts = threadState();
    ++ts.detachCalls;
    if (__builtin_expect(ts.lateCalls != 0, 0)) ulvo::detail::endLateCall(ts);
}

jclass EnvWrapper::FindClass(JNIEnv* env, const char* name) {
    // A class path ("a/b/C", the common case) goes as it is; only a
    // descriptor ("La/b/C;") is copied, without its L and ;.
    const char* path = name ? name : "";
    const std::size_t length = std::strlen(path);
    std::string inner;
    // For example, "Ljava/lang/String;" (length 18) becomes "java/lang/String"; requiring more
    // than two characters keeps "L;" as it is instead of turning it into an empty path.
    if (length > 2 && path[0] == 'L' && path[length - 1] == ';') {
        inner.assign(path + 1, length - 2);
        path = inner.c_str();
    }
    jclass cls = env->FindClass(path);
    // A failed lookup always throws, with a context such as "class java/lang/String".
    if (!cls) ulvo::throwPendingJavaException(env, (std::string("class ") + path).c_str());
    return cls;
}

namespace {
[[noreturn]] void lookupFailed(JNIEnv* env, const char* what, const char* name, const char* sig) {
    // The context joins kind, name and signature, e.g. "method run()V"; a pending Java error is
    // converted, otherwise a RuntimeError ending in ": not found" is thrown.
    std::string ctx = std::string(what) + " " + name + sig;
    if (env->ExceptionCheck()) ulvo::throwPendingJavaException(env, ctx.c_str());
    throw ulvo::RuntimeError(ctx + ": not found");
}
}  // namespace

jmethodID EnvWrapper::GetMethodID(JNIEnv* env, jclass cls, const char* name, const char* sig) {
    jmethodID id = env->GetMethodID(cls, name, sig);
    if (!id) lookupFailed(env, "method", name, sig);
    return id;
}

jmethodID EnvWrapper::GetStaticMethodID(JNIEnv* env, jclass cls, const char* name, const char* sig) {
    jmethodID id = env->GetStaticMethodID(cls, name, sig);
    if (!id) lookupFailed(env, "static method", name, sig);
    return id;
}

jfieldID EnvWrapper::GetStaticFieldID(JNIEnv* env, jclass cls, const char* name, const char* sig) {
    jfieldID id = env->GetStaticFieldID(cls, name, sig);
    if (!id) lookupFailed(env, "static field", name, sig);
    return id;
}

// Each accessor passes the environment to checkJava after the JNI call and returns the value only
// once checkJava has returned.
jint EnvWrapper::GetStaticIntField(JNIEnv* env, jclass cls, jfieldID id) {
    jint v = env->GetStaticIntField(cls, id);
    checkJava(env);
    return v;
}
jshort EnvWrapper::GetStaticShortField(JNIEnv* env, jclass cls, jfieldID id) {
    jshort v = env->GetStaticShortField(cls, id);
    checkJava(env);
    return v;
}
jbyte EnvWrapper::GetStaticByteField(JNIEnv* env, jclass cls, jfieldID id) {
    jbyte v = env->GetStaticByteField(cls, id);
    checkJava(env);
    return v;
}

jstring EnvWrapper::NewString(JNIEnv* env, const jchar* units, jsize n) {
    static const jchar none = 0;
    // With n of zero, a pointer to a zero unit is passed instead of units, which may then be null.
    jstring s = env->NewString(n > 0 ? units : &none, n);
    checkJava(env);
    return s;
}
void EnvWrapper::GetStringRegion(JNIEnv* env, jstring s, jsize start, jsize n, jchar* buf) {
    env->GetStringRegion(s, start, n, buf);
    checkJava(env);
}
jstring EnvWrapper::NewStringUTF(JNIEnv* env, const char* text) {
    jstring s = env->NewStringUTF(text ? text : "");
    checkJava(env);
    return s;
}
const char* EnvWrapper::GetStringUTFChars(JNIEnv* env, jstring s) {
    // The returned bytes must be given back through ReleaseStringUTFChars with the same string.
    const char* chars = env->GetStringUTFChars(s, nullptr);
    checkJava(env);
    return chars;
}
void EnvWrapper::ReleaseStringUTFChars(JNIEnv* env, jstring s, const char* chars) {
    env->ReleaseStringUTFChars(s, chars);
}

jobjectArray EnvWrapper::NewObjectArray(JNIEnv* env, jsize n, jclass elementClass, jobject init) {
    jobjectArray a = env->NewObjectArray(n, elementClass, init);
    checkJava(env);
    return a;
}
jobject EnvWrapper::GetObjectArrayElement(JNIEnv* env, jobjectArray a, jsize i) {
    jobject o = env->GetObjectArrayElement(a, i);
    checkJava(env);
    return o;
}
void EnvWrapper::SetObjectArrayElement(JNIEnv* env, jobjectArray a, jsize i, jobject value) {
    env->SetObjectArrayElement(a, i, value);
    checkJava(env);
}

jobject EnvWrapper::NewGlobalRef(JNIEnv* env, jobject obj) {
    // A null object gives null and is not counted; each reference made here adds one to the count
    // that ReleaseGlobalRef lowers.
    if (!obj) return nullptr;
    jobject g = env->NewGlobalRef(obj);
    if (!g) throw ulvo::RuntimeError("the Java virtual machine is out of global references");
    ulvo::detail::countGlobalRefs(1);
    return g;
}

void EnvWrapper::ReleaseGlobalRef(JNIEnv* env, jobject obj) {
    if (!obj) return;
    env->DeleteGlobalRef(obj);
    ulvo::detail::countGlobalRefs(-1);
}

void EnvWrapper::DeleteGlobalRef(JNIEnv* env, jobject obj) {
    if (!obj) return;
    // Only true global references go through ReleaseGlobalRef and its count; weak globals and
    // locals are deleted uncounted, and an invalid reference is left alone.
    switch (env->GetObjectRefType(obj)) {
        case JNIGlobalRefType:
            ReleaseGlobalRef(env, obj);
            break;
        case JNIWeakGlobalRefType:
            env->DeleteWeakGlobalRef(static_cast<jweak>(obj));
            break;
        case JNILocalRefType:
            env->DeleteLocalRef(obj);
            break;
        default:
            break;
    }
}
