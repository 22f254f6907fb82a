// What the legacy-model tests share: a fixture that puts the simulation back
// after each test, values of the library's arrays as vectors, and the class
// paths of the Java models.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JvmTestSupport.h"
#include "UlvoDriver.h"
#include "UlvoDriver.hpp"

namespace legacy {

inline constexpr const char* kModels = "com/corvane/ulvodriver/spectrometer/";

// The class path of a model class below kModels ("pemrick/Pemrick").
inline std::string model(const char* rest) { return std::string(kModels) + rest; }

// Each test starts on devices in their opening state: what an object sets stays
// in its device for every later object on that number.
class Simulated : public ::testing::Test {
protected:
    void SetUp() override { testing_support::resetSimulation(); }
    void TearDown() override {
        testing_support::resetSimulation();
        testing_support::CallLog::clear();
    }
};

template <typename A>
auto values(const A& a) {
    using T = std::remove_const_t<std::remove_pointer_t<decltype(a.values())>>;
    std::vector<T> v;
    for (int i = 0; i < a.getLength(); ++i) v.push_back(a.values()[i]);
    return v;
}

inline std::string text(const JString& s) { return s.getASCII(); }

// The last flat error, as text.
inline std::string lastError() { return Ulvo_hasError() ? Ulvo_getLastError() : ""; }

}  // namespace legacy
