// Objects on one instrument take turns: while one thread reads spectra in a
// loop from its object, another thread's object on the same instrument gets
// its spectrum after about one of the loop's, not after the loop happens to
// let go; so for each way of taking one (a spectrum, a raw spectrum, a run of
// exposures through the command exchange). Counted in the loop's spectra,
// never timed. A Pemrick on the bus device is the comparison.
//
// And each object reads back its own run: what another object on the
// instrument takes in between (a spectrum, a raw spectrum, a run of its own)
// leaves the first object's query, reconstruction and image rows as its run
// left them, and its last error too; an object alone reads back what it took
// last, as ever; two threads with an object each read their own runs.
//
// A raw spectrum is the light exposure a spectrum takes, the shutter opened
// for it however another object left it; a reset leaves every object reading
// back what an object that never took a run reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "JvmTestSupport.h"
#include "RamanTestSupport.h"
#include "UlvoDriver.hpp"

namespace {

using Model = std::unique_ptr<USBSpectrometer>;
using raman::Reply;
using raman::resetInstruments;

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
    resetInstruments();
}

// ---------------------------------------------------------------- each object's run

// What a program reads back of its object's run through the command exchange.
struct ReadBack {
    const char* name;
    std::function<CharArray(Pellisar&, const PellisarConstants&)> read;
};

const std::vector<ReadBack>& readBacks() {
    static const std::vector<ReadBack> all = {
        {"OP_QUERY_EXPOSURE", [](Pellisar& p, const PellisarConstants& k) { return p.process(k.OP_QUERY_EXPOSURE); }},
        {"OP_GET_RECONSTRUCTION",
         [](Pellisar& p, const PellisarConstants& k) { return p.process(k.OP_GET_RECONSTRUCTION); }},
        {"OP_GET_EXPOSURE row 0",
         [](Pellisar& p, const PellisarConstants& k) { return p.process(k.OP_GET_EXPOSURE, 0); }},
        {"OP_GET_EXPOSURE row 15",
         [](Pellisar& p, const PellisarConstants& k) { return p.process(k.OP_GET_EXPOSURE, 15); }},
    };
    return all;
}

std::vector<Reply> readAll(Pellisar& p) {
    PellisarConstants k;
    std::vector<Reply> replies;
    for (const ReadBack& r : readBacks()) replies.emplace_back(r.read(p, k));
    return replies;
}

// The query's and the reconstruction's account of a run: its type and count.
void expectRun(const std::vector<Reply>& replies, int type, int count) {
    const Reply& query = replies[0];
    const Reply& reconstruction = replies[1];
    ASSERT_EQ(query.status(), 0);
    EXPECT_EQ(query.byteAt(1), 1) << "complete";
    EXPECT_EQ(query.byteAt(2), type);
    EXPECT_EQ(query.intAt(4), count);
    ASSERT_EQ(reconstruction.status(), 0);
    EXPECT_EQ(reconstruction.byteAt(2), type);
    EXPECT_EQ(reconstruction.intAt(4), 1024);
    for (size_t i = 2; i < replies.size(); ++i)
        EXPECT_EQ(replies[i].bytes.size(), 1u + 4u * 1024) << readBacks()[i].name;
}

// A light exposure taken after a's run, by another object or by a itself.
struct LightExposure {
    const char* name;
    std::function<void(Pellisar&)> take;
};

const std::vector<LightExposure>& lightExposures() {
    static const std::vector<LightExposure> all = {
        {"getSpectrum",
         [](Pellisar& p) {
             Spectrum none;
             p.getSpectrum(none);
         }},
        {"getSpectrumRaw",
         [](Pellisar& p) {
             Spectrum none;
             p.getSpectrumRaw(none);
         }},
        {"OP_START_EXPOSURE light",
         [](Pellisar& p) {
             PellisarConstants k;
             EXPECT_EQ(Reply(p.process(k.OP_START_EXPOSURE, 1, k.EXPOSURE_TYPE_LIGHT, k.SHUTTER_STATE_OPEN)).status(),
                       0);
         }},
    };
    return all;
}

