// The stand-in's group-league and road-campaign matches ("g001" types 5 and 6): their refusals, the
// decided match and what it changes (the group's points and matches, the road's steps and stages).
#include <algorithm>
#include <random>
#include <string>

#include "app/JsonUtil.h"
#include "tools/CampaignRules.h"
#include "tools/GameServerStandIn.h"
#include "tools/StandInClub.h"
#include "tools/replies/MatchData.h"

namespace standin {
namespace {

constexpr int kOk = 0;
constexpr int kNoPoints = 1;
constexpr int kNotPlayable = 3;  // not in a group, or a road step that is not open
constexpr int kClosed = 4;
constexpr int kNoCoupons = 6;
constexpr int kGroup = 5;
constexpr int kRoad = 6;

// Action points of a road match by stage (index 0 is no stage), the client's own table.
constexpr int kRoadCost[17] = {0, 6, 6, 6, 6, 6, 8, 8, 10, 8, 8, 8, 8, 8, 8, 8, 10};
constexpr int kPerfectCoupons = 10;  // stored units (100 shown) for a road win without a goal against
constexpr int kLowestLevel = 1;
constexpr int kTopLevel = 9;
constexpr int kAttempts = 64;  // draws of a road match until its score fits the outcome drawn first

int flagOf(const std::string& name) {
    unsigned sum = 0;
    for (unsigned char c : name) sum = sum * 31u + c;
    return static_cast<int>(sum % 30u) + 1;
}

// The chance in percent to win a road step of `difficulty` half stars: the first steps (one half star)
// are always won, then 95 % less 7 for each half star more, at least 25 %.
int roadWinChance(int difficulty) {
    if (difficulty <= 1) return 100;
    return std::clamp(95 - 7 * (difficulty - 2), 25, 95);
}

// The match bonus of a result with the bounty at stake: won back twice, lost, or kept on a draw.
int matchBonus(const DecidedMatch& m, int base, int stake) {
    if (m.won()) return base + stake;
    if (m.drawn()) return base / 4;
    return -stake;
}

}  // namespace

int GameServerStandIn::campaignRefusal(ClubState& club, int type, int64_t stage, int64_t step, int& cost) {
    Club& record = club.club;
    const int64_t t = now();
    if (type == kGroup) {
        campaign::enterRound(club.group, t);
        if (!club.group.signedUp || campaign::roundClosed(t)) return kNotPlayable;
        if (campaign::closedHours(t)) return kClosed;
        cost = campaign::kGroupPoints;
        regenerate(club);
        if (record.actionPoint < cost) return kNoPoints;
        return record.cash < campaign::kGroupCoupons ? kNoCoupons : kOk;
    }
    if (stage < 1 || stage > campaign::kStages || step < 1 || step > campaign::kSteps ||
        !campaign::isOpen(club.road, static_cast<int>(stage), static_cast<int>(step)))
        return kNotPlayable;
    cost = kRoadCost[stage];
    regenerate(club);
    return record.actionPoint < cost ? kNoPoints : kOk;
}

Json::Value GameServerStandIn::groupMatch(ClubState& club, int bounty) {
    Club& record = club.club;
    campaign::GroupEntry& entry = club.group;
    // The rivals of the club's group in turn.
    const size_t rivals = std::min<size_t>(7, club.opponents.size());
    const Opponent rival =
        rivals ? club.opponents[static_cast<size_t>(entry.played) % rivals]
               : Opponent{"分组对手", std::clamp(record.gameLevel, kLowestLevel, kTopLevel) * 100};
    MatchSetup setup;
    setup.type = kGroup;
    setup.opponentCode = rival.code;
    setup.clubLevel = std::clamp(record.gameLevel, kLowestLevel, kTopLevel);
    setup.clubFormation = record.usedFormation;
    setup.opponentName = rival.name;
    setup.opponentFlag = flagOf(rival.name);
    setup.opponentId = std::to_string(900000 + setup.opponentFlag);
    setup.seed = matchSeed(club, 0x80000u + club.matches);
    const DecidedMatch decided = decideMatch(setup);
    Json::Value reply = decided.reply;
    reply["t"] = kGroup;
    reply["gate"] = 0;
    reply["bonus"] = matchBonus(decided, 150, bounty);
    reply["sbm"] = 0;
    reply["sbc"] = 0;
    record.cash -= campaign::kGroupCoupons;
    entry.played += 1;
    entry.points += campaign::matchScore(decided.own, decided.opponent);
    credit(club, decided, reply);
    return reply;
}

Json::Value GameServerStandIn::roadMatch(ClubState& club, int stage, int step, int bounty) {
    Club& record = club.club;
    RoadOpponent opponent;
    opponent.stage = stage;
    opponent.step = step;
    opponent.name = "第" + std::to_string(stage) + "关对手" + std::to_string(step);
    opponent.difficulty = stage + step - 1;  // without the preset: one half star for the first step
    for (const RoadOpponent& o : options_.roadOpponents)
        if (o.stage == stage && o.step == step) opponent = o;
    const int level = std::clamp(record.gameLevel, kLowestLevel, kTopLevel);
    const int strength = std::clamp(std::min(level, 5) + (opponent.difficulty - 4) / 3, 0, 9);
    MatchSetup setup;
    setup.type = kRoad;
    setup.opponentCode =
        strength * 100 + std::clamp(opponent.formation, 0, 7) * 10 + std::clamp(opponent.tactic, 0, 9);
    setup.clubLevel = level;
    setup.clubFormation = record.usedFormation;
    setup.opponentName = opponent.name;
    setup.opponentFlag = opponent.flag > 0 ? opponent.flag : flagOf(opponent.name);
    setup.opponentId = std::to_string(910000 + stage * 100 + step);
    // The outcome is drawn first, then the match of the first seed whose score fits it.
    std::mt19937 random(matchSeed(club, 0x90000u + club.matches));
    const bool win = std::uniform_int_distribution<int>(0, 99)(random) < roadWinChance(opponent.difficulty);
    DecidedMatch decided;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        setup.seed = matchSeed(club, 0xa0000u + club.matches * 131u + static_cast<uint32_t>(attempt));
        decided = decideMatch(setup);
        if (decided.won() == win) break;
    }
    Json::Value reply = decided.reply;
    reply["t"] = kRoad;
    reply["gate"] = 0;
    reply["bonus"] = matchBonus(decided, 100, bounty);
    reply["sbm"] = 0;
    reply["sbc"] = 0;
    const bool perfect = decided.won() && decided.opponent == 0;
    reply["pb"] = perfect ? kPerfectCoupons : 0;
    if (decided.won()) campaign::recordWin(club.road, stage, step, perfect);
    // The client adds "pb" to "sbc"; the server credits both.
    record.cash += json::getInt(reply, "pb");
    credit(club, decided, reply);
    return reply;
}

}  // namespace standin
