#pragma once
// The test fixtures of the data layer and the reply handlers.
//
// `DbTest`: the base fixture `GameTest` (a fresh database directory with the built preset copied in
// unless a test asks otherwise, all shared state reset) and captured log lines. The manager opens its
// files on first use, so a test can prepare them first.
//
// `LinkTest`: that, plus the cache opened and a client link connected to a game-server double.
// Replies reach the handlers the way they do in the game: the double writes the lines, the link
// reads them frame by frame on the virtual clock, cuts them into messages and hands them to the
// dispatcher. The link is one of the test's own (the process-wide one would carry one test's
// connection into the next); `ProcessLinkTest` uses the process-wide link instead, for handlers that
// send their requests through it.
#include <gtest/gtest.h>
#include <json/json.h>
#include <sqlite3.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "app/Random.h"
#include "data/Card.h"
#include "data/CardDao.h"
#include "data/ConfigDao.h"
#include "data/CrewName.h"
#include "data/KompexSQLiteManage.h"
#include "net/BaseCommand.h"
#include "net/SocketManager.h"
#include "net/UtilsCommand.h"
#include "platform/android/ActivityBridge.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "tests/support/GameServerDouble.h"
#include "tests/support/GameTest.h"
#include "tests/support/ReplyBuilder.h"
#include "tests/support/TestPaths.h"

namespace testsupport {

// A random source that answers a script of lrand48 values (then 0) and records the seeds.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::deque<long> values = {}) : values(std::move(values)) {}
    void srand48(long seed) override { seeds.push_back(seed); }
    long lrand48() override {
        ++draws;
        if (values.empty()) return 0;
        long v = values.front();
        values.pop_front();
        return v;
    }
    void srand(unsigned) override {}
    int rand() override { return 0; }

    std::deque<long> values;
    std::vector<long> seeds;
    int draws = 0;
};

// `RET` of a code, or `kUnset` when the key is absent.
constexpr int kUnset = -999;
int ret(const std::string& code);

// The JSON value of a text (a test failure when it does not parse).
Json::Value parsedJson(const std::string& text);
// A reply line of the code with the JSON text's compact form as body.
std::string jsonLine(const std::string& code, const std::string& jsonText);
// The compact text of a value.
std::string text(const Json::Value& v);

// A player object with every member, as the squad, scout and transfer replies send one.
Json::Value playerObject(const std::string& pid, const std::string& prid = "0");
// The stored card of a player (null when there is none).
CardRef storedCard(const std::string& playerID);

class DbTest : public GameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static constexpr int kUnset = testsupport::kUnset;
    static int ret(const std::string& code) { return testsupport::ret(code); }

    // Column 0 of every row of a query on a database file of the test directory (created when
    // missing), as text.
    std::vector<std::string> rawQuery(const std::string& sql, const std::string& file = "db.sqlite");
    // Runs one or more statements on a database file of the test directory.
    void rawExec(const std::string& sql, const std::string& file = "db.sqlite");
    // Column 0 of every row of a query on the cache database, which must exist, as text.
    std::vector<std::string> query(const std::string& sql);

    // A card stored the way the squad reply stores one.
    static void storeCard(const std::string& playerID, int experience = 0, int level = 0);

    // True when a captured warning or error contains the text.
    bool logsMention(const std::string& word) const;
    // True when any captured log line, of any level, contains the text.
    bool logged(const std::string& text) const;

    std::vector<std::string> logs;     // warnings and errors
    std::vector<std::string> allLogs;  // every line
    engine::LogSink previousSink;
};

class LinkTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the lines in one write followed by a marker line, and runs frames until the client has
    // handled the marker, so every line before it has been dispatched. False when that does not
    // happen in time.
    bool deliverLines(const std::vector<std::string>& lines);
    bool deliver(const std::vector<std::string>& lines) { return deliverLines(lines); }
    bool deliver(const std::string& line) { return deliverLines({line}); }
    // One reply "<code><body>\n", with the waiting screen's -1 in `RET` first.
    bool deliver(const std::string& code, const std::string& body);
    // The server sends one reply line; frames run until `RET` holds something other than -1 under
    // the code (the code is marked awaited first, as a screen does). False when it never does.
    bool deliverAwaited(const std::string& code, const Json::Value& body);
    bool deliverAwaitedRaw(const std::string& code, const std::string& body);
    // Sends a request the way a screen does (-1 under the code in `RET`, then `sendMessage`), lets
    // the double answer it with `reply`, and runs frames until `RET` of the code holds another value.
    bool request(const std::string& code, const std::string& body, const std::string& reply);
    // Runs frames until the server has `count` request lines, then a few more, so that a request
    // sent after them would show; the lines received.
    std::vector<std::string> requestsAfter(size_t count);

    // Whether the test runs on the process-wide link instead of one of its own.
    virtual bool onProcessLink() const { return false; }

    std::unique_ptr<GameServerDouble> server;
    SocketManager* link = nullptr;

private:
    int markers_ = 0;
};

class ProcessLinkTest : public LinkTest {
protected:
    bool onProcessLink() const override { return true; }
};

}  // namespace testsupport
