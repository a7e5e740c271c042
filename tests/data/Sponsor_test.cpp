/*
 * Tests the sponsor milestones: table lookups, prize texts, the level reached for a type, and
 * whether a reward is due. The lookups take all their input as an argument, while getSign and
 * checkSponsor read the globals clubInfo and status, which the SponsorState tests fill before each
 * call. A level is the index of the last threshold reached, or -1 for none. checkSponsor sets
 * these levels against the markers in status["ms"], so the getSign tests give the numbers needed
 * to follow its cases.
 */
#include "data/Sponsor.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "app/RuleTables.h"
#include "tests/support/GameTest.h"

namespace {

using Getter = int (*)(int);

// Pairs a getter with the raw table it should read. The entry count is given by hand because a
// bare pointer carries no size; a count that is too large would make the test itself read past the
// array.
struct TableCase {
    const char* name;
    Getter getter;
    const int* table;
    int entries;
};

// Every getter against its table: each index reads its entry, and any index outside the table
// reads the nearest end.
TEST(Sponsor, GettersReadTheirTablesClamped) {
    const std::vector<TableCase> cases = {
        {"condition601", Sponsor::getCondition601, condition601, 11},
        {"condition602", Sponsor::getCondition602, condition602, 11},
        {"condition603", Sponsor::getCondition603, condition603, 8},
        {"condition604", Sponsor::getCondition604, condition604, 8},
        {"condition605", Sponsor::getCondition605, condition605, 5},
        {"condition606", Sponsor::getCondition606, condition606, 5},
        {"reward601", Sponsor::getReward601, reward601, 11},
        {"reward602", Sponsor::getReward602, reward602, 11},
        {"reward603", Sponsor::getReward603, reward603, 8},
        {"reward604", Sponsor::getReward604, reward604, 8},
        {"reward605", Sponsor::getReward605, reward605, 6},
        {"reward606", Sponsor::getReward606, reward606, 6},
        {"reward610", Sponsor::getReward610, reward610, 8},
        {"reward611", Sponsor::getReward611, reward611, 8},
        {"reward501", Sponsor::getReward501, reward501, 16},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < c.entries; ++i) EXPECT_EQ(c.getter(i), c.table[i]) << c.name << "[" << i << "]";
        const int last = c.table[c.entries - 1];
        // The first index past the end matters as much as INT_MAX: condition605 has 5 entries, so
        // 5, 6, 50 and INT_MAX must all give entry 4.
        for (int i : {c.entries, c.entries + 1, 50, INT_MAX})
            EXPECT_EQ(c.getter(i), last) << c.name << "(" << i << ")";
        for (int i : {-1, -7, INT_MIN}) EXPECT_EQ(c.getter(i), c.table[0]) << c.name << "(" << i << ")";
    }
}

TEST(Sponsor, NamedValues) {
    EXPECT_EQ(Sponsor::getCondition601(50), Sponsor::getCondition601(10));
    EXPECT_EQ(Sponsor::getCondition601(10), 10000);
    EXPECT_EQ(Sponsor::getCondition603(7), 99999);
    // Index 5 is the last real entry of reward605 but one past the end of condition605, where it
    // falls back to entry 4.
    EXPECT_EQ(Sponsor::getReward605(5), 1000000);  // the sixth entry
    EXPECT_EQ(Sponsor::getCondition605(5), 100);   // the fifth threshold
    EXPECT_EQ(Sponsor::getReward606(5), 1000000);
    EXPECT_EQ(Sponsor::getReward602(0), 50);
    EXPECT_EQ(Sponsor::getReward610(7), 400);
    EXPECT_EQ(Sponsor::getReward611(7), 800);
}

