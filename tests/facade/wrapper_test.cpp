// Every member of the facade through its C++ member and through its flat C
// function: the arguments are checked where they arrive (the stand-in driver
// records each call) and the result against what Java returned.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "JvmTestSupport.h"
#include "UlvoDriver.h"
#include "UlvoDriver.hpp"

namespace {

using testing_support::CallLog;

std::string repr(int v) { return std::to_string(v); }
std::string repr(short v) { return std::to_string(v); }
std::string repr(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}
std::string repr(const JString& s) { return s.getASCII(); }
std::string repr(const DoubleArray& a) {
    std::string s = "[";
    for (int i = 0; i < a.getLength(); ++i) s += (i ? "," : "") + repr(a.getDoubleValues()[i]);
    return s + "]";
}

// The same text for what Java returned (boxed scalar, String or double[]).
std::string javaRepr(jobject o) {
    JNIEnv* e = testing_support::env();
    if (!o) return "null";
    auto is = [&](const char* cls) {
        jclass c = e->FindClass(cls);
        bool r = e->IsInstanceOf(o, c);
        e->DeleteLocalRef(c);
        return r;
    };
    auto unbox = [&](const char* cls, const char* name, const char* sig) {
        jclass c = e->FindClass(cls);
        jmethodID id = e->GetMethodID(c, name, sig);
        e->DeleteLocalRef(c);
        return id;
    };
    auto checked = [&](auto v) {
        ulvo::checkJava(e);
        return v;
    };
    if (is("java/lang/Integer"))
        return repr(static_cast<int>(checked(e->CallIntMethod(o, unbox("java/lang/Integer", "intValue", "()I")))));
    if (is("java/lang/Boolean"))
        return repr(static_cast<short>(
            checked(e->CallBooleanMethod(o, unbox("java/lang/Boolean", "booleanValue", "()Z"))) ? 1 : 0));
    if (is("java/lang/Double"))
        return repr(checked(e->CallDoubleMethod(o, unbox("java/lang/Double", "doubleValue", "()D"))));
    if (is("java/lang/String")) return testing_support::javaString(static_cast<jstring>(o));
    if (is("[D")) {
        auto arr = static_cast<jdoubleArray>(o);
        std::vector<double> v(static_cast<size_t>(e->GetArrayLength(arr)));
        e->GetDoubleArrayRegion(arr, 0, static_cast<jsize>(v.size()), v.data());
        DoubleArray a(v.data(), static_cast<int>(v.size()));
        return repr(a);
    }
    return "<unexpected " + testing_support::toString(o) + ">";
}

struct Member {
    std::string call;                               // as the stand-in records it
    std::function<std::string(Wrapper&)> cpp;       // "" for void members
    std::function<std::string(Wrapper*)> flat;
};

// Results the flat functions write into out-handles.
template <typename F>
std::string viaString(F f) {
    JString* out = JString_Create_1("stale");
    f(out);
    std::string s = JString_getASCII(out);
    JString_Destroy(out);
    return s;
}
template <typename F>
std::string viaDoubles(F f) {
    DoubleArray* out = DoubleArray_Create();
    f(out);
    std::string s = repr(*out);
    DoubleArray_Destroy(out);
    return s;
}

class Facade : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::setSimulatedSpectrometers(2);
        ASSERT_EQ(wrapper.openAllSpectrometers(), 2);
    }
    void TearDown() override { testing_support::resetSimulation(); }
    Wrapper wrapper;
};

TEST_F(Facade, EveryMemberThroughCppAndFlat) {
    JString address("10.9.8.7"), path("/nonexistent/dir/out.spc"), user("tester");
    double two[] = {1.5, 2.5};
    DoubleArray spectrum(two, 2);
    const std::string spcCall = "(0, \"/nonexistent/dir/out.spc\", [1.5, 2.5], \"tester\")";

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
        {"closeSpectrometer(1)", [](Wrapper& w) { return w.closeSpectrometer(1), std::string(); },
         [](Wrapper* w) { return Wrapper_closeSpectrometer(w, 1), std::string(); }},
        {"openAllSpectrometers()", [](Wrapper& w) { return repr(w.openAllSpectrometers()); },
         [](Wrapper* w) { return repr(Wrapper_openAllSpectrometers(w)); }},
        {"closeAllSpectrometers()", [](Wrapper& w) { return w.closeAllSpectrometers(), std::string(); },
         [](Wrapper* w) { return Wrapper_closeAllSpectrometers(w), std::string(); }},
    };

    for (const auto& m : members) {
        for (int flat = 0; flat < 2; ++flat) {
            SCOPED_TRACE(m.call + (flat ? " (flat)" : " (C++)"));
            CallLog::clear();
            std::string got = flat ? m.flat(&wrapper) : m.cpp(wrapper);
            EXPECT_EQ(CallLog::last(), m.call);
            EXPECT_EQ(CallLog::size(), 1) << "exactly one Java call";
            jobject self = CallLog::lastSelf();
            if (self) {
                EXPECT_TRUE(testing_support::env()->IsSameObject(self, wrapper.getObject()));
                testing_support::env()->DeleteGlobalRef(self);
            } else {
                EXPECT_EQ(m.call, "mainOBSOLETE()") << "only the static member has no object";
            }
            jobject result = CallLog::lastResult();
            if (!got.empty() || result) {
                EXPECT_EQ(got, javaRepr(result));
            }
            if (result) testing_support::env()->DeleteGlobalRef(result);
            EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
        }
    }
    EXPECT_EQ(members.size(), 59u);  // with the constructor, the 60 members of the facade
}

}  // namespace
