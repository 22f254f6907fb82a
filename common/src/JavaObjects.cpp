/*
 * Expands one proxy class per Java library class: its default constructor records the
 * slash-separated class path, and copying, assignment and destruction defer entirely to
 * BaseJavaClass. Four standard classes get proxies this way.
 */
#include "JavaObjects.h"

#define ULVO_LIBRARY_PROXY_IMPL(Name, path)                                           \
    Name::Name() : BaseJavaClass() { setClassPath(path); }                            \
    Name::Name(const Name& other) : BaseJavaClass(other) {}                           \
    Name& Name::operator=(const Name& other) {                                        \
        BaseJavaClass::operator=(other);                                              \
        return *this;                                                                 \
    }                                                                                 \
    Name::~Name() = default;

ULVO_LIBRARY_PROXY_IMPL(EventObject, "java/util/EventObject")
ULVO_LIBRARY_PROXY_IMPL(DefaultTableModel, "javax/swing/table/DefaultTableModel")
ULVO_LIBRARY_PROXY_IMPL(BitSet, "java/util/BitSet")
ULVO_LIBRARY_PROXY_IMPL(Vector, "java/util/Vector")
