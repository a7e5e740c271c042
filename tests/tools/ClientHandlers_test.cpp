// The stand-in's replies read by the game's own reply handlers: every request of the newcomer's walk
// and of the hub's tabs, answered by the stand-in's game and delivered to the client's dispatcher,
// must leave its result code 0 (or the handler's documented effect) and the shared state filled.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/ConfigDao.h"
#include "tests/support/Fixture.h"
#include "tools/GameServerStandIn.h"

namespace {

using standin::GameServerStandIn;

class StandInToClient : public testsupport::LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        standin::StandInOptions options;
        options.fixedTime = 1798000000;
        options.veterans = withVeterans();
        options.productTags = {201};
        game = std::make_unique<GameServerStandIn>(
            options, std::vector<standin::GameServerEntry>{{2001, "公测1服 电信", "127.0.0.1", 4000, 0}});
        session = game->openSession(2001);
    }

    // The stand-in answers the request; the client's handlers read the answer. Returns `RET` of
    // the code afterwards (`kUnset` when the handler writes none).
    int answer(const std::string& code, const std::string& body = "{}\n") {
        const std::vector<std::string> lines = game->handle(session, code + body);
        EXPECT_EQ(1u, lines.size()) << code;
        RET[code] = -1;
        EXPECT_TRUE(deliver(lines)) << code;
        return ret(code);
    }

    // A new account and club logged in, with the club record, the squad and the starting eleven
    // stored by the client's handlers.
    void newClubLoggedIn() {
        const std::string account =
            R"({"password":"e10adc3949ba59abbe56e057f20f883e","uc":"dev","username":"team@example.com"})";
        answer("i002", R"({"clientID":1,)" + account.substr(1) + "\n");
        answer("i006", account + "\n");
        Json::Value create = testsupport::parsedJson(
            R"({"channelID":200,"clubName":"队伍","device":"h","dpi":"320","flagid":3,"nickName":"甲","os":"l","uniqueCode":"dev"})");
        create["userid"] = ConfigDao::getIntForKey("userId");
        answer("i004", json::write(create));
        game->handle(session, R"(i005{"groupid":200,"uniqueCode":"dev","uuid":")" +
                                  ConfigDao::getStringForKey("uuid") + "\"}\n");
        for (const char* code : {"s001", "t001", "t005"}) answer(code);
    }
    static std::string pid(const std::string& id) { return "{\"pid\":\"" + id + "\"}\n"; }
    // New clubs of the stand-in get its veterans (the replacement page's players).
    virtual bool withVeterans() const { return false; }
    // The stand-in made again with other options (before any club is made).
    void remake(standin::StandInOptions options) {
        game = std::make_unique<GameServerStandIn>(
            options, std::vector<standin::GameServerEntry>{{2001, "公测1服 电信", "127.0.0.1", 4000, 0}});
        session = game->openSession(2001);
    }

    std::unique_ptr<GameServerStandIn> game;
    int session = 0;
};

