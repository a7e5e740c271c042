// The stand-in's group league and road campaign driven in-process, with a clock the test moves: the
// round's week, the sign-up, the group state, the honour prizes, the road's steps, stages and groups.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/JsonUtil.h"
#include "tests/tools/StandInGame.h"
#include "tools/CampaignRules.h"

namespace {

using toolstest::kDay;
using toolstest::StandInGame;

// Unix seconds of a day of the first week of 2027 (Monday the 4th to Sunday the 10th) at a UTC time.
int64_t week(int weekday, int hour, int minute = 0) {
    const int64_t monday = 1798675200 + 4 * kDay;  // 2027-01-04 00:00:00 UTC
    return monday + (weekday == 0 ? 6 : weekday - 1) * kDay + hour * 3600 + minute * 60;
}

TEST(StandInCampaignRules, TheRoundClosesFromTuesdayOneToThursdayTwo) {
    namespace campaign = standin::campaign;
    struct Case {
        int weekday, hour, minute;
        bool closed, noMatch;
    };
    const Case cases[] = {
        {1, 10, 0, false, false}, {2, 12, 59, false, false}, {2, 13, 0, true, true},
        {3, 10, 0, true, true},   {4, 13, 59, true, true},   {4, 14, 0, false, false},
        {5, 13, 30, false, true}, {5, 14, 0, false, false},  {0, 23, 59, false, false},
        {6, 13, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.weekday) + " " + std::to_string(c.hour) + ":" +
                     std::to_string(c.minute));
        EXPECT_EQ(campaign::roundClosed(week(c.weekday, c.hour, c.minute)), c.closed);
        EXPECT_EQ(campaign::closedHours(week(c.weekday, c.hour, c.minute)), c.noMatch);
    }
    // A round starts on Thursday at 14:00 and counts until the next one.
    EXPECT_EQ(campaign::roundStart(week(5, 9)), week(4, 14));
    EXPECT_EQ(campaign::roundStart(week(4, 14)), week(4, 14));
    EXPECT_EQ(campaign::roundStart(week(4, 13, 59)), week(4, 14) - 7 * kDay);
    EXPECT_EQ(campaign::matchScore(2, 1), 5);
    EXPECT_EQ(campaign::matchScore(1, 1), 2);
    EXPECT_EQ(campaign::matchScore(0, 3), 1);
    const int classes[] = {1, 1, 2, 3, 3, 3, 4, 4, 4, 5};
    for (int c = 0; c <= 9; ++c) EXPECT_EQ(campaign::cardClass(c), classes[c]) << c;
}

TEST(StandInCampaignRules, RoadStepsOpenOneAfterAnotherThenStagesThenTheEliteGroup) {
    namespace campaign = standin::campaign;
    campaign::RoadState road;
    EXPECT_TRUE(campaign::isOpen(road, 1, 1));
    EXPECT_FALSE(campaign::isOpen(road, 1, 2));
    EXPECT_FALSE(campaign::isOpen(road, 2, 1));
    EXPECT_FALSE(campaign::isOpen(road, 9, 1));
    for (const auto& bad : {std::pair<int, int>{0, 1}, {17, 1}, {1, 0}, {1, 7}})
        EXPECT_FALSE(campaign::isOpen(road, bad.first, bad.second));
    // A win on a step not open changes nothing.
    campaign::recordWin(road, 1, 3, true);
    EXPECT_EQ(campaign::stepsWon(road, 1), 0);
    EXPECT_TRUE(road.perfect.empty());

    campaign::recordWin(road, 1, 1, false);
    campaign::recordWin(road, 1, 2, true);
    standin::RoadView view = campaign::view(road);
    EXPECT_EQ(view.stage, 1);
    EXPECT_EQ(view.step, 2);
    EXPECT_DOUBLE_EQ(view.conquerRate[1], 2.0 / 6);
    EXPECT_EQ(view.perfect, std::vector<int>{102});
    // Steps already won can be played again.
    EXPECT_TRUE(campaign::isOpen(road, 1, 1));
    for (int step = 3; step <= 6; ++step) campaign::recordWin(road, 1, step, false);
    EXPECT_EQ(campaign::view(road).stage, 2);
    EXPECT_EQ(campaign::view(road).step, 0);
    EXPECT_TRUE(campaign::isOpen(road, 1, 4));
    EXPECT_TRUE(campaign::isOpen(road, 2, 1));

    for (int stage = 2; stage <= 8; ++stage)
        for (int step = 1; step <= 6; ++step) campaign::recordWin(road, stage, step, false);
    view = campaign::view(road);
    EXPECT_EQ(view.stage, 8);
    EXPECT_EQ(view.step, 6);
    EXPECT_EQ(view.eliteStage, 9);
    EXPECT_EQ(view.eliteStep, 0);
    EXPECT_TRUE(campaign::isOpen(road, 9, 1));
    for (int stage = 9; stage <= 16; ++stage)
        for (int step = 1; step <= 6; ++step) campaign::recordWin(road, stage, step, stage == 16);
    view = campaign::view(road);
    EXPECT_EQ(view.eliteStage, 16);
    EXPECT_EQ(view.eliteStep, 6);
    EXPECT_EQ(view.perfect.size(), 7u);
    EXPECT_DOUBLE_EQ(view.conquerRate[16], 1.0);
}

struct StandInCampaign : StandInGame {
    explicit StandInCampaign(int honour = 300) : StandInGame(withHonour(honour)) {}
    static standin::StandInOptions withHonour(int honour) {
        standin::StandInOptions o = options(-1, false);
        o.honour = honour;
        o.templateNames = {{1001, "蒂亚戈·洛佩斯"}, {1002, "罗伯托·门德斯"}};
        return o;
    }
    Json::Value exchange(int key) { return ask("p004", "{\"req\":" + std::to_string(key) + "}\n"); }
};

