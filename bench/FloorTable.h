#pragma once
// Figures against their floors. Each figure is a benchmark run in the same program as its floor, so
// the ratio compares the two on the same machine in the same state. `run` runs the registered
// benchmarks with the console output Google Benchmark prints, then a short table:
//
//   figure                                   time        floor       ratio
//
// with the per-iteration time of each (wall time, or the process's CPU time for a pair marked so).
#include <string>

namespace bench {

// Pairs the benchmark `figure` with the benchmark `floor` (exact benchmark names) under a row title.
void pairWithFloor(const std::string& title, const std::string& figure, const std::string& floor,
                   bool cpuTime = false);
// A row without a floor.
void figureAlone(const std::string& title, const std::string& figure, bool cpuTime = false);

// Initializes Google Benchmark from the command line, runs the benchmarks and prints the table.
// Returns the program's exit status.
int run(int argc, char** argv);

}  // namespace bench
