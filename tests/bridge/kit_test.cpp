// The runtime kit's conversions, call sequence and error model, over a probe
// class with one member per conversion.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "JvmTestSupport.h"
#include "KitHolder.h"
#include "KitItem.h"
#include "KitItemArray.h"
#include "KitListener.h"
#include "KitProbe.h"
#include "KitProbeC.h"
#include "KitStub.h"
#include "UlvoBridge.h"

namespace {

// The elements are copied into a vector so that whole arrays compare with EXPECT_EQ. An empty
// array gives an empty vector.
std::vector<double> values(const DoubleArray& a) { return {a.values(), a.values() + a.getLength()}; }

// The array has to stand on its own, because the items vector is destroyed on return. The tests
// below still read its elements.
KitItemArray makeItems(std::initializer_list<int> vs) {
    std::vector<KitItem> items;
    for (int v : vs) items.emplace_back(v);
    return KitItemArray(items.data(), static_cast<int>(items.size()));
}

TEST(Kit, ScalarsStringsAndPrimitiveArraysRoundTrip) {
    KitProbe probe;
    EXPECT_EQ(probe.scalar(41), 42);
    JString in("héllo wörld");
    EXPECT_STREQ(probe.echo(in).getASCII(), "<héllo wörld>");
    // The result 11 matches the string's characters, not its 13 UTF-8 bytes, so length counts Java
    // characters.
    EXPECT_EQ(probe.length(in), 11);

    // Element i is i × 0.5, so doubles(4) gives 0, 0.5, 1.0 and 1.5.
    EXPECT_EQ(values(probe.doubles(4)), (std::vector<double>{0, 0.5, 1.0, 1.5}));
    double d[] = {1.25, 2.5, -0.75};
    DoubleArray arg(d, 3);
    // 1.25 + 2.5 − 0.75 = 3.0.
    EXPECT_DOUBLE_EQ(probe.sum(arg), 3.0);

    ShortArray flags = probe.flags(4);
    ASSERT_EQ(flags.getLength(), 4);
    EXPECT_EQ(std::vector<short>(flags.values(), flags.values() + 4), (std::vector<short>{0, 1, 0, 1}));
    CharArray bytes = probe.bytes(3);
    ASSERT_EQ(bytes.getLength(), 3);
    EXPECT_EQ(static_cast<signed char>(bytes.values()[0]), -6);  // (byte) 250
    IntArray ints = probe.ints(3);
    EXPECT_EQ(ints.values()[2], -2000);

    JStringArray names = probe.names(3);
    ASSERT_EQ(names.getLength(), 3);
    EXPECT_STREQ(names.getElementAt(2).getASCII(), "name2");
    // The total 15 is three names of five characters each, as "name2" has.
    EXPECT_EQ(probe.countChars(names), 15);

    // Empty results come back as zero-length arrays.
    EXPECT_EQ(probe.doubles(0).getLength(), 0);
    EXPECT_EQ(probe.names(0).getLength(), 0);
}

TEST(Kit, EveryPrimitiveTypeReachesJavaUnchangedAndBooleansFold) {
    JString label("lbl");
    KitProbe probe(label);
    // A first argument of 7 prints "true", so any nonzero value folds to true. The other arguments
    // print unchanged, including the long -9876543210.
    JString s = probe.allTypes(7, -5, -300, 123456789, -9876543210LL, 1.5f, -2.25);
    EXPECT_STREQ(s.getASCII(), "true -5 -300 123456789 -9876543210 1.5 -2.25 lbl");
    // Java prints a zero float or double as "0.0".
    EXPECT_STREQ(probe.allTypes(0, 0, 0, 0, 0, 0, 0).getASCII(), "false 0 0 0 0 0.0 0.0 lbl");
    // negate(-2) gives 0 and negate(0) gives 1. A nonzero input counts as true, and negating it
    // gives false, which is 0.
    EXPECT_EQ(probe.negate(-2), 0);
    EXPECT_EQ(probe.negate(0), 1);
}

TEST(Kit, StaticFieldsAreCachedAtConstruction) {
    KitProbe probe;
    // The constants are read as plain members of the proxy, filled in when it was constructed.
    EXPECT_EQ(probe.INT_CONSTANT, 123456);
    EXPECT_EQ(probe.SHORT_CONSTANT, -1234);
    EXPECT_EQ(probe.BYTE_CONSTANT, -12);
}

TEST(Kit, ProxyResultsAndArgumentsShareJavaObjects) {
    KitProbe probe;
    KitItem item = probe.item(7);
    EXPECT_EQ(item.getValue(), 7);
    // Writing through the copy is visible through item, because both are bound to one Java object.
    KitItem copy(item);
    copy.setValue(9);
    EXPECT_EQ(item.getValue(), 9) << "a copy is a second proxy of the same Java object";

    KitItemArray items = probe.items(3);
    ASSERT_EQ(items.getLength(), 3);
    // Element 2 holds 20, and sumItems of the three is 30.
    EXPECT_EQ(items.getElementAt(2).getValue(), 20);
    EXPECT_EQ(probe.sumItems(items), 30);
    // A default-constructed array is empty and sums to 0.
    KitItemArray empty;
    EXPECT_EQ(probe.sumItems(empty), 0);

    // 0b1011 has three bits set, so its cardinality is 3.
    BitSet bits = probe.bitSet(0b1011);
    EXPECT_EQ(probe.cardinality(bits), 3);
}

TEST(Kit, FilledBuffersComeBackOnlyWhenMarked) {
    KitProbe probe;
    char zeros[4] = {0, 0, 0, 0};
    CharArray buffer(zeros, 4);
    // fill writes 10, 11, 12 and 13 and returns 4. Its parameter is marked, so the values are
    // copied back into buffer.
    EXPECT_EQ(probe.fill(buffer, 10), 4);
    EXPECT_EQ(std::vector<char>(buffer.values(), buffer.values() + 4), (std::vector<char>{10, 11, 12, 13}));
    CharArray untouched(zeros, 4);
    // fillIgnored also reports 4 elements, but its writes do not come back, so element 0 stays 0.
    EXPECT_EQ(probe.fillIgnored(untouched, 10), 4);
    EXPECT_EQ(untouched.values()[0], 0);
}

TEST(Kit, NullResultsBecomeEmptyValuesAndUnboundProxies) {
    KitProbe probe;
    // Null Java results become an empty string, zero-length arrays and an unbound proxy with a
    // null object. Any member call on that proxy throws UnboundProxyError.
    EXPECT_STREQ(probe.nothingString().getASCII(), "");
    EXPECT_EQ(probe.nothingArray().getLength(), 0);
    KitItem none = probe.nothingItem();
    EXPECT_EQ(none.getObject(), nullptr);
    EXPECT_EQ(probe.nothingItems().getLength(), 0);
    EXPECT_THROW(none.getValue(), ulvo::UnboundProxyError);
}

TEST(Kit, JavaExceptionsBecomeCppExceptionsAndNothingStaysPending) {
    KitProbe probe;
    try {
        JString boom("boom");
        probe.fail(boom);
        FAIL() << "no exception";
    } catch (const ulvo::JavaException& e) {
        // The class name, the message and the Java stack trace are all carried into the C++
        // exception. The pending Java exception is cleared, so the proxy stays usable.
        EXPECT_EQ(e.javaClass(), "java.lang.IllegalStateException");
        EXPECT_EQ(e.javaMessage(), "boom");
        EXPECT_NE(e.stackTrace().find("KitProbe.fail"), std::string::npos) << e.stackTrace();
        EXPECT_NE(std::string(e.what()).find("boom"), std::string::npos);
    }
    EXPECT_FALSE(testing_support::env()->ExceptionCheck());
    EXPECT_EQ(probe.scalar(1), 2) << "the next call works";
}

// The text of what a call throws when caught as E; a mark when it throws
// nothing or something that is not an E.
template <typename E>
std::string whatAs(const std::function<void()>& call) {
    // E is tried before the catch-all, so types derived from E also match. The two marks differ
    // from any real text, so a comparison against one of them fails.
    try {
        call();
    } catch (const E& e) {
        return e.what();
    } catch (...) {
        return "<not caught as this type>";
    }
    return "<nothing thrown>";
}

// Every failure the library reports to a C++ caller is caught by one
// catch (const ulvo::Error&), as the README's examples write it, by its
// standard type and by catch (const std::exception&), with one text; and the
// guard of the flat functions records that text as the last error.
TEST(Kit, EveryFailureIsAUlvoErrorItsStandardTypeAndAStdException) {
    KitProbe probe;
    KitItem unbound = probe.nothingItem();
    KitItemArray items = makeItems({1, 2, 3});
    JString texts[] = {"a", "bb"};
    const JStringArray strings(texts, 2);
    double d[] = {1, 2};
    int buffer[3] = {};
    JString boom("boom");
    using What = std::string (*)(const std::function<void()>&);
    struct Case {
        const char* name;
        std::function<void()> call;
        What asLibraryType;   // as its ulvo type
        What asStandardType;  // as that type's standard base
        const char* message;  // the whole text, or its start when it goes on
    };
    // Each case pairs a failing call with its ulvo type and the standard base of that type. For
    // example, copyCount with capacity -1 must be an InvalidArgument and a std::invalid_argument,
    // with the text "negative capacity -1".
    const std::vector<Case> cases = {
        {"negative setLength", [] { DoubleArray().setLength(-3); },
         whatAs<ulvo::InvalidArgument>, whatAs<std::invalid_argument>, "negative element count -3"},
        {"negative setValues count", [&] { DoubleArray().setValues(d, -1); },
         whatAs<ulvo::InvalidArgument>, whatAs<std::invalid_argument>, "negative element count -1"},
        {"null setValues source", [] { DoubleArray().setValues(nullptr, 2); },
         whatAs<ulvo::InvalidArgument>, whatAs<std::invalid_argument>, "null source for 2 elements"},
        {"null setObjects source", [&] { items.setObjects(nullptr, 2); },
         whatAs<ulvo::InvalidArgument>, whatAs<std::invalid_argument>, "null source for 2 elements"},
        {"negative capacity", [&] { ulvo::copyCount(3, -1, buffer, "null buffer"); },
         whatAs<ulvo::InvalidArgument>, whatAs<std::invalid_argument>, "negative capacity -1"},
        {"null buffer", [] { ulvo::copyCount(3, 3, nullptr, "null buffer"); },
         whatAs<ulvo::NullHandleError>, whatAs<std::runtime_error>, "null buffer"},
        {"typed array index", [&] { items.getElementAt(3); },
         whatAs<ulvo::OutOfRange>, whatAs<std::out_of_range>,
         "Lcom/corvane/tests/kit/KitItem; array index 3 outside length 3"},
        {"JStringArray index", [&] { strings.getElementAt(-1); },
         whatAs<ulvo::OutOfRange>, whatAs<std::out_of_range>, "JStringArray index -1 outside length 2"},
        {"text too long", [] { ulvo::checkTextLength(ulvo::kMaxTextBytes + 1); },
         whatAs<ulvo::LengthError>, whatAs<std::length_error>, "text of 2147483648 bytes is longer than a Java string"},
        {"unbound proxy", [&] { unbound.getValue(); },
         whatAs<ulvo::UnboundProxyError>, whatAs<std::runtime_error>, "KitItem.getValue: the proxy holds no Java object"},
        {"Java exception", [&] { probe.fail(boom); },
         whatAs<ulvo::JavaException>, whatAs<std::runtime_error>, "java.lang.IllegalStateException: boom"},
    };
    // Each case's call runs five times: as std::exception, as ulvo::Error, as its library type, as
    // its standard type, and inside the flat guard. It has to fail the same way every time.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string what = whatAs<std::exception>(c.call);
        // rfind with position 0 equals 0 only when the text starts with the expected message.
        EXPECT_EQ(what.rfind(c.message, 0), 0u) << what;
        EXPECT_EQ(whatAs<ulvo::Error>(c.call), what);
        EXPECT_EQ(c.asLibraryType(c.call), what);
        EXPECT_EQ(c.asStandardType(c.call), what);
        // The guard catches the failure instead of letting it escape. It records the text,
        // prefixed with the name it was given and ": ", as the last error.
        ulvo::flat<void>("Guarded", c.call);
        EXPECT_EQ(Ulvo_getLastError(), "Guarded: " + what);
        EXPECT_FALSE(testing_support::env()->ExceptionCheck());
    }

