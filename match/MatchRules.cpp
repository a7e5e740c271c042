/*
 * Holds the match pages' rules as functions without state: each answer depends only on its
 * arguments and on constant tables. Codes outside a table give an empty text, a cost of 0 or a
 * price of -1, except that a league level outside 1 to 9 is read as 1.
 */
#include "match/MatchRules.h"

#include "app/JsonUtil.h"
#include "app/RuleTables.h"
#include "app/TextFormat.h"

namespace matchrules {
namespace {

constexpr int kTopLevelForBands = 5;
constexpr int kThursday = 4;
constexpr int kWednesday = 3;
constexpr int kTuesday = 2;

const char* const kFormations[8] = {"4-4-2", "4-3-3", "4-5-1", "3-5-2", "3-4-3", "3-6-1", "5-4-1", "5-3-2"};
const char* const kStyles[4] = {"长传冲吊", "短传渗透", "边路突破", "全攻全守"};
const char* const kTactics[3] = {"攻击重视", "防守重视", "攻守平衡"};

}  // namespace

int clubLevel(int gameLevel) { return gameLevel >= 1 && gameLevel <= 9 ? gameLevel : 1; }

int maxSpeed(int vipttl, int gameLevel) {
    if (vipttl > 0 || gameLevel > 2) return 3;
    return gameLevel > 1 ? 2 : 1;
}

StrengthBand strengthBand(int opponentLevel, int level) {
    // The club's level counts as 5 at most: a level 8 club meeting a level 7 opponent gets 7 - 5 =
    // 2, the top band.
    const int d = opponentLevel - (level < kTopLevelForBands ? level : kTopLevelForBands);
    if (d >= 2) return {"夺冠热门", engine::Color3B(255, 0, 0)};
    if (d == 1) return {"联赛强敌", engine::Color3B(255, 255, 0)};
    if (d == 0) return {"势均力敌", engine::Color3B(0, 255, 0)};
    if (d == -1) return {"联赛弱敌", engine::Color3B(255, 255, 255)};
    return {"降级球队", engine::Color3B(150, 150, 150)};
}

OpponentCode decodeOpponent(int code) {
    OpponentCode decoded;
    // Code 342 gives level 3, formation 4 ("3-4-3") and style 2. For a negative code formation and
    // style stay 0, and since 0 also has a name, callers must check `valid` first.
    decoded.level = code / 100;
    if (code < 0) return decoded;
    decoded.formation = (code / 10) % 10;
    decoded.style = code % 10;
    decoded.valid = true;
    return decoded;
}

std::string formationName(int formation) {
    return formation >= 0 && formation < 8 ? kFormations[formation] : std::string();
}

std::string styleName(int style) { return style >= 1 && style <= 4 ? kStyles[style - 1] : std::string(); }

std::string opponentStyleName(int style) {
    if (style == 0 || style == 1) return kStyles[0];
    return style >= 2 && style <= 4 ? kStyles[style - 1] : std::string();
}

std::string tacticName(int tactic) { return tactic >= 0 && tactic < 3 ? kTactics[tactic] : std::string(); }

std::string opponentPlan(int formation, const std::string& styleText) {
    return formationName(formation) + " " + styleText;
}

bool rankedClosed(const struct tm& t) { return t.tm_wday == kThursday && t.tm_hour <= 3; }

// The span crosses midnight, hence two single hours joined by "or" instead of a range.
bool challengeClosed(const struct tm& t) { return t.tm_hour == 23 || t.tm_hour == 0; }

bool groupClosed(const struct tm& t) {
    // The weekday parts join into one break from Tuesday 13:00 to Thursday 14:00; the last part
    // adds the daily hour.
    return t.tm_wday == kWednesday || (t.tm_wday == kThursday && t.tm_hour < 14) ||
           (t.tm_wday == kTuesday && t.tm_hour > 12) || t.tm_hour == 13;
}

bool challengesUsedUp(const Json::Value& info, bool high) {
    // Reaching the limit is enough, so a limit of 0 is used up with nothing played.
    return high ? json::getInt(info, "rht") >= json::getInt(info, "hmt")
                : json::getInt(info, "rlt") >= json::getInt(info, "lmt");
}

std::string challengeLimitText(const Json::Value& info, bool high) {
    return text::format("您今日已经参加了%1$d次%2$s，今日的挑战次数已用完！", json::getInt(info, high ? "rht" : "rlt"),
                        high ? "高级挑战赛" : "低级挑战赛");
}

bool shortOfActionPoints(const Json::Value& club, int cost) { return json::getInt(club, "actionPoint") < cost; }

// The stage indexes the table directly, so its entry 0 is never read.
int roadCost(int stage) { return stage >= 1 && stage < ruleCount(apUseRoad) ? apUseRoad[stage] : 0; }

// `clubLevel` keeps the index within 1 to 9, so no further check is needed.
int leagueCost(int gameLevel) { return apUsePve[clubLevel(gameLevel)]; }

int challengeCost(bool high) { return high ? apUseChallengeHigh : apUseChallengeLow; }

// Levels start at 1 but the table at 0. The failure value is -1 because 0 is the real price of
// level 1.
int bountyPrice(int level) { return level >= 1 && level <= ruleCount(bonusCost) ? bonusCost[level - 1] : -1; }

}  // namespace matchrules
