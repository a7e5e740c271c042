/*
 * Checks the builders of reply data against fixed values: players, squads and offers, the readers
 * of the preset SQL files, and the JSON shapes of the replies. Generated data is tested through
 * its rules (distinct templates, positions, ranges) and by building it twice from one seed, not
 * against a stored sample. The SQL readers are run first on small texts with awkward spelling,
 * then on the shipped files, then on a path that does not exist. No server is started; the tests
 * call the functions directly.
 */
#include "tools/replies/GameData.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/JsonUtil.h"
#include "tests/support/TestPaths.h"
#include "tools/replies/Lines.h"

namespace {

using namespace standin;

// The whole range with both ends included. It serves as input for the squads and also as the
// expected result when the template file cannot be read.
std::vector<int> allTemplates() {
    std::vector<int> ids;
    for (int id = kFirstTemplate; id <= kLastTemplate; ++id) ids.push_back(id);
    return ids;
}

TEST(GameData, PlayerObjectHasTextIdsAndNumbers) {
    Player p;
    p.pid = "p1";
    p.prid = 1042;
    p.sportLife = 0.75;
    const Json::Value o = playerObject(p);
    // `prid` is a number in the struct but travels as text, so the client's lookup by text keeps
    // working only while this holds.
    EXPECT_EQ("1042", o["prid"].asString());
    for (const char* text : {"pid", "prid", "pn", "pc"}) EXPECT_TRUE(o[text].isString()) << text;
    for (const char* number :
         {"pl", "o", "d", "oq", "dq", "c", "p", "e", "a", "sl", "pt", "atc", "gc", "pts"})
        EXPECT_TRUE(o[number].isNumeric() && !o[number].isString()) << number;
    // The 4 texts and 14 numbers above make 18, so a member that is added or lost fails here even
    // if the loops do not name it.
    EXPECT_EQ(18u, o.size());
    EXPECT_EQ(3600, transferOffer(p, 3600)["ttl"].asInt());
    EXPECT_EQ("{\"a\":1,", json::writeCompact(o).substr(0, 7));  // members in key order
}

TEST(GameData, LevelFollowsTheWidenedSinglePrecisionExponent) {
    // 1024 and 1023 lie on the two sides of a level limit. A result that falls a little short of a
    // whole number through rounding would be cut down to 7 at 1024.
    EXPECT_EQ(8, levelForExperience(1024));
    EXPECT_EQ(7, levelForExperience(1023));
    EXPECT_EQ(0, levelForExperience(0));
    EXPECT_EQ(1, levelForExperience(1));
}

TEST(GameData, SquadIsAFourFourTwoWithDistinctPresetTemplates) {
    const std::vector<Player> squad = makeSquad(allTemplates(), 7, "p-7");
    // Must stop the test on failure, because the line-up checks below index the first eleven
    // players.
    ASSERT_EQ(static_cast<size_t>(kSquadSize), squad.size());
    std::map<int, int> byPosition;
    std::set<int> templates;
    std::set<std::string> ids;
    for (const Player& p : squad) {
        ++byPosition[p.position];
        templates.insert(p.prid);
        ids.insert(p.pid);
        EXPECT_GE(p.prid, kFirstTemplate);
        EXPECT_LE(p.prid, kLastTemplate);
        EXPECT_EQ(levelForExperience(p.experience), p.level);
        EXPECT_TRUE(p.playerClass >= 1 && p.playerClass <= 5);
        EXPECT_GT(p.offense, 0);
        EXPECT_GT(p.defense, 0);
    }
    // Positions 1 to 4 add up to 4 + 6 + 7 + 3 = 20 players. The eleven starters take 2, 4, 4 and
    // 1 of them, which leaves 2, 2, 3 and 2 substitutes.
    EXPECT_EQ((std::map<int, int>{{1, 4}, {2, 6}, {3, 7}, {4, 3}}), byPosition);
    // A set drops repeated values, so equal sizes prove that no template and, in the next line, no
    // player id occurs twice.
    EXPECT_EQ(squad.size(), templates.size());
    EXPECT_EQ(squad.size(), ids.size());
    // Slots of the line-up: 2 forwards, 4 midfielders, 4 defenders, the goalkeeper last.
    const int slots[11] = {1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(slots[i], squad[i].position) << i;
    const Json::Value crew = crewReply(squad)["crew"];
    // The crew is keyed by slot numbers from 1 as text, so slot "11" holds the player at index 10,
    // the goalkeeper.
    EXPECT_EQ(squad[10].pid, crew["11"].asString());
    EXPECT_EQ(11u, crew.size());

    // The same seed gives the same squad; offers avoid the squad's templates.
    EXPECT_EQ(json::writeCompact(squadReply(squad)),
              json::writeCompact(squadReply(makeSquad(allTemplates(), 7, "p-7"))));
    // The squad is passed in as the players to avoid; seed and id prefix alone would not keep the
    // templates apart.
    for (const Player& o : makeOffers(allTemplates(), squad, 8, "o-7", 5))
        EXPECT_FALSE(templates.count(o.prid));
}

// Templates are not used twice to fill up: three templates give three players, and when the only
// template is taken there is no offer at all. Callers must therefore expect fewer players than
// they asked for, even none.
TEST(GameData, SmallTemplateListsGiveShorterSquads) {
    EXPECT_EQ(3u, makeSquad({1001, 1002, 1003}, 1, "p").size());
    EXPECT_TRUE(makeOffers({1001}, makeSquad({1001}, 1, "p"), 2, "o", 5).empty());
}

TEST(GameData, TemplateIdsComeFromThePresetSql) {
    // The rows come as 1017, 1001 and the result is sorted. The keywords may be in small letters
    // and the number may have blanks around it, while the row of the other table is left out.
    EXPECT_EQ(
        (std::vector<int>{1001, 1017}),
        templateIdsFromSql("INSERT INTO cardtemplate (CARD_ID, name, comment) VALUES (1017, 'a', 'b');\n"
                           "insert into cardtemplate (CARD_ID, name) values ( 1001 ,'c');\n"
                           "INSERT INTO event (id) VALUES (5);"));
    bool fromFile = false;
    const std::vector<int> preset =
        templateIdsFromFile(testsupport::assetsDir() + "preset/cardtemplate.sql", &fromFile);
    EXPECT_TRUE(fromFile);
    ASSERT_FALSE(preset.empty());
    EXPECT_EQ(kFirstTemplate, preset.front());
    EXPECT_EQ(kLastTemplate, preset.back());
    // The flag is still true from the call before, so this also proves that a failed read sets it
    // back to false.
    const std::vector<int> fallback = templateIdsFromFile("/nonexistent/cardtemplate.sql", &fromFile);
    EXPECT_FALSE(fromFile);
    EXPECT_EQ(allTemplates(), fallback);
}

TEST(GameData, TemplateNamesComeFromThePresetSql) {
    const std::map<int, std::string> names = templateNamesFromSql(
        "INSERT INTO cardtemplate (CARD_ID, name, comment) VALUES (1017, '奥''尼尔', 'b');\n"
        "insert into cardtemplate (CARD_ID, name) values ( 1001 ,'c');\n"
        "INSERT INTO event (id, text) VALUES (5, 'x');");
    // A doubled quote inside an SQL text stands for one quote, so '奥''尼尔' is read as a name with a
    // single quote and does not end early.
    EXPECT_EQ((std::map<int, std::string>{{1001, "c"}, {1017, "奥'尼尔"}}), names);
    const std::map<int, std::string> preset =
        templateNamesFromFile(testsupport::assetsDir() + "preset/cardtemplate.sql");
    // Ids and names are read by separate functions; equal counts show that neither of them loses a
    // row of the shipped file.
    EXPECT_EQ(preset.size(),
              templateIdsFromFile(testsupport::assetsDir() + "preset/cardtemplate.sql").size());
    EXPECT_EQ("蒂亚戈·洛佩斯", preset.at(1001));
    // Unlike the ids, names have no fallback: a missing file gives an empty map, and users of the
    // map need a substitute text.
    EXPECT_TRUE(templateNamesFromFile("/nonexistent/cardtemplate.sql").empty());
}

TEST(GameData, RoadStepsComeFromThePresetSql) {
    const std::vector<RoadOpponent> steps = roadOpponentsFromSql(
        "INSERT INTO road_team (stage, step, name, difficulty, vipRewardType, rewardType, tactic, formation, "
        "flag) "
        "VALUES (1, 0, '初出茅庐', 1, 0, 0, 0, 0, 0);\n"
        "INSERT INTO road_team (stage, step, name, difficulty, vipRewardType, rewardType, tactic, formation, "
        "flag) "
        "VALUES (2, 3, '青''山', 4, 1, 2, 3, 5, 17);");
    // Two rows go in and one comes out: the row with step 0 is dropped, since the steps of a stage
    // count from 1.
    ASSERT_EQ(1u, steps.size());
    EXPECT_EQ(2, steps[0].stage);
    EXPECT_EQ(3, steps[0].step);
    EXPECT_EQ("青'山", steps[0].name);
    // Difficulty, tactic, formation and flag have different values in the sample row (4, 3, 5,
    // 17), so a mix-up of columns shows. The two reward columns between them must be skipped.
    EXPECT_EQ(4, steps[0].difficulty);
    EXPECT_EQ(3, steps[0].tactic);
    EXPECT_EQ(5, steps[0].formation);
    EXPECT_EQ(17, steps[0].flag);
    const std::vector<RoadOpponent> preset =
        roadOpponentsFromFile(testsupport::assetsDir() + "preset/road_team.sql");
    // 16 stages of 6 steps make 96 rows. The check must stop the test on failure because the next
    // lines read the first element.
    ASSERT_EQ(96u, preset.size());
    EXPECT_EQ("钢铁竞技", preset[0].name);
    EXPECT_EQ(1, preset[0].difficulty);
    EXPECT_TRUE(roadOpponentsFromFile("/nonexistent/road_team.sql").empty());
}

TEST(GameData, TextMembersThatHoldJson) {
    const Json::Value version = versionReply(3, "2.1.8", "http://u", "a", {{"t", "http://n?x=1"}});
    Json::Value notices;
    // "l" is a text that itself holds JSON, so the client parses twice; sending a plain array here
    // would break it. The sponsor ids below follow the same rule.
    ASSERT_TRUE(json::parse(version["l"].asString(), notices));
    EXPECT_EQ("http://n?x=1", notices[0]["url"].asString());

    Json::Value ids;
    ASSERT_TRUE(json::parse(sponsorListReply({101, 601}, 2, 0)["sps"].asString(), ids));
    EXPECT_EQ("[101,601]", json::writeCompact(ids));

    EXPECT_TRUE(milestoneReply(0, "")["m"].isString());
    EXPECT_EQ("9999",
              serverListReply({{2001, "s", "127.0.0.1", 9999, 0}})["gameServerList"][0]["port"].asString());
    EXPECT_EQ("42", accountLoginReply(0, 42, {})["userid"].asString());
    // Registration must give the user id as a number, the form in which club creation reads it
    // back from the request.
    EXPECT_TRUE(registerReply(0, 42)["userid"].isIntegral());
    // A refused login leaves the account list out altogether instead of sending an empty one.
    EXPECT_FALSE(accountLoginReply(1, 42, {}).isMember("gameAccountList"));
}

TEST(GameData, ScheduleListsEveryOpponentHomeAndAway) {
    const std::vector<Opponent> opponents = leagueOpponents(3, 5);
    ASSERT_EQ(5u, opponents.size());
    const Json::Value s = scheduleReply(opponents);
    // 5 opponents, each met at home and away, make 10 fixtures; the list of grounds must have the
    // same length because both are read by the same index.
    EXPECT_EQ(10u, s["schedule"].size());
    EXPECT_EQ(10u, s["gameAtHome"].size());
    for (const Opponent& o : opponents) {
        // A code is three digits, and match tests read strength from the first and formation from
        // the middle one, so a value outside this range would give an opponent without a usable
        // strength or formation.
        EXPECT_TRUE(o.code >= 101 && o.code <= 974) << o.code;
        EXPECT_EQ(o.code, s["p"][o.name].asInt());
        EXPECT_TRUE(s["roundCount"].isMember(o.name));
    }
    EXPECT_EQ(6u, s["scoreboard"].size());  // the opponents and "player"
    EXPECT_TRUE(s["result"].isArray());
}

TEST(GameData, LinesEndWithOneLineFeed) {
    Json::Value body;
    body["b"] = 1;
    body["a"] = "球";
    // "b" is set first but "a" is written first: members are sorted by key. Text outside ASCII
    // goes out as it is, not as escapes, and the line feed at the end is what separates one reply
    // from the next.
    EXPECT_EQ("s001{\"a\":\"球\",\"b\":1}\n", line("s001", body));
    EXPECT_EQ("a003[]\n", rawLine("a003", "[]"));
    EXPECT_EQ("i005{\"ret\":4}\n", retLine("i005", 4));
}

}  // namespace