TEST_F(StandInToClient, NewcomerWalkAndHubTabsLeaveEveryResultAtZero) {
    EXPECT_EQ(0, answer("i001"));
    EXPECT_EQ(1, versionCheck);
    EXPECT_EQ(0, answer("i007", "{\"groupid\":200}\n"));
    EXPECT_EQ(1u, query("SELECT serverId FROM gameServer").size());

    const std::string account =
        R"({"password":"e10adc3949ba59abbe56e057f20f883e","uc":"dev","username":"walk@example.com"})";
    EXPECT_EQ(0, answer("i002", R"({"clientID":1,)" + account.substr(1) + "\n"));
    EXPECT_EQ(0, answer("i006", account + "\n"));
    EXPECT_EQ("1", ConfigDao::getStringForKey("isLogined"));

    Json::Value create = testsupport::parsedJson(
        R"({"channelID":200,"clubName":"晨星竞技","device":"h","dpi":"320","flagid":9,"nickName":"老周","os":"l","uniqueCode":"dev"})");
    create["userid"] = ConfigDao::getIntForKey("userId");
    EXPECT_EQ(0, answer("i004", json::write(create)));
    const std::string uuid = ConfigDao::getStringForKey("uuid");
    ASSERT_EQ(32u, uuid.size());
    EXPECT_EQ(std::vector<std::string>{uuid}, query("SELECT uuid FROM gameAccount"));

    status["uuid"] = uuid;  // the server screen's step before the login
    // The login reply is checked as the stand-in writes it.
    EXPECT_EQ(std::vector<std::string>{"i005{\"ret\":0}\n"},
              game->handle(session, R"(i005{"groupid":200,"uniqueCode":"dev","uuid":")" + uuid + "\"}\n"));
    EXPECT_EQ(0, answer("i003"));
    EXPECT_TRUE(json::getBool(status, "showSign"));

    // The start-up data the login scene waits for.
    for (const char* code : {"s001", "x001", "t001", "t005", "t007", "g002", "g006"})
        EXPECT_EQ(0, answer(code)) << code;
    EXPECT_EQ(0, answer("a015", "{\"a\":0}\n"));
    EXPECT_EQ("晨星竞技", json::getString(clubInfo, "clubName"));
    EXPECT_EQ(9, json::getInt(clubInfo, "clubFlag"));
    EXPECT_EQ(1001, json::getInt(clubInfo, "statues"));
    EXPECT_EQ(1, json::getInt(status, "schedule_init"));
    EXPECT_TRUE(json::getObject(status, "ms").isMember("601"));
    EXPECT_EQ(2, json::getInt(json::getObject(status, "roadInfo"), "step") + 1);  // 0 from the server, plus 1

    // Every player is stored with the name of his preset template.
    const std::vector<std::string> names = query("SELECT playerName FROM card");
    EXPECT_EQ(20u, names.size());
    for (const std::string& name : names) EXPECT_FALSE(name.empty());
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    EXPECT_FALSE(ConfigDao::getStringForKey("crew").empty());

    // Action points: the handler writes no result but fills the club.
    clubInfo["actionPoint"] = 0;
    answer("a001");
    EXPECT_EQ(30, json::getInt(clubInfo, "actionPoint"));
    EXPECT_EQ(1, json::getInt(clubInfo, "m"));

    // The hub's tabs.
    for (const char* code : {"s016", "s012", "x003", "a007", "a014", "g003", "g004", "p003", "a003"})
        EXPECT_EQ(0, answer(code)) << code;
    EXPECT_EQ(5u, query("SELECT playerID FROM transferCard").size());
    EXPECT_EQ(1u, query("SELECT content FROM mail").size());
    EXPECT_TRUE(json::getBool(status, "friendInited"));
    EXPECT_EQ(9u, json::getObject(status, "groupExchangeInfo").size());

    status["buyApCash"] = 50;
    EXPECT_EQ(0, answer("a002"));
    EXPECT_EQ(450, json::getInt(clubInfo, "cash"));
    clubInfo["cash"] = 450;
    EXPECT_EQ(1, answer("s019"));  // 450 left on the server as well: not enough for a squad place

    // The club tab: upgrades take the gold the client's tables price, scouts store their players,
    // signing and dropping answer 0 for an offer the server holds, a sponsor claim is credited.
    clubInfo["money"] = 5000;
    EXPECT_EQ(0, answer("s003"));
    EXPECT_EQ(0, answer("s002"));
    EXPECT_EQ(2, json::getInt(clubInfo, "arenaLevel"));
    EXPECT_EQ(2, json::getInt(clubInfo, "trainLevel"));
    EXPECT_EQ(5000 - 256 - 100, json::getInt(clubInfo, "money"));
    EXPECT_EQ(0, answer("s004", "{\"level\":1}\n"));
    EXPECT_EQ(6u, query("SELECT playerID FROM transferCard").size());
    const std::string scouted = json::asString(status["scoutResult"][0u]);
    EXPECT_EQ(0, answer("s016"));
    EXPECT_EQ(Global::timestamp() + 14400, json::getInt(status, "scoutTtl"));
    EXPECT_EQ(3, answer("s004", "{\"level\":1}\n"));
    EXPECT_EQ(0, answer("s007", "{\"pid\":\"" + scouted + "\"}\n"));
    const std::vector<std::string> offers = query("SELECT playerID FROM transferCard");
    EXPECT_EQ(0, answer("s018", "{\"pid\":\"" + offers[0] + "\"}\n"));
    EXPECT_EQ(1, answer("s018", "{\"pid\":\"" + offers[0] + "\"}\n"));
    EXPECT_EQ(0, answer("x002", "{\"sps\":101}\n"));
    EXPECT_EQ(5000 - 256 - 100 + 1000, json::getInt(clubInfo, "money"));
    EXPECT_EQ(3, answer("x002", "{\"sps\":101}\n"));
    EXPECT_EQ(0, answer("x001"));
    EXPECT_EQ("[102]", json::getString(sponsorInfo, "sps"));
}

