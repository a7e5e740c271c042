/*
 * Checks how the replies to account requests change the state of the game. A reply line goes from
 * the test server over the link to the dispatcher and on to a handler, which writes the result
 * code, the shared status, the config and the tables of accounts and servers. Many tests set the
 * result to -1 before a delivery, as a waiting screen does, so a -1 afterwards shows that the
 * handler gave up. A reply with a wrong type must leave everything as it was, including what had
 * been written before the bad member was reached.
 */
#include "net/AuthCommand.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/ConfigDao.h"
#include "data/GameAccountDao.h"
#include "data/GameServerDao.h"
#include "tests/support/Fixture.h"
#include "tests/support/ReplyBuilder.h"

namespace replies = testsupport::replies;

namespace {

Json::Value parsed(const std::string& text) { return testsupport::parsedJson(text); }
std::string line(const std::string& code, const std::string& text) {
    return testsupport::jsonLine(code, text);
}

// Reads the tables with plain queries instead of the data classes, so the tests see what is really
// stored. Each row becomes one text, which lets a whole table be compared with a list in a single
// expectation.
class AuthCommandTest : public testsupport::LinkTest {
protected:
    // The game accounts as "uuid@serverId", in insertion order.
    std::vector<std::string> accounts() {
        return query("SELECT uuid || '@' || serverId FROM gameAccount ORDER BY id");
    }
    // The servers as "serverId ip name port status isCurrent", by id.
    std::vector<std::string> servers() {
        return query(
            "SELECT serverId || ' ' || ip || ' ' || name || ' ' || port || ' ' || status || ' ' || isCurrent "
            "FROM gameServer ORDER BY serverId");
    }
    // An empty list of keys proves that a handler wrote nothing to the config, whatever the key
    // might have been.
    std::vector<std::string> configKeys() { return query("SELECT key FROM config ORDER BY key"); }

