#pragma once
// The login scene under the screen driver, talking over the process-wide game link to a game-server
// double that answers the requests of the login chain in the stand-in server's reply forms. Each test
// gets the base fixture (a fresh database directory, all shared state reset), the device fields of a
// phone and a counting next-scene factory.
#include <gtest/gtest.h>
#include <json/json.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Util/PopupParts.h"
#include "Classes/Util/UtilLoading.h"
#include "Classes/Util/UtilTips.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/KompexSQLiteManage.h"
#include "net/SocketManager.h"
#include "platform/android/ActivityBridge.h"
#include "platform/engine/Engine.h"
#include "platform/engine/UserDefault.h"
#include "platform/ui/EditBox.h"
#include "scenes/login/Login.h"
#include "tests/support/GameServerDouble.h"
#include "tests/support/GameTest.h"
#include "tests/support/ReplyBuilder.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestPaths.h"
#include "tools/replies/GameData.h"
#include "tools/replies/Lines.h"

namespace logintest {

constexpr const char* kDevice = "device-1";
constexpr const char* kAccountUuid = "uuid-2001";

class LoginSceneTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        driver = std::make_unique<testsupport::ScreenDriver>();
        log = std::make_unique<testsupport::LogCapture>();
        GameTest::SetUp();
        engine::UserDefault::resetForTests(dir);
        engine::UserDefault::getInstance()->setIntegerForKey("sound_effect", 1);
        uniqueCode = kDevice;
        deviceDpi = "320";
        deviceName = "host-phone";
        deviceSystemVersion = "4.4.2";
        Login::setNextSceneFactory([this] {
            ++switches;
            return engine::Scene::create();
        });

