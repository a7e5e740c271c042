// End-to-end tests of the brevinor-server program: started on an ephemeral port, spoken to with a
// plain socket the way the client frames its requests (a body written by the compact writer ends with
// its own line feed, so such requests end with two).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <set>
#include <string>

#include "app/JsonUtil.h"
#include "tests/support/TestPaths.h"
#include "tests/tools/StandInProcess.h"

namespace {

using toolstest::LineClient;
using toolstest::StandInProcess;

const char* const kDigest = "e10adc3949ba59abbe56e057f20f883e";  // md5("123456")
const char* const kEmail = "newcomer@example.com";
const char* const kDevice = "dev-0001";

// The code is four characters with no separator after it, which is why replies are cut at position
// 4 throughout.
std::string request(const std::string& code, const Json::Value& body) {
    return code + json::write(body) + "\n";
}

// Sends one request and returns the reply's body parsed; fails the test when the reply is not the
// same code with a JSON body.
Json::Value exchange(LineClient& client, const std::string& code, const Json::Value& body) {
    EXPECT_TRUE(client.write(request(code, body)));
    const std::string line = client.readLine();
    EXPECT_EQ(code, line.substr(0, 4)) << "reply to " << code;
    Json::Value parsed;
    // The length is tested first because substr(4) throws on a line shorter than four characters.
    // When the body can't be parsed the test is marked as failed, but a value is still returned
    // and the test goes on.
    EXPECT_TRUE(line.size() > 4 && json::parse(line.substr(4), parsed)) << line;
    return parsed;
}

Json::Value literal(const char* text) {
    Json::Value v;
    EXPECT_TRUE(json::parse(text, v)) << text;
    return v;
}

// The club-creation body the client sends.
Json::Value creationBody(const std::string& clubName, const std::string& nickName, int flag, int64_t userId) {
    // The same device code is used here as in the club login, and the user id is the one given by
    // "i002". Club name, nickname and flag are parameters because they come back in "s001" and
    // tests compare them.
    Json::Value create(Json::objectValue);
    create["channelID"] = 200;
    create["clubName"] = clubName;
    create["device"] = "host";
    create["dpi"] = "320";
    create["flagid"] = flag;
    create["nickName"] = nickName;
    create["os"] = "linux";
    create["uniqueCode"] = kDevice;
    create["userid"] = Json::Int64(userId);
    return create;
}

// The template numbers of the built preset database (CARD_ID of table cardtemplate).
std::set<int> presetTemplates() {
    // The set stays empty when no preset path is built in or when the database can't be opened or
    // read. The caller has to check for that, so a missing preset shows up as a failure of its
    // own.
    std::set<int> ids;
#ifdef BREVINOR_PRESET_PATH
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(BREVINOR_PRESET_PATH, &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT CARD_ID FROM cardtemplate", -1, &statement, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) ids.insert(sqlite3_column_int(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    // Also reached after a failed open: SQLite usually hands out a handle even then, and it has to
    // be closed. Closing a null handle does nothing.
    sqlite3_close(db);
#endif
    return ids;
}

// Each test gets a fixture of its own and with it a new server process. That is why the same
// e-mail address can be registered as new in every one of them.
struct ServerFixture : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(server.started());
        // The ports are chosen by the system at start, so they must be read from the program's
        // output before port() is of use.
        ASSERT_TRUE(server.readPorts()) << server.log();
    }
    // The clock is set to a fixed value, so the timestamps in replies can be compared exactly.
    StandInProcess server{{"--time", "1798000000"}};
};