    void addServer(int id, bool current) {
        GameServer server;
        server.serverId = id;
        // The last part of the address comes from the id, so 2003 gets 10.0.0.3. This differs from
        // the addresses in the replies, and a replaced row can be told from a kept one.
        server.ip = "10.0.0." + std::to_string(id % 100);
        server.name = "服" + std::to_string(id);
        server.port = 9999;
        GameServerDao::saveGameServer(&server);
        // The row is saved first, because the mark for the current server is set on a stored row
        // found by its id.
        if (current) GameServerDao::updateCurrentServer(id);
    }
    void addAccount(const std::string& uuid, int serverId) {
        GameAccount account;
        account.uuid = uuid;
        account.serverId = serverId;
        GameAccountDao::saveGameAccount(&account);
    }
};

// ---- routing ----------------------------------------------------------------------------------

TEST_F(AuthCommandTest, RoutesEveryAccountCodeToItsHandlerAndIgnoresOtherNumbers) {
    // The sign-in reply "i003" stores its count under a key that contains this id, so it is set
    // before the codes are run through.
    status["uuid"] = "club-1";
    struct Case {
        const char* code;
        const char* body;
        int expected;
    };
    // Most codes store the "ret" of their body, and each has a different number here so that a
    // mix-up would show. The codes "i001" and "i003" have no "ret" and store 0 once they have been
    // handled.
    const Case routed[] = {
        {"i001", R"({"v":3})", 0},     {"i002", R"({"ret":5})", 5}, {"i003", R"({"t":1})", 0},
        {"i004", R"({"ret":91})", 91}, {"i006", R"({"ret":1})", 1}, {"i007", R"({"ret":9})", 9},
        {"i514", R"({"ret":7})", 7},   {"i515", R"({"ret":8})", 8},
    };
    for (const Case& c : routed) {
        ASSERT_TRUE(deliver(line(c.code, c.body))) << c.code;
        EXPECT_EQ(ret(c.code), c.expected) << c.code;
    }
    // "i005" goes through the same table (the marker of `deliver` is an "i005" reply).
    ASSERT_TRUE(request("i005", "",
                        R"(i005{"ret":4})"
                        "\n"));
    EXPECT_EQ(ret("i005"), 4);

    // These are the neighbours of the routed numbers on both sides, a few far from them, and two
    // codes whose ending is not a number.
    const char* const ignored[] = {"i000", "i008", "i099", "i513", "i516", "i999", "i00x", "iabc"};
    const size_t before = RET.size();
    const std::vector<std::string> keysBefore = configKeys();
    // The body has the members that several handlers read. If one of these codes were routed by
    // mistake, it would leave a result or a config key behind.
    for (const char* code : ignored) {
        ASSERT_TRUE(deliver(line(code, R"({"ret":0,"v":3,"uuid":"u","userid":"1","gameAccountList":[]})")))
            << code;
        EXPECT_EQ(ret(code), kUnset) << code;
    }
    EXPECT_EQ(RET.size(), before);
    EXPECT_EQ(configKeys(), keysBefore);
    EXPECT_EQ(versionCheck, 1);  // only the routed "i001" set it
}

TEST_F(AuthCommandTest, AnInstalledHandlerTakesThePlaceOfTheBuiltInOneUntilRemoved) {
    std::vector<std::string> seen;
    // The number 2 stands for the code "i002". The installed handler receives the body's text
    // unchanged, and the built-in one does not run at all, so no result is stored.
    ASSERT_TRUE(
        AuthCommand::registerHandler(2, [&seen](const ReplyBody& body) { seen.push_back(body.text); }));
    ASSERT_TRUE(deliver(line("i002", R"({"ret":0,"userid":5})")));
    EXPECT_EQ(seen, std::vector<std::string>{R"({"ret":0,"userid":5})"});
    EXPECT_EQ(ret("i002"), kUnset);
    // There is no route for 8, so the call reports false and installs nothing.
    EXPECT_FALSE(AuthCommand::registerHandler(8, [](const ReplyBody&) {}));

    // An empty handler removes the installed one and brings the built-in back. This also matters
    // for later tests, since the installed handler holds a reference to a local vector of this
    // one.
    ASSERT_TRUE(AuthCommand::registerHandler(2, nullptr));
    ASSERT_TRUE(deliver(line("i002", R"({"ret":0,"userid":5})")));
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(ret("i002"), 0);
    EXPECT_EQ(ConfigDao::getStringForKey("userId"), "5");
}

TEST_F(AuthCommandTest, BodiesThatDoNotParseChangeNothing) {
    status["uuid"] = "club-1";
    // One account and one server are stored first, so a handler that empties its table before it
    // has parsed the body would be noticed.
    addAccount("old-club", 2005);
    addServer(2001, true);
    // The dispatcher drops such lines before any handler; called directly, each handler ignores them.
    void (*const handlers[])(const std::string&) = {
        &AuthCommand::setAnnouncement,     &AuthCommand::regNewUser,      &AuthCommand::getSignInBonus,
        &AuthCommand::regGameServer,       &AuthCommand::loginGameServer, &AuthCommand::getAllGameAccount,
        &AuthCommand::getGameGroupMessage, &AuthCommand::iosDureLogin,    &AuthCommand::iosQzLogin,
    };
    for (auto handler : handlers) {
        // The three bodies are an empty text, an object cut off in the middle and a text that is
        // no JSON at all.
        for (const char* body : {"", "{\"ret\":0,\"v\":3", "not json"}) handler(body);
    }
    EXPECT_TRUE(RET.empty());
    EXPECT_EQ(versionCheck, 0);
    EXPECT_TRUE(configKeys().empty());
    EXPECT_EQ(accounts(), std::vector<std::string>{"old-club@2005"});
    EXPECT_EQ(servers().size(), 1u);
    EXPECT_FALSE(json::has(status, "showSign"));

    // The second half goes through the link with a line cut off inside the list. The -1 stays, and
    // so does the old account, although the members before the cut look like a successful login.
    RET["i006"] = -1;
    ASSERT_TRUE(deliver(replies::rawLine("i006", R"({"ret":0,"userid":"1","gameAccountList":[)")));
    EXPECT_EQ(ret("i006"), -1);
    EXPECT_EQ(accounts(), std::vector<std::string>{"old-club@2005"});
}

// ---- i001 ---------------------------------------------------------------------------------------

TEST_F(AuthCommandTest, VersionReplySetsTheVersionCheckAndStoresTheAnnouncementTexts) {
    // The list of links is itself a JSON text. It travels as a string inside the reply and is
    // stored as it came, without being parsed here.
    const std::string urls = R"([{"title":"公告","url":"http://notice.example/1"}])";
    Json::Value reply;
    reply["v"] = 3;
    reply["vn"] = "2.1.8";
    reply["u"] = "http://update.example/get";
    reply["a"] = "欢迎来到游戏！";
    reply["l"] = urls;
    ASSERT_TRUE(request("i001", "", replies::line("i001", reply)));
    EXPECT_EQ(server->requests().front(), "i001{}");
    EXPECT_EQ(ret("i001"), 0);
    // The check is 1 when the reply's "v" is 3 and 2 for another number, whether higher or lower,
    // as the cases below show.
    EXPECT_EQ(versionCheck, 1);
    EXPECT_EQ(ConfigDao::getStringForKey("version"), "3");
    EXPECT_EQ(ConfigDao::getStringForKey("versionName"), "2.1.8");
    EXPECT_EQ(ConfigDao::getStringForKey("updateUrl"), "http://update.example/get");
    EXPECT_EQ(ConfigDao::getStringForKey("announcement"), "欢迎来到游戏！");
    EXPECT_EQ(ConfigDao::getStringForKey("urls"), urls);

    struct Case {
        const char* body;
        int check;
        const char* version;
    };
    // The number 3.0 counts as 3, and 1e12 does not fit an int, so it is stored as the largest
    // int, 2147483647. A "ret" of 1 does not stop this handler.
    const Case cases[] = {
        {R"({"v":4})", 2, "4"},
        {R"({"v":2})", 2, "2"},
        {R"({})", 2, "0"},               // no "v" reads 0
        {R"({"v":3,"ret":1})", 1, "3"},  // no "ret" test
        {R"({"v":3.0})", 1, "3"},
        {R"({"v":1e12})", 2, "2147483647"},
    };
    for (const Case& c : cases) {
        RET["i001"] = -1;
        ASSERT_TRUE(deliver(line("i001", c.body))) << c.body;
        EXPECT_EQ(ret("i001"), 0) << c.body;
        EXPECT_EQ(versionCheck, c.check) << c.body;
        EXPECT_EQ(ConfigDao::getStringForKey("version"), c.version) << c.body;
    }
    // A later reply replaces every text, with empty ones where members are missing.
    EXPECT_EQ(ConfigDao::getStringForKey("urls"), "");
}

TEST_F(AuthCommandTest, VersionReplyWithAWrongTypeKeepsNoneOfIt) {
    // The first body fails at once, because "v" is a text. The second fails at "u", a number where
    // a text is expected, when two good members have already been read.
    for (const char* body : {R"({"v":"3","vn":"x"})", R"({"v":3,"vn":"2.1.8","u":7,"a":"hi","l":"[]"})"}) {
        SCOPED_TRACE(body);
        RET["i001"] = -1;
        // The mark is cleared before each body, so the true found afterwards was set by this
        // reply.
        status["exception"] = false;
        ASSERT_TRUE(deliver(line("i001", body)));
        // "u" of the wrong type comes after the check and two texts: none of them is kept.
        EXPECT_EQ(versionCheck, 0);
        EXPECT_EQ(ret("i001"), -1);
        EXPECT_TRUE(configKeys().empty());
        // A waiting screen would otherwise go on waiting, since the result keeps its -1.
        EXPECT_EQ(status["exception"], Json::Value(true)) << "the wait ends as for a server exception";
    }
    EXPECT_TRUE(logged("reply i001 abandoned"));
}

// ---- i002 ---------------------------------------------------------------------------------------

TEST_F(AuthCommandTest, RegistrationStoresTheUserIdOnlyOnSuccess) {
    struct Case {
        const char* body;
        int ret;
        const char* userId;
    };
    // The cases run in order on the same config. The id 1234 of the second case therefore has to
    // survive the two replies with a wrong type, until the last case replaces it.
    const Case cases[] = {
        {R"({"ret":1,"userid":77})", 1, ""},
        {R"({"ret":0,"userid":1234})", 0, "1234"},
        {R"({"ret":0,"userid":"99"})", -1, "1234"},  // a text id stops the handler
        {R"({"ret":"0","userid":55})", -1, "1234"},
        {R"({"ret":0,"userid":5000000000})", 0, "5000000000"},  // kept as the server sent it
    };
    for (const Case& c : cases) {
        RET["i002"] = -1;
        ASSERT_TRUE(deliver(line("i002", c.body))) << c.body;
        EXPECT_EQ(ret("i002"), c.ret) << c.body;
        EXPECT_EQ(ConfigDao::getStringForKey("userId"), c.userId) << c.body;
    }
    // An id outside the range of int reads as invalid (0) for the club-creation screen.
    EXPECT_EQ(ConfigDao::getIntForKey("userId"), 0);
}

// ---- i003 ---------------------------------------------------------------------------------------

TEST_F(AuthCommandTest, SignInShowsOncePerNewCountAndAccount) {
    status["uuid"] = "club-a";
    // The stored count is one more than "t", so a 4 is kept as 5. The panel is asked for when this
    // new count differs from the one stored for the account.
    const std::string first = R"({"t":4,"b":{"1":{"t":1},"2":{"t":0}}})";
    ASSERT_TRUE(request("i003", "", line("i003", first)));
    EXPECT_EQ(server->requests().front(), "i003{}");
    EXPECT_EQ(ret("i003"), 0);
    EXPECT_EQ(ConfigDao::getStringForKey("signInTime_club-a"), "5");
    EXPECT_TRUE(json::getBool(status, "showSign"));
    // The whole reply is kept in the status, because the panel needs the bonus entries under "b"
    // as well as the count.
    EXPECT_EQ(status["signIn"], parsed(first));
    EXPECT_EQ(json::getInt(status["signIn"]["b"]["1"], "t"), 1);

    // The same count again: stored already, so the panel is not asked for.
    status["showSign"] = false;
    RET["i003"] = -1;
    // The count is 5 again and equals the stored one, so the panel stays away. The reply itself
    // still replaces the older one in the status.
    ASSERT_TRUE(deliver(line("i003", R"({"t":4,"b":{}})")));
    EXPECT_EQ(ret("i003"), 0);
    EXPECT_FALSE(json::getBool(status, "showSign"));
    EXPECT_EQ(status["signIn"], parsed(R"({"t":4,"b":{}})"));

    // A new count shows again; another account has its own count.
    ASSERT_TRUE(deliver(line("i003", R"({"t":5})")));
    EXPECT_TRUE(json::getBool(status, "showSign"));
    EXPECT_EQ(ConfigDao::getIntForKey("signInTime_club-a"), 6);
    status["showSign"] = false;
    status["uuid"] = "club-b";
    // The same "t" of 5 shows the panel again, because the key ends with the account's id and
    // nothing is stored for this account yet.
    ASSERT_TRUE(deliver(line("i003", R"({"t":5})")));
    EXPECT_TRUE(json::getBool(status, "showSign"));
    EXPECT_EQ(ConfigDao::getIntForKey("signInTime_club-b"), 6);
}

TEST_F(AuthCommandTest, SignInEdgeCounts) {
    status["uuid"] = "club-a";
    struct Case {
        const char* body;
        const char* stored;
        bool shows;
    };
    // The cases build on each other. The largest int is stored the first time and shows the panel,
    // and the second time it equals the stored count and does not. A "t" of -1 gives -1 + 1 = 0.
    const Case cases[] = {
        {R"({"ret":1})", "1", true},                  // no "t": one day; no "ret" test
        {R"({"t":2147483647})", "2147483647", true},  // the count saturates instead of overflowing
        {R"({"t":2147483647})", "2147483647", false},
        {R"({"t":-1})", "0", true},  // a stored 0 counts as absent, so it shows every time
        {R"({"t":-1})", "0", true},
    };
    for (const Case& c : cases) {
        // The mark is set back before each case, so that a true left by the case before cannot
        // pass for a new one.
        status["showSign"] = false;
        RET["i003"] = -1;
        ASSERT_TRUE(deliver(line("i003", c.body))) << c.body;
        EXPECT_EQ(ret("i003"), 0) << c.body;
        EXPECT_EQ(ConfigDao::getStringForKey("signInTime_club-a"), c.stored) << c.body;
        EXPECT_EQ(json::getBool(status, "showSign"), c.shows) << c.body;
    }
}

TEST_F(AuthCommandTest, SignInWithAWrongTypeChangesNothing) {
    status["uuid"] = "club-a";
    // The first body has its count as a text, the second is an array around an object that would
    // be good by itself. Neither may leave a status entry or a key.
    const char* const bodies[] = {R"({"t":"4"})", R"([{"t":4}])"};
    for (const char* body : bodies) {
        RET["i003"] = -1;
        ASSERT_TRUE(deliver(line("i003", body))) << body;
        EXPECT_EQ(ret("i003"), -1) << body;
        EXPECT_FALSE(json::getBool(status, "showSign")) << body;
        EXPECT_FALSE(json::has(status, "signIn")) << body;
        EXPECT_TRUE(configKeys().empty()) << body;
    }
}

// ---- i004 ---------------------------------------------------------------------------------------

TEST_F(AuthCommandTest, ClubCreationAddsTheAccountOnTheCurrentOrTheDefaultServer) {
    // No server is stored yet, so none is current and the account goes to the default server 2001.
    // Once 2003 is current, the next club is added there.
    ASSERT_TRUE(deliver(line("i004", R"({"ret":0,"uuid":"new-club-1"})")));
    EXPECT_EQ(ret("i004"), 0);
    EXPECT_EQ(ConfigDao::getStringForKey("uuid"), "new-club-1");
    EXPECT_EQ(accounts(), std::vector<std::string>{"new-club-1@2001"});

    addServer(2003, true);
    ASSERT_TRUE(deliver(line("i004", R"({"ret":0,"uuid":"new-club-2"})")));
    EXPECT_EQ(ConfigDao::getStringForKey("uuid"), "new-club-2");
    EXPECT_EQ(accounts(), (std::vector<std::string>{"new-club-1@2001", "new-club-2@2003"}));

    struct Case {
        const char* body;
        int ret;
    };
    // In the third case "ret" is a good 0, yet the result stays -1: it is not published when the
    // id cannot be read. A true is not accepted as a number either.
    const Case failures[] = {
        {R"({"ret":1,"uuid":"taken"})", 1},
        {R"({"ret":92})", 92},
        {R"({"ret":0,"uuid":12345})", -1},  // a number where the uuid text is read
        {R"({"ret":true})", -1},
    };
    for (const Case& c : failures) {
        RET["i004"] = -1;
        ASSERT_TRUE(deliver(line("i004", c.body))) << c.body;
        EXPECT_EQ(ret("i004"), c.ret) << c.body;
        // The id of the last successful creation stays in place, so a failed attempt does not take
        // the player away from the existing club.
        EXPECT_EQ(ConfigDao::getStringForKey("uuid"), "new-club-2") << c.body;
        EXPECT_EQ(accounts().size(), 2u) << c.body;
    }
}

// ---- i005 ---------------------------------------------------------------------------------------

TEST_F(AuthCommandTest, GameServerLoginStoresOnlyTheResult) {
    uniqueCode = "device-1";
    const int results[] = {0, 1, 3, 4, 5};
    for (int result : results) {
        // A result other than 0 is stored just like a success. The handler leaves config and
        // accounts alone in each case, as the two checks after the loop show.
        ASSERT_TRUE(request("i005", R"({"groupid":200,"uniqueCode":"device-1","uuid":"club-1"})",
                            replies::retLine("i005", result)));
        EXPECT_EQ(ret("i005"), result);
    }
    EXPECT_TRUE(configKeys().empty());
    EXPECT_TRUE(accounts().empty());

    // A result of the wrong type leaves the -1 of the waiting screen.
    RET["i005"] = -1;
    // The line is pushed without deliver, because deliver ends with an "i005" reply of its own,
    // and that would overwrite the very result checked here.
    ASSERT_TRUE(server->push(line("i005", R"({"ret":"0"})")));
    // This reply takes the marker's place. The lines are handled in their order, so once its 6 has
    // arrived the "i005" line before it has been handled too.
    ASSERT_TRUE(server->push(line("i002", R"({"ret":6})")));
    ASSERT_TRUE(testsupport::pumpUntil([] { return ret("i002") == 6; }, 300, server.get()));
    EXPECT_EQ(ret("i005"), -1);
    // The code is a global, so it is emptied again for the tests that follow.
    uniqueCode.clear();
}

// ---- i006 ---------------------------------------------------------------------------------------

TEST_F(AuthCommandTest, AccountLoginReplacesTheGameAccounts) {
    addAccount("old-club", 2005);
    // The user id is a text in this reply, while the registration and the platform logins send a
    // number. The member is spelled "serverID" here and is stored in the column serverId.
    ASSERT_TRUE(deliver(line("i006", R"({"ret":0,"userid":"4711","gameAccountList":[
        {"uuid":"club-x","serverID":2002},{"uuid":"club-y","serverID":2001}]})")));
    EXPECT_EQ(ret("i006"), 0);
    EXPECT_EQ(ConfigDao::getStringForKey("userId"), "4711");
    EXPECT_EQ(ConfigDao::getStringForKey("isLogined"), "1");
    // The list replaces the table and is not added to it: the old club on server 2005 is gone.
    EXPECT_EQ(accounts(), (std::vector<std::string>{"club-x@2002", "club-y@2001"}));
    std::optional<GameAccount> onFirst = GameAccountDao::getGameAccountByServerId(2001);
    ASSERT_TRUE(onFirst);
    EXPECT_EQ(onFirst->uuid, "club-y");

    // A wrong password changes nothing.
    ASSERT_TRUE(deliver(line("i006", R"({"ret":1,"userid":"1","gameAccountList":[]})")));
    EXPECT_EQ(ret("i006"), 1);
    EXPECT_EQ(ConfigDao::getStringForKey("userId"), "4711");
    // The failed reply carries an empty list. If the handler looked at the list before the result,
    // both accounts would be lost here.
    EXPECT_EQ(accounts().size(), 2u);

    // An empty list empties the table and still marks the login.
    ConfigDao::setString("isLogined", "0");
    ASSERT_TRUE(deliver(line("i006", R"({"ret":0,"userid":"4712","gameAccountList":[]})")));
    EXPECT_EQ(ret("i006"), 0);
    EXPECT_EQ(ConfigDao::getStringForKey("userId"), "4712");
    EXPECT_TRUE(ConfigDao::getBoolForKey("isLogined"));
    EXPECT_TRUE(accounts().empty());
}

TEST_F(AuthCommandTest, AccountLoginWithAWrongTypeKeepsNoneOfIt) {
    // This account is the witness: it must still be there after each body, also after those that
    // fail when the table has already been emptied.
    addAccount("old-club", 2005);
    // The id as a number; the second account's server as a text (after the id, the login mark and
    // the first account); a list that is not an array (after the table was emptied): nothing stays.
    for (const char* body : {R"({"ret":0,"userid":4711,"gameAccountList":[]})",
                             R"({"ret":0,"userid":"4711","gameAccountList":[
        {"uuid":"club-x","serverID":2002},{"uuid":"club-y","serverID":"2001"},{"uuid":"club-z","serverID":2003}]})",
                             R"({"ret":0,"userid":"4713","gameAccountList":{"uuid":"club-q"}})"}) {
        SCOPED_TRACE(body);
        RET["i006"] = -1;
        ASSERT_TRUE(deliver(line("i006", body)));
        EXPECT_EQ(ret("i006"), -1);
        // The second and third bodies have a valid user id, which is written before the error is
        // met. No key may remain, so the writes of a reply count together or not at all.
        EXPECT_TRUE(configKeys().empty());
        EXPECT_EQ(accounts(), std::vector<std::string>{"old-club@2005"});
    }
}

