/*
 * Throws the library's argument, null-handle and length errors with messages that name the
 * offending value, and keeps JStringArray's items in a vector whose size is tracked by m_length.
 */
#include "JavaValues.h"

#include <string>

#include "UlvoErrors.h"

namespace ulvo {
void badCount(const void* source, int n) {
    // A negative count is reported first; otherwise the source was null, e.g. n of 3 gives "null
    // source for 3 elements".
    if (n < 0) throw InvalidArgument("negative element count " + std::to_string(n));
    (void)source;
    throw InvalidArgument("null source for " + std::to_string(n) + " elements");
}
void badCapacity(int capacity) { throw InvalidArgument("negative capacity " + std::to_string(capacity)); }
void nullBuffer(const char* what) { throw NullHandleError(what); }
void textTooLong(std::size_t bytes) {
    throw LengthError("text of " + std::to_string(bytes) + " bytes is longer than a Java string or a JString "
                      "length holds (at most " + std::to_string(kMaxTextBytes) + " bytes)");
}
}  // namespace ulvo

void JStringArray::setObjects(const JString* items, int n) {
    ulvo::checkCount(items, n);
    // If copying throws, the swap never runs, so m_items and m_length keep their old values.
    std::vector<JString> copy(items, items + n);  // the source may be our own storage
    m_items.swap(copy);
    m_length = n;
}

JString JStringArray::getElementAt(int i) const {
    // Valid indexes are 0 to m_length-1; for a length of 3, an index of 3 or -1 throws.
    if (i < 0 || i >= m_length)
        throw ulvo::OutOfRange("JStringArray index " + std::to_string(i) + " outside length " +
                               std::to_string(m_length));
    return m_items[static_cast<size_t>(i)];
}
