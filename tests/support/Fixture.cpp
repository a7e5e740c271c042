/*
 * Gives tests direct SQL access to their database files, a record of log lines, and a client link
 * that talks to a server double while frames are pumped. Replies are awaited in two ways: by a
 * marker line sent behind them, or by the code's entry in `RET` changing from -1. The first works
 * for a reply whose handler writes no code; the second needs one that does. Setup goes from
 * database to server to link, and teardown takes the link down first, then the server, then the
 * log capture.
 */
#include "tests/support/Fixture.h"

#include <sqlite3.h>

#include <filesystem>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/CardDao.h"
#include "data/CrewName.h"
#include "data/KompexSQLiteManage.h"
#include "net/UtilsCommand.h"
#include "platform/android/ActivityBridge.h"
#include "platform/engine/Clock.h"
#include "tests/support/ReplyBuilder.h"
#include "tests/support/TestPaths.h"

namespace testsupport {
namespace {

// The marker reply "a888": while a delivery runs, a handler that only counts takes its place (no
// game reply carries it back), so it tells when the lines before it have been dispatched.
constexpr int kMarker = 888;

// A link of its own for one test.
class TestLink : public SocketManager {};

// Column 0 of every row of a query, as text; a test failure when the file does not open (only with
// `mustOpen`), the statement does not prepare or a step fails.
std::vector<std::string> runQuery(const std::string& path, const std::string& sql, int flags, bool mustOpen) {
    std::vector<std::string> rows;
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(path.c_str(), &handle, flags, nullptr) != SQLITE_OK) {
        if (mustOpen) ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(handle);
        // A failed open can still leave a handle behind, which has to be closed too; closing null
        // does nothing.
        sqlite3_close(handle);
        return rows;
    }
    sqlite3_stmt* st = nullptr;
    // Only the first statement of the text is prepared, and anything after its semicolon is
    // ignored. Use `rawExec` to run several.
    if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            // SQLite's text pointer lasts only until the next step, so the row is copied at once.
            // An SQL NULL comes back as a null pointer and is stored as "", so the result does not
            // tell it from empty text.
            const unsigned char* text = sqlite3_column_text(st, 0);
            rows.push_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        // The loop ends on any code but a row, so a step that failed halfway is told from the
        // normal end here; the rows read before it are still returned.
        if (rc != SQLITE_DONE) ADD_FAILURE() << "query failed: " << sqlite3_errmsg(handle);
    } else {
        ADD_FAILURE() << "prepare failed: " << sqlite3_errmsg(handle);
    }
    // The statement goes first, because SQLite refuses to close a connection that still has one
    // open. After a failed prepare it is null, which finalize accepts.
    sqlite3_finalize(st);
    sqlite3_close(handle);
    return rows;
}

