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
}

}  // namespace