TEST_F(StandInToClient, TheTeamPagesRequestsLeaveTheirResultsAndState) {
    newClubLoggedIn();
    const std::vector<std::string> ids = query("SELECT playerID FROM card");
    ASSERT_EQ(20u, ids.size());
    std::vector<std::string> starters;
    ASSERT_TRUE(CardDao::readCrew(ConfigDao::getStringForKey("crew"), starters));

    // The line-up, the formation and tactic, both at once.
    Json::Value crew(Json::objectValue);
    for (int slot = 1; slot <= 11; ++slot) crew[std::to_string(slot)] = starters[12 - slot - 1];
    Json::Value body(Json::objectValue);
    body["crew"] = crew;
    EXPECT_EQ(0, answer("t002", json::write(body)));
    EXPECT_TRUE(json::getBool(status, "cardTypeStatus"));
    EXPECT_EQ(0, answer("t003", R"({"formation":0,"tactic":1})"
                                "\n"));
    body["formation"] = 3;
    body["tactic"] = 2;
    EXPECT_EQ(0, answer("t008", json::write(body)));
    EXPECT_EQ(1, answer("t003", R"({"formation":0,"tactic":1})"
                                "\n"));

    // Training: the handler applies the gains to the players of status "trainPlayers".
    const std::string trained = starters[0];
    const int experience = CardDao::getCardById(trained)->experience;
    status["trainPlayers"] = Json::Value(Json::arrayValue);
    status["trainPlayers"].append(trained);
    const int money = json::getInt(clubInfo, "money");
    EXPECT_EQ(0, answer("t004", "{\"players\":[\"" + trained + "\"]}\n"));
    EXPECT_GT(CardDao::getCardById(trained)->experience, experience);
    EXPECT_EQ(money - 100, json::getInt(clubInfo, "money"));
    EXPECT_EQ(29, json::getInt(clubInfo, "actionPoint"));
    EXPECT_EQ(0, answer("t006", pid(trained)));
    EXPECT_EQ(3, answer("t004", "{\"players\":[]}\n"));

    // The sale of a substitute: price, sale; the client deletes the row itself.
    std::string substitute;
    for (const std::string& id : ids)
        if (!CardDao::isStartPlayer(id, ConfigDao::getStringForKey("crew"))) substitute = id;
    ASSERT_FALSE(substitute.empty());
    EXPECT_EQ(0, answer("s111", pid(substitute)));
    EXPECT_GT(json::getInt(status, "preSellCardMoney"), 0);
    EXPECT_EQ(0, answer("s020", pid(substitute)));
    EXPECT_EQ(money - 100 + json::getInt(status, "sellCardMoney"), json::getInt(clubInfo, "money"));
    EXPECT_EQ(1, answer("s020", pid(substitute)));
    EXPECT_EQ(3, answer("s111", pid(starters[0])));

    // Item cards: none held, then the counts of "t007".
    EXPECT_EQ(3, answer("s008", pid(starters[1])));
    EXPECT_EQ(3, answer("s010", pid(starters[1])));
    EXPECT_EQ(1, answer("s015", pid(starters[1])));
    EXPECT_EQ(0, answer("t007"));
    EXPECT_EQ(0, ConfigDao::getIntForKey("iq"));
}

