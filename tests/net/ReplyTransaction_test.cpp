// One reply, one transaction: a process that dies inside a reply leaves the cache as it was before
// that reply, and so does a handler that stops on bad data (with the shared state it changed), which
// leaves nothing open.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/ConfigDao.h"
#include "data/CrewName.h"
#include "data/KompexSQLiteManage.h"
#include "net/Message.h"
#include "net/SocketHandler.h"
#include "net/UtilsCommand.h"
#include "tests/support/Fixture.h"

using testsupport::text;

namespace {

// ---- the child's end: an update hook on every connection it opens ----

// How the child stops in the middle of the rows.
enum class Death { Killed, ExitsWithoutCommit };

struct Tripwire {
    const char* table = "";
    int rowsBeforeDeath = 0;
    Death death = Death::Killed;
    int rows = 0;
};
Tripwire tripwire;

// Runs before each row is written: past the chosen number of the table's rows, the process dies.
void onRowWritten(void*, int operation, const char*, const char* table, sqlite3_int64) {
    if (operation != SQLITE_INSERT || std::strcmp(table, tripwire.table) != 0) return;
    if (++tripwire.rows < tripwire.rowsBeforeDeath) return;
    if (tripwire.death == Death::Killed) raise(SIGKILL);
    _exit(0);
}

int installTripwire(sqlite3* db, const char**, const struct sqlite3_api_routines*) {
    sqlite3_update_hook(db, &onRowWritten, nullptr);
    return SQLITE_OK;
}

void deliver(const std::string& code, const std::string& body) {
    Message message(code, body);
    SocketHandler::messageReceived(&message);
}

struct Store {
    const char* name;
    const char* code;
    const char* table;
    std::string before;   // the reply stored first, committed
    std::string after;    // the reply the child dies in
    const char* rowsSql;  // the rows that must come through unchanged
    std::vector<std::string> expected;
};

Json::Value squadOf(const std::string& prefix, int players) {
    Json::Value squad(Json::arrayValue);
    for (int i = 0; i < players; ++i) squad.append(testsupport::playerObject(prefix + std::to_string(i)));
    return squad;
}

std::string serverList(const std::string& prefix, int servers) {
    Json::Value reply(Json::objectValue);
    reply["ret"] = 0;
    reply["gameServerList"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < servers; ++i) {
        Json::Value server(Json::objectValue);
        server["gameserverid"] = 2000 + i;
        server["ip"] = "10.0.0." + std::to_string(i + 1);
        server["name"] = prefix + std::to_string(i);
        server["status"] = 1;
        server["port"] = std::to_string(7000 + i);
        reply["gameServerList"].append(server);
    }
    return text(reply);
}

std::string scheduleOf(const std::string& prefix, int fixtures) {
    Json::Value reply(Json::objectValue);
    reply["result"] = Json::Value(Json::arrayValue);
    reply["schedule"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < fixtures; ++i) {
        Json::Value played(Json::objectValue);
        played["guestClubName"] = prefix + "played" + std::to_string(i);
        played["h"] = i % 3;
        played["g"] = 1;
        reply["result"].append(played);
        reply["schedule"].append(prefix + "next" + std::to_string(i));
    }
    return text(reply);
}

class ReplyTransactionTest : public testsupport::DbTest {
protected:
    // Stores `before`, then lets a child process store `after` and die at its row `row`; returns
    // how the child ended.
    int childDiesInside(const Store& store, int row, Death death) {
        deliver(store.code, store.before);
        EXPECT_EQ(query(store.rowsSql), store.expected) << "the first reply is stored";
        // The child opens its own connections: none may cross the fork.
        KompexSQLiteManage::resetForTests("");
        const pid_t child = fork();
        if (child == 0) {
            tripwire.table = store.table;
            tripwire.rowsBeforeDeath = row;
            tripwire.death = death;
            sqlite3_auto_extension(reinterpret_cast<void (*)(void)>(&installTripwire));
            KompexSQLiteManage::resetForTests(dir);
            deliver(store.code, store.after);
            _exit(3);  // the reply ended without reaching the row
        }
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        KompexSQLiteManage::resetForTests(dir);
        return status;
    }
};

std::vector<Store> stores() {
    std::vector<std::string> squad;
    for (int i = 0; i < 4; ++i) squad.push_back("old" + std::to_string(i));
    std::vector<std::string> servers;
    for (int i = 0; i < 3; ++i) servers.push_back("旧服" + std::to_string(i));
    std::vector<std::string> schedule;
    for (int i = 0; i < 3; ++i) schedule.push_back("oldplayed" + std::to_string(i));
    for (int i = 0; i < 3; ++i) schedule.push_back("oldnext" + std::to_string(i));
    return {
        {"squad", "t001", "card", text(squadOf("old", 4)), text(squadOf("new", 30)),
         "SELECT playerID FROM card ORDER BY rowid", squad},
        {"server list", "i007", "gameServer", serverList("旧服", 3), serverList("新服", 12),
         "SELECT name FROM gameServer ORDER BY serverId", servers},
        {"schedule", "g002", "schedule", scheduleOf("old", 3), scheduleOf("new", 10),
         "SELECT enemy FROM schedule ORDER BY id", schedule},
    };
}

}  // namespace