        server = std::make_unique<testsupport::GameServerDouble>();
        SocketManager* link = SocketManager::getInstance();
        link->startSocket(testsupport::GameServerDouble::ip(), server->port());
        ASSERT_TRUE(testsupport::pumpUntil([link] { return link->isConnected(); }, 120, server.get()));
        ASSERT_TRUE(serverStatus);
    }

    void TearDown() override {
        SocketManager* link = SocketManager::getInstance();
        // A connect in progress is let finish, so the next test's link starts from idle.
        testsupport::pumpUntil([link] { return !link->isConnecting(); }, 120, server.get());
        link->closeSocket();
        Login::setNextSceneFactory(nullptr);
        driver.reset();
        server.reset();
        engine::UserDefault::resetForTests();
        GameTest::TearDown();
        log.reset();
    }

    static std::string standInLine(const std::string& code, const Json::Value& body) {
        return standin::line(code, body);
    }

    // Every request of the code is answered with the body.
    void answer(const std::string& code, const Json::Value& body) {
        server->replyTo(code, testsupport::replies::whole(standInLine(code, body)));
    }

    // The walk's answers: version 3 with two notices, two servers (2001 recommended, 2002 offline), an
    // account on 2001, a sign-in of `signInCells` cells with `signedDays` days before today, and the
    // club's start-up data.
    void answerWalk(int signedDays = 0, int signInCells = 7) {
        answer("i001", standin::versionReply(3, "2.1.8", "http://update.example/u", "",
                                             {{"公告一", "http://notice.example/1"},
                                              {"公告二", "https://notice.example/2?lang=zh"}}));
        answer("i007", standin::serverListReply({{2001, "公测1服 电信", "127.0.0.1", server->port(), 0},
                                                 {2002, "公测2服 联通", "127.0.0.1", server->port(), 4}}));
        answer("i006", standin::accountLoginReply(0, 42, {{kAccountUuid, 2001}}));
        answer("i002", standin::registerReply(0, 42));
        answer("i004", standin::clubCreatedReply(0, "uuid-new"));
        answer("i005", retBody(0));
        answer("i003", standin::signInReply(signedDays, signInCells));
        answerStartup();
    }

    void answerStartup() {
        club.clubName = "北京国安";
        club.nickName = "老王";
        std::vector<int> templates;
        for (int id = standin::kFirstTemplate; id <= standin::kLastTemplate; ++id) templates.push_back(id);
        squad = standin::makeSquad(templates, 7, "p");
        const int64_t now = Global::timestamp();
        answer("s001", standin::clubRecord(club, now));
        answer("x001", standin::sponsorListReply({}, 0, 0));
        answer("t001", standin::squadReply(squad));
        answer("t005", standin::crewReply(squad));
        answer("t007", standin::itemCardsReply(club));
        answer("a001", standin::actionPointReply(club, now));
        answer("g002", standin::scheduleReply(standin::leagueOpponents(3, 9)));
        answer("g006", standin::roadReply(1, 0, 1, 0));
        answer("a015", standin::milestoneReply(0, ""));
    }

    static Json::Value retBody(int ret) {
        Json::Value body(Json::objectValue);
        body["ret"] = ret;
        return body;
    }

    // Frames of the virtual clock (each with the double's exchange at rest before and after it).
    void runFor(double seconds) { testsupport::pumpFrames(static_cast<int>(seconds * 30 + 0.5)); }

    // Frames until `done` holds, at most `seconds` of virtual time; true when it held.
    bool runUntil(const std::function<bool()>& done, double seconds = 10) {
        return testsupport::pumpUntil(done, static_cast<int>(seconds * 30 + 0.5));
    }

    // Lets every request sent so far be written, answered and handled: 0.3 s of frames, and more
    // while the link still has requests to write (at most 3 s more).
    void settle() {
        runFor(0.3);
        SocketManager* link = SocketManager::getInstance();
        runUntil([link] { return link->sendListSize() == 0; }, 3);
    }

    // The login scene, through its 6 s of logos.
    void startLoginScene() {
        driver->run(Login::scene());
        runFor(6.1);
    }

    Login* login() const { return dynamic_cast<Login*>(sceneChild(Login::kTag)); }

    std::vector<std::string> requests() const { return server->requests(); }
    std::vector<std::string> requestCodes() const {
        std::vector<std::string> codes;
        for (const std::string& line : server->requests()) codes.push_back(line.substr(0, 4));
        return codes;
    }
    std::string bodyOf(const std::string& code) const {
        for (const std::string& line : server->requests())
            if (line.compare(0, 4, code) == 0) return line.substr(4);
        return std::string();
    }
    // The codes received after the first request of `code`.
    std::vector<std::string> codesAfter(const std::string& code) const {
        std::vector<std::string> after;
        bool seen = false;
        for (const std::string& c : requestCodes()) {
            if (seen) after.push_back(c);
            seen = seen || c == code;
        }
        return after;
    }
    size_t countOf(const std::string& code) const {
        size_t n = 0;
        for (const std::string& line : server->requests()) n += line.compare(0, 4, code) == 0;
        return n;
    }

    // The texts of the tips on the scene (the `showTip` notice and untagged form tips).
    std::vector<std::string> tipTexts() const {
        std::vector<std::string> texts;
        if (engine::Scene* scene = driver->scene())
            for (engine::Node* child : scene->getChildren())
                if (auto* tip = dynamic_cast<UtilTips*>(child))
                    texts.push_back(tip->getTipLabel()->getString());
        return texts;
    }
    std::string onlyTip() const {
        std::vector<std::string> texts = tipTexts();
        return texts.size() == 1 ? texts[0] : "(" + std::to_string(texts.size()) + " tips)";
    }
    void closeTips() {
        if (engine::Scene* scene = driver->scene()) {
            std::vector<engine::Node*> tips;
            for (engine::Node* child : scene->getChildren())
                if (dynamic_cast<UtilTips*>(child)) tips.push_back(child);
            for (engine::Node* tip : tips) tip->removeFromParent();
        }
    }

    engine::Node* sceneChild(int tag) const {
        engine::Scene* scene = driver->scene();
        return scene ? scene->getChildByTag(tag) : nullptr;
    }
    bool overlayUp() const { return sceneChild(popup::kLoadingTag) != nullptr; }
    // Loading overlays anywhere under the scene (the start-up overlay has no tag).
    int overlays() const {
        int n = 0;
        testsupport::ScreenDriver::visit(driver->scene(), [&](engine::Node* node, int) {
            n += dynamic_cast<UtilLoading*>(node) != nullptr;
        });
        return n;
    }

    static void type(ui::EditBox* box, const std::string& text) { box->setText(text); }

    std::unique_ptr<testsupport::ScreenDriver> driver;
    std::unique_ptr<testsupport::GameServerDouble> server;
    std::unique_ptr<testsupport::LogCapture> log;
    int switches = 0;  // scenes made by the next-scene factory
    standin::Club club;
    std::vector<standin::Player> squad;
};

}  // namespace logintest
