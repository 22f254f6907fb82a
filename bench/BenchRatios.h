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

// {numerator, denominator} benchmark names.
using Pair = std::pair<std::string, std::string>;

// pairs: printed as numerator / denominator; ratiosOfRatios {{a, b}, {c, d}}:
// printed as (a / b) / (c / d), for example how a proxy's time per call grows
// with threads against raw JNI's.
inline int runAndPrintRatios(int argc, char** argv, const std::vector<Pair>& pairs,
                             const std::vector<std::pair<Pair, Pair>>& ratiosOfRatios = {}) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const Pair& p, double& r) {
        auto x = reporter.ns.find(p.first), y = reporter.ns.find(p.second);
        if (x == reporter.ns.end() || y == reporter.ns.end() || y->second <= 0) return false;
        r = x->second / y->second;
        return true;
    };
    std::printf("\nRatios (time per call):\n");
    for (const auto& p : pairs) {
        double r;
        if (ratio(p, r)) std::printf("%-32s / %-32s = %.3f\n", p.first.c_str(), p.second.c_str(), r);
    }
    for (const auto& [p, q] : ratiosOfRatios) {
        double r, s;
        if (ratio(p, r) && ratio(q, s) && s > 0)
            std::printf("(%s / %s) / (%s / %s) = %.3f / %.3f = %.3f\n", p.first.c_str(), p.second.c_str(),
                        q.first.c_str(), q.second.c_str(), r, s, r / s);
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
