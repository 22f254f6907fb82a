// The facade's edge cases: copies, self-assignment, null and empty results,
// null handles, unbound proxies, driver failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "JvmTestSupport.h"
#include "UlvoDriver.h"
#include "UlvoDriver.hpp"

namespace {

class FacadeEdges : public ::testing::Test {
protected:
    // Resets the simulated driver after each test, so the spectrometer count and the open devices
    // that one test sets up cannot carry over into the next.
    void TearDown() override { testing_support::resetSimulation(); }
};

TEST_F(FacadeEdges, CopiesShareTheDriverAndSelfAssignmentKeepsTheBinding) {
    Wrapper a;
    ASSERT_EQ(a.openAllSpectrometers(), 1);
    Wrapper b(a);
    Wrapper c;
    c = a;
    EXPECT_TRUE(testing_support::env()->IsSameObject(b.getObject(), a.getObject()));
    // Self-assignment is checked through the bridge's thread attach and detach counters: c = c
    // still costs one attach and one detach, and c keeps a's Java object.
    const long long attaches = JNIBridge::threadAttachCalls(), detaches = JNIBridge::threadDetachCalls();
    c = c;
    EXPECT_EQ(JNIBridge::threadAttachCalls() - attaches, 1) << "self-assignment still attaches";
    EXPECT_EQ(JNIBridge::threadDetachCalls() - detaches, 1) << "and detaches";
    EXPECT_TRUE(testing_support::env()->IsSameObject(c.getObject(), a.getObject()));

    b.closeAllSpectrometers();
    // After closing through b, a sees zero spectrometers, so the copies share one driver object.
    EXPECT_EQ(a.getNumberOfSpectrometersFound(), 0) << "closing through one copy closes for all";
    // Index 0 is closed now, so the driver answers null; the facade turns that into a length-0
    // array and keeps the reason as the last exception.
    EXPECT_EQ(c.getSpectrum(0).getLength(), 0) << "a null array result becomes an empty array";
    EXPECT_NE(std::string(a.getLastException().getASCII()).find("IndexOutOfBoundsException"), std::string::npos);
}

TEST_F(FacadeEdges, EmptyResultsLeaveEmptyOutHandles) {
    testing_support::setSimulatedSpectrometers(0);
    Wrapper* w = Wrapper_Create();
    EXPECT_EQ(Wrapper_openAllSpectrometers(w), 0);
    DoubleArray* out = DoubleArray_Create();
    double one = 1;
    // The out-handle starts with one value, so a length of 0 afterwards shows that the empty
    // result replaced the old contents.
    DoubleArray_setValues(out, &one, 1);
    Wrapper_getSpectrum(w, 0, out);
    EXPECT_EQ(DoubleArray_getLength(out), 0);
    Wrapper_getWavelengths(w, 0, out);
    EXPECT_EQ(DoubleArray_getLength(out), 0);
    // Starts as "old", so the empty string afterwards shows that getName overwrote it.
    JString* name = JString_Create_1("old");
    Wrapper_getName(w, 0, name);
    EXPECT_STREQ(JString_getASCII(name), "");
    // The driver's failure shows only through getLastException, not through the facade's error
    // flag.
    EXPECT_EQ(Ulvo_hasError(), 0) << "driver failures are reported by the driver, not as errors";
    Wrapper_getLastException(w, name);
    EXPECT_NE(std::string(JString_getASCII(name)).find("IndexOutOfBoundsException"), std::string::npos);
    JString_Destroy(name);
    DoubleArray_Destroy(out);
    Wrapper_Destroy(w);
}

TEST_F(FacadeEdges, BadInputFromCIsAClearErrorNotACrash) {
    // The C entry points take null handles: destroying null returns quietly, and a getter returns
    // 0 and records its own name in Ulvo_getLastError.
    Wrapper_Destroy(nullptr);
    EXPECT_EQ(Wrapper_getIntegrationTime(nullptr, 0), 0);
    EXPECT_NE(std::string(Ulvo_getLastError()).find("Wrapper_getIntegrationTime: null handle"), std::string::npos);
    Wrapper* w = Wrapper_Create();
    Wrapper_getSpectrum(w, 0, nullptr);
    EXPECT_STREQ(Ulvo_getLastError(), "Wrapper_getSpectrum: null out-handle");
    EXPECT_EQ(Wrapper_openNetworkSpectrometer(w, nullptr), 0);
    EXPECT_EQ(Ulvo_hasError(), 1);

    // A proxy whose Java object was dropped.
    w->setObjectFirstTime(nullptr);
    // With no Java object bound, the C call returns 0 and leaves a message, while the C++ method
    // throws ulvo::UnboundProxyError.
    EXPECT_EQ(Wrapper_openAllSpectrometers(w), 0);
    EXPECT_NE(std::string(Ulvo_getLastError()).find("Wrapper.openAllSpectrometers: the proxy holds no Java object"),
              std::string::npos)
        << Ulvo_getLastError();
    EXPECT_THROW(w->getIntegrationTime(0), ulvo::UnboundProxyError);
    Wrapper_Destroy(w);
}

TEST_F(FacadeEdges, TheDriverValidatesSettingsAndReportsTheLastException) {
    Wrapper w;
    ASSERT_EQ(w.openAllSpectrometers(), 1);
    const int min = w.getMinimumIntegrationTime(0);
    // One microsecond below the minimum is refused by the driver: the setting changes to some
    // other value, and the reason names the integration time and carries a stack trace.
    w.setIntegrationTime(0, min - 1);
    EXPECT_NE(w.getIntegrationTime(0), min - 1);
    EXPECT_NE(std::string(w.getLastException().getASCII()).find("integration time"), std::string::npos);
    EXPECT_NE(std::string(w.getLastExceptionStackTrace().getASCII()).find("at "), std::string::npos);

    JString nowhere("10.0.0.7");
    // Opens nothing and answers -1.
    EXPECT_EQ(w.openNetworkSpectrometer(nowhere), -1);

    // Spectra scale with the integration time and clip at the maximum intensity.
    w.setIntegrationTime(0, 50000);
    DoubleArray shortExposure = w.getSpectrum(0);
    w.setIntegrationTime(0, 100000);
    DoubleArray longExposure = w.getSpectrum(0);
    ASSERT_EQ(shortExposure.getLength(), w.getNumberOfPixels(0));
    double peakShort = 0, peakLong = 0;
    for (int i = 0; i < shortExposure.getLength(); ++i) {
        peakShort = std::max(peakShort, shortExposure.getDoubleValues()[i]);
        peakLong = std::max(peakLong, longExposure.getDoubleValues()[i]);
    }
    // Doubling the time from 50000 to 100000 should about double the peak; for example, 1000
    // becomes about 2000. The 0.25 margin allows for noise.
    EXPECT_NEAR(peakLong / peakShort, 2.0, 0.25);
    EXPECT_EQ(w.isSaturated(0), 0);
    // At 2000000, forty times the short exposure, the signal clips, so isSaturated becomes 1 and
    // no pixel goes above getMaximumIntensity.
    w.setIntegrationTime(0, 2000000);
    DoubleArray saturated = w.getSpectrum(0);
    EXPECT_EQ(w.isSaturated(0), 1);
    for (int i = 0; i < saturated.getLength(); ++i) ASSERT_LE(saturated.getDoubleValues()[i], w.getMaximumIntensity(0));
    w.closeAllSpectrometers();
}

}  // namespace
