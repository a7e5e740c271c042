// The match result reply "g001" end to end: delivered by the game-server double, applied to the club,
// the schedule and the players, its follow-up requests read back from the wire, its script read back
// from the config store.
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "data/CardDao.h"
#include "data/ConfigDao.h"
#include "data/MatchupDao.h"
#include "net/MatchupCommand.h"
#include "tests/support/Fixture.h"

namespace {

// One config key per match type that has a script: types 1, 2, 3, 5 and 6 in this order. Types 0
// and 4 store none. The tests walk the whole list to prove that a script went under its own key
// and no other.
const char* const kScriptKeys[] = {"pve_json", "pvp_json", "challenge_json", "group_json", "road_json"};

// Gives each test the same club, eleven cards, one played and one open fixture, and random numbers
// it can script. A test changes single members of the league win reply and then compares the club,
// the tables, the stored script and the request lines with what the change should cause.
class MatchResultTest : public testsupport::ProcessLinkTest {
protected:
    void SetUp() override {
        ProcessLinkTest::SetUp();
        // A fixed start lets the league win test bound the random seed from below and tie the next
        // update time to it.
        engine::Clock::setSeconds(1800000000);
        // Shared with Random, so a test can queue draws in `values` before a delivery and read
        // `seeds` after it.
        random = std::make_shared<testsupport::ScriptedRandom>();
        Random::setSource(random);
        clubInfo = Json::Value(Json::objectValue);
        clubInfo["clubName"] = "我的球队";
        clubInfo["gameLevel"] = 3;
        // The points start full, at 10 of 10. That matters for the update time: spending from a
        // full stock starts a new countdown, while spending from a partly used one leaves
        // nextUpdateTime at its 5.
        clubInfo["actionPoint"] = 10;
        clubInfo["actionPointMax"] = 10;
        clubInfo["nextUpdateTime"] = 5;
        clubInfo["money"] = 1000;
        clubInfo["cash"] = 50;
        clubInfo["usedFormation"] = 0;
        clubInfo["leagueWinTimes"] = 4;
        clubInfo["pveWinningStreak"] = 2;
        clubInfo["pveLosingStreak"] = 1;
        noSponsorDue();
        saveSquad(11);
        // The finished fixture stands before the open one so that the tests can see that a result
        // goes to the open row and leaves the earlier one untouched.
        Schedule played;
        played.enemy = "老对手";
        played.result = "1:0";
        played.isWin = 1;
        MatchupDao::saveSchedule(&played);
        Schedule next;
        next.enemy = "对手";
        next.result = "未赛";
        MatchupDao::saveSchedule(&next);
    }

    // Markers above anything reached: no milestone is due.
    static void noSponsorDue() {
        for (const char* type : {"601", "602", "603", "604", "605", "606"}) status["ms"][type] = 99;
    }

    // Cards p1..pN in slots 1..N: p2 and p5 are a few points short of level 8, the others at level 4.
    static void saveSquad(int count) {
        // Maps the slot number, as text, to a player id. The slots decide which player a gain or a
        // goal in the reply belongs to.
        Json::Value crew(Json::objectValue);
        for (int i = 1; i <= count; ++i) {
            Card c;
            c.playerID = "p" + std::to_string(i);
            c.playerName = "球员" + std::to_string(i);
            // With the gains of the league win, p2 reaches 1000 + 24 = 1024 and p5 reaches 1020 +
            // 10 = 1030, both enough for level 8. The rest go from 200 to 205 and stay at level 4.
            c.experience = i == 2 ? 1000 : i == 5 ? 1020 : 200;
            c.playerLevel = i == 2 || i == 5 ? 7 : 4;
            // Gives 2, 4, 4 and 1 players at positions 1 to 4, so the keeper is p11. A squad of
            // eight has nobody at position 4.
            c.position = i <= 2 ? 1 : i <= 6 ? 2 : i <= 10 ? 3 : 4;
            CardDao::saveCard(&c);
            crew[std::to_string(i)] = "p" + std::to_string(i);
        }
        ConfigDao::setString("crew", json::write(crew));
    }

