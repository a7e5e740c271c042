// The stand-in's matches driven in-process: the refusals of "g001", a league match and what it
// changes, a whole season with its prizes and the next season, ranked and challenge matches, the
// challenge state of the day and the player refresh "t010" in both of its forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "tests/tools/StandInGame.h"
#include "tools/replies/MatchData.h"

namespace {

using toolstest::kDay;
using toolstest::kStart;
using toolstest::StandInGame;

constexpr int64_t kHour = 3600;
constexpr int64_t kWeek = 7 * kDay;
// kStart is a Thursday at 00:00 UTC; the club is made on the Friday after, at 01:00.
constexpr int64_t kFridayMorning = kStart + kDay + kHour;

// Every test gets a fresh club, made at a time when both ranked and challenge matches are open, so
// a refusal does not come from the hour unless the test moves the clock. Time stands still between
// requests: points come back and a new day begins just when a test changes `now`, directly or
// through `rest`. The exact sums checked below depend on that.
struct StandInMatch : StandInGame {
    StandInMatch() {
        // Set before `newClub`, because the game reads `now` through its clock when a request
        // comes in. The account and the club are therefore made at this time and not at kStart.
        now = kFridayMorning;
        uuid = newClub();
    }
    // The defaults make a request that is accepted for a league match (type 1) and a ranked match
    // (type 2). This overload hides the fixture's `body(key, value)`, which a test here would have
    // to call as `StandInGame::body`.
    static std::string body(int type, int bonus = 1, int style = 2) {
        return "{\"gameBonus\":" + std::to_string(bonus) + ",\"gameStyle\":" + std::to_string(style) +
               ",\"gameType\":" + std::to_string(type) + ",\"stage\":0,\"step\":0}\n";
    }
    // Level 0 asks for the low challenge and 1 for the high one. Each call sends its own "g003",
    // since "g001" accepts only the latest stamp. Build the body right before it is used, with no
    // other "g003" in between.
    std::string challengeBody(int level) {
        const int64_t stamp = json::getInt64(ask("g003"), "s");
        return "{\"gameBonus\":" + std::to_string(level) +
               ",\"gameStyle\":1,\"gameType\":3,\"stage\":0,\"stamp\":" + std::to_string(stamp) +
               ",\"step\":0}\n";
    }
    // The reply to a match that was played has no "ret", which reads as 0 here. So 0 means played,
    // and any other value is the reason for the refusal.
    int ret(const std::string& code, const std::string& requestBody) {
        return json::getInt(ask(code, requestBody), "ret");
    }
    // Lets the action points come back (one every 300 s).
    void rest(int points) { now += 300LL * points; }
    // Searches the whole "t001" list on each call, so the result is the player's state at that
    // moment. An unknown id gives a null value, whose fields then fail the comparisons of the
    // caller.
    Json::Value player(const std::string& id) {
        for (const Json::Value& p : ask("t001"))
            if (json::getString(p, "pid") == id) return p;
        return Json::Value();
    }
    // The slots are numbered from 1 but the result from 0: slot 9 is at index 8. Callers that
    // match the ids with slot numbers of a reply have to add the one back.
    std::vector<std::string> crew() {
        const Json::Value c = json::getObject(ask("t005"), "crew");
        std::vector<std::string> ids;
        for (int slot = 1; slot <= 11; ++slot)
            ids.push_back(json::getString(c, std::to_string(slot).c_str()));
        return ids;
    }
    std::string uuid;
};

TEST_F(StandInMatch, RefusalsOfTheMatchRequest) {
    // A request that is malformed or out of range gets 3, whichever field is at fault. The cases
    // go from a missing or unreadable body through the type, the bonus and the style to a style
    // sent as a string.
    EXPECT_EQ(3, ret("g001", "{}\n"));
    EXPECT_EQ(3, ret("g001", "not json\n"));
    EXPECT_EQ(3, ret("g001", body(5)));  // the group league and the road campaign are not played here
    EXPECT_EQ(3, ret("g001", body(6)));
    EXPECT_EQ(3, ret("g001", body(4)));
    EXPECT_EQ(3, ret("g001", body(1, 0)));
    EXPECT_EQ(3, ret("g001", body(1, 6)));
    EXPECT_EQ(3, ret("g001", body(1, 1, 5)));
    EXPECT_EQ(3, ret("g001", R"({"gameBonus":1,"gameStyle":"2","gameType":1,"stage":0,"step":0})"));
    // A challenge needs the stamp of the last "g003".
    EXPECT_EQ(3, ret("g001", R"({"gameBonus":1,"gameStyle":1,"gameType":3,"stage":0,"step":0})"));
    const int64_t stamp = json::getInt64(ask("g003"), "s");
    EXPECT_EQ(3, ret("g001", "{\"gameBonus\":1,\"gameStyle\":1,\"gameType\":3,\"stage\":0,\"stamp\":" +
                                 std::to_string(stamp + 1) + ",\"step\":0}"));
    // Here the stamp is the right one and gameBonus is out of range: a challenge takes 0 or 1,
    // while a league match also takes 2.
    EXPECT_EQ(3, ret("g001", "{\"gameBonus\":2,\"gameStyle\":1,\"gameType\":3,\"stage\":0,\"stamp\":" +
                                 std::to_string(stamp) + ",\"step\":0}"));
    // Nothing refused changed the club.
    EXPECT_EQ(30, json::getInt(ask("s001"), "actionPoint"));
}

TEST_F(StandInMatch, ClosedHoursOnTheServersClock) {
    // `at` counts seconds from Thursday 00:00 UTC. The two results are the expected "ret" of a
    // ranked match and of a low challenge at that time, 4 meaning closed. The pairs sit on both
    // sides of each limit: ranked opens on Thursday at 04:00, and the challenges stay closed from
    // 23:00 across midnight until 01:00. Wednesday 02:00 shows that the ranked closure is not a
    // daily one.
    struct Case {
        int64_t at;
        int ranked, challenge;
    };
    // Times of the weeks after the club's first, each a week later (the points come back).
    const Case cases[] = {
        {3 * kHour + 59 * 60, 4, 0},   // Thursday 03:59
        {4 * kHour, 0, 0},             // Thursday 04:00
        {23 * kHour, 0, 4},            // Thursday 23:00
        {kDay, 0, 4},                  // Friday 00:00
        {kDay + 59 * 60, 0, 4},        // Friday 00:59
        {kDay + kHour, 0, 0},          // Friday 01:00
        {6 * kDay + 2 * kHour, 0, 0},  // Wednesday 02:00
    };
    int week = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        // The first case is kStart plus 7 days plus 03:59. A step of whole weeks keeps the
        // weekday, and brings back far more than the 23 points that a ranked match (8) and a low
        // challenge (15) cost together. Thus neither the points nor the daily limits can cause a
        // refusal here.
        now = kStart + kWeek * ++week + c.at;
        EXPECT_EQ(c.ranked, ret("g001", body(2)));
        EXPECT_EQ(c.challenge, ret("g001", challengeBody(0)));
    }
}

