/*
 * Delivers server replies for club codes to the client as JSON text and checks what each one
 * leaves behind: the clubInfo and status values in memory, the settings kept by ConfigDao, and the
 * stored squad cards and transfer offers. ret(code) gives the result reported to the game for the
 * latest delivery of that code, and -1 means none was reported. deliver returning true does not
 * mean the reply was accepted, since it is also true for bodies that end in -1. Several replies
 * build on state set earlier, so the order of seeding and delivering inside a test matters.
 */
#include "net/ClubCommand.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "app/RuleTables.h"
#include "data/TransferCardDao.h"
#include "tests/support/Fixture.h"

using testsupport::parsedJson;
using testsupport::ret;
using testsupport::storedCard;
using testsupport::text;

namespace {

class ClubCommandTest : public testsupport::LinkTest {};

// Looks up one stored offer by its pid. The result tests false when no such offer exists, which
// the tests use to show that nothing was stored.
TransferCardRef offer(const std::string& playerID) { return TransferCardDao::getTransferCardById(playerID); }

// Builds one player element as the server would send it. A test then changes or removes single
// fields to get the variant it needs; the default prid of "0" is the case without a real player
// number.
Json::Value offered(const std::string& pid, const std::string& prid = "0") {
    return testsupport::playerObject(pid, prid);
}

// Parses the saved text back into a JSON value, so tests compare it with clubInfo by content and
// not by key order or spacing.
Json::Value savedClubInfo() {
    Json::Value saved;
    json::parse(ConfigDao::getStringForKey("clubInfo"), saved);
    return saved;
}

}  // namespace

// s001 replaces clubInfo, saves the raw body, derives the clock difference and prepares the i005
// request text in status. uuid and uniqueCode are set first because the request is built from them
// while the reply is handled.
TEST_F(ClubCommandTest, ClubRecordReplacesTheClubAndPreparesTheRelogin) {
    status["uuid"] = "u-1";
    uniqueCode = "dev-9";
    // Taken before the delivery, so the clock may tick in between. With a server time of now - 100
    // the difference is 100, or slightly more if a second passes, hence a lower and an upper bound
    // below.
    const int now = Global::timestamp();
    const std::string body =
        "{\"clubName\":\"蓝队\",\"money\":500,\"timestamp\":" + std::to_string(now - 100) + "}";
    ASSERT_TRUE(deliver("s001", body));
    EXPECT_EQ(ret("s001"), 0);
    EXPECT_EQ(json::getString(clubInfo, "clubName"), "蓝队");
    EXPECT_EQ(ConfigDao::getStringForKey("clubInfo"), body);  // as received
    EXPECT_GE(timestampFix, 100);
    EXPECT_LE(timestampFix, Global::timestamp() - now + 100);
    // The request is compared as exact text: keys in alphabetical order, groupid as a number and a
    // closing newline.
    EXPECT_EQ(json::getString(status, "i005"),
              "{\"groupid\":200,\"uniqueCode\":\"dev-9\",\"uuid\":\"u-1\"}\n");
    // Put back by hand so that the value set above does not outlast this test.
    uniqueCode.clear();
}

TEST_F(ClubCommandTest, CommentsBeforeAndAfterTheClubRecordAreSkipped) {
    const std::string body = "/* the club */ {\"clubName\":\"蓝队\",\"money\":500} // end of the record";
    ASSERT_TRUE(deliver("s001", body));
    EXPECT_EQ(ret("s001"), 0);
    EXPECT_EQ(json::getString(clubInfo, "clubName"), "蓝队");
    EXPECT_EQ(json::getInt(clubInfo, "money"), 500);
}

TEST_F(ClubCommandTest, OnlyAnObjectIsTakenAsTheClubRecord) {
    // The same club is placed in memory and in the settings, so a rejected body that overwrote
    // either one would show.
    clubInfo["money"] = 7;
    ConfigDao::setString("clubInfo", "{\"money\":7}");
    for (const char* body : {"[]", "[{\"money\":1}]"}) {
        // The array bodies are valid JSON and deliver still returns true; the rejection shows in
        // the -1, the untouched club and the absent i005.
        ASSERT_TRUE(deliver("s001", body));
        EXPECT_EQ(ret("s001"), -1) << body;
        EXPECT_EQ(json::getInt(clubInfo, "money"), 7) << body;
        EXPECT_EQ(ConfigDao::getStringForKey("clubInfo"), "{\"money\":7}") << body;
        EXPECT_FALSE(json::has(status, "i005"));
    }
}