    // Builds a comma-separated log whose value at minute i is 60 + i % 30. Minute 44 gives 74,
    // minute 89 gives 89 and minute 90 starts again at 60, so a value in the script shows which
    // minute it came from.
    static std::string glog(int minutes) {
        std::string text;
        for (int i = 0; i < minutes; ++i) text += (i ? "," : "") + std::to_string(60 + i % 30);
        return text;
    }

    // A league win 2:1 at home with the gains that lift p2 and p5 to level 8.
    static Json::Value leagueWin() {
        // "gps" names the slots of the own scorers in order, here 1 and 3, and "golog" lists goals
        // as side,minute with 0 for the own side. The two entries with side 0 therefore take p1
        // and p3, and the entry with side 1 needs a name drawn from the opponent's lists.
        Json::Value r(Json::objectValue);
        r["t"] = 1;
        r["hs"] = 2;
        r["gs"] = 1;
        r["gate"] = 100;
        r["bonus"] = 20;
        r["sbm"] = 0;
        r["sbc"] = 0;
        r["b"] = 160;
        for (int gain : {5, 24, 5, 5, 10, 5, 5, 5, 5, 5, 5}) r["xpList"].append(gain);
        r["gps"].append(1);
        r["gps"].append(3);
        for (const char* n : {"敌锋一", "敌锋二"}) r["gn1"].append(n);
        for (const char* n : {"敌中一", "敌中二", "敌中三", "敌中四"}) r["gn2"].append(n);
        for (const char* n : {"敌卫一", "敌卫二", "敌卫三", "敌卫四"}) r["gn3"].append(n);
        r["gn4"] = "敌门将";
        r["glog"] = glog(95);
        r["golog"] = "0,10;1,44;0,88";
        r["gtn"] = "对手";
        r["flag"] = 3;
        r["f"] = "u99";
        return r;
    }

    static CardRef card(const std::string& id) { return CardDao::getCardById(id); }
    // Returns a null value when nothing usable is stored, so callers tell a stored script from an
    // absent one with isObject().
    static Json::Value script(const char* key) {
        Json::Value s;
        json::parse(ConfigDao::getStringForKey(key), s);
        return s;
    }
    // An absent key and one cleared to "" both count as no script, as both read back empty.
    static bool noScriptStored() {
        for (const char* key : kScriptKeys) {
            if (!ConfigDao::getStringForKey(key).empty()) return false;
        }
        return true;
    }

