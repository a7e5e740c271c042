#pragma once
// Figures against their floors. Each figure is a benchmark run in the same program as its floor, so
// the ratio compares the two on the same machine in the same state. `run` runs the registered
// benchmarks with the console output Google Benchmark prints, then a short table:
//
//   figure        real  cpu  floor real  floor cpu  ratio  goal
//
// with the per-iteration wall time and CPU time of the figure and its floor. The ratio is taken on
// the row's basis: CPU time for work that keeps the processor busy (parse, store, skip, page open),
// which a loaded machine does not move, wall time where waiting is part of the figure (paced frames,
// synced commits). A row with a goal says "met" or by how much it is over.
#include <string>

namespace bench {

enum class Basis { Real, Cpu };

struct RowOptions {
    Basis basis = Basis::Real;
    double goal = 0;    // the largest ratio that meets the goal; 0 for none
    std::string group;  // rows of one group are printed together, sorted by ratio (largest first)
};

// Pairs the benchmark `figure` with the benchmark `floor` (exact benchmark names) under a row title.
void pairWithFloor(const std::string& title, const std::string& figure, const std::string& floor,
                   const RowOptions& options = RowOptions());
// A row without a floor.
void figureAlone(const std::string& title, const std::string& figure, Basis basis = Basis::Real);

// Initializes Google Benchmark from the command line, runs the benchmarks and prints the table.
// Returns the program's exit status.
int run(int argc, char** argv);

}  // namespace bench
