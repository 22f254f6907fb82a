// The value types and their C functions.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "KitItemArray.h"
#include "KitProbe.h"
#include "KitProbeC.h"
#include "UlvoBridge.h"
#include "UlvoDriver.h"

namespace {

// Each value type keeps its own copy: changing the caller's char or double buffer after
// construction leaves the stored value alone, and assignment gives t its own text, so clearing s
// afterwards still leaves t reading "abc".
TEST(Values, StringsAndArraysOwnCopies) {
    char text[] = "abc";
    JString s(text);
    text[0] = 'x';
    EXPECT_STREQ(s.getASCII(), "abc");
    JString t;
    t = s;
    // On the C++ side a null text is not an error; it empties the string, which then reads back as
    // "" rather than null.
    s.setASCII(nullptr);
    EXPECT_STREQ(t.getASCII(), "abc");
    EXPECT_STREQ(s.getASCII(), "");

    double d[] = {1, 2, 3};
    DoubleArray a(d, 3);
    d[0] = 9;
    EXPECT_EQ(a.getDoubleValues()[0], 1);
    // The source {2, 3} lies inside the very storage being replaced. The expected length 2 and
    // first value 2 hold only if the new values are read before the old storage is given up.
    a.setValues(a.getDoubleValues() + 1, 2);  // from its own buffer
    EXPECT_EQ(a.getLength(), 2);
    EXPECT_EQ(a.getDoubleValues()[0], 2);
    // A negative length, or a null source with a nonzero length, throws std::invalid_argument and
    // leaves the array as it was, still two values long.
    EXPECT_THROW(a.setValues(d, -1), std::invalid_argument);
    EXPECT_THROW(a.setValues(nullptr, 1), std::invalid_argument);
    EXPECT_EQ(a.getLength(), 2);
    // A null source with length 0 is accepted and empties the array, whose values pointer then
    // reads back as null.
    a.setValues(nullptr, 0);
    EXPECT_EQ(a.getDoubleValues(), nullptr);

    JString items[] = {"a", "bb"};
    JStringArray sa(items, 2);
    // Setting the objects from the array's own elements must keep them intact, as with setValues
    // above.
    sa.setObjects(sa.getObjects(), sa.getLength());
    EXPECT_STREQ(sa.getElementAt(1).getASCII(), "bb");
    // With two elements, 2 is the first index out of range and throws std::out_of_range.
    EXPECT_THROW(sa.getElementAt(2), std::out_of_range);
    EXPECT_STREQ(JStringArray::getClassDescriptor(), "Ljava/lang/String;");
}

// The flat functions do not throw. A failure returns a neutral value (0 or null), records a
// message that starts with the function's name, and leaves the object unchanged.
TEST(Values, CFunctions) {
    DoubleArray* a = DoubleArray_Create();
    double d[] = {1.5, 2.5, 3.5};
    DoubleArray_setValues(a, d, 3);
    EXPECT_EQ(DoubleArray_getLength(a), 3);
    double out[2] = {};
    // copyValues writes at most the given capacity and returns how many it wrote: 3 values into a
    // capacity of 2 gives 2, with out[1] = 2.5.
    EXPECT_EQ(DoubleArray_copyValues(a, out, 2), 2);
    EXPECT_EQ(out[1], 2.5);

    // The same -1 length that throws in C++ becomes a recorded error here, and the length stays 3.
    DoubleArray_setValues(a, d, -1);
    EXPECT_EQ(Ulvo_hasError(), 1);
    EXPECT_NE(std::string(Ulvo_getLastError()).find("DoubleArray_setValues"), std::string::npos);
    EXPECT_EQ(DoubleArray_getLength(a), 3);
    EXPECT_EQ(DoubleArray_getLength(nullptr), 0);
    EXPECT_NE(std::string(Ulvo_getLastError()).find("null handle"), std::string::npos);

    JStringArray* sa = JStringArray_Create();
    const char* texts[] = {"x", "yz"};
    JStringArray_setASCII(sa, texts, 2);
    EXPECT_STREQ(JStringArray_getASCII(sa, 1), "yz");
    // Index 2 of a two-element array yields null and sets the error. The next successful call,
    // getLength, clears it again.
    EXPECT_EQ(JStringArray_getASCII(sa, 2), nullptr);
    EXPECT_EQ(Ulvo_hasError(), 1);
    EXPECT_EQ(JStringArray_getLength(sa), 2);
    EXPECT_EQ(Ulvo_hasError(), 0);

    JString* s = JString_Create_1("t");
    JString_setASCII(s, "text");
    EXPECT_STREQ(JString_getASCII(s), "text");
    EXPECT_EQ(JString_getLength(s), 4);

    JString_Destroy(s);
    JStringArray_Destroy(sa);
    DoubleArray_Destroy(a);
    // Destroying null is accepted and does nothing.
    DoubleArray_Destroy(nullptr);
}

// A null text given to a flat function is a null argument pointer: the call
// fails naming itself and changes nothing.  C++'s JString takes null as the
// empty text (above).
TEST(Values, FlatFunctionsRefuseANullText) {
    // kept and texts serve as witnesses: after every refused call they must still hold "kept" and
    // {"a", "b"}.
    JString* kept = JString_Create_1("kept");
    JStringArray* texts = JStringArray_Create();
    const char* two[] = {"a", "b"};
    JStringArray_setASCII(texts, two, 2);
    // Only the middle element is null, so the message names index 1. The whole set is refused,
    // since texts keeps length 2 and "b" at index 1.
    const char* withNull[] = {"x", nullptr, "z"};
    struct Case {
        const char* call;
        std::function<void()> run;
        const char* error;
    };
    const Case cases[] = {
        {"JString_Create_1(NULL)", [] { EXPECT_EQ(JString_Create_1(nullptr), nullptr); },
         "JString_Create_1: null text"},
        {"JString_setASCII(h, NULL)", [&] { JString_setASCII(kept, nullptr); }, "JString_setASCII: null text"},
        {"JString_setASCII(NULL, NULL)", [] { JString_setASCII(nullptr, nullptr); }, "JString_setASCII: null handle"},
        {"JStringArray_setASCII with a null element", [&] { JStringArray_setASCII(texts, withNull, 3); },
         "JStringArray_setASCII: null text at index 1"},
    };
    // For each case the loop checks the exact message, not just a prefix, and then checks that
    // neither witness changed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        c.run();
        EXPECT_EQ(Ulvo_hasError(), 1);
        EXPECT_STREQ(Ulvo_getLastError(), c.error);
        EXPECT_STREQ(JString_getASCII(kept), "kept");
        EXPECT_EQ(JStringArray_getLength(texts), 2);
        EXPECT_STREQ(JStringArray_getASCII(texts, 1), "b");
    }
    // The cast makes the argument a const char*, so the text constructor is the one exercised.
    EXPECT_STREQ(JString(static_cast<const char*>(nullptr)).getASCII(), "");
    JStringArray_Destroy(texts);
    JString_Destroy(kept);
}

