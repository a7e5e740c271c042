#pragma once
// Tests of the pre-match dialog and the challenge picker: a screen driver at 720 x 1200, the one
// reset with a fresh database directory and the built preset, the sheets the dialogs draw from, the
// game's link connected to a game-server double (the requests are read there and the replies come
// from its scripts), the device's time zone fixed to UTC+8 and the virtual clock set by the test.
//
// The dialogs run either on a plain hub tree (`hubTree`: the hub layer 1000 with its backgrounds,
// tab bar and an empty home page) or on the real hub (`realHub`), for the ways that go through it
// (the shop tab, the hub's 1 s check, the home tab's buttons).
#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/UtilTips.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/Card.h"
#include "data/CardDao.h"
#include "data/ConfigDao.h"
#include "data/MatchupDao.h"
#include "match/MatchupStartLayer.h"
#include "net/SocketManager.h"
#include "platform/engine/Engine.h"
#include "scenes/hub/ChapterOneHook.h"
#include "scenes/hub/Manage.h"
#include "tests/support/Fixture.h"
#include "tests/support/GameServerDouble.h"
#include "tests/support/GameTest.h"
#include "tests/support/ReplyBuilder.h"
#include "tests/support/ScreenChecks.h"
#include "tests/support/ScreenDriver.h"
#include "tools/replies/MatchData.h"