TEST_F(ReplyTransactionTest, AProcessKilledInTheMiddleOfTheRowsLeavesTheOldRows) {
    for (const Store& store : stores()) {
        SCOPED_TRACE(store.name);
        const int status = childDiesInside(store, 5, Death::Killed);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child was to die at its fifth row, status " << status;
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
        EXPECT_EQ(query(store.rowsSql), store.expected);
    }
}

TEST_F(ReplyTransactionTest, AProcessExitingInTheMiddleOfTheRowsLeavesTheOldRows) {
    for (const Store& store : stores()) {
        SCOPED_TRACE(store.name);
        const int status = childDiesInside(store, 2, Death::ExitsWithoutCommit);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0) << "the child was to exit at its second row";
        EXPECT_EQ(query(store.rowsSql), store.expected);
        // The cache is sound and takes the next reply whole.
        deliver(store.code, store.after);
        EXPECT_GT(query(store.rowsSql).size(), store.expected.size());
    }
}

TEST_F(ReplyTransactionTest, ARepliesRowsAreCommittedTogetherWhenItEnds) {
    ASSERT_TRUE(KompexSQLiteManage::getInstance()->cacheReady());
    deliver("t001", text(squadOf("p", 3)));
    EXPECT_FALSE(KompexSQLiteManage::getInstance()->inTransaction());
    // Another connection sees every row: they are on disk, not waiting in an open transaction.
    EXPECT_EQ(query("SELECT COUNT(*) FROM card"), std::vector<std::string>{"3"});
    rawExec("INSERT INTO config (key, value) VALUES ('other', 'writer')");
}