// What a new player's client sends from the logos to the hub, reply by reply.
TEST_F(ServerFixture, NewcomerExchangeGivesTheTypesTheHandlersRead) {
    LineClient client(server.port());
    ASSERT_TRUE(client.connected());

    // Logos: version and server list.
    Json::Value v = exchange(client, "i001", Json::Value(Json::objectValue));
    EXPECT_EQ(3, json::getInt(v, "v"));
    EXPECT_FALSE(json::getString(v, "vn").empty());
    EXPECT_FALSE(json::getString(v, "u").empty());
    json::getString(v, "a");
    Json::Value notices;
    ASSERT_TRUE(json::parse(json::getString(v, "l"), notices));  // a text holding an array
    ASSERT_TRUE(notices.isArray());
    ASSERT_FALSE(notices.empty());
    for (const Json::Value& n : notices) {
        EXPECT_FALSE(json::getString(n, "title").empty());
        // rfind with position 0 can only match at the very beginning, so this tests for the prefix
        // "http".
        EXPECT_EQ(0u, json::getString(n, "url").rfind("http", 0));
    }

    Json::Value list = exchange(client, "i007", literal(R"({"groupid":200})"));
    EXPECT_EQ(0, json::getInt(list, "ret"));
    const Json::Value& servers = json::getArray(list, "gameServerList");
    // One process plays two game servers, each listening on a port of its own. The list must name
    // the ports really in use, since the client connects to what it reads here.
    ASSERT_EQ(2u, servers.size());
    EXPECT_EQ(2001, json::getInt(servers[0], "gameserverid"));
    EXPECT_EQ(std::to_string(server.port()), json::getString(servers[0], "port"));  // a text
    EXPECT_EQ(std::to_string(server.serverPorts()[1]), json::getString(servers[1], "port"));
    for (const Json::Value& s : servers) {
        EXPECT_EQ("127.0.0.1", json::getString(s, "ip"));
        EXPECT_FALSE(json::getString(s, "name").empty());
        json::getInt(s, "status");
    }

    // Registration, then the account login with no game account yet.
    Json::Value reg = exchange(client, "i002",
                               literal(R"({"clientID":1,"password":"e10adc3949ba59abbe56e057f20f883e",)"
                                       R"("uc":"dev-0001","username":"newcomer@example.com"})"));
    EXPECT_EQ(0, json::getInt(reg, "ret"));
    ASSERT_TRUE(reg["userid"].isIntegral());  // a number here, a text in "i006"
    const int64_t userId = json::getInt64(reg, "userid");

    Json::Value login = exchange(client, "i006",
                                 literal(R"({"password":"e10adc3949ba59abbe56e057f20f883e",)"
                                         R"("uc":"dev-0001","username":"newcomer@example.com"})"));
    EXPECT_EQ(0, json::getInt(login, "ret"));
    EXPECT_EQ(std::to_string(userId), json::getString(login, "userid"));
    // An account alone has no club. The list gets its first entry only through the club creation,
    // as the returning player's test shows.
    EXPECT_TRUE(json::getArray(login, "gameAccountList").empty());

    // Club creation and the club login with the new uuid.
    const Json::Value create = creationBody("晨星竞技", "老周", 17, userId);
    Json::Value created = exchange(client, "i004", create);
    EXPECT_EQ(0, json::getInt(created, "ret"));
    const std::string uuid = json::getString(created, "uuid");
    ASSERT_FALSE(uuid.empty());

    Json::Value relogin(Json::objectValue);
    relogin["groupid"] = 200;
    relogin["uniqueCode"] = kDevice;
    relogin["uuid"] = uuid;
    // Binds this connection to the club. The requests below are answered for that club; without
    // this login "s001" is refused with 2.
    EXPECT_EQ(0, json::getInt(exchange(client, "i005", relogin), "ret"));

    Json::Value sign = exchange(client, "i003", literal("{}"));
    EXPECT_EQ(0, json::getInt(sign, "t"));
    const Json::Value& cells = json::getObject(sign, "b");
    // 28 is the length of the shortest month, so the check holds whatever month the fixed time
    // falls in.
    ASSERT_GE(cells.size(), 28u);
    for (const std::string& day : cells.getMemberNames()) {
        const int type = json::getInt(cells[day], "t");
        EXPECT_TRUE(type >= 0 && type <= 6) << day;
    }

    // Start-up data, in the client's order; "a001" before "a015" as the login scene sends them.
    Json::Value club = exchange(client, "s001", literal("{}"));
    EXPECT_EQ("晨星竞技", json::getString(club, "clubName"));
    EXPECT_EQ("老周", json::getString(club, "nickName"));
    EXPECT_EQ(17, json::getInt(club, "clubFlag"));
    EXPECT_EQ(1798000000, json::getInt64(club, "timestamp"));
    EXPECT_EQ(1, json::getInt(club, "gameLevel"));
    EXPECT_EQ(1001, json::getInt(club, "statues"));  // no tutorial chapter is due
    EXPECT_EQ(25, json::getInt(club, "maxTeamMemberCount"));
    // A new club starts with its action points full.
    EXPECT_EQ(json::getInt(club, "actionPointMax"), json::getInt(club, "actionPoint"));
    // Goes over whatever members the record has instead of a fixed list, so a new member sent as
    // text or as a fraction fails here without a change to the test.
    for (const std::string& key : club.getMemberNames()) {
        if (key == "clubName" || key == "nickName") continue;
        EXPECT_TRUE(club[key].isIntegral()) << key;  // every other member of the record is an integer
    }

    Json::Value sponsors = exchange(client, "x001", literal("{}"));
    Json::Value claimable;
    ASSERT_TRUE(json::parse(json::getString(sponsors, "sps"), claimable));
    EXPECT_TRUE(claimable.isArray());
    json::getInt(json::getObject(sponsors, "s"), "count101");

    Json::Value squad = exchange(client, "t001", literal("{}"));
    // The body is a bare array, with no object and no "ret" around it.
    ASSERT_TRUE(squad.isArray());
    EXPECT_GE(squad.size(), 18u);
    const std::set<int> templates = presetTemplates();
    // Without this check an empty set would make every player below fail, hiding the real cause.
    ASSERT_FALSE(templates.empty());
    std::set<std::string> pids;
    std::set<std::string> prids;
    for (const Json::Value& p : squad) {
        for (const char* text : {"pid", "prid", "pn", "pc"}) EXPECT_TRUE(p[text].isString()) << text;
        for (const char* number :
             {"pl", "o", "d", "oq", "dq", "c", "p", "e", "a", "sl", "pt", "atc", "gc", "pts"})
            EXPECT_TRUE(p[number].isNumeric() && !p[number].isBool()) << number;
        // The template number travels as text, so it is turned back into a number for the lookup.
        // Each player handed out has to exist in the preset database.
        EXPECT_TRUE(templates.count(std::stoi(json::getString(p, "prid")))) << json::getString(p, "prid");
        pids.insert(json::getString(p, "pid"));
        prids.insert(json::getString(p, "prid"));
    }
    // A set keeps one of each value, so equal sizes mean that no two players share an id, and no
    // two share a template.
    EXPECT_EQ(squad.size(), pids.size());
    EXPECT_EQ(squad.size(), prids.size());

    Json::Value crew = json::getObject(exchange(client, "t005", literal("{}")), "crew");
    // The line-up is an object keyed "1" to "11", and each slot must name a player of the squad
    // just received.
    ASSERT_EQ(11u, crew.size());
    for (int slot = 1; slot <= 11; ++slot)
        EXPECT_TRUE(pids.count(json::getString(crew, std::to_string(slot).c_str()))) << slot;

    Json::Value cards = exchange(client, "t007", literal("{}"));
    json::getInt(cards, "iq");
    json::getInt(cards, "age");

    Json::Value ap = exchange(client, "a001", literal("{}"));
    // Cash and gold come under shorter names than in "s001". Nothing was spent in between, so both
    // replies must give the same amounts.
    EXPECT_EQ(json::getInt(club, "actionPoint"), json::getInt(ap, "actionPoint"));
    EXPECT_EQ(json::getInt(club, "cash"), json::getInt(ap, "c"));
    EXPECT_EQ(json::getInt(club, "money"), json::getInt(ap, "m"));
    EXPECT_EQ(1798000000, json::getInt64(ap, "timestamp"));
    json::getInt64(ap, "nextUpdateTime");
    EXPECT_GE(json::getInt(ap, "sms"), 1);  // the welcome mail
    json::getInt(ap, "vip");

    Json::Value table = exchange(client, "g002", literal("{}"));
    const Json::Value& fixtures = json::getArray(table, "schedule");
    ASSERT_FALSE(fixtures.empty());
    // The two arrays belong together by position: entry i of "gameAtHome" goes with fixture i, so
    // a difference in length would leave a fixture without its flag. The text of a fixture is also
    // a key of "p".
    EXPECT_EQ(fixtures.size(), json::getArray(table, "gameAtHome").size());
    for (Json::ArrayIndex i = 0; i < fixtures.size(); ++i) {
        EXPECT_TRUE(fixtures[i].isString());
        EXPECT_TRUE(table["gameAtHome"][i].isBool());
        EXPECT_TRUE(json::getObject(table, "p").isMember(fixtures[i].asString()));
    }
    EXPECT_TRUE(json::getObject(table, "roundCount").isMember("player"));

    Json::Value road = exchange(client, "g006", literal("{}"));
    EXPECT_EQ(0, json::getInt(road, "ret"));
    EXPECT_EQ(1, json::getInt(road, "stage"));
    EXPECT_EQ(8, json::getInt(road, "hstage"));  // the elite group is closed
    EXPECT_EQ(16u, json::getObject(road, "conquerRate").size());
    json::getArray(road, "prefectGame");

    Json::Value markers = exchange(client, "a015", literal(R"({"a":0})"));
    EXPECT_EQ(0, json::getInt(markers, "a"));
    EXPECT_TRUE(markers["m"].isString());

    // The sign-in claim has no reply: the next line is the reply to the request after it.
    ASSERT_TRUE(client.write("x005{}\n"));
    // If the claim had been answered after all, its line would be read here and the code would not
    // match.
    EXPECT_EQ(0, json::getInt(exchange(client, "i003", literal("{}")), "t"));
}

