// Checks shared by the model tests: a simulated model answers from its device
// (name, serial number, and one pixel count for its spectrum and wavelengths),
// refuses a device number that names no device, and fails members it does not
// simulate with a Java exception that says so, through C++ and the flat C
// functions.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "UlvoDriver.h"
#include "UlvoDriver.hpp"
#include "UlvoErrors.h"

namespace testing_support {

// "class: message" of the Java exception that op throws, or "no exception".
inline std::string javaFailure(const std::function<void()>& op) {
    try {
        op();
    } catch (const ulvo::JavaException& e) {
        return e.javaClass() + ": " + e.javaMessage();
    }
    return "no exception";
}

// How a member that the stand-in does not simulate fails.
inline std::string notSimulated(const std::string& cls, const std::string& member) {
    return "java.lang.UnsupportedOperationException: " + cls + "." + member + " is not simulated by the stand-in driver";
}

// The model answers its identity from its device, and its spectrum has as many
// values as it has pixels and (when given, wavelengths >= 0) wavelengths.
inline void expectAnswersFromDevice(USBSpectrometer& model, const std::string& name, const std::string& serial,
                                    int wavelengths) {
    EXPECT_EQ(model.getName().str(), name);
    EXPECT_EQ(model.getSerialNumber().str(), serial);
    const int pixels = model.getNumberOfPixels(0);
    EXPECT_GT(pixels, 3);
    Spectrum none;
    EXPECT_EQ(model.getSpectrum(none).getSpectrum().getLength(), pixels);
    if (wavelengths >= 0) {
        EXPECT_EQ(wavelengths, pixels);
    }

    // The same through the flat functions, on the model's handle.
    JString* text = JString_Create();
    USBSpectrometer_getName(&model, text);
    EXPECT_EQ(std::string(JString_getASCII(text)), name);
    USBSpectrometer_getSerialNumber(&model, text);
    EXPECT_EQ(std::string(JString_getASCII(text)), serial);
    EXPECT_EQ(USBSpectrometer_getNumberOfPixels(&model, 0), pixels);
    Spectrum* given = Spectrum_Create();
    Spectrum* measured = Spectrum_Create();
    USBSpectrometer_getSpectrum(&model, given, measured);
    DoubleArray* values = DoubleArray_Create();
    Spectrum_getSpectrum(measured, values);
    EXPECT_EQ(DoubleArray_getLength(values), pixels);
    DoubleArray_Destroy(values);
    Spectrum_Destroy(measured);
    Spectrum_Destroy(given);
    JString_Destroy(text);
}

// The integration time set is the one the model reports.
inline void expectIntegrationTime(USBSpectrometer& model, int micros) {
    model.setIntegrationTime(micros);
    EXPECT_EQ(model.getActualIntegrationTime(), micros);
    EXPECT_LE(model.getIntegrationTimeMinimum(), micros);
    EXPECT_GE(model.getIntegrationTimeMaximum(), micros);
}

// A member of the spectrometer tree that a network spectrometer does not
// simulate fails with its class name, in C++ and in C (which records it and
// answers 0).
inline void expectInheritedMemberNotSimulated(Spectrometer& model, const std::string& cls) {
    EXPECT_EQ(javaFailure([&] { model.getSpectrumReadThrottleMilliseconds(); }),
              notSimulated(cls, "getSpectrumReadThrottleMilliseconds"));
    EXPECT_EQ(Spectrometer_getSpectrumReadThrottleMilliseconds(&model), 0);
    EXPECT_NE(std::string(Ulvo_getLastError()).find(cls + ".getSpectrumReadThrottleMilliseconds is not simulated"),
              std::string::npos) << Ulvo_getLastError();
}

// The USB buffers, which nothing in the simulation stands behind, fail on every
// model with its class name, in C++ and in C (which records it and leaves the
// out-handle empty).
inline void expectUsbBufferNotSimulated(USBSpectrometer& model, const std::string& cls) {
    EXPECT_EQ(javaFailure([&] { model.getInputBuffer(); }), notSimulated(cls, "getInputBuffer"));
    CharArray out;
    USBSpectrometer_getInputBuffer(&model, &out);
    EXPECT_EQ(out.getLength(), 0);
    EXPECT_NE(std::string(Ulvo_getLastError()).find(cls + ".getInputBuffer is not simulated"), std::string::npos)
        << Ulvo_getLastError();
}

// A flat constructor given a device number that names no simulated device
// returns no handle and records the refusal.
template <typename Create>
void expectNumberRefused(Create create, int number, const std::string& message) {
    EXPECT_EQ(create(number), nullptr);
    EXPECT_NE(std::string(Ulvo_getLastError()).find(message), std::string::npos) << Ulvo_getLastError();
}

}  // namespace testing_support