    DoubleArray* flat = DoubleArray_Create();
    DoubleArray_setValues(flat, d, -1);
    // A generated flat function prefixes its own name in the same way.
    EXPECT_STREQ(Ulvo_getLastError(), "DoubleArray_setValues: negative element count -1");
    DoubleArray_Destroy(flat);
}

TEST(Kit, AConstructorLookedUpWhereItRunsFailsAloneWithoutItsJavaConstructor) {
    // KitHolder's Java class has only its no-argument constructor.
    KitHolder made;
    EXPECT_NE(made.getObject(), nullptr);
    try {
        KitHolder missing(5);
        FAIL() << "no exception";
    } catch (const ulvo::JavaException& e) {
        EXPECT_EQ(e.javaClass(), "java.lang.NoSuchMethodError");
    }
    EXPECT_FALSE(testing_support::env()->ExceptionCheck());
    // A copy made after that failure binds the same Java object.
    KitHolder copy(made);
    EXPECT_TRUE(testing_support::env()->IsSameObject(copy.getObject(), made.getObject()));

    // The flat form of the missing constructor returns null and records the error. The flat
    // no-argument constructor still succeeds afterwards.
    EXPECT_EQ(KitHolder_Create_1(5), nullptr);
    EXPECT_NE(std::string(Ulvo_getLastError()).find("NoSuchMethodError"), std::string::npos) << Ulvo_getLastError();
    KitHolder* flat = KitHolder_Create();
    ASSERT_NE(flat, nullptr) << Ulvo_getLastError();
    EXPECT_NE(flat->getObject(), nullptr);
    KitHolder_Destroy(flat);
}

