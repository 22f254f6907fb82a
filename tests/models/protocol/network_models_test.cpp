// The network models (Caldrin, the Arcoptix transport and spectrometer) against
// the stand-in's network spectrometer, which listens on 127.0.0.1 only, on a
// port picked by the system for each test: identity, wavelengths, spectra and
// settings over the connection, disconnect and reconnect, and the failures
// (port out of range, refused connection, unknown host, a peer that stalls,
// trickles or closes in the middle of a reply) as clear errors within bounded
// time.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "JvmTestSupport.h"
#include "NetworkServerSupport.h"
#include "TestObjects.h"
#include "UlvoDriver.h"
#include "UlvoDriver.hpp"
#include "UlvoErrors.h"

namespace {

using testing_support::CallLog;
using testing_support::env;
using testing_support::Global;
using namespace network_test;

// The Java exception of op as "class: message", or "no exception".
std::string failure(const std::function<void()>& op) {
    try {
        op();
    } catch (const ulvo::JavaException& e) {
        return e.javaClass() + ": " + e.javaMessage();
    }
    return "no exception";
}
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class NetworkModels : public ::testing::Test {
protected:
    void SetUp() override { port_ = startServer(); }
    void TearDown() override { stopServer(port_); }
    int port_ = 0;
};

TEST_F(NetworkModels, CaldrinReadsTheSpectrometerOnLoopback) {
    std::unique_ptr<Caldrin, void (*)(Caldrin*)> h(Caldrin_Create_1(0), &Caldrin_Destroy);
    ASSERT_NE(h, nullptr) << Ulvo_getLastError();
    EXPECT_EQ(Caldrin_isConnected(h.get()), 0);
    JString address(kLoopback);
    Caldrin_connectToSource(h.get(), &address, port_);
    ASSERT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
    EXPECT_EQ(Caldrin_isConnected(h.get()), 1);
    Caldrin_openSpectrometer(h.get(), 0);
    ASSERT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();

    // The inherited members through the base class's flat functions on the Caldrin handle.
    JString* text = JString_Create();
    NetworkSpectrometer_getAddress(h.get(), text);
    EXPECT_STREQ(JString_getASCII(text), kLoopback);
    EXPECT_EQ(NetworkSpectrometer_getPort(h.get()), port_);
    EXPECT_EQ(NetworkSpectrometer_isNetworkSpectrometer(h.get()), 1);

    Caldrin_getSerialNumber(h.get(), text);
    EXPECT_EQ(JString_getASCII(text), serverSerial(port_));
    Caldrin_getName(h.get(), text);
    EXPECT_GT(JString_getLength(text), 0);

    DoubleArray* wavelengths = DoubleArray_Create();
    Caldrin_getWavelengths(h.get(), 0, wavelengths);
    const int pixels = DoubleArray_getLength(wavelengths);
    ASSERT_GT(pixels, 100);
    const double* w = DoubleArray_getDoubleValues(wavelengths);
    for (int p = 1; p < pixels; ++p) ASSERT_LT(w[p - 1], w[p]) << "pixel " << p;

    // The spectrum comes back as a new record; the record given is what the Java method received.
    Caldrin& caldrin = *h;
    Spectrum given(pixels, 0);
    Spectrum* out = Spectrum_Create();
    CallLog::clear();
    Caldrin_getSpectrum(h.get(), &given, out);
    ASSERT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
    Global received(CallLog::argOf("getSpectrum", 0));
    EXPECT_TRUE(testing_support::same(received.o, given.getObject()));
    EXPECT_EQ(out->getSpectrum().getLength(), pixels);
    Spectrum first = caldrin.getSpectrum(given);
    EXPECT_EQ(first.getSpectrum().getLength(), pixels);
    EXPECT_TRUE(testing_support::same(caldrin.getSpectrum(first).getObject(), first.getObject()))
        << "a record the stand-in made is refilled";

    // Settings the spectrometer refuses are errors with its reason; good ones take.
    caldrin.setIntegrationTime(20000);
    EXPECT_TRUE(contains(failure([&] { caldrin.setIntegrationTime(-1); }),
                         "java.lang.IllegalArgumentException: Caldrin: SET_INTEGRATION to 127.0.0.1:" +
                             std::to_string(port_) + ": refused: "));
    caldrin.setDetectorSetPointCelsius(-5.0);
    EXPECT_DOUBLE_EQ(caldrin.getDetectorTemperatureSetPointCelsius(), -5.0);
    EXPECT_LT(caldrin.getSetPointMinimumCelsius(), -5.0);
    EXPECT_GT(caldrin.getSetPointMaximumCelsius(), -5.0);
    EXPECT_GT(caldrin.getSetPointIncrementCelsius(), 0.0);
    EXPECT_TRUE(contains(failure([&] { caldrin.setDetectorSetPointCelsius(caldrin.getSetPointMinimumCelsius() - 1); }),
                         "refused: set point"));
    EXPECT_EQ(caldrin.isSaveTECStateEnabled(), 0);
    EXPECT_TRUE(contains(failure([&] { caldrin.saveTECState(); }), "refused: the cooler state cannot be kept"));
    JString key("key");
    EXPECT_EQ(caldrin.setSaturationIntensity(0, key), 0);
    EXPECT_EQ(caldrin.setSaturationIntensity(1000, key), 1);
    EXPECT_EQ(caldrin.getSaturationIntensity(), 1000);

    // Disconnected, the members that need the spectrometer say so; reconnecting restores them.
    Caldrin_disconnect(h.get());
    EXPECT_EQ(Caldrin_isConnected(h.get()), 0);
    JString_setASCII(text, "unchanged");
    Caldrin_getSerialNumber(h.get(), text);
    EXPECT_TRUE(contains(Ulvo_getLastError(), "java.lang.IllegalStateException: Caldrin: not connected (last "
                                              "connected to 127.0.0.1:" + std::to_string(port_) + ")"))
        << Ulvo_getLastError();
    EXPECT_STREQ(JString_getASCII(text), "unchanged");
    Caldrin_reconnect(h.get());
    EXPECT_EQ(Caldrin_isConnected(h.get()), 1);
    Caldrin_getSerialNumber(h.get(), text);
    EXPECT_EQ(JString_getASCII(text), serverSerial(port_));
    // Either closing member closes the connection too.
    for (bool viaClose : {false, true}) {
        viaClose ? Spectrometer_close(reinterpret_cast<Spectrometer*>(h.get())) : Caldrin_closeSpectrometer(h.get());
        EXPECT_EQ(Caldrin_isConnected(h.get()), 0);
        Caldrin_reconnect(h.get());
    }

    Spectrum_Destroy(out);
    DoubleArray_Destroy(wavelengths);
    JString_Destroy(text);
}

TEST_F(NetworkModels, ArcoptixTransportDiscoversAndClaimsAndTheSpectrometerUsesIt) {
    ArcoptixTransport transport;
    JString address(kLoopback);
    EXPECT_EQ(transport.isConnected(), 0);
    EXPECT_EQ(transport.nop(), 0) << "not connected";
    EXPECT_EQ(transport.connectToHub(address, port_), 1);
    EXPECT_EQ(transport.nop(), 1);
    EXPECT_EQ(transport.discoverAllSpectrometers(), 1);
    EXPECT_EQ(transport.getNumberOfDiscoveredSpectrometers(), 1);
    const std::string serial = transport.getSerialNumber(0).getASCII();
    EXPECT_EQ(serial, serverSerial(port_));
    EXPECT_EQ(failure([&] { transport.getSerialNumber(1); }),
              "java.lang.IndexOutOfBoundsException: spectrometer 1 out of range (1 discovered)");
    JString unknown("XYZ00000");
    EXPECT_EQ(transport.claimSpectrometer(unknown), 0);
    EXPECT_EQ(transport.isClaimed(), 0);

    JString serialText(serial.c_str());
    ArcoptixNetwork network(transport, serialText);
    network.openSpectrometer(0);
    EXPECT_EQ(transport.isClaimed(), 1);
    EXPECT_EQ(std::string(transport.getSerialNumberOfClaimedSpectrometer().getASCII()), serial);
    EXPECT_STREQ(network.getAddress().getASCII(), kLoopback);
    EXPECT_EQ(network.getPort(), port_);
    EXPECT_EQ(network.isConnected(), 1);

    // The three setGain members differ: the transport answers whether the gain took.
    network.setGain(3);
    EXPECT_EQ(transport.getGain(), 3);
    EXPECT_EQ(transport.setGain(99), 0);
    EXPECT_EQ(network.getGain(), 3);
    EXPECT_TRUE(contains(failure([&] { network.setGain(99); }), "refused: gain 99 out of range [1, 8]"));

    const int pixels = transport.getTotalNumberOfPixels();
    EXPECT_EQ(transport.getWavelengths().getLength(), pixels);
    EXPECT_EQ(transport.getSpectrum().getLength(), pixels);
    EXPECT_DOUBLE_EQ(transport.getSaturationRatio(), transport.getSaturationFromSpectrometer() /
                                                         transport.getMaximumIntensity());
    Spectrum given(pixels, 0);
    EXPECT_EQ(network.getSpectrum(given).getSpectrum().getLength(), pixels);
    EXPECT_EQ(network.getNumberOfChannels(), 1);

    // The gain feature made from the spectrometer (transport first) sets that spectrometer's gain.
    USBInterface usb = testing_support::bound<USBInterface>(testing_support::kUSBInterface);
    GainImpl gain(usb, network);
    gain.setGain(5);
    EXPECT_EQ(transport.getGain(), 5);
    EXPECT_EQ(gain.getGain(), 5);
    EXPECT_TRUE(contains(failure([&] { gain.setGain(0); }), "refused: gain 0 out of range [1, 8]"));
    EXPECT_EQ(GainImpl_Create_1(&usb, nullptr), nullptr);
    EXPECT_EQ(Ulvo_hasError(), 1);

    network.disconnect();
    EXPECT_EQ(transport.isConnected(), 0);
    EXPECT_EQ(transport.nop(), 0);
    EXPECT_EQ(failure([&] { network.getFirmwareVersion(); }),
              "java.lang.IllegalStateException: ArcoptixTransport: not connected (last connected to 127.0.0.1:" +
                  std::to_string(port_) + ")")
        << "closed, the spectrometer says so in its transport's words";
    network.reconnect();
    EXPECT_EQ(transport.nop(), 1);
    network.close();  // as closeSpectrometer() does
    EXPECT_EQ(transport.isConnected(), 0);
    network.reconnect();

    ArcoptixNetwork stranger(transport, unknown);
    EXPECT_EQ(failure([&] { stranger.openSpectrometer(0); }),
              "java.lang.IllegalStateException: ArcoptixNetwork: the hub at 127.0.0.1:" + std::to_string(port_) +
                  " offers no spectrometer \"XYZ00000\"");
}

// Connecting with a port out of range, to a port where nothing listens or to
// a host that does not resolve (a name under .invalid, which the test JVM looks
// up in its own hosts file only: no DNS is asked, so it fails at once offline).
TEST_F(NetworkModels, BadPortsRefusedConnectionsAndUnknownHostsAreClearErrors) {
    const int refused = closedPort();
    const std::string outOfRange = "java.lang.IllegalArgumentException: ";
    const std::string cannot = "java.lang.IllegalStateException: ";
    struct Case {
        const char* host;
        int port;
        std::string kind;
        std::string says;  // after "<owner>: "
    };
    const Case cases[] = {
        {kLoopback, 0, outOfRange, "port 0 out of range [1, 65535]"},
        {kLoopback, -1, outOfRange, "port -1 out of range [1, 65535]"},
        {kLoopback, 65536, outOfRange, "port 65536 out of range [1, 65535]"},
        {kLoopback, 70000, outOfRange, "port 70000 out of range [1, 65535]"},
        {kLoopback, refused, cannot, "cannot connect to 127.0.0.1:" + std::to_string(refused) + ": connection refused"},
        {"no-such-host.invalid", 1, cannot, "cannot connect to no-such-host.invalid:1: unknown host"},
    };
    Caldrin caldrin(0);
    ArcoptixTransport transport;
    JString serial("S");
    ArcoptixNetwork network(transport, serial);
    std::unique_ptr<Caldrin, void (*)(Caldrin*)> h(Caldrin_Create_1(0), &Caldrin_Destroy);
    std::unique_ptr<ArcoptixTransport, void (*)(ArcoptixTransport*)> t(ArcoptixTransport_Create(),
                                                                        &ArcoptixTransport_Destroy);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.host) + ":" + std::to_string(c.port));
        JString address(c.host);
        EXPECT_EQ(failure([&] { caldrin.connectToSource(address, c.port); }), c.kind + "Caldrin: " + c.says);
        EXPECT_EQ(failure([&] { transport.connectToHub(address, c.port); }), c.kind + "ArcoptixTransport: " + c.says);
        EXPECT_EQ(failure([&] { network.connectToSource(address, c.port); }), c.kind + "ArcoptixTransport: " + c.says);

        Caldrin_connectToSource(h.get(), &address, c.port);
        EXPECT_TRUE(contains(Ulvo_getLastError(), c.kind + "Caldrin: " + c.says)) << Ulvo_getLastError();
        EXPECT_EQ(Caldrin_isConnected(h.get()), 0);
        EXPECT_EQ(ArcoptixTransport_connectToHub(t.get(), &address, c.port), 0);
        EXPECT_TRUE(contains(Ulvo_getLastError(), c.kind + "ArcoptixTransport: " + c.says)) << Ulvo_getLastError();
    }
    // A handle that holds no Java object is an error too.
    std::unique_ptr<Caldrin, void (*)(Caldrin*)> unbound(Caldrin_Create(), &Caldrin_Destroy);
    EXPECT_EQ(Caldrin_isConnected(unbound.get()), 0);
    EXPECT_TRUE(contains(Ulvo_getLastError(), "holds no Java object")) << Ulvo_getLastError();
    JString address(kLoopback);
    Caldrin_connectToSource(nullptr, &address, port_);
    EXPECT_EQ(Ulvo_hasError(), 1);
}