bool anyContains(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

int ret(const std::string& code) {
    // A lookup with `find` adds no entry, so asking for an absent code leaves it absent.
    auto found = RET.find(code);
    return found == RET.end() ? kUnset : found->second;
}

Json::Value parsedJson(const std::string& text) {
    Json::Value value;
    // A parse failure is recorded but does not stop the test, which goes on with whatever the
    // value holds.
    EXPECT_TRUE(json::parse(text, value)) << text;
    return value;
}

std::string jsonLine(const std::string& code, const std::string& jsonText) {
    return replies::line(code, parsedJson(jsonText));
}

std::string text(const Json::Value& v) { return json::writeCompact(v); }

Json::Value playerObject(const std::string& pid, const std::string& prid) {
    Json::Value p;
    p["pid"] = pid;
    p["prid"] = prid;
    p["pn"] = "名" + pid;
    p["pc"] = "一行<br/>二行";
    p["pl"] = 7;
    p["o"] = 61;
    p["d"] = 52;
    p["oq"] = 3;
    p["dq"] = 4;
    p["c"] = 3;
    p["p"] = 2;
    p["e"] = 1000;
    p["a"] = 12;
    p["sl"] = 0.7;
    p["pt"] = 2;
    p["atc"] = 1;
    p["gc"] = 5;
    p["pts"] = 9;
    p["ttl"] = 999;
    return p;
}

CardRef storedCard(const std::string& playerID) { return CardDao::getCardById(playerID); }

void DbTest::SetUp() {
    GameTest::SetUp();
    // The returned sink is kept for `TearDown`. Warnings and errors land in both lists, lower
    // levels only in `allLogs`.
    previousSink = engine::setLogSink([this](engine::LogLevel level, const std::string& line) {
        allLogs.push_back(line);
        if (level >= engine::LogLevel::Warn) logs.push_back(line);
    });
}

void DbTest::TearDown() {
    // The capturing sink holds `this`, so it must be replaced before the fixture is destroyed.
    engine::setLogSink(previousSink);
    GameTest::TearDown();
}

std::vector<std::string> DbTest::rawQuery(const std::string& sql, const std::string& file) {
    // Opening may create the file, which lets a test prepare a database before the manager does. A
    // file that cannot be opened gives an empty list without a failure; a bad statement still
    // fails the test.
    return runQuery(dir + file, sql, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, false);
}

void DbTest::rawExec(const std::string& sql, const std::string& file) {
    sqlite3* handle = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2((dir + file).c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
        SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(handle);
}

std::vector<std::string> DbTest::query(const std::string& sql) {
    // Read-only without the create flag: a missing cache file is a test failure here instead of a
    // new, empty database.
    return runQuery(dir + "db.sqlite", sql, SQLITE_OPEN_READONLY, true);
}

void DbTest::storeCard(const std::string& playerID, int experience, int level) {
    Card card;
    card.playerID = playerID;
    card.playerName = "N" + playerID;
    card.experience = experience;
    card.playerLevel = level;
    card.offense = 50;
    card.defense = 40;
    card.sportLife = 0.5f;
    CardDao::saveCard(&card);
}

bool DbTest::logsMention(const std::string& word) const { return anyContains(logs, word); }

bool DbTest::logged(const std::string& text) const { return anyContains(allLogs, text); }

void LinkTest::SetUp() {
    DbTest::SetUp();
    ASSERT_TRUE(KompexSQLiteManage::getInstance()->cacheReady());  // the cache file exists from here on
    server = std::make_unique<GameServerDouble>();
    link = onProcessLink() ? SocketManager::getInstance() : new TestLink();
    link->startSocket(GameServerDouble::ip(), server->port());
    // Both ends are waited for, the client's state first and then the server's count, so a test
    // can push replies at once.
    ASSERT_TRUE(pumpUntil([this] { return link->isConnected(); }, 120, server.get()));
    ASSERT_TRUE(server->waitForConnections(1));
}

void LinkTest::TearDown() {
    // A fatal failure in `SetUp` still leads here, possibly before a link was made, hence the null
    // checks. The process-wide link outlives the test and is only closed; the test's own is
    // released.
    if (link && onProcessLink()) {
        link->closeSocket();
    } else if (link) {
        link->release();
    }
    link = nullptr;
    server.reset();
    DbTest::TearDown();
}

bool LinkTest::deliverLines(const std::vector<std::string>& lines) {
    // The count runs on through the whole test, so each delivery waits for one more than before:
    // after two delivered markers, the third waits for 3.
    const int expected = markers_ + 1;
    ReplyHandler previous = UtilsCommand::registeredHandler(kMarker);
    UtilsCommand::registerHandler(kMarker, [this](const ReplyBody&) { ++markers_; });
    std::vector<std::string> all = lines;
    all.push_back(replies::rawLine("a888", "{}"));
    const bool reached = server->push(replies::together(all)) &&
                         pumpUntil([&] { return markers_ == expected; }, 300, server.get());
    // Put back on a timeout as well, so the counting handler, which holds `this`, does not stay
    // registered.
    UtilsCommand::registerHandler(kMarker, previous);
    return reached;
}

bool LinkTest::deliver(const std::string& code, const std::string& body) {
    // Marks the code as awaited, but the result depends on the marker alone: if the handler writes
    // no code, this still returns true and `RET` stays at -1.
    RET[code] = -1;
    return deliverLines({replies::rawLine(code, body)});
}

bool LinkTest::deliverAwaited(const std::string& code, const Json::Value& body) {
    return deliverAwaitedRaw(code, json::writeCompact(body));
}

bool LinkTest::deliverAwaitedRaw(const std::string& code, const std::string& body) {
    RET[code] = -1;
    if (!server->push(replies::rawLine(code, body))) return false;
    // A handler that itself writes -1 cannot be told from one that has not run, and ends in false
    // after the wait.
    return pumpUntil([&] { return RET[code] != -1; }, 60, server.get());
}

bool LinkTest::request(const std::string& code, const std::string& body, const std::string& reply) {
    // The answer is set up before the request goes out, so the double has it ready when the line
    // arrives.
    server->replyOnceTo(code, replies::whole(reply));
    RET[code] = -1;
    link->sendMessage(body, code);
    // An absent key reads as `kUnset`, which is not -1, so a handler that removes the entry ends
    // the wait too.
    return pumpUntil([&code] { return ret(code) != -1; }, 300, server.get());
}

std::vector<std::string> LinkTest::requestsAfter(size_t count) {
    // Neither wait's result is checked: if too few requests come, the returned list is simply
    // shorter than `count`, so the caller has to check its size.
    pumpUntil([&] { return server->requests().size() >= count; }, 120, server.get());
    server->waitForRequests(count, milliseconds(200));
    pumpFrames(10);
    return server->requests();
}

}  // namespace testsupport
