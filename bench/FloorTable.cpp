/*
 * Collects registered figure and floor pairs, runs Google Benchmark, and prints how each figure
 * compares with its floor. Registration only appends to one static list; the names are plain text
 * until `run` looks them up among the measured times. The reporter passes results on to the
 * console and keeps seconds per iteration by benchmark name. `run` then joins rows with times,
 * gathers groups and prints, so rows have to be registered before it is called.
 */
#include "bench/FloorTable.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace bench {
namespace {

struct Row {
    std::string title;
    std::string figure;
    std::string floor;  // empty: no floor
    RowOptions options;
};

// The list is built on first use, so registration works whatever the order of static
// initialization. `run` keeps pointers to its elements, so nothing may be appended while the table
// is being made.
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
            // Plain repetitions overwrite one another under the same name until a median arrives;
            // from then on only another median may replace the entry.
            if (!median && medians_.count(name)) continue;
            // The multiplier is units per second, 1e3 for milliseconds, so an adjusted time of 2.5
            // ms is stored as 0.0025 s. Benchmarks with different units thus stay comparable.
            const double perSecond = benchmark::GetTimeUnitMultiplier(run.time_unit);
            times[name] = {run.GetAdjustedRealTime() / perSecond, run.GetAdjustedCPUTime() / perSecond};
            if (median) medians_[name] = true;
        }
    }
    std::map<std::string, Timing> times;

private:
    std::map<std::string, bool> medians_;
};

// The unit is chosen from the unrounded value: 0.0025 prints as "2.50 ms", 0.0000004 as "400 ns".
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
                   const RowOptions& options) {
    rows().push_back({title, figure, floor, options});
}

void figureAlone(const std::string& title, const std::string& figure, Basis basis) {
    RowOptions options;
    options.basis = basis;
    rows().push_back({title, figure, std::string(), options});
}

namespace {

struct Printed {
    const Row* row;
    // Points into the reporter's map, as `floor` does, so the reporter must outlive the printing.
    const Timing* figure;
    const Timing* floor;  // null: none
    double ratio;         // 0 without a floor
};

double onBasis(const Timing& t, Basis basis) { return basis == Basis::Cpu ? t.cpuSeconds : t.realSeconds; }

void printRow(const Printed& p) {
    const Row& row = *p.row;
    std::string ratio = "-", goal = "-";
    if (p.floor) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2fx %s", p.ratio,
                      row.options.basis == Basis::Cpu ? "cpu" : "real");
        ratio = text;
    }
    if (row.options.goal > 0) {
        char text[48];
        if (!p.floor) {
            // Without a usable floor there is no ratio to judge, hence the question mark.
            std::snprintf(text, sizeof text, "<=%.1fx ?", row.options.goal);
        } else if (p.ratio <= row.options.goal) {
            // The unrounded ratio is compared: with a goal of 1.3, a ratio of 1.304 shows as
            // "1.30x" and still counts as over.
            std::snprintf(text, sizeof text, "<=%.1fx met", row.options.goal);
        } else {
            std::snprintf(text, sizeof text, "<=%.1fx over", row.options.goal);
        }
        goal = text;
    }
    // The column widths repeat those of the heading in `run`; change both together.
    std::printf("%-62s %10s %10s %10s %10s %11s %13s\n", row.title.c_str(),
                readable(p.figure->realSeconds).c_str(), readable(p.figure->cpuSeconds).c_str(),
                p.floor ? readable(p.floor->realSeconds).c_str() : "-",
                p.floor ? readable(p.floor->cpuSeconds).c_str() : "-", ratio.c_str(), goal.c_str());
}

}  // namespace

int run(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken out the flags it knows, so whatever remains is an error and
    // nothing is run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::vector<Printed> printed;
    for (const Row& row : rows()) {
        auto figure = reporter.times.find(row.figure);
        if (figure == reporter.times.end()) continue;  // filtered out or failed
        auto floor = row.floor.empty() ? reporter.times.end() : reporter.times.find(row.floor);
        // A floor that is missing or measures zero on the row's basis counts as none, which also
        // keeps the division below defined. A 300 ns figure over a 200 ns floor gives 1.5.
        const bool hasFloor = floor != reporter.times.end() && onBasis(floor->second, row.options.basis) > 0;
        printed.push_back(
            {&row, &figure->second, hasFloor ? &floor->second : nullptr,
             hasFloor ? onBasis(figure->second, row.options.basis) / onBasis(floor->second, row.options.basis)
                      : 0});
    }
    // A group's rows stand together where its first row stands, largest ratio first.
    std::vector<Printed> ordered;
    std::vector<std::string> groupsDone;
    for (const Printed& p : printed) {
        const std::string& group = p.row->options.group;
        if (group.empty()) {
            ordered.push_back(p);
            continue;
        }
        // The first row of a group brings in all its members, so later ones are skipped here. Rows
        // A (group g, 1.2), B (no group), C (group g, 1.8) come out as C, A, B.
        if (std::find(groupsDone.begin(), groupsDone.end(), group) != groupsDone.end()) continue;
        groupsDone.push_back(group);
        std::vector<Printed> members;
        for (const Printed& q : printed) {
            if (q.row->options.group == group) members.push_back(q);
        }
        // Equal ratios keep their registration order, and rows without a floor, having ratio 0,
        // sink to the end of the group.
        std::stable_sort(members.begin(), members.end(),
                         [](const Printed& a, const Printed& b) { return a.ratio > b.ratio; });
        ordered.insert(ordered.end(), members.begin(), members.end());
    }

    std::printf("\n%-62s %10s %10s %10s %10s %11s %13s\n", "figure (per iteration)", "real", "cpu",
                "floor real", "floor cpu", "ratio", "goal");
    for (const Printed& p : ordered) printRow(p);
    std::fflush(stdout);
    return 0;
}

}  // namespace bench
