/*
 * Checks how matches are decided from a setup and how results turn into the season's replies and
 * places. A match is a pure function of its setup, so equal seeds must give equal replies and the
 * statistical checks run over fixed seeds with a repeatable outcome. The table tests build their
 * rows by hand and need no match at all.
 */
#include "tools/replies/MatchData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/JsonUtil.h"

namespace {

using namespace standin;

TEST(MatchData, OneSeedDecidesOneMatch) {
    MatchSetup setup;
    setup.opponentCode = 314;
    setup.opponentName = "客队";
    setup.seed = 42;
    const DecidedMatch a = decideMatch(setup);
    const DecidedMatch b = decideMatch(setup);
    EXPECT_EQ(json::writeCompact(a.reply), json::writeCompact(b.reply));
    setup.seed = 43;
    bool differs = false;
    // Two different seeds may give the same match by chance, so up to ten seeds (43 to 52) are
    // tried and one difference is enough.
    for (uint32_t seed = 43; seed < 53 && !differs; ++seed) {
        setup.seed = seed;
        differs = json::writeCompact(decideMatch(setup).reply) != json::writeCompact(a.reply);
    }
    EXPECT_TRUE(differs);
}

TEST(MatchData, GoalsFallWithTheOpponentsStrength) {
    EXPECT_DOUBLE_EQ(1.5, goalMean(0, true));
    EXPECT_DOUBLE_EQ(1.1, goalMean(0, false));
    // Between the two arguments 0 and 8 the own mean drops from 1.5 to 0.2, while the opponent's
    // grows from 1.1 to 3.5. The own mean stays above 0, so a goal is still possible against the
    // strongest side.
    EXPECT_DOUBLE_EQ(0.2, goalMean(8, true));
    EXPECT_DOUBLE_EQ(3.5, goalMean(8, false));
    // Over many matches a weak opponent concedes more than a strong one.
    int weak = 0, strong = 0;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        MatchSetup setup;
        setup.seed = seed;
        setup.clubLevel = 3;
        // The codes 110 and 910 differ in the first digit alone, the strength. The other two
        // digits stay equal so that formation does not blur the comparison.
        setup.opponentCode = 110;
        weak += decideMatch(setup).own;
        setup.opponentCode = 910;
        strong += decideMatch(setup).own;
    }
    // Asking for more than twice the goals keeps a small, accidental lead from passing as the
    // effect of strength.
    EXPECT_GT(weak, strong * 2);
}

TEST(MatchData, OpponentLineUpFollowsItsFormationDigit) {
    struct Case {
        int code;
        Json::ArrayIndex forwards, midfielders, defenders;
    };
    // The middle digit chooses the line-up: 314 has 1 and plays three forwards, 324 has 2 and
    // plays one. 384 has 8, outside the formation codes 0 to 7, and like the negative code it
    // falls back to 2-4-4.
    for (const Case& c : {Case{314, 3, 3, 4}, Case{324, 1, 5, 4}, Case{374, 2, 3, 5}, Case{384, 2, 4, 4},
                          Case{-5, 2, 4, 4}}) {
        MatchSetup setup;
        setup.opponentCode = c.code;
        const Json::Value r = decideMatch(setup).reply;
        EXPECT_EQ(c.forwards, r["gn1"].size()) << c.code;
        EXPECT_EQ(c.midfielders, r["gn2"].size()) << c.code;
        EXPECT_EQ(c.defenders, r["gn3"].size()) << c.code;
        // The single goalkeeper is sent as a text, while the other lines are lists.
        EXPECT_TRUE(r["gn4"].isString());
    }
}

TEST(MatchData, SeasonReplySplitsPlayedFromComing) {
    const std::vector<Opponent> opponents = {{"甲", 111}, {"乙", 222}, {"丙", 333}};
    TableRow own;
    // A 2:1 win and a 0:0 draw give the club 3 + 1 = 4 points, the figure checked in the
    // scoreboard below.
    own.add(2, 1);
    own.add(0, 0);
    std::map<std::string, TableRow> table;
    table["甲"].add(1, 2);
    const Json::Value r = seasonReply(opponents, {{2, 1}, {0, 0}}, own, table);
    ASSERT_EQ(2u, r["result"].size());
    EXPECT_EQ("甲", r["result"][0]["guestClubName"].asString());
    EXPECT_TRUE(r["result"][0]["atHome"].asBool());
    EXPECT_EQ(2, r["result"][0]["h"].asInt());
    EXPECT_FALSE(r["result"][1]["atHome"].asBool());
    EXPECT_EQ(0, r["result"][1]["g"].asInt());
    // Three opponents make six fixtures; two are played, so four remain. The list starts with the
    // third opponent and then begins the second leg.
    ASSERT_EQ(4u, r["schedule"].size());
    EXPECT_EQ("丙", r["schedule"][0].asString());
    EXPECT_EQ("甲", r["schedule"][1].asString());  // the second leg
    // The first opponent was met at home in the first leg, so its second fixture is away.
    EXPECT_FALSE(r["gameAtHome"][1].asBool());
    EXPECT_EQ(4, r["scoreboard"]["player"].asInt());
    EXPECT_EQ(1, r["w"]["player"].asInt());
    EXPECT_EQ(1, r["d"]["player"].asInt());
    EXPECT_EQ(1, r["l"]["甲"].asInt());
    EXPECT_EQ(0, r["roundCount"]["丙"].asInt());
    EXPECT_EQ(333, r["p"]["丙"].asInt());
}

TEST(MatchData, PlaceCountsTheClubsAhead) {
    TableRow own;
    own.points = 10;
    own.wins = 3;
    std::map<std::string, TableRow> table;
    table["a"].points = 12;
    table["b"].points = 10;
    table["b"].wins = 4;
    table["c"].points = 10;
    table["c"].wins = 3;  // level on points and wins: behind the club
    table["d"].points = 2;
    // "a" is ahead on points and "b" on wins with equal points; "c" is level and "d" is behind.
    // Two clubs ahead make third place, and an empty table makes first.
    EXPECT_EQ(3, tablePlace(own, table));
    EXPECT_EQ(1, tablePlace(own, {}));
}

}  // namespace