// What a test needs for later logins: the uuid names the club, and the user id names the account
// it belongs to.
struct Newcomer {
    std::string uuid;
    int64_t userId = 0;
};

// Registers, logs in and creates a club on the connection's server.
Newcomer registerWithClub(LineClient& client, const std::string& email, const std::string& clubName) {
    Newcomer n;
    Json::Value account(Json::objectValue);
    account["clientID"] = 1;
    account["password"] = kDigest;
    account["uc"] = kDevice;
    account["username"] = email;
    n.userId = json::getInt64(exchange(client, "i002", account), "userid");
    const Json::Value create = creationBody(clubName, "经理", 3, n.userId);
    n.uuid = json::getString(exchange(client, "i004", create), "uuid");
    return n;
}

// Also used with a uuid from another connection or another server, as the login depends only on
// what the body says.
Json::Value loginBody(const std::string& uuid) {
    Json::Value body(Json::objectValue);
    body["groupid"] = 200;
    body["uniqueCode"] = kDevice;
    body["uuid"] = uuid;
    return body;
}

// The inner block ends the first connection before the second is opened, so the account and the
// club have to live in the server and not in the connection.
TEST_F(ServerFixture, ReturningPlayerReconnectsToTheSameClub) {
    Newcomer n;
    {
        LineClient first(server.port());
        n = registerWithClub(first, kEmail, "回归联");
        ASSERT_FALSE(n.uuid.empty());
        ASSERT_EQ(0, json::getInt(exchange(first, "i005", loginBody(n.uuid)), "ret"));
        ASSERT_TRUE(first.write("i999{}\n"));
    }
    LineClient again(server.port());
    ASSERT_TRUE(again.connected());
    Json::Value login = exchange(again, "i006",
                                 literal(R"({"password":"e10adc3949ba59abbe56e057f20f883e",)"
                                         R"("uc":"dev-0001","username":"newcomer@example.com"})"));
    const Json::Value& accounts = json::getArray(login, "gameAccountList");
    // The same login that gives a newcomer an empty list now gives the one club, with the uuid
    // from its creation and the number of the server it was made on.
    ASSERT_EQ(1u, accounts.size());
    EXPECT_EQ(n.uuid, json::getString(accounts[0], "uuid"));
    EXPECT_EQ(2001, json::getInt(accounts[0], "serverID"));

    // The link's re-login line comes first after a reconnect; the club is the one created before.
    EXPECT_EQ(0, json::getInt(exchange(again, "i005", loginBody(n.uuid)), "ret"));
    EXPECT_EQ("回归联", json::getString(exchange(again, "s001", literal("{}")), "clubName"));
}