TEST(Sponsor, RoadConquestPrizeTexts) {
    struct Case {
        int index;
        std::string text;
    };
    // Indexes 4 to 7 and 13 to 15 are left out because they are player cards, checked below by
    // prefix and for distinct names.
    const std::vector<Case> fixed = {
        {0, "顿悟卡×5"},  {1, "骨龄卡×5"},  {2, "3000点券"},
        {3, "VIP 15天"},  {8, "顿悟卡×10"}, {9, "骨龄卡×10"},
        {10, "5000点券"}, {11, "VIP 20天"}, {12, "顿悟卡×10, 骨龄卡×10"},
    };
    for (const auto& c : fixed) EXPECT_EQ(Sponsor::getReward502(c.index), c.text) << c.index;

    // The player cards: "球员卡:" and a star player's name, a different one in each row.
    const std::string prefix = "球员卡:";
    std::vector<std::string> names;
    for (int i : {4, 5, 6, 7, 13, 14, 15}) {
        const std::string text = Sponsor::getReward502(i);
        // This has to stop the test on failure, since substr below throws when the text is shorter
        // than the prefix.
        ASSERT_EQ(text.compare(0, prefix.size(), prefix), 0) << i << ": " << text;
        const std::string name = text.substr(prefix.size());
        EXPECT_FALSE(name.empty()) << i;
        for (const auto& other : names) EXPECT_NE(name, other) << i;
        names.push_back(name);
    }

    EXPECT_EQ(Sponsor::getReward502(20), Sponsor::getReward502(15));
    EXPECT_EQ(Sponsor::getReward502(INT_MAX), Sponsor::getReward502(15));
    // A negative index gives an empty text here, unlike the numeric getters, which fall back to
    // entry 0. Only the upper end is clamped.
    EXPECT_EQ(Sponsor::getReward502(-1), "");
    EXPECT_EQ(Sponsor::getReward502(INT_MIN), "");
}

class SponsorState : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Keeps clubInfo from being empty, so a test that sets no counter, such as the one for
        // road milestones, still runs with a club. Without one getSign gives -1.
        clubInfo["clubName"] = "测试俱乐部";
    }
    // A club with every milestone counter at zero.
    void zeroCounters() {
        // These are the six counters behind types 601 to 606, one for each type.
        for (const char* key : {"leagueWinTimes", "pvpWinningTimes", "leagueGoalTimes", "pvpGoalTimes",
                                "pvpWinningStreak", "pveWinningStreak"}) {
            clubInfo[key] = 0;
        }
    }
    // Writes the same marker for the six counter types. The road types 610 and 611 are left alone.
    void setMarkers(int value) {
        for (int type = 601; type <= 606; ++type) status["ms"][std::to_string(type)] = value;
    }
};

TEST_F(SponsorState, SignOfCounterMilestones) {
    struct Case {
        int type;
        const char* counter;
        int value;
        int sign;
    };
    // Thresholds are inclusive. For 601 the first two are 10 and 30, so 9 wins give -1, 10 to 29
    // give 0 and 30 gives 1. Past the last threshold, 10000, the level stays at 10.
    const std::vector<Case> cases = {
        {601, "leagueWinTimes", 0, -1},      {601, "leagueWinTimes", 9, -1},
        {601, "leagueWinTimes", 10, 0},      {601, "leagueWinTimes", 29, 0},
        {601, "leagueWinTimes", 30, 1},      {601, "leagueWinTimes", 10000, 10},
        {601, "leagueWinTimes", 999999, 10}, {601, "leagueWinTimes", -5, -1},
        {602, "pvpWinningTimes", 2500, 8},   {603, "leagueGoalTimes", 99998, 6},
        {603, "leagueGoalTimes", 99999, 7},  {604, "pvpGoalTimes", 50, 1},
        {605, "pvpWinningStreak", 4, -1},    {605, "pvpWinningStreak", 5, 0},
        {605, "pvpWinningStreak", 100, 4},   {605, "pvpWinningStreak", 250, 4},
        {606, "pveWinningStreak", 49, 2},    {606, "pveWinningStreak", 50, 3},
    };
    for (const auto& c : cases) {
        // Values from earlier rows remain in clubInfo, but each row overwrites the counter its own
        // type depends on.
        clubInfo[c.counter] = c.value;
        EXPECT_EQ(Sponsor::getSign(c.type), c.sign) << c.type << " with " << c.value;
    }
    clubInfo.removeMember("leagueWinTimes");
    EXPECT_EQ(Sponsor::getSign(601), -1);  // a missing counter reads 0
}

TEST_F(SponsorState, SignOfRoadMilestones) {
    EXPECT_EQ(Sponsor::getSign(610), -1);  // no "roadInfo"
    EXPECT_EQ(Sponsor::getSign(611), -1);
    struct Case {
        int stage;
        int hstage;
        int sign610;
        int sign611;
    };
    // The level is the stage less one, with a floor of -1: stage 3 gives 2 and hstage 9 gives 8.
    // The two differ in the first row to show that 610 reads "stage" and 611 reads "hstage".
    // INT_MIN is tried because taking one from it would overflow an int.
    const std::vector<Case> cases = {
        {3, 9, 2, 8}, {1, 1, 0, 0}, {0, 0, -1, -1}, {16, 16, 15, 15}, {-4, INT_MIN, -1, -1},
    };
    for (const auto& c : cases) {
        status["roadInfo"]["stage"] = c.stage;
        status["roadInfo"]["hstage"] = c.hstage;
        EXPECT_EQ(Sponsor::getSign(610), c.sign610) << c.stage;
        EXPECT_EQ(Sponsor::getSign(611), c.sign611) << c.hstage;
    }
}

