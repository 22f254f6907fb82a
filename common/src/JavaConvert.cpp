#include "JavaConvert.h"

#include <algorithm>
#include <string>
#include <vector>

#include "EnvWrapper.h"
#include "UlvoErrors.h"
#include "Utf8.h"

namespace ulvo {
namespace conv {
namespace {

EnvWrapper& W() { return *EnvWrapper::shared(); }

// Per Java element type: the JNI array type and its region functions.
template <typename J> struct Region;
#define ULVO_REGION(jtype, Type)                                                                      \
    template <> struct Region<jtype> {                                                                \
        using Array = jtype##Array;                                                                   \
        static Array make(JNIEnv* env, jsize n) { return W().New##Type##Array(env, n); }               \
        static void set(JNIEnv* env, Array a, jsize n, const jtype* p) { W().Set##Type##ArrayRegion(env, a, 0, n, p); } \
        static void get(JNIEnv* env, Array a, jsize n, jtype* p) { W().Get##Type##ArrayRegion(env, a, 0, n, p); } \
    };
#define ULVO_REGION_OF(Name, T, J, Fn, Getter) ULVO_REGION(J, Fn)
ULVO_REGION(jboolean, Boolean)
ULVO_PRIMITIVE_ARRAYS(ULVO_REGION_OF)
#undef ULVO_REGION_OF
#undef ULVO_REGION

// C++ element type T and Java element type J have the same size and
// representation for every pairing used here (char/jbyte, short/jshort, ...).
template <typename J, typename Arr>
typename Region<J>::Array toJavaArray(JNIEnv* env, const Arr& a) {
    const jsize n = a.getLength();
    auto arr = Region<J>::make(env, n);
    if (n > 0) Region<J>::set(env, arr, n, reinterpret_cast<const J*>(a.values()));
    return arr;
}

template <typename J, typename Arr>
void fromJavaArray(JNIEnv* env, typename Region<J>::Array arr, Arr& out) {
    if (!arr) {
        out.resizeForOverwrite(0);
        return;
    }
    const jsize n = W().GetArrayLength(env, arr);
    auto values = reinterpret_cast<J*>(out.resizeForOverwrite(n));  // Java writes every value
    if (n > 0) Region<J>::get(env, arr, n, values);
}

template <typename J, typename Arr>
void copyBackArray(JNIEnv* env, typename Region<J>::Array arr, Arr& out) {
    if (!arr) return;
    const jsize n = std::min<jsize>(W().GetArrayLength(env, arr), out.getLength());
    if (n > 0) Region<J>::get(env, arr, n, reinterpret_cast<J*>(out.values()));
}

// Units of a Java string fetched at a time, on the stack.
constexpr jsize kTextChunk = 4096;

// Hands f the units of s (n of them) in chunks of at most kTextChunk, in
// order.  A chunk that would end between the two units of a surrogate pair
// ends before them, so that the pair comes whole in the next.
template <typename F>
void forEachChunk(JNIEnv* env, jstring s, jsize n, F f) {
    jchar units[kTextChunk];
    for (jsize start = 0; start < n;) {
        jsize k = std::min(kTextChunk, n - start);
        W().GetStringRegion(env, s, start, k, units);
        if (start + k < n && text::isHighSurrogate(units[k - 1])) --k;
        f(units, static_cast<size_t>(k));
        start += k;
    }
}

// The UTF-8 of a Java string of one chunk or less: converted on the stack, in
// room for the most it can make (three bytes a unit), and copied out at its
// length, so that it is not measured first.  A frame of its own, so that the
// longer strings' conversion does not carry its room.
[[gnu::noinline]] std::string shortNativeText(JNIEnv* env, jstring s, jsize n) {
    jchar units[kTextChunk];
    char bytes[3 * kTextChunk];
    if (n == 0) return std::string();
    W().GetStringRegion(env, s, 0, n, units);
    return std::string(bytes, text::utf16ToUtf8(units, static_cast<size_t>(n), bytes));
}

// The UTF-8 of a Java string; a longer one is converted chunk by chunk
// straight into the string returned, and one that may make too much of it is
// measured first.
std::string nativeText(JNIEnv* env, jstring s) {
    const jsize n = W().GetStringLength(env, s);
    if (n <= kTextChunk) return shortNativeText(env, s, n);
    text::Utf8Builder text(static_cast<size_t>(n));
    if (static_cast<size_t>(n) > kMaxTextBytes / 3) {
        size_t bytes = 0;
        forEachChunk(env, s, n, [&](const jchar* units, size_t k) { bytes += text::utf8Size(units, k); });
        text.expect(bytes);
    }
    forEachChunk(env, s, n, [&](const jchar* units, size_t k) { text.append(units, k); });
    return text.take();
}

}  // namespace

// Every string crossing: standard UTF-8 on the native side, UTF-16 in Java.
// ASCII the JVM reads itself, the fastest way in; any other text is decoded
// here (its leading ASCII, already looked at, widened as it is), also text that
// modified UTF-8 would spell the same way: the JVM's decoder is slower than
// this one for every character outside ASCII.
// A JString holds no more than a Java string does (its length was checked when
// it was made).
jstring toJava(JNIEnv* env, const JString& s) {
    const std::string& utf8 = s.str();
    const std::size_t ascii = text::asciiPrefix(utf8.data(), utf8.size());
    if (ascii == utf8.size()) return W().NewStringUTF(env, utf8.c_str());
    text::Utf16 units(utf8.data(), utf8.size(), ascii);
    return W().NewString(env, units.data(), units.size());
}

jbooleanArray toJavaBooleans(JNIEnv* env, const ShortArray& a) {
    const jsize n = a.getLength();
    std::vector<jboolean> flags(static_cast<size_t>(n));
    for (jsize i = 0; i < n; ++i) flags[static_cast<size_t>(i)] = a.values()[i] != 0 ? JNI_TRUE : JNI_FALSE;
    auto arr = W().NewBooleanArray(env, n);
    if (n > 0) W().SetBooleanArrayRegion(env, arr, 0, n, flags.data());
    return arr;
}

jobjectArray toJava(JNIEnv* env, const JStringArray& a) {
    jclass stringClass = W().FindClass(env, JStringArray::getClassDescriptor());
    const jsize n = a.getLength();
    jobjectArray arr = W().NewObjectArray(env, n, stringClass, nullptr);
    W().DeleteLocalRef(env, stringClass);
    for (jsize i = 0; i < n; ++i) {
        jstring s = toJava(env, a.getObjects()[i]);
        W().SetObjectArrayElement(env, arr, i, s);
        W().DeleteLocalRef(env, s);
    }
    return arr;
}

void fromJava(JNIEnv* env, jstring s, JString& out) {
    if (!s) {
        out.setASCII("");
        return;
    }
    out = JString(nativeText(env, s));
}

void fromJavaBooleans(JNIEnv* env, jbooleanArray a, ShortArray& out) {
    if (!a) {
        out.resizeForOverwrite(0);
        return;
    }
    const jsize n = W().GetArrayLength(env, a);
    std::vector<jboolean> flags(static_cast<size_t>(n));
    if (n > 0) W().GetBooleanArrayRegion(env, a, 0, n, flags.data());
    short* values = out.resizeForOverwrite(n);
    for (jsize i = 0; i < n; ++i) values[i] = flags[static_cast<size_t>(i)] ? 1 : 0;
}

void fromJava(JNIEnv* env, jobjectArray a, JStringArray& out) {
    if (!a) {
        out.setObjects(nullptr, 0);
        return;
    }
    const jsize n = W().GetArrayLength(env, a);
    std::vector<JString> items(static_cast<size_t>(n));
    for (jsize i = 0; i < n; ++i) {
        auto s = static_cast<jstring>(W().GetObjectArrayElement(env, a, i));
        fromJava(env, s, items[static_cast<size_t>(i)]);
        W().DeleteLocalRef(env, s);
    }
    out.setObjects(items.data(), n);
}

#define ULVO_CONV_ARRAY(Name, T, J, Fn, Getter)                                                          \
    J##Array toJava(JNIEnv* env, const Name& a) { return toJavaArray<J>(env, a); }                      \
    void fromJava(JNIEnv* env, J##Array a, Name& out) { fromJavaArray<J>(env, a, out); }                \
    void copyBack(JNIEnv* env, J##Array a, Name& out) { copyBackArray<J>(env, a, out); }
ULVO_PRIMITIVE_ARRAYS(ULVO_CONV_ARRAY)
#undef ULVO_CONV_ARRAY

}  // namespace conv
}  // namespace ulvo