// A copy into a caller's buffer through a flat function: the value types'
// copyValues and every typed proxy array's copyObjectsInto, on an empty array.
struct CopyInto {
    std::string function;
    // The buffer is always null, so only the capacity check is exercised. At capacity 0 nothing is
    // written and null is acceptable.
    std::function<int(int capacity)> call;  // into a null buffer
};
template <typename A, typename B>
CopyInto copyInto(const char* function, A* (*create)(), int (*copy)(A*, B*, int), void (*destroy)(A*)) {
    std::shared_ptr<A> array(create(), destroy);
    return {function, [array, copy](int capacity) { return copy(array.get(), nullptr, capacity); }};
}

TEST(Values, EveryCopyIntoACallersBufferRefusesANegativeCapacity) {
// The macro takes the parameter list that ULVO_PRIMITIVE_ARRAYS passes to each entry but uses only
// the name, pasting it into the _Create, _copyValues and _Destroy names. The trailing comma lets
// entries follow one another in the initializer.
#define ULVO_COPY_VALUES(Name, T, J, Fn, Getter) \
    copyInto(#Name "_copyValues", Name##_Create, Name##_copyValues, Name##_Destroy),
#define ULVO_COPY_OBJECTS(A) copyInto(#A "_copyObjectsInto", A##_Create, A##_copyObjectsInto, A##_Destroy),
    const std::vector<CopyInto> copies = {
        ULVO_PRIMITIVE_ARRAYS(ULVO_COPY_VALUES)
        ULVO_COPY_OBJECTS(CoefficientsArray)
        ULVO_COPY_OBJECTS(ExternalTriggerModeArray)
        ULVO_COPY_OBJECTS(GUIProviderArray)
        ULVO_COPY_OBJECTS(SpectrometerPlugInArray)
        ULVO_COPY_OBJECTS(SpectrumTypeArray)
        ULVO_COPY_OBJECTS(LaserArray)
        ULVO_COPY_OBJECTS(HovrinCurrentSampleArray)
        ULVO_COPY_OBJECTS(HovrinVoltageSampleArray)
        ULVO_COPY_OBJECTS(SpectrometerArray)
        ULVO_COPY_OBJECTS(GilvetTriggerModeArray)
        ULVO_COPY_OBJECTS(KestinTriggerModeArray)
        ULVO_COPY_OBJECTS(SpectrometerChannelArray)
        ULVO_COPY_OBJECTS(USBSpectrometerArray)
        ULVO_COPY_OBJECTS(KitItemArray)
    };
#undef ULVO_COPY_OBJECTS
#undef ULVO_COPY_VALUES
    for (const auto& c : copies) {
        SCOPED_TRACE(c.function);
        // A capacity of -1 returns 0 and records an error. rfind with position 0 acts as a
        // starts-with test on "<function>: negative capacity".
        EXPECT_EQ(c.call(-1), 0);
        EXPECT_EQ(Ulvo_hasError(), 1);
        const std::string error = Ulvo_getLastError();
        EXPECT_EQ(error.rfind(c.function + ": negative capacity", 0), 0u) << error;
        // Capacity 0 succeeds with a null buffer, and because the call clears the previous error,
        // hasError reads 0 afterwards.
        EXPECT_EQ(c.call(0), 0) << "a capacity of 0 needs no buffer";
        EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
    }
}

// One guard for every flat function, the value types' and the generated
// ones alike: each call clears the last error first, _Destroy included.
TEST(Values, EveryFlatCallClearsTheLastErrorFirstDestroyIncluded) {
    JString* text = JString_Create();
    DoubleArray* doubles = DoubleArray_Create();
    JStringArray* texts = JStringArray_Create();
    KitProbe* probe = KitProbe_Create();
    ASSERT_NE(probe, nullptr);
    // The four valid handles are each destroyed exactly once in this list; the remaining entries
    // pass null.
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"JString_Destroy", [&] { JString_Destroy(text); }},
        {"DoubleArray_Destroy", [&] { DoubleArray_Destroy(doubles); }},
        {"JStringArray_Destroy", [&] { JStringArray_Destroy(texts); }},
        {"KitProbe_Destroy", [&] { KitProbe_Destroy(probe); }},
        {"JString_Destroy(null)", [] { JString_Destroy(nullptr); }},
        {"CharArray_Destroy(null)", [] { CharArray_Destroy(nullptr); }},
        {"BitSet_Destroy(null)", [] { BitSet_Destroy(nullptr); }},
        {"Vector_Destroy(null)", [] { Vector_Destroy(nullptr); }},
        {"KitProbe_Destroy(null)", [] { KitProbe_Destroy(nullptr); }},
        {"KitItemArray_Destroy(null)", [] { KitItemArray_Destroy(nullptr); }},
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(c.first);
        // A null handle plants an error before each call, so a call that failed to clear it would
        // show up.
        EXPECT_EQ(DoubleArray_getLength(nullptr), 0);  // a failure to clear
        ASSERT_EQ(Ulvo_hasError(), 1);
        c.second();
        EXPECT_EQ(Ulvo_hasError(), 0);
        EXPECT_STREQ(Ulvo_getLastError(), "");
    }
}

}  // namespace