TEST_F(StandInMatch, TooFewActionPointsAndTheDailyLimits) {
    // 30 points: three high challenges would cost 90, so the points run out before the limit.
    EXPECT_EQ(0, json::getInt(ask("g001", challengeBody(1)), "ret"));
    // The first high challenge took all 30 points, so this one gets 1, the answer for too few
    // points.
    EXPECT_EQ(1, ret("g001", challengeBody(1)));
    rest(30);
    EXPECT_EQ(0, ret("g001", challengeBody(1)));
    rest(30);
    EXPECT_EQ(0, ret("g001", challengeBody(1)));
    rest(30);
    // The points are back, so the refusal is now 5, the daily limit of three high challenges. The
    // refused attempt for lack of points did not count towards it.
    EXPECT_EQ(5, ret("g001", challengeBody(1)));
    const Json::Value today = ask("g003");
    // The high and the low challenges are counted apart: three of the one leave all five of the
    // other.
    EXPECT_EQ(3, json::getInt(today, "rht"));
    EXPECT_EQ(0, json::getInt(today, "rlt"));
    EXPECT_EQ(30, json::getInt(today, "hapf"));
    EXPECT_EQ(15, json::getInt(today, "lapf"));
    for (int i = 0; i < 5; ++i) {
        // Brings back the price of one low challenge, 75 minutes. With the three rests of 30
        // points before, the clock goes from 01:00 to 16:00 by the last attempt, so it stays
        // within one day and before the closing at 23:00.
        rest(15);
        EXPECT_EQ(0, ret("g001", challengeBody(0))) << i;
    }
    rest(15);
    EXPECT_EQ(5, ret("g001", challengeBody(0)));
    // The next day starts again.
    now += kDay;
    const Json::Value tomorrow = ask("g003");
    EXPECT_EQ(0, json::getInt(tomorrow, "rht"));
    EXPECT_EQ(0, json::getInt(tomorrow, "rlt"));
    EXPECT_EQ(0, ret("g001", challengeBody(0)));
}

