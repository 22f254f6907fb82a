// Run with a class path naming a file that does not exist: the first call
// fails with an error naming that entry, in C++ and in C, and so do later ones.
#include <gtest/gtest.h>

#include <string>

#include "UlvoBridge.h"
#include "UlvoDriver.h"
#include "Wrapper.h"

namespace {

const char* const kMissing = "/nonexistent/driver.jar";

TEST(MissingClassPath, TheFirstCallNamesTheMissingEntry) {
    try {
        Wrapper wrapper;
        FAIL() << "a Wrapper was made without its class";
    } catch (const ulvo::JvmStartError& e) {
        EXPECT_NE(std::string(e.what()).find(std::string("class path entry ") + kMissing + " does not exist"),
                  std::string::npos)
            << e.what();
    }
}

TEST(MissingClassPath, FlatCallsRecordTheSameReason) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(Wrapper_Create(), nullptr);
        const std::string error = Ulvo_getLastError();
        EXPECT_EQ(error.rfind("Wrapper_Create: ", 0), 0u) << error;
        EXPECT_NE(error.find(kMissing), std::string::npos) << error;
    }
}

}  // namespace
