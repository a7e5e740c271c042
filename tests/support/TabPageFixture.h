#pragma once
// Screen tests of the hub's tab pages: the base fixture (a fresh database directory with the built
// preset, all shared state reset), a screen driver, the game's link connected to a game-server
// double, and a running scene with the hub's node tree (hub layer 1000, backgrounds 1001-1005, tab
// bar 1006 with its highlight 1010, top-bar area 1015) so that pages slide, swap backgrounds and
// move the highlight as on the hub. Requests travel over the link; replies come from the double's
// scripts.
#include <gtest/gtest.h>
#include <json/json.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Util/ReplyWait.h"
#include "Classes/Util/UtilTips.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/Card.h"
#include "data/CardDao.h"
#include "data/ConfigDao.h"
#include "data/KompexSQLiteManage.h"
#include "net/SocketManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/UserDefault.h"
#include "platform/ui/Layout.h"
#include "tests/support/GameServerDouble.h"
#include "tests/support/EdgeNumbers.h"
#include "tests/support/GameTest.h"
#include "tests/support/ReplyBuilder.h"
#include "tests/support/ScreenChecks.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestPaths.h"

namespace tabtest {

class TabPageTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(KompexSQLiteManage::getInstance()->cacheReady());
        server = std::make_unique<testsupport::GameServerDouble>();
        SocketManager* link = SocketManager::getInstance();
        link->startSocket(testsupport::GameServerDouble::ip(), server->port());
        ASSERT_TRUE(testsupport::pumpUntil([link] { return link->isConnected(); }, 120, server.get()));
        driver.run(hubScene());
    }

    void TearDown() override {
        SocketManager::getInstance()->closeSocket();
        testsupport::pumpFrames(1);
        server.reset();
        GameTest::TearDown();
    }

    // A scene holding the hub's node tree with an empty home page (100) in front.
    static engine::Scene* hubScene() {
        engine::Scene* scene = engine::Scene::create();
        engine::Layer* hubLayer = engine::Layer::create();
        scene->addChild(hubLayer, 0, 1000);
        for (int tag = 1001; tag <= 1005; ++tag) {
            engine::Sprite* background = engine::Sprite::create("bg.jpg");
            background->setPosition(Global::bhpc(tag == 1001 ? 0 : 720, 0));
            hubLayer->addChild(background, tag == 1001 ? 10 : 0, tag);
        }
        ui::Layout* area = ui::Layout::create();
        area->setTouchEnabled(true);
        hubLayer->addChild(area, 20, 1015);
        ui::Layout* bar = ui::Layout::create();
        bar->setTouchEnabled(true);
        engine::Sprite* highlight = engine::Sprite::create("icon_bottom_highlight.png");
        highlight->setPosition(Global::bhpz(72, 8));
        bar->addChild(highlight, 10, 1010);
        hubLayer->addChild(bar, 20, 1006);
        ui::Layout* home = ui::Layout::create();
        hubLayer->addChild(home, 20, 100);
        return scene;
    }

    engine::Node* hubLayer() const { return driver.find({1000}); }
    engine::Node* hubChild(int tag) const { return driver.find({1000, tag}); }
    // The highlight's x in design units.
    float highlightX() const {
        engine::Node* marker = driver.find({1000, 1006, 1010});
        return marker ? marker->getPositionX() - pointZ.x : -1;
    }

    // Runs frames for `seconds` of virtual time (each with the double's exchange at rest before and
    // after it).
    void pass(double seconds) { testsupport::pumpFrames(static_cast<int>(seconds * 30 + 0.5)); }
    // The request lines with `code` the double received so far.
    size_t requestsOf(const std::string& code) const {
        size_t n = 0;
        for (const std::string& line : server->requests()) n += line.compare(0, code.size(), code) == 0;
        return n;
    }
    void answer(const std::string& code, const Json::Value& body) {
        server->replyTo(code, testsupport::replies::whole(testsupport::replies::line(code, body)));
    }
    void answerRet(const std::string& code, int ret) {
        server->replyTo(code, testsupport::replies::whole(testsupport::replies::retLine(code, ret)));
    }
    // Every request of the code answered with the body text as it stands (JSON or not).
    void answerRaw(const std::string& code, const std::string& body) {
        server->replyTo(code, testsupport::replies::whole(testsupport::replies::rawLine(code, body)));
    }
    // What the hub's 1 s check does about a reply that could not be completed (the pages are tested
    // without the hub scene): "系统异常！", and the running wait gives up at its next check.
    static bool hubExceptionCheck() { return ReplyWait::applyServerException(); }
    // Every request of the code answered with a hostile reply (silence for an empty body).
    void answerHostile(const std::string& code, const testsupport::edge::HostileReply& reply) {
        if (reply.body.empty()) {
            server->replyTo(code, {});
        } else {
            answerRaw(code, reply.body);
        }
    }
    // Once the hostile reply has had its time: the hub's check for an unreadable one (which leaves
    // status "exception"), the rest of the time-out for no answer.
    void endHostileWait(const testsupport::edge::HostileReply& reply) {
        if (reply.reads == testsupport::edge::Reads::Unreadable) {
            EXPECT_EQ(status["exception"], Json::Value(true));
            EXPECT_TRUE(hubExceptionCheck());
            pass(0.6);
        }
        if (reply.reads == testsupport::edge::Reads::NoAnswer) pass(6.0);
        EXPECT_EQ(driver.find({700}), nullptr) << "the wait has ended";
    }

    // A club the real hub can be entered with: a name, level 2, a full 60 action points, 20 squad
    // places, no sponsor to claim and this week's report read.
    static void setHubClub() {
        engine::UserDefault::getInstance()->setIntegerForKey("readWeeklyReports", 1);
        clubInfo["clubName"] = "测试俱乐部";
        clubInfo["gameLevel"] = 2;
        clubInfo["actionPoint"] = 60;
        clubInfo["actionPointMax"] = 60;
        clubInfo["maxTeamMemberCount"] = 20;
        sponsorInfo["sps"] = "[]";
    }

    // A card of the club as the squad reply stores one.
    static void storeCard(const std::string& playerID, int playerType = 1, int position = 1) {
        Card card;
        card.playerID = playerID;
        card.playerName = "N" + playerID;
        card.playerType = playerType;
        card.position = position;
        card.offense = 50;
        card.defense = 40;
        card.sportLife = 0.5f;
        CardDao::saveCard(&card);
    }

    // The tips on the running scene, the last added last.
    std::vector<UtilTips*> tips() const { return testsupport::tipsOn(driver); }
    // The text of the last tip that is up, or "".
    std::string tipText() const { return testsupport::lastTipText(driver); }
    UtilTips* lastTip() const {
        std::vector<UtilTips*> up = tips();
        return up.empty() ? nullptr : up.back();
    }
    // Adds a page to the hub layer at z 20 under its tag.
    template <typename Page>
    Page* addPage(Page* page, int tag) {
        if (page) hubLayer()->addChild(page, 20, tag);
        return page;
    }

    testsupport::ScreenDriver driver;
    std::unique_ptr<testsupport::GameServerDouble> server;
};

}  // namespace tabtest