    std::shared_ptr<testsupport::ScriptedRandom> random;
};

// Follows one complete result through club, fixtures, cards, requests and script. It pumps the
// frames itself instead of using deliverAwaited, because it has to look into the config store in
// the very frame in which the result code changes.
TEST_F(MatchResultTest, LeagueWinAppliesTheMatchAndStoresItsScriptBeforeTheResultCode) {
    // Stoppage counts fit 2 and extra 3, their walks, then the opponent's goal: a defender (8000),
    // the sixth of them (5), moved into stoppage (499) onto its second entry (1); the last own goal
    // is not moved (500).
    random->values = {1, 2, 15, 3, 10, 0, 19, 8000, 5, 499, 1, 500};
    // Marks the code as awaited; the predicate below takes any other value as the sign that the
    // handler has finished.
    RET["g001"] = -1;
    ASSERT_TRUE(server->push(testsupport::replies::line("g001", leagueWin())));
    // The pre-match dialog's check: the moment it sees the code, the script must be there.
    std::string seenScript;
    ASSERT_TRUE(testsupport::pumpUntil(
        [&] {
            if (RET["g001"] == -1) return false;
            // Read at once, within the same check that saw the code. A script stored after the
            // code would still be absent here, although a later read would find it.
            seenScript = ConfigDao::getStringForKey("pve_json");
            return true;
        },
        60, server.get()));
    EXPECT_EQ(RET["g001"], 0);
    ASSERT_FALSE(seenScript.empty());

    // Only the player refresh follows, naming the two who levelled up.
    EXPECT_EQ(requestsAfter(1), (std::vector<std::string>{"t010[\"p2\",\"p5\"]"}));

    EXPECT_EQ(clubInfo["actionPoint"].asInt(), 6);  // level 3 costs 4
    // The club was at its maximum of 10 points before the charge, so the countdown restarts: the
    // seed plus 300 replaces the 5 from the set-up.
    ASSERT_EQ(random->seeds.size(), 1u);
    EXPECT_EQ(clubInfo["nextUpdateTime"].asInt64(), random->seeds[0] + 300);
    EXPECT_GE(random->seeds[0], 1800000000);
    // 1000 + 100 from "gate" + 20 from "bonus", with "sbm" at 0.
    EXPECT_EQ(clubInfo["money"].asInt(), 1120);
    EXPECT_EQ(clubInfo["cash"].asInt(), 50);
    // The set-up never stores this counter or the goal counter, so both have to start from an
    // absent member, which counts as 0.
    EXPECT_EQ(clubInfo["leagueGameTimes"].asInt(), 1);
    EXPECT_EQ(clubInfo["leagueGoalTimes"].asInt(), 2);
    EXPECT_EQ(clubInfo["leagueWinTimes"].asInt(), 5);
    EXPECT_EQ(clubInfo["pveWinningStreak"].asInt(), 3);
    EXPECT_EQ(clubInfo["pveLosingStreak"].asInt(), 0);
    EXPECT_EQ(status["lastGameLevel"].asInt(), 3);
    EXPECT_EQ(status["schedule_init"].asInt(), 2);
    EXPECT_FALSE(status.isMember("isTansferInit"));
    // The played row keeps its values and the open one takes the win as 1; a defeat is stored as
    // 3.
    EXPECT_EQ(rawQuery("SELECT result || '/' || isWin FROM schedule ORDER BY id"),
              (std::vector<std::string>{"1:0/1", "x:x/1"}));

    // Players: one more match each, goals for p1 and p3, experience written unless the level moved.
    const CardRef p1 = card("p1");
    const CardRef p2 = card("p2");
    const CardRef p3 = card("p3");
    ASSERT_TRUE(p1 && p2 && p3);
    EXPECT_EQ(p1->playedTimes, 1);
    EXPECT_EQ(p1->goalTimes, 1);
    EXPECT_EQ(p1->experience, 205);
    EXPECT_EQ(p2->goalTimes, 0);
    // Still 1000, not 1024: for a player who levels up the gain is not written here, and the
    // "t010" request names him instead. The match itself is counted all the same.
    EXPECT_EQ(p2->experience, 1000);
    EXPECT_EQ(p2->playedTimes, 1);
    EXPECT_EQ(p3->goalTimes, 1);
    EXPECT_EQ(rawQuery("SELECT sum(playedTimes) FROM card"), (std::vector<std::string>{"11"}));

    Json::Value s = script("pve_json");
    EXPECT_EQ(json::writeCompact(s) + "\n", seenScript);
    // The whole document as stored, byte for byte.
    std::ifstream golden(testsupport::sourceDir() + "/tests/net/league_win_script.golden.json",
                         std::ios::binary);
    // Without this check an unreadable file would show up below as a difference from an empty
    // text.
    ASSERT_TRUE(golden);
    EXPECT_EQ(seenScript, std::string(std::istreambuf_iterator<char>(golden), {}));
    // The raw lists are only material for the script; what is derived from them replaces them, and
    // they must not stay in the stored document.
    for (const char* raw : {"t", "gps", "gn1", "gn2", "gn3", "gn4", "glog", "golog", "xpList"})
        EXPECT_FALSE(s.isMember(raw)) << raw;
    // The reply carries 160, but the script holds 150.
    EXPECT_EQ(s["b"].asInt(), 150);
    EXPECT_EQ(s["fit"].asInt(), 2);
    EXPECT_EQ(s["xpAvg"].asInt(), 7);  // 79 / 11
    EXPECT_EQ(json::writeCompact(s["levelup"]), "[\"球员2\",\"球员5\"]");
    EXPECT_EQ(s["playerGk"].asString(), "球员11");
    // The sizes follow from the 2, 4, 4 and 1 players by position: 2 + 4 = 6, 4 + 4 = 8, and 10 is
    // everybody but the keeper.
    EXPECT_EQ(s["playerOffencer"].size(), 6u);
    EXPECT_EQ(s["playerDefencer"].size(), 8u);
    EXPECT_EQ(s["playerTeam"].size(), 10u);
    EXPECT_EQ(s["enemeyGk"].asString(), "敌门将");
    EXPECT_EQ(s["gtn"].asString(), "对手");
    EXPECT_FALSE(s.isMember("pveResult"));

    const Json::Value& process = s["process"];
    // The stoppage entries shift what follows them. Minutes 0 to 44 sit at their own index,
    // minutes 45 to 89 two further on and minutes from 90 on five further on, so minute 45 is
    // entry 47 and minute 90 is entry 95.
    ASSERT_EQ(process.size(), 100u);  // 95 minutes and 2 + 3 stoppage entries
    EXPECT_EQ(process[44]["b"].asInt(), 74);
    // Each stoppage value is the one before it plus the scripted draw less 10. The draws 15 and 3
    // give +5 and -7 here; after minute 89 the draws 10, 0 and 19 give 89, 79 and 88.
    EXPECT_EQ(process[45]["b"].asInt(), 79);  // 74 + 5
    EXPECT_EQ(process[46]["b"].asInt(), 72);  // 79 - 7
    EXPECT_EQ(process[47]["b"].asInt(), 75);  // minute 45
    EXPECT_EQ(process[91]["b"].asInt(), 89);  // minute 89
    EXPECT_EQ(process[92]["b"].asInt(), 89);
    EXPECT_EQ(process[93]["b"].asInt(), 79);
    EXPECT_EQ(process[94]["b"].asInt(), 88);
    EXPECT_EQ(process[95]["b"].asInt(), 60);  // minute 90
    // The numbers are positions in goalList. The goal of minute 10 keeps its index, the one of
    // minute 44 was moved to the second stoppage entry, 44 + 2 = 46, and the one of minute 88 lies
    // behind two stoppage entries, at 90.
    EXPECT_EQ(json::writeCompact(process[10]["goal"]), "[0]");
    EXPECT_EQ(json::writeCompact(process[46]["goal"]), "[1]");
    EXPECT_EQ(json::writeCompact(process[90]["goal"]), "[2]");

    const Json::Value& goals = s["goalList"];
    ASSERT_EQ(goals.size(), 3u);
    EXPECT_EQ(json::writeCompact(goals[0]), "{\"card\":\"球员1\",\"isPlayer\":true,\"pos\":0,\"time\":10}");
    // Draw 5 takes the sixth of the eight names in "gn2" and "gn3", the second defender. His "pos"
    // counts from 0 through all three lists: 2 + 4 + 1 = 7. The goal moved into stoppage is listed
    // at 45, not 44.
    EXPECT_EQ(json::writeCompact(goals[1]), "{\"card\":\"敌卫二\",\"isPlayer\":false,\"pos\":7,\"time\":45}");
    EXPECT_EQ(json::writeCompact(goals[2]), "{\"card\":\"球员3\",\"isPlayer\":true,\"pos\":2,\"time\":88}");
}

// Differs from the plain league win by a 0:1 score and by non-zero "sbc" and "sbm". The script
// then gains the season's record, and the schedule and the sponsors are requested before the
// players.
TEST_F(MatchResultTest, TheSeasonsLastLeagueMatchAddsItsRecordAndRefreshesScheduleAndSponsors) {
    Json::Value r = leagueWin();
    r["hs"] = 0;
    r["gs"] = 1;
    r["sbc"] = 3;
    r["sbm"] = 500;
    r["golog"] = "1,30";
    r["gps"] = Json::Value(Json::arrayValue);
    r["xpList"] = Json::Value(Json::arrayValue);  // nobody changes level
    random->values = {0, 0};                      // the refresh pool draws p1, then p2
    ASSERT_TRUE(deliverAwaited("g001", r));
    EXPECT_EQ(RET["g001"], 0);
    // The quotes tell the two player requests apart: single quotes for players drawn from the
    // refresh pool, double quotes for those who levelled up. With an empty gain list only the
    // drawn pair is sent.
    EXPECT_EQ(requestsAfter(3), (std::vector<std::string>{"g002{}", "x001{}", "t010['p1','p2']"}));

    Json::Value s = script("pve_json");
    // One win from the set-up's played fixture and one defeat from this match. The fixture must
    // therefore be written before the record is counted.
    EXPECT_EQ(s["pveResult"].asString(), "1胜0平1负");  // the match just lost counts
    EXPECT_TRUE(s["levelup"].isNull());
    // 1000 + 100 + 20 + 500, the last from "sbm"; the coupons below are 50 + 3 from "sbc".
    EXPECT_EQ(clubInfo["money"].asInt(), 1620);
    EXPECT_EQ(clubInfo["cash"].asInt(), 53);
    EXPECT_EQ(clubInfo["leagueLoseTimes"].asInt(), 1);
    EXPECT_EQ(clubInfo["pveWinningStreak"].asInt(), 0);
    EXPECT_EQ(clubInfo["pveLosingStreak"].asInt(), 2);
    EXPECT_EQ(rawQuery("SELECT result || '/' || isWin FROM schedule ORDER BY id"),
              (std::vector<std::string>{"1:0/1", "x:x/3"}));
}

// Runs all match types against one connection, resetting the state that a case depends on by hand.
// The cases also take the level and the stage outside their tables at both ends, where the charge
// must still be a defined number.
TEST_F(MatchResultTest, EachMatchTypeChargesItsCostAndSendsItsRequestsInOrder) {
    struct Case {
        const char* name;
        int t, hs, gs, sbc, pb, pchange;
        int lastStage, lastChallenge, gameLevel;
        // The drop is what the match costs in action points, and the cash change is the net of
        // rewards and costs. The group match gives 4 from "sbc" and still ends at -6, so it costs
        // 10; the road win gives 5 + 3 = 8.
        int actionPointDrop, cashChange;
        std::vector<std::string> requests;
        const char* key;  // nullptr: no script
    };
    const std::string refresh = "t010['p1','p2']";
    const Case cases[] = {
        {"league draw", 1, 1, 1, 0, 0, 0, 0, 0, 3, 4, 0, {refresh}, "pve_json"},
        {"league level past the table", 1, 0, 0, 0, 0, 0, 0, 0, 15, 8, 0, {refresh}, "pve_json"},
        {"league level below the table", 1, 0, 0, 0, 0, 0, 0, 0, -4, 0, 0, {refresh}, "pve_json"},
        {"ranked win keeps its rank", 2, 1, 0, 2, 5, 0, 0, 0, 3, 8, 2, {refresh}, "pvp_json"},
        {"ranked loss", 2, 0, 3, 0, 0, -3, 0, 0, 3, 8, 0, {refresh}, "pvp_json"},
        {"high challenge", 3, 1, 0, 0, 0, 0, 0, 1, 3, 30, 0, {"g003{}", refresh}, "challenge_json"},
        {"low challenge", 3, 0, 1, 0, 0, 0, 0, 2, 3, 15, 0, {"g003{}", refresh}, "challenge_json"},
        {"group", 5, 2, 2, 4, 0, 0, 0, 0, 3, 7, -6, {refresh}, "group_json"},
        {"road win on stage 8", 6, 3, 1, 5, 3, 0, 8, 0, 3, 10, 8, {"g006{}", "x001{}", refresh}, "road_json"},
        {"road loss, stage past the table", 6, 0, 1, 5, 0, 0, 99, 0, 3, 10, 5, {refresh}, "road_json"},
        {"road draw, stage below the table", 6, 1, 1, 0, 0, 0, -2, 0, 3, 0, 0, {refresh}, "road_json"},
        {"unknown type", 4, 1, 0, 2, 0, 0, 0, 0, 3, 0, 2, {refresh}, nullptr},
        {"no type", 0, 1, 0, 0, 0, 0, 0, 0, 3, 0, 0, {refresh}, nullptr},
    };
    // The server keeps the request lines of the whole test, so each case compares only those after
    // the ones already seen.
    size_t seen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without clearing, a script left by the previous case would look like one stored under a
        // wrong key.
        for (const char* key : kScriptKeys) ConfigDao::setString(key, "");
        CardDao::waitList.clear();
        random->values = {0, 0};
        clubInfo["gameLevel"] = c.gameLevel;
        // Below the maximum on purpose, and above the highest cost of 30, so the charge never
        // touches the update time and never runs out of points.
        clubInfo["actionPoint"] = 40;
        clubInfo["actionPointMax"] = 50;
        clubInfo["cash"] = 100;
        clubInfo["pvpRank"] = 20;
        status["last_stage"] = c.lastStage;
        status["lastChallengeMatchup"] = c.lastChallenge;
        // Different start values show which of the two counters moved: a last challenge of 1
        // raises "rht" from 1 to 2, another value raises "rlt" from 2 to 3.
        status["challenge_info"]["rht"] = 1;
        status["challenge_info"]["rlt"] = 2;
        Json::Value r = leagueWin();
        r["t"] = c.t;
        r["hs"] = c.hs;
        r["gs"] = c.gs;
        r["sbc"] = c.sbc;
        r["pb"] = c.pb;
        r["pchange"] = c.pchange;
        r["golog"] = "";
        r["xpList"] = Json::Value(Json::arrayValue);
        ASSERT_TRUE(deliverAwaited("g001", r));
        EXPECT_EQ(RET["g001"], 0);
        std::vector<std::string> all = requestsAfter(seen + c.requests.size());
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(seen), all.end()), c.requests);
        seen = all.size();
        EXPECT_EQ(clubInfo["actionPoint"].asInt(), 40 - c.actionPointDrop);
        EXPECT_EQ(clubInfo["nextUpdateTime"].asInt(), 5);  // the points were below their maximum
        EXPECT_EQ(clubInfo["cash"].asInt(), 100 + c.cashChange);
        EXPECT_EQ(clubInfo["pvpRank"].asInt(), 20 + c.pchange);
        EXPECT_EQ(status["challenge_info"]["rht"].asInt(), c.t == 3 && c.lastChallenge == 1 ? 2 : 1);
        EXPECT_EQ(status["challenge_info"]["rlt"].asInt(), c.t == 3 && c.lastChallenge != 1 ? 3 : 2);
        for (const char* key : kScriptKeys) {
            Json::Value s = script(key);
            // The null test has to come first, as a std::string must not be built from the null
            // key of the types without a script.
            EXPECT_EQ(c.key && std::string(key) == c.key, s.isObject()) << key;
            if (s.isObject()) {
                // Only the road match adds "pb" to the stored "sbc", giving 5 + 3 = 8. The ranked
                // win also carries a "pb" of 5, yet its script keeps 2.
                EXPECT_EQ(s["sbc"].asInt(), c.t == 6 && c.pb >= 1 ? c.sbc + c.pb : c.sbc);
            }
        }
        // A match type without a key must skip the write, not store its script under an empty key.
        EXPECT_EQ(rawQuery("SELECT count(*) FROM config WHERE key = ''"), (std::vector<std::string>{"0"}));
    }
}

