/*
 * Works out the time windows of the group league and the progress through the road campaign. The
 * functions take the time and the state as arguments and keep nothing themselves, so the caller
 * owns both. Group counts are moved to the current round on demand through enterRound(), which has
 * to run before they are read or added to. In the road campaign recordWin() is the one function
 * here that changes the state; isOpen() and view() derive their answers from the steps won.
 */
#include "tools/CampaignRules.h"

#include <ctime>

namespace standin::campaign {
namespace {

constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 24 * kHour;
constexpr int64_t kWeek = 7 * kDay;
// 1970-01-01 was a Thursday: the first round started at 14:00 that day.
constexpr int64_t kFirstRound = 14 * kHour;
// A round runs 4 days and 23 hours (Thursday 14:00 to Tuesday 13:00).
constexpr int64_t kRoundLength = 4 * kDay + 23 * kHour;

// Rounds down, also below zero, where the built-in division rounds towards zero: floorDiv(-1, 7)
// is -1, not 0. This keeps times before the first round in the right week. `b` must be positive.
int64_t floorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

int64_t roundStart(int64_t now) { return kFirstRound + floorDiv(now - kFirstRound, kWeek) * kWeek; }

// The running part is 4 x 24 + 23 = 119 of the week's 168 hours, so the pause lasts 49 hours. The
// limit itself already counts as closed.
bool roundClosed(int64_t now) { return now - roundStart(now) >= kRoundLength; }

bool closedHours(int64_t now) {
    const int64_t ofDay = now - floorDiv(now, kDay) * kDay;
    return roundClosed(now) || ofDay / kHour == 13;
}

// Values outside 1 to 9 fall to the nearest end: 0 gives class 1 and 12 gives class 5.
int cardClass(int prizeClass) {
    if (prizeClass <= 1) return 1;
    if (prizeClass == 2) return 2;
    if (prizeClass <= 5) return 3;
    return prizeClass <= 8 ? 4 : 5;
}

// Nothing runs when a round changes, so the old counts stay until this is called. A second call
// within the same round leaves them alone.
void enterRound(GroupEntry& entry, int64_t now) {
    const int64_t round = roundStart(now);
    if (entry.round == round) return;
    entry.round = round;
    entry.played = 0;
    entry.points = 0;
}

int matchScore(int goalsFor, int goalsAgainst) {
    if (goalsFor > goalsAgainst) return kWinScore;
    return goalsFor == goalsAgainst ? kDrawScore : kLossScore;
}

int stepsWon(const RoadState& road, int stage) {
    auto it = road.won.find(stage);
    // Counting stops at the first gap: with steps 1, 2 and 4 won the result is 2.
    int count = 0;
    while (it != road.won.end() && it->second.count(count + 1)) ++count;
    return count;
}

bool isOpen(const RoadState& road, int stage, int step) {
    if (stage < 1 || stage > kStages || step < 1 || step > kSteps) return false;
    const int highest = stage <= kNormalStages ? road.stage : road.eliteStage;
    if (stage < highest) return true;
    if (stage > highest) return false;
    // In the highest open stage the next unwon step is open too: after three wins step 4 can be
    // played, step 5 cannot.
    return step <= stepsWon(road, stage) + 1;
}

void recordWin(RoadState& road, int stage, int step, bool perfect) {
    if (!isOpen(road, stage, step)) return;
    road.won[stage].insert(step);
    // Stage 3, step 4 is stored as 304. Both collections are sets, so winning a step again adds
    // nothing.
    if (perfect) road.perfect.insert(stage * 100 + step);
    if (stepsWon(road, stage) < kSteps) return;
    // The stage moves on only from the highest open one, so finishing a passed stage again changes
    // nothing. Stage 8 opens stage 9 in the elite count instead, and the last elite stage has no
    // successor.
    if (stage == road.stage && stage < kNormalStages) road.stage = stage + 1;
    if (stage == kNormalStages && road.eliteStage <= kNormalStages) road.eliteStage = kNormalStages + 1;
    if (stage == road.eliteStage && stage > kNormalStages && stage < kStages) road.eliteStage = stage + 1;
}

RoadView view(const RoadState& road) {
    RoadView v;
    v.stage = road.stage;
    v.step = stepsWon(road, road.stage);
    v.eliteStage = road.eliteStage;
    // While the elite group is closed `eliteStage` is 8, a normal stage, whose wins must not be
    // shown as elite steps.
    v.eliteStep = road.eliteStage > kNormalStages ? stepsWon(road, road.eliteStage) : 0;
    // Stages without a win are left out of the map; three of six steps give 0.5.
    for (const auto& stage : road.won)
        v.conquerRate[stage.first] = static_cast<double>(stage.second.size()) / kSteps;
    v.perfect.assign(road.perfect.begin(), road.perfect.end());
    return v;
}

}  // namespace standin::campaign
