// Every model class as a program meets it: shared by threads
// while one of them closes and reopens it or opens it on another number (a
// reader is answered by the device open at that moment or, while the model is
// closed, refused with the documented text), what a closed model still
// answers (the object's own settings and its name) and what it refuses (all
// that asks the device), and how a device number that names no device is
// refused.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "EveryModelClass.h"
#include "JvmTestSupport.h"
#include "SimulatedModelChecks.h"
#include "UlvoDriver.hpp"

namespace {

using testing_support::javaFailure;

using testing_support::everyModel;
using testing_support::Model;
using testing_support::ModelCall;
using testing_support::ModelClass;

constexpr int kBusDevices = 2;

std::string notOpen(const std::string& model) {
    return "java.lang.IllegalStateException: " + model + " is not open: call openSpectrometer(index) first";
}

class SharedModel : public ::testing::Test {
protected:
    void SetUp() override { testing_support::setSimulatedSpectrometers(kBusDevices); }
    void TearDown() override { testing_support::resetSimulation(); }
};

// What the readers of one run met.
struct Met {
    std::mutex lock;
    std::map<std::string, int> failures;  // by text
    std::set<int> lengths;                // of the spectra read

    void failed(const std::string& what) {
        std::lock_guard<std::mutex> g(lock);
        ++failures[what];
    }
};

// One call of a reader: a spectrum (its length kept) or a setting; what it
// failed with, or "" when it was answered.
std::string readOnce(USBSpectrometer& m, int k, Met& met) {
    try {
        if (k % 3 == 2) {
            m.setIntegrationTime(k % 2 ? 100000 : 200000);
        } else {
            Spectrum none;
            const int length = m.getSpectrum(none).getSpectrum().getLength();
            std::lock_guard<std::mutex> g(met.lock);
            met.lengths.insert(length);
        }
    } catch (const ulvo::JavaException& e) {
        return e.javaClass() + ": " + e.javaMessage();
    } catch (const std::exception& e) {
        return std::string("C++: ") + e.what();
    }
    return "";
}

// Readers call getSpectrum and setIntegrationTime on the one object while the
// writer changes what it has open, a bounded number of times. Every failure
// must be the documented refusal of a closed model, and none at all where the
// program never closes it; every spectrum is as long as the old or the new
// device's; and once the writer is done (the model open), every reader's next
// call is answered.
TEST_F(SharedModel, ReadersAreAnsweredByTheDeviceOpenAtThatMomentOrRefusedWhileClosed) {
    struct Pattern {
        const char* name;
        bool closes;
        std::function<void(USBSpectrometer&)> cycle;
    };
    const std::vector<Pattern> patterns = {
        {"close and reopen", true,
         [](USBSpectrometer& m) {
             m.close();
             m.openSpectrometer(0);
         }},
        {"reopen on another number", false,
         [](USBSpectrometer& m) {
             m.openSpectrometer(1);
             m.openSpectrometer(0);
         }},
    };
    constexpr int kReaders = 3;
    constexpr int kCycles = 120;
    for (const ModelClass& f : everyModel()) {
        for (const Pattern& p : patterns) {
            SCOPED_TRACE(std::string(f.name) + ", " + p.name);
            Model m = f.open(1);
            std::set<int> pixels = {m->getNumberOfPixels()};
            m->openSpectrometer(0);
            pixels.insert(m->getNumberOfPixels());

            Met met;
            std::atomic<bool> done{false};
            std::atomic<long> calls{0};
            std::vector<std::string> last(kReaders);
            std::vector<std::thread> readers;
            for (int r = 0; r < kReaders; ++r) {
                readers.emplace_back([&, r] {
                    int k = r;
                    do {
                        const std::string failure = readOnce(*m, k++, met);
                        if (!failure.empty()) {
                            met.failed(failure);
                        }
                        calls.fetch_add(1);
                    } while (!done.load());
                    last[r] = readOnce(*m, k, met);  // the model is open again
                });
            }
            for (int c = 0; c < kCycles; ++c) {
                // Each change meets calls in flight: it waits for the readers to
                // have made a few more calls (they never wait, so it ends).
                while (calls.load() < static_cast<long>(c + 1) * kReaders) {
                    std::this_thread::yield();
                }
                const std::string failure = javaFailure([&] { p.cycle(*m); });
                if (failure != "no exception") {
                    ADD_FAILURE() << "the writer, cycle " << c << ": " << failure;
                    break;
                }
            }
            done.store(true);
            for (std::thread& t : readers) {
                t.join();
            }

            for (const std::string& l : last) {
                EXPECT_EQ(l, "");
            }
            for (const auto& entry : met.failures) {
                if (p.closes) {
                    EXPECT_EQ(entry.first, notOpen(f.name)) << entry.second << " of " << calls.load() << " calls";
                } else {
                    ADD_FAILURE() << entry.second << " of " << calls.load() << " calls failed: " << entry.first;
                }
            }
            for (int length : met.lengths) {
                EXPECT_EQ(pixels.count(length), 1u) << length;
            }
            EXPECT_EQ(m->getDeviceIndex(), 0);
            m->close();
        }
    }
}

// A closed model refuses all that asks the device with the documented text,
// answers its name as not open, and keeps the driver's settings of the object
// itself, which answer what was set on it while it was closed.
TEST_F(SharedModel, AClosedModelRefusesWhatAsksTheDeviceAndKeepsItsOwnSettings) {
    const std::vector<ModelCall> askTheDevice = {
        {"getNumberOfPixels()", [](USBSpectrometer& m) { m.getNumberOfPixels(); }},
        {"getNumberOfPixels(I)", [](USBSpectrometer& m) { m.getNumberOfPixels(0); }},
        {"getNumberOfDarkPixels()", [](USBSpectrometer& m) { m.getNumberOfDarkPixels(); }},
        {"getNumberOfDarkPixels(I)", [](USBSpectrometer& m) { m.getNumberOfDarkPixels(0); }},
        {"getNumberOfCCDPixels", [](USBSpectrometer& m) { m.getNumberOfCCDPixels(); }},
        {"getMaxIntensity", [](USBSpectrometer& m) { m.getMaxIntensity(); }},
        {"getIntegrationTimeMinimum", [](USBSpectrometer& m) { m.getIntegrationTimeMinimum(); }},
        {"getIntegrationTimeMaximum", [](USBSpectrometer& m) { m.getIntegrationTimeMaximum(); }},
        {"getIntegrationTimeIncrement", [](USBSpectrometer& m) { m.getIntegrationTimeIncrement(); }},
        {"getActualIntegrationTime", [](USBSpectrometer& m) { m.getActualIntegrationTime(); }},
        {"getNumberOfChannels", [](USBSpectrometer& m) { m.getNumberOfChannels(); }},
        {"getNumberOfEnabledChannels", [](USBSpectrometer& m) { m.getNumberOfEnabledChannels(); }},
        {"getChannelIndices", [](USBSpectrometer& m) { m.getChannelIndices(); }},
        {"getUnfilledSpectrum()", [](USBSpectrometer& m) { m.getUnfilledSpectrum(); }},
        {"getSpectrumBase", [](USBSpectrometer& m) { m.getSpectrumBase(); }},
        {"getSerialNumber", [](USBSpectrometer& m) { m.getSerialNumber(); }},
        {"setSerialNumber", [](USBSpectrometer& m) { JString s("RENAMED1"); m.setSerialNumber(s); }},
        {"getFirmwareVersion", [](USBSpectrometer& m) { m.getFirmwareVersion(); }},
        {"getSpectrum", [](USBSpectrometer& m) { Spectrum none; m.getSpectrum(none); }},
        {"setIntegrationTime", [](USBSpectrometer& m) { m.setIntegrationTime(100000); }},
        {"initialize", [](USBSpectrometer& m) { m.initialize(); }},
        {"testSpectrometerCommunication", [](USBSpectrometer& m) { m.testSpectrometerCommunication(); }},
    };
    // The object's own settings, each set to one value while open and to
    // another while closed.
    struct Kept {
        const char* name;
        std::function<void(USBSpectrometer&, int)> set;
        std::function<int(USBSpectrometer&)> get;
        int open;
        int closed;
    };
    const std::vector<Kept> kept = {
        {"spectrum read throttle", [](USBSpectrometer& m, int v) { m.setSpectrumReadThrottleMilliseconds(v); },
         [](USBSpectrometer& m) { return m.getSpectrumReadThrottleMilliseconds(); }, 7, 9},
        {"socket time-out", [](USBSpectrometer& m, int v) { m.setSocketTimeoutMilliseconds(v); },
         [](USBSpectrometer& m) { return m.getSocketTimeoutMilliseconds(); }, 250, 400},
        {"bytes-available check", [](USBSpectrometer& m, int v) { m.setCheckForBytesAvailable(v); },
         [](USBSpectrometer& m) { return static_cast<int>(m.isCheckForBytesAvailableEnabled()); }, 1, 0},
        {"read retries", [](USBSpectrometer& m, int v) { m.setReadSpectrumRetryLimit(v); },
         [](USBSpectrometer& m) { return m.getReadSpectrumRetryLimit(); }, 4, 2},
        {"stability scan", [](USBSpectrometer& m, int v) { m.setStabilityScan(v); },
         [](USBSpectrometer& m) { return static_cast<int>(m.isStabilityScan()); }, 1, 0},
        {"rotator", [](USBSpectrometer& m, int v) { m.setRotatorEnabled(v); },
         [](USBSpectrometer& m) { return static_cast<int>(m.isRotatorEnabled()); }, 1, 0},
    };
    auto answer = [](const Kept& k, USBSpectrometer& m) {
        int value = -1;
        const std::string failure = javaFailure([&] { value = k.get(m); });
        EXPECT_EQ(failure, "no exception") << k.name;
        return value;
    };
    for (const ModelClass& f : everyModel()) {
        SCOPED_TRACE(f.name);
        Model m = f.open(0);
        for (const Kept& k : kept) {
            k.set(*m, k.open);
        }
        m->close();
        for (const ModelCall& member : askTheDevice) {
            EXPECT_EQ(javaFailure([&] { member.call(*m); }), notOpen(f.name)) << member.name;
        }
        std::string text;
        EXPECT_EQ(javaFailure([&] { text = m->toString().str(); }), "no exception");
        EXPECT_EQ(text, std::string(f.name) + " (not open)");
        EXPECT_EQ(m->getName().str(), f.name);
        EXPECT_EQ(m->getDeviceIndex(), -1);
        EXPECT_EQ(m->isCommunicatingSuccessfully(), 0);

        for (const Kept& k : kept) {
            EXPECT_EQ(answer(k, *m), k.open) << k.name << ", kept over the closing";
            EXPECT_EQ(javaFailure([&] { k.set(*m, k.closed); }), "no exception") << k.name;
            EXPECT_EQ(answer(k, *m), k.closed) << k.name << ", set while closed";
        }
        // Opened again, it still has them, and answers from its device.
        m->openSpectrometer(0);
        for (const Kept& k : kept) {
            EXPECT_EQ(answer(k, *m), k.closed) << k.name << ", opened again";
        }
        EXPECT_GT(m->getNumberOfPixels(), 0);
        EXPECT_NE(m->toString().str(), std::string(f.name) + " (not open)");
        m->close();
    }
}

// A converter's rotator is its converter's switch, which every object on it
// shares while open; a converter object keeps what it had (or what was set on
// it while closed) and hands a setting made while closed to the converter it
// opens.
TEST_F(SharedModel, AConvertersRotatorIsKeptByTheObjectWhileClosed) {
    VelmorUSB a(0);
    VelmorUSB b(0);
    a.setRotatorEnabled(1);
    EXPECT_EQ(b.isRotatorEnabled(), 1);
    b.close();
    EXPECT_EQ(b.isRotatorEnabled(), 1);  // what it had when it closed
    a.setRotatorEnabled(0);
    EXPECT_EQ(b.isRotatorEnabled(), 1);
    b.openSpectrometer(0);  // nothing set while closed: the converter's own switch
    EXPECT_EQ(b.isRotatorEnabled(), 0);
    b.close();
    b.setRotatorEnabled(1);
    b.openSpectrometer(0);  // set while closed: the converter takes it
    EXPECT_EQ(a.isRotatorEnabled(), 1);
    a.close();
    b.close();
}

// The serial number is read-only to setSerialNumber on every family: refused,
// and every object on the device still reads the old one.
TEST_F(SharedModel, SetSerialNumberIsRefusedOnEveryFamily) {
    for (const ModelClass& f : everyModel()) {
        SCOPED_TRACE(f.name);
        Model m = f.open(0);
        Model other = f.open(0);
        const std::string serial = other->getSerialNumber().str();
        JString renamed("RENAMED1");
        const std::string failure = javaFailure([&] { m->setSerialNumber(renamed); });
        EXPECT_NE(failure.find("read-only"), std::string::npos) << failure;
        EXPECT_EQ(other->getSerialNumber().str(), serial);
        EXPECT_EQ(m->getSerialNumber().str(), serial);
        m->close();
        other->close();
    }
}

// A device number that names no device is refused alike by every family, by
// the constructor and by openSpectrometer, which leaves the model as it was.
TEST_F(SharedModel, ANumberThatNamesNoDeviceIsRefusedAlike) {
    for (const ModelClass& f : everyModel()) {
        for (int n : {-1, f.devices(kBusDevices)}) {
            SCOPED_TRACE(std::string(f.name) + " " + std::to_string(n));
            const std::string refused = "java.lang.IllegalArgumentException: no spectrometer number " +
                                        std::to_string(n) + " (" + std::to_string(f.devices(kBusDevices)) +
                                        " found " + f.where + ")";
            EXPECT_EQ(javaFailure([&] { f.open(n); }), refused);
            Model m = f.open(0);
            EXPECT_EQ(javaFailure([&] { m->openSpectrometer(n); }), refused);
            EXPECT_EQ(m->getDeviceIndex(), 0);
            m->close();
        }
    }
}

}  // namespace