// The price is the table entry at the level held before the upgrade, with the index held within
// the table. Training level 16 costs trainCost[15] and level -2 costs trainCost[0], yet the level
// itself still rises by one, to 17 and -1.
TEST_F(ClubCommandTest, UpgradesTakeTheGoldOfTheCurrentLevelWithinTheTables) {
    struct Case {
        const char* code;
        const char* levelKey;
        int level;
        int cost;
    };
    // The rows with plain numbers pin actual prices (1000 at training level 3, 256 at arena level
    // 1). The others name the table entry, so they check which index is used and not its value.
    const Case cases[] = {
        {"s002", "trainLevel", 3, 1000},
        {"s002", "trainLevel", 14, trainCost[14]},
        {"s002", "trainLevel", 15, trainCost[15]},
        {"s002", "trainLevel", 16, trainCost[15]},  // past the table: its last entry
        {"s002", "trainLevel", 40, trainCost[15]},
        {"s002", "trainLevel", -2, trainCost[0]},
        {"s003", "arenaLevel", 1, 256},
        {"s003", "arenaLevel", 19, groundCost[19]},
        {"s003", "arenaLevel", 20, groundCost[19]},  // a confirmed raise from the top level
        {"s003", "arenaLevel", 25, groundCost[19]},
    };
    for (const Case& c : cases) {
        // A fresh object for each row keeps the other building's level from an earlier row out of
        // the comparison with the saved club.
        clubInfo = Json::Value(Json::objectValue);
        clubInfo["money"] = 1000000;
        clubInfo[c.levelKey] = c.level;
        ASSERT_TRUE(deliver(c.code, "{\"ret\":0}"));
        EXPECT_EQ(ret(c.code), 0);
        EXPECT_EQ(json::getInt(clubInfo, "money"), 1000000 - c.cost) << c.code << " " << c.level;
        EXPECT_EQ(json::getInt(clubInfo, c.levelKey), c.level + 1);
        EXPECT_EQ(savedClubInfo(), clubInfo);
    }
    clubInfo["money"] = 50;
    clubInfo["trainLevel"] = 3;
    // Json::Value copies deeply, so this snapshot is independent of clubInfo and the comparison
    // after the refused upgrade covers every field.
    const Json::Value before = clubInfo;
    ASSERT_TRUE(deliver("s002", "{\"ret\":3}"));
    EXPECT_EQ(ret("s002"), 3);
    EXPECT_EQ(clubInfo, before);
}

// The scout's results overwrite status["scoutResult"] place by place from the front. Two results
// over eleven old entries change places 0 and 1 and leave 2 to 10 as they were.
TEST_F(ClubCommandTest, ScoutOffersExpireIn48HoursAndLaterEntriesOfTheLastScoutStay) {
    for (int i = 0; i < 11; ++i) status["scoutResult"][i] = "old" + std::to_string(i);
    Json::Value reply;
    reply["ret"] = 0;
    reply["results"].append(offered("n1"));
    reply["results"].append(offered("n2", "1002"));
    const int before = Global::timestamp();
    ASSERT_TRUE(deliver("s004", text(reply)));
    const int after = Global::timestamp();
    EXPECT_EQ(ret("s004"), 0);
    ASSERT_EQ(status["scoutResult"].size(), 11u);
    EXPECT_EQ(status["scoutResult"][0].asString(), "n1");
    EXPECT_EQ(status["scoutResult"][1].asString(), "n2");
    EXPECT_EQ(status["scoutResult"][2].asString(), "old2");
    EXPECT_EQ(status["scoutResult"][10].asString(), "old10");
    auto n1 = offer("n1");
    ASSERT_TRUE(n1);
    // 172800 seconds is 48 hours, counted from the moment the reply is handled. That moment lies
    // between the two clock readings, which gives the two bounds.
    EXPECT_GE(n1->ttl, before + 172800);  // the element's own "ttl" is not used
    EXPECT_LE(n1->ttl, after + 172800);
    EXPECT_EQ(n1->playerName, "名n1");
    EXPECT_EQ(n1->playerLevel, 7);
    EXPECT_EQ(n1->offense, 61);
    EXPECT_EQ(n1->defenseQuality, 4);
    EXPECT_EQ(n1->playerClass, 3);
    EXPECT_EQ(n1->experience, 1000);
    EXPECT_EQ(n1->avtaorID, 12);
    EXPECT_FLOAT_EQ(n1->sportLife, 0.7f);
    EXPECT_EQ(n1->playerType, 2);
    // A prid other than "0" is stored as playerRealID, and the stored name is then not of the form
    // seen on n1.
    auto n2 = offer("n2");
    EXPECT_EQ(n2->playerRealID, 1002);
    EXPECT_EQ(n2->playerName, "罗伯托·门德斯");

    // A refused search reports its code and stores nothing, even though the reply carries a
    // result.
    ASSERT_TRUE(deliver("s004", R"({"ret":1,"results":[{"pid":"n3"}]})"));
    EXPECT_EQ(ret("s004"), 1);
    EXPECT_FALSE(offer("n3"));
}

