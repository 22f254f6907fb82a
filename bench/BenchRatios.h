// Runs the registered benchmarks and prints, for each pair asked, the ratio of
// their times per iteration.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// Keeps each benchmark's time per iteration: the median over repetitions when
// there are several (--benchmark_repetitions), else the single run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ns;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            if (r.run_type == Run::RT_Iteration && !r.repetitions) {
                ns[r.run_name.str()] = r.GetAdjustedRealTime();
            } else if (r.run_type == Run::RT_Iteration && r.repetitions <= 1) {
                ns[r.run_name.str()] = r.GetAdjustedRealTime();
            } else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                ns[r.run_name.str()] = r.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// pairs: {numerator, denominator} benchmark names.
inline int runAndPrintRatios(int argc, char** argv, const std::vector<std::pair<std::string, std::string>>& pairs) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios (time per call):\n");
    for (const auto& p : pairs) {
        auto x = reporter.ns.find(p.first), y = reporter.ns.find(p.second);
        if (x == reporter.ns.end() || y == reporter.ns.end() || y->second <= 0) continue;
        std::printf("%-32s / %-32s = %.3f\n", p.first.c_str(), p.second.c_str(), x->second / y->second);
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
