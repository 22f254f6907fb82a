// Objects on one instrument take turns: while one thread reads spectra in a
// loop from its object, another thread's object on the same instrument gets
// its spectrum after about one of the loop's, not after the loop happens to
// let go; so for each way of taking one (a spectrum, a raw spectrum, a run of
// exposures through the command exchange). Counted in the loop's spectra,
// never timed. A Pemrick on the bus device is the comparison.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "JvmTestSupport.h"
#include "UlvoDriver.hpp"

namespace {

using Model = std::unique_ptr<USBSpectrometer>;

// One way to take a spectrum from an object on device number 0.
struct Acquisition {
    const char* name;
    std::function<Model()> open;
    std::function<void(USBSpectrometer&)> acquire;
};

// How many spectra a looping object completes while another thread's new
// object on the same device waits for its one spectrum, in each of `rounds`
// rounds.
std::vector<long> loopSpectraDuringOneWait(const Acquisition& a, int rounds) {
    std::atomic<long> completed{0};
    std::atomic<bool> stop{false};
    std::thread loop([&] {
        Model m = a.open();
        while (!stop.load()) {
            a.acquire(*m);
            completed.fetch_add(1);
        }
    });

    std::vector<long> counts;
    for (int r = 0; r < rounds; ++r) {
        // Each round starts while the loop is in full swing.
        const long ahead = completed.load() + 3;
        while (completed.load() < ahead) std::this_thread::yield();
        std::thread other([&] {
            Model m = a.open();
            const long before = completed.load();
            a.acquire(*m);
            counts.push_back(completed.load() - before);
        });
        other.join();
    }
    stop.store(true);
    loop.join();
    return counts;
}

TEST(SharedInstrument, AnotherObjectsSpectrumWaitsAboutOneOfTheLoopsSpectra) {
    constexpr int kRounds = 25;
    // The loop's spectrum in progress, one that ends while the other's returns,
    // and room for a thread held up by the scheduler in a few rounds.
    constexpr long kMedianAtMost = 3;
    const auto pellisar = [] { return Model(new Pellisar(0)); };
    const auto spectrum = [](USBSpectrometer& m) {
        Spectrum none;
        m.getSpectrum(none);
    };
    const std::vector<Acquisition> acquisitions = {
        {"Pellisar getSpectrum", pellisar, spectrum},
        {"Pellisar getSpectrumRaw", pellisar,
         [](USBSpectrometer& m) {
             Spectrum none;
             m.getSpectrumRaw(none);
         }},
        {"Pellisar OP_START_EXPOSURE", pellisar,
         [](USBSpectrometer& m) {
             PellisarConstants k;
             static_cast<Pellisar&>(m).process(k.OP_START_EXPOSURE, 1, k.EXPOSURE_TYPE_LIGHT, k.SHUTTER_STATE_OPEN);
         }},
        {"Pemrick getSpectrum", [] { return Model(new Pemrick(0)); }, spectrum},
    };
    for (const Acquisition& a : acquisitions) {
        SCOPED_TRACE(a.name);
        std::vector<long> counts = loopSpectraDuringOneWait(a, kRounds);
        std::ostringstream all;
        for (long c : counts) all << c << ' ';
        std::nth_element(counts.begin(), counts.begin() + kRounds / 2, counts.end());
        EXPECT_LE(counts[kRounds / 2], kMedianAtMost) << "the loop's spectra while the other waited, by round: " << all.str();
    }
    testing_support::resetSimulation();
    testing_support::callStaticVoid("com/corvane/standin/raman/RamanInstrument", "reset", "()V");
}

}  // namespace
