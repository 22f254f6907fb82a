// The runtime kit of the generated proxies: the call sequence and the argument
// and result conversions, written once (the flat functions' guard is
// libcommon's, UlvoGuard.h).
//
// A generated member is one line, for example
//   return kit::call<kit::RI>(*this, "Wrapper.getIntegrationTime", id_getIntegrationTime, kit::I(p0));
//
// The call sequence: attach; default-construct a class-typed result; convert
// the arguments left to right; make exactly one Java call; copy filled buffers
// back; convert the result; detach.  Every reference the call makes lives in a
// local frame that is popped before the call returns; a call that makes no
// reference (scalars in and out) opens no frame, and one whose only reference
// is its result releases that itself.  A Java exception is cleared and thrown
// as ulvo::JavaException by the bridge.
#pragma once

#include <jni.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "UlvoBridge.h"

namespace ulvo {
namespace kit {

// ---------------------------------------------------------------- scopes

// One call's attachment of the calling thread (the thread's state reached
// once, when it begins).
struct Attached {
    EnvWrapper* w;
    EnvWrapper::Call call;
    JNIEnv* env;
    explicit Attached(const BaseJavaClass& self)
        : w(self.getEnvWrapper()), call(w->AttachCall()), env(call.env) {}
    ~Attached() { EnvWrapper::EndCall(call); }
    Attached(const Attached&) = delete;
    Attached& operator=(const Attached&) = delete;
};

// A JNI local frame: every local reference made inside is released on exit.
class LocalFrame {
public:
    LocalFrame(JNIEnv* env, jint capacity) : env_(env) {
        if (env->PushLocalFrame(capacity) != 0) throwPendingJavaException(env, "PushLocalFrame");
    }
    ~LocalFrame() { env_->PopLocalFrame(nullptr); }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

private:
    JNIEnv* env_;
};

// ---------------------------------------------------------------- arguments
// Each argument wrapper says whether it makes references, gives its jvalue,
// and may copy data back after the call.

struct Prim {
    static constexpr bool refs = false;
    jvalue v;
    jvalue java(JNIEnv*) const { return v; }
    void after(JNIEnv*) {}
};

// The scalars, one line each: the tag (the argument wrapper is Tag(x), the
// result tag R##Tag: I and RI), the C++ type, the JNI type and jvalue member,
// the JNI call infix, and the conversions of an argument x and of a result r.
#define ULVO_KIT_SCALARS(X)                                                                   \
    X(Z, short, jboolean, z, Boolean, x != 0 ? JNI_TRUE : JNI_FALSE, static_cast<short>(r ? 1 : 0)) \
    X(B, signed char, jbyte, b, Byte, x, static_cast<signed char>(r))                         \
    X(S, short, jshort, s, Short, x, static_cast<short>(r))                                   \
    X(I, int, jint, i, Int, x, static_cast<int>(r))                                           \
    X(J, long long, jlong, j, Long, static_cast<jlong>(x), static_cast<long long>(r))        \
    X(F, float, jfloat, f, Float, x, static_cast<float>(r))                                   \
    X(D, double, jdouble, d, Double, x, static_cast<double>(r))

#define ULVO_KIT_SCALAR_ARG(Tag, CppType, JType, member, Type, ToJava, FromJava) \
    inline Prim Tag(CppType x) {                                                \
        jvalue v{};                                                             \
        v.member = ToJava;                                                      \
        return {v};                                                             \
    }
ULVO_KIT_SCALARS(ULVO_KIT_SCALAR_ARG)
#undef ULVO_KIT_SCALAR_ARG

// A proxy argument passes the Java object it holds (a global reference).
struct ObjArg {
    static constexpr bool refs = false;
    const BaseJavaClass& o;
    jvalue java(JNIEnv*) const { jvalue v{}; v.l = o.getObject(); return v; }
    void after(JNIEnv*) {}
};
inline ObjArg Obj(const BaseJavaClass& o) { return {o}; }

// A value converted into a new Java object (string, array) for the call, by
// its conversion trait conv::Value<T>.
template <typename T>
struct ValueArg {
    static constexpr bool refs = true;
    const T& value;
    jvalue java(JNIEnv* env) const { jvalue v{}; v.l = conv::Value<T>::toJava(env, value); return v; }
    void after(JNIEnv*) {}
};
inline ValueArg<JString> Str(const JString& s) { return {s}; }
inline ValueArg<JStringArray> StrArr(const JStringArray& a) { return {a}; }
template <typename T>
ValueArg<T> Arr(const T& a) { return {a}; }

// A buffer the Java method fills: what Java wrote comes back to the caller.
template <typename T>
struct FillArg {
    static constexpr bool refs = true;
    T& value;
    typename conv::Value<T>::java made = nullptr;
    jvalue java(JNIEnv* env) { made = conv::Value<T>::toJava(env, value); jvalue v{}; v.l = made; return v; }
    void after(JNIEnv* env) { conv::Value<T>::copyBack(env, made, value); }
};
template <typename T>
FillArg<T> Fill(T& a) { return {a}; }

// An array of proxies: a new Java array of the element class, filled from a
// temporary copy of each element (which shares the element's Java object).
template <typename PA>
struct ObjArrArg {
    static constexpr bool refs = true;
    const PA& value;
    jvalue java(JNIEnv* env) const {
        EnvWrapper& w = *EnvWrapper::shared();
        const int n = value.getLength();
        jclass elementClass = w.FindClass(env, PA::getClassDescriptor());
        jobjectArray array = w.NewObjectArray(env, n, elementClass, nullptr);
        w.DeleteLocalRef(env, elementClass);
        for (int i = 0; i < n; ++i) {
            auto element = value.getElementAt(i);
            w.SetObjectArrayElement(env, array, i, element.getObject());
        }
        jvalue v{};
        v.l = array;
        return v;
    }
    void after(JNIEnv*) {}
};
template <typename PA>
ObjArrArg<PA> ObjArr(const PA& a) { return {a}; }

// ---------------------------------------------------------------- results

template <bool Static>
struct Target;
template <>
struct Target<false> {  // an instance method on the bound object
    jobject obj;
};
template <>
struct Target<true> {  // a static method on the class
    jclass cls;
};

#define ULVO_KIT_SCALAR_RESULT(Tag, CppType, JType, member, Type, ToJava, FromJava)         \
    struct R##Tag {                                                                            \
        using type = CppType;                                                                  \
        static constexpr bool refs = false;                                                    \
        static CppType call(EnvWrapper& w, JNIEnv* env, Target<false> t, jmethodID id, const jvalue* a) { \
            JType r = w.Call##Type##MethodA(env, t.obj, id, a);                                \
            return FromJava;                                                                   \
        }                                                                                      \
        static CppType call(EnvWrapper& w, JNIEnv* env, Target<true> t, jmethodID id, const jvalue* a) { \
            JType r = w.CallStatic##Type##MethodA(env, t.cls, id, a);                          \
            return FromJava;                                                                   \
        }                                                                                      \
    };
ULVO_KIT_SCALARS(ULVO_KIT_SCALAR_RESULT)
#undef ULVO_KIT_SCALAR_RESULT

struct RV {
    using type = void;
    static constexpr bool refs = false;
    static void call(EnvWrapper& w, JNIEnv* env, Target<false> t, jmethodID id, const jvalue* a) {
        w.CallVoidMethodA(env, t.obj, id, a);
    }
    static void call(EnvWrapper& w, JNIEnv* env, Target<true> t, jmethodID id, const jvalue* a) {
        w.CallStaticVoidMethodA(env, t.cls, id, a);
    }
};

// Turns a returned Java reference into the result value; null gives an empty
// value or an unbound proxy.  One conversion per kind of result: a proxy binds
// the object, a typed proxy array binds one element proxy per element, a value
// type converts by its trait conv::Value<K> (K may name another conversion of
// the same C++ type, as conv::Booleans does for boolean[]).
template <typename K, typename = void>
struct Conv {  // a proxy
    using type = K;
    static void into(JNIEnv* env, jobject r, K& out) { out.setObject(env, r); }
};
template <typename PA>
struct Conv<PA, std::void_t<decltype(&PA::assignFromJava)>> {  // a typed proxy array
    using type = PA;
    static void into(JNIEnv* env, jobject r, PA& out) { out.assignFromJava(env, static_cast<jobjectArray>(r)); }
};
template <typename K>
struct Conv<K, std::void_t<typename conv::Value<K>::java>> {  // a value type
    using type = typename conv::Value<K>::value_type;
    static void into(JNIEnv* env, jobject r, type& out) { conv::Value<K>::fromJava(env, r, out); }
};

// A class-typed result.
template <typename K>
struct RObj {
    using type = typename Conv<K>::type;
    static constexpr bool refs = true;
    static type make() { return type(); }
    static void into(JNIEnv* env, jobject r, type& out) { Conv<K>::into(env, r, out); }
};
// boolean[] results come back as a ShortArray of 0 and 1.
using RBoolArr = RObj<conv::Booleans>;

// ---------------------------------------------------------------- the call

[[noreturn]] inline void unbound(const char* member) {
    throw UnboundProxyError(std::string(member) + ": the proxy holds no Java object");
}

// Local references a call may hold at once: its arguments' and a few more.
constexpr jint frameCapacity(std::size_t arguments) { return 8 + 2 * static_cast<jint>(arguments); }

inline jobject RObjCall(EnvWrapper& w, JNIEnv* env, Target<false> t, jmethodID id, const jvalue* a);
inline jobject RObjCall(EnvWrapper& w, JNIEnv* env, Target<true> t, jmethodID id, const jvalue* a);

// A local reference released when the scope ends.
class LocalRef {
public:
    LocalRef(JNIEnv* env, jobject ref) : env_(env), ref_(ref) {}
    ~LocalRef() {
        if (ref_) env_->DeleteLocalRef(ref_);
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    jobject get() const { return ref_; }

private:
    JNIEnv* env_;
    jobject ref_;
};

// A class-typed result: default-constructed before the arguments are
// converted, filled from the returned reference, returned without a copy.
template <typename R, bool Static, typename... A>
typename R::type invokeObject(Attached& at, Target<Static> t, jmethodID id, A&... args) {
    typename R::type result = R::make();
    if constexpr ((std::decay_t<A>::refs || ... || false)) {
        LocalFrame frame(at.env, frameCapacity(sizeof...(A)));
        const jvalue v[sizeof...(A) + 1] = {args.java(at.env)..., jvalue{}};
        jobject r = RObjCall(*at.w, at.env, t, id, v);
        (args.after(at.env), ...);
        R::into(at.env, r, result);
    } else {
        const jvalue v[sizeof...(A) + 1] = {args.java(at.env)..., jvalue{}};
        LocalRef r(at.env, RObjCall(*at.w, at.env, t, id, v));
        R::into(at.env, r.get(), result);
    }
    return result;
}

template <typename R, bool Static, typename... A>
typename R::type invoke(Attached& at, Target<Static> t, jmethodID id, A&... args) {
    constexpr bool refs = R::refs || (std::decay_t<A>::refs || ... || false);
    using T = typename R::type;
    if constexpr (!refs) {
        const jvalue v[sizeof...(A) + 1] = {args.java(at.env)..., jvalue{}};
        return R::call(*at.w, at.env, t, id, v);
    } else if constexpr (std::is_void_v<T> || !std::is_class_v<T>) {
        LocalFrame frame(at.env, frameCapacity(sizeof...(A)));
        const jvalue v[sizeof...(A) + 1] = {args.java(at.env)..., jvalue{}};
        if constexpr (std::is_void_v<T>) {
            R::call(*at.w, at.env, t, id, v);
            (args.after(at.env), ...);
        } else {
            T r = R::call(*at.w, at.env, t, id, v);
            (args.after(at.env), ...);
            return r;
        }
    } else {
        return invokeObject<R>(at, t, id, args...);
    }
}

inline jobject RObjCall(EnvWrapper& w, JNIEnv* env, Target<false> t, jmethodID id, const jvalue* a) {
    return w.CallObjectMethodA(env, t.obj, id, a);
}
inline jobject RObjCall(EnvWrapper& w, JNIEnv* env, Target<true> t, jmethodID id, const jvalue* a) {
    return w.CallStaticObjectMethodA(env, t.cls, id, a);
}

// An instance method on the bound Java object.
template <typename R, typename... A>
typename R::type call(const BaseJavaClass& self, const char* member, jmethodID id, A&&... args) {
    Attached at(self);
    jobject obj = self.getObject();
    if (!obj) unbound(member);
    return invoke<R>(at, Target<false>{obj}, id, args...);
}

// A static method on the proxy's class.
template <typename R, typename... A>
typename R::type callStatic(const BaseJavaClass& self, const char*, jmethodID id, A&&... args) {
    Attached at(self);
    return invoke<R>(at, Target<true>{self.getJavaClass()}, id, args...);
}

// ---------------------------------------------------------------- construction

// Looks up a class level's identifiers: writes the class path, resolves the
// class, then fetches identifiers and static values in the order asked.
class Ids {
public:
    Ids(BaseJavaClass& self, JNIEnv* env, const char* classPath) : w_(*self.getEnvWrapper()), env_(env) {
        self.setClassPath(classPath);
        self.findClass(env);
        cls_ = self.getJavaClass();
    }
    jmethodID method(const char* name, const char* sig) { return w_.GetMethodID(env_, cls_, name, sig); }
    jmethodID staticMethod(const char* name, const char* sig) { return w_.GetStaticMethodID(env_, cls_, name, sig); }
    jfieldID field(const char* name, const char* sig) { return w_.GetStaticFieldID(env_, cls_, name, sig); }
    int staticInt(jfieldID id) { return w_.GetStaticIntField(env_, cls_, id); }
    short staticShort(jfieldID id) { return w_.GetStaticShortField(env_, cls_, id); }
    signed char staticByte(jfieldID id) { return w_.GetStaticByteField(env_, cls_, id); }

private:
    EnvWrapper& w_;
    JNIEnv* env_;
    jclass cls_;
};

enum class Leave { Attached, Detached };

// One constructor level's own attachment, with a local frame for init_ids and
// the construction.  Leave::Attached keeps the thread attached afterwards (as
// constructors that bind or create do); Leave::Detached ends the attachment.
class Ctor {
public:
    Ctor(BaseJavaClass& self, Leave leave) : call_(self.getEnvWrapper(), leave), env(call_.call.env), frame_(env, 16) {}
    Ctor(const Ctor&) = delete;
    Ctor& operator=(const Ctor&) = delete;

private:
    // The attachment: a member declared before the frame, so that the call
    // ends after the frame is popped (a call that ends may detach the thread,
    // when its bridge state had ended already).
    struct Call {
        EnvWrapper::Call call;
        Leave leave;
        Call(EnvWrapper* w, Leave l) : call(w->AttachCall()), leave(l) {}
        ~Call() {
            if (leave == Leave::Detached) EnvWrapper::EndCall(call);
            else EnvWrapper::ReturnCall(call);
        }
    } call_;

public:
    JNIEnv* env;

private:
    LocalFrame frame_;
};

// Creates the Java object with constructor `id` and binds it.
template <typename... A>
void create(Ctor& c, BaseJavaClass& self, jmethodID id, A&&... args) {
    const jvalue v[sizeof...(A) + 1] = {args.java(c.env)..., jvalue{}};
    jobject obj = self.getEnvWrapper()->NewObjectA(c.env, self.getJavaClass(), id, v);
    (args.after(c.env), ...);
    self.setObject(c.env, obj);
}

// Binds the other proxy's Java object, unless both are the same proxy.
inline void bindFrom(JNIEnv* env, BaseJavaClass& self, const BaseJavaClass& other) {
    if (&self != &other) self.setObject(env, other.getObject());
}

// Assignment: attach, bind the other's object (unless the same proxy), detach.
inline void assign(BaseJavaClass& self, const BaseJavaClass& other) {
    Attached at(self);
    bindFrom(at.env, self, other);
}

// ---------------------------------------------------------------- flat C functions

// The one guard of the flat functions and its last-error store (libcommon).
using ulvo::flat;
using ulvo::ref;
using ulvo::outRef;

// Stores a member's class-typed result into the caller's out-handle.
inline void put(JString& out, JString&& v) { out = std::move(v); }
// Value results move into the out-handle: the caller's array receives the
// values without a second copy.
template <typename T>
void put(PrimitiveArray<T>& out, PrimitiveArray<T>&& v) { out = std::move(v); }
inline void put(JStringArray& out, JStringArray&& v) { out = std::move(v); }
inline void put(BaseJavaClass& out, const BaseJavaClass& v) { out.setObjectFirstTime(v.getObject()); }
template <typename PA, typename = decltype(&PA::assignFromJava)>
void put(PA& out, const PA& v) { out.setObjects(v.getObjects(), v.getLength()); }

}  // namespace kit
}  // namespace ulvo

namespace ulvo {
namespace kit {

// A new typed array holding proxies of the elements behind n handles.
template <typename PA>
PA* newArrayFrom(typename PA::element_type** elements, int n) {
    std::unique_ptr<PA> a(new PA());
    a->setObjectsFrom(elements, n);
    return a.release();
}

// Creates a new element handle for each element, up to the smaller of capacity
// and the length (as the primitive arrays' copyValues counts them); returns how
// many it stored.  The caller destroys them.
template <typename PA>
int copyObjectsInto(PA& a, typename PA::element_type** handles, int capacity) {
    using Elem = typename PA::element_type;
    const int n = copyCount(a.getLength(), capacity, handles, "null handle buffer");
    std::vector<std::unique_ptr<Elem>> made;
    made.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        std::unique_ptr<Elem> h(new Elem());
        h->setObjectFirstTime(a.getElementAt(i).getObject());
        made.push_back(std::move(h));
    }
    for (int i = 0; i < n; ++i) handles[i] = made[static_cast<size_t>(i)].release();
    return n;
}

}  // namespace kit
}  // namespace ulvo
