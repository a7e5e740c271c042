#pragma once
// Match scene tests: the base fixture (a fresh database directory with the built preset, its
// commentary templates replaceable per test, all shared state reset), a screen driver at
// 720 x 1200 with the launch's design points, the clock held at a fixed start, the sheets the scene
// draws from, effects and music switched on, a random source of the test's choosing, and the game's
// link connected to a game-server double so the requests the scene sends can be read there.
#include <gtest/gtest.h>
#include <json/json.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "app/Random.h"
#include "data/ConfigDao.h"
#include "data/KompexSQLiteManage.h"
#include "data/MatchType.h"
#include "match/Matchup.h"
#include "net/SocketManager.h"
#include "platform/engine/Engine.h"
#include "tests/support/GameServerDouble.h"
#include "tests/support/GameTest.h"
#include "tests/support/ReplyBuilder.h"
#include "tests/support/ScreenChecks.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestPaths.h"

namespace matchtest {

// 2027-01-15 08:00:00.250000 UTC: the set-up seeds with the microseconds, 250000.
constexpr int64_t kStartMicros = 1800000000LL * 1000000 + 250000;

// The game's 48-bit generator, with the C library draw that picks a template fixed at 0.
class FixedPickRandom : public Posix48Random {
public:
    int rand() override { return 0; }
};

class MatchupTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(KompexSQLiteManage::getInstance()->cacheReady());
        // What the launch sets for the 720 x 1200 window.
        gameScale = 1.0f;
        pointZ = engine::Point(0, 0);
        pointC = engine::Point(360, 600);
        status["uuid"] = "acct-1";
        clubInfo["clubName"] = "主队";
        clubInfo["nickName"] = "主帅";
        clubInfo["clubFlag"] = 3;
        clubInfo["gameLevel"] = 1;
        clubInfo["statues"] = 4001;
        clubInfo["vipttl"] = 0;
        engine::Clock::setMicros(kStartMicros);
        engine::UserDefault::getInstance()->setIntegerForKey("sound_effect", 1);
        engine::UserDefault::getInstance()->setIntegerForKey("bg_music", 1);
        for (const char* sheet :
             {"button.plist", "icon_sponsor.plist", "shadow.plist", "title.plist", "layer_manage.plist"})
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        Random::setSource(std::make_shared<FixedPickRandom>());
        SocketManager* link = SocketManager::getInstance();
        link->startSocket(testsupport::GameServerDouble::ip(), server.port());
        ASSERT_TRUE(testsupport::pumpUntil([link] { return link->isConnected(); }, 120, &server));
    }

    void TearDown() override {
        SocketManager* link = SocketManager::getInstance();
        testsupport::pumpUntil([link] { return link->sendListSize() == 0; }, 60, &server);
        link->closeSocket();
        GameTest::TearDown();
    }

    // A script of `entries` minutes (ball values 50, 52, 48, ... around 50) with line-ups, the given
    // score and no goals placed yet.
    static Json::Value script(int entries, int hs = 0, int gs = 0) {
        Json::Value s(Json::objectValue);
        s["hs"] = hs;
        s["gs"] = gs;
        s["fit"] = 2;
        s["gate"] = 120;
        s["bonus"] = 30;
        s["sbm"] = 0;
        s["sbc"] = 0;
        s["pb"] = 0;
        s["b"] = 100;
        s["gtn"] = "客队";
        s["flag"] = 5;
        s["f"] = "u77";
        s["xpAvg"] = 12;
        s["levelup"] = Json::Value();
        s["playerGk"] = "主门将";
        s["enemeyGk"] = "客门将";
        for (const char* n : {"主锋一", "主锋二", "主中一"}) s["playerOffencer"].append(n);
        for (const char* n : {"主中一", "主卫一", "主卫二"}) s["playerDefencer"].append(n);
        for (const char* n : {"主锋一", "主锋二", "主中一", "主卫一", "主卫二"}) s["playerTeam"].append(n);
        for (const char* n : {"客锋一", "客锋二", "客中一"}) s["enemeyOffencer"].append(n);
        for (const char* n : {"客中一", "客卫一", "客卫二"}) s["enemeyDefencer"].append(n);
        for (const char* n : {"客锋一", "客锋二", "客中一", "客卫一", "客卫二"}) s["enemeyTeam"].append(n);
        s["process"] = Json::Value(Json::arrayValue);
        for (int i = 0; i < entries; ++i) {
            Json::Value e(Json::objectValue);
            e["b"] = 50 + (i % 3 == 1 ? 2 : i % 3 == 2 ? -2 : 0);
            s["process"].append(e);
        }
        s["goalList"] = Json::Value();
        return s;
    }
    // Puts a goal on process entry `entry`, shown at `time`.
    static void addGoal(Json::Value& s, int entry, bool isPlayer, const std::string& card, int time) {
        Json::Value g(Json::objectValue);
        g["isPlayer"] = isPlayer;
        g["card"] = card;
        g["pos"] = 0;
        g["time"] = time;
        if (!s["goalList"].isArray()) s["goalList"] = Json::Value(Json::arrayValue);
        s["process"][entry]["goal"].append(static_cast<int>(s["goalList"].size()));
        s["goalList"].append(g);
    }

    static void store(MatchType type, const Json::Value& s) {
        ConfigDao::setString(*matchScriptKey(type), json::write(s));
    }
    static std::string stored(MatchType type) { return ConfigDao::getStringForKey(*matchScriptKey(type)); }

    // Replaces the commentary templates of the preset copy: type -> template text (one row each).
    void setTemplates(const std::map<int, std::string>& templates) {
        KompexSQLiteManage::resetForTests(dir);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2((dir + "preset.sqlite").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "DELETE FROM event", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO event(event, type) VALUES(?, ?)", -1, &st, nullptr),
                  SQLITE_OK);
        for (const auto& t : templates) {
            sqlite3_bind_text(st, 1, t.second.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 2, t.first);
            ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        ASSERT_TRUE(KompexSQLiteManage::getInstance()->cacheReady());
    }
    // One plain template per type: "<type>号" with no name.
    void plainTemplates() {
        std::map<int, std::string> t;
        for (int type = 1; type <= 11; ++type)
            t[type] = R"({"e":[0,0,0,0,0,0,0,0,0],"s":"事件)" + std::to_string(type) + "\"}";
        setTemplates(t);
    }

    // Runs the match scene of a type (its set-up runs as it enters) and returns its layer.
    Matchup* open(MatchType type) {
        driver.run(Matchup::scene(static_cast<int>(type)));
        return layer();
    }
    Matchup* layer() const { return dynamic_cast<Matchup*>(driver.find({Matchup::kLayerTag})); }
    // The type name of the running scene's layer ("Manage" for the hub's, which has the match layer's tag).
    std::string front() const {
        engine::Node* node = driver.find({Matchup::kLayerTag});
        return node ? node->getTypeName() : std::string();
    }

    // The request lines of a code the double has received, after frames have run the link.
    std::vector<std::string> requestsOf(const std::string& code) { return testsupport::requestLines(server, code); }

    static size_t effects(const std::string& file) {
        size_t n = 0;
        for (const std::string& f : engine::AudioEngine::getInstance()->getPlayedEffects()) n += f == file;
        return n;
    }

    // The texts of a panel's labels in visit order.
    std::vector<std::string> textsOf(engine::Node* node) const { return driver.texts(node); }
    // The first label of a subtree showing exactly `text`, or null.
    ui::Label* labelShowing(engine::Node* root, const std::string& text) const {
        return dynamic_cast<ui::Label*>(driver.findByText(text, root));
    }

    testsupport::GameServerDouble server;
    testsupport::ScreenDriver driver;
    testsupport::LogCapture logs;
};

}  // namespace matchtest