TEST_F(StandInMatch, ALeagueMatchIsTheNextFixtureAndChangesTheClub) {
    const Json::Value before = ask("s001");
    const Json::Value schedule = ask("g002");
    const std::string opponent = json::asString(json::getArray(schedule, "schedule")[0]);
    // Looked up before the match, while the opponent is still the first fixture. The tens digit of
    // this code is its formation, so a code ending in 42 means formation 4.
    const int code = json::getInt(json::getObject(schedule, "p"), opponent.c_str());
    const std::vector<std::string> eleven = crew();
    // The state before the match has to be taken now, since `player` reads the live list and the
    // checks at the end compare against it.
    std::map<std::string, Json::Value> players;
    for (const std::string& id : eleven) players[id] = player(id);

    const Json::Value r = ask("g001", body(1, 2, 3));
    EXPECT_FALSE(r.isMember("ret"));
    EXPECT_EQ(1, json::getInt(r, "t"));
    EXPECT_EQ(opponent, json::getString(r, "gtn"));
    const int hs = json::getInt(r, "hs"), gs = json::getInt(r, "gs");
    // 91 ball values, the goals in minute order with one scorer slot per own goal.
    const std::vector<std::string> balls = Global::split(json::getString(r, "glog"), ",");
    ASSERT_EQ(91u, balls.size());
    for (const std::string& b : balls) EXPECT_TRUE(std::stoi(b) >= 0 && std::stoi(b) <= 100) << b;
    const std::vector<std::string> goals = Global::split(json::getString(r, "golog"), ";");
    ASSERT_EQ(static_cast<size_t>(hs + gs), goals.size());
    // `own` counts the goals of the club itself, marked by a side of "0". `last` starts at 0, so
    // the first goal falls in minute 1 or later and no two goals share a minute.
    int own = 0, last = 0;
    for (const std::string& g : goals) {
        const std::vector<std::string> parts = Global::split(g, ",");
        // An ASSERT, because parts[1] is read below and must exist.
        ASSERT_EQ(2u, parts.size());
        own += parts[0] == "0";
        EXPECT_GT(std::stoi(parts[1]), last);
        last = std::stoi(parts[1]);
    }
    EXPECT_EQ(hs, own);
    ASSERT_EQ(static_cast<Json::ArrayIndex>(hs), json::getArray(r, "gps").size());
    for (const Json::Value& slot : json::getArray(r, "gps"))
        EXPECT_TRUE(slot.asInt() >= 1 && slot.asInt() <= 10);
    // The opponent's line-up follows its formation digit.
    const standin::FormationRows rows = standin::formationRows((code / 10) % 10);
    EXPECT_EQ(static_cast<Json::ArrayIndex>(rows.forwards), json::getArray(r, "gn1").size());
    EXPECT_EQ(static_cast<Json::ArrayIndex>(rows.midfielders), json::getArray(r, "gn2").size());
    EXPECT_EQ(static_cast<Json::ArrayIndex>(rows.defenders), json::getArray(r, "gn3").size());
    EXPECT_FALSE(json::getString(r, "gn4").empty());
    ASSERT_EQ(11u, json::getArray(r, "xpList").size());
    EXPECT_TRUE(json::getInt(r, "b") >= 60 && json::getInt(r, "b") <= 140);
    EXPECT_TRUE(json::getInt(r, "flag") >= 1 && json::getInt(r, "flag") <= 30);
    EXPECT_FALSE(json::getString(r, "f").empty());
    EXPECT_EQ(0, json::getInt(r, "sbm"));
    EXPECT_EQ(0, json::getInt(r, "sbc"));
    const int bonus = json::getInt(r, "bonus");
    // The result bonus for gameBonus 2; a defeat costs money, so the sum checked below can be
    // lower than the gate alone would make it.
    EXPECT_EQ(hs > gs ? 300 : hs == gs ? 50 : -100, bonus);

    const Json::Value after = ask("s001");
    EXPECT_EQ(json::getInt(before, "actionPoint") - 3, json::getInt(after, "actionPoint"));
    EXPECT_EQ(json::getInt(before, "money") + json::getInt(r, "gate") + bonus, json::getInt(after, "money"));
    EXPECT_EQ(1, json::getInt(after, "leagueGameTimes"));
    EXPECT_EQ(hs, json::getInt(after, "leagueGoalTimes"));
    EXPECT_EQ(hs > gs ? 1 : 0, json::getInt(after, "leagueWinTimes"));

    // The fixture is now a result, the table counts it.
    const Json::Value table = ask("g002");
    ASSERT_EQ(1u, json::getArray(table, "result").size());
    const Json::Value& played = json::getArray(table, "result")[0];
    EXPECT_EQ(opponent, json::getString(played, "guestClubName"));
    EXPECT_EQ(hs, json::getInt(played, "h"));
    EXPECT_EQ(gs, json::getInt(played, "g"));
    EXPECT_EQ(17u, json::getArray(table, "schedule").size());
    EXPECT_EQ(1, json::getInt(json::getObject(table, "roundCount"), "player"));
    EXPECT_EQ(1, json::getInt(json::getObject(table, "roundCount"), opponent.c_str()));

    // The starters played, gained their experience and scored their goals.
    std::map<int, int> scored;
    // A scorer's slot is listed once per goal: slots 9, 9, 10 give scored[9] = 2 and scored[10] =
    // 1. Slots that did not score read as 0 from the map.
    for (const Json::Value& slot : json::getArray(r, "gps")) ++scored[slot.asInt()];
    for (size_t slot = 0; slot < eleven.size(); ++slot) {
        // This local `now` hides the fixture's clock inside the loop. `player` still works with
        // the clock.
        const Json::Value now = player(eleven[slot]);
        const Json::Value& was = players[eleven[slot]];
        const int gained = json::getArray(r, "xpList")[static_cast<Json::ArrayIndex>(slot)].asInt();
        EXPECT_EQ(json::getInt(was, "e") + gained, json::getInt(now, "e"));
        EXPECT_EQ(standin::levelForExperience(json::getInt(now, "e")), json::getInt(now, "pl"));
        EXPECT_EQ(json::getInt(was, "pts") + 1, json::getInt(now, "pts"));
        EXPECT_EQ(json::getInt(was, "gc") + scored[static_cast<int>(slot) + 1], json::getInt(now, "gc"));
    }
}