// Object a takes a run of 4 dark exposures; then a light exposure is taken on
// the instrument: by another object b, after which a reads back its own dark
// run exactly as it read it before (b reads back its light one), or by a
// alone, which then reads back that light exposure as its run.
TEST(SharedInstrument, AnObjectReadsBackItsOwnRun) {
    PellisarConstants k;
    for (bool byAnother : {true, false}) {
        for (const LightExposure& light : lightExposures()) {
            SCOPED_TRACE(std::string(light.name) + (byAnother ? " by another object" : " by the object alone"));
            resetInstruments();
            Pellisar a(0);
            a.getLaser(0).setRemoteEnabled(1);  // b's light shows the sample's lines
            ASSERT_EQ(Reply(a.process(k.OP_START_EXPOSURE, 4, k.EXPOSURE_TYPE_DARK, k.SHUTTER_STATE_CLOSE)).status(),
                      0);
            const std::vector<Reply> darkRun = readAll(a);
            expectRun(darkRun, k.EXPOSURE_TYPE_DARK, 4);

            std::unique_ptr<Pellisar> b(byAnother ? new Pellisar(0) : nullptr);
            light.take(byAnother ? *b : a);

            const std::vector<Reply> after = readAll(a);
            if (byAnother) {
                expectRun(after, k.EXPOSURE_TYPE_DARK, 4);
                for (size_t i = 0; i < after.size(); ++i) {
                    EXPECT_TRUE(after[i].bytes == darkRun[i].bytes)
                        << "a's " << readBacks()[i].name << " differs from what a read right after its run";
                }
                expectRun(readAll(*b), k.EXPOSURE_TYPE_LIGHT, 1);
                RamanExposure record(a);
                EXPECT_EQ(record.getExposureType(), k.EXPOSURE_TYPE_DARK);
                EXPECT_EQ(record.getExposuresToAverage(), 4);
            } else {
                expectRun(after, k.EXPOSURE_TYPE_LIGHT, 1);
                for (size_t i = 1; i < after.size(); ++i) {
                    EXPECT_FALSE(after[i].bytes == darkRun[i].bytes)
                        << "a's " << readBacks()[i].name << " is its dark run";
                }
            }
        }
    }
    resetInstruments();
}

// The reason for a refused command is its object's: a refusal or a success of
// another object's command in between leaves it; the object's own next
// command, as ever, replaces it.
TEST(SharedInstrument, AnObjectReadsItsOwnLastError) {
    PellisarConstants k;
    struct Row {
        const char* what;
        bool byAnother;
        std::function<Reply(Pellisar&)> between;
        short code, type;  // what a then reads
    };
    const std::vector<Row> rows = {
        {"another object's refused run (of no exposures)", true,
         [&](Pellisar& p) {
             return Reply(p.process(k.OP_START_EXPOSURE, 0, k.EXPOSURE_TYPE_LIGHT, k.SHUTTER_STATE_OPEN));
         },
         k.ERROR_CODE_USB_COMMAND, k.ERROR_TYPE_INVALID_PARAMETER},
        {"another object's command done", true, [&](Pellisar& p) { return Reply(p.process(k.OP_GET_EXPOSURETIME)); },
         k.ERROR_CODE_USB_COMMAND, k.ERROR_TYPE_INVALID_PARAMETER},
        {"the object's own command done", false, [&](Pellisar& p) { return Reply(p.process(k.OP_GET_EXPOSURETIME)); },
         k.ERROR_CODE_NONE, k.ERROR_TYPE_NONE},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        resetInstruments();
        Pellisar a(0);
        ASSERT_EQ(Reply(a.process(k.OP_DUMP_RAM)).status(), 1);  // a command the instrument lacks
        std::unique_ptr<Pellisar> b(r.byAnother ? new Pellisar(0) : nullptr);
        const Reply done = r.between(r.byAnother ? *b : a);
        const Reply error(a.process(k.OP_GET_LASTERROR));
        ASSERT_EQ(error.status(), 0);
        EXPECT_EQ(error.shortAt(1), r.code);
        EXPECT_EQ(error.shortAt(3), r.type);
        if (r.byAnother && done.status() == 1) {
            const Reply own(b->process(k.OP_GET_LASTERROR));
            EXPECT_EQ(own.shortAt(1), k.ERROR_CODE_NON_SPECIFIC);
            EXPECT_EQ(own.shortAt(3), k.ERROR_TYPE_LIMIT);
        }
    }
    resetInstruments();
}

