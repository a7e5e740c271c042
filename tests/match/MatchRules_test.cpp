// The match pages' rules apart from the screens: levels, speeds, codes, closed hours and prices.
#include "match/MatchRules.h"

#include <gtest/gtest.h>

#include "app/JsonUtil.h"

namespace {

using namespace matchrules;

// Sets only the weekday (Sunday is 0) and the hour. The other fields stay zero, so the closed-hour
// expectations rest on these two alone.
struct tm at(int weekday, int hour) {
    struct tm t {};
    t.tm_wday = weekday;
    t.tm_hour = hour;
    return t;
}

TEST(MatchRules, ClubLevelOutsideTheLeaguesIsOne) {
    EXPECT_EQ(1, clubLevel(0));
    EXPECT_EQ(1, clubLevel(10));
    EXPECT_EQ(1, clubLevel(-4));
    EXPECT_EQ(9, clubLevel(9));
    EXPECT_EQ(3, leagueCost(0));  // as level 1
    EXPECT_EQ(8, leagueCost(9));
    EXPECT_EQ(4, leagueCost(3));
}

TEST(MatchRules, FastestSpeed) {
    EXPECT_EQ(3, maxSpeed(1, 1));
    // With a first argument of 0 or less the second one decides, and 0 there still gives speed 1.
    // A first argument of 1 gives 3 even when the second is 1.
    EXPECT_EQ(3, maxSpeed(0, 3));
    EXPECT_EQ(2, maxSpeed(0, 2));
    EXPECT_EQ(1, maxSpeed(0, 1));
    EXPECT_EQ(1, maxSpeed(-5, 0));
}

TEST(MatchRules, OpponentCodeDigits) {
    // The code is read digit by digit: 523 is level 5, formation 2, style 3.
    const OpponentCode c = decodeOpponent(523);
    EXPECT_TRUE(c.valid);
    EXPECT_EQ(5, c.level);
    EXPECT_EQ(2, c.formation);
    EXPECT_EQ(3, c.style);
    EXPECT_FALSE(decodeOpponent(-523).valid);
    EXPECT_EQ("", formationName(8));
    EXPECT_EQ("", formationName(-1));
    EXPECT_EQ("5-3-2", formationName(7));
    // Style 0 shares the name of style 1 here, whereas styleName(0) is empty, so the two lookups
    // are not interchangeable.
    EXPECT_EQ("长传冲吊", opponentStyleName(0));
    EXPECT_EQ("长传冲吊", opponentStyleName(1));
    EXPECT_EQ("全攻全守", opponentStyleName(4));
    EXPECT_EQ("", opponentStyleName(5));
    EXPECT_EQ("", styleName(0));
    EXPECT_EQ("攻守平衡", tacticName(2));
    EXPECT_EQ("", tacticName(3));
}

TEST(MatchRules, ClosedHoursOverAWeek) {
    // Hours closed per weekday, Sunday first.
    for (int day = 0; day < 7; ++day) {
        for (int hour = 0; hour < 24; ++hour) {
            SCOPED_TRACE(testing::Message() << "day " << day << " hour " << hour);
            EXPECT_EQ(day == 4 && hour < 4, rankedClosed(at(day, hour)));
            EXPECT_EQ(hour == 23 || hour == 0, challengeClosed(at(day, hour)));
            // Tuesday 13:00 to Thursday 13:59 is one closed stretch of 49 hours. On the other days
            // just the hour from 13:00 is closed.
            const bool group = day == 3 || (day == 4 && hour < 14) || (day == 2 && hour >= 13) || hour == 13;
            EXPECT_EQ(group, groupClosed(at(day, hour)));
        }
    }
}

TEST(MatchRules, DailyChallengeLimit) {
    Json::Value info;
    info["rht"] = 2;
    info["hmt"] = 2;
    info["rlt"] = 4;
    info["lmt"] = 5;
    EXPECT_TRUE(challengesUsedUp(info, true));
    EXPECT_FALSE(challengesUsedUp(info, false));
    // A count past its limit, 6 of 5, is used up as well, and the text reports the 6 rather than
    // the limit.
    info["rlt"] = 6;
    EXPECT_TRUE(challengesUsedUp(info, false));
    EXPECT_EQ("您今日已经参加了2次高级挑战赛，今日的挑战次数已用完！", challengeLimitText(info, true));
    EXPECT_EQ("您今日已经参加了6次低级挑战赛，今日的挑战次数已用完！", challengeLimitText(info, false));
    // A number sent as text is not converted: the check throws.
    info["hmt"] = "2";
    EXPECT_THROW(challengesUsedUp(info, true), json::TypeError);
}

TEST(MatchRules, ActionPointCheck) {
    Json::Value club;
    club["actionPoint"] = 15;
    EXPECT_FALSE(shortOfActionPoints(club, 15));
    // Points equal to the cost are enough; one short is not.
    EXPECT_TRUE(shortOfActionPoints(club, 16));
    EXPECT_EQ(30, challengeCost(true));
    EXPECT_EQ(15, challengeCost(false));
    EXPECT_STREQ("行动力不足，前去购买？", kShortOfActionPointsText);
    EXPECT_STREQ("当前分组赛正处于休赛期，请稍后再进行比赛！", kGroupClosedText);
}

TEST(MatchRules, Prices) {
    EXPECT_EQ(0, roadCost(0));
    EXPECT_EQ(0, roadCost(17));
    EXPECT_EQ(10, roadCost(8));
    EXPECT_EQ(8, roadCost(9));
    EXPECT_EQ(10, roadCost(16));
    EXPECT_EQ(0, bountyPrice(1));
    EXPECT_EQ(5000, bountyPrice(5));
    // -1 marks a number outside the range, while 0 is a real price, the one of bounty 1.
    EXPECT_EQ(-1, bountyPrice(0));
    EXPECT_EQ(-1, bountyPrice(6));
}

}  // namespace
