// Conversions between the bridge's value types and Java values.
//
// Every function takes the calling thread's JNIEnv and throws
// ulvo::JavaException when Java raises.  References created for a conversion
// (array elements, strings stored into arrays) are released by the conversion
// itself; the references returned are local references of the caller's frame.
// Text is standard UTF-8 on the native side (see JString).
#pragma once

#include <jni.h>

#include "JavaValues.h"
#include "UlvoExport.h"
#include "UlvoValueTypes.h"

namespace ulvo {
namespace conv {

// C++ -> Java (new local references), Java -> C++ (a null reference gives an
// empty value), and copyBack: what a Java method wrote into an argument array
// back into the caller's array (same length: the Java array was made from it).
ULVO_EXPORT jstring toJava(JNIEnv* env, const JString& s);
ULVO_EXPORT void fromJava(JNIEnv* env, jstring s, JString& out);
ULVO_EXPORT jobjectArray toJava(JNIEnv* env, const JStringArray& a);
ULVO_EXPORT void fromJava(JNIEnv* env, jobjectArray a, JStringArray& out);
#define ULVO_CONV_ARRAY(Name, T, J, Fn, Getter)                                   \
    ULVO_EXPORT J##Array toJava(JNIEnv* env, const Name& a);                    \
    ULVO_EXPORT void fromJava(JNIEnv* env, J##Array a, Name& out);               \
    ULVO_EXPORT void copyBack(JNIEnv* env, J##Array a, Name& out);
ULVO_PRIMITIVE_ARRAYS(ULVO_CONV_ARRAY)
#undef ULVO_CONV_ARRAY
// Java boolean[] <-> ShortArray of 0 and 1.
ULVO_EXPORT jbooleanArray toJavaBooleans(JNIEnv* env, const ShortArray& a);
ULVO_EXPORT void fromJavaBooleans(JNIEnv* env, jbooleanArray a, ShortArray& out);

// The conversion of one value type, as a trait: Value<T>::value_type is the
// C++ value, Value<T>::java its JNI reference type, and toJava / fromJava
// (/ copyBack for arrays) its conversions.  T is the value type itself, or a
// key naming another conversion of it (Booleans).
template <typename T>
struct Value;

template <typename T, typename J>
struct ValueOf {
    using value_type = T;
    using java = J;
    static J toJava(JNIEnv* env, const T& v) { return conv::toJava(env, v); }
    static void fromJava(JNIEnv* env, jobject r, T& out) { conv::fromJava(env, static_cast<J>(r), out); }
};
template <typename T, typename J>
struct ArrayValueOf : ValueOf<T, J> {
    static void copyBack(JNIEnv* env, J a, T& out) { conv::copyBack(env, a, out); }
};

template <>
struct Value<JString> : ValueOf<JString, jstring> {};
template <>
struct Value<JStringArray> : ValueOf<JStringArray, jobjectArray> {};
#define ULVO_CONV_VALUE(Name, T, J, Fn, Getter) \
    template <>                                 \
    struct Value<Name> : ArrayValueOf<Name, J##Array> {};
ULVO_PRIMITIVE_ARRAYS(ULVO_CONV_VALUE)
#undef ULVO_CONV_VALUE

// boolean[] results: a ShortArray of 0 and 1.
struct Booleans {};
template <>
struct Value<Booleans> {
    using value_type = ShortArray;
    using java = jbooleanArray;
    static jbooleanArray toJava(JNIEnv* env, const ShortArray& v) { return toJavaBooleans(env, v); }
    static void fromJava(JNIEnv* env, jobject r, ShortArray& out) {
        fromJavaBooleans(env, static_cast<jbooleanArray>(r), out);
    }
};

}  // namespace conv
}  // namespace ulvo