// Two threads, each with its object on the instrument: one takes dark runs and
// reads each back while the other takes light spectra; every read-back is the
// reader's dark run.
TEST(SharedInstrument, ThreadsReadBackTheirObjectsRuns) {
    PellisarConstants k;
    resetInstruments();
    constexpr int kRuns = 200;
    std::atomic<bool> stop{false};
    std::atomic<long> spectra{0};
    Pellisar a(0);
    a.getLaser(0).setRemoteEnabled(1);
    std::thread other([&] {
        Pellisar b(0);
        Spectrum none;
        while (!stop.load()) {
            b.getSpectrum(none);
            spectra.fetch_add(1);
        }
    });
    while (spectra.load() < 3) std::this_thread::yield();
    int foreign = 0;
    for (int run = 0; run < kRuns; ++run) {
        const Reply started(a.process(k.OP_START_EXPOSURE, 2, k.EXPOSURE_TYPE_DARK, k.SHUTTER_STATE_CLOSE));
        const Reply query(a.process(k.OP_QUERY_EXPOSURE));
        const Reply reconstruction(a.process(k.OP_GET_RECONSTRUCTION));
        foreign += started.status() != 0 || query.status() != 0 || query.byteAt(2) != k.EXPOSURE_TYPE_DARK ||
                   query.intAt(4) != 2 || reconstruction.status() != 0 ||
                   reconstruction.byteAt(2) != k.EXPOSURE_TYPE_DARK;
    }
    stop.store(true);
    other.join();
    EXPECT_EQ(foreign, 0) << "runs of " << kRuns << " read back as another's, with " << spectra.load()
                          << " spectra taken meanwhile";
    resetInstruments();
}

// The mean over an object's last run's reconstruction: per CCD row, the level
// of its counts.
double reconstructionMean(Pellisar& p) {
    const std::vector<float> v = raman::reconstruction(p);
    return v.empty() ? 0.0 : std::accumulate(v.begin(), v.end(), 0.0) / v.size();
}

