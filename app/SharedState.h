#pragma once
// The game's process-wide state in one place, so that a program that runs many sessions in one
// process (the tests, the benchmarks) can start each from what a fresh start of the library has.
#include <string>

// Puts back the state a fresh process starts with: `RET`, `status`, `clubInfo`, `sponsorInfo`,
// `nowLayer`, `nowBg`, the design scale and points, the device fields, the server flags and clock
// offset, the crew names, the card-image waiting lists, the random source (the game's own
// generator), the settings (the compiled-in defaults, no server override), the engine clock (the
// wall clock), the recording activity's calls and answers, the page registry (the game's own pages
// only) and the game link (idle, nothing waiting to be sent or answered, no launch address, no
// current-server lookup). The databases are closed and the manager is pointed at `databaseDir` (none
// when empty), where it opens them again on first use.
void resetSharedState(const std::string& databaseDir);