TEST_F(ServerFixture, RefusalsCarryTheCodesTheScreensTellApart) {
    // The club is created but not logged in on this connection. The last row of the table depends
    // on that.
    LineClient client(server.port());
    const Newcomer n = registerWithClub(client, kEmail, "同名联");
    ASSERT_FALSE(n.uuid.empty());

    struct Case {
        const char* code;
        const char* body;
        int ret;
    } cases[] = {
        {"i002", R"({"clientID":1,"password":"x","uc":"d","username":"newcomer@example.com"})", 1},
        {"i006", R"({"password":"0000","uc":"d","username":"newcomer@example.com"})", 1},
        {"i006",
         R"({"password":"e10adc3949ba59abbe56e057f20f883e","uc":"d","username":"nobody@example.com"})", 1},
        {"i005", R"({"groupid":200,"uniqueCode":"d","uuid":"not-a-club"})", 6},
        {"s001", "{}", 2},  // no club logged in on this connection yet
    };
    // A refusal does not end the connection: all five go over the same client, one after the
    // other. A wrong password and an unknown name get the same code 1, while an unknown club gets
    // 6.
    for (const Case& c : cases)
        EXPECT_EQ(c.ret, json::getInt(exchange(client, c.code, literal(c.body)), "ret")) << c.code;

    // The same club name on the same server is taken; on the other server it is free.
    LineClient other(server.port());
    Json::Value account(Json::objectValue);
    account["clientID"] = 1;
    account["password"] = kDigest;
    account["uc"] = kDevice;
    account["username"] = "second@example.com";
    const int64_t second = json::getInt64(exchange(other, "i002", account), "userid");
    // The body is used twice unchanged, once on each server, so the server is the only thing that
    // can make the difference between 1 and 0.
    const Json::Value create = creationBody("同名联", "乙", 2, second);
    EXPECT_EQ(1, json::getInt(exchange(other, "i004", create), "ret"));

    LineClient secondServer(server.serverPorts()[1]);
    ASSERT_TRUE(secondServer.connected());
    // A uuid that exists on the first server only is treated like one that exists nowhere: both
    // give 6.
    EXPECT_EQ(6, json::getInt(exchange(secondServer, "i005", loginBody(n.uuid)), "ret"));  // a club of 2001
    // The account was registered through the first server and is accepted here, so accounts are
    // common to both servers while club names are kept for each one.
    EXPECT_EQ(0, json::getInt(exchange(secondServer, "i004", create), "ret"));
}

