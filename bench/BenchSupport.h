#pragma once
// What the benchmark programs share.
//
// Scratch directories live under $BREVINOR_BENCH_DIR when it is set, else under the system's
// temporary directory, and are removed when the program ends. They should sit on the disk the game
// would use: a memory file system hides what each synced commit costs.
#include <string>

namespace bench {

// A new empty directory (with a trailing slash).
std::string scratchDir(const std::string& prefix);
// A fresh game: all shared state put back to a fresh start (resetSharedState, as every test starts
// from), on a new scratch directory with the built preset copied in, the database manager pointed at
// it and the cache opened. So a benchmark measures the same whichever ran before it; within one
// benchmark the state carries on from one reply to the next, as it does in the game.
std::string freshGameData();
// Drops every log line. Lines below errors are not even built, as in a game whose log keeps only
// errors; the cost of the reply log lines is measured on its own.
void quietLog();
// A walk script of the newcomer: $BREVINOR_WALK when set, else the repository's walk.
std::string walkScript();

}  // namespace bench
