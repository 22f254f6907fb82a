// JNI environment wrapper: attachment of the calling thread, and the JNI
// functions the proxies use.
//
// Guarantees:
//  - AttachCurrentThread() returns the calling thread's JNIEnv*, attaching the
//    thread (as a daemon) only when it is not attached yet.  It may be called
//    again on an attached thread; attachments nest.
//  - DetachCurrentThread() ends one call.  It never ends an enclosing call's
//    use of the environment: a thread the bridge attached stays attached until
//    it ends, and is detached then.  ReturnCall() ends one call that leaves
//    the thread attached (constructors that create or bind, typed proxy arrays
//    that fill themselves) without counting a detach call.  A call made after
//    the thread's bridge state ended (from a late thread-specific-data
//    destructor) detaches the thread when the outermost such call ends.
//  - A JNI function that can raise a Java exception is checked right after the
//    call; a pending exception is cleared and thrown as ulvo::JavaException.
//  - Every reference these functions return may be released with
//    DeleteGlobalRef, whatever its kind (local or global).  Where the caller
//    knows the kind, DeleteLocalRef and ReleaseGlobalRef release it without
//    asking the machine (which takes a lock that making references takes too).
//
// EnvWrapper holds no state of its own: one instance may be shared by any
// number of objects and threads.
#pragma once

#include <jni.h>

#include "UlvoExport.h"

class JNIBridge;

namespace ulvo {
// Clears the pending Java exception of env and throws it as ulvo::JavaException.
// context, when not null, is added to the text (for example the member looked up).
[[noreturn]] ULVO_EXPORT void throwPendingJavaException(JNIEnv* env, const char* context = nullptr);

inline void checkJava(JNIEnv* env, const char* context = nullptr) {
    if (env->ExceptionCheck()) throwPendingJavaException(env, context);
}

namespace detail {
// Ends a call made after the calling thread's bridge state ended (ThreadState.h).
ULVO_EXPORT void returnAttachedLate();
}  // namespace detail
}  // namespace ulvo

class ULVO_EXPORT EnvWrapper {
public:
    explicit EnvWrapper(JNIBridge* bridge);
    ~EnvWrapper();

    // A process-wide instance, for objects that need no wrapper of their own.
    static EnvWrapper* shared();

    JNIEnv* AttachCurrentThread();
    void DetachCurrentThread();

    // The same pair for one call of a proxy, which reaches the thread's state
    // once: AttachCall is AttachCurrentThread, and hands over where the
    // thread counts its detach calls and whether the call is late (made after
    // the thread's bridge state ended); EndCall ends it as
    // DetachCurrentThread does; ReturnCall ends it leaving the thread attached,
    // counting no detach call.
    struct Call {
        JNIEnv* env;
        long long* detachCalls;
        bool late;
    };
    Call AttachCall();
    static void EndCall(const Call& call) {
        ++*call.detachCalls;
        if (__builtin_expect(call.late, 0)) ulvo::detail::returnAttachedLate();
    }
    static void ReturnCall(const Call& call) {
        if (__builtin_expect(call.late, 0)) ulvo::detail::returnAttachedLate();
    }

    // Classes and identifiers.  FindClass accepts "a/b/C", "La/b/C;" and array
    // descriptors ("[D", "[La/b/C;").  Failures throw ulvo::JavaException
    // naming what was looked up.
    jclass FindClass(JNIEnv* env, const char* name);
    jmethodID GetMethodID(JNIEnv* env, jclass cls, const char* name, const char* sig);
    jmethodID GetStaticMethodID(JNIEnv* env, jclass cls, const char* name, const char* sig);
    jfieldID GetStaticFieldID(JNIEnv* env, jclass cls, const char* name, const char* sig);
    jint GetStaticIntField(JNIEnv* env, jclass cls, jfieldID id);
    jshort GetStaticShortField(JNIEnv* env, jclass cls, jfieldID id);
    jbyte GetStaticByteField(JNIEnv* env, jclass cls, jfieldID id);

    // Objects and calls.
    jobject NewObjectA(JNIEnv* env, jclass cls, jmethodID ctor, const jvalue* args) {
        jobject o = env->NewObjectA(cls, ctor, args);
        ulvo::checkJava(env);
        return o;
    }
#define ULVO_ENV_CALL(Type, jtype)                                                          \
    jtype Call##Type##MethodA(JNIEnv* env, jobject obj, jmethodID id, const jvalue* args) {   \
        jtype r = env->Call##Type##MethodA(obj, id, args);                                  \
        ulvo::checkJava(env);                                                               \
        return r;                                                                           \
    }                                                                                       \
    jtype CallStatic##Type##MethodA(JNIEnv* env, jclass cls, jmethodID id, const jvalue* args) { \
        jtype r = env->CallStatic##Type##MethodA(cls, id, args);                            \
        ulvo::checkJava(env);                                                               \
        return r;                                                                           \
    }
    ULVO_ENV_CALL(Object, jobject)
    ULVO_ENV_CALL(Boolean, jboolean)
    ULVO_ENV_CALL(Byte, jbyte)
    ULVO_ENV_CALL(Char, jchar)
    ULVO_ENV_CALL(Short, jshort)
    ULVO_ENV_CALL(Int, jint)
    ULVO_ENV_CALL(Long, jlong)
    ULVO_ENV_CALL(Float, jfloat)
    ULVO_ENV_CALL(Double, jdouble)
