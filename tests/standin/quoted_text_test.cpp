// A failure that quotes a caller's text quotes at most its first 64
// characters and then gives its length, so that a long argument makes a short
// message (and a short stack trace); a short text is quoted whole.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "JvmTestSupport.h"
#include "NetworkServerSupport.h"
#include "UlvoDriver.hpp"

namespace {

using namespace network_test;

// The failure a call ends in: its Java exception's message and stack trace,
// or the Wrapper's last exception for the members that store it.
struct Failure {
    std::string message, stackTrace;
};

Failure thrown(const std::function<void()>& op) {
    try {
        op();
    } catch (const ulvo::JavaException& e) {
        return {e.what(), e.stackTrace()};
    }
    return {"no exception", ""};
}

Failure stored(Wrapper& w) { return {w.getLastException().getASCII(), w.getLastExceptionStackTrace().getASCII()}; }

class QuotedText : public ::testing::Test {
protected:
    void SetUp() override {
        port_ = startServer();
        ASSERT_GT(wrapper_.openAllSpectrometers(), 0);
    }
    void TearDown() override {
        stopServer(port_);
        testing_support::resetSimulation();
    }
    int port_ = 0;
    Wrapper wrapper_;
};

TEST_F(QuotedText, ALongArgumentIsQuotedByItsFirstCharactersAndItsLength) {
    ArcoptixTransport transport;
    JString loopback(kLoopback);
    ASSERT_EQ(transport.connectToHub(loopback, port_), 1);
    KeshRS232 serial;  // never opened: a line break is refused before the port is used
    FaulhaberCommandOnly command(serial);
    DoubleArray spectrum(std::vector<double>(wrapper_.getNumberOfPixels(0), 1.0).data(), wrapper_.getNumberOfPixels(0));
    JString user("tester");

    struct Member {
        const char* name;
        std::function<Failure(JString&)> call;
        std::string shortText;  // "" where only a long text fails this way
        std::string shortQuoted;
        std::function<std::string(const std::string&)> longText;  // from n characters
    };
    const std::vector<Member> members = {
        {"Wrapper::openNetworkSpectrometer, malformed address",
         [&](JString& a) { return wrapper_.openNetworkSpectrometer(a), stored(wrapper_); }, "net:x", "\"net:x\"",
         [](const std::string& n) { return n + ":x"; }},
        {"Wrapper::openNetworkSpectrometer, host name",
         [&](JString& a) {
             wrapper_.setNetworkCommunicationParameters(port_, 300, 0, 0, 0);
             return wrapper_.openNetworkSpectrometer(a), stored(wrapper_);
         },
         "", "", [](const std::string& n) { return n; }},
        {"Caldrin::connectToSource",
         [&](JString& a) { return thrown([&] { Caldrin(0).connectToSource(a, port_); }); }, "", "",
         [](const std::string& n) { return n; }},
        {"ArcoptixNetwork::openSpectrometer, serial number",
         [&](JString& s) { return thrown([&] { ArcoptixNetwork(transport, s).openSpectrometer(0); }); },
         "XYZ00000", "\"XYZ00000\"", [](const std::string& n) { return n.substr(0, 4000); }},  // the hub takes 4 KB
        {"FaulhaberCommandBase::sendCommand, text with a line break",
         [&](JString& t) { return thrown([&] { command.sendCommand(t); }); }, "POS?\rRESET",
         "\"POS?\\rRESET\"", [](const std::string& n) { return n + "\r"; }},
        {"Wrapper::exportToGramsSPC, file name",
         [&](JString& f) { return wrapper_.exportToGramsSPC(0, f, spectrum, user), stored(wrapper_); },
         "/nonexistent/dir/out.spc", "\"/nonexistent/dir/out.spc\"",
         [](const std::string& n) { return "/" + n; }},
        {"Wrapper::getCalibrationCoefficientsFromEEProm, slot text",
         [&](JString& t) {
             wrapper_.setEEPromInfo(0, 1, t);
             return wrapper_.getCalibrationCoefficientsFromEEProm(0), stored(wrapper_);
         },
         "n/a", "\"n/a\"", [](const std::string& n) { return n; }},
    };
    const std::string many(100000, 'q');
    for (const Member& m : members) {
        SCOPED_TRACE(m.name);
        if (!m.shortText.empty()) {
            JString given(m.shortText);
            const Failure f = m.call(given);
            EXPECT_NE(f.message.find(m.shortQuoted), std::string::npos) << f.message;
        }
        const std::string text = m.longText(many);
        JString given(text);
        const Failure f = m.call(given);
        const std::string quoted =
            "\"" + text.substr(0, 64) + "...\" (" + std::to_string(text.size()) + " characters)";
        EXPECT_NE(f.message.find(quoted), std::string::npos) << f.message.substr(0, 300);
        EXPECT_LT(f.message.size(), 1024u);
        EXPECT_LT(f.stackTrace.size(), 16384u);
    }
}

}  // namespace