TEST_F(StandInToClient, FriendAndGiftCodeRepliesReachTheirHandlers) {
    newClubLoggedIn();
    const std::string uuid = ConfigDao::getStringForKey("uuid");

    const std::string first = GameServerStandIn::demoClubId(2001, 1);
    const std::string second = GameServerStandIn::demoClubId(2001, 2);
    EXPECT_EQ(0, answer("a007"));
    EXPECT_EQ(0, answer("a010"));
    EXPECT_EQ(std::vector<std::string>{second}, query("SELECT fuid FROM friendReq"));
    // The search: "friend" holds the club as a text, as the friends page reads it.
    EXPECT_EQ(0, answer("a005", "{\"i\":\"8801\"}\n"));
    ASSERT_TRUE(status["friend"].isString());
    EXPECT_EQ(first, json::getString(testsupport::parsedJson(status["friend"].asString()), "clubID"));
    EXPECT_EQ(1, answer("a005", "{\"i\":\"1\"}\n"));
    EXPECT_EQ(0, answer("a006", "{\"u\":\"" + first + "\"}\n"));
    EXPECT_EQ(3, answer("a006", "{\"u\":\"" + uuid + "\"}\n"));
    EXPECT_EQ(0, answer("a008", "{\"r\":\"" + second + "\"}\n"));
    EXPECT_EQ(0, answer("a007"));
    EXPECT_EQ(std::vector<std::string>{second}, query("SELECT fuid FROM friend"));
    EXPECT_EQ(0, answer("a009", "{\"f\":\"" + second + "\"}\n"));

    EXPECT_EQ(0, answer("v001", "{\"sn\":\"12345\"}\n"));
    EXPECT_EQ("111", json::getString(status, "msg").substr(0, 3));
    EXPECT_EQ(4, answer("v001", "{\"sn\":\"12345\"}\n"));
    EXPECT_EQ(5, answer("v001", "{\"sn\":\"23456\"}\n"));
    EXPECT_EQ(1, json::getInt(status, "limit"));
    EXPECT_EQ(0, answer("t007"));
    EXPECT_EQ(1, ConfigDao::getIntForKey("age"));
    EXPECT_TRUE(game->handle(session, "s013{}\n").empty());
}

class StandInVeteransToClient : public StandInToClient {
protected:
    bool withVeterans() const override { return true; }
};

TEST_F(StandInVeteransToClient, TheShopPagesRequestsLeaveTheirResultsAndState) {
    newClubLoggedIn();
    const std::string crew = ConfigDao::getStringForKey("crew");
    // An order serial, as text.
    EXPECT_EQ(0, answer("p001", "{\"i\":201}\n"));
    EXPECT_TRUE(status["sno"].isString());
    EXPECT_EQ(1, answer("p001", "{\"i\":999}\n"));

    // Inheritance: the handler adds the gain to the student of status "pid"; the teachers are gone
    // on the server, and "t006" refreshes the student.
    CardArray blue = CardDao::getSubstitutePlayerAndClz("", 3);
    ASSERT_EQ(4u, blue.size());
    const std::string student = CardDao::getAllPlayer().front()->playerID;
    const int before = CardDao::getCardById(student)->experience;
    status["pid"] = student;
    Json::Value inherit(Json::objectValue);
    inherit["s"] = student;
    inherit["t"] = "['" + blue[3]->playerID + "']";
    EXPECT_EQ(0, answer("s099", json::write(inherit)));
    const int xp = json::getInt(status, "xp");
    EXPECT_GT(xp, 0);
    EXPECT_EQ(before + xp, CardDao::getCardById(student)->experience);
    EXPECT_EQ(0, answer("t006", pid(student)));
    EXPECT_EQ(before + xp, CardDao::getCardById(student)->experience);
    CardDao::deleteCardById(blue[3]->playerID.c_str());

    // Study abroad: the handler stores the new values and takes the first trip's price.
    const int cash = json::getInt(clubInfo, "cash");
    const int offense = CardDao::getCardById(student)->offense;
    EXPECT_EQ(0, answer("s009", pid(student)));
    CardRef abroad = CardDao::getCardById(student);
    EXPECT_EQ(1, abroad->abordTimesCount);
    EXPECT_GT(abroad->offense, offense);
    EXPECT_EQ(cash - 18, json::getInt(clubInfo, "cash"));

    // Replacement: the new player is saved and named in status "pid"; the client deletes the given.
    Json::Value swap(Json::objectValue);
    swap["p"] = "['" + blue[0]->playerID + "','" + blue[1]->playerID + "','" + blue[2]->playerID + "']";
    swap["s"] = 3;
    swap["t"] = 1;
    EXPECT_EQ(0, answer("p002", json::write(swap)));
    ASSERT_TRUE(status["pid"].isString());
    CardRef fresh = CardDao::getCardById(status["pid"].asString());
    ASSERT_TRUE(fresh);
    EXPECT_EQ(3, fresh->playerClass);
    EXPECT_EQ(3, fresh->position);
    EXPECT_FALSE(fresh->playerName.empty());
    EXPECT_EQ(1, answer("p002", json::write(swap)));
    EXPECT_FALSE(crew.empty());
}

}  // namespace