// The mere presence of "ret" ends the handling, even when it is 0. The loop includes 0 because the
// result code then looks like that of an applied match, and only the untouched club and the absent
// script tell them apart.
TEST_F(MatchResultTest, ARefusedMatchOnlyStoresItsCode) {
    const Json::Value before = clubInfo;
    for (int ret : {5, 0}) {
        Json::Value r = leagueWin();
        r["ret"] = ret;
        ASSERT_TRUE(deliverAwaited("g001", r));
        EXPECT_EQ(RET["g001"], ret);
    }
    EXPECT_EQ(clubInfo, before);
    EXPECT_TRUE(noScriptStored());
    EXPECT_FALSE(status.isMember("lastGameLevel"));
    EXPECT_EQ(requestsAfter(0), std::vector<std::string>{});
}

// Fails once at the start of the handler and once near its end. The second case matters more: by
// then club, fixture and cards have been changed, and all of it has to be taken back together.
TEST_F(MatchResultTest, AValueOfTheWrongTypeLeavesTheCodeAtMinusOneAndStoresNoScript) {
    Json::Value early = leagueWin();
    early["hs"] = "2";
    EXPECT_FALSE(deliverAwaited("g001", early));
    EXPECT_EQ(RET["g001"], -1);
    EXPECT_EQ(clubInfo["actionPoint"].asInt(), 10);
    EXPECT_TRUE(noScriptStored());

    // Failing while the script is built, after the club, the fixture and the players were changed:
    // none of it is kept, no follow-up request goes out, no script is stored and the code stays -1.
    const Json::Value club = clubInfo;
    // Rows are compared as text in a fixed order, so a change to a single card's match count or
    // experience shows.
    const std::vector<std::string> cards =
        rawQuery("SELECT playerID || ':' || playedTimes || ':' || experience FROM card ORDER BY rowid");
    const std::vector<std::string> fixtures = rawQuery("SELECT result FROM schedule ORDER BY id");
    Json::Value late = leagueWin();
    // A number where the comma-separated text belongs; it is not read before the script is built.
    late["glog"] = 7;
    EXPECT_FALSE(deliverAwaited("g001", late));
    EXPECT_EQ(RET["g001"], -1);
    EXPECT_TRUE(noScriptStored());
    EXPECT_EQ(clubInfo, club);
    EXPECT_EQ(rawQuery("SELECT playerID || ':' || playedTimes || ':' || experience FROM card ORDER BY rowid"),
              cards);
    EXPECT_EQ(rawQuery("SELECT result FROM schedule ORDER BY id"), fixtures);
    EXPECT_FALSE(status.isMember("lastGameLevel"));
    EXPECT_EQ(requestsAfter(0), std::vector<std::string>{});
    EXPECT_TRUE(logsMention("g001"));
}

