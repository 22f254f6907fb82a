// Helpers of the accessory tests: a serial port opened on the controller
// double, the thread's last flat-function error, and a C++ call's failure.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "JvmTestSupport.h"
#include "MotionControllerDouble.h"
#include "TestObjects.h"
#include "UlvoDriver.h"
#include "UlvoDriver.hpp"
#include "UlvoErrors.h"

namespace accessory_test {

using testing_support::CallLog;

// The last flat-function error of this thread, empty when there is none.
inline std::string flatError() { return Ulvo_hasError() ? Ulvo_getLastError() : ""; }

// What a C++ call threw ("" when it threw nothing): the Java message of a
// Java exception, else what().
inline std::string failure(const std::function<void()>& call) {
    try {
        call();
    } catch (const ulvo::JavaException& e) {
        return e.javaClass() + ": " + e.javaMessage();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// A controller double with a serial port opened on it.
struct Controller : ::testing::Test {
    void SetUp() override {
        JString path(controller.path().c_str());
        ASSERT_EQ(port.openPort(path), port.errSuccess);
    }
    MotionControllerDouble controller;
    KeshRS232 port;
};

}  // namespace accessory_test