TEST_F(ClubCommandTest, TransferListReplacesTheOffers) {
    // An offer left from before, which must be gone once the new list is in.
    TransferCard stale;
    stale.playerID = "stale";
    TransferCardDao::saveTransferCard(&stale);
    Json::Value reply;
    reply["ret"] = 1;  // not looked at
    reply["transferList"].append(offered("t1"));
    reply["transferList"].append(offered("t2"));
    reply["transferList"][1]["ttl"] = 60;
    const int before = Global::timestamp();
    ASSERT_TRUE(deliver("s012", text(reply)));
    const int after = Global::timestamp();
    EXPECT_EQ(ret("s012"), 0);
    EXPECT_TRUE(json::getBool(status, "isTansferInit"));
    // Ordering by rowid gives the order of insertion, so this checks both that the stale offer is
    // gone and that the list order is kept.
    EXPECT_EQ(query("SELECT playerID FROM transferCard ORDER BY rowid"),
              (std::vector<std::string>{"t1", "t2"}));
    // Here the element's own ttl counts, unlike for scout offers: it is a number of seconds that
    // is stored as an end time. The built element carries 999, and t2 was changed to 60.
    EXPECT_GE(offer("t1")->ttl, before + 999);
    EXPECT_LE(offer("t1")->ttl, after + 999);
    EXPECT_LE(offer("t2")->ttl, after + 60);

    // Cleared so that the check below proves the empty list set it again. An empty list is a valid
    // answer: it removes the stored offers and still reports 0.
    status["isTansferInit"] = false;
    ASSERT_TRUE(deliver("s012", R"({"transferList":[]})"));
    EXPECT_EQ(ret("s012"), 0);
    EXPECT_EQ(TransferCardDao::getCardsCount(), 0);
    EXPECT_TRUE(json::getBool(status, "isTansferInit"));
}

// Replacing the list is all or nothing. When reading fails partway, the removal of the old offers
// and the storing of t1 are both undone, the flag stays false and no result is reported.
TEST_F(ClubCommandTest, AMistypedOfferKeepsTheOffersStoredBeforeTheList) {
    Json::Value first;
    first["transferList"].append(offered("old"));
    ASSERT_TRUE(deliver("s012", text(first)));
    ASSERT_EQ(ret("s012"), 0);
    status["isTansferInit"] = false;

    Json::Value reply;
    reply["transferList"].append(offered("t1"));
    reply["transferList"].append(offered("t2"));
    // A number where the name is expected as text makes this element unreadable, while t1 before
    // it is fine.
    reply["transferList"][1]["pn"] = 5;
    reply["transferList"][1]["prid"] = "0";
    // A mistyped second offer (after the list was emptied and the first stored), a list of another
    // type (before the offers are dropped): the list stays as it was.
    for (const std::string& body : {text(reply), std::string(R"({"transferList":{"a":1}})")}) {
        SCOPED_TRACE(body);
        ASSERT_TRUE(deliver("s012", body));
        EXPECT_EQ(ret("s012"), -1);
        EXPECT_EQ(query("SELECT playerID FROM transferCard"), (std::vector<std::string>{"old"}));
        EXPECT_FALSE(json::getBool(status, "isTansferInit"));
    }
}

