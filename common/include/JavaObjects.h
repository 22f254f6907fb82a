// Proxies of the Java library classes the driver's object model uses.
#pragma once

#include "BaseJavaClass.h"

// The constructors below write the class path and bind nothing (no JNI call);
// bind a Java object with setObject, or receive one as a member's result.
#define ULVO_LIBRARY_PROXY(Name)                          \
    class ULVO_EXPORT Name : public BaseJavaClass {        \
    public:                                                \
        Name();                                            \
        Name(const Name& other);                           \
        Name& operator=(const Name& other);                \
        ~Name() override;                                  \
    };

ULVO_LIBRARY_PROXY(EventObject)        // java.util.EventObject
ULVO_LIBRARY_PROXY(DefaultTableModel)  // javax.swing.table.DefaultTableModel
ULVO_LIBRARY_PROXY(BitSet)             // java.util.BitSet
ULVO_LIBRARY_PROXY(Vector)             // java.util.Vector
#undef ULVO_LIBRARY_PROXY
