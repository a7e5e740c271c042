#pragma once
// Hub screen tests: the base fixture (a fresh database directory with the built preset, all shared
// state reset), the screen-test driver, the launch's design points for the 720 x 1200 window, the
// game link connected to a game-server double (so the requests the hub sends can be read there),
// effects switched on (so click sounds can be counted), and stand-ins registered in the page
// registry for the pages other parts of the game build.
#include <gtest/gtest.h>
#include <json/json.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/KompexSQLiteManage.h"
#include "net/SocketManager.h"
#include "platform/engine/Engine.h"
#include "scenes/hub/Manage.h"
#include "tests/support/GameServerDouble.h"
#include "tests/support/GameTest.h"
#include "tests/support/ReplyBuilder.h"
#include "tests/support/ScreenChecks.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestPaths.h"

using testsupport::StandInPage;

// A scene standing in for the match scene.
class StandInScene : public engine::Scene {
public:
    ENGINE_CREATE_FUNC(StandInScene)
    int type = 0;

protected:
    StandInScene() = default;
};

class HubTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // What the launch sets for the 720 x 1200 window.
        gameScale = 1.0f;
        pointZ = engine::Point(0, 0);
        pointC = engine::Point(360, 600);
        status["uuid"] = "acct-1";
        // The hub is tested on its own: pages other parts of the game register are taken out for
        // the test (the reset puts them back); tests stand in for the ones they need.
        for (const char* name : kExternalPages) hub::PageFactory::remove(hub::PageName(name));
        engine::UserDefault::getInstance()->setIntegerForKey("sound_effect", 1);
        SocketManager* link = SocketManager::getInstance();
        link->startSocket(testsupport::GameServerDouble::ip(), server.port());
        ASSERT_TRUE(testsupport::pumpUntil([&] { return link->isConnected(); }, 120, &server));
        ASSERT_TRUE(server.waitForConnections(1));
    }

    void TearDown() override {
        // What the test sent goes out before the link closes, so nothing reaches the next test's server.
        SocketManager* link = SocketManager::getInstance();
        testsupport::pumpUntil([link] { return link->sendListSize() == 0; }, 60, &server);
        link->closeSocket();
        GameTest::TearDown();
    }

    // A club with enough of everything for the hub's top bar.
    void setClub(int actionPoint = 20, int actionPointMax = 40) {
        clubInfo["clubName"] = "测试俱乐部";
        clubInfo["clubFlag"] = 3;
        clubInfo["gameLevel"] = 1;
        clubInfo["money"] = 1200;
        clubInfo["cash"] = 35;
        clubInfo["h"] = 7;
        clubInfo["actionPoint"] = actionPoint;
        clubInfo["actionPointMax"] = actionPointMax;
        clubInfo["nextUpdateTime"] = Global::timestamp() + 120;
        clubInfo["statues"] = 4001;
    }

    // Registers a stand-in page under a factory name; `made[name]` lists the args it was made with.
    void standIn(const std::string& name) {
        hub::PageFactory::add(
            hub::PageName(name.c_str()),
            [this, name](int arg) -> engine::Node* {
                made[name].push_back(arg);
                StandInPage* page = StandInPage::create();
                page->arg = arg;
                return page;
            },
            [](engine::Node* page) { ++static_cast<StandInPage*>(page)->refreshes; });
    }
    void standInMatchScene() {
        hub::PageFactory::add(hub::PageName("Matchup"), [this](int type) -> engine::Node* {
            made["Matchup"].push_back(type);
            StandInScene* scene = StandInScene::create();
            scene->type = type;
            return scene;
        });
    }

    // Runs a new hub and lets its entry and the home page's 0.5 s start pass.
    Manage* enterHub(double seconds = 0.6) {
        driver.run(Manage::scene());
        driver.advance(seconds);
        return hub();
    }
    Manage* hub() const { return dynamic_cast<Manage*>(driver.find({hub::kHubLayerTag})); }

    // Click effects played so far.
    static size_t clicks() {
        size_t n = 0;
        for (const std::string& file : engine::AudioEngine::getInstance()->getPlayedEffects()) {
            if (file == "sound/click.mp3") ++n;
        }
        return n;
    }

    // The request lines of a code the double has received, after frames have run the link.
    std::vector<std::string> requestsOf(const std::string& code) { return testsupport::requestLines(server, code); }

    // Answers a request of the code with the line and runs frames until the reply is handled.
    bool answer(const std::string& line) {
        if (!server.push(line + "\n")) return false;
        testsupport::pumpFrames(5);
        return true;
    }

    engine::Scene* scene() const { return driver.scene(); }
    engine::Node* hubChild(int tag) const { return driver.find({hub::kHubLayerTag, tag}); }

    testsupport::GameServerDouble server;
    testsupport::ScreenDriver driver;
    testsupport::LogCapture logs;
    static constexpr const char* kExternalPages[] = {
        "ClubMainLayer",        "TeamMainLayer",         "ShopMainLayer",       "SystemMainLayer",
        "MatchupStartLayer",    "MatchupChallengeLayer", "MatchupGroupLayer",   "MatchupRoadStageLayer",
        "MatchupRoadStepLayer", "SponsorLayer",          "ChapterOneLayer",     "ChapterTwoLayer",
        "ChapterThreeLayer",    "ChapterFourLayer",      "SystemClubInfoLayer", "Matchup"};
    std::map<std::string, std::vector<int>> made;
};
