/* The primitive array value types of the bridge, one line each: the type, its
 * C element type, the Java element type, the JNI function infix of that
 * element type and the type's element getter.  The C++ classes (JavaValues.h),
 * their C functions (UlvoCommon.h) and their Java conversions (JavaConvert.h)
 * are all made from this list.  CharArray carries Java byte[]; ShortArray also
 * carries boolean[] results (conv::Booleans). */
#ifndef ULVO_VALUE_TYPES_H
#define ULVO_VALUE_TYPES_H

#define ULVO_PRIMITIVE_ARRAYS(X)                             \
    X(DoubleArray, double, jdouble, Double, getDoubleValues) \
    X(FloatArray, float, jfloat, Float, getFloatValues)      \
    X(IntArray, int, jint, Int, getIntValues)                \
    X(ShortArray, short, jshort, Short, getShortValues)      \
    X(CharArray, char, jbyte, Byte, getCharValues)

#endif