TEST_F(StandInMatch, AWholeSeasonEndsWithItsPrizesAndStartsTheNext) {
    const int offers = static_cast<int>(json::getArray(ask("s012"), "transferList").size());
    int cash = json::getInt(ask("s001"), "cash");
    Json::Value last;
    for (int fixture = 1; fixture <= 18; ++fixture) {
        // Returns more than the 3 points a league match costs. Eighteen rests of 50 minutes make
        // 15 hours, so the whole season is played on one day.
        rest(10);
        last = ask("g001", body(1));
        ASSERT_FALSE(last.isMember("ret")) << fixture;
        if (fixture < 18) {
            EXPECT_EQ(0, json::getInt(last, "sbc")) << fixture;
            EXPECT_FALSE(last.isMember("l")) << fixture;
            EXPECT_FALSE(last.isMember("p")) << fixture;
        }
    }
    const int place = json::getInt(last, "l");
    EXPECT_TRUE(place >= 1 && place <= 10) << place;  // level 1: no relegation
    EXPECT_GE(json::getInt(last, "sbc"), 1);
    // The prizes fall with the place: first gets 20 cash and 1000 money, tenth gets 2 and 100. The
    // other seventeen matches leave the cash as it was, so it has to grow by exactly this prize.
    EXPECT_EQ((11 - place) * 2, json::getInt(last, "sbc"));
    EXPECT_EQ((11 - place) * 100, json::getInt(last, "sbm"));
    EXPECT_EQ(cash + json::getInt(last, "sbc"), json::getInt(ask("s001"), "cash"));
    const Json::Value& newcomer = json::getObject(last, "p");
    ASSERT_FALSE(json::getString(newcomer, "n").empty());
    const Json::Value list = json::getArray(ask("s012"), "transferList");
    // The newcomer is added at the end and the earlier offers stay. The ASSERT also guards the
    // index `size() - 1` below, which would wrap around on an empty list.
    ASSERT_EQ(static_cast<Json::ArrayIndex>(offers + 1), list.size());
    EXPECT_EQ(json::getString(newcomer, "n"), json::getString(list[list.size() - 1], "pn"));
    EXPECT_EQ("0", json::getString(list[list.size() - 1], "prid"));
    EXPECT_EQ(json::getInt(newcomer, "c"), json::getInt(list[list.size() - 1], "c"));
    // The first two places move up from level 1 to 2, the others stay. The count of league matches
    // on the next line is not reset with the season.
    EXPECT_EQ(place <= 2 ? 2 : 1, json::getInt(ask("s001"), "gameLevel"));
    EXPECT_EQ(18, json::getInt(ask("s001"), "leagueGameTimes"));

    // A new season: no results, eighteen fixtures, a table of zeros.
    const Json::Value next = ask("g002");
    EXPECT_TRUE(json::getArray(next, "result").empty());
    EXPECT_EQ(18u, json::getArray(next, "schedule").size());
    EXPECT_EQ(0, json::getInt(json::getObject(next, "scoreboard"), "player"));
    rest(10);
    const Json::Value opener = ask("g001", body(1));
    EXPECT_EQ(json::asString(json::getArray(next, "schedule")[0]), json::getString(opener, "gtn"));
    EXPECT_EQ(0, json::getInt(opener, "sbc"));
}