TEST_F(ServerFixture, ALeagueMatchAndThePlayerRefreshOverTheLink) {
    LineClient client(server.port());
    const Newcomer n = registerWithClub(client, kEmail, "联赛联");
    ASSERT_FALSE(n.uuid.empty());
    ASSERT_EQ(0, json::getInt(exchange(client, "i005", loginBody(n.uuid)), "ret"));
    const Json::Value match = exchange(
        client, "g001", literal(R"({"gameBonus":1,"gameStyle":2,"gameType":1,"stage":0,"step":0})"));
    // A match that was played has no "ret" at all; only the refusal below has one. The absence of
    // the member is therefore what tells success.
    EXPECT_FALSE(match.isMember("ret"));
    EXPECT_TRUE(match["hs"].isIntegral());
    // One entry for each of the eleven places in the line-up.
    EXPECT_EQ(11u, match["xpList"].size());
    EXPECT_EQ(3, json::getInt(exchange(client, "g001", literal(R"({"gameType":5})")), "ret"));
    // The refresh the client sends when no starter levelled up is not JSON.
    const Json::Value crew = json::getObject(exchange(client, "t005", literal("{}")), "crew");
    const std::string first = json::getString(crew, "1"), second = json::getString(crew, "2");
    // Written by hand because exchange() would send proper JSON, with double quotes. The reply is
    // JSON all the same, with the players in the order they were asked for.
    ASSERT_TRUE(client.write("t010['" + first + "','" + second + "']\n"));
    const std::string line = client.readLine();
    ASSERT_EQ("t010", line.substr(0, 4));
    Json::Value players;
    ASSERT_TRUE(json::parse(line.substr(4), players)) << line;
    ASSERT_EQ(2u, players.size());
    EXPECT_EQ(first, json::getString(players[0], "pid"));
    EXPECT_EQ(second, json::getString(players[1], "pid"));
}

TEST_F(ServerFixture, EmptyLinesAndSplitWritesAreOneRequestEach) {
    LineClient client(server.port());
    // One request followed by two empty lines. If these counted as requests, the replies read
    // below would be out of step.
    ASSERT_TRUE(client.write("i001{}\n\n\n"));
    // The break falls inside a key. The server must keep the piece until the line feed arrives and
    // not try to read it as a request by itself.
    ASSERT_TRUE(client.write("i007{\"group"));
    // Ends the line, then adds one holding only a carriage return, which has to be passed over
    // like an empty one.
    ASSERT_TRUE(client.write("id\":200}\n\r\n"));
    EXPECT_EQ("i001", client.readLine().substr(0, 4));
    EXPECT_EQ("i007", client.readLine().substr(0, 4));
    // The known request at the end serves as a probe: a reply to either of the two lines before it
    // would be read first and show the wrong code.
    ASSERT_TRUE(client.write("zz\nq999{}\ni001{}\n"));  // a short line and an unknown code get no reply
    EXPECT_EQ("i001", client.readLine().substr(0, 4));
}