TEST(Kit, StaticMethodsNeedOnlyTheClass) {
    KitItem unbound = KitProbe().nothingItem();  // an unbound proxy of another class
    (void)unbound;
    KitProbe probe;
    // Copying and assigning from a temporary copy happen before the static call. twice(21) gives
    // 42.
    KitProbe copyOfUnbound = probe;
    copyOfUnbound = KitProbe(probe);
    EXPECT_EQ(probe.twice(21), 42);
}

TEST(Kit, CopiesAndAssignmentBindTheSameObject) {
    JString la("a"), lb("b");
    KitProbe a(la);
    KitProbe b(lb);
    // Assignment rebinds b to a's object. allTypes ends with the label, as in "… lbl" above, so
    // the result contains " a".
    b = a;
    EXPECT_NE(std::string(b.allTypes(0, 0, 0, 0, 0, 0, 0).getASCII()).find(" a"), std::string::npos);
    b = b;  // self-assignment keeps the binding
    EXPECT_TRUE(testing_support::env()->IsSameObject(a.getObject(), b.getObject()));
}

TEST(Kit, AnObjectIsUsedThroughAnInterfaceByBindingItIntoTheInterfaceProxy) {
    KitStub stub;
    KitListener listener;
    // The stub's Java object is bound into the listener proxy. changed then reaches the stub's
    // Java implementation, which records the call.
    listener.setObjectFirstTime(stub.getObject());
    // The log is cleared so that last() reflects only the call below.
    testing_support::CallLog::clear();
    JString text("x");
    listener.changed(3, text);
    EXPECT_EQ(testing_support::CallLog::last(), "changed(3, \"x\")");
    jobject self = testing_support::CallLog::lastSelf();
    EXPECT_TRUE(testing_support::env()->IsSameObject(self, stub.getObject()));
    // lastSelf hands back a global reference, which the test releases.
    testing_support::env()->DeleteGlobalRef(self);
}