TEST_F(MatchResultTest, ARoadRewardOfTheWrongTypeChargesNothingAndAsksForNothing) {
    // The road's extra coupons belong to its own part of the result: a mistyped one ends the handler
    // there, before any point, gold or coupon moves, and the road refresh of the win is not sent.
    status["last_stage"] = 8;
    // The second reward has a valid "pb" and a mistyped "sbc", so it shows that the good value is
    // not credited on its own before the bad one is found.
    for (const char* reward : {R"({"pb":"3"})", R"({"pb":3,"sbc":"5"})"}) {
        SCOPED_TRACE(reward);
        Json::Value r = leagueWin();
        r["t"] = 6;
        const Json::Value change = testsupport::parsedJson(reward);
        // Lays the reward's members over the league win, which stays a 2:1 victory; on stage 8 a
        // road win would otherwise send "g006" and "x001".
        for (const std::string& key : change.getMemberNames()) r[key] = change[key];
        const Json::Value before = clubInfo;
        EXPECT_FALSE(deliverAwaited("g001", r));
        EXPECT_EQ(RET["g001"], -1);
        EXPECT_EQ(clubInfo["actionPoint"], before["actionPoint"]);
        EXPECT_EQ(clubInfo["money"], before["money"]);
        EXPECT_EQ(clubInfo["cash"], before["cash"]);
        EXPECT_TRUE(noScriptStored());
    }
    EXPECT_EQ(requestsAfter(0), std::vector<std::string>{});
}

