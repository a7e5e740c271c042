/*
 * Delivers replies of the "t" family through the test link and checks what they leave in the
 * shared state: the result code in RET, the status and clubInfo values, the card table and the
 * stored config. A test seeds the cards and globals its reply depends on before calling deliver,
 * since the training and refresh handlers work on what is already there. A reply that names no
 * code counts as success, 0. When a handler stops on a value of the wrong type, the test expects
 * code -1 and the earlier state intact, including writes made before the bad value was reached.
 */
#include "net/TeamCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/RuleTables.h"
#include "tests/support/Fixture.h"

using testsupport::ret;
using testsupport::storedCard;
using testsupport::text;

namespace {

class TeamCommandTest : public testsupport::LinkTest {};

// The default template number "0" means the player carries his own name and description. Any other
// number makes the squad handler look in the preset templates instead.
Json::Value player(const std::string& pid, const std::string& prid = "0") {
    return testsupport::playerObject(pid, prid);
}

}  // namespace

TEST_F(TeamCommandTest, SquadReplacesTheCardTableWithTheNameRuleThenReportsSuccess) {
    storeCard("old");
    Json::Value squad(Json::arrayValue);
    squad.append(player("p1"));            // own name
    squad.append(player("p2", "1001"));    // preset template: its name and description
    // The text is read up to its first non-digit, so "99999x" becomes 99999. A number other than 0
    // that matches no template does not fall back to "pn".
    squad.append(player("p3", "99999x"));  // no such template: both empty, "pn" ignored
    Json::Value sparse;
    sparse["pid"] = "p4";  // missing members read as 0 and empty texts
    squad.append(sparse);
    ASSERT_TRUE(deliver("t001", text(squad)));

    EXPECT_EQ(ret("t001"), 0);
    EXPECT_TRUE(json::getBool(status, "teamSizeStatus"));
    // Reading in rowid order shows two things at once: the rows go in following the order of the
    // array, and the card "old" stored beforehand is gone.
    EXPECT_EQ(query("SELECT playerID FROM card ORDER BY rowid"),
              (std::vector<std::string>{"p1", "p2", "p3", "p4"}));
    auto p1 = storedCard("p1");
    ASSERT_TRUE(p1);
    EXPECT_EQ(p1->playerName, "名p1");
    EXPECT_EQ(p1->playerComment, "一行\n二行");
    EXPECT_EQ(p1->playerLevel, 7);
    EXPECT_EQ(p1->offense, 61);
    EXPECT_EQ(p1->defense, 52);
    EXPECT_EQ(p1->offenseQuality, 3);
    EXPECT_EQ(p1->defenseQuality, 4);
    EXPECT_EQ(p1->playerClass, 3);
    EXPECT_EQ(p1->position, 2);
    EXPECT_EQ(p1->experience, 1000);
    EXPECT_EQ(p1->avtaorID, 12);
    // 0.7 has no exact binary form, so the stored value is compared with float tolerance and not
    // bit for bit.
    EXPECT_FLOAT_EQ(p1->sportLife, 0.7f);
    EXPECT_EQ(p1->playerType, 2);
    EXPECT_EQ(p1->abordTimesCount, 1);
    EXPECT_EQ(p1->goalTimes, 5);
    EXPECT_EQ(p1->playedTimes, 9);
    auto p2 = storedCard("p2");
    EXPECT_EQ(p2->playerRealID, 1001);
    EXPECT_EQ(p2->playerName, "蒂亚戈·洛佩斯");
    // Line breaks come as "<br/>" in the template's description and must reach the card as real
    // newlines, just as for a player with his own text.
    EXPECT_EQ(p2->playerComment.find("<br/>"), std::string::npos);
    EXPECT_NE(p2->playerComment.find('\n'), std::string::npos);
    auto p3 = storedCard("p3");
    EXPECT_EQ(p3->playerRealID, 99999);
    EXPECT_EQ(p3->playerName, "");
    EXPECT_EQ(p3->playerComment, "");
    auto p4 = storedCard("p4");
    EXPECT_EQ(p4->playerLevel, 0);
    EXPECT_EQ(p4->playerName, "");
}

TEST_F(TeamCommandTest, AnEmptySquadEmptiesTheTableAndSucceeds) {
    storeCard("old");
    // An empty array is a valid squad, unlike the array of nulls in the malformed cases: it clears
    // the old card and still gives code 0.
    ASSERT_TRUE(deliver("t001", "[]"));
    EXPECT_EQ(ret("t001"), 0);
    EXPECT_EQ(CardDao::getCardCount(), 0);
}

