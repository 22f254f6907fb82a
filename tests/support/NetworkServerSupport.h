// The stand-in's network spectrometer served from the test's own JVM, on a
// loopback port the system picks: started, stopped, made to misbehave and
// watched by port.
#pragma once

#include <jni.h>

#include <chrono>
#include <string>
#include <thread>

#include "JvmTestSupport.h"
#include "TestObjects.h"

namespace network_test {

constexpr const char* kServer = "com/corvane/standin/network/NetworkSpectrometerServer";
constexpr const char* kLoopback = "127.0.0.1";

inline int startServer() { return testing_support::callStaticInt(kServer, "start", "(I)I", 0); }
inline void stopServer(int port) { testing_support::callStaticVoid(kServer, "stop", "(I)V", port); }

// How the server behaves from its next reply on: NONE, STALL, CLOSE_MID_REPLY or TRICKLE.
inline void setFault(int port, const char* fault) {
    jstring f = testing_support::env()->NewStringUTF(fault);
    testing_support::callStaticVoid(kServer, "setFault", "(ILjava/lang/String;)V", port, f);
    testing_support::env()->DeleteLocalRef(f);
}

inline std::string serverSerial(int port) {
    testing_support::Global s(
        testing_support::callStaticObject(kServer, "serialNumber", "(I)Ljava/lang/String;", port));
    return testing_support::javaString(static_cast<jstring>(s.o));
}

// The connections the server still serves once it has settled at `wanted`
// (it notices a closed connection on its own thread), waiting up to 2 s.
inline int openConnections(int port, int wanted) {
    const auto count = [&] { return testing_support::callStaticInt(kServer, "openConnections", "(I)I", port); };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (count() != wanted && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return count();
}

// A port on which nothing listens: one the system just handed out and closed again.
inline int closedPort() {
    const int port = startServer();
    stopServer(port);
    return port;
}

}  // namespace network_test
