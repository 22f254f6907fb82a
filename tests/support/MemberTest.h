// The runtime of the generated every-member tests: distinctive argument
// values, objects of every Java type, and one check per member that calls it
// through its C++ member and through its flat C function and compares, on the
// Java side (the stand-in's call recorder), the member called, the object it
// was called on, every argument and the result.
//
// A generated test line reads
//   tk::member(obj, "getName", M(&X::getName), &X_getName, tk::arg<int>(0));
#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "JvmTestSupport.h"
#include "TestObjects.h"
#include "UlvoBridge.h"

namespace tk {

// ---------------------------------------------------------------- values as text
// Values are compared as text built the same way on both sides.

std::string repr(int v);
std::string repr(short v);
std::string repr(signed char v);
std::string repr(long long v);
std::string repr(float v);
std::string repr(double v);
std::string repr(const JString& s);
std::string repr(const JStringArray& a);
template <typename T>
std::string repr(const PrimitiveArray<T>& a) {
    std::string s = "[";
    for (int i = 0; i < a.getLength(); ++i) s += (i ? "," : "") + repr(a.values()[i]);
    return s + "]";
}
std::string repr(char v);  // an element of a CharArray (Java byte)
// The same text for a Java value: a boxed primitive, a String or an array of them.
std::string javaRepr(jobject o);

// A Java boolean passed or returned as short.
struct Bool {
    short value;
    operator short() const { return value; }  // NOLINT: passes where a short is taken
};
inline std::string repr(Bool b) { return b.value ? "1" : "0"; }

// ---------------------------------------------------------------- arguments
// Distinctive argument values; k is the parameter's position. The ints fall
// with k, so that a record made from a count and a part of it (a spectrum's
// pixels, then its dark pixels) is made with sizes it takes.

template <typename T>
T arg(int k);
template <> inline int arg<int>(int k) { return 1000 - 17 * k; }
template <> inline short arg<short>(int k) { return static_cast<short>(-300 - k); }
template <> inline signed char arg<signed char>(int k) { return static_cast<signed char>(-5 - k); }
template <> inline long long arg<long long>(int k) { return -9876543210LL - k; }
template <> inline float arg<float>(int k) { return 1.5f + static_cast<float>(k); }
template <> inline double arg<double>(int k) { return -2.25 + k; }
template <> inline Bool arg<Bool>(int k) { return Bool{static_cast<short>(7 + k)}; }
template <> JString arg<JString>(int k);
template <> JStringArray arg<JStringArray>(int k);
template <> DoubleArray arg<DoubleArray>(int k);
template <> FloatArray arg<FloatArray>(int k);
template <> ShortArray arg<ShortArray>(int k);
template <> CharArray arg<CharArray>(int k);

// A proxy bound to a new Java object of javaClass.
using testing_support::bound;

// A typed array of two elements bound to new Java objects of elementClass.
template <typename PA>
PA boundArray(const char* elementClass) {
    using E = typename PA::element_type;
    E elements[2] = {bound<E>(elementClass), bound<E>(elementClass)};
    return PA(elements, 2);
}

// ---------------------------------------------------------------- checks

// What the last recorded call must show.
class Expect {
public:
    Expect(const std::string& member, jobject self);
    void arg(int i, const std::string& text);             // a value argument
    void argObject(int i, const BaseJavaClass& p);         // the bound object of a proxy argument
    template <typename PA>
    void argObjects(int i, const PA& a) {
        std::vector<jobject> objects;
        for (int j = 0; j < a.getLength(); ++j) objects.push_back(a.getObjects()[j].getObject());
        checkArray(argument(i), objects, "argument " + std::to_string(i));
    }
    void result(const std::string& text);
    void resultObject(const BaseJavaClass& p);
    template <typename PA>
    void resultObjects(const PA& a) {
        std::vector<jobject> objects;
        for (int j = 0; j < a.getLength(); ++j) objects.push_back(a.getObjects()[j].getObject());
        checkArray(lastResult(), objects, "result");
    }
    ~Expect();

private:
    jobject argument(int i);
    jobject lastResult();
    std::string member_;
    void checkArray(jobject javaArray, const std::vector<jobject>& objects, const std::string& what);
    std::vector<jobject> held_;
};

// Clears the recorder before a call.
void beginCall();

// After one call through a proxy: no flat error was recorded, the last call the
// stand-in recorded is `reaches` ("member(args)"), made on object's Java
// object, and a non-empty result is what Java answered.
void expectReached(const BaseJavaClass& object, const std::string& reaches, const std::string& result);

// ---------------------------------------------------------------- per-kind plumbing

template <typename T>
struct Kind {  // a value passed by value (primitive)
    static T cppArg(T& v) { return v; }
    static T flatArg(T& v) { return v; }
    static void check(Expect& e, int i, const T& v) { e.arg(i, repr(v)); }
};
template <>
struct Kind<Bool> {
    static short cppArg(Bool& v) { return v; }
    static short flatArg(Bool& v) { return v; }
    static void check(Expect& e, int i, const Bool& v) { e.arg(i, repr(Bool{static_cast<short>(v.value != 0)})); }
};

template <typename T, typename = void>
struct IsProxyArray : std::false_type {};
template <typename T>
struct IsProxyArray<T, std::void_t<typename T::element_type, decltype(&T::assignFromJava)>> : std::true_type {};

template <typename T>
struct RefKind {  // class types pass by reference in C++ and by pointer in C
    static T& cppArg(T& v) { return v; }
    static T* flatArg(T& v) { return &v; }
    static void check(Expect& e, int i, const T& v) {
        if constexpr (std::is_base_of_v<BaseJavaClass, T>)
            e.argObject(i, v);
        else if constexpr (IsProxyArray<T>::value)
            e.argObjects(i, v);
        else
            e.arg(i, repr(v));
    }
};
template <typename T>
using KindOf = std::conditional_t<std::is_class_v<T> && !std::is_same_v<T, Bool>, RefKind<T>, Kind<T>>;

template <typename R>
void checkResult(Expect& e, const R& r) {
    if constexpr (std::is_base_of_v<BaseJavaClass, R>)
        e.resultObject(r);
    else if constexpr (IsProxyArray<R>::value)
        e.resultObjects(r);
    else
        e.result(repr(r));
}

// A boolean result: the C++ member returns short, compared as 0 or 1.
struct BoolResult {};

template <typename Self, typename... A, std::size_t... I>
void checkArgs(Expect& e, std::index_sequence<I...>, A&... a) {
    (KindOf<A>::check(e, static_cast<int>(I), a), ...);
}

// Calls member `cpp` and flat function `flat` on self with the arguments and
// checks what reached Java each time.  Tag is BoolResult for a boolean result.
template <typename Tag = void, typename Self, typename MemFn, typename FlatFn, typename... A>
void member(Self& self, const char* name, MemFn cpp, FlatFn flat, A... args) {
    using R = decltype((self.*cpp)(KindOf<A>::cppArg(args)...));
    jobject obj = self.getObject();
    for (int viaFlat = 0; viaFlat < 2; ++viaFlat) {
        SCOPED_TRACE(std::string(name) + (viaFlat ? " (flat)" : " (C++)"));
        beginCall();
        if constexpr (std::is_void_v<R>) {
            if (viaFlat)
                flat(&self, KindOf<A>::flatArg(args)...);
            else
                (self.*cpp)(KindOf<A>::cppArg(args)...);
            Expect e(name, obj);
            checkArgs<Self>(e, std::index_sequence_for<A...>{}, args...);
        } else if constexpr (std::is_class_v<R>) {
            std::unique_ptr<R> out(new R());
            if (viaFlat)
                flat(&self, KindOf<A>::flatArg(args)..., out.get());
            else
                *out = (self.*cpp)(KindOf<A>::cppArg(args)...);
            Expect e(name, obj);
            checkArgs<Self>(e, std::index_sequence_for<A...>{}, args...);
            checkResult(e, *out);
        } else {
            R r = viaFlat ? flat(&self, KindOf<A>::flatArg(args)...) : (self.*cpp)(KindOf<A>::cppArg(args)...);
            Expect e(name, obj);
            checkArgs<Self>(e, std::index_sequence_for<A...>{}, args...);
            if constexpr (std::is_same_v<Tag, BoolResult>)
                checkResult(e, Bool{r});
            else
                checkResult(e, r);
        }
        EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
    }
}

// Checks a constructor with arguments through C++ and its flat function: the
// Java object was created by that constructor with those arguments, or (for
// the mirror of an abstract class's constructor) nothing was created.
template <typename P, typename Flat, typename... A>
void constructor(bool creates, Flat flat, A... args) {
    for (int viaFlat = 0; viaFlat < 2; ++viaFlat) {
        SCOPED_TRACE(std::string("constructor") + (viaFlat ? " (flat)" : " (C++)"));
        beginCall();
        std::unique_ptr<P> p(viaFlat ? flat(KindOf<A>::flatArg(args)...) : new P(KindOf<A>::cppArg(args)...));
        ASSERT_NE(p, nullptr) << Ulvo_getLastError();
        if (!creates) {
            EXPECT_EQ(p->getObject(), nullptr);
            continue;
        }
        ASSERT_NE(p->getObject(), nullptr);
        Expect e("<init>", p->getObject());
        checkArgs<P>(e, std::index_sequence_for<A...>{}, args...);
    }
}

// The copy constructor, assignment and, where the class has one, the flat copy
// constructor bind the same Java object.
template <typename P>
void copies(P& bound) {
    P copy(bound);
    EXPECT_TRUE(testing_support::env()->IsSameObject(copy.getObject(), bound.getObject()));
    P assigned;
    assigned = bound;
    EXPECT_TRUE(testing_support::env()->IsSameObject(assigned.getObject(), bound.getObject()));
}
template <typename P, typename Flat>
void flatCopy(P& bound, Flat flat) {
    std::unique_ptr<P> copy(flat(&bound));
    ASSERT_NE(copy, nullptr) << Ulvo_getLastError();
    EXPECT_TRUE(testing_support::env()->IsSameObject(copy->getObject(), bound.getObject()));
}

}  // namespace tk