// A peer that stops answering, sends its reply a byte at a time or closes
// mid-reply: an error within the read time-out (a deadline for the whole
// reply), the connection closed, and a reconnect that works again.
TEST_F(NetworkModels, StallingTricklingAndClosingPeersAreBoundedClearErrors) {
    JString address(kLoopback);
    ArcoptixTransport transport;
    const std::string serial = serverSerial(port_);
    JString serialText(serial.c_str());
    ArcoptixNetwork arcoptix(transport, serialText);
    Caldrin caldrin(0);
    struct Model {
        const char* name;
        USBSpectrometer& base;
        std::function<void()> connect, ask, askLong;
        std::function<short()> connected;
    };
    Model models[] = {
        {"Caldrin", caldrin, [&] { caldrin.connectToSource(address, port_); }, [&] { caldrin.getFirmwareVersion(); },
         [&] { caldrin.getWavelengths(0); }, [&] { return caldrin.isConnected(); }},
        {"ArcoptixTransport", arcoptix, [&] { arcoptix.connectToSource(address, port_); },
         [&] { arcoptix.getFirmwareVersion(); }, [&] { transport.getWavelengths(); },
         [&] { return arcoptix.isConnected(); }},
    };
    // The trickling peer sends a byte every 100 ms: each read comes well within
    // the 300 ms, the whole reply does not.
    struct Late {
        const char* fault;
        const char* partly;  // how the message goes on after "no reply within 300 ms"
    };
    const Late lates[] = {{"STALL", ""}, {"TRICKLE", " ("}};
    const std::string where = " to 127.0.0.1:" + std::to_string(port_) + ": ";
    for (Model& m : models) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(m.base.setTimeout(300), 2000) << "the read time-out was 2000 ms";
        for (const Late& late : lates) {
            SCOPED_TRACE(late.fault);
            setFault(port_, "NONE");
            m.connect();
            setFault(port_, late.fault);
            const auto start = std::chrono::steady_clock::now();
            const std::string failed = failure(m.ask);
            const auto took = std::chrono::steady_clock::now() - start;
            const std::string says = std::string("java.lang.IllegalStateException: ") + m.name + ": FIRMWARE" +
                                     where + "no reply within 300 ms" + late.partly;
            if (*late.partly) {
                EXPECT_EQ(failed.rfind(says, 0), 0u) << failed;
            } else {
                EXPECT_EQ(failed, says);
            }
            EXPECT_GE(took, std::chrono::milliseconds(250));
            EXPECT_LT(took, std::chrono::seconds(3));
            EXPECT_EQ(m.connected(), 0) << "the connection is closed after a failed exchange";
        }

        // The peer that closes in the middle of a reply is met with the read
        // time-out back at 2000 ms: a loaded machine may take longer than 300 ms
        // to send the first half, which is not what this case is about.
        m.base.setTimeout(2000);
        setFault(port_, "NONE");
        m.connect();
        EXPECT_EQ(m.connected(), 1);
        setFault(port_, "CLOSE_MID_REPLY");
        const std::string closed = failure(m.askLong);
        EXPECT_TRUE(contains(closed, std::string(m.name) + ": WAVELENGTHS" + where +
                                         "the peer closed the connection in the middle of a reply ("))
            << closed;
        EXPECT_EQ(m.connected(), 0);
    }
}