TEST_F(ReplyTransactionTest, AHandlerStoppingOnAMistypedEntryKeepsNoneOfItsReplyAndLeavesNoTransactionOpen) {
    struct Case {
        const char* name;
        const char* code;
        const char* first;  // stored before
        const char* bad;    // stops at its second entry
        const char* good;   // the next reply
        const char* rowsSql;
        std::vector<std::string> kept;
        std::vector<std::string> afterGood;
    };
    const Case cases[] = {
        {"friend requests (stored as read)",
         "a010",
         R"([{"clubID":"r0"}])",
         R"([{"clubID":"r1"},{"clubID":5},{"clubID":"r3"}])",
         R"([{"clubID":"r4"}])",
         "SELECT fuid FROM friendReq ORDER BY rowid",
         {"r0"},
         {"r0", "r4"}},
        {"transfer list (emptied, then offered one by one)",
         "s012",
         R"({"transferList":[{"pid":"o0","prid":"0","ttl":60}]})",
         R"({"transferList":[{"pid":"o1","prid":"0","ttl":60},{"pid":"o2","ttl":"60"},{"pid":"o3"}]})",
         R"({"transferList":[{"pid":"o4","prid":"0","ttl":60}]})",
         "SELECT playerID FROM transferCard ORDER BY id",
         {"o0"},
         {"o4"}},
        {"schedule (cleared, then played fixtures)",
         "g002",
         R"({"result":[{"guestClubName":"Z","h":1,"g":1}]})",
         R"({"result":[{"guestClubName":"A","h":1,"g":0},{"guestClubName":7}]})",
         R"({"result":[{"guestClubName":"B","h":0,"g":0}]})",
         "SELECT enemy FROM schedule ORDER BY id",
         {"Z"},
         {"B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deliver(c.code, c.first);
        ASSERT_EQ(query(c.rowsSql), c.kept);
        logs.clear();
        clubInfo["money"] = 7;
        status["exception"] = false;
        const Json::Value club = clubInfo;
        RET[c.code] = -1;
        deliver(c.code, c.bad);
        EXPECT_TRUE(logsMention(std::string("reply ") + c.code)) << "the handler stopped";
        EXPECT_FALSE(KompexSQLiteManage::getInstance()->inTransaction());
        EXPECT_EQ(query(c.rowsSql), c.kept);
        EXPECT_EQ(RET[c.code], -1);
        EXPECT_EQ(clubInfo, club);
        EXPECT_EQ(status["exception"], Json::Value(true));
        // No lock is left behind: another connection writes, and the next reply commits normally.
        rawExec("INSERT INTO config (key, value) VALUES ('between', 'replies')");
        rawExec("DELETE FROM config WHERE key = 'between'");
        deliver(c.code, c.good);
        EXPECT_FALSE(KompexSQLiteManage::getInstance()->inTransaction());
        EXPECT_EQ(query(c.rowsSql), c.afterGood);
        EXPECT_EQ(RET[c.code], 0);
    }
}

TEST_F(ReplyTransactionTest, AHandlerStoppingAfterChangingTheSharedStateLeavesItAsItWas) {
    // A registered handler that changes everything a handler may change, then meets bad data.
    ConfigDao::setString("crew", "{}");
    clubInfo["money"] = 10;
    sponsorInfo["s"]["count101"] = 1;
    status["kept"] = 1;
    crewName = {"甲"};
    timestampFix = 5;
    RET["a007"] = -1;
    RET["other"] = 3;
    const Json::Value club = clubInfo;
    const Json::Value sponsors = sponsorInfo;
    const ReplyHandler previous = UtilsCommand::registeredHandler(7);
    UtilsCommand::registerHandler(7, [](const ReplyBody& body) {
        clubInfo["money"] = 99;
        sponsorInfo["s"]["count101"] = 9;
        status["kept"] = 2;
        status["added"] = true;
        crewName.clear();
        timestampFix = 50;
        RET["a007"] = 0;
        RET["other"] = 4;
        ConfigDao::setString("crew", "{\"1\":\"x\"}");
        json::getInt(body.value[0], "n");  // a text: throws
    });
    deliver("a007", R"([{"n":"1"}])");
    UtilsCommand::registerHandler(7, previous);
    EXPECT_EQ(clubInfo, club);
    EXPECT_EQ(sponsorInfo, sponsors);
    EXPECT_EQ(status["kept"], Json::Value(1));
    EXPECT_FALSE(status.isMember("added"));
    EXPECT_EQ(status["exception"], Json::Value(true));
    EXPECT_EQ(crewName, std::vector<std::string>{"甲"});
    EXPECT_EQ(timestampFix, 5);
    EXPECT_EQ(RET["a007"], -1);
    EXPECT_EQ(RET["other"], 3);
    EXPECT_EQ(ConfigDao::getStringForKey("crew"), "{}");
}

TEST_F(ReplyTransactionTest, AHandlerStoppingPutsBackTheStateItFoundAfterEarlierRepliesAndChangesBetween) {
    // Replies that succeed, and changes made between replies (as a screen makes them), each of a kind
    // a failing reply must undo exactly: the state it puts back is the one it found, not an older one.
    const ReplyHandler previous = UtilsCommand::registeredHandler(7);
    bool fail = false;
    UtilsCommand::registerHandler(7, [&fail](const ReplyBody& body) {
        status["round"] = status["round"].asInt() + 1;
        status["deep"]["list"].append(status["round"]);
        clubInfo["money"] = clubInfo["money"].asInt() + 100;
        crewName.push_back("乙");
        RET["a007"] = 0;
        if (fail) {
            status.removeMember("between");
            status["deep"]["zero"] = 0.0;
            status["typed"] = 1;
            sponsorInfo = Json::Value(Json::arrayValue);
            json::getInt(body.value[0], "n");  // a text: throws
        }
    });
    status["gone"] = true;
    status["deep"]["zero"] = 0.0;
    deliver("a007", "[]");
    deliver("a007", "[]");
    // Between replies: members added, changed in place, removed; a negative zero; a type changed.
    status["between"] = "屏幕";
    status.removeMember("gone");
    status["deep"]["zero"] = -0.0;
    status["deep"]["list"][0] = "changed";
    status["typed"] = 1u;
    status.removeMember("exception");
    clubInfo["money"] = 7;
    sponsorInfo["s"]["count101"] = 2;
    crewName = {"丙"};
    RET["a007"] = -1;
    const Json::Value statusFound = status;
    const Json::Value clubFound = clubInfo;
    const Json::Value sponsorsFound = sponsorInfo;
    fail = true;
    deliver("a007", R"([{"n":"1"}])");
    UtilsCommand::registerHandler(7, previous);
    EXPECT_EQ(status["exception"], Json::Value(true));
    status.removeMember("exception");
    EXPECT_EQ(status, statusFound);
    EXPECT_FALSE(status.isMember("gone"));
    EXPECT_EQ(status["typed"].type(), Json::uintValue);
    EXPECT_TRUE(std::signbit(status["deep"]["zero"].asDouble()));
    EXPECT_EQ(clubInfo, clubFound);
    EXPECT_EQ(sponsorInfo, sponsorsFound);
    EXPECT_EQ(crewName, std::vector<std::string>{"丙"});
    EXPECT_EQ(RET["a007"], -1);
}

TEST_F(ReplyTransactionTest, ARepliesWritesInsideAnotherRepliesHandlerJoinItsTransaction) {
    // A handler that hands another reply on (as a test double of the link may): one transaction,
    // committed once when the outer reply ends.
    const ReplyHandler previous = UtilsCommand::registeredHandler(7);
    UtilsCommand::registerHandler(7, [](const ReplyBody&) {
        deliver("a010", R"([{"clubID":"inner"}])");
        EXPECT_TRUE(KompexSQLiteManage::getInstance()->inTransaction());
        deliver("a010", R"([{"clubID":"second"}])");
    });
    deliver("a007", "[]");
    UtilsCommand::registerHandler(7, previous);
    EXPECT_FALSE(KompexSQLiteManage::getInstance()->inTransaction());
    EXPECT_EQ(query("SELECT fuid FROM friendReq ORDER BY rowid"),
              (std::vector<std::string>{"inner", "second"}));
    EXPECT_TRUE(logs.empty()) << logs.front();
}

TEST_F(ReplyTransactionTest, AReplyFailingInsideAnotherTakesTheOuterReplyWithIt) {
    const ReplyHandler previous = UtilsCommand::registeredHandler(7);
    UtilsCommand::registerHandler(7, [](const ReplyBody&) {
        deliver("a010", R"([{"clubID":"inner"}])");
        status["outer"] = true;
        deliver("a010", R"([{"clubID":5}])");  // fails; the dispatcher drops it and the outer goes on
        RET["a007"] = 0;
    });
    RET["a007"] = -1;
    deliver("a007", "[]");
    UtilsCommand::registerHandler(7, previous);
    EXPECT_FALSE(KompexSQLiteManage::getInstance()->inTransaction());
    EXPECT_EQ(query("SELECT fuid FROM friendReq"), std::vector<std::string>{});
    EXPECT_FALSE(status.isMember("outer"));
    EXPECT_EQ(RET["a007"], -1);
    EXPECT_EQ(status["exception"], Json::Value(true));
    // The next reply is stored as usual.
    deliver("a010", R"([{"clubID":"next"}])");
    EXPECT_EQ(query("SELECT fuid FROM friendReq"), std::vector<std::string>{"next"});
}

TEST_F(ReplyTransactionTest, WritesOutsideARepliesCommitOneByOne) {
    storeCard("screen");
    EXPECT_FALSE(KompexSQLiteManage::getInstance()->inTransaction());
    EXPECT_EQ(query("SELECT playerID FROM card"), std::vector<std::string>{"screen"});
}