TEST_F(ServerFixture, MilestoneMarkersTravelBackAsText) {
    LineClient client(server.port());
    const Newcomer n = registerWithClub(client, kEmail, "里程碑");
    ASSERT_EQ(0, json::getInt(exchange(client, "i005", loginBody(n.uuid)), "ret"));

    // The markers go out as an object with number values, 0 for one of them and -1 for the others,
    // so a server that dropped or evened out values would be noticed.
    Json::Value store =
        literal(R"({"a":1,"m":{"601":-1,"602":0,"603":-1,"604":-1,"605":-1,"606":-1,"610":-1,"611":-1}})");
    Json::Value stored = exchange(client, "a015", store);
    EXPECT_EQ(1, json::getInt(stored, "a"));
    ASSERT_TRUE(stored["m"].isString());

    Json::Value read = exchange(client, "a015", literal(R"({"a":0})"));
    ASSERT_TRUE(read["m"].isString());
    const std::string text = json::getString(read, "m");
    ASSERT_EQ('{', text.front());
    Json::Value markers;
    ASSERT_TRUE(json::parse(text, markers));
    // Compared as parsed values, so the order of the keys and the spacing in the returned text
    // don't matter.
    EXPECT_EQ(store["m"], markers);
}

TEST(BrevinorServer, LogNamesCodesButNoCredentialAndStopsOnTerm) {
    StandInProcess server;
    ASSERT_TRUE(server.readPorts());
    std::string uuid;
    {
        LineClient client(server.port());
        const Newcomer n = registerWithClub(client, kEmail, "安静联");
        uuid = n.uuid;
        ASSERT_EQ(0, json::getInt(exchange(client, "i005", loginBody(uuid)), "ret"));
        exchange(client, "s001", literal("{}"));
        exchange(client, "p003", literal("{}"));
    }
    int status = 0;
    // The stop must be an orderly one: WIFEXITED is false for a process killed by the signal, so
    // exit code 0 here means that the program caught it and ended by itself.
    ASSERT_TRUE(server.stop(SIGTERM, status));
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));

    // Read after the program has ended, so that its last line is there too.
    const std::string log = server.log();
    for (const char* code : {"i002", "i004", "i005", "s001", "p003"})
        EXPECT_NE(std::string::npos, log.find(code)) << code;
    EXPECT_NE(std::string::npos, log.find("password=***"));
    EXPECT_NE(std::string::npos, log.find("uuid=***"));
    // The password travels as this digest, which is enough to log in, so it must not appear any
    // more than the club's uuid may. The codes and the masked member names above show that the
    // requests were in fact logged and not just left out.
    EXPECT_EQ(std::string::npos, log.find(kDigest));
    EXPECT_EQ(std::string::npos, log.find(uuid));
    EXPECT_EQ(std::string::npos, log.find("10001"));  // the user id
    EXPECT_NE(std::string::npos, log.find("stopped"));
}