// disconnect closes the connection at once (the server sees its client go),
// without waiting for Java to collect the object.
TEST_F(NetworkModels, DisconnectClosesTheConnection) {
    JString address(kLoopback);
    Caldrin caldrin(0);
    std::unique_ptr<Caldrin, void (*)(Caldrin*)> h(Caldrin_Create_1(0), &Caldrin_Destroy);
    ArcoptixTransport transport;
    JString serialText(serverSerial(port_).c_str());
    ArcoptixNetwork arcoptix(transport, serialText);
    struct Way {
        const char* name;
        std::function<void()> connect, disconnect;
    };
    const Way ways[] = {
        {"Caldrin", [&] { caldrin.connectToSource(address, port_); }, [&] { caldrin.disconnect(); }},
        {"Caldrin_disconnect", [&] { Caldrin_connectToSource(h.get(), &address, port_); },
         [&] { Caldrin_disconnect(h.get()); }},
        {"ArcoptixTransport", [&] { transport.connectToHub(address, port_); }, [&] { transport.disconnect(); }},
        {"ArcoptixNetwork", [&] { arcoptix.connectToSource(address, port_); }, [&] { arcoptix.disconnect(); }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        w.connect();
        ASSERT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
        EXPECT_EQ(openConnections(port_, 1), 1);
        w.disconnect();
        EXPECT_EQ(Ulvo_hasError(), 0) << Ulvo_getLastError();
        EXPECT_EQ(openConnections(port_, 0), 0);
    }
}

// A spectrometer that goes away while connected: the next request fails
// clearly and leaves the model disconnected.
TEST_F(NetworkModels, ASpectrometerThatGoesAwayIsAClearError) {
    Caldrin caldrin(0);
    JString address(kLoopback);
    caldrin.connectToSource(address, port_);
    EXPECT_FALSE(std::string(caldrin.getSerialNumber().getASCII()).empty());
    stopServer(port_);
    const std::string gone = failure([&] { caldrin.getSerialNumber(); });
    EXPECT_EQ(gone.rfind("java.lang.IllegalStateException: Caldrin: SERIAL to 127.0.0.1:" + std::to_string(port_) + ": ", 0),
              0u)
        << gone;
    EXPECT_EQ(caldrin.isConnected(), 0);
    const std::string again = failure([&] { caldrin.reconnect(); });
    EXPECT_TRUE(contains(again, "connection refused")) << again;
}

}  // namespace