TEST_F(SponsorState, SignWithoutAClubOrOfOtherTypes) {
    clubInfo["leagueWinTimes"] = 5000;
    // The counter is set to 5000 so that -1 can only come from the type. Most of these types lie
    // just outside the known ranges.
    for (int type : {600, 607, 609, 612, 700, 501, 0, -601}) EXPECT_EQ(Sponsor::getSign(type), -1) << type;
    status["roadInfo"]["stage"] = 5;
    // Null and {} both count as having no club. Stage 5 would give 610 level 4 if there were one.
    for (const Json::Value& empty : {Json::Value(), Json::Value(Json::objectValue)}) {
        clubInfo = empty;
        for (int type : {601, 602, 603, 604, 605, 606, 610, 611})
            EXPECT_EQ(Sponsor::getSign(type), -1) << type;
    }
}

TEST_F(SponsorState, SignOfAWrongTypedCounterThrows) {
    // A missing counter reads 0, but one of the wrong type is an error, even when its text looks
    // like a number. The same goes for a "roadInfo" that is not an object.
    clubInfo["leagueWinTimes"] = "30";
    EXPECT_THROW(Sponsor::getSign(601), json::TypeError);
    status["roadInfo"] = "stage 3";
    EXPECT_THROW(Sponsor::getSign(610), json::TypeError);
}

// A reward is due as soon as one type from 601 to 606 has a level at or above its marker. With 30
// league wins the level is 1, which is due against marker 1 but not against marker 2.
TEST_F(SponsorState, CheckSponsorComparesLevelsWithMarkers) {
    zeroCounters();
    setMarkers(-1);
    EXPECT_TRUE(Sponsor::checkSponsor());  // -1 >= -1: due
    setMarkers(0);
    EXPECT_FALSE(Sponsor::checkSponsor());
    status.removeMember("ms");
    EXPECT_FALSE(Sponsor::checkSponsor());  // missing markers read 0

    struct Case {
        const char* counter;
        int value;
        const char* marker;
        int markerValue;  // every other marker at 20 (never reached)
        bool due;
    };
    // In the last row condition606 has five entries, so its level can be 4 at most and marker 5 is
    // out of reach. In the 604 row 9 goals are still level -1, below marker 0.
    const std::vector<Case> cases = {
        {"leagueWinTimes", 30, "601", 1, true},  // reached level equals the marker
        {"leagueWinTimes", 30, "601", 2, false},
        {"pvpWinningTimes", 50, "602", 1, true},  // level 2 above marker 1
        {"leagueGoalTimes", 10, "603", 0, true},
        {"pvpGoalTimes", 9, "604", 0, false},
        {"pvpWinningStreak", 100, "605", 4, true},
        {"pveWinningStreak", 100, "606", 5, false},
    };
    for (const auto& c : cases) {
        // Counters and markers are both reset for each row, because one left from the row before
        // could make the check true by itself.
        zeroCounters();
        setMarkers(20);
        clubInfo[c.counter] = c.value;
        status["ms"][c.marker] = c.markerValue;
        EXPECT_EQ(Sponsor::checkSponsor(), c.due) << c.counter << " " << c.value << " vs " << c.markerValue;
    }

    // Road milestones are not part of the check.
    zeroCounters();
    setMarkers(0);
    status["roadInfo"]["stage"] = 16;
    // Stage 16 is level 15, far above this marker, so the check would be true if it looked at 610.
    // The six counter types stay at -1 against 0.
    status["ms"]["610"] = -1;
    EXPECT_FALSE(Sponsor::checkSponsor());

    // Without a club every level is -1: due only against -1 markers.
    clubInfo = Json::Value();
    setMarkers(0);
    EXPECT_FALSE(Sponsor::checkSponsor());
    // One marker is enough, and 606 shows that the last type is compared too.
    status["ms"]["606"] = -1;
    EXPECT_TRUE(Sponsor::checkSponsor());
}

}  // namespace
