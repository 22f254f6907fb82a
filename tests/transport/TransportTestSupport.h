// Helpers shared by the transport tests: the stand-in's call log, effects of
// one operation (attachments, Java objects made), static fields read straight
// from Java, and the thread's last flat-function error.
#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <functional>
#include <string>

#include "JvmTestSupport.h"
#include "TestObjects.h"
#include "UlvoDriver.h"
#include "UlvoDriver.hpp"

namespace transport_test {

using testing_support::CallLog;
using testing_support::Effect;
using testing_support::measure;
using testing_support::standIn;
using testing_support::willReturn;

inline bool sameObject(jobject a, jobject b) { return testing_support::env()->IsSameObject(a, b) == JNI_TRUE; }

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
