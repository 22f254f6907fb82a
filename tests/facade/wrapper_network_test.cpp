// The facade's network entry: openNetworkSpectrometer against the stand-in's
// network spectrometer on 127.0.0.1 (served from this JVM, on a port the
// system picks), through both address forms, the spectrometer then used by
// its index like any other; and what opens nothing: a port where nothing
// listens, a host that does not resolve, a listener that never answers, a
// malformed address.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "JvmTestSupport.h"
#include "NetworkServerSupport.h"
#include "UlvoDriver.h"
#include "UlvoDriver.hpp"

namespace {

using namespace network_test;

// A loopback listener that never answers: the system completes the connections
// made to it, and it holds each one open without a word.
class SilentListener {
public:
    SilentListener() {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&a), size) != 0 || listen(fd_, 4) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &size) != 0)
            throw std::runtime_error("cannot listen on loopback");
        port_ = ntohs(a.sin_port);
    }
    ~SilentListener() {
        for (int c : accepted_) close(c);
        close(fd_);
    }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    int port() const { return port_; }
    // The connections made to it so far.
    int connections() {
        pollfd p{fd_, POLLIN, 0};
        while (poll(&p, 1, 0) > 0) {
            const int c = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) break;
            accepted_.push_back(c);
        }
        return static_cast<int>(accepted_.size());
    }

private:
    int fd_ = -1, port_ = 0;
    std::vector<int> accepted_;
};

std::string lastException(Wrapper& w) { return w.getLastException().getASCII(); }

class WrapperNetwork : public ::testing::Test {
protected:
    void SetUp() override { port_ = startServer(); }
    void TearDown() override {
        stopServer(port_);
        testing_support::resetSimulation();
    }
    std::string at(int port) const { return std::string(kLoopback) + ":" + std::to_string(port); }
    // Opens the bus spectrometers (answers how many) and sets the network port and time-out.
    static int openBus(Wrapper& w, int port, int timeoutMillis) {
        const int bus = w.openAllSpectrometers();
        w.setNetworkCommunicationParameters(port, timeoutMillis, 0, 0, 0);
        return bus;
    }
    int port_ = 0;
};

// The port comes with the address or, for an address alone, from the
// communication parameters; the spectrometer takes the next index after the
// bus spectrometers and answers by it until it is closed.
TEST_F(WrapperNetwork, EitherAddressFormOpensTheSpectrometerUnderTheNextIndex) {
    struct Form {
        const char* what;
        std::string address;
        int parameterPort;
    };
    const Form forms[] = {
        {"address alone, port from the parameters", kLoopback, port_},
        {"address:port, no port in the parameters", at(port_), 0},
        {"address:port before the parameters' port", at(port_), closedPort()},
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(f.what);
        Wrapper w;
        const int bus = openBus(w, f.parameterPort, 2000);
        JString address(f.address.c_str());
        const int index = w.openNetworkSpectrometer(address);
        ASSERT_EQ(index, bus) << lastException(w);
        EXPECT_EQ(w.getNumberOfSpectrometersFound(), bus + 1);
        EXPECT_EQ(openConnections(port_, 1), 1);
        EXPECT_EQ(std::string(w.getSerialNumber(index).getASCII()), serverSerial(port_));

        const int pixels = w.getNumberOfPixels(index);
        EXPECT_GT(pixels, 100);
        EXPECT_EQ(w.getSpectrum(index).getLength(), pixels);
        EXPECT_EQ(w.getSpectrum(index, 0).getLength(), pixels);
        DoubleArray wavelengths = w.getWavelengths(index);
        ASSERT_EQ(wavelengths.getLength(), pixels);
        EXPECT_LT(wavelengths.getDoubleValues()[0], wavelengths.getDoubleValues()[pixels - 1]);

        w.setIntegrationTime(index, 20000);
        EXPECT_EQ(w.getIntegrationTime(index), 20000) << lastException(w);
        w.setIntegrationTime(index, -1);  // refused by the spectrometer: the setting stays
        EXPECT_EQ(w.getIntegrationTime(index, 0), 20000);
        EXPECT_NE(lastException(w).find("refused: integration time -1 us out of range"), std::string::npos)
            << lastException(w);

        w.closeSpectrometer(index);
        EXPECT_EQ(openConnections(port_, 0), 0) << "closing the index closes the connection";
        EXPECT_EQ(w.getNumberOfSpectrometersFound(), bus);
        EXPECT_EQ(w.getSpectrum(index).getLength(), 0);
        EXPECT_EQ(lastException(w), "java.lang.IndexOutOfBoundsException: spectrometer index " +
                                        std::to_string(index) + " is closed (" + std::to_string(bus) + " open)");
    }
}

