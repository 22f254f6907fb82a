// One call, one device: while one thread switches a model object between two
// devices with openSpectrometer(n), never closing it, every answer another
// thread gets is one device's answer as a whole. What each device decides of
// an answer (its length, its dark pixels, the level of its counts, the bytes
// of a buffer it writes, its first wavelength, its limits) must all name the
// same device, and no call fails.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "EveryModelClass.h"
#include "JvmTestSupport.h"
#include "UlvoDriver.hpp"

namespace {

using testing_support::everyModel;
using testing_support::Model;
using testing_support::ModelCall;
using testing_support::ModelClass;

// Devices 1 and 2 of the simulated bus differ in every respect a member's
// answer shows: 3,648 pixels (16 dark) and 1,024 (8 dark), counts of other
// levels, other wavelengths and limits.
constexpr int kBusDevices = 3;
constexpr int kFirst = 1;
constexpr int kSecond = 2;

// One thing a device decides about an answer: a value that must equal one
// device's exactly, or a level that is nearer one device's than the other's.
struct Facet {
    const char* what;
    double value;
    bool level;
};
using Facets = std::vector<Facet>;

// A member whose answer one device decides, and what that answer shows.
struct Member {
    const char* name;
    std::function<Facets(const ModelClass&, USBSpectrometer&)> answer;
    std::function<bool(const ModelClass&)> declared;
};

// The mean of the first n values: the masked pixels' level.
template <typename Get>
double meanOfFirst(int n, Get value) {
    double sum = 0;
    for (int p = 0; p < n; ++p) {
        sum += value(p);
    }
    return n > 0 ? sum / n : 0;
}

Facets spectrumFacets(Spectrum s) {
    DoubleArray values = s.getSpectrum();
    const int dark = s.getNumberOfDarkPixels();
    const double* v = values.getDoubleValues();
    const int n = values.getLength();
    return {{"values", static_cast<double>(n), false},
            {"dark pixels", static_cast<double>(dark), false},
            {"dark level", meanOfFirst(dark <= n ? dark : 0, [&](int p) { return v[p]; }), true}};
}

Facets unfilledFacets(Spectrum s) {
    return {{"values", static_cast<double>(s.getSpectrum().getLength()), false},
            {"dark pixels", static_cast<double>(s.getNumberOfDarkPixels()), false}};
}

// The byte every buffer is filled with before a read; no device writes a whole
// run of it.
constexpr unsigned char kUntouched = 0xA5;
// A buffer for the larger device's spectrum, two bytes per pixel.
constexpr int kBufferBytes = 2 * 3648;
// The smaller device's spectrum ends here; beyond it only the larger writes.
constexpr int kSmallerEnds = 2 * 1024;
constexpr int kLevelPixels = 8;

Facets bufferFacets(const CharArray& bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.getCharValues());
    bool beyond = false;
    for (int i = kSmallerEnds; i < kBufferBytes; ++i) {
        beyond = beyond || b[i] != kUntouched;
    }
    return {{"bytes written beyond 1,024 pixels", beyond ? 1.0 : 0.0, false},
            {"counts of the first pixels",
             meanOfFirst(kLevelPixels, [&](int p) { return b[2 * p] | (b[2 * p + 1] << 8); }), true}};
}

bool always(const ModelClass&) { return true; }

