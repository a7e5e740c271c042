/*
 * Turns the club's counters into milestone levels and looks up the thresholds, rewards and prize
 * texts by level. `checkSponsor` runs `getSign` for 601-606 and compares each level with its
 * marker; `getSign` picks the counter and threshold table for the type. The code only reads the
 * shared `clubInfo` and `status`, so its answers are as fresh as the last server reply stored
 * there.
 */
#include "data/Sponsor.h"

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "app/RuleTables.h"

namespace {

// Prize texts of the road-conquest sponsors 501-516, by stage - 1.
const char* const kConquestPrizes[16] = {
    "顿悟卡×5",
    "骨龄卡×5",
    "3000点券",
    "VIP 15天",
    "球员卡:马蒂亚斯·罗文",
    "球员卡:伊萨克·莫拉",
    "球员卡:达维德·朗格",
    "球员卡:奥斯卡·维拉",
    "顿悟卡×10",
    "骨龄卡×10",
    "5000点券",
    "VIP 20天",
    "顿悟卡×10, 骨龄卡×10",
    "球员卡:卢卡·费雷拉",
    "球员卡:埃米尔·哈坎松",
    "球员卡:塞尔吉奥·罗萨",
};

// The last index i of the thresholds with counter >= threshold[i], or -1. Every level is looked
// at, so with rising thresholds this is the highest level reached.
template <std::size_t N>
int levelReached(const int (&thresholds)[N], int counter) {
    // Stays -1 when the counter is below every threshold.
    int sign = -1;
    for (int i = 0; i < static_cast<int>(N); ++i) {
        // With thresholds 10, 20, 30 and a counter of 25, `sign` becomes 0, then 1, and stays 1.
        if (counter >= thresholds[i]) sign = i;
    }
    return sign;
}

// Level of a road campaign: the stage reached minus 1; a stage below 1 (none, or a stray value
// from the server) gives -1.
int roadLevel(int stage) { return stage < 1 ? -1 : stage - 1; }

}  // namespace

int Sponsor::getCondition601(int i) { return ruleAt(condition601, i); }
int Sponsor::getCondition602(int i) { return ruleAt(condition602, i); }
int Sponsor::getCondition603(int i) { return ruleAt(condition603, i); }
int Sponsor::getCondition604(int i) { return ruleAt(condition604, i); }
int Sponsor::getCondition605(int i) { return ruleAt(condition605, i); }
int Sponsor::getCondition606(int i) { return ruleAt(condition606, i); }

int Sponsor::getReward601(int i) { return ruleAt(reward601, i); }
int Sponsor::getReward602(int i) { return ruleAt(reward602, i); }
int Sponsor::getReward603(int i) { return ruleAt(reward603, i); }
int Sponsor::getReward604(int i) { return ruleAt(reward604, i); }
int Sponsor::getReward605(int i) { return ruleAt(reward605, i); }
int Sponsor::getReward606(int i) { return ruleAt(reward606, i); }
int Sponsor::getReward610(int i) { return ruleAt(reward610, i); }
int Sponsor::getReward611(int i) { return ruleAt(reward611, i); }
int Sponsor::getReward501(int i) { return ruleAt(reward501, i); }

// The negative case is caught first, because `ruleAt` would clamp it to the first prize; an index
// of 20 does go through the clamp and gives the last one.
std::string Sponsor::getReward502(int i) {
    if (i < 0) return std::string();
    return ruleAt(kConquestPrizes, i);
}

int Sponsor::getSign(int type) {
    // This also covers 610 and 611, although they read only `status`.
    if (clubInfo.empty()) return -1;
    switch (type) {
        case 601:
            return levelReached(condition601, json::getInt(clubInfo, "leagueWinTimes"));
        case 602:
            return levelReached(condition602, json::getInt(clubInfo, "pvpWinningTimes"));
        case 603:
            return levelReached(condition603, json::getInt(clubInfo, "leagueGoalTimes"));
        case 604:
            return levelReached(condition604, json::getInt(clubInfo, "pvpGoalTimes"));
        case 605:
            return levelReached(condition605, json::getInt(clubInfo, "pvpWinningStreak"));
        case 606:
            return levelReached(condition606, json::getInt(clubInfo, "pveWinningStreak"));
        case 610:
            // Stage 5 gives level 4, and stage 0 gives -1.
            return roadLevel(json::getInt(json::getObject(status, "roadInfo"), "stage"));
        case 611:
            return roadLevel(json::getInt(json::getObject(status, "roadInfo"), "hstage"));
        default:
            return -1;
    }
}

bool Sponsor::checkSponsor() {
    const Json::Value& markers = json::getObject(status, "ms");
    for (int type = 601; type <= 606; ++type) {
        const std::string key = std::to_string(type);
        // A level of 2 meets a marker of 2 but not one of 3. With no marker (0), level 0 is
        // enough, while -1 is not. The first type that meets its marker ends the search.
        if (getSign(type) >= json::getInt(markers, key.c_str())) return true;
    }
    return false;
}