TEST_F(StandInCampaign, SigningUpPutsTheClubInAGroupOfTheRunningRound) {
    now = week(5, 15);
    newClub();
    Json::Value group = ask("g004");
    EXPECT_EQ(0, json::getInt(group, "ex"));
    EXPECT_EQ(0, json::getInt(group, "m"));
    EXPECT_EQ(0, json::getInt(group, "a"));
    EXPECT_EQ(0, json::getInt(group, "g"));
    EXPECT_EQ(300, json::getInt(group, "h"));
    EXPECT_EQ(0, json::getInt(ask("g005"), "ret"));
    EXPECT_EQ(1, json::getInt(ask("g005"), "ret"));
    group = ask("g004");
    EXPECT_EQ(1, json::getInt(group, "m"));
    EXPECT_EQ(1, json::getInt(group, "a"));
    EXPECT_GT(json::getInt(group, "g"), 0);
    EXPECT_EQ(0, json::getInt(group, "t"));
    int own = -1;
    for (const Json::Value& r : json::getArray(group, "r"))
        if (json::getString(r, "c") == "晨星") own = json::getInt(r, "s");
    EXPECT_EQ(0, own);

    // Between two rounds the club is signed up but plays in no group.
    now = week(3, 10);
    group = ask("g004");
    EXPECT_EQ(1, json::getInt(group, "ex"));
    EXPECT_EQ(1, json::getInt(group, "m"));
    EXPECT_EQ(0, json::getInt(group, "a"));
}

TEST_F(StandInCampaign, SigningUpBetweenRoundsIsAllowed) {
    now = week(2, 13);
    newClub();
    EXPECT_EQ(1, json::getInt(ask("g004"), "ex"));
    EXPECT_EQ(0, json::getInt(ask("g005"), "ret"));
    now = week(4, 14);
    const Json::Value group = ask("g004");
    EXPECT_EQ(0, json::getInt(group, "ex"));
    EXPECT_EQ(1, json::getInt(group, "a"));
}

TEST_F(StandInCampaign, PrizesOnlyBetweenRoundsAndForTheHonourTheyCost) {
    now = week(5, 15);
    newClub();
    const Json::Value running = exchange(7);
    EXPECT_EQ(3, json::getInt(running, "ret"));  // a round runs
    // A refusal names the prize asked for, with an empty message, as a grant does.
    EXPECT_EQ(7, json::getInt(running, "req"));
    EXPECT_TRUE(running["msg"].isString());
    now = week(3, 10);
    for (const char* body : {"{\"req\":0}\n", "{\"req\":10}\n", "{}\n", "{\"req\":\"7\"}\n"})
        EXPECT_EQ(3, json::getInt(ask("p004", body), "ret")) << body;
    const int money = json::getInt(ask("s001"), "money");

    Json::Value gold = exchange(7);  // 2000 gold for 10 honour
    EXPECT_EQ(0, json::getInt(gold, "ret"));
    EXPECT_EQ(7, json::getInt(gold, "req"));
    EXPECT_EQ("", json::getString(gold, "msg"));
    Json::Value record = ask("s001");
    EXPECT_EQ(money + 2000, json::getInt(record, "money"));
    EXPECT_EQ(290, json::getInt(record, "h"));

    EXPECT_EQ(0, json::getInt(exchange(6), "ret"));  // 3 bone-age cards for 60
    EXPECT_EQ(3, json::getInt(ask("t007"), "age"));
    const int cash = json::getInt(ask("s001"), "cash");
    EXPECT_EQ(0, json::getInt(exchange(9), "ret"));  // 100 coupon units for 50
    EXPECT_EQ(cash + 100, json::getInt(ask("s001"), "cash"));

    // The named player joins the transfer list and names himself.
    const size_t offers = json::getArray(ask("s012"), "transferList").size();
    Json::Value player = exchange(3);  // 150
    EXPECT_EQ(0, json::getInt(player, "ret"));
    EXPECT_EQ("蒂亚戈·洛佩斯", json::getString(player, "msg"));
    const Json::Value list = json::getArray(ask("s012"), "transferList");
    ASSERT_EQ(offers + 1, list.size());
    EXPECT_EQ("1001", json::getString(list[static_cast<Json::ArrayIndex>(offers)], "prid"));
    EXPECT_EQ(30, json::getInt(ask("s001"), "h"));

    // 30 left: the 80-point player is too dear, the 30-point one is not.
    EXPECT_EQ(4, json::getInt(exchange(2), "ret"));
    Json::Value random = exchange(1);
    EXPECT_EQ(0, json::getInt(random, "ret"));
    EXPECT_FALSE(json::getString(random, "msg").empty());
    EXPECT_EQ(0, json::getInt(ask("s001"), "h"));
    EXPECT_EQ(4, json::getInt(exchange(7), "ret"));
}

TEST_F(StandInCampaign, ANewClubStartsTheRoadAtItsFirstStep) {
    newClub();
    const Json::Value road = ask("g006");
    EXPECT_EQ(0, json::getInt(road, "ret"));
    EXPECT_EQ(1, json::getInt(road, "stage"));
    EXPECT_EQ(0, json::getInt(road, "step"));
    EXPECT_EQ(8, json::getInt(road, "hstage"));
    EXPECT_EQ(0, json::getInt(road, "hstep"));
    const Json::Value& rates = json::getObject(road, "conquerRate");
    ASSERT_EQ(16u, rates.size());
    for (int stage = 1; stage <= 16; ++stage)
        EXPECT_EQ(0.0, json::getDouble(rates, std::to_string(stage).c_str())) << stage;
    EXPECT_TRUE(json::getArray(road, "prefectGame").empty());
}

}  // namespace
