// C interface of the value types, under the one guard of the flat functions.
#include "UlvoCommon.h"

#include <string>
#include <utility>

#include "JavaConvert.h"
#include "JavaObjects.h"
#include "JavaValues.h"
#include "UlvoErrors.h"
#include "UlvoGuard.h"

using ulvo::flat;
using ulvo::ref;

namespace {
// A caller's C string: a null one is a null argument pointer, as for every
// flat function (C++'s JString takes null as the empty text; C callers do not).
const char* callerText(const char* t) {
    // This runs inside the callers' lambdas, so a null text is raised within flat like every other
    // failure of the call.
    if (!t) throw ulvo::NullHandleError("null text");
    return t;
}
}  // namespace

extern "C" {

// Every function runs its body through flat<R>, named by __func__; each handle made with new here
// is released only by the matching _Destroy.
JString* JString_Create(void) { return flat<JString*>(__func__, [] { return new JString(); }); }
JString* JString_Create_1(const char* text) {
    // The text is checked before the new JString is made, so a null text throws before anything is
    // allocated.
    return flat<JString*>(__func__, [&] { return new JString(callerText(text)); });
}
// Deleting a null pointer does nothing, so destroying a null handle is accepted.
void JString_Destroy(JString* h) { flat<void>(__func__, [&] { delete h; }); }
void JString_setASCII(JString* h, const char* text) {
    flat<void>(__func__, [&] {
        JString& s = ref(h);
        s.setASCII(callerText(text));
    });
}
const char* JString_getASCII(JString* h) {
    const char* text = flat<const char*>(__func__, [&] { return ref(h).getASCII(); });
    // A null result from flat becomes "", so a C caller never gets a null pointer from this
    // function.
    return text ? text : "";
}
int JString_getLength(JString* h) { return flat<int>(__func__, [&] { return ref(h).getLength(); }); }

// Makes one set of C functions per array type: Name is the handle type, T the element type, and
// Getter the accessor whose pointer both the getter function and copyValues read. In copyValues,
// copyCount works out from the length, the capacity and buf how many elements to copy; the loop
// copies that many and returns the count.
#define ULVO_C_ARRAY_IMPL(Name, T, J, Fn, Getter)                                                       \
    Name* Name##_Create(void) { return flat<Name*>(__func__, [] { return new Name(); }); } \
    Name* Name##_Create_1(const T* values, int n) {                                               \
        return flat<Name*>(__func__, [&] { return new Name(values, n); });            \
    }                                                                                             \
    void Name##_Destroy(Name* h) { flat<void>(__func__, [&] { delete h; }); }                     \
    void Name##_setValues(Name* h, const T* values, int n) {                                      \
        flat<void>(__func__, [&] { ref(h).setValues(values, n); });                              \
    }                                                                                             \
    int Name##_getLength(Name* h) { return flat<int>(__func__, [&] { return ref(h).getLength(); }); } \
    T* Name##_##Getter(Name* h) { return flat<T*>(__func__, [&] { return ref(h).Getter(); }); } \
    int Name##_copyValues(Name* h, T* buf, int capacity) {                                        \
        return flat<int>(__func__, [&] {                                                    \
            Name& a = ref(h);                                                                     \
            const int n = ulvo::copyCount(a.getLength(), capacity, buf, "null buffer");          \
            for (int i = 0; i < n; ++i) buf[i] = a.Getter()[i];                                   \
            return n;                                                                             \
        });                                                                                       \
    }
// Expands the macro once for each primitive array type that ULVO_PRIMITIVE_ARRAYS names.
ULVO_PRIMITIVE_ARRAYS(ULVO_C_ARRAY_IMPL)
#undef ULVO_C_ARRAY_IMPL

JStringArray* JStringArray_Create(void) {
    return flat<JStringArray*>(__func__, [] { return new JStringArray(); });
}
void JStringArray_Destroy(JStringArray* h) { flat<void>(__func__, [&] { delete h; }); }
int JStringArray_getLength(JStringArray* h) { return flat<int>(__func__, [&] { return ref(h).getLength(); }); }
// Every text is checked and converted into a temporary vector before setObjects runs, so a null
// entry at any index throws before the array is touched.
void JStringArray_setASCII(JStringArray* h, const char* const* texts, int n) {
    flat<void>(__func__, [&] {
        JStringArray& a = ref(h);
        // The pointer and count are checked before n is used to size the vector.
        ulvo::checkCount(texts, n);
        std::vector<JString> items;
        items.reserve(n);
        for (int i = 0; i < n; ++i) {
            // The message names the first null entry: texts[2] == NULL gives "null text at index
            // 2".
            if (!texts[i]) throw ulvo::NullHandleError("null text at index " + std::to_string(i));
            items.emplace_back(texts[i]);
        }
        a.setObjects(items.data(), n);
    });
}
const char* JStringArray_getASCII(JStringArray* h, int i) {
    return flat<const char*>(__func__, [&] {
        JStringArray& a = ref(h);
        // For an array of length 3, an i of 3 or -1 throws "index 3 out of range" or "index -1 out
        // of range".
        if (i < 0 || i >= a.getLength()) throw ulvo::OutOfRange("index " + std::to_string(i) + " out of range");
        return a.getObjects()[i].getASCII();
    });
}

// BitSet and Vector have only create and destroy functions here.
BitSet* BitSet_Create(void) { return flat<BitSet*>(__func__, [] { return new BitSet(); }); }
void BitSet_Destroy(BitSet* h) { flat<void>(__func__, [&] { delete h; }); }
Vector* Vector_Create(void) { return flat<Vector*>(__func__, [] { return new Vector(); }); }
void Vector_Destroy(Vector* h) { flat<void>(__func__, [&] { delete h; }); }

}  // extern "C"
