#pragma once
// How far the club has come on the road campaign, as the road pages read it from status "roadInfo"
// (the "g006" reply as its handler stores it, the steps already raised by one).
//
// Stages 1-8 are the normal group, 9-16 the elite group. Each group has its progress pair (P, Q):
// ("stage", "step") for the normal group, ("hstage", "hstep") for the elite group; P is the group's
// highest open stage and Q the step to play next in stage P.
//
// The readers never throw on what the server sent: a value that is not a number reads 0, a
// "conquerRate" that is not an object holds no entries, a "prefectGame" entry that is not an integer
// marks no step.
#include <string>

namespace road {

constexpr int kFirstStage = 1;
constexpr int kLastNormalStage = 8;
constexpr int kFirstEliteStage = 9;
constexpr int kLastStage = 16;

// True for the stages of the elite group (9 and above).
inline bool isElite(int stage) { return stage >= kFirstEliteStage; }

struct Progress {
    int stage = 0;  // P: the highest open stage of the group
    int step = 0;   // Q: the step to play next in that stage
};

// The progress pair of the group of `stage`.
Progress progressOf(int stage);
// An integer member of status "roadInfo" (0 when missing or not a number; reals are truncated).
int roadValue(const char* key);

// The conquer rate of a stage in percent as the stage page shows it: the fraction under the stage's
// number, times 100; 0 for a missing entry or one that is not a finite, non-negative number, 100 for
// anything above 1.
float conquerPercent(int stage);
// "征服度 <percent with two decimals>％".
std::string conquerText(int stage);

// True when stage x 100 + step is among the steps won perfectly.
bool wonPerfectly(int stage, int step);

// The action points a road match of the stage costs (`apUseRoad`); 0 for a stage outside 1-16.
int matchCost(int stage);

}  // namespace road