// ---- i007 ---------------------------------------------------------------------------------------

TEST_F(AuthCommandTest, ServerListReplacesTheServersKeepingTheCurrentOne) {
    // Server 2002 is current and is also in the new list, while 2009 is not and has to disappear.
    addServer(2002, true);
    addServer(2009, false);
    ASSERT_TRUE(
        request("i007", json::write(parsed(R"({"groupid":200})")), line("i007", R"({"ret":0,"gameServerList":[
        {"ip":"10.1.1.3","gameserverid":2003,"name":"三服","status":2,"port":"9997"},
        {"ip":"10.1.1.1","gameserverid":2001,"name":"一服","status":0,"port":"9999"},
        {"ip":"10.1.1.2","gameserverid":2002,"name":"二服","status":1,"port":"9998"}]})")));
    EXPECT_EQ(server->requests().front(), R"(i007{"groupid":200})");
    EXPECT_EQ(ret("i007"), 0);
    // The mark for the current server moves over by id: 2002 ends with 1 although its address,
    // name and port are new. The ports arrive as texts and are stored as numbers, and the order
    // comes from the query, not from the reply.
    EXPECT_EQ(servers(),
              (std::vector<std::string>{"2001 10.1.1.1 一服 9999 0 0", "2002 10.1.1.2 二服 9998 1 1",
                                        "2003 10.1.1.3 三服 9997 2 0"}));
    const std::vector<GameServer> all = GameServerDao::getAllGameServer();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].serverId, 2001);
    // The text belongs to the status number 2 that the reply gave for server 2003.
    EXPECT_EQ(all[2].statusText, "繁忙");

    // A list without the current server leaves none current.
    ASSERT_TRUE(deliver(line("i007", R"({"ret":0,"gameServerList":[
        {"ip":"10.1.1.1","gameserverid":2001,"name":"一服","status":0,"port":"9999"}]})")));
    EXPECT_EQ(servers(), std::vector<std::string>{"2001 10.1.1.1 一服 9999 0 0"});
    // No other server takes over the mark, so the caller gets an empty result and has to deal with
    // having no current server.
    EXPECT_FALSE(GameServerDao::getCurrentServer());

    // A failed reply leaves the table; a reply without a list empties it.
    ASSERT_TRUE(deliver(line("i007", R"({"ret":1,"gameServerList":[]})")));
    EXPECT_EQ(ret("i007"), 1);
    EXPECT_EQ(servers().size(), 1u);
    // With a "ret" of 0 a missing list counts as an empty one, so the table is cleared. With a
    // "ret" of 1 the list is not looked at.
    ASSERT_TRUE(deliver(line("i007", R"({"ret":0})")));
    EXPECT_EQ(ret("i007"), 0);
    EXPECT_TRUE(servers().empty());
}

