// What the FPGA model tests share: the models' class paths, the simulated
// device they open, and checks of what one call reached on the Java side.
#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <string>

#include "JvmTestSupport.h"
#include "TestObjects.h"
#include "UlvoDriver.h"
#include "UlvoDriver.hpp"

namespace fpga {

inline std::string modelPath(const char* pkg, const char* cls) {
    return std::string("com/corvane/ulvodriver/spectrometer/") + pkg + "/" + cls;
}

// Device 0 of the simulated bus: 2048 pixels, 18 of them masked.
constexpr int kPixels = 2048;
constexpr int kDarkPixels = 18;

// Number of arguments that the newest Java call of member received.
inline int javaArity(const char* member) {
    JNIEnv* e = testing_support::env();
    jstring name = e->NewStringUTF(member);
    jobject args = testing_support::callStaticObject("com/corvane/standin/CallLog", "argsOf",
                                                     "(Ljava/lang/String;)[Ljava/lang/Object;", name);
    e->DeleteLocalRef(name);
    const int n = args ? e->GetArrayLength(static_cast<jarray>(args)) : -1;
    if (args) e->DeleteGlobalRef(args);
    return n;
}

// How many Java model objects the stand-in driver has made so far.
inline int modelsCreated() {
    return testing_support::callStaticInt("com/corvane/standin/fpga/SimulatedFpgaModel", "created", "()I");
}

// The text of the last error a flat call recorded on this thread.
inline std::string lastError() { return Ulvo_hasError() ? Ulvo_getLastError() : ""; }

// Decodes the counts of pixel p from a spectrum read as bytes (16 bits, low byte first).
inline int countsAt(const CharArray& bytes, int p) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.values());
    return b[2 * p] | (b[2 * p + 1] << 8);
}

}  // namespace fpga