TEST_F(ClubCommandTest, OffersWithoutAnIdAreNotStored) {
    // Missing, not a text, empty: no offer, and the scout's place of such a player stays empty.
    Json::Value noId = offered("x");
    noId.removeMember("pid");
    Json::Value numberId = offered("x");
    numberId["pid"] = 7;
    Json::Value emptyId = offered("");
    Json::Value transfer;
    // Bad elements stand before, between and after the good ones, so skipping one must not end the
    // loop over the list.
    for (const Json::Value& player : {noId, offered("t1"), numberId, emptyId, offered("t2")})
        transfer["transferList"].append(player);
    ASSERT_TRUE(deliver("s012", text(transfer)));
    EXPECT_EQ(ret("s012"), 0);
    EXPECT_EQ(query("SELECT playerID FROM transferCard ORDER BY id"), (std::vector<std::string>{"t1", "t2"}));

    status["scoutResult"] = parsedJson(R"(["a","b","c","d","e"])");
    Json::Value scout;
    scout["ret"] = 0;
    for (const Json::Value& player : {noId, offered("s1"), numberId, emptyId}) scout["results"].append(player);
    ASSERT_TRUE(deliver("s004", text(scout)));
    EXPECT_EQ(ret("s004"), 0);
    EXPECT_EQ(query("SELECT playerID FROM transferCard WHERE playerID = ''"), std::vector<std::string>{});
    // Three rows are t1 and t2 from the transfer list plus s1: scout offers are added to the
    // stored ones and do not replace them.
    EXPECT_EQ(query("SELECT COUNT(*) FROM transferCard"), std::vector<std::string>{"3"});
    // Four results cover places 0 to 3. The three without a usable pid write an empty text there
    // instead of moving s1 forward, and "e" at place 4 lies beyond the results and stays.
    EXPECT_EQ(status["scoutResult"], parsedJson(R"(["","s1","","","e"])"));
}

// The price follows atc in the reply: 1 costs 18, 2 costs 28, up to 880 at 10. Values below 1 are
// priced as 1 and values above 10 as 10, but the card keeps atc as sent, for example 500 or -3.
TEST_F(ClubCommandTest, StudyAbroadUpdatesThePlayerAndChargesByTheEarlierTrips) {
    struct Case {
        Json::Value atc;
        int cost;
    };
    const Case cases[] = {
        {Json::Value(1), 18},  {Json::Value(2), 28},   {Json::Value(3), 38},   {Json::Value(4), 50},
        {Json::Value(5), 70},  {Json::Value(6), 120},  {Json::Value(7), 238},  {Json::Value(8), 358},
        {Json::Value(9), 580}, {Json::Value(10), 880}, {Json::Value(11), 880}, {Json::Value(500), 880},
        {Json::Value(0), 18},                        // no earlier trip counted: priced as the first
        {Json::Value(-3), 18}, {Json::Value(), 18},  // missing
    };
    storeCard("p1", 100, 2);
    for (const Case& c : cases) {
        // Reset for each row, so every expected amount is 10000 minus a single charge.
        clubInfo["cash"] = 10000;
        Json::Value reply;
        reply["ret"] = 0;
        reply["player"] = offered("p1");
        reply["player"]["pl"] = 14;
        reply["player"]["gc"] = 3;
        // A null atc in the table stands for a reply without the key, so the key is removed and
        // not sent as null.
        if (c.atc.isNull()) {
            reply["player"].removeMember("atc");
        } else {
            reply["player"]["atc"] = c.atc;
        }
        ASSERT_TRUE(deliver("s009", text(reply)));
        EXPECT_EQ(ret("s009"), 0);
        EXPECT_EQ(json::getInt(clubInfo, "cash"), 10000 - c.cost) << c.atc;
        auto p1 = storedCard("p1");
        EXPECT_EQ(p1->playerLevel, 14);
        EXPECT_EQ(p1->goalTimes, 3);
        EXPECT_EQ(p1->abordTimesCount, c.atc.isNull() ? 0 : c.atc.asInt());
        EXPECT_EQ(p1->playerName, "Np1");  // the name stays as stored
    }
    EXPECT_EQ(ConfigDao::getStringForKey("clubInfo"), "");  // the charge is not saved here
}

