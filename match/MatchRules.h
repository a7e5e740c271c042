#pragma once
// The rules the pre-match dialog and the challenge picker share, apart from any screen: the club's
// league level as the match pages read it, the fastest playback a club may choose, the strength band
// of an opponent, the three digits of an opponent code and their names, the hours in which the
// server's clock closes a kind of match, the daily challenge limit, the action points each kind
// costs, and the texts that refuse a start for these reasons.
#include <json/json.h>

#include <ctime>
#include <string>

#include "platform/engine/Types.h"

namespace matchrules {

// "gameLevel" as the match pages use it: the value when it is a league level 1-9, else 1.
int clubLevel(int gameLevel);

// The fastest playback speed a club may choose: 3 with VIP time left or from league level 3 up, 2 in
// level 2, else 1.
int maxSpeed(int vipttl, int gameLevel);

// Where an opponent stands against the club: d = opponent level - min(club level, 5).
struct StrengthBand {
    const char* text;
    engine::Color3B colour;
};
StrengthBand strengthBand(int opponentLevel, int clubLevel);

// The three decimal digits of an opponent code (level x 100 + formation x 10 + style). A negative
// code has no digits: `valid` is false and every name of it is empty.
struct OpponentCode {
    int level = 0;
    int formation = 0;
    int style = 0;
    bool valid = false;
};
OpponentCode decodeOpponent(int code);

// "4-4-2" ... "5-3-2" for the formation codes 0-7; empty for any other code.
std::string formationName(int formation);
// The dialog's own four styles 1-4: "长传冲吊", "短传渗透", "边路突破", "全攻全守"; empty otherwise.
std::string styleName(int style);
// An opponent's style: 2-4 named as above, 0 or 1 "长传冲吊", any other value empty.
std::string opponentStyleName(int style);
// A challenge opponent's tactic: 0 "攻击重视", 1 "防守重视", 2 "攻守平衡", any other value empty.
std::string tacticName(int tactic);
// The second opponent line: the formation's name, a blank, then the style's (or tactic's) name.
std::string opponentPlan(int formation, const std::string& styleText);

// Closed hours on the server's clock broken down in the device's time zone.
// Ranked: Thursday (weekday 4) before 04:00.
bool rankedClosed(const struct tm& t);
// Challenge: 23:00 to 01:00.
bool challengeClosed(const struct tm& t);
// Group league: all Wednesday, Thursday before 14:00, Tuesday from 13:00, and 13:00-14:00 every day.
bool groupClosed(const struct tm& t);
constexpr const char* kGroupClosedText = "当前分组赛正处于休赛期，请稍后再进行比赛！";

// The daily challenge limit, from status "challenge_info": "rht" high matches played against the
// limit "hmt", "rlt" low ones against "lmt" (strict reads: a value of another type throws).
bool challengesUsedUp(const Json::Value& info, bool high);
// "您今日已经参加了N次高级挑战赛（低级挑战赛），今日的挑战次数已用完！" with the count played.
std::string challengeLimitText(const Json::Value& info, bool high);

// Too few action points for a start that costs `cost` (clubInfo "actionPoint", a strict read), and
// the tip that offers the shop then.
bool shortOfActionPoints(const Json::Value& club, int cost);
constexpr const char* kShortOfActionPointsText = "行动力不足，前去购买？";

// Action points of a road stage (0 outside 1-16), of a league level (as `clubLevel` reads it), of
// a high or low challenge.
int roadCost(int stage);
int leagueCost(int gameLevel);
int challengeCost(bool high);

// The money a bounty level 1-5 costs (0, 100, 500, 1000, 5000); -1 outside 1-5.
int bountyPrice(int level);

}  // namespace matchrules
