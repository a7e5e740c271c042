// The stand-in's group league and road campaign driven in-process, with a clock the test moves: the
// round's week, the sign-up, the group state, the honour prizes, the road's steps, stages and groups.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/JsonUtil.h"
#include "tests/support/TestPaths.h"
#include "tests/tools/StandInGame.h"
#include "tools/CampaignRules.h"

namespace {

using toolstest::kDay;
using toolstest::StandInGame;

// Unix seconds of a day of the first week of 2027 (Monday the 4th to Sunday the 10th) at a UTC time.
int64_t week(int weekday, int hour, int minute = 0) {
    // The base is midnight of Thursday 2026-12-31, so four days more give the Monday.
    const int64_t monday = 1798675200 + 4 * kDay;  // 2027-01-04 00:00:00 UTC
    // Sunday is weekday 0 but ends this week, so it lies six days after Monday. week(5, 15) is
    // Monday plus four days and fifteen hours, Friday the 8th at 15:00.
    return monday + (weekday == 0 ? 6 : weekday - 1) * kDay + hour * 3600 + minute * 60;
}

TEST(StandInCampaignRules, TheRoundClosesFromTuesdayOneToThursdayTwo) {
    namespace campaign = standin::campaign;
    struct Case {
        int weekday, hour, minute;
        bool closed, noMatch;
    };
    // The rows sit on both sides of each limit: 13:00 on Tuesday is already closed, 14:00 on
    // Thursday is open again. Friday and Saturday at 13:00 show the daily hour without matches,
    // which leaves the round itself open, so the two flags differ there.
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
    // One minute before the start still belongs to the round begun a week earlier, on 31 December
    // at 14:00.
    EXPECT_EQ(campaign::roundStart(week(4, 13, 59)), week(4, 14) - 7 * kDay);
    // The club's own goals come first: a win scores 5, a draw 2 and a defeat 1.
    EXPECT_EQ(campaign::matchScore(2, 1), 5);
    EXPECT_EQ(campaign::matchScore(1, 1), 2);
    EXPECT_EQ(campaign::matchScore(0, 3), 1);
    const int classes[] = {1, 1, 2, 3, 3, 3, 4, 4, 4, 5};
    for (int c = 0; c <= 9; ++c) EXPECT_EQ(campaign::cardClass(c), classes[c]) << c;
}

TEST(StandInCampaignRules, RoadStepsOpenOneAfterAnotherThenStagesThenTheEliteGroup) {
    namespace campaign = standin::campaign;
    // The road has sixteen stages of six steps, in two groups: stages 1 to 8, then the elite
    // stages 9 to 16. A fresh state has just step 1 of stage 1 open.
    campaign::RoadState road;
    EXPECT_TRUE(campaign::isOpen(road, 1, 1));
    EXPECT_FALSE(campaign::isOpen(road, 1, 2));
    EXPECT_FALSE(campaign::isOpen(road, 2, 1));
    EXPECT_FALSE(campaign::isOpen(road, 9, 1));
    for (const auto& bad : {std::pair<int, int>{0, 1}, {17, 1}, {1, 0}, {1, 7}})
        EXPECT_FALSE(campaign::isOpen(road, bad.first, bad.second));
    // A win on a step not open changes nothing.
    campaign::recordWin(road, 1, 3, true);
    // The refused win was flagged perfect, so both the step count and the perfect list must stay
    // untouched.
    EXPECT_EQ(campaign::stepsWon(road, 1), 0);
    EXPECT_TRUE(road.perfect.empty());

    campaign::recordWin(road, 1, 1, false);
    campaign::recordWin(road, 1, 2, true);
    // The view's step counts the steps won at the current stage, not the step to play next. A
    // perfect win is listed as stage * 100 + step, so step 2 of stage 1 gives 102; step 1 was won
    // without the flag and is absent.
    standin::RoadView view = campaign::view(road);
    EXPECT_EQ(view.stage, 1);
    EXPECT_EQ(view.step, 2);
    EXPECT_DOUBLE_EQ(view.conquerRate[1], 2.0 / 6);
    EXPECT_EQ(view.perfect, std::vector<int>{102});
    // Steps already won can be played again.
    EXPECT_TRUE(campaign::isOpen(road, 1, 1));
    for (int step = 3; step <= 6; ++step) campaign::recordWin(road, 1, step, false);
    // The sixth win moves the view on to stage 2 with no step won there.
    EXPECT_EQ(campaign::view(road).stage, 2);
    EXPECT_EQ(campaign::view(road).step, 0);
    EXPECT_TRUE(campaign::isOpen(road, 1, 4));
    EXPECT_TRUE(campaign::isOpen(road, 2, 1));

    for (int stage = 2; stage <= 8; ++stage)
        for (int step = 1; step <= 6; ++step) campaign::recordWin(road, stage, step, false);
    // Stage 8 ends its group, so the view stays at 8 with six steps won instead of moving to 9.
    // The elite pair carries on from there, at stage 9 with no step won.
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
    // The six perfect wins of stage 16 join the 102 from the start.
    EXPECT_EQ(view.perfect.size(), 7u);
    EXPECT_DOUBLE_EQ(view.conquerRate[16], 1.0);
}

// A club with a chosen amount of honour, named templates for the player prizes and the road
// opponents of the preset file. withHonour is static because its result feeds the base
// constructor, before this object's own part exists.
struct StandInCampaign : StandInGame {
    explicit StandInCampaign(int honour = 300) : StandInGame(withHonour(honour)) {}
    static standin::StandInOptions withHonour(int honour) {
        standin::StandInOptions o = options(-1, false);
        o.honour = honour;
        o.templateNames = {{1001, "蒂亚戈·洛佩斯"}, {1002, "罗伯托·门德斯"}};
        o.roadOpponents = standin::roadOpponentsFromFile(testsupport::assetsDir() + "preset/road_team.sql");
        return o;
    }
    // The key goes out as a JSON number; the same digit sent as a string is refused.
    Json::Value exchange(int key) { return ask("p004", "{\"req\":" + std::to_string(key) + "}\n"); }
};

TEST_F(StandInCampaign, SigningUpPutsTheClubInAGroupOfTheRunningRound) {
    now = week(5, 15);
    newClub();
    // "m" tells whether the club is signed up, "a" whether it plays in a group now, and "ex" is 1
    // between two rounds.
    Json::Value group = ask("g004");
    EXPECT_EQ(0, json::getInt(group, "ex"));
    EXPECT_EQ(0, json::getInt(group, "m"));
    EXPECT_EQ(0, json::getInt(group, "a"));
    EXPECT_EQ(0, json::getInt(group, "g"));
    EXPECT_EQ(300, json::getInt(group, "h"));
    EXPECT_EQ(0, json::getInt(ask("g005"), "ret"));
    // A second sign-up is answered with 1 and leaves the first in force, as the group state read
    // next shows.
    EXPECT_EQ(1, json::getInt(ask("g005"), "ret"));
    group = ask("g004");
    EXPECT_EQ(1, json::getInt(group, "m"));
    EXPECT_EQ(1, json::getInt(group, "a"));
    EXPECT_GT(json::getInt(group, "g"), 0);
    EXPECT_EQ(0, json::getInt(group, "t"));
    // The -1 separates a club missing from the group's table from one listed with no points.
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
    // The sign-up made on Tuesday at 13:00, the first closed minute, takes effect when the round
    // starts on Thursday at 14:00, with no second g005.
    now = week(4, 14);
    const Json::Value group = ask("g004");
    EXPECT_EQ(0, json::getInt(group, "ex"));
    EXPECT_EQ(1, json::getInt(group, "a"));
}

// The honour is followed through the whole test: 300 - 10 - 60 - 50 - 150 leaves 30, and the last
// prize takes it to 0. Changing one price or the order of exchanges shifts each later balance.
TEST_F(StandInCampaign, PrizesOnlyBetweenRoundsAndForTheHonourTheyCost) {
    now = week(5, 15);
    newClub();
    const Json::Value running = exchange(7);
    EXPECT_EQ(3, json::getInt(running, "ret"));  // a round runs
    // A refusal names the prize asked for, with an empty message, as a grant does.
    EXPECT_EQ(7, json::getInt(running, "req"));
    EXPECT_TRUE(running["msg"].isString());
    now = week(3, 10);
    // Keys outside 1 to 9, a missing key and a key of the wrong type get the same 3 as a running
    // round, though the prizes are open by now.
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
    // The new offer goes to the end of the list, so the old size is its index.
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
    // An hstage of 8 with an hstep of 0 means that the elite group is still shut; it turns to 9
    // once stage 8 is complete.
    EXPECT_EQ(8, json::getInt(road, "hstage"));
    EXPECT_EQ(0, json::getInt(road, "hstep"));
    const Json::Value& rates = json::getObject(road, "conquerRate");
    // Stages without a win have a rate too, so the count is sixteen from the start. The members
    // are named by the stage number as text.
    ASSERT_EQ(16u, rates.size());
    for (int stage = 1; stage <= 16; ++stage)
        EXPECT_EQ(0.0, json::getDouble(rates, std::to_string(stage).c_str())) << stage;
    EXPECT_TRUE(json::getArray(road, "prefectGame").empty());
}

// A match request as the pre-match dialog sends it.
std::string matchBody(int type, int stage = 0, int step = 0) {
    // Type 5 is a group match and needs no stage or step; type 6 is a road match and names both.
    Json::Value body(Json::objectValue);
    body["gameBonus"] = 1;
    body["gameStyle"] = 2;
    body["gameType"] = type;
    body["stage"] = stage;
    body["step"] = step;
    return json::write(body);
}

// Plays group and road matches for a club without honour. A refused match answers with "ret" and a
// played one has no such member, so the tests check for it before they read goals or costs.
struct StandInCampaignMatches : StandInCampaign {
    StandInCampaignMatches() : StandInCampaign(0) {}
    Json::Value play(int type, int stage = 0, int step = 0) {
        return ask("g001", matchBody(type, stage, step));
    }
    // Lets the action points come back (one every five minutes, thirty at most).
    void rest() { now += 3 * 3600; }
    // Reads the club's points from a fresh g004 reply; -1 means that its group table does not list
    // the club.
    int ownPoints() {
        const Json::Value group = ask("g004");
        for (const Json::Value& r : json::getArray(group, "r"))
            if (json::getString(r, "c") == "晨星") return json::getInt(r, "s");
        return -1;
    }
};

TEST_F(StandInCampaignMatches, GroupMatchesCostPointsAndCouponsAndScore) {
    now = week(5, 15);
    newClub();
    // The refusals come in turn: 3 without a sign-up, 3 when signed up but between rounds, then 4
    // in the hour without matches.
    EXPECT_EQ(3, json::getInt(play(5), "ret"));  // not signed up
    ask("g005");
    now = week(3, 10);
    EXPECT_EQ(3, json::getInt(play(5), "ret"));  // between two rounds: in no group
    now = week(5, 13, 30);
    EXPECT_EQ(4, json::getInt(play(5), "ret"));  // no match from 13:00 to 14:00
    now = week(5, 15);
    // The clock stands still between the two readings, so no action point comes back and the
    // difference is exactly the match's cost of 7.
    const Json::Value before = ask("s001");
    const Json::Value match = play(5);
    ASSERT_FALSE(match.isMember("ret")) << json::write(match);
    EXPECT_EQ(5, json::getInt(match, "t"));
    for (const char* key : {"hs", "gs", "b", "gate", "bonus", "sbm", "sbc"})
        EXPECT_TRUE(match[key].isIntegral()) << key;
    EXPECT_FALSE(json::getString(match, "glog").empty());
    EXPECT_EQ(11u, json::getArray(match, "xpList").size());
    const Json::Value after = ask("s001");
    EXPECT_EQ(json::getInt(before, "actionPoint") - 7, json::getInt(after, "actionPoint"));
    // The match takes 10 coupon units and may pay some back in "sbc", so the reward has to be part
    // of the sum.
    EXPECT_EQ(json::getInt(before, "cash") - 10 + json::getInt(match, "sbc"), json::getInt(after, "cash"));
    const int hs = json::getInt(match, "hs"), gs = json::getInt(match, "gs");
    // The result is not fixed, so the expected score is worked out from the goals in the reply.
    const int score = hs > gs ? 5 : hs == gs ? 2 : 1;
    const Json::Value group = ask("g004");
    EXPECT_EQ(1, json::getInt(group, "t"));
    EXPECT_EQ(score, ownPoints());

    // A second match adds its score; a new round starts from nothing.
    const Json::Value second = play(5);
    ASSERT_FALSE(second.isMember("ret"));
    const int hs2 = json::getInt(second, "hs"), gs2 = json::getInt(second, "gs");
    EXPECT_EQ(score + (hs2 > gs2 ? 5 : hs2 == gs2 ? 2 : 1), ownPoints());
    EXPECT_EQ(2, json::getInt(ask("g004"), "t"));
    // This is one hour into the next round. The club's points must be 0 and not -1: the sign-up
    // carries over and the club is listed in a group again.
    now = week(4, 15) + 7 * kDay;
    EXPECT_EQ(0, json::getInt(ask("g004"), "t"));
    EXPECT_EQ(0, ownPoints());
}

TEST_F(StandInCampaignMatches, GroupMatchesNeedSevenPointsAndTenCouponUnits) {
    now = week(5, 15);
    newClub();
    ask("g005");
    // Thirty points: four matches, then two are left.
    int played = 0;
    // 30 - 4 * 7 leaves 2. The limit of ten ends the loop should matches stop costing points.
    // Coupons are no obstacle, as four matches take 40 of the 500 units.
    while (json::getInt(ask("s001"), "actionPoint") >= 7 && played < 10) {
        ASSERT_FALSE(play(5).isMember("ret"));
        ++played;
    }
    EXPECT_EQ(4, played);
    EXPECT_EQ(1, json::getInt(play(5), "ret"));
}

TEST_F(StandInCampaignMatches, GroupMatchesNeedTenCouponUnits) {
    now = week(5, 15);
    newClub();
    ask("g005");
    // The 500 units of a new club go on a squad place.
    EXPECT_EQ(0, json::getInt(ask("s019"), "ret"));
    EXPECT_EQ(0, json::getInt(ask("s001"), "cash"));
    // The action points are still full here, so the 6 can only come from the empty coupon balance;
    // too few action points would give 1.
    EXPECT_EQ(6, json::getInt(play(5), "ret"));
}

TEST_F(StandInCampaignMatches, RoadWinsOpenTheNextStepsStagesAndTheEliteGroup) {
    newClub();
    // The first two are real steps that are not open yet; the other three lie outside stages 1 to
    // 16 or steps 1 to 6. All get the same 3.
    EXPECT_EQ(3, json::getInt(play(6, 1, 2), "ret"));
    EXPECT_EQ(3, json::getInt(play(6, 2, 1), "ret"));
    EXPECT_EQ(3, json::getInt(play(6, 0, 1), "ret"));
    EXPECT_EQ(3, json::getInt(play(6, 17, 1), "ret"));
    EXPECT_EQ(3, json::getInt(play(6, 1, 7), "ret"));
    // The first step is won by any club; it costs the stage's six points.
    const int points = json::getInt(ask("s001"), "actionPoint");
    const Json::Value first = play(6, 1, 1);
    ASSERT_FALSE(first.isMember("ret")) << json::write(first);
    EXPECT_EQ(6, json::getInt(first, "t"));
    EXPECT_GT(json::getInt(first, "hs"), json::getInt(first, "gs"));
    EXPECT_EQ(points - 6, json::getInt(ask("s001"), "actionPoint"));
    EXPECT_EQ("钢铁竞技", json::getString(first, "gtn"));
    Json::Value road = ask("g006");
    EXPECT_EQ(1, json::getInt(road, "stage"));
    EXPECT_EQ(1, json::getInt(road, "step"));
    EXPECT_DOUBLE_EQ(1.0 / 6, json::getDouble(json::getObject(road, "conquerRate"), "1"));
    // A win without a goal against is perfect. The goals against may vary, so both outcomes are
    // provided for.
    const bool perfect = json::getInt(first, "gs") == 0;
    EXPECT_EQ(perfect ? 10 : 0, json::getInt(first, "pb"));
    EXPECT_EQ(perfect ? 1u : 0u, json::getArray(road, "prefectGame").size());

    // Every step until the elite group opens, then its first stage.
    int matches = 0;
    // Each pass plays the step that g006 shows as next, and a match not won leaves the same step
    // for the next pass. Forty-seven wins are still needed after the first; the limit of 2000 only
    // stops an endless run, and the checks after the loop then fail.
    while (json::getInt(ask("g006"), "hstage") == 8 && matches < 2000) {
        road = ask("g006");
        const int stage = json::getInt(road, "stage");
        const int step = std::min(6, json::getInt(road, "step") + 1);
        // Three hours are 36 steps of five minutes, enough to fill the thirty points before the
        // match.
        rest();
        const Json::Value m = play(6, stage, step);
        ASSERT_FALSE(m.isMember("ret")) << stage << "/" << step << " " << json::write(m);
        ++matches;
        // A perfect win pays its coupons and is listed.
        if (json::getInt(m, "hs") > json::getInt(m, "gs") && json::getInt(m, "gs") == 0) {
            EXPECT_EQ(10, json::getInt(m, "pb"));
            bool listed = false;
            const Json::Value now006 = ask("g006");
            // A perfect win at step 4 of stage 3, for example, must be listed as 304.
            for (const Json::Value& k : json::getArray(now006, "prefectGame"))
                listed |= k.asInt() == stage * 100 + step;
            EXPECT_TRUE(listed) << stage << "/" << step;
        } else {
            EXPECT_EQ(0, json::getInt(m, "pb"));
        }
    }
    road = ask("g006");
    EXPECT_EQ(8, json::getInt(road, "stage"));
    EXPECT_EQ(6, json::getInt(road, "step"));
    EXPECT_EQ(9, json::getInt(road, "hstage"));
    EXPECT_EQ(0, json::getInt(road, "hstep"));
    for (int stage = 1; stage <= 8; ++stage)
        EXPECT_DOUBLE_EQ(
            1.0, json::getDouble(json::getObject(road, "conquerRate"), std::to_string(stage).c_str()));
    // Passed steps can be played again; the elite group's first step is open, its second is not.
    rest();
    EXPECT_FALSE(play(6, 3, 2).isMember("ret"));
    rest();
    // The open elite group does not open its steps all at once: the second waits for the first to
    // be won.
    EXPECT_EQ(3, json::getInt(play(6, 9, 2), "ret"));
    EXPECT_FALSE(play(6, 9, 1).isMember("ret"));
}

TEST_F(StandInCampaignMatches, ARoadMatchNeedsTheStagesPoints) {
    // The clock is not moved, so no points come back and the loop ends: 30 points pay for five
    // matches. The assertion inside it matters as well, since a refused match that costs nothing
    // would keep the loop running for ever.
    newClub();
    // Spend the points on the first step (six each) until fewer than six are left.
    while (json::getInt(ask("s001"), "actionPoint") >= 6) ASSERT_FALSE(play(6, 1, 1).isMember("ret"));
    // The step itself is open, so the 1 stands for the missing points and not for a locked step,
    // which gives 3.
    EXPECT_EQ(1, json::getInt(play(6, 1, 1), "ret"));
}

}  // namespace