// Members the stand-in answers only for bus spectrometers fail by name; the
// network spectrometer has one channel and no feature controllers; closing
// or reopening every spectrometer closes its connection.
TEST_F(WrapperNetwork, WhatANetworkSpectrometerDoesNotAnswerAndClosingThemAll) {
    Wrapper w;
    w.openAllSpectrometers();
    JString address(at(port_).c_str());
    const int index = w.openNetworkSpectrometer(address);
    ASSERT_GE(index, 0) << lastException(w);
    const std::string number = std::to_string(index);

    EXPECT_EQ(w.getScansToAverage(index), 0);
    EXPECT_EQ(lastException(w), "java.lang.UnsupportedOperationException: Wrapper.getScansToAverage is not "
                                "simulated by the stand-in driver for a network spectrometer (index " + number + ")");
    EXPECT_EQ(w.getSpectrum(index, 1).getLength(), 0);
    EXPECT_EQ(lastException(w), "java.lang.IndexOutOfBoundsException: channel index 1 out of range (spectrometer " +
                                    number + " has 1 channel)");
    EXPECT_EQ(w.isFeatureSupportedGPIO(index), 0);
    EXPECT_EQ(w.getFeatureControllerGPIO(index).getObject(), nullptr);
    EXPECT_NE(lastException(w).find("channel index 1"), std::string::npos) << "a missing feature is no failure";

    w.closeAllSpectrometers();
    EXPECT_EQ(openConnections(port_, 0), 0);
    EXPECT_EQ(w.openNetworkSpectrometer(address), 0) << "the first index once none is open";
    EXPECT_EQ(openConnections(port_, 1), 1);
    const int bus = w.openAllSpectrometers();
    EXPECT_EQ(openConnections(port_, 0), 0);
    EXPECT_EQ(w.getNumberOfSpectrometersFound(), bus);
}

// Nothing opens, the index count stays, and the reason is the last exception:
// within the communication parameters' time-out for a listener that never
// answers, at once for the others (a host under .invalid too: the test JVM
// looks names up in its own hosts file, never in DNS).
TEST_F(WrapperNetwork, ARefusedUnknownSilentOrMalformedAddressOpensNothingAndSaysWhy) {
    SilentListener silent;
    const int refused = closedPort();
    const std::string cannot = "java.lang.IllegalStateException: Caldrin: cannot connect to ";
    const std::string malformed = "\" is not HOST or HOST:PORT";
    struct Case {
        const char* what;
        std::string address;
        int parameterPort;
        std::string says;
    };
    const Case cases[] = {
        {"refused, port given", at(refused), 0, cannot + at(refused) + ": connection refused"},
        {"refused, port from the parameters", kLoopback, refused, cannot + at(refused) + ": connection refused"},
        {"unknown host", "no-such-host.invalid:1", 0, cannot + "no-such-host.invalid:1: unknown host"},
        {"silent listener", at(silent.port()), 0,
         "java.lang.IllegalStateException: Caldrin: HELLO to " + at(silent.port()) + ": no reply within 300 ms"},
        {"no port anywhere", kLoopback, 0,
         "java.lang.IllegalArgumentException: Wrapper: no port for 127.0.0.1: give HOST:PORT or set the port with "
         "setNetworkCommunicationParameters"},
        {"port out of range", at(70000), port_, "java.lang.IllegalArgumentException: Wrapper: port 70000 out of range [1, 65535]"},
        {"port 0", at(0), port_, "java.lang.IllegalArgumentException: Wrapper: port 0 out of range [1, 65535]"},
        {"empty port", std::string(kLoopback) + ":", port_, "127.0.0.1:" + malformed},
        {"port not a number", std::string(kLoopback) + ":http", port_, "127.0.0.1:http" + malformed},
        {"no host", ":" + std::to_string(port_), port_, ":" + std::to_string(port_) + malformed},
        {"empty address", "", port_, malformed},
        {"two ports", at(port_) + ":1", port_, at(port_) + ":1" + malformed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Wrapper w;
        const int bus = openBus(w, c.parameterPort, 300);
        JString address(c.address.c_str());
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(w.openNetworkSpectrometer(address), -1);
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(w.getNumberOfSpectrometersFound(), bus);
        const std::string why = lastException(w);
        if (c.says.rfind("java.", 0) == 0) {
            EXPECT_EQ(why, c.says);
        } else {
            EXPECT_EQ(why, "java.lang.IllegalArgumentException: Wrapper: network address \"" + c.says);
        }
        EXPECT_LT(took, std::chrono::seconds(3));
        if (c.address == at(silent.port())) {
            EXPECT_GE(took, std::chrono::milliseconds(250));
        }
    }
    EXPECT_EQ(silent.connections(), 1) << "the silent listener was tried once";
}

}  // namespace