TEST_F(StandInMatch, RankedMatchesMoveTheRankAndPayTheDailyRewardOnce) {
    const Json::Value before = ask("s001");
    const Json::Value first = ask("g001", body(2));
    ASSERT_FALSE(first.isMember("ret"));
    EXPECT_EQ(2, json::getInt(first, "t"));
    const int hs = json::getInt(first, "hs"), gs = json::getInt(first, "gs");
    // A win raises the rank by 12 to 20, a draw leaves it, and a defeat lowers it by 8 to 15.
    const int change = json::getInt(first, "pchange");
    if (hs > gs) {
        EXPECT_TRUE(change >= 12 && change <= 20) << change;
    } else if (hs == gs) {
        EXPECT_EQ(0, change);
    } else {
        EXPECT_TRUE(change <= -8 && change >= -15) << change;
    }
    // The daily reward depends on being the first ranked match of the day, not on the result. The
    // second match, 40 minutes later, pays 0, and the same hour on the next day pays 10 again.
    EXPECT_EQ(10, json::getInt(first, "pb"));
    const Json::Value after = ask("s001");
    EXPECT_EQ(json::getInt(before, "pvpRank") + change, json::getInt(after, "pvpRank"));
    EXPECT_EQ(json::getInt(before, "cash") + 10, json::getInt(after, "cash"));
    EXPECT_EQ(json::getInt(before, "actionPoint") - 8, json::getInt(after, "actionPoint"));
    EXPECT_EQ(1, json::getInt(after, "pvpGameTimes"));
    rest(8);
    EXPECT_EQ(0, json::getInt(ask("g001", body(2)), "pb"));
    now += kDay;
    EXPECT_EQ(10, json::getInt(ask("g001", body(2)), "pb"));
}