TEST(ProxyArray, SetObjectsCopiesAndSelfAssignmentWorks) {
    KitItemArray items = makeItems({1, 2, 3});
    // The source is the array's own storage, and the copy must still keep all three values.
    items.setObjects(items.getObjects(), items.getLength());  // from its own elements
    ASSERT_EQ(items.getLength(), 3);
    EXPECT_EQ(items.getElementAt(0).getValue(), 1);
    items = items;
    EXPECT_EQ(items.getElementAt(2).getValue(), 3);

    KitItemArray copy(items);
    // Changing an element through the copy shows through items, because both arrays share the Java
    // objects.
    copy.getObjects()[0].setValue(100);
    EXPECT_EQ(items.getElementAt(0).getValue(), 100) << "elements share Java objects";

    EXPECT_THROW(items.getElementAt(3), std::out_of_range);
    EXPECT_THROW(items.getElementAt(-1), std::out_of_range);
    EXPECT_THROW(items.setObjects(nullptr, -1), std::invalid_argument);
    EXPECT_THROW(items.setObjects(nullptr, 2), std::invalid_argument);
    // All four refused calls above, out-of-range indexes and bad setObjects arguments, leave the
    // length at 3.
    EXPECT_EQ(items.getLength(), 3) << "a refused call changes nothing";
    // A count of zero with a null source empties the array, and getObjects then returns null.
    items.setObjects(nullptr, 0);
    EXPECT_EQ(items.getObjects(), nullptr);
    // The descriptor is in JNI form, "L…;".
    EXPECT_STREQ(KitItemArray::getClassDescriptor(), "Lcom/corvane/tests/kit/KitItem;");
}

