#pragma once
// Reply-handler tests over the real link: each test gets a fresh database directory (with the built
// preset), emptied shared state, a link of its own connected to a game-server double, and every
// warning captured. Replies reach the handlers as in the game: the double writes the lines, the link
// reads them frame by frame on the virtual clock and hands them to the dispatcher.
#include <gtest/gtest.h>
#include <json/json.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/CardDao.h"
#include "data/ConfigDao.h"
#include "data/CrewName.h"
#include "data/KompexSQLiteManage.h"
#include "net/SocketManager.h"
#include "net/UtilsCommand.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "tests/support/GameServerDouble.h"
#include "tests/support/ReplyBuilder.h"
#include "tests/support/TestPaths.h"

namespace replytest {

// A link of its own (the process-wide one would carry one test's connection into the next).
class TestLink : public SocketManager {};

// `RET` of a code, or `kUnset` when the key is absent.
constexpr int kUnset = -999;
inline int ret(const std::string& code) {
    auto found = RET.find(code);
    return found == RET.end() ? kUnset : found->second;
}

using CardHandle = std::unique_ptr<Card, void (*)(Card*)>;
inline CardHandle storedCard(const std::string& playerID) {
    return CardHandle(CardDao::getCardById(playerID), [](Card* c) { c->release(); });
}

// A player object with every member, as the squad, scout and transfer replies send one.
inline Json::Value playerObject(const std::string& pid, const std::string& prid = "0") {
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

inline std::string text(const Json::Value& v) { return json::writeCompact(v); }

class ReplyLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousSink_ = engine::setLogSink([this](engine::LogLevel level, const std::string& line) {
            if (level >= engine::LogLevel::Warn) warnings.push_back(line);
        });
        dir = testsupport::makeTempDir("brevinor-teamclub");
        std::filesystem::copy_file(BREVINOR_PRESET_PATH, dir + "preset.sqlite",
                                   std::filesystem::copy_options::overwrite_existing);
        KompexSQLiteManage::resetForTests(dir);
        ASSERT_TRUE(KompexSQLiteManage::getInstance()->cacheReady());
        RET.clear();
        status = Json::Value();
        clubInfo = Json::Value();
        timestampFix = 0;
        crewName.clear();
        // The marker "a888" only counts the lines that reach it (no game reply carries it back).
        previousMarker_ = UtilsCommand::registeredHandler(kMarker);
        UtilsCommand::registerHandler(kMarker, [this](const std::string&) { ++markers_; });

        server = std::make_unique<testsupport::GameServerDouble>();
        link = std::make_unique<TestLink>();
        link->startSocket(testsupport::GameServerDouble::ip(), server->port());
        ASSERT_TRUE(testsupport::pumpUntil([this] { return link->isConnected(); }, 120, server.get()));
        ASSERT_TRUE(server->waitForConnections(1));
    }

    void TearDown() override {
        link.reset();
        server.reset();
        UtilsCommand::registerHandler(kMarker, previousMarker_);
        KompexSQLiteManage::resetForTests("");
        RET.clear();
        status = Json::Value();
        clubInfo = Json::Value();
        timestampFix = 0;
        crewName.clear();
        engine::Clock::resetToWallClock();
        engine::setLogSink(previousSink_);
    }

    // Writes the lines in one write followed by a marker line and runs frames until the marker has
    // been handled, so every line before it has been dispatched.
    bool deliverLines(const std::vector<std::string>& lines) {
        const int expected = markers_ + 1;
        std::vector<std::string> all = lines;
        all.push_back(testsupport::replies::rawLine("a888", "{}"));
        if (!server->push(testsupport::replies::together(all))) return false;
        return testsupport::pumpUntil([&] { return markers_ == expected; }, 300, server.get());
    }
    // One reply "<code><body>\n", with the waiting screen's -1 in `RET` first.
    bool deliver(const std::string& code, const std::string& body) {
        RET[code] = -1;
        return deliverLines({testsupport::replies::rawLine(code, body)});
    }

    // A card stored the way the squad reply stores one.
    static void storeCard(const std::string& playerID, int experience = 0, int level = 0) {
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

    // Column 0 of every row of a query on the cache database, as text.
    std::vector<std::string> query(const std::string& sql) {
        std::vector<std::string> rows;
        sqlite3* handle = nullptr;
        if (sqlite3_open_v2((dir + "db.sqlite").c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
                while (sqlite3_step(st) == SQLITE_ROW) {
                    const unsigned char* text = sqlite3_column_text(st, 0);
                    rows.push_back(text ? reinterpret_cast<const char*>(text) : "");
                }
            } else {
                ADD_FAILURE() << "prepare failed: " << sqlite3_errmsg(handle);
            }
            sqlite3_finalize(st);
        } else {
            ADD_FAILURE() << "cannot open the cache";
        }
        sqlite3_close(handle);
        return rows;
    }

    bool warned(const std::string& text) const {
        for (const std::string& line : warnings) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    static constexpr int kMarker = 888;
    std::string dir;
    std::unique_ptr<testsupport::GameServerDouble> server;
    std::unique_ptr<TestLink> link;
    std::vector<std::string> warnings;

private:
    engine::LogSink previousSink_;
    ReplyHandler previousMarker_;
    int markers_ = 0;
};

}  // namespace replytest