TEST_F(StandInMatch, AChallengeWinPaysItsPrize) {
    // The result of a match is not fixed, so each attempt is checked for whichever outcome it has.
    // Five is the daily limit of low challenges, and the rests of 2.5 hours end at 13:30, well
    // before the closing hour.
    for (int attempt = 0; attempt < 5; ++attempt) {
        rest(30);
        // The prize is read from this reply, while the stamp sent comes from the later "g003" that
        // `challengeBody` makes.
        const Json::Value bonusOf = json::getObject(ask("g003"), "lowEndBonus");
        const Json::Value cashBefore = ask("s001");
        const Json::Value r = ask("g001", challengeBody(0));
        ASSERT_FALSE(r.isMember("ret"));
        EXPECT_EQ(3, json::getInt(r, "t"));
        EXPECT_EQ("松岭体育", json::getString(r, "gtn"));
        // A draw counts as not won and pays nothing. The experience check below works both ways:
        // after a win each starter gains at least the prize's "xp", otherwise each gains less.
        const bool won = json::getInt(r, "hs") > json::getInt(r, "gs");
        EXPECT_EQ(won ? json::getInt(bonusOf, "money") : 0, json::getInt(r, "sbm"));
        EXPECT_EQ(won ? json::getInt(bonusOf, "cash") : 0, json::getInt(r, "sbc"));
        EXPECT_EQ(json::getInt(cashBefore, "cash") + json::getInt(r, "sbc"),
                  json::getInt(ask("s001"), "cash"));
        for (const Json::Value& gain : json::getArray(r, "xpList"))
            EXPECT_EQ(won, gain.asInt() >= json::getInt(bonusOf, "xp")) << gain.asInt();
    }
}

TEST_F(StandInMatch, PlayerRefreshInBothForms) {
    // The ids are taken from slots 1 and 4. The reply has to keep the order of the request and
    // leave out an id that is not found, so the third form also gives two players.
    const std::vector<std::string> eleven = crew();
    const std::string forms[] = {
        "[\"" + eleven[0] + "\",\"" + eleven[3] + "\"]\n",
        "['" + eleven[0] + "','" + eleven[3] + "']",
        "['" + eleven[0] + "', 'nobody', '" + eleven[3] + "']\n",
    };
    for (const std::string& form : forms) {
        SCOPED_TRACE(form);
        const Json::Value r = ask("t010", form);
        ASSERT_TRUE(r.isArray());
        ASSERT_EQ(2u, r.size());
        EXPECT_EQ(eleven[0], json::getString(r[0], "pid"));
        EXPECT_EQ(eleven[3], json::getString(r[1], "pid"));
        const Json::Value full = player(eleven[3]);
        for (const char* key : {"pl", "o", "d", "e"})
            EXPECT_EQ(json::getInt(full, key), json::getInt(r[1], key)) << key;
        EXPECT_DOUBLE_EQ(json::getDouble(full, "sl"), json::getDouble(r[1], "sl"));
        // JsonCpp returns member names in sorted order, so the list is alphabetical. Comparing all
        // of it also catches a field added to the short form.
        EXPECT_EQ(std::vector<std::string>({"d", "e", "o", "pid", "pl", "sl"}), r[1].getMemberNames());
    }
    // A body that is not a list of quoted ids gets an empty array instead of a refusal code: a
    // missing bracket, bare words, an object, numbers, a stray quote or no body at all.
    for (const char* bad : {"['a','b'", "[a,b]", "{}", "[1,2]", "['a'',b']", ""}) {
        const Json::Value r = ask("t010", bad);
        EXPECT_TRUE(r.isArray() && r.empty()) << bad;
    }
}

}  // namespace
