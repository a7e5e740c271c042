/*
 * Runs reply handlers against a real connection between a client link and a server double, then
 * lets tests look at the results in RET, the cache database and the log. SetUp builds database,
 * shared state, server and link in that order, and TearDown takes the link down before the server.
 * Both deliver and request run frames until RET shows that the reply has been handled.
 */
#include "tests/support/ReplyHandlerFixture.h"

#include <sqlite3.h>

#include <filesystem>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/KompexSQLiteManage.h"
#include "platform/engine/Clock.h"
#include "tests/support/ReplyBuilder.h"
#include "tests/support/TestPaths.h"

namespace testsupport {
namespace {

// Marker results count down from here; no reply of the game uses them.
constexpr int kFirstMarker = 900000;

}  // namespace

Json::Value parsedJson(const std::string& text) {
    Json::Value value;
    EXPECT_TRUE(json::parse(text, value)) << text;
    return value;
}

std::string jsonLine(const std::string& code, const std::string& jsonText) {
    return replies::line(code, parsedJson(jsonText));
}

void ReplyHandlerTest::resetSharedState() {
    RET.clear();
    status = Json::Value();
    clubInfo = Json::Value();
    sponsorInfo = Json::Value();
    versionCheck = 0;
    serverStatus = false;
    timestampFix = 0;
}

void ReplyHandlerTest::SetUp() {
    // The sink holds this fixture's pointer, so TearDown has to put the previous one back.
    previousSink_ =
        engine::setLogSink([this](engine::LogLevel, const std::string& line) { logs.push_back(line); });
    dir = makeTempDir("brevinor-replies");
#ifdef BREVINOR_PRESET_PATH
    std::filesystem::copy_file(BREVINOR_PRESET_PATH, dir + "preset.sqlite",
                               std::filesystem::copy_options::overwrite_existing);
#endif
    KompexSQLiteManage::resetForTests(dir);
    ASSERT_TRUE(KompexSQLiteManage::getInstance()->cacheReady());  // the cache file exists from here on
    resetSharedState();
    marker_ = kFirstMarker;

    server = std::make_unique<GameServerDouble>();
    link = new TestLink();
    link->startSocket(GameServerDouble::ip(), server->port());
    ASSERT_TRUE(pumpUntil([this] { return link->isConnected(); }, 120, server.get()));
    // A client can count as connected before the other end has accepted, so both sides are waited
    // for.
    ASSERT_TRUE(server->waitForConnections(1));
}

void ReplyHandlerTest::TearDown() {
    // TearDown also runs when an assertion in SetUp failed, and the link may not exist by then.
    if (link) link->release();
    link = nullptr;
    server.reset();
    KompexSQLiteManage::resetForTests("");
    resetSharedState();
    engine::Clock::resetToWallClock();
    engine::setLogSink(previousSink_);
}

bool ReplyHandlerTest::deliver(const std::vector<std::string>& lines) {
    // Each call takes a new number, the first being 900001, so a marker left in RET by an earlier
    // call cannot end this wait. The marker also overwrites any i005 result among the delivered
    // lines.
    const int marker = ++marker_;
    std::vector<std::string> all = lines;
    all.push_back(replies::retLine("i005", marker));
    if (!server->push(replies::together(all))) return false;
    return pumpUntil([marker] { return ret("i005") == marker; }, 300, server.get());
}

bool ReplyHandlerTest::request(const std::string& code, const std::string& body, const std::string& reply) {
    // The answer is set up before the message goes out. A reply whose own result is -1 looks the
    // same as no reply, and the wait then runs out.
    server->replyOnceTo(code, replies::whole(reply));
    RET[code] = -1;
    link->sendMessage(body, code);
    return pumpUntil([&code] { return ret(code) != -1; }, 300, server.get());
}

int ReplyHandlerTest::ret(const std::string& code) {
    // Looked up with find because RET[code] would insert a missing key.
    auto found = RET.find(code);
    return found == RET.end() ? kUnset : found->second;
}

std::vector<std::string> ReplyHandlerTest::query(const std::string& sql) {
    std::vector<std::string> rows;
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2((dir + "db.sqlite").c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open the cache: " << sqlite3_errmsg(handle);
        // SQLite usually hands back a handle even when opening fails, and it still has to be
        // closed.
        sqlite3_close(handle);
        return rows;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(st, 0);
            // The text is copied because the next step invalidates the pointer. NULL becomes an
            // empty string, so the two cannot be told apart.
            rows.push_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        if (rc != SQLITE_DONE) ADD_FAILURE() << "query failed: " << sqlite3_errmsg(handle);
    } else {
        ADD_FAILURE() << "prepare failed: " << sqlite3_errmsg(handle);
    }
    sqlite3_finalize(st);
    sqlite3_close(handle);
    return rows;
}

bool ReplyHandlerTest::logged(const std::string& text) const {
    for (const std::string& line : logs) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace testsupport
