// Helpers of the accessory tests: a serial port opened on the controller
// double, the example's simulated controller run as a program, the thread's
// last flat-function error, and a C++ call's failure.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <stdexcept>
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

// The simulated motion controller of the examples (ULVO_MOTION_SIMULATOR, run
// by ULVO_PYTHON) as a program of its own, from construction to destruction;
// its serial side is path(), which it prints first.
class SimulatedControllerProgram {
public:
    SimulatedControllerProgram() {
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        char* argv[] = {const_cast<char*>(ULVO_PYTHON), const_cast<char*>(ULVO_MOTION_SIMULATOR), nullptr};
        const int spawned = posix_spawn(&pid_, ULVO_PYTHON, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        for (char c; spawned == 0 && read(out[0], &c, 1) == 1 && c != '\n';) path_ += c;
        close(out[0]);
        if (spawned != 0 || path_.empty()) {
            stop();
            throw std::runtime_error(std::string("cannot run ") + ULVO_MOTION_SIMULATOR);
        }
    }
    ~SimulatedControllerProgram() { stop(); }
    SimulatedControllerProgram(const SimulatedControllerProgram&) = delete;
    SimulatedControllerProgram& operator=(const SimulatedControllerProgram&) = delete;

    const std::string& path() const { return path_; }

private:
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
    pid_t pid_ = 0;
    std::string path_;
};

}  // namespace accessory_test