TEST_F(ClubCommandTest, StudyAbroadEdgeReplies) {
    storeCard("p1", 100, 2);
    clubInfo["cash"] = 1000;
    // Refused: only the code.
    ASSERT_TRUE(deliver("s009", R"({"ret":4,"player":{"pid":"p1","pl":30,"atc":1}})"));
    EXPECT_EQ(ret("s009"), 4);
    EXPECT_EQ(storedCard("p1")->playerLevel, 2);
    // Success without the player, or with an empty one: nothing at all, the screen times out.
    for (const char* body : {R"({"ret":0})", R"({"ret":0,"player":{}})"}) {
        ASSERT_TRUE(deliver("s009", body));
        EXPECT_EQ(ret("s009"), -1) << body;
        EXPECT_EQ(json::getInt(clubInfo, "cash"), 1000);
    }
    // A player the squad does not hold: no card is written, the trip is still paid and reported.
    ASSERT_TRUE(deliver("s009", R"({"ret":0,"player":{"pid":"ghost","pl":30,"atc":2}})"));
    EXPECT_EQ(ret("s009"), 0);
    EXPECT_FALSE(storedCard("ghost"));
    // atc 2 costs 28, so 1000 becomes 972. The check on the card count shows that no card was
    // created for the unknown player.
    EXPECT_EQ(json::getInt(clubInfo, "cash"), 1000 - 28);
    EXPECT_EQ(CardDao::getCardCount(), 1);
    // A mistyped value: nothing written.
    ASSERT_TRUE(deliver("s009", R"({"ret":0,"player":{"pid":"p1","pl":"30","atc":2}})"));
    // pl is a text here. Neither the card nor the cash changes, so the cash still shows just the
    // one charge from the delivery before.
    EXPECT_EQ(ret("s009"), -1);
    EXPECT_EQ(storedCard("p1")->playerLevel, 2);
    EXPECT_EQ(json::getInt(clubInfo, "cash"), 1000 - 28);
}

// The card works in two steps. s008 uses up one "iq" item and keeps the proposed qualities in
// status; s015 brings only the pid and the new offense and defense, so the qualities written to
// the card come from status. Confirming sets both proposals back to 0.
TEST_F(ClubCommandTest, InsightCardProposesThenConfirms) {
    storeCard("p1");
    ConfigDao::setInt("iq", 3);
    ASSERT_TRUE(
        deliver("s008", R"({"ret":0,"player":{"enhancedOffenseQuality":8,"enhancedDefenseQuality":6}})"));
    EXPECT_EQ(ret("s008"), 0);
    EXPECT_EQ(ConfigDao::getIntForKey("iq"), 2);
    EXPECT_EQ(json::getInt(status, "iqEnhancedOffenseQuality"), 8);
    EXPECT_EQ(json::getInt(status, "iqEnhancedDefenseQuality"), 6);

    ASSERT_TRUE(deliver("s015", R"({"ret":0,"pid":"p1","o":66,"d":55})"));
    EXPECT_EQ(ret("s015"), 0);
    auto p1 = storedCard("p1");
    EXPECT_EQ(p1->offenseQuality, 8);
    EXPECT_EQ(p1->defenseQuality, 6);
    EXPECT_EQ(p1->offense, 66);
    EXPECT_EQ(p1->defense, 55);
    EXPECT_EQ(json::getInt(status, "iqEnhancedOffenseQuality"), 0);
    EXPECT_EQ(json::getInt(status, "iqEnhancedDefenseQuality"), 0);

    // A confirmation for a player the squad does not hold writes no card.
    status["iqEnhancedOffenseQuality"] = 9;
    ASSERT_TRUE(deliver("s015", R"({"ret":0,"pid":"ghost","o":1,"d":1})"));
    EXPECT_EQ(ret("s015"), 0);
    EXPECT_FALSE(storedCard("ghost"));
    EXPECT_EQ(json::getInt(status, "iqEnhancedOffenseQuality"), 0);

    // A refused proposal costs no item: the count stays at 2.
    ASSERT_TRUE(deliver("s008", R"({"ret":3,"player":{"enhancedOffenseQuality":1}})"));
    EXPECT_EQ(ret("s008"), 3);
    EXPECT_EQ(ConfigDao::getIntForKey("iq"), 2);
}

