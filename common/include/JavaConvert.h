// Conversions between the bridge's value types and Java values.
//
// Every function takes the calling thread's JNIEnv and throws
// ulvo::JavaException when Java raises.  References created for a conversion
// (array elements, strings stored into arrays) are released by the conversion
// itself; the references returned are local references of the caller's frame.
#pragma once

#include <jni.h>

#include "JavaValues.h"
#include "UlvoExport.h"

namespace ulvo {
namespace conv {

// C++ -> Java (new local references).
ULVO_EXPORT jstring toJava(JNIEnv* env, const JString& s);
ULVO_EXPORT jbyteArray toJava(JNIEnv* env, const CharArray& a);
ULVO_EXPORT jshortArray toJava(JNIEnv* env, const ShortArray& a);
ULVO_EXPORT jintArray toJava(JNIEnv* env, const IntArray& a);
ULVO_EXPORT jfloatArray toJava(JNIEnv* env, const FloatArray& a);
ULVO_EXPORT jdoubleArray toJava(JNIEnv* env, const DoubleArray& a);
ULVO_EXPORT jbooleanArray toJavaBooleans(JNIEnv* env, const ShortArray& a);
ULVO_EXPORT jobjectArray toJava(JNIEnv* env, const JStringArray& a);

// Java -> C++.  A null reference gives an empty value.
ULVO_EXPORT void fromJava(JNIEnv* env, jstring s, JString& out);
ULVO_EXPORT void fromJava(JNIEnv* env, jbyteArray a, CharArray& out);
ULVO_EXPORT void fromJava(JNIEnv* env, jshortArray a, ShortArray& out);
ULVO_EXPORT void fromJava(JNIEnv* env, jintArray a, IntArray& out);
ULVO_EXPORT void fromJava(JNIEnv* env, jfloatArray a, FloatArray& out);
ULVO_EXPORT void fromJava(JNIEnv* env, jdoubleArray a, DoubleArray& out);
ULVO_EXPORT void fromJavaBooleans(JNIEnv* env, jbooleanArray a, ShortArray& out);
ULVO_EXPORT void fromJava(JNIEnv* env, jobjectArray a, JStringArray& out);

// Copies what a Java method wrote into an argument array back into the caller's
// array (same length: the Java array was made from it).
ULVO_EXPORT void copyBack(JNIEnv* env, jbyteArray a, CharArray& out);
ULVO_EXPORT void copyBack(JNIEnv* env, jshortArray a, ShortArray& out);
ULVO_EXPORT void copyBack(JNIEnv* env, jintArray a, IntArray& out);
ULVO_EXPORT void copyBack(JNIEnv* env, jfloatArray a, FloatArray& out);
ULVO_EXPORT void copyBack(JNIEnv* env, jdoubleArray a, DoubleArray& out);

}  // namespace conv

}  // namespace ulvo
