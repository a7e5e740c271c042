#pragma once
// The stand-in server's rules of the group league and the road campaign, and what it keeps of each
// club's part in them.
//
// Group league, by the server clock in UTC (the client reckons in the device's time zone; the tests
// fix it at UTC): a round runs from Thursday 14:00 to the next Tuesday 13:00; from Tuesday 13:00 to
// Thursday 14:00 the round is closed and the honour prizes can be exchanged; every day from 13:00 to
// 14:00 no group match is played. A club signs up once and takes part in every round from then on;
// a signed-up club plays in a group at once while a round runs. A match costs 7 action points and 10
// coupon units and scores 5 for a win, 2 for a draw, 1 for a loss.
//
// Road campaign: stages 1-8 (normal) and 9-16 (elite) of six steps each, played in order. A won step
// opens the next one, the last step of a stage the next stage, the last step of stage 8 the elite
// group; a step already won and any step of a passed stage can be played again. A win without a goal
// against is perfect. A stage's conquer rate is the share of its steps won.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/replies/GameData.h"

namespace standin::campaign {

// --- group league ------------------------------------------------------------------------------------

constexpr int kGroupPoints = 7;    // action points of a group match
constexpr int kGroupCoupons = 10;  // stored coupon units of a group match
constexpr int kWinScore = 5;
constexpr int kDrawScore = 2;
constexpr int kLossScore = 1;
constexpr int kPrizeMatches = 10;  // matches a club needs for a prize

// Between two rounds: Tuesday 13:00 to Thursday 14:00.
bool roundClosed(int64_t now);
// No group match: between two rounds, and every day from 13:00 to 14:00.
bool closedHours(int64_t now);
// The start (a Thursday 14:00) of the round that runs, or ran last, at `now`.
int64_t roundStart(int64_t now);

struct GroupEntry {
    bool signedUp = false;
    int group = 0;      // the club's group number (fixed at sign-up)
    int64_t round = 0;  // the round `played` and `points` count for
    int played = 0;
    int points = 0;
};

// The card class (colour 1-5) of a prize player of class 1-9: 1 amateur, 2 ordinary, 3-5 strong,
// 6-8 star, 9 epic.
int cardClass(int prizeClass);
// The entry's counts moved to the round of `now` (a new round starts them at 0).
void enterRound(GroupEntry& entry, int64_t now);
// The score of a group match.
int matchScore(int goalsFor, int goalsAgainst);

// --- road campaign -----------------------------------------------------------------------------------

constexpr int kStages = 16;
constexpr int kNormalStages = 8;
constexpr int kSteps = 6;

struct RoadState {
    int stage = 1;                     // the highest open normal stage
    int eliteStage = 8;                // the highest open elite stage; 8 while the elite group is closed
    std::map<int, std::set<int>> won;  // steps won, by stage
    std::set<int> perfect;             // stage x 100 + step won without a goal against
};

// Steps won in a stage (those in a row from step 1).
int stepsWon(const RoadState& road, int stage);
// Whether the step may be played now.
bool isOpen(const RoadState& road, int stage, int step);
// Records a won step: the next step, stage or group opens; `perfect` marks it.
void recordWin(RoadState& road, int stage, int step, bool perfect);
// The "g006" view of the state.
RoadView view(const RoadState& road);

}  // namespace standin::campaign
