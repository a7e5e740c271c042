#include "bench/FloorTable.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <vector>

namespace bench {
namespace {

struct Row {
    std::string title;
    std::string figure;
    std::string floor;  // empty: no floor
    bool cpuTime = false;
};

std::vector<Row>& rows() {
    static std::vector<Row> list;
    return list;
}

struct Timing {
    double realSeconds = 0;
    double cpuSeconds = 0;
};

// The console reporter that also keeps each benchmark's time per iteration (the median when the
// benchmarks are repeated).
class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type != Run::RT_Iteration && !median) continue;
            const std::string name = run.run_name.str();
            if (!median && medians_.count(name)) continue;
            const double perSecond = benchmark::GetTimeUnitMultiplier(run.time_unit);
            times[name] = {run.GetAdjustedRealTime() / perSecond, run.GetAdjustedCPUTime() / perSecond};
            if (median) medians_[name] = true;
        }
    }
    std::map<std::string, Timing> times;

private:
    std::map<std::string, bool> medians_;
};

std::string readable(double seconds) {
    char text[32];
    if (seconds >= 1) {
        std::snprintf(text, sizeof text, "%.2f s", seconds);
    } else if (seconds >= 1e-3) {
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    } else if (seconds >= 1e-6) {
        std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
    } else {
        std::snprintf(text, sizeof text, "%.0f ns", seconds * 1e9);
    }
    return text;
}

}  // namespace

void pairWithFloor(const std::string& title, const std::string& figure, const std::string& floor,
                   bool cpuTime) {
    rows().push_back({title, figure, floor, cpuTime});
}

void figureAlone(const std::string& title, const std::string& figure, bool cpuTime) {
    rows().push_back({title, figure, std::string(), cpuTime});
}

int run(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n%-58s %12s %12s %9s\n", "figure (time per iteration)", "time", "floor", "ratio");
    for (const Row& row : rows()) {
        auto figure = reporter.times.find(row.figure);
        if (figure == reporter.times.end()) continue;  // filtered out or failed
        auto pick = [&row](const Timing& t) { return row.cpuTime ? t.cpuSeconds : t.realSeconds; };
        const std::string title = row.title + (row.cpuTime ? " [cpu]" : "");
        auto floor = row.floor.empty() ? reporter.times.end() : reporter.times.find(row.floor);
        if (floor == reporter.times.end() || pick(floor->second) <= 0) {
            std::printf("%-58s %12s %12s %9s\n", title.c_str(), readable(pick(figure->second)).c_str(), "-",
                        "-");
        } else {
            std::printf("%-58s %12s %12s %8.1fx\n", title.c_str(), readable(pick(figure->second)).c_str(),
                        readable(pick(floor->second)).c_str(), pick(figure->second) / pick(floor->second));
        }
    }
    std::fflush(stdout);
    return 0;
}

}  // namespace bench