// A good squad replaces the whole table, so a bad one must be undone completely. The surviving
// "keep" row proves that neither the deletion nor any insert made before the bad element lasts.
TEST_F(TeamCommandTest, AMalformedSquadLeavesTheCardsAndNoSuccess) {
    struct Case {
        const char* what;
        std::string body;
    };
    Json::Value textLevel(Json::arrayValue);
    textLevel.append(player("p1"));
    // A number sent as text is not converted: "7" for a level rejects the whole squad. The
    // template number has the opposite rule and must be a text.
    textLevel[0]["pl"] = "7";
    Json::Value numberPrid(Json::arrayValue);
    numberPrid.append(player("p1"));
    numberPrid[0]["prid"] = 1001;
    Json::Value scalar(Json::arrayValue);
    scalar.append(player("p1"));
    // The bad element comes second on purpose. A handler that stored players while it read them
    // would leave p1 behind.
    scalar.append(3);
    const Case cases[] = {
        {"an object, not an array", text(player("p1"))},
        {"a level that is a text", text(textLevel)},
        {"a template number that is a number", text(numberPrid)},
        {"an element that is no object", text(scalar)},
        {"an array of nulls", "[null]"},
        {"not JSON", "[{\"pid\":"},
    };
    for (const Case& c : cases) {
        // Each case starts again from exactly one known card, so a result cannot come from the
        // case before it.
        CardDao::deleteAll();
        storeCard("keep");
        // A bad body does not make the delivery itself fail. It shows only in the result code.
        ASSERT_TRUE(deliver("t001", c.body)) << c.what;
        EXPECT_EQ(ret("t001"), -1) << c.what;
        EXPECT_EQ(query("SELECT playerID FROM card"), (std::vector<std::string>{"keep"})) << c.what;
    }
}

TEST_F(TeamCommandTest, LineupAndTacticRepliesStoreTheirCodeAndRaiseTheFlags) {
    // Both codes raise the two flags whatever the result is, so the refusal 3 is expected to
    // behave like the success 0 apart from the stored code.
    for (const char* code : {"t002", "t008"}) {
        for (int r : {0, 3}) {
            // Without this reset the flags raised in the previous round would satisfy the checks
            // of the next one.
            status = Json::Value();
            ASSERT_TRUE(deliver(code, "{\"ret\":" + std::to_string(r) + "}"));
            EXPECT_EQ(ret(code), r) << code;
            EXPECT_TRUE(json::getBool(status, "cardTypeStatus")) << code;
            EXPECT_TRUE(json::getBool(status, "teamInfoStatus")) << code;
        }
    }
    status = Json::Value();
    // This reply stores its code and raises no team flag. The second delivery overwrites the 1
    // left here, which shows that a missing "ret" is really written as 0.
    ASSERT_TRUE(deliver("t003", "{\"ret\":1}"));
    EXPECT_EQ(ret("t003"), 1);
    EXPECT_FALSE(json::has(status, "teamInfoStatus"));
    ASSERT_TRUE(deliver("t003", "{}"));
    EXPECT_EQ(ret("t003"), 0);
}