// s010 writes the career value, offense and defense to the card and takes one "age" item. The item
// is also taken when the squad does not hold the player, so the count goes 2, 1, 0.
TEST_F(ClubCommandTest, BoneAgeCardRefreshesTheCareerValue) {
    storeCard("p1");
    ConfigDao::setInt("age", 2);
    ASSERT_TRUE(deliver("s010", R"({"ret":0,"player":{"pid":"p1","sl":0.05,"o":77,"d":66}})"));
    EXPECT_EQ(ret("s010"), 0);
    auto p1 = storedCard("p1");
    EXPECT_FLOAT_EQ(p1->sportLife, 0.05f);
    EXPECT_EQ(p1->offense, 77);
    EXPECT_EQ(p1->defense, 66);
    EXPECT_EQ(ConfigDao::getIntForKey("age"), 1);

    ASSERT_TRUE(deliver("s010", R"({"ret":0,"player":{"pid":"ghost","sl":0.05,"o":1,"d":1}})"));
    EXPECT_EQ(ret("s010"), 0);
    EXPECT_FALSE(storedCard("ghost"));
    EXPECT_EQ(ConfigDao::getIntForKey("age"), 0);
}

TEST_F(ClubCommandTest, InheritanceGivesTheStudentTheExperience) {
    storeCard("student", 500, 6);
    // The reply carries only the experience; the student is found through status["pid"], which
    // must be set before the reply arrives.
    status["pid"] = "student";
    ASSERT_TRUE(deliver("s099", R"({"ret":0,"xp":700})"));
    EXPECT_EQ(ret("s099"), 0);
    EXPECT_EQ(json::getInt(status, "xp"), 700);
    // The experience is added to what the card has: 500 + 700 = 1200.
    EXPECT_EQ(storedCard("student")->experience, 1200);

    status["pid"] = "ghost";
    ASSERT_TRUE(deliver("s099", R"({"ret":0,"xp":5})"));
    EXPECT_EQ(ret("s099"), 0);
    // For an unknown student the amount is still put in status, but no card is created.
    EXPECT_EQ(json::getInt(status, "xp"), 5);
    EXPECT_EQ(CardDao::getCardCount(), 1);

    status["pid"] = "student";
    ASSERT_TRUE(deliver("s099", R"({"ret":1,"xp":900})"));
    EXPECT_EQ(ret("s099"), 1);
    EXPECT_EQ(storedCard("student")->experience, 1200);
}

// s111 only puts the expected gold and honour into status under preSell names. s020 adds both to
// the club, saves it and reports the amounts under sell names; s011 is a sale that brings gold
// alone.
TEST_F(ClubCommandTest, SalePreviewAndSale) {
    clubInfo["money"] = 100;
    clubInfo["h"] = 10;
    ASSERT_TRUE(deliver("s111", R"({"ret":0,"money":300,"honor":4})"));
    EXPECT_EQ(ret("s111"), 0);
    EXPECT_EQ(json::getInt(status, "preSellCardMoney"), 300);
    EXPECT_EQ(json::getInt(status, "preSellCardHonor"), 4);
    EXPECT_EQ(json::getInt(clubInfo, "money"), 100);  // a preview changes no gold

    ASSERT_TRUE(deliver("s020", R"({"ret":0,"money":300,"honor":4})"));
    EXPECT_EQ(ret("s020"), 0);
    EXPECT_EQ(json::getInt(clubInfo, "money"), 400);
    EXPECT_EQ(json::getInt(clubInfo, "h"), 14);
    EXPECT_EQ(savedClubInfo(), clubInfo);
    EXPECT_EQ(json::getInt(status, "sellCardMoney"), 300);
    EXPECT_EQ(json::getInt(status, "sellCardHonor"), 4);

    for (const char* code : {"s111", "s020"}) {
        // Emptied first, so that a status still empty afterwards proves the refused reply wrote
        // nothing to it. The amounts of 999 and 9 would show at once if they were used.
        status = Json::Value();
        ASSERT_TRUE(deliver(code, R"({"ret":1,"money":999,"honor":9})"));
        EXPECT_EQ(ret(code), 1);
        EXPECT_EQ(json::getInt(clubInfo, "money"), 400);
        EXPECT_TRUE(status.isNull() || status.empty()) << code;
    }

    ASSERT_TRUE(deliver("s011", R"({"ret":0,"money":50})"));
    EXPECT_EQ(ret("s011"), 0);
    // 100 at the start, 300 from the s020 sale and 50 from this one.
    EXPECT_EQ(json::getInt(clubInfo, "money"), 450);
    EXPECT_EQ(json::getInt(status, "sellCardMoney"), 50);

    // A mistyped honour stops the sale after the gold: the gold stays, nothing is saved or reported.
    ConfigDao::setString("clubInfo", "");
    ASSERT_TRUE(deliver("s020", R"({"ret":0,"money":10,"honor":"4"})"));
    EXPECT_EQ(ret("s020"), -1);
    EXPECT_EQ(ConfigDao::getStringForKey("clubInfo"), "");
}