TEST_F(AuthCommandTest, ServerPortsAreReadFromTheirLeadingDigitsWithinTheRangeOfPorts) {
    struct Case {
        const char* text;
        int port;
    };
    // Reading stops at the first character that is not a digit, so "80abc" gives 80 and " 81"
    // gives 0, because it starts with a space. The largest port is 65535. The number 65536 and the
    // one too long for any integer give 0, not a wrapped value.
    const Case cases[] = {
        {"9999", 9999}, {"x", 0},  {"", 0},    {"80abc", 80}, {"65535", 65535},
        {"65536", 0},   {"-1", 0}, {" 81", 0}, {"0009", 9},   {"99999999999999999999999", 0},
    };
    Json::Value reply;
    reply["ret"] = 0;
    int id = 3000;
    for (const Case& c : cases) {
        EXPECT_EQ(AuthCommand::parsePort(c.text), c.port) << "'" << c.text << "'";
        Json::Value entry;
        entry["ip"] = "10.2.0.1";
        // The id is raised before it is used, so the first entry is 3001. Case i therefore belongs
        // to server 3001 + i, which the log check below relies on.
        entry["gameserverid"] = ++id;
        entry["name"] = "s";
        entry["status"] = 1;
        entry["port"] = c.text;
        // The first append turns the absent member into an array.
        reply["gameServerList"].append(entry);
    }
    ASSERT_TRUE(deliver(replies::line("i007", reply)));
    std::vector<std::string> ports = query("SELECT port FROM gameServer ORDER BY serverId");
    // A server without a usable port is still stored, so there is one row for each case, and the
    // ids keep the rows in the order of the cases.
    ASSERT_EQ(ports.size(), std::size(cases));
    for (size_t i = 0; i < ports.size(); ++i) {
        EXPECT_EQ(ports[i], std::to_string(cases[i].port)) << cases[i].text;
        // A port outside the range is logged by the server's id.
        const std::string note = "game server " + std::to_string(3001 + i) + " has no port";
        // The two sides must agree: the note is there when the port is 0 and absent when it is
        // not.
        EXPECT_EQ(cases[i].port == 0, logged(note)) << cases[i].text;
    }
}