// Gains are matched to the trained players by position: a gets 24, "gone" takes the 100 although
// he has no card, and b gets 13. Skipping the missing player without using up his gain would give
// b the wrong amount.
TEST_F(TeamCommandTest, TrainingPairsGainsWithTheTrainedPlayersAndRecomputesLevels) {
    storeCard("a", 1000, 7);
    storeCard("b", 10, 1);
    storeCard("c", 5, 1);
    // The points start below the maximum, so a countdown is already running and the training must
    // not restart it. The full case has a test of its own.
    clubInfo["actionPoint"] = 20;
    clubInfo["actionPointMax"] = 30;
    clubInfo["nextUpdateTime"] = 111;
    clubInfo["money"] = 5000;
    clubInfo["trainLevel"] = 4;
    status["trainPlayers"] = Json::Value(Json::arrayValue);
    for (const char* id : {"a", "gone", "b"}) status["trainPlayers"].append(id);
    ASSERT_TRUE(deliver("t004", R"({"ret":0,"ap":19,"xpList":[24,100,13,50]})"));

    EXPECT_EQ(ret("t004"), 0);
    EXPECT_TRUE(json::getBool(status, "teamInfoStatus"));
    EXPECT_EQ(json::getInt(clubInfo, "actionPoint"), 19);
    EXPECT_EQ(json::getInt(clubInfo, "nextUpdateTime"), 111);  // below the maximum: left alone
    // The price is costT[level - 1], so level 4 costs costT[3], which is 2100, and 2900 of the
    // 5000 remain.
    EXPECT_EQ(json::getInt(clubInfo, "money"), 5000 - 2100);   // costT of level 4
    Json::Value saved;
    ASSERT_TRUE(json::parse(ConfigDao::getStringForKey("clubInfo"), saved));
    // The club is stored after its last change. Comparing parsed values keeps the check
    // independent of how the text is laid out.
    EXPECT_EQ(saved, clubInfo);
    auto a = storedCard("a");
    EXPECT_EQ(a->experience, 1024);
    EXPECT_EQ(a->playerLevel, 8);  // 1024 ^ 0.3 in single precision widened is just above 8
    auto b = storedCard("b");
    EXPECT_EQ(b->experience, 23);
    // The level is the experience to the power 0.3, cut to a whole number: 23 gives about 2.56, so
    // level 2.
    EXPECT_EQ(b->playerLevel, 2);
    EXPECT_EQ(storedCard("c")->experience, 5);  // not trained; the fourth gain has no player
    EXPECT_FALSE(storedCard("gone"));
}

// Spending a point from a full store is the moment when recovery begins, so the next update is set
// 300 seconds ahead. The reply has no "xpList" and no players are noted in status, which the
// handler accepts.
TEST_F(TeamCommandTest, TrainingAtFullActionPointsStartsTheCountdownFromTheServerClock) {
    // timestampFix is the local clock minus the server clock, so the server's time is the local
    // time less 100.
    timestampFix = 100;
    clubInfo["actionPoint"] = 30;
    clubInfo["actionPointMax"] = 30;
    clubInfo["trainLevel"] = 1;
    clubInfo["money"] = 1000;
    // The clock may tick while the reply is handled. Reading it before and after gives the range
    // in which the stored time must fall.
    const int before = Global::timestamp();
    ASSERT_TRUE(deliver("t004", R"({"ret":0,"ap":29})"));
    const int after = Global::timestamp();
    EXPECT_GE(json::getInt(clubInfo, "nextUpdateTime"), before - 100 + 300);
    EXPECT_LE(json::getInt(clubInfo, "nextUpdateTime"), after - 100 + 300);
    EXPECT_EQ(json::getInt(clubInfo, "money"), 900);
}

// The level is brought into the range 1 to 15 before it indexes the table, so 0 and -5 pay the
// first price, 16 and 1000 the last. INT32_MIN is included because subtracting 1 before limiting
// the level would overflow.
TEST_F(TeamCommandTest, TrainingPricesAStrayLevelAtTheNearestLevelOfTheTable) {
    struct Case {
        Json::Value level;
        int cost;
    };
    const Case cases[] = {
        {Json::Value(), costT[0]},  // missing
        {Json::Value(0), costT[0]},   {Json::Value(-5), costT[0]},        {Json::Value(15), costT[14]},
        {Json::Value(16), costT[14]}, {Json::Value(INT32_MIN), costT[0]}, {Json::Value(1000), costT[14]},
    };
    for (const Case& c : cases) {
        clubInfo = Json::Value(Json::objectValue);
        clubInfo["money"] = 100000;
        // A null level stands for a missing member and is left out, so that case tests absence and
        // not a stored null.
        if (!c.level.isNull()) clubInfo["trainLevel"] = c.level;
        ASSERT_TRUE(deliver("t004", R"({"ret":0,"ap":1})"));
        EXPECT_EQ(json::getInt(clubInfo, "money"), 100000 - c.cost) << c.level;
    }
}

// The reply carries points and a gain although it is refused, so a handler that read them before
// checking "ret" would be caught. The flag still goes up, unlike after a mistyped reply.
TEST_F(TeamCommandTest, ARefusedTrainingChangesNothingButTheCodeAndTheFlag) {
    storeCard("a", 1000, 7);
    // Full points would start the countdown on a success, so the comparison with the copy also
    // shows that no update time was added.
    clubInfo["actionPoint"] = 30;
    clubInfo["actionPointMax"] = 30;
    clubInfo["money"] = 5000;
    clubInfo["trainLevel"] = 4;
    const Json::Value before = clubInfo;
    status["trainPlayers"][0] = "a";
    ASSERT_TRUE(deliver("t004", R"({"ret":1,"ap":0,"xpList":[500]})"));
    EXPECT_EQ(ret("t004"), 1);
    EXPECT_TRUE(json::getBool(status, "teamInfoStatus"));
    EXPECT_EQ(clubInfo, before);
    EXPECT_EQ(ConfigDao::getStringForKey("clubInfo"), "");
    EXPECT_EQ(storedCard("a")->experience, 1000);
}