namespace matchstart {

using testsupport::StandInPage;

// The story's chapter-one layer as the dialog sees it.
class StandInChapter : public engine::Node, public hub::ChapterOneHook {
public:
    ENGINE_CREATE_FUNC(StandInChapter)
    void matchUpEnd() override { ++ends; }
    int ends = 0;

protected:
    StandInChapter() = default;
};

class MatchStartTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        const char* zone = std::getenv("TZ");
        savedZone_ = zone ? zone : "";
        hadZone_ = zone != nullptr;
        setenv("TZ", "CST-8", 1);
        tzset();
        gameScale = 1.0f;
        pointZ = engine::Point(0, 0);
        pointC = engine::Point(360, 600);
        status["uuid"] = "acct-1";
        ConfigDao::setString("uuid", "cfg-uuid");
        clubInfo["gameLevel"] = 1;
        clubInfo["vipttl"] = 0;
        clubInfo["money"] = 10000;
        clubInfo["actionPoint"] = 60;
        clubInfo["actionPointMax"] = 60;
        clubInfo["usedFormation"] = 1;
        clubInfo["statues"] = 4001;
        clubInfo["clubName"] = "主队";
        setLocal(5, 10, 0);  // a Friday morning
        for (const char* sheet : {"button.plist", "title.plist", "game_level.plist", "manage.plist"})
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        engine::UserDefault::getInstance()->setIntegerForKey("sound_effect", 1);
        engine::UserDefault::getInstance()->setIntegerForKey("bg_music", 1);
        SocketManager* link = SocketManager::getInstance();
        link->startSocket(testsupport::GameServerDouble::ip(), server.port());
        ASSERT_TRUE(testsupport::pumpUntil([link] { return link->isConnected(); }, 120, &server));
        ASSERT_TRUE(server.waitForConnections(1));
    }

    void TearDown() override {
        SocketManager* link = SocketManager::getInstance();
        testsupport::pumpUntil([link] { return link->sendListSize() == 0; }, 60, &server);
        link->closeSocket();
        if (hadZone_)
            setenv("TZ", savedZone_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        GameTest::TearDown();
    }

    // The virtual clock at a local time of the device (UTC+8): weekday 0-6 (Sunday 0), hour, minute.
    static void setLocal(int weekday, int hour, int minute) {
        struct tm local {};
        local.tm_year = 2027 - 1900;
        local.tm_mon = 0;
        local.tm_mday = 3;  // 3 January 2027, a Sunday
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_isdst = -1;
        const time_t sunday = mktime(&local);
        engine::Clock::setSeconds(static_cast<int64_t>(sunday) + 86400LL * weekday);
    }

    // A plain hub: the hub layer with its backgrounds, tab bar (and highlight), top-bar area and an
    // empty home page in front.
    static engine::Scene* hubTree() {
        engine::Scene* scene = engine::Scene::create();
        engine::Layer* hubLayer = engine::Layer::create();
        scene->addChild(hubLayer, 0, hub::kHubLayerTag);
        for (int tag = hub::kBgHome; tag <= hub::kBgSystem; ++tag) {
            engine::Sprite* background = engine::Sprite::create("bg.jpg");
            background->setPosition(Global::bhpc(tag == hub::kBgHome ? 0 : 720, 0));
            hubLayer->addChild(background, tag == hub::kBgHome ? 10 : 0, tag);
        }
        ui::Layout* bar = ui::Layout::create();
        engine::Sprite* highlight = engine::Sprite::create("icon_bottom_highlight.png");
        bar->addChild(highlight, 10, hub::kHighlightTag);
        hubLayer->addChild(bar, 20, hub::kMenuBarTag);
        hubLayer->addChild(StandInPage::create(), 20, hub::kHomePage);
        return scene;
    }
    void runHubTree() {
        driver.run(hubTree());
        driver.frames(1);
    }
    // The real hub, with the home page's 0.5 s start and the shop tab page made.
    Manage* realHub() {
        driver.run(Manage::scene());
        pass(0.7);
        return dynamic_cast<Manage*>(driver.find({hub::kHubLayerTag}));
    }

    engine::Node* hubLayer() const { return driver.find({hub::kHubLayerTag}); }
    engine::Node* hubChild(int tag) const { return driver.find({hub::kHubLayerTag, tag}); }
    MatchupStartLayer* dialog() const {
        return dynamic_cast<MatchupStartLayer*>(hubChild(MatchupStartLayer::kTag));
    }

    // A dialog made as its openers make it and put on the hub layer at z 100 under tag 103.
    MatchupStartLayer* open(int type, const std::function<void(MatchupStartLayer*)>& before = nullptr) {
        MatchupStartLayer* d = MatchupStartLayer::create();
        if (!d) return nullptr;
        if (before) before(d);
        d->setType(type);
        hubLayer()->addChild(d, MatchupStartLayer::kHubZ, MatchupStartLayer::kTag);
        driver.frames(1);
        return d;
    }

    // Frames for `seconds` of virtual time, the double answering in between.
    void pass(double seconds) {
        const int count = static_cast<int>(seconds * 30 + 0.5);
        for (int i = 0; i < count; ++i) {
            server.waitForActivity(testsupport::milliseconds(2));
            testsupport::pumpFrames(1);
        }
    }

    // The request lines of a code the double has received, after frames have run the link.
    std::vector<std::string> requestsOf(const std::string& code) { return testsupport::requestLines(server, code); }

    void answer(const std::string& code, const Json::Value& body) {
        server.replyTo(code, testsupport::replies::whole(testsupport::replies::line(code, body)));
    }
    void answerRet(const std::string& code, int ret) {
        server.replyTo(code, testsupport::replies::whole(testsupport::replies::retLine(code, ret)));
    }

    // Tips on the running scene, the last added last; the notice (tag 600).
    std::vector<UtilTips*> tips() const { return testsupport::tipsOn(driver); }
    static std::string textOf(UtilTips* tip) {
        return tip && tip->getTipLabel() ? tip->getTipLabel()->getString() : "";
    }
    std::string tipText() const { return testsupport::lastTipText(driver); }
    UtilTips* notice() const {
        return driver.scene() ? dynamic_cast<UtilTips*>(driver.scene()->getChildByTag(hub::kNoticeTag))
                              : nullptr;
    }

    // Eleven starters with cards and the line-up of config "crew", as the start-up data leave them.
    static void storeCrew() {
        Json::Value crew(Json::objectValue);
        for (int slot = 1; slot <= 11; ++slot) {
            Card card;
            card.playerID = "c" + std::to_string(slot);
            card.playerName = "球员" + std::to_string(slot);
            card.position = slot <= 3 ? 1 : slot <= 6 ? 2 : slot <= 10 ? 3 : 4;
            card.experience = 100;
            card.playerLevel = 3;
            CardDao::saveCard(&card);
            crew[std::to_string(slot)] = card.playerID;
        }
        ConfigDao::setString("crew", json::write(crew));
    }
    // An unplayed league fixture against `enemy` with the opponent code `code`.
    static void storeFixture(const std::string& enemy, int code) {
        Schedule row;
        row.enemy = enemy;
        row.result = "未赛";
        row.info = code;
        MatchupDao::saveSchedule(&row);
    }
    // A decided match of the type as the server sends it.
    static Json::Value result(int type, uint32_t seed = 7) {
        standin::MatchSetup setup;
        setup.type = type;
        setup.opponentCode = 314;
        setup.opponentName = "客队";
        setup.seed = seed;
        Json::Value reply = standin::decideMatch(setup).reply;
        reply["gate"] = 100;
        reply["bonus"] = 50;
        reply["sbm"] = 0;
        reply["sbc"] = 0;
        return reply;
    }

    std::string savedZone_;
    bool hadZone_ = false;
    testsupport::GameServerDouble server;
    testsupport::ScreenDriver driver;
    testsupport::LogCapture logs;
};

}  // namespace matchstart
