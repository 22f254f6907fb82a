// Every member of the facade through its C++ member and through its flat C
// function: the arguments are checked where they arrive (the stand-in driver
// records each call) and the result against what Java returned.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "JvmTestSupport.h"
#include "TestObjects.h"
#include "UlvoDriver.h"
#include "UlvoDriver.hpp"

namespace {

using testing_support::CallLog;
using testing_support::isInstance;

// Each repr overload turns one facade result type into plain text, and javaRepr produces the same
// text for the matching Java value, so the two results can be compared as strings. Integers print
// in decimal through std::to_string.
std::string repr(int v) { return std::to_string(v); }
// javaRepr sends a Java Boolean through this overload as 1 or 0, so a short result compares as "1"
// or "0" rather than "true" or "false".
std::string repr(short v) { return std::to_string(v); }
// With %.17g, any IEEE double prints with enough significant digits to tell it apart from every
// other double. Two results therefore compare equal as text only when the values match bit for bit
// in practice. For example, 0.1 prints as 0.10000000000000001 and 1.5 prints as 1.5.
std::string repr(double v) {
    // The longest %.17g output, such as a negative 17-digit mantissa with a three-digit exponent,
    // is about 24 characters, so 40 leaves room for the terminating NUL.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}
// Strings compare by their ASCII text, which is the same form javaRepr gets from a Java String.
std::string repr(const JString& s) { return s.getASCII(); }
// Arrays print as a bracketed list with commas and no spaces, for example [1.5,2.5]. The recorder
// prints array arguments differently, as "[1.5, 2.5]" with spaces, but that text is only ever
// compared with the call strings. This format is only ever compared with javaRepr's output for a
// double[], which goes through this same overload.
std::string repr(const DoubleArray& a) {
    std::string s = "[";
    // The separator is added before every element except the first. An empty array yields "[]".
    // Each element goes through the %.17g overload, so element values must match exactly.
    for (int i = 0; i < a.getLength(); ++i) s += (i ? "," : "") + repr(a.getDoubleValues()[i]);
    return s + "]";
}

// A Java object as the stand-in's recorder prints it ("Coefficients@1b6d3586")
// and a proxy result as the identity of the object it holds.
std::string identity(jobject o) {
    // A null object prints as "null". javaRepr uses the same word for a null Java result, so a
    // proxy holding no object matches a driver that returned null.
    if (!o) return "null";
    JNIEnv* e = testing_support::env();
    // An unsigned 32-bit value needs at most 8 hex digits, so 16 bytes always holds the digits and
    // the NUL.
    char hex[16];
    // The identity hash comes from java.lang.System.identityHashCode, the value the recorder
    // prints after the '@'. Casting to unsigned makes a negative code print as eight hex digits
    // instead of with a minus sign.
    std::snprintf(hex, sizeof hex, "%x",
                  static_cast<unsigned>(testing_support::callStaticInt(
                      "java/lang/System", "identityHashCode", "(Ljava/lang/Object;)I", o)));
    // The simple class name is fetched through reflection in three steps. First comes the object's
    // class, then the class of that class object (java.lang.Class), then its getSimpleName method,
    // which is invoked on the first class.
    jclass cls = e->GetObjectClass(o);
    jclass classClass = e->GetObjectClass(cls);
    jmethodID simpleName = e->GetMethodID(classClass, "getSimpleName", "()Ljava/lang/String;");
    // getSimpleName drops the package, giving for example "Coefficients" rather than a fully
    // qualified name. This matches the "Coefficients@1b6d3586" form the recorder writes for object
    // arguments and results.
    auto name = static_cast<jstring>(e->CallObjectMethod(cls, simpleName));
    // The check runs straight after the only Java call here that can raise, and before its
    // returned string is read.
    ulvo::checkJava(e);
    // The result has the form SimpleName@hex. The same text is used both for object arguments
    // embedded in the expected call strings and for proxy results.
    std::string text = testing_support::javaString(name) + "@" + hex;
    // All three local references are released before returning. identity runs once or more for
    // every one of the 322 calls in the test, and local references would otherwise pile up in the
    // calling native frame until the test returns.
    e->DeleteLocalRef(name);
    e->DeleteLocalRef(classClass);
    e->DeleteLocalRef(cls);
    return text;
}
// A proxy compares by the identity of the Java object it holds. A proxy result therefore matches
// only if it wraps the very object the driver returned, not merely an equal one.
std::string repr(const BaseJavaClass& p) { return identity(p.getObject()); }

// The same text for what Java returned (boxed scalar, String, double[] or an object).
std::string javaRepr(jobject o) {
    // Each branch below renders one kind of Java return value with the repr overload for the
    // matching facade type. Anything unrecognised falls through to its identity.
    JNIEnv* e = testing_support::env();
    if (!o) return "null";
    // The lambda looks up an unboxing method and releases the class reference straight away. A JNI
    // method ID stays valid after the local class reference is deleted, because the boxed classes
    // stay loaded.
    auto unbox = [&](const char* cls, const char* name, const char* sig) {
        jclass c = e->FindClass(cls);
        jmethodID id = e->GetMethodID(c, name, sig);
        e->DeleteLocalRef(c);
        return id;
    };
    // The generic lambda passes a Java call's value through after checking the environment.
    // Argument evaluation runs the Call*Method first, so the check always sits between the Java
    // call and the use of its value.
    auto checked = [&](auto v) {
        ulvo::checkJava(e);
        return v;
    };
    // A boxed Integer unboxes to int and prints in decimal.
    if (isInstance(o, "java/lang/Integer"))
        return repr(static_cast<int>(checked(e->CallIntMethod(o, unbox("java/lang/Integer", "intValue", "()I")))));
    // A boxed Boolean becomes a short 1 or 0, the same text repr gives a facade short result. A
    // facade flag that reports true as 1 therefore compares equal.
    if (isInstance(o, "java/lang/Boolean"))
        return repr(static_cast<short>(
            checked(e->CallBooleanMethod(o, unbox("java/lang/Boolean", "booleanValue", "()Z"))) ? 1 : 0));
    // A boxed Double goes through the %.17g overload, so facade doubles must match Java's value
    // exactly.
    if (isInstance(o, "java/lang/Double"))
        return repr(checked(e->CallDoubleMethod(o, unbox("java/lang/Double", "doubleValue", "()D"))));
    // A String is compared by its text, taken directly without unboxing.
    if (isInstance(o, "java/lang/String")) return testing_support::javaString(static_cast<jstring>(o));
    // "[D" is the JVM descriptor for double[], which class lookup accepts as a class name. Java
    // arrays come back unboxed, so they are recognised by their runtime class.
    if (isInstance(o, "[D")) {
        auto arr = static_cast<jdoubleArray>(o);
        // The Java array is copied into a vector of its length. It is then wrapped in a
        // DoubleArray, so both sides use the same array overload and the same bracketed format.
        std::vector<double> v(static_cast<size_t>(e->GetArrayLength(arr)));
        e->GetDoubleArrayRegion(arr, 0, static_cast<jsize>(v.size()), v.data());
        DoubleArray a(v.data(), static_cast<int>(v.size()));
        return repr(a);
    }
    // Any other object, such as a feature controller or a Coefficients, is compared by identity.
    // This is the same way repr renders a proxy result.
    return identity(o);
}

// Member is one facade member under test: the call text the recorder should log, the same call
// through the C++ member and through the flat function, and the number of Java constructor records
// the call is expected to make. The C++ and flat lambdas must produce identical text for the same
// call, because both are compared with the one Java result.
struct Member {
    std::string call;                               // as the stand-in records it
    std::function<std::string(Wrapper&)> cpp;       // "" for void members
    std::function<std::string(Wrapper*)> flat;
    int javaInits = 0;  // Java objects the default construction of a class-typed result records
};

// Results the flat functions write into out-handles.
template <typename F>
std::string viaString(F f) {
    // The out-handle starts as "stale" so that a flat function which never writes it leaves text
    // that cannot match Java's result. Unlike viaProxy, the log is not cleared after this handle
    // is made, so the loop's record counts also cover this handle's creation.
    JString* out = JString_Create_1("stale");
    // The flat function writes its string result into the handle it is given.
    f(out);
    // The text is copied into a std::string before the handle is destroyed, so nothing refers to
    // the handle afterwards.
    std::string s = JString_getASCII(out);
    JString_Destroy(out);
    return s;
}
template <typename F>
std::string viaDoubles(F f) {
    // The array out-handle starts empty. A flat function that leaves it untouched yields "[]",
    // which matches only an empty Java array.
    DoubleArray* out = DoubleArray_Create();
    f(out);
    // The same array overload that javaRepr uses renders the filled handle.
    std::string s = repr(*out);
    DoubleArray_Destroy(out);
    return s;
}
// A proxy result: the out-handle is made first (which may create a Java object
// of its own), then the recorder starts afresh for the call.
template <typename P, typename F>
std::string viaProxy(P* (*create)(), void (*destroy)(P*), F f) {
    // The out-handle is built by the proxy type's own Create function.
    P* out = create();
    // Clearing after the handle is made keeps the handle's own construction out of the counts. The
    // counted "<init>" records then come only from inside the call, and the flat path must match
    // the same javaInits as the C++ path.
    CallLog::clear();
    f(out);
    // The result is the identity of the Java object the flat function stored into the handle. It
    // reads "null" if the driver returned none.
    std::string s = repr(*out);
    // The handle is destroyed only after its identity has been read into text.
    destroy(out);
    return s;
}

// Each test in this fixture runs against a simulation with two spectrometers open, at indices 0
// and 1. Index 2 is not open, so the feature-controller entries that pass 2 expect a null
// controller.
class Facade : public ::testing::Test {
protected:
    void SetUp() override {
        // The simulated device count must be set before the wrapper opens spectrometers, since
        // openAllSpectrometers reports what it finds.
        testing_support::setSimulatedSpectrometers(2);
        // ASSERT inside SetUp stops the test body from running if the two devices did not both
        // open. Without this, every member below would fail against a closed index.
        ASSERT_EQ(wrapper.openAllSpectrometers(), 2);
    }
    // The simulation is reset after each test so the next test starts from a fresh device setup.
    void TearDown() override { testing_support::resetSimulation(); }
    // One Wrapper serves every call in the test, and it is built before SetUp runs. State left by
    // one member carries into the next, which is why the close and reopen members come last in the
    // list.
    Wrapper wrapper;
};

// Every entry in members is called twice, first through the C++ member and then through the flat
// function. Each call is checked in five ways: the argument text the recorder logged, how many
// Java objects it made, that the receiver was this wrapper's Java object, that the result equals
// what Java returned, and that no error was left set.
TEST_F(Facade, EveryMemberThroughCppAndFlat) {
    // The exact argument texts appear verbatim in the expected call strings. A changed argument
    // would have to change both places.
    JString address("10.9.8.7"), path("/nonexistent/dir/out.spc"), user("tester");
    double two[] = {1.5, 2.5};
    // The recorder prints this two-value array as [1.5, 2.5] inside the expected exportToGramsSPC
    // call strings.
    DoubleArray spectrum(two, 2);
    // The first exportToGramsSPC overload's expected text; the second overload below inserts a
    // leading 0 argument.
    const std::string spcCall = "(0, \"/nonexistent/dir/out.spc\", [1.5, 2.5], \"tester\")";
    JString note("note");
    // This result is fetched before the loop clears the log, so its records never count toward any
    // member. It serves only as the object argument for the four set...Coefficients entries.
    Coefficients coefficients = wrapper.getCalibrationCoefficientsFromBuffer(1);
    // The recorder prints object arguments as SimpleName@hex. This text is spliced into the
    // expected call strings so the coefficients object can be checked as the very object that
    // arrived in Java.
    const std::string co = identity(coefficients.getObject());

    // Unless an entry gives a count, javaInits stays 0. Void members discard their result and
    // return an empty string. The non-zero flag pairs show that any non-zero int reaches Java as
    // true: the C++ call passes 7 or 9, the flat call passes -3 or -9, and both log the same
    // "true".
    const std::vector<Member> members = {
        {"exportToGramsSPC" + spcCall, [&](Wrapper& w) { return repr(w.exportToGramsSPC(0, path, spectrum, user)); },
         [&](Wrapper* w) { return repr(Wrapper_exportToGramsSPC(w, 0, &path, &spectrum, &user)); }},
        {"exportToGramsSPC(0, 0, \"/nonexistent/dir/out.spc\", [1.5, 2.5], \"tester\")",
         [&](Wrapper& w) { return repr(w.exportToGramsSPC(0, 0, path, spectrum, user)); },
         [&](Wrapper* w) { return repr(Wrapper_exportToGramsSPC_1(w, 0, 0, &path, &spectrum, &user)); }},
        {"getApiVersion()", [](Wrapper& w) { return repr(w.getApiVersion()); },
         [](Wrapper* w) { return viaString([&](JString* o) { Wrapper_getApiVersion(w, o); }); }},
        {"getBuildNumber()", [](Wrapper& w) { return repr(w.getBuildNumber()); },
         [](Wrapper* w) { return repr(Wrapper_getBuildNumber(w)); }},
        {"getLastException()", [](Wrapper& w) { return repr(w.getLastException()); },
         [](Wrapper* w) { return viaString([&](JString* o) { Wrapper_getLastException(w, o); }); }},
        {"getLastExceptionStackTrace()", [](Wrapper& w) { return repr(w.getLastExceptionStackTrace()); },
         [](Wrapper* w) { return viaString([&](JString* o) { Wrapper_getLastExceptionStackTrace(w, o); }); }},
        {"openNetworkSpectrometer(\"10.9.8.7\")", [&](Wrapper& w) { return repr(w.openNetworkSpectrometer(address)); },
         [&](Wrapper* w) { return repr(Wrapper_openNetworkSpectrometer(w, &address)); }},
        {"setNetworkCommunicationParameters(1, 2, true, 4, 5)",
         [](Wrapper& w) { return w.setNetworkCommunicationParameters(1, 2, 7, 4, 5), std::string(); },
         [](Wrapper* w) { return Wrapper_setNetworkCommunicationParameters(w, 1, 2, -3, 4, 5), std::string(); }},
        {"getName(1)", [](Wrapper& w) { return repr(w.getName(1)); },
         [](Wrapper* w) { return viaString([&](JString* o) { Wrapper_getName(w, 1, o); }); }},
        {"getMaximumIntegrationTime(1)", [](Wrapper& w) { return repr(w.getMaximumIntegrationTime(1)); },
         [](Wrapper* w) { return repr(Wrapper_getMaximumIntegrationTime(w, 1)); }},
        {"getMinimumIntegrationTime(1)", [](Wrapper& w) { return repr(w.getMinimumIntegrationTime(1)); },
         [](Wrapper* w) { return repr(Wrapper_getMinimumIntegrationTime(w, 1)); }},
        {"getMaximumIntensity(1)", [](Wrapper& w) { return repr(w.getMaximumIntensity(1)); },
         [](Wrapper* w) { return repr(Wrapper_getMaximumIntensity(w, 1)); }},
        {"getNumberOfSpectrometersFound()", [](Wrapper& w) { return repr(w.getNumberOfSpectrometersFound()); },
         [](Wrapper* w) { return repr(Wrapper_getNumberOfSpectrometersFound(w)); }},
        {"getFirmwareVersion(1)", [](Wrapper& w) { return repr(w.getFirmwareVersion(1)); },
         [](Wrapper* w) { return viaString([&](JString* o) { Wrapper_getFirmwareVersion(w, 1, o); }); }},
        {"getSerialNumber(1)", [](Wrapper& w) { return repr(w.getSerialNumber(1)); },
         [](Wrapper* w) { return viaString([&](JString* o) { Wrapper_getSerialNumber(w, 1, o); }); }},
        {"getNumberOfPixels(1)", [](Wrapper& w) { return repr(w.getNumberOfPixels(1)); },
         [](Wrapper* w) { return repr(Wrapper_getNumberOfPixels(w, 1)); }},
        {"getNumberOfPixels(1, 0)", [](Wrapper& w) { return repr(w.getNumberOfPixels(1, 0)); },
         [](Wrapper* w) { return repr(Wrapper_getNumberOfPixels_1(w, 1, 0)); }},
        {"getNumberOfDarkPixels(1)", [](Wrapper& w) { return repr(w.getNumberOfDarkPixels(1)); },
         [](Wrapper* w) { return repr(Wrapper_getNumberOfDarkPixels(w, 1)); }},
        {"getNumberOfDarkPixels(1, 0)", [](Wrapper& w) { return repr(w.getNumberOfDarkPixels(1, 0)); },
         [](Wrapper* w) { return repr(Wrapper_getNumberOfDarkPixels_1(w, 1, 0)); }},
        {"setIntegrationTime(1, 123456)", [](Wrapper& w) { return w.setIntegrationTime(1, 123456), std::string(); },
         [](Wrapper* w) { return Wrapper_setIntegrationTime(w, 1, 123456), std::string(); }},
        {"setIntegrationTime(1, 0, 234567)",
         [](Wrapper& w) { return w.setIntegrationTime(1, 0, 234567), std::string(); },
         [](Wrapper* w) { return Wrapper_setIntegrationTime_1(w, 1, 0, 234567), std::string(); }},
        {"getIntegrationTime(1)", [](Wrapper& w) { return repr(w.getIntegrationTime(1)); },
         [](Wrapper* w) { return repr(Wrapper_getIntegrationTime(w, 1)); }},
        {"getIntegrationTime(1, 0)", [](Wrapper& w) { return repr(w.getIntegrationTime(1, 0)); },
         [](Wrapper* w) { return repr(Wrapper_getIntegrationTime_1(w, 1, 0)); }},
        {"setScansToAverage(1, 3)", [](Wrapper& w) { return w.setScansToAverage(1, 3), std::string(); },
         [](Wrapper* w) { return Wrapper_setScansToAverage(w, 1, 3), std::string(); }},
        {"setScansToAverage(1, 0, 4)", [](Wrapper& w) { return w.setScansToAverage(1, 0, 4), std::string(); },
         [](Wrapper* w) { return Wrapper_setScansToAverage_1(w, 1, 0, 4), std::string(); }},
        {"getScansToAverage(1)", [](Wrapper& w) { return repr(w.getScansToAverage(1)); },
         [](Wrapper* w) { return repr(Wrapper_getScansToAverage(w, 1)); }},
        {"getScansToAverage(1, 0)", [](Wrapper& w) { return repr(w.getScansToAverage(1, 0)); },
         [](Wrapper* w) { return repr(Wrapper_getScansToAverage_1(w, 1, 0)); }},
        {"setBoxcarWidth(1, 2)", [](Wrapper& w) { return w.setBoxcarWidth(1, 2), std::string(); },
         [](Wrapper* w) { return Wrapper_setBoxcarWidth(w, 1, 2), std::string(); }},
        {"setBoxcarWidth(1, 0, 5)", [](Wrapper& w) { return w.setBoxcarWidth(1, 0, 5), std::string(); },
         [](Wrapper* w) { return Wrapper_setBoxcarWidth_1(w, 1, 0, 5), std::string(); }},
        {"getBoxcarWidth(1)", [](Wrapper& w) { return repr(w.getBoxcarWidth(1)); },
         [](Wrapper* w) { return repr(Wrapper_getBoxcarWidth(w, 1)); }},
        {"getBoxcarWidth(1, 0)", [](Wrapper& w) { return repr(w.getBoxcarWidth(1, 0)); },
         [](Wrapper* w) { return repr(Wrapper_getBoxcarWidth_1(w, 1, 0)); }},
        {"getWavelength(1, 17)", [](Wrapper& w) { return repr(w.getWavelength(1, 17)); },
         [](Wrapper* w) { return repr(Wrapper_getWavelength(w, 1, 17)); }},
        {"getWavelength(1, 0, 18)", [](Wrapper& w) { return repr(w.getWavelength(1, 0, 18)); },
         [](Wrapper* w) { return repr(Wrapper_getWavelength_1(w, 1, 0, 18)); }},
        {"getWavelengths(1)", [](Wrapper& w) { return repr(w.getWavelengths(1)); },
         [](Wrapper* w) { return viaDoubles([&](DoubleArray* o) { Wrapper_getWavelengths(w, 1, o); }); }},
        {"getWavelengths(1, 0)", [](Wrapper& w) { return repr(w.getWavelengths(1, 0)); },
         [](Wrapper* w) { return viaDoubles([&](DoubleArray* o) { Wrapper_getWavelengths_1(w, 1, 0, o); }); }},
        {"getWavelengthIntercept(1)", [](Wrapper& w) { return repr(w.getWavelengthIntercept(1)); },
         [](Wrapper* w) { return repr(Wrapper_getWavelengthIntercept(w, 1)); }},
        {"getWavelengthIntercept(1, 0)", [](Wrapper& w) { return repr(w.getWavelengthIntercept(1, 0)); },
         [](Wrapper* w) { return repr(Wrapper_getWavelengthIntercept_1(w, 1, 0)); }},
        {"getWavelengthFirst(1)", [](Wrapper& w) { return repr(w.getWavelengthFirst(1)); },
         [](Wrapper* w) { return repr(Wrapper_getWavelengthFirst(w, 1)); }},
        {"getWavelengthFirst(1, 0)", [](Wrapper& w) { return repr(w.getWavelengthFirst(1, 0)); },
         [](Wrapper* w) { return repr(Wrapper_getWavelengthFirst_1(w, 1, 0)); }},
        {"getWavelengthSecond(1)", [](Wrapper& w) { return repr(w.getWavelengthSecond(1)); },
         [](Wrapper* w) { return repr(Wrapper_getWavelengthSecond(w, 1)); }},
        {"getWavelengthSecond(1, 0)", [](Wrapper& w) { return repr(w.getWavelengthSecond(1, 0)); },
         [](Wrapper* w) { return repr(Wrapper_getWavelengthSecond_1(w, 1, 0)); }},
        {"getWavelengthThird(1)", [](Wrapper& w) { return repr(w.getWavelengthThird(1)); },
         [](Wrapper* w) { return repr(Wrapper_getWavelengthThird(w, 1)); }},
        {"getWavelengthThird(1, 0)", [](Wrapper& w) { return repr(w.getWavelengthThird(1, 0)); },
         [](Wrapper* w) { return repr(Wrapper_getWavelengthThird_1(w, 1, 0)); }},
        {"setTimeout(1, 250)", [](Wrapper& w) { return repr(w.setTimeout(1, 250)); },
         [](Wrapper* w) { return repr(Wrapper_setTimeout(w, 1, 250)); }},
        {"isTimeout(1)", [](Wrapper& w) { return repr(w.isTimeout(1)); },
         [](Wrapper* w) { return repr(Wrapper_isTimeout(w, 1)); }},
        {"isTimeout(1, 0)", [](Wrapper& w) { return repr(w.isTimeout(1, 0)); },
         [](Wrapper* w) { return repr(Wrapper_isTimeout_1(w, 1, 0)); }},
        {"getSpectrum(1)", [](Wrapper& w) { return repr(w.getSpectrum(1)); },
         [](Wrapper* w) { return viaDoubles([&](DoubleArray* o) { Wrapper_getSpectrum(w, 1, o); }); }},
        {"getSpectrum(1, 0)", [](Wrapper& w) { return repr(w.getSpectrum(1, 0)); },
         [](Wrapper* w) { return viaDoubles([&](DoubleArray* o) { Wrapper_getSpectrum_1(w, 1, 0, o); }); }},
        {"isSpectrumValid(1)", [](Wrapper& w) { return repr(w.isSpectrumValid(1)); },
         [](Wrapper* w) { return repr(Wrapper_isSpectrumValid(w, 1)); }},
        {"isSpectrumValid(1, 0)", [](Wrapper& w) { return repr(w.isSpectrumValid(1, 0)); },
         [](Wrapper* w) { return repr(Wrapper_isSpectrumValid_1(w, 1, 0)); }},
        {"stopAveraging(1)", [](Wrapper& w) { return w.stopAveraging(1), std::string(); },
         [](Wrapper* w) { return Wrapper_stopAveraging(w, 1), std::string(); }},
        {"stopAveraging(1, 0)", [](Wrapper& w) { return w.stopAveraging(1, 0), std::string(); },
         [](Wrapper* w) { return Wrapper_stopAveraging_1(w, 1, 0), std::string(); }},
        {"isSaturated(1)", [](Wrapper& w) { return repr(w.isSaturated(1)); },
         [](Wrapper* w) { return repr(Wrapper_isSaturated(w, 1)); }},
        {"isSaturated(1, 0)", [](Wrapper& w) { return repr(w.isSaturated(1, 0)); },
         [](Wrapper* w) { return repr(Wrapper_isSaturated_1(w, 1, 0)); }},
        {"flushSpectrum(1)", [](Wrapper& w) { return repr(w.flushSpectrum(1)); },
         [](Wrapper* w) { return repr(Wrapper_flushSpectrum(w, 1)); }},
        {"mainOBSOLETE()", [](Wrapper& w) { return w.mainOBSOLETE(), std::string(); },
         [](Wrapper* w) { return Wrapper_mainOBSOLETE(w), std::string(); }},
        // Calibration, triggering, corrections and high-speed acquisition.
        {"getWrapperExtensions()", [](Wrapper& w) { return repr(w.getWrapperExtensions()); },
         [](Wrapper* w) {
             // The C++ path returns a WrapperExtensions by value. With javaInits 1, building that
             // result records one Java object, and the flat path must record exactly one too.
             return viaProxy(WrapperExtensions_Create, WrapperExtensions_Destroy,
                             [&](WrapperExtensions* o) { Wrapper_getWrapperExtensions(w, o); });
         },
         1},
        {"getBench(1)", [](Wrapper& w) { return repr(w.getBench(1)); },
         [](Wrapper* w) { return viaProxy(Bench_Create, Bench_Destroy, [&](Bench* o) { Wrapper_getBench(w, 1, o); }); }, 1},
        {"getBench(1, 0)", [](Wrapper& w) { return repr(w.getBench(1, 0)); },
         [](Wrapper* w) { return viaProxy(Bench_Create, Bench_Destroy, [&](Bench* o) { Wrapper_getBench_1(w, 1, 0, o); }); },
         1},
        {"getDetector(1, 0)", [](Wrapper& w) { return repr(w.getDetector(1, 0)); },
         [](Wrapper* w) {
             // Only the two-index form of getDetector is listed. Its flat function is named
             // without a _1 suffix even though it takes both indices.
             return viaProxy(Detector_Create, Detector_Destroy, [&](Detector* o) { Wrapper_getDetector(w, 1, 0, o); });
         },
         1},
        {"saveGilvetConfiguration(1)", [](Wrapper& w) { return repr(w.saveGilvetConfiguration(1)); },
         [](Wrapper* w) { return repr(Wrapper_saveGilvetConfiguration(w, 1)); }},
        // Two Java objects for the result holder: its Bench() level makes a Java Bench,
        // its own level a Java GilvetBench, whose constructor records the Java Bench
        // constructor it runs first too (three records). No simulated model is a Gilvet.
        {"getGilvetBench(1)", [](Wrapper& w) { return repr(w.getGilvetBench(1)); },
         [](Wrapper* w) {
             // GilvetBench_Create's own records fall before viaProxy's clear. So all three counted
             // "<init>" records come from the holder built inside the flat call, the same three
             // the C++ return value makes.
             return viaProxy(GilvetBench_Create, GilvetBench_Destroy, [&](GilvetBench* o) { Wrapper_getGilvetBench(w, 1, o); });
         },
         3},
        {"getCalibrationCoefficientsFromBuffer(1)", [](Wrapper& w) { return repr(w.getCalibrationCoefficientsFromBuffer(1)); },
         [](Wrapper* w) {
             // The buffer form with one index. The result is compared by identity with the object
             // Java returned, and building the result holder records one Java object.
             return viaProxy(Coefficients_Create, Coefficients_Destroy,
                             [&](Coefficients* o) { Wrapper_getCalibrationCoefficientsFromBuffer(w, 1, o); });
         },
         1},
        {"getCalibrationCoefficientsFromBuffer(1, 0)",
         [](Wrapper& w) { return repr(w.getCalibrationCoefficientsFromBuffer(1, 0)); },
         [](Wrapper* w) {
             // The same buffer read with a second index of 0, going through the _1 flat function
             // with the extra argument in front of the out-handle.
             return viaProxy(Coefficients_Create, Coefficients_Destroy,
                             [&](Coefficients* o) { Wrapper_getCalibrationCoefficientsFromBuffer_1(w, 1, 0, o); });
         },
         1},
        {"getCalibrationCoefficientsFromEEProm(1)", [](Wrapper& w) { return repr(w.getCalibrationCoefficientsFromEEProm(1)); },
         [](Wrapper* w) {
             // The EEProm read mirrors the buffer read. It builds one holder object, and its
             // result is compared by the identity of Java's returned object.
             return viaProxy(Coefficients_Create, Coefficients_Destroy,
                             [&](Coefficients* o) { Wrapper_getCalibrationCoefficientsFromEEProm(w, 1, o); });
         },
         1},
        {"getCalibrationCoefficientsFromEEProm(1, 0)",
         [](Wrapper& w) { return repr(w.getCalibrationCoefficientsFromEEProm(1, 0)); },
         [](Wrapper* w) {
             // The two-index EEProm read. It is the last getter before the setters, which take the
             // coefficients object fetched at the top of the test.
             return viaProxy(Coefficients_Create, Coefficients_Destroy,
                             [&](Coefficients* o) { Wrapper_getCalibrationCoefficientsFromEEProm_1(w, 1, 0, o); });
         },
         1},
        // Each non-zero flag reaches Java as true.
        {"setCalibrationCoefficientsIntoBuffer(1, " + co + ", true, false, true)",
         [&](Wrapper& w) { return repr(w.setCalibrationCoefficientsIntoBuffer(1, coefficients, 2, 0, -1)); },
         [&](Wrapper* w) { return repr(Wrapper_setCalibrationCoefficientsIntoBuffer(w, 1, &coefficients, 2, 0, -1)); }},
        {"setCalibrationCoefficientsIntoBuffer(1, 0, " + co + ", false, true, false)",
         [&](Wrapper& w) { return repr(w.setCalibrationCoefficientsIntoBuffer(1, 0, coefficients, 0, 3, 0)); },
         [&](Wrapper* w) { return repr(Wrapper_setCalibrationCoefficientsIntoBuffer_1(w, 1, 0, &coefficients, 0, 3, 0)); }},
        {"setCalibrationCoefficientsIntoEEProm(1, " + co + ", true, true, true)",
         [&](Wrapper& w) { return repr(w.setCalibrationCoefficientsIntoEEProm(1, coefficients, 1, 2, 3)); },
         [&](Wrapper* w) { return repr(Wrapper_setCalibrationCoefficientsIntoEEProm(w, 1, &coefficients, 1, 2, 3)); }},
        {"setCalibrationCoefficientsIntoEEProm(1, 0, " + co + ", true, false, false)",
         [&](Wrapper& w) { return repr(w.setCalibrationCoefficientsIntoEEProm(1, 0, coefficients, 2, 0, 0)); },
         [&](Wrapper* w) { return repr(Wrapper_setCalibrationCoefficientsIntoEEProm_1(w, 1, 0, &coefficients, 2, 0, 0)); }},
        {"getEEPromInfo(1, 15)", [](Wrapper& w) { return repr(w.getEEPromInfo(1, 15)); },
         [](Wrapper* w) { return viaString([&](JString* o) { Wrapper_getEEPromInfo(w, 1, 15, o); }); }},
        {"setEEPromInfo(1, 19, \"note\")", [&](Wrapper& w) { return repr(w.setEEPromInfo(1, 19, note)); },
         [&](Wrapper* w) { return repr(Wrapper_setEEPromInfo(w, 1, 19, &note)); }},
        {"setDetectorSetPointCelsius(1, -5.5)", [](Wrapper& w) { return repr(w.setDetectorSetPointCelsius(1, -5.5)); },
         [](Wrapper* w) { return repr(Wrapper_setDetectorSetPointCelsius(w, 1, -5.5)); }},
        {"setExternalTriggerMode(1, 2)", [](Wrapper& w) { return w.setExternalTriggerMode(1, 2), std::string(); },
         [](Wrapper* w) { return Wrapper_setExternalTriggerMode(w, 1, 2), std::string(); }},
        {"setExternalTriggerMode(1, 0, 3)", [](Wrapper& w) { return w.setExternalTriggerMode(1, 0, 3), std::string(); },
         [](Wrapper* w) { return Wrapper_setExternalTriggerMode_1(w, 1, 0, 3), std::string(); }},
        {"getExternalTriggerMode(1)", [](Wrapper& w) { return repr(w.getExternalTriggerMode(1)); },
         [](Wrapper* w) { return repr(Wrapper_getExternalTriggerMode(w, 1)); }},
        {"getExternalTriggerMode(1, 0)", [](Wrapper& w) { return repr(w.getExternalTriggerMode(1, 0)); },
         [](Wrapper* w) { return repr(Wrapper_getExternalTriggerMode_1(w, 1, 0)); }},
        // Int settings reach Java unchanged, not folded to 0 or 1.
        {"setCorrectForElectricalDark(1, 2)", [](Wrapper& w) { return w.setCorrectForElectricalDark(1, 2), std::string(); },
         [](Wrapper* w) { return Wrapper_setCorrectForElectricalDark(w, 1, 2), std::string(); }},
        {"setCorrectForElectricalDark(1, 0, -4)",
         [](Wrapper& w) { return w.setCorrectForElectricalDark(1, 0, -4), std::string(); },
         [](Wrapper* w) { return Wrapper_setCorrectForElectricalDark_1(w, 1, 0, -4), std::string(); }},
        {"getCorrectForElectricalDark(1)", [](Wrapper& w) { return repr(w.getCorrectForElectricalDark(1)); },
         [](Wrapper* w) { return repr(Wrapper_getCorrectForElectricalDark(w, 1)); }},
        {"getCorrectForElectricalDark(1, 0)", [](Wrapper& w) { return repr(w.getCorrectForElectricalDark(1, 0)); },
         [](Wrapper* w) { return repr(Wrapper_getCorrectForElectricalDark_1(w, 1, 0)); }},
        {"getCorrectForStrayLight(1)", [](Wrapper& w) { return repr(w.getCorrectForStrayLight(1)); },
         [](Wrapper* w) { return repr(Wrapper_getCorrectForStrayLight(w, 1)); }},
        {"getCorrectForStrayLight(1, 0)", [](Wrapper& w) { return repr(w.getCorrectForStrayLight(1, 0)); },
         [](Wrapper* w) { return repr(Wrapper_getCorrectForStrayLight_1(w, 1, 0)); }},
        {"setCorrectForDetectorNonlinearity(1, 7)", [](Wrapper& w) { return repr(w.setCorrectForDetectorNonlinearity(1, 7)); },
         [](Wrapper* w) { return repr(Wrapper_setCorrectForDetectorNonlinearity(w, 1, 7)); }},
        {"setCorrectForDetectorNonlinearity(1, 0, 0)",
         [](Wrapper& w) { return repr(w.setCorrectForDetectorNonlinearity(1, 0, 0)); },
         [](Wrapper* w) { return repr(Wrapper_setCorrectForDetectorNonlinearity_1(w, 1, 0, 0)); }},
        {"getCorrectForDetectorNonlinearity(1)", [](Wrapper& w) { return repr(w.getCorrectForDetectorNonlinearity(1)); },
         [](Wrapper* w) { return repr(Wrapper_getCorrectForDetectorNonlinearity(w, 1)); }},
        {"getCorrectForDetectorNonlinearity(1, 0)",
         [](Wrapper& w) { return repr(w.getCorrectForDetectorNonlinearity(1, 0)); },
         [](Wrapper* w) { return repr(Wrapper_getCorrectForDetectorNonlinearity_1(w, 1, 0)); }},
        {"setStrobeEnable(1, 5)", [](Wrapper& w) { return w.setStrobeEnable(1, 5), std::string(); },
         [](Wrapper* w) { return Wrapper_setStrobeEnable(w, 1, 5), std::string(); }},
        {"setStrobeEnable(1, 0, 0)", [](Wrapper& w) { return w.setStrobeEnable(1, 0, 0), std::string(); },
         [](Wrapper* w) { return Wrapper_setStrobeEnable_1(w, 1, 0, 0), std::string(); }},
        {"getStrobeEnable(1)", [](Wrapper& w) { return repr(w.getStrobeEnable(1)); },
         [](Wrapper* w) { return repr(Wrapper_getStrobeEnable(w, 1)); }},
        {"getStrobeEnable(1, 0)", [](Wrapper& w) { return repr(w.getStrobeEnable(1, 0)); },
         [](Wrapper* w) { return repr(Wrapper_getStrobeEnable_1(w, 1, 0)); }},
        // Feature controllers (index 2 is not open: the driver answers null).
        {"getFeatureControllerGPIO(0)", [](Wrapper& w) { return repr(w.getFeatureControllerGPIO(0)); },
         [](Wrapper* w) { return viaProxy(GPIO_Create, GPIO_Destroy, [&](GPIO* o) { Wrapper_getFeatureControllerGPIO(w, 0, o); }); }},
        {"isFeatureSupportedGPIO(0)", [](Wrapper& w) { return repr(w.isFeatureSupportedGPIO(0)); },
         [](Wrapper* w) { return repr(Wrapper_isFeatureSupportedGPIO(w, 0)); }},
        {"getFeatureControllerSaturationThreshold(0)", [](Wrapper& w) { return repr(w.getFeatureControllerSaturationThreshold(0)); },
         [](Wrapper* w) { return viaProxy(SaturationThreshold_Create, SaturationThreshold_Destroy, [&](SaturationThreshold* o) { Wrapper_getFeatureControllerSaturationThreshold(w, 0, o); }); }},
        {"isFeatureSupportedSaturationThreshold(0)", [](Wrapper& w) { return repr(w.isFeatureSupportedSaturationThreshold(0)); },
         [](Wrapper* w) { return repr(Wrapper_isFeatureSupportedSaturationThreshold(w, 0)); }},
        {"getFeatureControllerSPIBus(0)", [](Wrapper& w) { return repr(w.getFeatureControllerSPIBus(0)); },
         [](Wrapper* w) { return viaProxy(SPIBus_Create, SPIBus_Destroy, [&](SPIBus* o) { Wrapper_getFeatureControllerSPIBus(w, 0, o); }); }},
        {"isFeatureSupportedSPIBus(0)", [](Wrapper& w) { return repr(w.isFeatureSupportedSPIBus(0)); },
         [](Wrapper* w) { return repr(Wrapper_isFeatureSupportedSPIBus(w, 0)); }},
        {"sendSimulatedTriggerSignal(1)", [](Wrapper& w) { return repr(w.sendSimulatedTriggerSignal(1)); },
         [](Wrapper* w) { return repr(Wrapper_sendSimulatedTriggerSignal(w, 1)); }},
        {"getFeatureControllerLightSource(0)", [](Wrapper& w) { return repr(w.getFeatureControllerLightSource(0)); },
         [](Wrapper* w) { return viaProxy(LightSource_Create, LightSource_Destroy, [&](LightSource* o) { Wrapper_getFeatureControllerLightSource(w, 0, o); }); }},
        {"isFeatureSupportedLightSource(0)", [](Wrapper& w) { return repr(w.isFeatureSupportedLightSource(0)); },
         [](Wrapper* w) { return repr(Wrapper_isFeatureSupportedLightSource(w, 0)); }},
        {"getFeatureControllerSingleStrobe(1)", [](Wrapper& w) { return repr(w.getFeatureControllerSingleStrobe(1)); },
         [](Wrapper* w) { return viaProxy(SingleStrobe_Create, SingleStrobe_Destroy, [&](SingleStrobe* o) { Wrapper_getFeatureControllerSingleStrobe(w, 1, o); }); }},
        {"isFeatureSupportedSingleStrobe(1)", [](Wrapper& w) { return repr(w.isFeatureSupportedSingleStrobe(1)); },
         [](Wrapper* w) { return repr(Wrapper_isFeatureSupportedSingleStrobe(w, 1)); }},
        {"getFeatureControllerContinuousStrobe(1)", [](Wrapper& w) { return repr(w.getFeatureControllerContinuousStrobe(1)); },
         [](Wrapper* w) { return viaProxy(ContinuousStrobe_Create, ContinuousStrobe_Destroy, [&](ContinuousStrobe* o) { Wrapper_getFeatureControllerContinuousStrobe(w, 1, o); }); }},
        {"isFeatureSupportedContinuousStrobe(1)", [](Wrapper& w) { return repr(w.isFeatureSupportedContinuousStrobe(1)); },
         [](Wrapper* w) { return repr(Wrapper_isFeatureSupportedContinuousStrobe(w, 1)); }},
        {"getFeatureControllerCurrentOut(2)", [](Wrapper& w) { return repr(w.getFeatureControllerCurrentOut(2)); },
         [](Wrapper* w) { return viaProxy(CurrentOut_Create, CurrentOut_Destroy, [&](CurrentOut* o) { Wrapper_getFeatureControllerCurrentOut(w, 2, o); }); }},
        {"isFeatureSupportedCurrentOut(2)", [](Wrapper& w) { return repr(w.isFeatureSupportedCurrentOut(2)); },
         [](Wrapper* w) { return repr(Wrapper_isFeatureSupportedCurrentOut(w, 2)); }},
        {"getFeatureControllerBoardTemperature(1)", [](Wrapper& w) { return repr(w.getFeatureControllerBoardTemperature(1)); },
         [](Wrapper* w) { return viaProxy(BoardTemperature_Create, BoardTemperature_Destroy, [&](BoardTemperature* o) { Wrapper_getFeatureControllerBoardTemperature(w, 1, o); }); }},
        {"isFeatureSupportedBoardTemperature(1)", [](Wrapper& w) { return repr(w.isFeatureSupportedBoardTemperature(1)); },
         [](Wrapper* w) { return repr(Wrapper_isFeatureSupportedBoardTemperature(w, 1)); }},
        {"getFeatureControllerDetectorTemperature(1)", [](Wrapper& w) { return repr(w.getFeatureControllerDetectorTemperature(1)); },
         [](Wrapper* w) { return viaProxy(DetectorTemperature_Create, DetectorTemperature_Destroy, [&](DetectorTemperature* o) { Wrapper_getFeatureControllerDetectorTemperature(w, 1, o); }); }},
        {"isFeatureSupportedDetectorTemperature(1)", [](Wrapper& w) { return repr(w.isFeatureSupportedDetectorTemperature(1)); },
         [](Wrapper* w) { return repr(Wrapper_isFeatureSupportedDetectorTemperature(w, 1)); }},
        {"getFeatureControllerAnalogIn(2)", [](Wrapper& w) { return repr(w.getFeatureControllerAnalogIn(2)); },
         [](Wrapper* w) { return viaProxy(AnalogIn_Create, AnalogIn_Destroy, [&](AnalogIn* o) { Wrapper_getFeatureControllerAnalogIn(w, 2, o); }); }},
        {"isFeatureSupportedAnalogIn(2)", [](Wrapper& w) { return repr(w.isFeatureSupportedAnalogIn(2)); },
         [](Wrapper* w) { return repr(Wrapper_isFeatureSupportedAnalogIn(w, 2)); }},
        {"getFeatureControllerAnalogOut(2)", [](Wrapper& w) { return repr(w.getFeatureControllerAnalogOut(2)); },
         [](Wrapper* w) { return viaProxy(AnalogOut_Create, AnalogOut_Destroy, [&](AnalogOut* o) { Wrapper_getFeatureControllerAnalogOut(w, 2, o); }); }},
        {"isFeatureSupportedAnalogOut(2)", [](Wrapper& w) { return repr(w.isFeatureSupportedAnalogOut(2)); },
         [](Wrapper* w) { return repr(Wrapper_isFeatureSupportedAnalogOut(w, 2)); }},
        {"getFeatureControllerLotrel(2)", [](Wrapper& w) { return repr(w.getFeatureControllerLotrel(2)); },
         [](Wrapper* w) { return viaProxy(Lotrel_Functions_Create, Lotrel_Functions_Destroy, [&](Lotrel_Functions* o) { Wrapper_getFeatureControllerLotrel(w, 2, o); }); }},
        {"isFeatureSupportedLotrel(2)", [](Wrapper& w) { return repr(w.isFeatureSupportedLotrel(2)); },
         [](Wrapper* w) { return repr(Wrapper_isFeatureSupportedLotrel(w, 2)); }},
        {"getFeatureController_USB_Lotrel_ExternalTemperature(2)", [](Wrapper& w) { return repr(w.getFeatureController_USB_Lotrel_ExternalTemperature(2)); },
         [](Wrapper* w) { return viaProxy(ExternalTemperatureWrapper_Create, ExternalTemperatureWrapper_Destroy, [&](ExternalTemperatureWrapper* o) { Wrapper_getFeatureController_USB_Lotrel_ExternalTemperature(w, 2, o); }); }},
        {"isFeatureSupported_USB_Lotrel_ExternalTemperature(2)", [](Wrapper& w) { return repr(w.isFeatureSupported_USB_Lotrel_ExternalTemperature(2)); },
         [](Wrapper* w) { return repr(Wrapper_isFeatureSupported_USB_Lotrel_ExternalTemperature(w, 2)); }},
        {"getFeatureController_UV_VIS_LightSource(2)", [](Wrapper& w) { return repr(w.getFeatureController_UV_VIS_LightSource(2)); },
         [](Wrapper* w) { return viaProxy(UV_VIS_LightSource_Create, UV_VIS_LightSource_Destroy, [&](UV_VIS_LightSource* o) { Wrapper_getFeatureController_UV_VIS_LightSource(w, 2, o); }); }},
        {"isFeatureSupported_UV_VIS_LightSource(2)", [](Wrapper& w) { return repr(w.isFeatureSupported_UV_VIS_LightSource(2)); },
         [](Wrapper* w) { return repr(Wrapper_isFeatureSupported_UV_VIS_LightSource(w, 2)); }},
        {"getFeatureControllerPixelBinning(1)", [](Wrapper& w) { return repr(w.getFeatureControllerPixelBinning(1)); },
         [](Wrapper* w) { return viaProxy(PixelBinningWrapper_Create, PixelBinningWrapper_Destroy, [&](PixelBinningWrapper* o) { Wrapper_getFeatureControllerPixelBinning(w, 1, o); }); }},
        {"isFeatureSupportedPixelBinning(1)", [](Wrapper& w) { return repr(w.isFeatureSupportedPixelBinning(1)); },
         [](Wrapper* w) { return repr(Wrapper_isFeatureSupportedPixelBinning(w, 1)); }},
        {"getFeatureControllerSpectrumType(1)", [](Wrapper& w) { return repr(w.getFeatureControllerSpectrumType(1)); },
         [](Wrapper* w) { return viaProxy(SpectrumTypeWrapper_Create, SpectrumTypeWrapper_Destroy, [&](SpectrumTypeWrapper* o) { Wrapper_getFeatureControllerSpectrumType(w, 1, o); }); }},
        {"isFeatureSupportedSpectrumType(1)", [](Wrapper& w) { return repr(w.isFeatureSupportedSpectrumType(1)); },
         [](Wrapper* w) { return repr(Wrapper_isFeatureSupportedSpectrumType(w, 1)); }},
        {"getFeatureControllerExternalTriggerDelay(0)", [](Wrapper& w) { return repr(w.getFeatureControllerExternalTriggerDelay(0)); },
         [](Wrapper* w) { return viaProxy(ExternalTriggerDelay_Create, ExternalTriggerDelay_Destroy, [&](ExternalTriggerDelay* o) { Wrapper_getFeatureControllerExternalTriggerDelay(w, 0, o); }); }},
        {"isFeatureSupportedExternalTriggerDelay(0)", [](Wrapper& w) { return repr(w.isFeatureSupportedExternalTriggerDelay(0)); },
         [](Wrapper* w) { return repr(Wrapper_isFeatureSupportedExternalTriggerDelay(w, 0)); }},
        {"getFeatureControllerI2CBus(1)", [](Wrapper& w) { return repr(w.getFeatureControllerI2CBus(1)); },
         [](Wrapper* w) { return viaProxy(I2CBus_Create, I2CBus_Destroy, [&](I2CBus* o) { Wrapper_getFeatureControllerI2CBus(w, 1, o); }); }},
        {"isFeatureSupportedI2CBus(1)", [](Wrapper& w) { return repr(w.isFeatureSupportedI2CBus(1)); },
         [](Wrapper* w) { return repr(Wrapper_isFeatureSupportedI2CBus(w, 1)); }},
        {"getFeatureControllerHighGainMode(1)", [](Wrapper& w) { return repr(w.getFeatureControllerHighGainMode(1)); },
         [](Wrapper* w) { return viaProxy(HighGainMode_Create, HighGainMode_Destroy, [&](HighGainMode* o) { Wrapper_getFeatureControllerHighGainMode(w, 1, o); }); }},
        {"isFeatureSupportedHighGainMode(1)", [](Wrapper& w) { return repr(w.isFeatureSupportedHighGainMode(1)); },
         [](Wrapper* w) { return repr(Wrapper_isFeatureSupportedHighGainMode(w, 1)); }},
        {"getFeatureControllerIrradianceCalibrationFactor(0)", [](Wrapper& w) { return repr(w.getFeatureControllerIrradianceCalibrationFactor(0)); },
         [](Wrapper* w) { return viaProxy(IrradianceCalibrationFactor_Create, IrradianceCalibrationFactor_Destroy, [&](IrradianceCalibrationFactor* o) { Wrapper_getFeatureControllerIrradianceCalibrationFactor(w, 0, o); }); }},
        {"isFeatureSupportedIrradianceCalibrationFactor(0)", [](Wrapper& w) { return repr(w.isFeatureSupportedIrradianceCalibrationFactor(0)); },
         [](Wrapper* w) { return repr(Wrapper_isFeatureSupportedIrradianceCalibrationFactor(w, 0)); }},
        {"getFeatureControllerNonlinearityCorrectionProvider(1)", [](Wrapper& w) { return repr(w.getFeatureControllerNonlinearityCorrectionProvider(1)); },
         [](Wrapper* w) { return viaProxy(NonlinearityCorrectionProvider_Create, NonlinearityCorrectionProvider_Destroy, [&](NonlinearityCorrectionProvider* o) { Wrapper_getFeatureControllerNonlinearityCorrectionProvider(w, 1, o); }); }},
        {"isFeatureSupportedNonlinearityCorrectionProvider(1)", [](Wrapper& w) { return repr(w.isFeatureSupportedNonlinearityCorrectionProvider(1)); },
         [](Wrapper* w) { return repr(Wrapper_isFeatureSupportedNonlinearityCorrectionProvider(w, 1)); }},
        {"getFeatureControllerStrayLightCorrection(1)", [](Wrapper& w) { return repr(w.getFeatureControllerStrayLightCorrection(1)); },
         [](Wrapper* w) { return viaProxy(StrayLightCorrection_Create, StrayLightCorrection_Destroy, [&](StrayLightCorrection* o) { Wrapper_getFeatureControllerStrayLightCorrection(w, 1, o); }); }},
        {"isFeatureSupportedStrayLightCorrection(1)", [](Wrapper& w) { return repr(w.isFeatureSupportedStrayLightCorrection(1)); },
         [](Wrapper* w) { return repr(Wrapper_isFeatureSupportedStrayLightCorrection(w, 1)); }},
        {"getFeatureControllerVersion(0)", [](Wrapper& w) { return repr(w.getFeatureControllerVersion(0)); },
         [](Wrapper* w) { return viaProxy(Version_Create, Version_Destroy, [&](Version* o) { Wrapper_getFeatureControllerVersion(w, 0, o); }); }},
        {"isFeatureSupportedVersion(0)", [](Wrapper& w) { return repr(w.isFeatureSupportedVersion(0)); },
         [](Wrapper* w) { return repr(Wrapper_isFeatureSupportedVersion(w, 0)); }},
        {"getFeatureControllerWavelengthCalibrationProvider(1)", [](Wrapper& w) { return repr(w.getFeatureControllerWavelengthCalibrationProvider(1)); },
         [](Wrapper* w) { return viaProxy(WavelengthCalibrationProvider_Create, WavelengthCalibrationProvider_Destroy, [&](WavelengthCalibrationProvider* o) { Wrapper_getFeatureControllerWavelengthCalibrationProvider(w, 1, o); }); }},
        {"isFeatureSupportedWavelengthCalibrationProvider(1)", [](Wrapper& w) { return repr(w.isFeatureSupportedWavelengthCalibrationProvider(1)); },
         [](Wrapper* w) { return repr(Wrapper_isFeatureSupportedWavelengthCalibrationProvider(w, 1)); }},
        {"getFeatureControllerThermoElectric(1)", [](Wrapper& w) { return repr(w.getFeatureControllerThermoElectric(1)); },
         [](Wrapper* w) { return viaProxy(ThermoElectricWrapper_Create, ThermoElectricWrapper_Destroy, [&](ThermoElectricWrapper* o) { Wrapper_getFeatureControllerThermoElectric(w, 1, o); }); }},
        {"isFeatureSupportedThermoElectric(1)", [](Wrapper& w) { return repr(w.isFeatureSupportedThermoElectric(1)); },
         [](Wrapper* w) { return repr(Wrapper_isFeatureSupportedThermoElectric(w, 1)); }},
        {"getFeatureControllerHovrin(2)", [](Wrapper& w) { return repr(w.getFeatureControllerHovrin(2)); },
         [](Wrapper* w) { return viaProxy(Hovrin_Create, Hovrin_Destroy, [&](Hovrin* o) { Wrapper_getFeatureControllerHovrin(w, 2, o); }); }},
        {"isFeatureSupportedHovrin(2)", [](Wrapper& w) { return repr(w.isFeatureSupportedHovrin(2)); },
         [](Wrapper* w) { return repr(Wrapper_isFeatureSupportedHovrin(w, 2)); }},
        {"getFeatureControllerInternalTrigger(1)", [](Wrapper& w) { return repr(w.getFeatureControllerInternalTrigger(1)); },
         [](Wrapper* w) { return viaProxy(InternalTriggerWrapper_Create, InternalTriggerWrapper_Destroy, [&](InternalTriggerWrapper* o) { Wrapper_getFeatureControllerInternalTrigger(w, 1, o); }); }},
        {"isFeatureSupportedInternalTrigger(1)", [](Wrapper& w) { return repr(w.isFeatureSupportedInternalTrigger(1)); },
         [](Wrapper* w) { return repr(Wrapper_isFeatureSupportedInternalTrigger(w, 1)); }},
        {"getFeatureControllerDataBuffer(0)", [](Wrapper& w) { return repr(w.getFeatureControllerDataBuffer(0)); },
         [](Wrapper* w) { return viaProxy(DataBuffer_Create, DataBuffer_Destroy, [&](DataBuffer* o) { Wrapper_getFeatureControllerDataBuffer(w, 0, o); }); }},
        {"isFeatureSupportedDataBuffer(0)", [](Wrapper& w) { return repr(w.isFeatureSupportedDataBuffer(0)); },
         [](Wrapper* w) { return repr(Wrapper_isFeatureSupportedDataBuffer(w, 0)); }},
        {"setAutoToggleStrobeLampEnable(1, true)",
         [](Wrapper& w) { return w.setAutoToggleStrobeLampEnable(1, 9), std::string(); },
         [](Wrapper* w) { return Wrapper_setAutoToggleStrobeLampEnable(w, 1, -9), std::string(); }},
        {"setAutoToggleStrobeLampEnable(1, 0, false)",
         [](Wrapper& w) { return w.setAutoToggleStrobeLampEnable(1, 0, 0), std::string(); },
         [](Wrapper* w) { return Wrapper_setAutoToggleStrobeLampEnable_1(w, 1, 0, 0), std::string(); }},
        {"highSpdAcq_AllocateBuffer(1, 3)", [](Wrapper& w) { return w.highSpdAcq_AllocateBuffer(1, 3), std::string(); },
         [](Wrapper* w) { return Wrapper_highSpdAcq_AllocateBuffer(w, 1, 3), std::string(); }},
        {"highSpdAcq_StartAcquisition(1)", [](Wrapper& w) { return w.highSpdAcq_StartAcquisition(1), std::string(); },
         [](Wrapper* w) { return Wrapper_highSpdAcq_StartAcquisition(w, 1), std::string(); }},
        {"highSpdAcq_StartAcquisition(1, 0)",
         [](Wrapper& w) { return w.highSpdAcq_StartAcquisition(1, 0), std::string(); },
         [](Wrapper* w) { return Wrapper_highSpdAcq_StartAcquisition_1(w, 1, 0), std::string(); }},
        {"highSpdAcq_StopAcquisition()", [](Wrapper& w) { return w.highSpdAcq_StopAcquisition(), std::string(); },
         [](Wrapper* w) { return Wrapper_highSpdAcq_StopAcquisition(w), std::string(); }},
        {"highSpdAcq_GetNumberOfSpectraAcquired()",
         [](Wrapper& w) { return repr(w.highSpdAcq_GetNumberOfSpectraAcquired()); },
         [](Wrapper* w) { return repr(Wrapper_highSpdAcq_GetNumberOfSpectraAcquired(w)); }},
        {"highSpdAcq_GetSpectrum(2)", [](Wrapper& w) { return repr(w.highSpdAcq_GetSpectrum(2)); },
         [](Wrapper* w) { return viaDoubles([&](DoubleArray* o) { Wrapper_highSpdAcq_GetSpectrum(w, 2, o); }); }},
        {"highSpdAcq_IsSaturated(2)", [](Wrapper& w) { return repr(w.highSpdAcq_IsSaturated(2)); },
         [](Wrapper* w) { return repr(Wrapper_highSpdAcq_IsSaturated(w, 2)); }},
        {"highSpdAcq_GetTimeStamp(2)", [](Wrapper& w) { return repr(w.highSpdAcq_GetTimeStamp(2)); },
         [](Wrapper* w) {
             // The 2 passed here, as in the two high-speed entries above, stays below the 3 given
             // to highSpdAcq_AllocateBuffer earlier in the list. Building the time-stamp result
             // records one Java object.
             return viaProxy(HighResTimeStamp_Create, HighResTimeStamp_Destroy,
                             [&](HighResTimeStamp* o) { Wrapper_highSpdAcq_GetTimeStamp(w, 2, o); });
         },
         1},
        {"closeSpectrometer(1)", [](Wrapper& w) { return w.closeSpectrometer(1), std::string(); },
         [](Wrapper* w) { return Wrapper_closeSpectrometer(w, 1), std::string(); }},
        {"openAllSpectrometers()", [](Wrapper& w) { return repr(w.openAllSpectrometers()); },
         [](Wrapper* w) { return repr(Wrapper_openAllSpectrometers(w)); }},
        {"closeAllSpectrometers()", [](Wrapper& w) { return w.closeAllSpectrometers(), std::string(); },
         [](Wrapper* w) { return Wrapper_closeAllSpectrometers(w), std::string(); }},
    };

    // Members run in list order, and each runs with the C++ call before the flat one. A member
    // therefore sees the device state left by the member before it, including its second (flat)
    // call.
    for (const auto& m : members) {
        for (int flat = 0; flat < 2; ++flat) {
            // The trace names the member and the path, so a failure inside the nested checks shows
            // which of the 322 calls produced it.
            SCOPED_TRACE(m.call + (flat ? " (flat)" : " (C++)"));
            // Clearing before each call makes every count and "last" query below describe this
            // call alone. viaProxy clears once more after building its handle.
            CallLog::clear();
            // flat is 0 for the C++ reference call and 1 for the flat call on the wrapper's
            // address.
            std::string got = flat ? m.flat(&wrapper) : m.cpp(wrapper);
            // The last recorded entry must be the driver call itself, with its arguments printed
            // exactly as m.call gives them. This is where argument conversions, such as a non-zero
            // int becoming true, are checked.
            EXPECT_EQ(CallLog::last(), m.call);
            // Only "<init>" records are counted here. These are the Java objects built for the
            // result holder during the call, not the out-handle made before viaProxy's clear.
            EXPECT_EQ(CallLog::count("<init>"), m.javaInits) << "Java objects made for the result holder";
            // The total must be exactly the one driver call plus those constructor records. For
            // example, getGilvetBench must log 3 + 1 = 4 entries, and an extra or repeated Java
            // call fails here.
            EXPECT_EQ(CallLog::size(), 1 + m.javaInits) << "exactly one Java call";
            // lastSelf returns the Java receiver of the last call as a global reference, which the
            // test deletes after the comparison.
            jobject self = CallLog::lastSelf();
            if (self) {
                // The receiver must be the same Java object this wrapper holds. This holds for the
                // flat path too, which reaches it through the pointer.
                EXPECT_TRUE(testing_support::env()->IsSameObject(self, wrapper.getObject()));
                testing_support::env()->DeleteGlobalRef(self);
            } else {
                // A null receiver means a static Java call. The expectation ties that case to
                // mainOBSOLETE, so any other member that loses its receiver fails.
                EXPECT_EQ(m.call, "mainOBSOLETE()") << "only the static member has no object";
            }
            // lastResult is also handed back as a global reference. It is released at the bottom
            // of the loop, whichever branch runs.
            jobject result = CallLog::lastResult();
            // The comparison is skipped only when the facade gave no text and Java returned null,
            // as for void members. A void member whose Java method returns a value, or a getter
            // that yields text while Java returns null, is still compared and fails.
            if (!got.empty() || result) {
                // Both sides are rendered as text: got by the repr overloads and helpers, and
                // Java's value by javaRepr.
                EXPECT_EQ(got, javaRepr(result));
            }
            // The result reference is released even when the comparison was skipped, provided one
            // was returned.
            if (result) testing_support::env()->DeleteGlobalRef(result);
            // No call may leave the facade's error state set. On failure, the stored error message
            // is printed alongside the check.
            EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
        }
    }
    // The count guards the list itself. A member added to or dropped from members changes it, so
    // the list and the expected count must be edited together.
    EXPECT_EQ(members.size(), 161u);  // with the constructor, the 162 members of the facade
}

}  // namespace
