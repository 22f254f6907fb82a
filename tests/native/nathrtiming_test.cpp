// libnathrtiming, driven from Java through HighResTiming.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <time.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "NativeTestSupport.h"

using namespace nativetest;

namespace {

// A CLOCK_MONOTONIC reading to hand to the next clock_gettime call of this
// thread (and of this thread only: the JVM's other threads keep the clock).
thread_local bool t_armed = false;
thread_local timespec t_reading{};

}  // namespace

// Stands in for the C library's clock_gettime in the whole process; passes
// every call through but the one armed.
extern "C" int clock_gettime(clockid_t clock, timespec* ts) {
    if (clock == CLOCK_MONOTONIC && t_armed) {
        t_armed = false;
        *ts = t_reading;
        return 0;
    }
    using Fn = int (*)(clockid_t, timespec*);
    static const Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "clock_gettime"));
    return real(clock, ts);
}

namespace {

constexpr const char* kDriver = "com/corvane/highrestiming/NatHRTimingTestDriver";

Outcome drv(const char* method, const std::vector<Arg>& args = {}) { return call(kDriver, method, args); }

TEST(HighResTiming, TicksAreNanoseconds) {
    for (int i = 0; i < 3; ++i) {
        Outcome o = drv("ticksPerSecond");
        EXPECT_EQ(o.exception, "");
        EXPECT_EQ(o.value, "1000000000");
        EXPECT_EQ(o.out + o.err, "");
    }
}

TEST(HighResTiming, CountsTheMonotonicClockAndNeverGoesBack) {
    EXPECT_EQ(drv("decreases", {I(200000)}).value, "0");

    // System.nanoTime reads the same clock: the count falls between two reads.
    std::istringstream in(drv("bracket").value);
    long long before = 0, tick = 0, after = 0;
    in >> before >> tick >> after;
    EXPECT_LE(before, tick);
    EXPECT_LE(tick, after);
}

TEST(HighResTiming, ConvertsAReadingThroughDoubles) {
    const struct {
        time_t seconds;
        long nanoseconds;
        const char* ticks;
    } cases[] = {
        {0, 0, "0"},
        {1, 5, "1000000005"},
        {86400, 999999999, "86400999999999"},
        // Exact up to 2^53 ns ...
        {9007199, 254740991, "9007199254740991"},
        {9007199, 254740992, "9007199254740992"},
        // ... and the sum rounded to the nearest double (ties to even) above.
        {9007199, 254740993, "9007199254740992"},
        {9007199, 254740995, "9007199254740996"},
        {1000000000, 999999999, "1000000001000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticks);
        t_reading = timespec{c.seconds, c.nanoseconds};
        t_armed = true;
        Outcome o = callQuietly(kDriver, "tickCount", {});
        EXPECT_FALSE(t_armed) << "the reading was not taken";
        t_armed = false;
        EXPECT_EQ(o.exception, "");
        EXPECT_EQ(o.value, c.ticks);
    }
}

}  // namespace