TEST_F(AuthCommandTest, ServerListWithAWrongTypeKeepsTheServersStoredBeforeIt) {
    addServer(2001, true);
    const std::vector<std::string> before = servers();
    ASSERT_EQ(before.size(), 1u);
    // A port of the wrong type in the second server, a list that is not an array: the table stays.
    for (const char* body : {R"({"ret":0,"gameServerList":[
        {"ip":"10.1.1.1","gameserverid":2001,"name":"一服","status":0,"port":"9999"},
        {"ip":"10.1.1.2","gameserverid":2002,"name":"二服","status":1,"port":9998},
        {"ip":"10.1.1.3","gameserverid":2003,"name":"三服","status":1,"port":"9997"}]})",
                             R"({"ret":0,"gameServerList":"[]"})"}) {
        SCOPED_TRACE(body);
        RET["i007"] = -1;
        ASSERT_TRUE(deliver(line("i007", body)));
        EXPECT_EQ(ret("i007"), -1);
        EXPECT_EQ(servers(), before);
    }
}

// ---- i514, i515 -------------------------------------------------------------------------------

TEST_F(AuthCommandTest, PlatformLoginsStoreTheUserAndTheAccountsOfTheirAccountText) {
    // Both platform codes have to behave alike, so the same steps run for each.
    for (const std::string code : {"i514", "i515"}) {
        SCOPED_TRACE(code);
        // The second pass meets the data of the first, so config and accounts are emptied before
        // it starts.
        ConfigDao::deleteAll();
        GameAccountDao::deleteAll();
        addAccount("old-club", 2005);
        Json::Value reply;
        // For these logins both 1 and 0 count as success, unlike the other account replies, where
        // 1 is a failure. The 3 further down is not a success.
        reply["ret"] = 1;
        reply["userid"] = 808;
        // The accounts are a JSON text inside the reply and have to be parsed a second time. The
        // outer reply can therefore be good while this text is not.
        reply["acc"] = R"({"gameAccountList":[{"uuid":"club-p","serverID":2001}]})";
        ASSERT_TRUE(deliver(replies::line(code, reply)));
        EXPECT_EQ(ret(code), 1);
        EXPECT_EQ(ConfigDao::getIntForKey("userId"), 808);
        EXPECT_EQ(ConfigDao::getStringForKey("isLogined"), "1");
        EXPECT_EQ(accounts(), std::vector<std::string>{"club-p@2001"});

        // An empty or unparsable account text keeps the accounts.
        for (const char* acc : {"", "{not json"}) {
            reply["ret"] = 0;
            reply["userid"] = 809;
            reply["acc"] = acc;
            ASSERT_TRUE(deliver(replies::line(code, reply))) << acc;
            EXPECT_EQ(ret(code), 0) << acc;
            // The login itself still counts when the account text cannot be used: the new user id
            // 809 replaces 808, and the accounts stay as they were.
            EXPECT_EQ(ConfigDao::getIntForKey("userId"), 809) << acc;
            EXPECT_EQ(accounts(), std::vector<std::string>{"club-p@2001"}) << acc;
        }
        // A reply without the member is treated like one with an empty text.
        reply.removeMember("acc");
        ASSERT_TRUE(deliver(replies::line(code, reply)));
        EXPECT_EQ(accounts(), std::vector<std::string>{"club-p@2001"});

        // Other results change nothing.
        ASSERT_TRUE(deliver(line(code, R"({"ret":3,"userid":1,"acc":"{\"gameAccountList\":[]}"})")));
        EXPECT_EQ(ret(code), 3);
        // The id 1 of the refused reply is not stored, and its valid empty list does not clear the
        // accounts.
        EXPECT_EQ(ConfigDao::getIntForKey("userId"), 809);
        EXPECT_EQ(accounts().size(), 1u);
    }
}

TEST_F(AuthCommandTest, PlatformLoginWithAWrongTypeKeepsNoneOfIt) {
    addAccount("old-club", 2005);
    // A text that does not parse is passed over, as the test before shows, but one that parses to
    // something other than an object stops the whole reply. So "[1,2]" and "null" belong here.
    for (const char* body : {
             R"({"ret":0,"userid":"808"})",
             R"({"ret":0,"userid":808,"acc":{"gameAccountList":[]}})",  // "acc" must be a text
             R"({"ret":0,"userid":809,"acc":"[1,2]"})",                 // a text holding no object
             R"({"ret":0,"userid":810,"acc":"null"})",
             R"({"ret":0,"userid":811,"acc":"{\"gameAccountList\":[{\"uuid\":1}]}"})",  // after the emptying
         }) {
        RET["i514"] = -1;
        ASSERT_TRUE(deliver(line("i514", body))) << body;
        EXPECT_EQ(ret("i514"), -1) << body;
        // Four of the bodies have a good user id. It must not remain when the accounts after it
        // cannot be read.
        EXPECT_EQ(ConfigDao::getStringForKey("userId"), "") << body;
        EXPECT_EQ(accounts(), std::vector<std::string>{"old-club@2005"}) << body;
    }
}

// ---- credentials --------------------------------------------------------------------------------

TEST_F(AuthCommandTest, CredentialsOfAccountRepliesNeverReachTheLog) {
    // This id becomes part of the config key for the sign-in count, so a log line that names the
    // key would give it away.
    status["uuid"] = "secret-uuid-status";
    // The lines cover handlers that succeed and one that is abandoned: the second "i006" has a
    // text as its server id. An error message is a likely place for a piece of the body to slip
    // into the log.
    const std::vector<std::string> lines = {
        line("i002", R"({"ret":0,"userid":918273})"),
        line("i004", R"({"ret":0,"uuid":"secret-uuid-new"})"),
        line(
            "i006",
            R"({"ret":0,"userid":"secret-user-6","gameAccountList":[{"uuid":"secret-uuid-a","serverID":2001}]})"),
        line(
            "i006",
            R"({"ret":0,"userid":"secret-user-7","gameAccountList":[{"uuid":"secret-uuid-b","serverID":"x"}]})"),
        line(
            "i515",
            R"({"ret":0,"userid":918274,"acc":"{\"gameAccountList\":[{\"uuid\":\"secret-uuid-c\",\"serverID\":1}]}"})"),
        line("i003", R"({"t":1,"password":"secret-pass"})"),
    };
    ASSERT_TRUE(deliver(lines));
    // The platform login comes after the other logins, so its user id and its single account are
    // what remains.
    EXPECT_EQ(ConfigDao::getStringForKey("userId"), "918274");
    EXPECT_EQ(accounts(), std::vector<std::string>{"secret-uuid-c@1"});
    // There has to be some log to search, and the abandoned reply must be noted in it. Without
    // these two checks an empty log would pass the search below.
    ASSERT_FALSE(allLogs.empty());
    EXPECT_TRUE(logged("reply i006 abandoned"));
    // The texts share the prefix "secret-", so one search finds each of them. The two user ids
    // sent as numbers have no prefix and are searched for by their digits.
    for (const char* secret : {"secret-", "918273", "918274"}) {
        EXPECT_FALSE(logged(secret)) << secret;
    }
}

}  // namespace
