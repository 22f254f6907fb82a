// Value types that cross between C++ and Java as copies: JString, the
// primitive arrays and JStringArray.
#pragma once

#include <jni.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "UlvoExport.h"
#include "UlvoValueTypes.h"

namespace ulvo {
[[noreturn]] ULVO_EXPORT void badCount(const void* source, int n);
// Throws ulvo::InvalidArgument for a negative count, or a null source with a
// positive count.
inline void checkCount(const void* source, int n) {
    if (n < 0 || (n > 0 && !source)) badCount(source, n);
}

[[noreturn]] ULVO_EXPORT void badCapacity(int capacity);
[[noreturn]] ULVO_EXPORT void nullBuffer(const char* what);
// How many of `length` elements a copy into a caller's buffer of `capacity`
// takes: the smaller of the two.  Throws ulvo::InvalidArgument for a negative
// capacity, and ulvo::NullHandleError (message `what`) for a null buffer when
// there is something to copy.
inline int copyCount(int length, int capacity, const void* buffer, const char* what) {
    if (capacity < 0) badCapacity(capacity);
    const int n = length < capacity ? length : capacity;
    if (n > 0 && !buffer) nullBuffer(what);
    return n;
}

// The longest text that crosses, in bytes of UTF-8: JString reports its length
// in bytes as an int, and a Java string holds at most as many UTF-16 units
// (each one byte of UTF-8 or more).
constexpr std::size_t kMaxTextBytes = 0x7FFFFFFF;
[[noreturn]] ULVO_EXPORT void textTooLong(std::size_t bytes);
// Throws ulvo::LengthError for text of more than kMaxTextBytes bytes.
inline void checkTextLength(std::size_t bytes) {
    if (bytes > kMaxTextBytes) textTooLong(bytes);
}
}  // namespace ulvo

// Owned text standing for java.lang.String.
//
// The text is standard UTF-8 (despite the accessor names, which are the
// driver API's): the bridge decodes it to UTF-16 for Java, every ill-formed
// byte sequence becoming U+FFFD, and encodes Java's text back to UTF-8, every
// unpaired surrogate becoming U+FFFD; characters outside the Basic
// Multilingual Plane survive the round trip.  A Java string holding U+0000
// keeps it as a 0 byte: getLength() and str() count every byte, while
// getASCII(), a C string, ends at the first 0.  Text of more than
// ulvo::kMaxTextBytes bytes is refused (ulvo::LengthError), from the caller
// and from Java alike.
class ULVO_EXPORT JString {
public:
    JString() = default;
    JString(const char* text) { setASCII(text); }  // NOLINT: implicit by design
    // Takes the bytes of text as they are (0 bytes included).
    explicit JString(std::string text) : m_text(std::move(text)) { ulvo::checkTextLength(m_text.size()); }
    JString(const JString&) = default;
    JString(JString&&) noexcept = default;
    JString& operator=(const JString&) = default;
    JString& operator=(JString&&) noexcept = default;
    ~JString() = default;

    // The text as a C string: up to its first 0 byte.
    const char* getASCII() const { return m_text.c_str(); }
    // Copies text up to its terminating 0; null gives the empty text.
    void setASCII(const char* text) {
        const char* t = text ? text : "";
        const std::size_t n = std::strlen(t);
        ulvo::checkTextLength(n);
        m_text.assign(t, n);
    }
    // Length in bytes of UTF-8, 0 bytes included.
    int getLength() const { return static_cast<int>(m_text.size()); }
    const std::string& str() const { return m_text; }

private:
    std::string m_text;
};

// The length of an owned array.
class ULVO_EXPORT AbstractArray {
public:
    int getLength() const { return m_length; }

protected:
    AbstractArray() = default;
    void setLength(int n) { m_length = n; }
    int m_length = 0;
};

// Owned array of primitive values.
template <typename T>
class PrimitiveArray : public AbstractArray {
public:
    using value_type = T;
    PrimitiveArray() = default;
    PrimitiveArray(const T* values, int n) { setValues(values, n); }
    PrimitiveArray(const PrimitiveArray& o) : AbstractArray() { setValues(o.values(), o.m_length); }
    PrimitiveArray(PrimitiveArray&& o) noexcept : AbstractArray(o), m_values(std::move(o.m_values)) { o.m_length = 0; }
    PrimitiveArray& operator=(const PrimitiveArray& o) {
        setValues(o.values(), o.m_length);
        return *this;
    }
    PrimitiveArray& operator=(PrimitiveArray&& o) noexcept {
        m_values = std::move(o.m_values);
        m_length = o.m_length;
        o.m_length = 0;
        return *this;
    }

    // Copies n values (which may lie in this array's own buffer).
    void setValues(const T* values, int n) {
        ulvo::checkCount(values, n);
        Buffer copy = allocate(n);
        if (n > 0) std::copy_n(values, n, copy.get());
        m_values = std::move(copy);
        m_length = n;
    }
    // Resizes, keeping the first values and zero-filling new ones.
    void setLength(int n) {
        ulvo::checkCount(nullptr, n < 0 ? n : 0);
        if (n == m_length) return;
        Buffer fresh = allocate(n);
        const int kept = n < m_length ? n : m_length;
        if (kept > 0) std::copy_n(m_values.get(), kept, fresh.get());
        if (n > kept) std::fill_n(fresh.get() + kept, n - kept, T());
        m_values = std::move(fresh);
        m_length = n;
    }
    // Resizes to n values left unspecified, for a writer that sets every one
    // (a Java array region), so that nothing is written twice; returns them.
    T* resizeForOverwrite(int n) {
        ulvo::checkCount(nullptr, n < 0 ? n : 0);
        if (n != m_length) {
            m_values = allocate(n);
            m_length = n;
        }
        return values();
    }
    T* values() { return m_length ? m_values.get() : nullptr; }
    const T* values() const { return m_length ? m_values.get() : nullptr; }

private:
    using Buffer = std::unique_ptr<T[]>;
    static Buffer allocate(int n) { return Buffer(n > 0 ? new T[static_cast<size_t>(n)] : nullptr); }
    Buffer m_values;
};

#define ULVO_PRIMITIVE_ARRAY(Name, T, J, Fn, Getter)                          \
    class ULVO_EXPORT Name : public PrimitiveArray<T> {                        \
    public:                                                                    \
        using PrimitiveArray<T>::PrimitiveArray;                               \
        Name() = default;                                                      \
        T* Getter() { return values(); }                                       \
        const T* Getter() const { return values(); }                           \
    };
ULVO_PRIMITIVE_ARRAYS(ULVO_PRIMITIVE_ARRAY)
#undef ULVO_PRIMITIVE_ARRAY

// Owned array of JString, standing for java.lang.String[].
class ULVO_EXPORT JStringArray : public AbstractArray {
public:
    JStringArray() = default;
    JStringArray(const JString* items, int n) { setObjects(items, n); }

    // The element storage itself; null when the length is 0.
    JString* getObjects() { return m_length ? m_items.data() : nullptr; }
    const JString* getObjects() const { return m_length ? m_items.data() : nullptr; }
    // Copies n texts.
    void setObjects(const JString* items, int n);
    // A copy of element i; throws ulvo::OutOfRange when i is outside the array.
    JString getElementAt(int i) const;
    // Descriptor of the element class, for EnvWrapper::FindClass.
    static const char* getClassDescriptor() { return "Ljava/lang/String;"; }

private:
    std::vector<JString> m_items;
};