TEST(BrevinorServer, StopsOnInterruptWithAClientConnected) {
    StandInProcess server;
    ASSERT_TRUE(server.readPorts());
    LineClient client(server.port());
    ASSERT_TRUE(client.connected());
    ASSERT_TRUE(client.write("i001{}\n"));
    // The finished exchange shows that the connection is being served when the signal comes, and
    // not merely waiting to be accepted.
    ASSERT_EQ("i001", client.readLine().substr(0, 4));
    int status = 0;
    ASSERT_TRUE(server.stop(SIGINT, status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ("", client.readLine());  // the connection is closed
}

TEST(BrevinorServer, PortFileHoldsTheListeningPort) {
    const std::string file = testsupport::makeTempDir("standin-port") + "port";
    StandInProcess server({"--port", "0", "--port-file", file});
    ASSERT_TRUE(server.readPorts());
    // Port 0 lets the system choose, so the number is known only after the start. The first line
    // of output, port() and the file must all give the same one.
    EXPECT_EQ("listening on 127.0.0.1:" + std::to_string(server.port()), server.firstLine());
    std::ifstream in(file);
    // Stays 0 when the file is missing or holds no number, and 0 is never a listening port, so the
    // comparison fails as it should.
    int written = 0;
    in >> written;
    EXPECT_EQ(server.port(), written);
}

TEST(BrevinorServer, ListNamesEveryRequestOfTheWalkAndTheTabs) {
    // With this option the program prints its list and ends, so the reading loop stops by itself
    // without a signal.
    StandInProcess lister({"--list"});
    std::string all, line;
    while (lister.nextLine(line)) all += line + "\n";
    // A code counts only at the start of a line and with a space after it, so a mention inside a
    // description is no match. Because of the leading line feed, the very first line of the output
    // can't match either.
    for (const char* code : {"i001", "i007", "i002", "i006", "i004", "i005", "i003", "s001", "x001", "t001",
                             "t005", "t007", "a001", "g002", "g006", "a015", "i999", "x005", "s019", "s016",
                             "s012", "a002", "x003", "a007", "a014", "g003", "g004", "p003", "a003",
                             // the team tab's pages
                             "t002", "t003", "t004", "t006", "t008", "s111", "s020", "s008", "s015", "s010",
                             // the match scene
                             "a006",
                             // the system tab: friends and gift codes
                             "a005", "a008", "a009", "a010", "v001", "s013",
                             // the club tab
                             "s002", "s003", "s004", "s007", "s018", "x002",
                             // the shop's lists and development pages
                             "p001", "s099", "s009", "p002",
                             // the pre-match dialog and the follow-ups of a match
                             "g001", "t010"})
        EXPECT_NE(std::string::npos, all.find(std::string("\n") + code + " ")) << code;
}

// `--list` ends with what new clubs start their league with, under the options given.
TEST(BrevinorServer, ListNamesTheNewClubsLeagueStart) {
    // With 17 fixtures won out of 18, the next one to play is number 18. Without the option it is
    // number 1, and the part about won fixtures is left out.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--list"},
         "new clubs: 30 of 30 action points (one more every 300 s), 3 a league match at level 1; their "
         "first league season starts at fixture 1 of 18"},
        {{"--won-fixtures", "17", "--list"},
         "new clubs: 30 of 30 action points (one more every 300 s), 3 a league match at level 1; their "
         "first league season starts at fixture 18 of 18 with the 17 before won"}};
    for (const auto& [args, expected] : cases) {
        StandInProcess lister(args);
        // Overwritten with each line read, so it holds the final one when the output ends.
        std::string last, line;
        while (lister.nextLine(line)) last = line;
        EXPECT_EQ(expected, last) << args[0];
    }
}

TEST(BrevinorServer, TutorialOptionMakesChapterOneDue) {
    StandInProcess server({"--tutorial"});
    ASSERT_TRUE(server.readPorts());
    LineClient client(server.port());
    const Newcomer n = registerWithClub(client, kEmail, "教程联");
    ASSERT_EQ(0, json::getInt(exchange(client, "i005", loginBody(n.uuid)), "ret"));
    // 1000 stands for chapter one being due and 1001 for it being done. Without the option a new
    // club starts at 1001, as the newcomer test shows.
    EXPECT_EQ(1000, json::getInt(exchange(client, "s001", literal("{}")), "statues"));
    Json::Value done = exchange(client, "a011", literal("{}"));
    EXPECT_EQ(0, json::getInt(done, "ret"));
    EXPECT_EQ(1001, json::getInt(done, "s"));
}

TEST(BrevinorServer, CouponsOptionGivesNewClubsTheirCoupons) {
    StandInProcess server({"--coupons", "2000"});
    ASSERT_TRUE(server.readPorts());
    LineClient client(server.port());
    const Newcomer n = registerWithClub(client, kEmail, "富足联");
    ASSERT_EQ(0, json::getInt(exchange(client, "i005", loginBody(n.uuid)), "ret"));
    EXPECT_EQ(2000, json::getInt(exchange(client, "s001", literal("{}")), "cash"));
    EXPECT_EQ(0, json::getInt(exchange(client, "s004", literal(R"({"level":3})")), "ret"));
    // Taking the step to level 3 cost 1280 of the 2000. The record is asked for again, as the
    // reply to "s004" is checked only for its "ret".
    EXPECT_EQ(720, json::getInt(exchange(client, "s001", literal("{}")), "cash"));
}