TEST_F(TeamCommandTest, AMistypedGainAbandonsTheWholeTraining) {
    storeCard("a", 100, 3);
    storeCard("b", 100, 3);
    clubInfo["money"] = 5000;
    clubInfo["trainLevel"] = 1;
    // Copied once the club is fully seeded, to compare every member after the failed training.
    const Json::Value club = clubInfo;
    status["trainPlayers"][0] = "a";
    status["trainPlayers"][1] = "b";
    // The first gain is valid and the second is a text, so the handler has already done part of
    // its work when it stops.
    ASSERT_TRUE(deliver("t004", R"({"ret":0,"ap":7,"xpList":[10,"20"]})"));
    EXPECT_EQ(ret("t004"), -1);
    // The points, the gold, the saved club and the first player's gain came before the bad value:
    // none of them is kept, in memory or stored.
    EXPECT_EQ(clubInfo, club);
    EXPECT_EQ(ConfigDao::getStringForKey("clubInfo"), "");
    EXPECT_EQ(storedCard("a")->experience, 100);
    EXPECT_EQ(storedCard("b")->experience, 100);
    EXPECT_FALSE(json::getBool(status, "teamInfoStatus"));
    EXPECT_EQ(status["exception"], Json::Value(true)) << "the training page's wait ends at once";
    EXPECT_TRUE(logsMention("t004"));
}

TEST_F(TeamCommandTest, StoredLineupGoesToConfigAndTheStarterNames) {
    storeCard("x1");
    storeCard("x2");
    ASSERT_TRUE(deliver("t005", R"({"crew":{"2":"x2","1":"x1"}})"));
    EXPECT_EQ(ret("t005"), 0);
    // The line-up is written out again by the JSON writer, which sorts the keys and ends with a
    // newline. The reply's order 2, 1 is therefore stored as 1, 2.
    EXPECT_EQ(ConfigDao::getStringForKey("crew"), "{\"1\":\"x1\",\"2\":\"x2\"}\n");
    // The starters' names are worked out from the same text that goes to config, so the two cannot
    // disagree after a reply.
    EXPECT_EQ(crewName, CardDao::getStartCardName("{\"1\":\"x1\",\"2\":\"x2\"}\n"));
    EXPECT_FALSE(crewName.empty());

    ASSERT_TRUE(deliver("t005", "{}"));
    // A reply without "crew" does not keep the old line-up: the missing value is written as null
    // and the starters are cleared.
    EXPECT_EQ(ConfigDao::getStringForKey("crew"), "null\n");
    EXPECT_TRUE(crewName.empty());

    // Whatever stands under "crew" is written as it is (a server may write an empty line-up as []);
    // the squad functions find no starters in it.
    for (const char* crew : {"[]", "\"\""}) {
        // A real line-up is put back before each round. Otherwise the names would already be empty
        // and the last check would prove nothing.
        ConfigDao::setString("crew", "{\"1\":\"x1\"}\n");
        crewName = CardDao::getStartCardName("{\"1\":\"x1\"}\n");
        ASSERT_TRUE(deliver("t005", std::string(R"({"crew":)") + crew + "}"));
        EXPECT_EQ(ret("t005"), 0) << crew;
        EXPECT_EQ(ConfigDao::getStringForKey("crew"), std::string(crew) + "\n");
        EXPECT_TRUE(crewName.empty()) << crew;
    }
}

TEST_F(TeamCommandTest, OnePlayerRefreshWritesHisRowAndAMissingRowIsLeftAlone) {
    storeCard("p1", 10, 1);
    // The reply names template 1001 so the test can show that a refresh ignores it: only the
    // changing values of the row are written.
    Json::Value refreshed = player("p1", "1001");
    refreshed["pl"] = 9;
    refreshed["e"] = 2000;
    ASSERT_TRUE(deliver("t006", text(refreshed)));
    EXPECT_EQ(ret("t006"), 0);
    auto p1 = storedCard("p1");
    EXPECT_EQ(p1->playerLevel, 9);
    EXPECT_EQ(p1->experience, 2000);
    EXPECT_EQ(p1->playerName, "Np1");  // name and template stay as stored
    EXPECT_EQ(p1->playerRealID, 0);

    // A refresh updates by player id and never inserts. An unknown id is no error: the code is 0
    // and the row count stays at 1.
    ASSERT_TRUE(deliver("t006", text(player("nobody"))));
    EXPECT_EQ(ret("t006"), 0);
    EXPECT_EQ(CardDao::getCardCount(), 1);
    EXPECT_FALSE(storedCard("nobody"));

}