// However the shutter was closed before it, a raw spectrum is a light exposure
// with the shutter open: read back as such, its counts (summed over the CCD's
// rows) are those of an open-shutter exposure, not of a closed one.
TEST(SharedInstrument, ARawSpectrumIsALightExposureWithTheShutterOpen) {
    PellisarConstants k;
    struct Row {
        const char* what;
        std::function<void(Pellisar& a, Pellisar& b)> close;
    };
    const std::vector<Row> rows = {
        {"another object's OP_CLOSE_SHUTTER",
         [&](Pellisar&, Pellisar& b) { ASSERT_EQ(Reply(b.process(k.OP_CLOSE_SHUTTER)).status(), 0); }},
        {"another object's dark run",
         [&](Pellisar&, Pellisar& b) {
             ASSERT_EQ(Reply(b.process(k.OP_START_EXPOSURE, 2, k.EXPOSURE_TYPE_DARK, k.SHUTTER_STATE_CLOSE)).status(),
                       0);
         }},
        {"the object's own OP_CLOSE_SHUTTER",
         [&](Pellisar& a, Pellisar&) { ASSERT_EQ(Reply(a.process(k.OP_CLOSE_SHUTTER)).status(), 0); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        resetInstruments();
        Pellisar a(0), b(0);
        a.getLaser(0).setRemoteEnabled(1);
        ASSERT_EQ(Reply(a.process(k.OP_START_EXPOSURE, 1, k.EXPOSURE_TYPE_LIGHT, k.SHUTTER_STATE_OPEN)).status(), 0);
        const double open = reconstructionMean(a);

        r.close(a, b);
        // What the closed shutter lets through, seen by another object.
        Pellisar c(0);
        ASSERT_EQ(Reply(c.process(k.OP_START_EXPOSURE, 1, k.EXPOSURE_TYPE_LIGHT, k.SHUTTER_STATE_CURRENT)).status(),
                  0);
        ASSERT_EQ(Reply(c.process(k.OP_QUERY_EXPOSURE)).byteAt(3), k.SHUTTER_STATE_CLOSE);
        const double closed = reconstructionMean(c);
        ASSERT_LT(closed, 0.8 * open) << "the sample's light should show against the closed shutter";

        Spectrum none;
        Spectrum raw = a.getSpectrumRaw(none);
        DoubleArray counts = raw.getSpectrum();
        ASSERT_EQ(counts.getLength(), 1024);
        double sum = 0;
        for (int i = 0; i < counts.getLength(); ++i) sum += counts.values()[i];
        const double perRow = sum / counts.getLength() / 16;
        EXPECT_NEAR(perRow, open, 0.02 * open) << "closed-shutter level: " << closed;

        const Reply query(a.process(k.OP_QUERY_EXPOSURE));
        ASSERT_EQ(query.status(), 0);
        EXPECT_EQ(query.byteAt(1), 1) << "complete";
        EXPECT_EQ(query.byteAt(2), k.EXPOSURE_TYPE_LIGHT);
        EXPECT_EQ(query.byteAt(3), k.SHUTTER_STATE_OPEN);
        EXPECT_EQ(query.intAt(4), 1);
        EXPECT_EQ(RamanExposure(a).getShutterState(), k.SHUTTER_STATE_OPEN);
    }
    resetInstruments();
}

// After OP_RESET an object whose run was forgotten reads back exactly what an
// object that never took a run reads: the query (shutter byte included), the
// reconstruction, the refused image rows and the exposure record.
TEST(SharedInstrument, AfterAResetAnObjectReadsBackNoRun) {
    PellisarConstants k;
    struct Row {
        const char* what;
        signed char type, shutter;
        bool resetByAnother;
    };
    const std::vector<Row> rows = {
        {"open-shutter light run, its own reset", k.EXPOSURE_TYPE_LIGHT, k.SHUTTER_STATE_OPEN, false},
        {"open-shutter light run, another object's reset", k.EXPOSURE_TYPE_LIGHT, k.SHUTTER_STATE_OPEN, true},
        {"closed-shutter dark run, its own reset", k.EXPOSURE_TYPE_DARK, k.SHUTTER_STATE_CLOSE, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        resetInstruments();
        Pellisar a(0), b(0);
        ASSERT_EQ(Reply(a.process(k.OP_START_EXPOSURE, 3, r.type, r.shutter)).status(), 0);
        ASSERT_EQ(Reply((r.resetByAnother ? b : a).process(k.OP_RESET)).status(), 0);

        Pellisar never(0);
        const std::vector<Reply> forgotten = readAll(a);
        const std::vector<Reply> none = readAll(never);
        for (size_t i = 0; i < none.size(); ++i)
            EXPECT_TRUE(forgotten[i].bytes == none[i].bytes) << readBacks()[i].name;
        ASSERT_EQ(none[0].status(), 0);
        EXPECT_EQ(none[0].byteAt(1), 0) << "complete";
        EXPECT_EQ(none[0].byteAt(2), k.EXPOSURE_TYPE_NONE);
        EXPECT_EQ(none[0].byteAt(3), k.SHUTTER_STATE_CLOSE);
        EXPECT_EQ(none[0].intAt(4), 0);
        EXPECT_EQ(none[2].status(), 1) << "no image rows";

        RamanExposure was(a), fresh(never);
        EXPECT_EQ(was.getExposureType(), fresh.getExposureType());
        EXPECT_EQ(was.getShutterState(), fresh.getShutterState());
        EXPECT_EQ(was.getExposuresToAverage(), fresh.getExposuresToAverage());
    }
    resetInstruments();
}

}  // namespace
