// C interface of the value types, and the per-thread last error.
#include "UlvoCommon.h"

#include <exception>
#include <string>
#include <utility>

#include "JavaConvert.h"
#include "JavaObjects.h"
#include "JavaValues.h"
#include "UlvoErrors.h"

namespace {

// The flag is a trivial thread-local, so that the check every flat call makes
// at entry needs no initialisation guard; the text is touched only on failure.
thread_local bool t_failed = false;
std::string& lastErrorText() {
    static thread_local std::string text;
    return text;
}

// Runs f for the C function `function`; a null handle or any exception is
// recorded as the thread's last error and gives `fallback`.
template <typename R, typename F>
R guarded(const char* function, R fallback, F&& f) noexcept {
    ulvo::clearLastError();
    try {
        return f();
    } catch (const std::exception& e) {
        ulvo::setLastError(function, e.what());
    } catch (...) {
        ulvo::setLastError(function, "unknown error");
    }
    return fallback;
}
template <typename F>
void guardedVoid(const char* function, F&& f) noexcept {
    guarded<int>(function, 0, [&] {
        f();
        return 0;
    });
}

template <typename T>
T& ref(T* h) {
    if (!h) throw ulvo::NullHandleError("null handle");
    return *h;
}

}  // namespace

namespace ulvo {
void setLastError(const char* function, const char* message) {
    t_failed = true;
    lastErrorText() = std::string(function ? function : "") + ": " + (message ? message : "");
}
void clearLastError() {
    if (t_failed) {
        t_failed = false;
        lastErrorText().clear();
    }
}
}  // namespace ulvo

extern "C" {

const char* Ulvo_getLastError(void) { return t_failed ? lastErrorText().c_str() : ""; }
int Ulvo_hasError(void) { return t_failed ? 1 : 0; }
void Ulvo_clearLastError(void) { ulvo::clearLastError(); }

JString* JString_Create(void) { return guarded<JString*>(__func__, nullptr, [] { return new JString(); }); }
JString* JString_Create_1(const char* text) {
    return guarded<JString*>(__func__, nullptr, [&] { return new JString(text); });
}
void JString_Destroy(JString* h) { delete h; }
void JString_setASCII(JString* h, const char* text) { guardedVoid(__func__, [&] { ref(h).setASCII(text); }); }
const char* JString_getASCII(JString* h) {
    return guarded<const char*>(__func__, "", [&] { return ref(h).getASCII(); });
}
int JString_getLength(JString* h) { return guarded<int>(__func__, 0, [&] { return ref(h).getLength(); }); }

#define ULVO_C_ARRAY_IMPL(Name, T, Getter)                                                       \
    Name* Name##_Create(void) { return guarded<Name*>(__func__, nullptr, [] { return new Name(); }); } \
    Name* Name##_Create_1(const T* values, int n) {                                               \
        return guarded<Name*>(__func__, nullptr, [&] { return new Name(values, n); });            \
    }                                                                                             \
    void Name##_Destroy(Name* h) { delete h; }                                                    \
    void Name##_setValues(Name* h, const T* values, int n) {                                      \
        guardedVoid(__func__, [&] { ref(h).setValues(values, n); });                              \
    }                                                                                             \
    int Name##_getLength(Name* h) { return guarded<int>(__func__, 0, [&] { return ref(h).getLength(); }); } \
    T* Name##_##Getter(Name* h) { return guarded<T*>(__func__, nullptr, [&] { return ref(h).Getter(); }); } \
    int Name##_copyValues(Name* h, T* buf, int capacity) {                                        \
        return guarded<int>(__func__, 0, [&] {                                                    \
            Name& a = ref(h);                                                                     \
            if (capacity < 0) throw std::invalid_argument("negative capacity");                   \
            int n = a.getLength() < capacity ? a.getLength() : capacity;                          \
            if (n > 0 && !buf) throw ulvo::NullHandleError("null buffer");                        \
            for (int i = 0; i < n; ++i) buf[i] = a.Getter()[i];                                   \
            return n;                                                                             \
        });                                                                                       \
    }
ULVO_C_ARRAY_IMPL(DoubleArray, double, getDoubleValues)
ULVO_C_ARRAY_IMPL(FloatArray, float, getFloatValues)
ULVO_C_ARRAY_IMPL(IntArray, int, getIntValues)
ULVO_C_ARRAY_IMPL(ShortArray, short, getShortValues)
ULVO_C_ARRAY_IMPL(CharArray, char, getCharValues)
#undef ULVO_C_ARRAY_IMPL

JStringArray* JStringArray_Create(void) {
    return guarded<JStringArray*>(__func__, nullptr, [] { return new JStringArray(); });
}
void JStringArray_Destroy(JStringArray* h) { delete h; }
int JStringArray_getLength(JStringArray* h) { return guarded<int>(__func__, 0, [&] { return ref(h).getLength(); }); }
void JStringArray_setASCII(JStringArray* h, const char* const* texts, int n) {
    guardedVoid(__func__, [&] {
        JStringArray& a = ref(h);
        ulvo::checkCount(texts, n);
        std::vector<JString> items(texts, texts + n);
        a.setObjects(items.data(), n);
    });
}
const char* JStringArray_getASCII(JStringArray* h, int i) {
    return guarded<const char*>(__func__, nullptr, [&] {
        JStringArray& a = ref(h);
        if (i < 0 || i >= a.getLength()) throw std::out_of_range("index " + std::to_string(i) + " out of range");
        return a.getObjects()[i].getASCII();
    });
}

BitSet* BitSet_Create(void) { return guarded<BitSet*>(__func__, nullptr, [] { return new BitSet(); }); }
void BitSet_Destroy(BitSet* h) { delete h; }
Vector* Vector_Create(void) { return guarded<Vector*>(__func__, nullptr, [] { return new Vector(); }); }
void Vector_Destroy(Vector* h) { delete h; }

}  // extern "C"