const std::vector<Member>& members() {
    static const std::vector<Member> rows = {
        {"getSpectrum", [](const ModelClass&, USBSpectrometer& m) {
             Spectrum none;
             return spectrumFacets(m.getSpectrum(none));
         }, always},
        {"getSpectrum into an unfilled spectrum", [](const ModelClass&, USBSpectrometer& m) {
             Spectrum into = m.getUnfilledSpectrum();
             return spectrumFacets(m.getSpectrum(into));
         }, always},
        {"getSpectrumRaw", [](const ModelClass&, USBSpectrometer& m) {
             Spectrum none;
             return spectrumFacets(m.getSpectrumRaw(none));
         }, always},
        {"getUnfilledSpectrum()", [](const ModelClass&, USBSpectrometer& m) {
             return unfilledFacets(m.getUnfilledSpectrum());
         }, always},
        {"getUnfilledSpectrumRaw()", [](const ModelClass&, USBSpectrometer& m) {
             return unfilledFacets(m.getUnfilledSpectrumRaw());
         }, always},
        {"getSpectrumBase", [](const ModelClass&, USBSpectrometer& m) {
             SpectrometerInfo info = m.getSpectrumBase();
             const std::string serial = info.getSpectrometerSerialNumber().str();
             return Facets{
                 {"serial number", static_cast<double>(std::hash<std::string>()(serial) % 1000003), false},
                 {"maximum intensity", info.getSpectrometerMaximumIntensity(), false},
                 {"shortest integration", static_cast<double>(info.getSpectrometerMinimumIntegrationTime()), false},
                 {"longest integration", static_cast<double>(info.getSpectrometerMaximumIntegrationTime()), false},
                 {"firmware", static_cast<double>(
                                  std::hash<std::string>()(info.getSpectrometerFirmwareVersion().str()) % 1000003),
                  false}};
         }, always},
        {"getWavelengths(0)", [](const ModelClass& c, USBSpectrometer& m) {
             DoubleArray w = c.wavelengths(m);
             return Facets{{"wavelengths", static_cast<double>(w.getLength()), false},
                           {"first wavelength", w.getLength() ? w.getDoubleValues()[0] : 0.0, false}};
         }, [](const ModelClass& c) { return static_cast<bool>(c.wavelengths); }},
        {"readSpectrum(buffer)", [](const ModelClass& c, USBSpectrometer& m) {
             CharArray bytes;
             bytes.setLength(kBufferBytes);
             std::fill_n(bytes.getCharValues(), kBufferBytes, static_cast<char>(kUntouched));
             c.readSpectrum(m, bytes);
             return bufferFacets(bytes);
         }, [](const ModelClass& c) { return static_cast<bool>(c.readSpectrum); }},
    };
    return rows;
}

// Which device each facet of an answer names, given what the two devices
// answer alone; 0 where it names neither. Facets the devices share name none
// and are left out.
std::map<std::string, int> devicesNamed(const Facets& got, const Facets& first, const Facets& second) {
    std::map<std::string, int> named;
    for (size_t i = 0; i < got.size(); ++i) {
        const double a = first[i].value;
        const double b = second[i].value;
        if (a == b) {
            continue;
        }
        const double v = got[i].value;
        if (got[i].level) {
            named[got[i].what] = std::fabs(v - a) < std::fabs(v - b) ? kFirst : kSecond;
        } else {
            named[got[i].what] = v == a ? kFirst : v == b ? kSecond : 0;
        }
    }
    return named;
}

std::string describe(const std::map<std::string, int>& named) {
    std::string text;
    for (const auto& n : named) {
        text += (text.empty() ? "" : ", ") + n.first + ": device " + std::to_string(n.second);
    }
    return text;
}

class OneDevice : public ::testing::Test {
protected:
    void SetUp() override { testing_support::setSimulatedSpectrometers(kBusDevices); }
    void TearDown() override { testing_support::resetSimulation(); }
};