#undef ULVO_ENV_CALL
    void CallVoidMethodA(JNIEnv* env, jobject obj, jmethodID id, const jvalue* args) {
        env->CallVoidMethodA(obj, id, args);
        ulvo::checkJava(env);
    }
    void CallStaticVoidMethodA(JNIEnv* env, jclass cls, jmethodID id, const jvalue* args) {
        env->CallStaticVoidMethodA(cls, id, args);
        ulvo::checkJava(env);
    }

    // Strings.  The bridge's own conversions (ulvo::conv) move UTF-16 units
    // with NewString / GetStringRegion and do the UTF-8 coding themselves;
    // NewStringUTF and GetStringUTFChars forward JNI's modified UTF-8 as is.
    jstring NewString(JNIEnv* env, const jchar* units, jsize n);
    jsize GetStringLength(JNIEnv* env, jstring s) { return env->GetStringLength(s); }
    void GetStringRegion(JNIEnv* env, jstring s, jsize start, jsize n, jchar* buf);
    jstring NewStringUTF(JNIEnv* env, const char* text);
    const char* GetStringUTFChars(JNIEnv* env, jstring s);
    void ReleaseStringUTFChars(JNIEnv* env, jstring s, const char* chars);

    // Arrays.
    jsize GetArrayLength(JNIEnv* env, jarray a) { return env->GetArrayLength(a); }
#define ULVO_ENV_ARRAY(Type, jtype)                                                           \
    jtype##Array New##Type##Array(JNIEnv* env, jsize n) {                                     \
        jtype##Array a = env->New##Type##Array(n);                                            \
        ulvo::checkJava(env);                                                                 \
        return a;                                                                             \
    }                                                                                         \
    void Set##Type##ArrayRegion(JNIEnv* env, jtype##Array a, jsize start, jsize n, const jtype* buf) { \
        env->Set##Type##ArrayRegion(a, start, n, buf);                                        \
        ulvo::checkJava(env);                                                                 \
    }                                                                                         \
    void Get##Type##ArrayRegion(JNIEnv* env, jtype##Array a, jsize start, jsize n, jtype* buf) { \
        env->Get##Type##ArrayRegion(a, start, n, buf);                                        \
        ulvo::checkJava(env);                                                                 \
    }                                                                                         \
    jtype* Get##Type##ArrayElements(JNIEnv* env, jtype##Array a) {                            \
        jtype* p = env->Get##Type##ArrayElements(a, nullptr);                                 \
        ulvo::checkJava(env);                                                                 \
        return p;                                                                             \
    }                                                                                         \
    void Release##Type##ArrayElements(JNIEnv* env, jtype##Array a, jtype* p, jint mode) {     \
        env->Release##Type##ArrayElements(a, p, mode);                                        \
    }
    ULVO_ENV_ARRAY(Boolean, jboolean)
    ULVO_ENV_ARRAY(Byte, jbyte)
    ULVO_ENV_ARRAY(Short, jshort)
    ULVO_ENV_ARRAY(Int, jint)
    ULVO_ENV_ARRAY(Long, jlong)
    ULVO_ENV_ARRAY(Float, jfloat)
    ULVO_ENV_ARRAY(Double, jdouble)
#undef ULVO_ENV_ARRAY
    jobjectArray NewObjectArray(JNIEnv* env, jsize n, jclass elementClass, jobject init);
    jobject GetObjectArrayElement(JNIEnv* env, jobjectArray a, jsize i);
    void SetObjectArrayElement(JNIEnv* env, jobjectArray a, jsize i, jobject value);

    // References.  NewGlobalRef is counted by the bridge (each thread counts
    // its own; JNIBridge::liveGlobalRefs sums them).  DeleteGlobalRef releases
    // a reference of any kind (local, global, weak global), asking the machine
    // which; DeleteLocalRef releases a local reference and ReleaseGlobalRef one
    // that NewGlobalRef made.  All three ignore null.
    jobject NewGlobalRef(JNIEnv* env, jobject obj);
    void DeleteGlobalRef(JNIEnv* env, jobject obj);
    void DeleteLocalRef(JNIEnv* env, jobject obj) {
        if (obj) env->DeleteLocalRef(obj);
    }
    void ReleaseGlobalRef(JNIEnv* env, jobject obj);
    jboolean IsSameObject(JNIEnv* env, jobject a, jobject b) { return env->IsSameObject(a, b); }

private:
    JNIBridge* bridge_;
};