// ---------------------------------------------------------------- flat C functions

TEST(Flat, CallsForwardAndResultsLandInOutHandles) {
    KitProbe* probe = KitProbe_Create();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(KitProbe_scalar(probe, 1), 2);
    // After a successful call, Ulvo_hasError reports 0.
    EXPECT_EQ(Ulvo_hasError(), 0);

    JString* in = JString_Create_1("x");
    // out starts with other text, so its replacement by the result can be seen.
    JString* out = JString_Create_1("previous text");
    KitProbe_echo(probe, in, out);
    EXPECT_STREQ(JString_getASCII(out), "<x>");

    DoubleArray* d = DoubleArray_Create();
    KitProbe_doubles(probe, 3, d);
    EXPECT_EQ(DoubleArray_getLength(d), 3);
    EXPECT_DOUBLE_EQ(DoubleArray_getDoubleValues(d)[2], 1.0);

    KitItem* item = KitItem_Create();
    KitProbe_item(probe, 5, item);
    EXPECT_EQ(KitItem_getValue(item), 5);

    KitItemArray* items = KitItemArray_Create();
    KitProbe_items(probe, 4, items);
    EXPECT_EQ(KitItemArray_getLength(items), 4);
    // The slots start null. A capacity of 2 copies two elements and leaves slot 2 null. A capacity
    // of 8 copies all four, with values 0, 10, 20 and 30.
    KitItem* handles[8] = {};
    EXPECT_EQ(KitItemArray_copyObjectsInto(items, handles, 2), 2);
    EXPECT_EQ(KitItem_getValue(handles[1]), 10);
    EXPECT_EQ(handles[2], nullptr);
    EXPECT_EQ(KitItemArray_copyObjectsInto(items, handles, 8), 4);
    EXPECT_EQ(KitItem_getValue(handles[3]), 30);
    KitItemArray* again = KitItemArray_Create_1(handles, 4);
    // 0 + 10 + 20 + 30 = 60.
    EXPECT_EQ(KitProbe_sumItems(probe, again), 60);
    // Slots 4 to 7 are still null, so this loop also passes null to KitItem_Destroy.
    for (KitItem* h : handles) KitItem_Destroy(h);
    KitItemArray_getElementAt(items, 1, item);
    EXPECT_EQ(KitItem_getValue(item), 10);

    // The literal supplies three zero bytes. fill starting at 65 writes 65, 66 and 67, which reads
    // as "ABC".
    CharArray* buffer = CharArray_Create_1("\0\0\0", 3);
    EXPECT_EQ(KitProbe_fill(probe, buffer, 65), 3);
    EXPECT_EQ(std::string(CharArray_getCharValues(buffer), 3), "ABC");

    KitItemArray_Destroy(again);
    KitItemArray_Destroy(items);
    KitItem_Destroy(item);
    CharArray_Destroy(buffer);
    DoubleArray_Destroy(d);
    JString_Destroy(in);
    JString_Destroy(out);
    KitProbe_Destroy(probe);
}

