// Helpers shared by the transport tests: the stand-in's call log, effects of
// one operation (attachments, Java objects made), static fields read straight
// from Java, and the thread's last flat-function error.
#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <functional>
#include <string>

#include "JvmTestSupport.h"
#include "UlvoDriver.h"
#include "UlvoDriver.hpp"

namespace transport_test {

using testing_support::CallLog;

inline bool sameObject(jobject a, jobject b) { return testing_support::env()->IsSameObject(a, b) == JNI_TRUE; }

// Queues `value` as the stand-in's next answer of `member`.
inline void willReturn(const char* member, jobject value) {
    JNIEnv* e = testing_support::env();
    jstring name = e->NewStringUTF(member);
    testing_support::callStaticVoid("com/corvane/standin/CallLog", "willReturn",
                                    "(Ljava/lang/String;Ljava/lang/Object;)V", name, value);
    e->DeleteLocalRef(name);
}

// What one operation did on the calling thread and on the Java side.
struct Effect {
    long long attaches;
    long long detaches;
    int javaInits;  // Java constructors run ("<init>" records)
    bool operator==(const Effect& o) const {
        return attaches == o.attaches && detaches == o.detaches && javaInits == o.javaInits;
    }
};
inline std::ostream& operator<<(std::ostream& os, const Effect& e) {
    return os << "{attaches " << e.attaches << ", detaches " << e.detaches << ", Java objects " << e.javaInits << "}";
}

// Reading the call log attaches too, so it is read outside the counted span.
inline Effect measure(const std::function<void()>& op) {
    const int inits = CallLog::count("<init>");
    const long long a = JNIBridge::threadAttachCalls(), d = JNIBridge::threadDetachCalls();
    op();
    const long long attaches = JNIBridge::threadAttachCalls() - a, detaches = JNIBridge::threadDetachCalls() - d;
    return {attaches, detaches, CallLog::count("<init>") - inits};
}

// A static field of a Java class, read (or written) without any proxy.
struct JavaStatic {
    const char* cls;
    const char* name;
    const char* sig;  // "I" or "B"

    int get() const {
        JNIEnv* e = testing_support::env();
        jclass c = e->FindClass(cls);
        jfieldID id = e->GetStaticFieldID(c, name, sig);
        const int v = sig[0] == 'I' ? e->GetStaticIntField(c, id) : e->GetStaticByteField(c, id);
        e->DeleteLocalRef(c);
        return v;
    }
    void set(int v) const {
        JNIEnv* e = testing_support::env();
        jclass c = e->FindClass(cls);
        jfieldID id = e->GetStaticFieldID(c, name, sig);
        if (sig[0] == 'I')
            e->SetStaticIntField(c, id, v);
        else
            e->SetStaticByteField(c, id, static_cast<jbyte>(v));
        e->DeleteLocalRef(c);
    }
};

// The last flat-function error of this thread, empty when there is none.
inline std::string flatError() { return Ulvo_hasError() ? Ulvo_getLastError() : ""; }

// An object of the test-only fillers (see java/.../Fillers.java), as a global reference.
inline jobject filler(const char* kind) {
    JNIEnv* e = testing_support::env();
    jstring k = e->NewStringUTF(kind);
    jobject o = testing_support::callStaticObject("com/corvane/tests/transport/Fillers", "make",
                                                  "(Ljava/lang/String;)Ljava/lang/Object;", k);
    e->DeleteLocalRef(k);
    return o;
}

// A stand-in instance of a driver class or interface (see StandIns), as a global reference.
inline jobject standIn(const char* classPath) {
    JNIEnv* e = testing_support::env();
    jstring name = e->NewStringUTF(classPath);
    jobject o = testing_support::callStaticObject("com/corvane/standin/StandIns", "makeNamed",
                                                  "(Ljava/lang/String;)Ljava/lang/Object;", name);
    e->DeleteLocalRef(name);
    return o;
}

// Whether the newest logged call was made on no object (a static method).
inline bool lastCallWasStatic() {
    jobject self = CallLog::lastSelf();
    if (self) testing_support::env()->DeleteGlobalRef(self);
    return self == nullptr;
}

inline std::string bytes(const CharArray& a) {
    return a.getLength() ? std::string(a.getCharValues(), static_cast<size_t>(a.getLength())) : std::string();
}
inline std::string bytes(CharArray* a) { return bytes(*a); }

}  // namespace transport_test