TEST_F(MatchResultTest, ABallValueOfTheWrongTypeStopsBeforeThePlayersAndTheirRefresh) {
    Json::Value r = leagueWin();
    // The ball value as text, read before the cards are updated, so no player may have a match or
    // a goal added.
    r["b"] = "120";
    EXPECT_FALSE(deliverAwaited("g001", r));
    EXPECT_EQ(RET["g001"], -1);
    EXPECT_TRUE(noScriptStored());
    EXPECT_EQ(clubInfo["actionPoint"].asInt(), 10);  // the club part before it is not kept either
    EXPECT_EQ(rawQuery("SELECT sum(playedTimes) || '/' || sum(goalTimes) FROM card"),
              (std::vector<std::string>{"0/0"}));
    EXPECT_EQ(requestsAfter(0), std::vector<std::string>{});
}

// Every change here makes the reply's lists disagree with each other or with the squad. The
// handler must still finish with code 0 and list each goal of "golog", even when it has no scorer,
// no name or no valid minute for it.
TEST_F(MatchResultTest, ShortAndInconsistentRepliesStillGiveAScript) {
    struct Case {
        const char* name;
        int squad;
        std::function<void(Json::Value&)> change;
        // Expected length of goalList, which equals the number of entries in the case's "golog";
        // the unchanged reply has 3.
        size_t goals;
    };
    const Case cases[] = {
        {"more own goals than scorers", 11, [](Json::Value& r) { r["golog"] = "0,5;0,6;0,7"; }, 3},
        {"scorer slots outside 1 to 11", 11,
         [](Json::Value& r) {
             r["gps"] = Json::Value(Json::arrayValue);
             r["gps"].append(0);
             r["gps"].append(12);
             r["golog"] = "0,5;0,6";
         },
         2},
        {"eight starters", 8, [](Json::Value&) {}, 3},
        {"no opponent names", 11,
         [](Json::Value& r) {
             r.removeMember("gn1");
             r.removeMember("gn2");
             r.removeMember("gn3");
             r["golog"] = "1,5;1,50";
         },
         2},
        {"goal past the last minute", 11, [](Json::Value& r) { r["golog"] = "1,300;0,-4"; }, 2},
        {"short gain list", 11,
         [](Json::Value& r) {
             r["xpList"] = Json::Value(Json::arrayValue);
             r["xpList"].append(3);
         },
         3},
        {"no minute log", 11, [](Json::Value& r) { r.removeMember("glog"); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the cards of the case before, so that the squad of eight really leaves slots 9
        // to 11 without a player.
        rawExec("DELETE FROM card;");
        CardDao::waitList.clear();
        saveSquad(c.squad);
        // Cleared so that the script read below can only come from this delivery.
        ConfigDao::setString("pve_json", "");
        random->values.clear();
        Json::Value r = leagueWin();
        c.change(r);
        ASSERT_TRUE(deliverAwaited("g001", r));
        EXPECT_EQ(RET["g001"], 0);
        Json::Value s = script("pve_json");
        ASSERT_TRUE(s.isObject());
        EXPECT_EQ(s["goalList"].size(), c.goals);
    }
}

}  // namespace