TEST(Flat, FailuresAreRecordedNeverThrownAndLeaveOutHandlesUnchanged) {
    KitProbe* probe = KitProbe_Create();
    JString* text = JString_Create_1("kept");
    KitItem* item = KitItem_Create_1(3);
    KitItemArray* items = KitItemArray_Create();

    struct Case {
        const char* name;
        std::function<void()> call;
        const char* expected;  // part of the recorded error
    };
    // Every case must set the error flag and record text containing its expected part, with no
    // Java exception left pending.
    const std::vector<Case> cases = {
        {"null object handle", [&] { EXPECT_EQ(KitProbe_scalar(nullptr, 1), 0); }, "KitProbe_scalar: null handle"},
        {"null handle of a member with an out-handle", [&] { KitProbe_echo(nullptr, text, text); },
         "KitProbe_echo: null handle"},
        {"null out-handle", [&] { KitProbe_echo(probe, text, nullptr); }, "KitProbe_echo: null out-handle"},
        {"null handle and null out-handle", [&] { KitProbe_echo(nullptr, text, nullptr); },
         "KitProbe_echo: null handle"},
        {"null out-handle of an array element", [&] { KitItemArray_getElementAt(items, 0, nullptr); },
         "KitItemArray_getElementAt: null out-handle"},
        {"null argument", [&] { EXPECT_EQ(KitProbe_length(probe, nullptr), 0); }, "KitProbe_length: null handle"},
        {"Java exception", [&] { KitProbe_fail(probe, text); }, "java.lang.IllegalStateException: kept"},
        {"exception with out-handle",
         [&] {
             KitProbe_nothingItem(probe, item);  // a null result unbinds the out-handle
             // The item is now unbound, so getValue fails, records the UnboundProxyError text and
             // returns 0.
             EXPECT_EQ(KitItem_getValue(item), 0);
         },
         "KitItem.getValue: the proxy holds no Java object"},
        {"index out of range", [&] { KitItemArray_getElementAt(items, 0, item); }, "index 0 outside length 0"},
        {"negative count", [&] { KitItemArray_setObjects(items, nullptr, -1); }, "negative element count"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.call();
        EXPECT_EQ(Ulvo_hasError(), 1);
        EXPECT_NE(std::string(Ulvo_getLastError()).find(c.expected), std::string::npos) << Ulvo_getLastError();
        EXPECT_FALSE(testing_support::env()->ExceptionCheck());
    }
    // text was the out-handle of the failing echo calls and still reads "kept".
    EXPECT_STREQ(JString_getASCII(text), "kept") << "out-handle unchanged";

    // A successful call clears both the flag and the text.
    EXPECT_EQ(KitProbe_scalar(probe, 1), 2);
    EXPECT_EQ(Ulvo_hasError(), 0) << "a successful call clears the error";
    EXPECT_STREQ(Ulvo_getLastError(), "");

    KitProbe_Destroy(nullptr);  // ignored
    KitItemArray_Destroy(items);
    KitItem_Destroy(item);
    JString_Destroy(text);
    KitProbe_Destroy(probe);
}

}  // namespace
