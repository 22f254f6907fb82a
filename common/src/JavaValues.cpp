#include "JavaValues.h"

#include <stdexcept>
#include <string>

namespace ulvo {
void badCount(const void* source, int n) {
    if (n < 0) throw std::invalid_argument("negative element count " + std::to_string(n));
    (void)source;
    throw std::invalid_argument("null source for " + std::to_string(n) + " elements");
}
}  // namespace ulvo

void JStringArray::setObjects(const JString* items, int n) {
    ulvo::checkCount(items, n);
    std::vector<JString> copy(items, items + n);  // the source may be our own storage
    m_items.swap(copy);
    m_length = n;
}

JString JStringArray::getElementAt(int i) const {
    if (i < 0 || i >= m_length)
        throw std::out_of_range("JStringArray index " + std::to_string(i) + " outside length " +
                                std::to_string(m_length));
    return m_items[static_cast<size_t>(i)];
}