TEST_F(TeamCommandTest, PlayersWithoutAnIdAreNotStored) {
    // Missing, not a text, empty: the squad reply stores the others, the refresh stores nothing.
    Json::Value noId = player("x");
    noId.removeMember("pid");
    Json::Value numberId = player("x");
    numberId["pid"] = 1;
    Json::Value squad(Json::arrayValue);
    // The players without a usable id stand between good ones, so the test shows that they are
    // skipped one by one and do not end the squad.
    for (const Json::Value& p : {noId, player("p1"), numberId, player(""), player("p2")}) squad.append(p);
    ASSERT_TRUE(deliver("t001", text(squad)));
    EXPECT_EQ(ret("t001"), 0);
    EXPECT_EQ(query("SELECT playerID FROM card ORDER BY rowid"), (std::vector<std::string>{"p1", "p2"}));

    // This row has an empty id on purpose. A refresh that let an empty id through would match it
    // and change its 5 to 999.
    rawExec("INSERT INTO card (playerID, playerName, experience) VALUES ('', 'blank', 5)");
    for (const Json::Value& p : {noId, numberId, player("")}) {
        Json::Value refresh = p;
        refresh["e"] = 999;
        ASSERT_TRUE(deliver("t006", text(refresh))) << text(refresh);
        EXPECT_EQ(ret("t006"), 0);
    }
    // p1 and p2 keep the 1000 they got from the squad reply, so none of the three refreshes
    // reached any row.
    EXPECT_EQ(query("SELECT playerID || ':' || experience FROM card ORDER BY rowid"),
              (std::vector<std::string>{"p1:1000", "p2:1000", ":5"}));
}

TEST_F(TeamCommandTest, ItemCardCountsAreStoredAsDecimalText) {
    ASSERT_TRUE(deliver("t007", R"({"iq":3,"age":12})"));
    EXPECT_EQ(ret("t007"), 0);
    EXPECT_EQ(ConfigDao::getStringForKey("age"), "12");
    EXPECT_EQ(ConfigDao::getStringForKey("iq"), "3");
    // "age" is written before a mistyped "iq" stops the handler: neither is kept.
    ASSERT_TRUE(deliver("t007", R"({"iq":"4","age":5})"));
    EXPECT_EQ(ret("t007"), -1);
    EXPECT_EQ(ConfigDao::getStringForKey("age"), "12");
    EXPECT_EQ(ConfigDao::getStringForKey("iq"), "3");
}

TEST_F(TeamCommandTest, AfterMatchRefreshSkipsIncompletePlayers) {
    storeCard("p1", 10, 1);
    storeCard("p2", 10, 1);
    // Cleared so that the last check can tell that this handler stores no result code at all, not
    // even 0.
    RET.clear();
    ASSERT_TRUE(deliverLines({testsupport::replies::rawLine(
        "t010",
        R"([{"pid":"p1","pl":4,"o":70,"d":60,"e":300,"sl":0.9},{"pid":"p2","pl":4,"o":70,"d":60,"e":300}])")}));
    EXPECT_EQ(storedCard("p1")->playerLevel, 4);
    EXPECT_EQ(storedCard("p1")->experience, 300);
    // p2 has no "sl" and is skipped whole: his level stays 1 although the reply gives 4. One
    // missing member does not hold back p1.
    EXPECT_EQ(storedCard("p2")->playerLevel, 1);
    EXPECT_EQ(ret("t010"), testsupport::kUnset);
}

TEST_F(TeamCommandTest, UnroutedNumbersOfTheFamilyAreIgnored) {
    storeCard("p1");
    // An empty array would empty the table if either number reached the squad handler, so the
    // remaining card shows that neither does.
    ASSERT_TRUE(deliverLines(
        {testsupport::replies::rawLine("t009", "[]"), testsupport::replies::rawLine("t011", "[]")}));
    EXPECT_TRUE(RET.empty());
    EXPECT_EQ(CardDao::getCardCount(), 1);
}