TEST_F(StandInToClient, GroupLeagueAndRoadRepliesThroughTheHandlers) {
    standin::StandInOptions options;
    options.fixedTime = 1798000000;  // a Wednesday: between two rounds
    options.honour = 20;
    remake(options);
    newClubLoggedIn();
    EXPECT_EQ(0, answer("g004"));
    const Json::Value& before = json::getObject(status, "groupInfo");
    EXPECT_EQ(1, json::getInt(before, "ex"));
    EXPECT_EQ(0, json::getInt(before, "m"));
    EXPECT_EQ(20, json::getInt(before, "h"));
    EXPECT_EQ(0, answer("g005"));
    EXPECT_EQ(1, answer("g005"));
    EXPECT_EQ(0, answer("g004"));
    const Json::Value& after = json::getObject(status, "groupInfo");
    EXPECT_EQ(1, json::getInt(after, "m"));
    EXPECT_EQ(0, json::getInt(after, "a"));
    // The ranking is stored; the own club, at 0 points, comes last of the eight.
    EXPECT_EQ(8u, query("SELECT name FROM groupScore").size());
    EXPECT_EQ(8, json::getInt(after, "rank"));
    EXPECT_EQ(0, json::getInt(after, "score"));

    EXPECT_EQ(0, answer("p003"));
    EXPECT_EQ(9u, json::getObject(status, "groupExchangeInfo").size());
    EXPECT_EQ(20, json::getInt(clubInfo, "h"));
    EXPECT_EQ(0, answer("p004", "{\"req\":7}\n"));
    EXPECT_EQ(7, json::getInt(status, "groupExchangeReq"));
    EXPECT_EQ("", json::getString(status, "groupExchangeMsg"));
    EXPECT_EQ(0, answer("p004", "{\"req\":7}\n"));
    EXPECT_EQ(4, answer("p004", "{\"req\":7}\n"));
    EXPECT_EQ(3, answer("p004", "{\"req\":12}\n"));

    EXPECT_EQ(0, answer("g006"));
    const Json::Value& road = json::getObject(status, "roadInfo");
    EXPECT_EQ(1, json::getInt(road, "stage"));
    EXPECT_EQ(1, json::getInt(road, "step"));  // 0 won, plus 1
    EXPECT_EQ(8, json::getInt(road, "hstage"));
    EXPECT_EQ(16u, json::getObject(road, "conquerRate").size());
}

TEST_F(StandInToClient, GroupAndRoadMatchesThroughTheMatchHandler) {
    standin::StandInOptions options;
    options.fixedTime = 1798000000 + 2 * 86400;  // a Friday morning: a round runs
    remake(options);
    newClubLoggedIn();
    status["uuid"] = ConfigDao::getStringForKey("uuid");
    EXPECT_EQ(0, answer("g006"));
    EXPECT_EQ(0, answer("g005"));

    // A road match: the script is stored and the win shows in the next progress.
    status["last_stage"] = 1;
    const int cash = json::getInt(clubInfo, "cash");
    EXPECT_EQ(0, answer("g001", R"({"gameBonus":1,"gameStyle":2,"gameType":6,"stage":1,"step":1})"
                                "\n"));
    Json::Value script;
    ASSERT_TRUE(json::parse(ConfigDao::getStringForKey("road_json"), script));
    EXPECT_GT(json::getInt(script, "hs"), json::getInt(script, "gs"));
    EXPECT_EQ(cash + json::getInt(script, "sbc"), json::getInt(clubInfo, "cash"));
    EXPECT_EQ(0, answer("g006"));
    EXPECT_EQ(2, json::getInt(json::getObject(status, "roadInfo"), "step"));  // step 1 won, plus 1

    // A group match: 7 points and 10 coupon units on both sides.
    const int points = json::getInt(clubInfo, "actionPoint");
    const int units = json::getInt(clubInfo, "cash");
    EXPECT_EQ(0, answer("g001", R"({"gameBonus":1,"gameStyle":2,"gameType":5,"stage":0,"step":0})"
                                "\n"));
    ASSERT_TRUE(json::parse(ConfigDao::getStringForKey("group_json"), script));
    EXPECT_EQ(points - 7, json::getInt(clubInfo, "actionPoint"));
    EXPECT_EQ(units - 10 + json::getInt(script, "sbc"), json::getInt(clubInfo, "cash"));
    EXPECT_EQ(0, answer("g004"));
    EXPECT_EQ(1, json::getInt(json::getObject(status, "groupInfo"), "t"));
    // A step that is not open is refused with 3.
    EXPECT_EQ(3, answer("g001", R"({"gameBonus":1,"gameStyle":2,"gameType":6,"stage":2,"step":1})"
                                "\n"));
}
