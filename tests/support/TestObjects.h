// Java objects in the hand-written tests: references a test owns, identity
// and class checks, objects and scripted answers of the stand-in driver, what
// one operation attaches and creates, a table check of constructions, and
// driver class paths that several test files name.
#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "BaseJavaClass.h"
#include "JNIBridge.h"
#include "JvmTestSupport.h"
#include "UlvoCommon.h"

namespace testing_support {

// ---------------------------------------------------------------- class paths

inline constexpr const char* kUSBInterface = "com/corvane/ulvodriver/interfaces/USBInterface";
inline constexpr const char* kProtocol = "com/corvane/ulvodriver/interfaces/CorvaneBinaryProtocolProvider";
inline constexpr const char* kSpectrometer = "com/corvane/ulvodriver/spectrometer/Spectrometer";
inline constexpr const char* kFeatures = "com/corvane/ulvodriver/features/";

// The class path of a feature class below kFeatures ("gpio/GPIOImpl").
inline std::string feature(const char* rest) { return std::string(kFeatures) + rest; }

// ---------------------------------------------------------------- references and checks

// Owns a JNI global reference (or null) and deletes it at scope end.
struct Global {
    jobject o;
    explicit Global(jobject r = nullptr) : o(r) {}
    ~Global() {
        if (o) env()->DeleteGlobalRef(o);
    }
    Global(const Global&) = delete;
    Global& operator=(const Global&) = delete;
};

// Whether a and b refer to the same Java object (two nulls count as the same).
inline bool same(jobject a, jobject b) { return env()->IsSameObject(a, b) == JNI_TRUE; }

// same() for a global reference the call log handed out, which it then deletes.
inline bool sameAsLogged(jobject logged, jobject expected) {
    const bool r = same(logged, expected);
    if (logged) env()->DeleteGlobalRef(logged);
    return r;
}

// Whether o is an instance of the class at path; with exactly, of that class
// itself and not of a subclass. A class that cannot be found fails the test.
inline bool isInstance(jobject o, const std::string& path, bool exactly = false) {
    JNIEnv* e = env();
    jclass want = e->FindClass(path.c_str());
    EXPECT_NE(want, nullptr) << path;
    if (!want) return false;
    bool r;
    if (exactly) {
        jclass got = e->GetObjectClass(o);
        r = e->IsSameObject(want, got) == JNI_TRUE;
        e->DeleteLocalRef(got);
    } else {
        r = e->IsInstanceOf(o, want) == JNI_TRUE;
    }
    e->DeleteLocalRef(want);
    return r;
}

// True when o's class is exactly the class at path (not a subclass).
inline bool exactlyOf(jobject o, const std::string& path) { return isInstance(o, path, true); }

// ---------------------------------------------------------------- the stand-in driver

// A new stand-in instance of a driver class or interface (abstract ones too),
// as a global reference.
inline jobject standIn(const char* classPath) {
    JNIEnv* e = env();
    jstring name = e->NewStringUTF(classPath);
    jobject o = callStaticObject("com/corvane/standin/StandIns", "makeNamed", "(Ljava/lang/String;)Ljava/lang/Object;",
                                 name);
    e->DeleteLocalRef(name);
    return o;
}

// A proxy bound to a new stand-in object of javaClass.
template <typename P>
P bound(const char* javaClass) {
    P p;
    jobject o = standIn(javaClass);
    p.setObjectFirstTime(o);
    if (o) env()->DeleteGlobalRef(o);
    return p;
}

// Queues value as the stand-in's next answer of member.
inline void willReturn(const char* member, jobject value) {
    JNIEnv* e = env();
    jstring name = e->NewStringUTF(member);
    callStaticVoid("com/corvane/standin/CallLog", "willReturn", "(Ljava/lang/String;Ljava/lang/Object;)V", name, value);
    e->DeleteLocalRef(name);
}

// A Java Integer, as a global reference.
inline jobject boxedInt(int v) { return callStaticObject("java/lang/Integer", "valueOf", "(I)Ljava/lang/Integer;", v); }

// ---------------------------------------------------------------- effects

// What one operation did on the calling thread and on the Java side.
struct Effect {
    long long attaches;
    long long detaches;
    int javaInits;  // Java constructors run (stand-in "<init>" records)
    bool operator==(const Effect& o) const {
        return attaches == o.attaches && detaches == o.detaches && javaInits == o.javaInits;
    }
};
inline std::ostream& operator<<(std::ostream& os, const Effect& e) {
    return os << "{attaches " << e.attaches << ", detaches " << e.detaches << ", Java objects " << e.javaInits << "}";
}

// The effect of op. Reading the call log attaches too, so it is read outside
// the counted span.
inline Effect measure(const std::function<void()>& op) {
    const int inits = CallLog::count("<init>");
    const long long a = JNIBridge::threadAttachCalls(), d = JNIBridge::threadDetachCalls();
    op();
    const long long attaches = JNIBridge::threadAttachCalls() - a, detaches = JNIBridge::threadDetachCalls() - d;
    return {attaches, detaches, CallLog::count("<init>") - inits};
}

// ---------------------------------------------------------------- constructions

// One way to construct a proxy, C++ or flat, and what it should do.
struct Construction {
    // An argument that the class's own Java constructor received: this
    // object; given with a text, that object or, when it is null, a value
    // that reads as that text.
    struct Arg {
        jobject object = nullptr;
        std::string text;
        bool byText = false;
        Arg(jobject o) : object(o) {}  // NOLINT(google-explicit-constructor): rows list plain objects
        Arg(jobject o, std::string t) : object(o), text(std::move(t)), byText(o == nullptr) {}
    };
    std::string what;
    std::function<BaseJavaClass*()> make;
    long long attaches, detaches;  // this construction's own, base levels included
    std::string path;              // the class path the proxy keeps: its own level's
    int inits;                     // Java constructors run (a Java superclass's included); none: bound to nothing
    std::vector<Arg> args;         // what the class's own Java constructor received, in this order
};

// Checks each construction on its own: the attaches and detaches it makes, the
// class path its proxy keeps, that the Java constructors are its only Java
// calls, and that the proxy is bound to the new object of exactly its class
// (or to nothing when none is created), made from the given arguments. more,
// if given, checks a row further once it is constructed; when it answers
// false, the bound object and the arguments are not checked.
inline void expectConstructions(const std::vector<Construction>& rows,
                                const std::function<bool(const Construction&, const BaseJavaClass&)>& more = nullptr) {
    for (const Construction& r : rows) {
        SCOPED_TRACE(r.what);
        CallLog::clear();
        Ulvo_clearLastError();
        const long long a = JNIBridge::threadAttachCalls(), d = JNIBridge::threadDetachCalls();
        std::unique_ptr<BaseJavaClass> made(r.make());
        const long long attaches = JNIBridge::threadAttachCalls() - a, detaches = JNIBridge::threadDetachCalls() - d;
        ASSERT_NE(made, nullptr) << (Ulvo_hasError() ? Ulvo_getLastError() : "");
        const bool bound = !more || more(r, *made);
        EXPECT_EQ(attaches, r.attaches);
        EXPECT_EQ(detaches, r.detaches);
        EXPECT_EQ(r.path, made->getClassPath()) << "the most-derived level's class path wins";
        EXPECT_EQ(CallLog::count("<init>"), r.inits);
        EXPECT_EQ(CallLog::size(), r.inits) << "a Java call besides the constructors: " << CallLog::last();
        if (!bound) continue;
        if (r.inits == 0) {
            EXPECT_EQ(made->getObject(), nullptr);
            continue;
        }
        ASSERT_NE(made->getObject(), nullptr);
        EXPECT_TRUE(exactlyOf(made->getObject(), r.path)) << "not an object of the proxy's own class";
        Global self(CallLog::selfOf("<init>"));  // the newest: the class's own constructor
        EXPECT_TRUE(same(self.o, made->getObject()));
        for (size_t i = 0; i < r.args.size(); ++i) {
            Global arg(CallLog::argOf("<init>", static_cast<int>(i)));
            if (r.args[i].byText)
                EXPECT_EQ(toString(arg.o), r.args[i].text) << "argument " << i;
            else
                EXPECT_TRUE(same(arg.o, r.args[i].object)) << "argument " << i;
        }
    }
}

}  // namespace testing_support