// s019 adds one squad place for 500 cash (600 becomes 100) and saves the club; a refusal changes
// nothing.
TEST_F(ClubCommandTest, SquadPlaceScoutTimeAndCodeOnlyReplies) {
    clubInfo["maxTeamMemberCount"] = 25;
    clubInfo["cash"] = 600;
    ASSERT_TRUE(deliver("s019", R"({"ret":0})"));
    EXPECT_EQ(ret("s019"), 0);
    EXPECT_EQ(json::getInt(clubInfo, "maxTeamMemberCount"), 26);
    EXPECT_EQ(json::getInt(clubInfo, "cash"), 100);
    EXPECT_EQ(savedClubInfo(), clubInfo);
    ASSERT_TRUE(deliver("s019", R"({"ret":5})"));
    EXPECT_EQ(ret("s019"), 5);
    EXPECT_EQ(json::getInt(clubInfo, "maxTeamMemberCount"), 26);

    const int before = Global::timestamp();
    // ret is not looked at for s016: the reply says 1 and 0 is reported. Its ttl is a remaining
    // time in seconds, stored as an end time.
    ASSERT_TRUE(deliver("s016", R"({"ret":1,"ttl":3600})"));
    EXPECT_EQ(ret("s016"), 0);
    EXPECT_GE(json::getInt(status, "scoutTtl"), before + 3600);
    EXPECT_LE(json::getInt(status, "scoutTtl"), Global::timestamp() + 3600);

    // These two codes just pass the server's result on.
    for (const char* code : {"s007", "s018"}) {
        ASSERT_TRUE(deliver(code, R"({"ret":4})"));
        EXPECT_EQ(ret(code), 4);
    }
}

// Sums and differences stop at the int limits instead of wrapping around. Here the server time is
// INT_MIN, so the difference would be the current time plus 2147483648, which is above INT_MAX.
TEST_F(ClubCommandTest, ExtremeServerNumbersStayWithinRange) {
    ASSERT_TRUE(deliver("s001", R"({"timestamp":-2147483648})"));
    EXPECT_EQ(timestampFix, INT_MAX);
    // Gold at INT_MAX plus INT_MAX stays at the top, and honour at INT_MIN plus INT_MIN stays at
    // the bottom.
    clubInfo["money"] = INT_MAX;
    clubInfo["h"] = INT_MIN;
    ASSERT_TRUE(deliver("s020", R"({"ret":0,"money":2147483647,"honor":-2147483648})"));
    EXPECT_EQ(json::getInt(clubInfo, "money"), INT_MAX);
    EXPECT_EQ(json::getInt(clubInfo, "h"), INT_MIN);
    // The upgrade runs against both limits at once: the price cannot push the gold below INT_MIN,
    // and the level cannot rise past INT_MAX.
    clubInfo["money"] = INT_MIN;
    clubInfo["trainLevel"] = INT_MAX;
    ASSERT_TRUE(deliver("s002", R"({"ret":0})"));
    EXPECT_EQ(json::getInt(clubInfo, "money"), INT_MIN);
    EXPECT_EQ(json::getInt(clubInfo, "trainLevel"), INT_MAX);
    // The current time plus INT_MAX would overflow, so the end time is held at INT_MAX.
    ASSERT_TRUE(deliver("s016", R"({"ttl":2147483647})"));
    EXPECT_EQ(json::getInt(status, "scoutTtl"), INT_MAX);
}