TEST(BrevinorServer, VeteransOptionAndTheShippedCataloguesProducts) {
    StandInProcess server({"--veterans"});
    ASSERT_TRUE(server.readPorts());
    LineClient client(server.port());
    const Newcomer n = registerWithClub(client, kEmail, "老将联");
    ASSERT_EQ(0, json::getInt(exchange(client, "i005", loginBody(n.uuid)), "ret"));
    const Json::Value squad = exchange(client, "t001", literal("{}"));
    EXPECT_EQ(27u, squad.size());
    int veterans = 0;
    // The comparison is worked out first and adds 1 or 0, so this counts the players above level
    // 19.
    for (const Json::Value& p : squad) veterans += json::getInt(p, "pl") > 19;
    EXPECT_EQ(7, veterans);
    // A TAG of the item catalogue under assets/, and one of no catalogue.
    const Json::Value order = exchange(client, "p001", literal(R"({"i":201})"));
    EXPECT_EQ(0, json::getInt(order, "ret"));
    EXPECT_TRUE(order["s"].isString());
    EXPECT_EQ(1, json::getInt(exchange(client, "p001", literal(R"({"i":12345})")), "ret"));
    // The order text handed to the client is kept out of the log, while the request and its item
    // number are logged in plain form.
    EXPECT_EQ(std::string::npos, server.log().find(order["s"].asString()));
    EXPECT_NE(std::string::npos, server.log().find("p001 {i=201}"));
}

TEST(BrevinorServer, ChapterOptionMakesThatChapterDueAndA011MarksItDone) {
    // Each round starts a new process, so the same e-mail address and club name are free again.
    // The state of a chapter is its number times 1000 while it is due and one more when done:
    // chapter 3 goes from 3000 to 3001.
    for (int chapter : {1, 2, 3, 4}) {
        SCOPED_TRACE(chapter);
        StandInProcess server({"--chapter", std::to_string(chapter)});
        ASSERT_TRUE(server.readPorts());
        LineClient client(server.port());
        const Newcomer n = registerWithClub(client, kEmail, "教程联");
        ASSERT_EQ(0, json::getInt(exchange(client, "i005", loginBody(n.uuid)), "ret"));
        EXPECT_EQ(chapter * 1000, json::getInt(exchange(client, "s001", literal("{}")), "statues"));
        Json::Value done = exchange(client, "a011", literal("{}"));
        EXPECT_EQ(0, json::getInt(done, "ret"));
        EXPECT_EQ(chapter * 1000 + 1, json::getInt(done, "s"));
        // Once done it stays done, and the club record says so.
        EXPECT_EQ(chapter * 1000 + 1, json::getInt(exchange(client, "a011", literal("{}")), "s"));
        EXPECT_EQ(chapter * 1000 + 1, json::getInt(exchange(client, "s001", literal("{}")), "statues"));
    }
}

TEST(BrevinorServer, APortInUseEndsTheProgramWithAMessage) {
    StandInProcess first;
    // The port has to be read first, both to know the number and to be sure that it is taken when
    // the second program starts.
    ASSERT_TRUE(first.readPorts());
    StandInProcess second({"--port", std::to_string(first.port())});
    std::string line;
    // No line at all may come, since a first line would announce a port the program does not have.
    EXPECT_FALSE(second.nextLine(line));
    int status = 0;
    ASSERT_TRUE(second.stop(SIGTERM, status));
    // The program had already ended by itself, so this is its own exit code and not the effect of
    // the signal. A port in use gives 1, whereas bad arguments give 2.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    EXPECT_NE(std::string::npos,
              second.log().find("cannot listen on 127.0.0.1:" + std::to_string(first.port())));
}

TEST(BrevinorServer, BadArgumentsAreRefused) {
    // Covers four kinds of mistake: a value joined on with an equals sign, a missing value, a
    // value that is not wholly a number, such as "2x", and a number out of range. The limits are
    // tested from just outside: chapters run from 1 to 4, so 0 and 5 are refused, and of 18
    // fixtures at most 17 may be won beforehand.
    const std::vector<std::vector<std::string>> cases = {
        {"--port=1"},       {"--port"},          {"--time"},
        {"--coupons"},      {"--coupons", "-5"}, {"--coupons", "many"},
        {"--chapter"},      {"--chapter", "0"},  {"--chapter", "5"},
        {"--chapter", "x"}, {"--chapter", "2x"}, {"--chapter", "-1"},
        {"--won-fixtures"}, {"--won-fixtures", "18"}, {"--won-fixtures", "-1"}};
    for (const std::vector<std::string>& args : cases) {
        // The text for the failure message: the option with its value, if it has one.
        const std::string bad = args[0] + (args.size() > 1 ? " " + args[1] : "");
        StandInProcess server(args);
        int status = 0;
        std::string line;
        EXPECT_FALSE(server.nextLine(line)) << bad;  // no listening line: the program ended
        ASSERT_TRUE(server.stop(SIGTERM, status));
        // Exit code 2 shows that the arguments were turned down. A program that had started after
        // all would have stopped on the signal with 0.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << bad;
    }
}

}  // namespace