// Readers call every member that shows its device while the switcher moves the
// model from device 1 to 2 and back, for a bounded time per model class. Each
// answer must name one device in every facet; no call may fail.
TEST_F(OneDevice, EveryAnswerComesFromOneDeviceWhileTheModelIsSwitched) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kRunFor = std::chrono::milliseconds(400);
    constexpr int kReaders = 3;
    for (const ModelClass& c : everyModel()) {
        if (c.devices(kBusDevices) <= kSecond) {
            continue;
        }
        SCOPED_TRACE(c.name);
        // What each member answers on each device alone; a member that the
        // class's devices do not answer (a Raman instrument has no firmware
        // version) is left out.
        Model m = c.open(kFirst);
        std::vector<const Member*> rows;
        std::vector<Facets> alone[2];
        for (const Member& row : members()) {
            if (!row.declared(c)) {
                continue;
            }
            try {
                m->openSpectrometer(kFirst);
                Facets first = row.answer(c, *m);
                m->openSpectrometer(kSecond);
                alone[1].push_back(row.answer(c, *m));
                alone[0].push_back(first);
                rows.push_back(&row);
            } catch (const ulvo::JavaException&) {
            }
        }

        std::mutex lock;
        std::map<std::string, int> mixed;   // by member and what its facets named
        std::map<std::string, int> failed;  // by member and failure
        std::vector<long> answered(rows.size());
        std::atomic<bool> done{false};
        std::vector<std::thread> readers;
        for (int r = 0; r < kReaders; ++r) {
            readers.emplace_back([&, r] {
                for (size_t k = r; !done.load(); ++k) {
                    const size_t i = k % rows.size();
                    std::string fault;
                    try {
                        const auto named = devicesNamed(rows[i]->answer(c, *m), alone[0][i], alone[1][i]);
                        std::set<int> devices;
                        for (const auto& n : named) {
                            devices.insert(n.second);
                        }
                        if (devices.size() > 1 || devices.count(0)) {
                            fault = "mixed: " + describe(named);
                        }
                    } catch (const ulvo::JavaException& e) {
                        fault = "failed: " + e.javaClass() + ": " + e.javaMessage();
                    }
                    std::lock_guard<std::mutex> g(lock);
                    ++answered[i];
                    if (!fault.empty()) {
                        ++(fault[0] == 'm' ? mixed : failed)[std::string(rows[i]->name) + " " + fault];
                    }
                }
            });
        }
        long switches = 0;
        for (const auto end = Clock::now() + kRunFor; Clock::now() < end; ++switches) {
            m->openSpectrometer(switches % 2 ? kFirst : kSecond);
        }
        done.store(true);
        for (std::thread& t : readers) {
            t.join();
        }

        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_GT(answered[i], 0) << rows[i]->name << " was never answered";
        }
        for (const auto& entry : mixed) {
            ADD_FAILURE() << entry.second << " answers of " << entry.first << " (" << switches << " switches)";
        }
        for (const auto& entry : failed) {
            ADD_FAILURE() << entry.second << " calls " << entry.first << " (" << switches << " switches)";
        }
        m->close();
    }
}

// A call keeps the opening it first looked at only for itself: a switch by
// another thread is what this thread's next call answers from, whatever the
// call before it was (one that answered, one that returned nothing, one that
// failed, the same member again).
TEST_F(OneDevice, ASwitchByAnotherThreadIsWhatTheNextCallAnswersFrom) {
    const std::vector<ModelCall> callsBefore = {
        {"a member that answers", [](USBSpectrometer& m) { m.getSerialNumber(); }},
        {"a member that returns nothing", [](USBSpectrometer& m) { m.setIntegrationTime(100000); }},
        {"a member that fails", [](USBSpectrometer& m) {
             EXPECT_THROW(m.setIntegrationTime(-5), ulvo::JavaException);
         }},
        {"a spectrum", [](USBSpectrometer& m) {
             Spectrum none;
             m.getSpectrum(none);
         }},
    };
    for (const ModelClass& c : everyModel()) {
        Model m = c.open(kSecond);
        const std::string second = m->getSerialNumber().str();
        m->openSpectrometer(kFirst);
        const std::string first = m->getSerialNumber().str();
        ASSERT_NE(first, second) << c.name;
        for (const ModelCall& before : callsBefore) {
            SCOPED_TRACE(std::string(c.name) + ", after " + before.name);
            m->openSpectrometer(kFirst);
            before.call(*m);
            std::thread([&] { m->openSpectrometer(kSecond); }).join();
            EXPECT_EQ(m->getSerialNumber().str(), second);
            before.call(*m);
            std::thread([&] { m->openSpectrometer(kFirst); }).join();
            EXPECT_EQ(m->getSerialNumber().str(), first);
            EXPECT_EQ(m->toString().str(), std::string(c.name) + " " + first);
        }
        m->close();
    }
}

}  // namespace
