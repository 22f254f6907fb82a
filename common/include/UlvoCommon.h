/* C interface of the bridge's value types and of the per-thread last error.
 *
 * Handles are opaque; each _Create has its _Destroy (null is ignored).  A
 * function that gets a null handle, or fails, records the reason for
 * Ulvo_getLastError() and returns 0 / null / nothing.
 */
#ifndef ULVO_COMMON_C_H
#define ULVO_COMMON_C_H

#include "UlvoExport.h"
#include "UlvoValueTypes.h"

/* Java long in the flat functions: long long, which C89 compilers offer only as
 * an extension. */
#if defined(__GNUC__) && !defined(__cplusplus)
__extension__ typedef long long ulvo_long;
#else
typedef long long ulvo_long;
#endif

#ifdef __cplusplus
#define ULVO_C_HANDLE(Name) class Name;
#else
#define ULVO_C_HANDLE(Name) typedef struct Name Name;
#endif
#define ULVO_C_ARRAY_HANDLE(Name, T, J, Fn, Getter) ULVO_C_HANDLE(Name)
ULVO_C_HANDLE(JString)
ULVO_C_HANDLE(JStringArray)
ULVO_PRIMITIVE_ARRAYS(ULVO_C_ARRAY_HANDLE)
ULVO_C_HANDLE(BitSet)
ULVO_C_HANDLE(Vector)
#undef ULVO_C_ARRAY_HANDLE
#undef ULVO_C_HANDLE

#ifdef __cplusplus
extern "C" {
#endif

/* The last error of a flat function on the calling thread: "" when the last
 * flat call on this thread succeeded.  Valid until the next flat call on the
 * thread. */
ULVO_EXPORT const char* Ulvo_getLastError(void);
/* 1 when the last flat call on this thread failed, else 0. */
ULVO_EXPORT int Ulvo_hasError(void);
ULVO_EXPORT void Ulvo_clearLastError(void);

/* JString.  A null text is a failure, as every null argument pointer is:
 * JString_Create_1 returns null and JString_setASCII leaves the handle as it
 * was. */
ULVO_EXPORT JString* JString_Create(void);
ULVO_EXPORT JString* JString_Create_1(const char* text);
ULVO_EXPORT void JString_Destroy(JString* h);
ULVO_EXPORT void JString_setASCII(JString* h, const char* text);
/* The text, valid until the handle changes or is destroyed ("" on error). */
ULVO_EXPORT const char* JString_getASCII(JString* h);
ULVO_EXPORT int JString_getLength(JString* h);

/* Primitive arrays: Create, Create_1 (copy of n values), Destroy, setValues
 * (copies n values), getLength, get<Type>Values (the array's own buffer, valid
 * until the handle changes; null when empty) and copyValues (copies at most
 * capacity values into buf, returns how many). */
#define ULVO_C_ARRAY(Name, T, J, Fn, Getter)                                       \
    ULVO_EXPORT Name* Name##_Create(void);                                          \
    ULVO_EXPORT Name* Name##_Create_1(const T* values, int n);                      \
    ULVO_EXPORT void Name##_Destroy(Name* h);                                       \
    ULVO_EXPORT void Name##_setValues(Name* h, const T* values, int n);             \
    ULVO_EXPORT int Name##_getLength(Name* h);                                      \
    ULVO_EXPORT T* Name##_##Getter(Name* h);                                        \
    ULVO_EXPORT int Name##_copyValues(Name* h, T* buf, int capacity);
ULVO_PRIMITIVE_ARRAYS(ULVO_C_ARRAY)
#undef ULVO_C_ARRAY

/* JStringArray */
ULVO_EXPORT JStringArray* JStringArray_Create(void);
ULVO_EXPORT void JStringArray_Destroy(JStringArray* h);
ULVO_EXPORT int JStringArray_getLength(JStringArray* h);
/* Copies n texts; a null one among them fails and leaves the array as it was. */
ULVO_EXPORT void JStringArray_setASCII(JStringArray* h, const char* const* texts, int n);
/* Element i, valid until the handle changes; null when i is out of range. */
ULVO_EXPORT const char* JStringArray_getASCII(JStringArray* h, int i);

/* Out-handles for java.util.BitSet and java.util.Vector results. */
ULVO_EXPORT BitSet* BitSet_Create(void);
ULVO_EXPORT void BitSet_Destroy(BitSet* h);
ULVO_EXPORT Vector* Vector_Create(void);
ULVO_EXPORT void Vector_Destroy(Vector* h);

#ifdef __cplusplus
}
#endif
#endif
