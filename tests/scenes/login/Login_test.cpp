// The login scene: routing after the logos, the game-server login chain, the sign-in panel and the
// notices, the start-up wait, the one switch to the next scene and the back key.
#include "scenes/login/Login.h"

#include <map>
#include <string>
#include <vector>

#include "Classes/Util/UtilExitTipLayer.h"
#include "app/AppMain.h"
#include "data/ConfigDao.h"
#include "data/GameAccount.h"
#include "data/GameAccountDao.h"
#include "data/MatchupDao.h"
#include "data/Schedule.h"
#include "data/Scoreboard.h"
#include "platform/engine/GLView.h"
#include "scenes/login/LoginLayer.h"
#include "scenes/login/ServerLoginLayer.h"
#include "tests/scenes/login/LoginFixture.h"

namespace logintest {
namespace {

using TextMap = std::map<std::string, std::string>;

class LoginTest : public LoginSceneTest {
protected:
    static double now() { return engine::Clock::nowMicros() / 1e6; }

    // A device whose e-mail account is logged in, with a game account on 2001.
    void loggedInDevice() {
        ConfigDao::setBool("isLogined", true);
        GameAccount account;
        account.uuid = kAccountUuid;
        account.serverId = 2001;
        GameAccountDao::saveGameAccount(&account);
    }

    ServerLoginLayer* serverScreen() const {
        return dynamic_cast<ServerLoginLayer*>(sceneChild(Login::kServerLoginTag));
    }

    // From a logged-in device to the sign-in panel or the start-up wait: logos, then "开始游戏".
    void startOnServer() {
        loggedInDevice();
        startLoginScene();
        settle();  // the version and the server list are in
        ASSERT_NE(serverScreen(), nullptr);
        ASSERT_TRUE(driver->tap(serverScreen()->getStartButton()));
    }

    engine::Node* signPanel() const {
        engine::Node* layout = sceneChild(Login::kSignLayoutTag);
        return layout ? layout->getChildByTag(Login::kSignPanelTag) : nullptr;
    }

    // Pictures and texts inside the sign-in panel.
    std::vector<std::string> panelPictures() const {
        std::vector<std::string> pictures;
        testsupport::ScreenDriver::visit(signPanel(), [&](engine::Node* node, int) {
            if (dynamic_cast<engine::Sprite*>(node)) pictures.push_back(node->getPictureName());
        });
        return pictures;
    }
    int countPictures(const std::string& name) const {
        int n = 0;
        for (const std::string& picture : panelPictures()) n += picture == name;
        return n;
    }
    // The day-number labels of the panel, in order.
    std::vector<engine::Node*> dayLabels() const {
        std::vector<engine::Node*> days;
        testsupport::ScreenDriver::visit(signPanel(), [&](engine::Node* node, int) {
            auto* label = dynamic_cast<engine::LabelTTF*>(node);
            if (label && !label->getString().empty() &&
                label->getString().find_first_not_of("0123456789") == std::string::npos)
                days.push_back(node);
        });
        return days;
    }

    // The start-up overlay (untagged, in the login layer or on the scene), when it is up.
    UtilLoading* startupOverlay() const {
        UtilLoading* found = nullptr;
        testsupport::ScreenDriver::visit(driver->scene(), [&](engine::Node* node, int) {
            auto* overlay = dynamic_cast<UtilLoading*>(node);
            if (overlay && overlay->getTag() != 700) found = overlay;
        });
        return found;
    }

    static const std::vector<std::string>& startupCodes() {
        static const std::vector<std::string> codes = {"s001", "x001", "t001", "t005", "t007",
                                                       "a001", "g002", "g006", "a015"};
        return codes;
    }
};

TEST_F(LoginTest, LogosThenTheAccountFormWhenNoAccountIsLoggedIn) {
    answerWalk();
    driver->run(Login::scene());
    runFor(1.4);
    EXPECT_TRUE(requests().empty());
    runFor(0.3);  // the first fade ends at 1.5 s: the version and the server list are asked for
    settle();
    EXPECT_EQ((std::vector<std::string>{"i001", "i007"}), requestCodes());
    EXPECT_EQ("{\"groupid\":200}", bodyOf("i007"));
    EXPECT_EQ(1, versionCheck);
    EXPECT_EQ(1, RET["notificationDone"]);
    EXPECT_EQ(nullptr, driver->findByText("当前版本：2.1.8公测版"));

    runUntil([&] { return driver->findByText("当前版本：2.1.8公测版") != nullptr; }, 5);
    bool form = false;
    for (engine::Node* child : login()->getChildren()) form = form || dynamic_cast<LoginLayer*>(child);
    EXPECT_TRUE(form);
    EXPECT_EQ(nullptr, serverScreen());
    EXPECT_NE(nullptr, driver->findByText("登　录"));
}

TEST_F(LoginTest, TheGameServerScreenWhenAnAccountIsLoggedIn) {
    answerWalk();
    loggedInDevice();
    startLoginScene();
    ASSERT_NE(nullptr, serverScreen());
    EXPECT_EQ(nullptr, driver->findByText("登　录"));
    EXPECT_NE(nullptr, driver->findByText("开始游戏"));
}

TEST_F(LoginTest, AClientTooOldGetsOnlyTheUpgradePopUp) {
    answer("i001", standin::versionReply(2, "old", "http://update.example/u", "", {}));
    answer("i007", standin::serverListReply({}));
    startLoginScene();
    EXPECT_EQ(2, versionCheck);
    auto* upgrade = dynamic_cast<UtilExitTipLayer*>(sceneChild(popup::kNoticeTag));
    ASSERT_NE(nullptr, upgrade);
    EXPECT_NE(nullptr, driver->findByText("游戏版本过低，请升级！"));
    EXPECT_EQ(nullptr, driver->findByText("取消"));
    EXPECT_EQ(nullptr, driver->findByText("登　录"));
}

TEST_F(LoginTest, TheChainRequestsInOrderAndSwitchesExactlyOnce) {
    answerWalk(0, 7);
    // Today's sign-in was shown before: no panel, "signReceived" at once.
    ConfigDao::setInt(std::string("signInTime_") + kAccountUuid, 1);
    startOnServer();
    EXPECT_TRUE(overlayUp());
    ASSERT_TRUE(runUntil([&] { return json::getBool(status, "dataReceived"); }, 5));
    // The start-up overlay sits in the login layer and stays up until the scene changes.
    EXPECT_FALSE(overlayUp());
    EXPECT_EQ(1, overlays());
    const double answeredAt = now();

    std::vector<std::string> expected = {"i005", "i003"};
    expected.insert(expected.end(), startupCodes().begin(), startupCodes().end());
    std::vector<std::string> sent = codesAfter("i007");
    ASSERT_GE(sent.size(), expected.size());
    sent.resize(expected.size());  // the milestone reply sends the markers back after these
    EXPECT_EQ(expected, sent);
    EXPECT_EQ("{\"groupid\":200,\"uniqueCode\":\"device-1\",\"uuid\":\"uuid-2001\"}", bodyOf("i005"));
    EXPECT_EQ("{}", bodyOf("i003"));
    EXPECT_EQ("{\"a\":0}", bodyOf("a015"));
    EXPECT_EQ("{}", bodyOf("s001"));
    EXPECT_EQ(0, RET["i001"]);  // the version was known: not asked again
    EXPECT_EQ(kAccountUuid, ConfigDao::getStringForKey("uuid"));
    EXPECT_EQ(kAccountUuid, json::getString(status, "uuid"));
    EXPECT_EQ(nullptr, signPanel());
    EXPECT_TRUE(json::getBool(status, "signReceived"));
    EXPECT_EQ(0, switches);

    ASSERT_TRUE(runUntil([&] { return switches > 0; }, 3));
    const double delay = now() - answeredAt;
    EXPECT_GE(delay, 0.9);
    EXPECT_LE(delay, 2.1);
    runFor(5);
    EXPECT_EQ(1, switches);
}

TEST_F(LoginTest, ANewSignInShowsThePanelThenTheNoticesThenTheHub) {
    answerWalk(6, 7);  // six days before today: seven signed now
    startOnServer();
    ASSERT_TRUE(runUntil([&] { return signPanel() != nullptr; }, 5));
    settle();
    // The start-up requests went out with the panel; no overlay waits yet.
    for (const std::string& code : startupCodes()) EXPECT_EQ(1u, countOf(code)) << code;
    EXPECT_FALSE(serverScreen()->isVisible());

    EXPECT_NE(nullptr, driver->findByText("本月累计登录7天，继续登录有更多奖品！"));
    EXPECT_EQ(7u, dayLabels().size());
    EXPECT_EQ(7, countPictures("icon_got.png"));
    // Five cells a row: cell 6 starts the second row.
    ASSERT_EQ(7u, dayLabels().size());
    EXPECT_EQ(engine::Point(40, 770), dayLabels()[0]->getPosition());
    EXPECT_EQ(engine::Point(520, 770), dayLabels()[4]->getPosition());
    EXPECT_EQ(engine::Point(40, 650), dayLabels()[5]->getPosition());

    // The notices are handed to the activity with the client id.
    const auto& activity = android::RecordingActivity::instance();
    ASSERT_EQ(1u, activity.callsOf("displayNotificationWebView").size());
    EXPECT_EQ((std::vector<android::JavaArg>{30, 100, 660, 1000}),
              activity.callsOf("displayNotificationWebView")[0].args);
    ASSERT_EQ(1u, activity.callsOf("setNotices").size());
    const TextMap expected{{"0", "公告一,http://notice.example/1?cid=1"},
                           {"1", "公告二,https://notice.example/2?lang=zh&cid=1"}};
    EXPECT_EQ(std::vector<android::JavaArg>{expected}, activity.callsOf("setNotices")[0].args);

    EXPECT_EQ(0, overlays());
    ASSERT_TRUE(driver->tapText("确认领取"));
    EXPECT_EQ(1, overlays());
    EXPECT_TRUE(serverScreen()->isVisible());
    runFor(0.3);
    EXPECT_EQ("{}", bodyOf("x005"));
    EXPECT_TRUE(activity.callsOf("showNotification").empty());
    runFor(1.1);  // 0.2 s + 1 s of closing
    EXPECT_EQ(nullptr, sceneChild(Login::kSignLayoutTag));
    EXPECT_EQ(1u, activity.callsOf("showNotification").size());
    EXPECT_FALSE(json::getBool(status, "canExit"));
    ASSERT_TRUE(runUntil([&] { return json::getBool(status, "dataReceived"); }, 3));

    // No hub while the notices are open.
    runFor(3);
    EXPECT_EQ(0, switches);
    appmain::notificationDone();  // the player closes the notices
    ASSERT_TRUE(runUntil([&] { return switches > 0; }, 3));
    runFor(3);
    EXPECT_EQ(1, switches);
    EXPECT_TRUE(json::getBool(status, "canExit"));
}

// A notice list nested far deeper than any list, as the version reply brought it: the login goes on
// through the sign-in panel to the hub, without notices.
TEST_F(LoginTest, ANoticeListNestedTooDeepIsSkippedAndTheLoginGoesOn) {
    answerWalk(6, 7);
    Json::Value version = standin::versionReply(3, "2.1.8", "http://update.example/u", "", {});
    version["l"] = std::string(2000, '[') + std::string(2000, ']');
    answer("i001", version);
    startOnServer();
    ASSERT_TRUE(runUntil([&] { return signPanel() != nullptr; }, 5));
    EXPECT_EQ(ConfigDao::getStringForKey("urls").size(), 4000u);
    settle();
    ASSERT_TRUE(driver->tapText("确认领取"));
    runFor(1.4);
    EXPECT_EQ(nullptr, sceneChild(Login::kSignLayoutTag));
    const auto& activity = android::RecordingActivity::instance();
    EXPECT_TRUE(activity.callsOf("setNotices").empty());
    EXPECT_EQ(1u, activity.callsOf("showNotification").size());
    ASSERT_TRUE(runUntil([&] { return json::getBool(status, "dataReceived"); }, 3));
    appmain::notificationDone();  // the activity reports its (empty) notices closed
    ASSERT_TRUE(runUntil([&] { return switches > 0; }, 3));
    runFor(3);
    EXPECT_EQ(1, switches);
    EXPECT_FALSE(log->contains("exception dropped"));
}

TEST_F(LoginTest, TwentyFiveCellsAtMostAndNoMarksWithoutSignedDays) {
    answerWalk(0, 30);
    ConfigDao::setInt(std::string("signInTime_") + kAccountUuid, 0);
    startOnServer();
    ASSERT_TRUE(runUntil([&] { return signPanel() != nullptr; }, 5));
    // The handler counts today: one day signed.
    EXPECT_EQ(25u, dayLabels().size());
    EXPECT_EQ("25", dynamic_cast<engine::LabelTTF*>(dayLabels().back())->getString());
    EXPECT_EQ(1, countPictures("icon_got.png"));
    EXPECT_EQ(engine::Point(40, 290), dayLabels()[20]->getPosition());
}

TEST_F(LoginTest, NoSignedDaysKeepTheInvitationAndMarkNothing) {
    answerWalk(-1, 3);  // the handler stores 0 days
    startOnServer();
    ASSERT_TRUE(runUntil([&] { return signPanel() != nullptr; }, 5));
    EXPECT_EQ(0, ConfigDao::getIntForKey(std::string("signInTime_") + kAccountUuid));
    EXPECT_NE(nullptr, driver->findByText("每天登录有精美奖品赠送！"));
    EXPECT_EQ(0, countPictures("icon_got.png"));
    EXPECT_EQ(3u, dayLabels().size());
}

// Reward types outside the seven pictures, cells that are not objects and a "b" that is not an
// object: the panel shows what it can and the start-up requests still go out.
TEST_F(LoginTest, UnreadableSignInCellsNeverStopTheChain) {
    struct Case {
        const char* b;
        size_t days;
        int rewardPictures;
    };
    const Case cases[] = {
        {R"({"1":{"t":4},"2":{"t":9},"3":{"t":-1},"4":{"t":"6"},"5":7,"6":{"t":6}})", 6, 2},
        {R"([{"t":1},{"t":2}])", 0, 0},
        {R"("cells")", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.b);
        Json::Value reply = standin::signInReply(0, 1);
        json::parse(c.b, reply["b"]);
        server->replyOnceTo("i003", testsupport::replies::whole(standInLine("i003", reply)));
        answerWalk();
        GameAccountDao::deleteAll();
        ConfigDao::deleteAll();
        startOnServer();
        ASSERT_TRUE(runUntil([&] { return signPanel() != nullptr; }, 5));
        settle();
        EXPECT_EQ(c.days, dayLabels().size());
        int rewards = 0;
        for (const char* picture : {"icon_random_player.png", "icon_player.png", "icon_age.png",
                                    "icon_iq.png", "icon_money.png", "icon_cash.png", "icon_cash_vip.png"})
            rewards += countPictures(picture);
        EXPECT_EQ(c.rewardPictures, rewards);
        for (const std::string& code : startupCodes()) EXPECT_GE(countOf(code), 1u) << code;
        ASSERT_TRUE(driver->tapText("确认领取"));
        runFor(1.5);
        EXPECT_EQ(nullptr, sceneChild(Login::kSignLayoutTag));
        driver->run(engine::Scene::create());
        runFor(0.1);
    }
}

TEST_F(LoginTest, LoginResultTextsOfTheGameServer) {
    struct Case {
        int ret;
        const char* text;
    };
    const Case cases[] = {
        {1, "您的账户在此服务器上已有其他设备注册，登陆失败！"},
        {3, "用户被锁定！"},
        {4, "您已登陆！"},
        {5, "客户端与服务器端不符请卸载后重新安装！"},
        {7, "系统异常！"},
        {2, "系统异常！"},  // "ret" 2 reaches the wait as the "exception" flag
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ret);
        answerWalk();
        server->replyOnceTo("i005", testsupport::replies::whole(standInLine("i005", retBody(c.ret))));
        startOnServer();
        ASSERT_TRUE(runUntil([&] { return !tipTexts().empty(); }, 3));
        EXPECT_EQ(c.text, onlyTip());
        EXPECT_FALSE(overlayUp());
        EXPECT_FALSE(json::getBool(status, "exception"));
        runFor(1);
        EXPECT_EQ(0u, countOf("s001"));
        closeTips();
        driver->run(engine::Scene::create());
        runFor(0.1);
    }
}

TEST_F(LoginTest, AnExceptionLeftFromAnEarlierRequestIsNotThisLogins) {
    answerWalk();
    ConfigDao::setInt(std::string("signInTime_") + kAccountUuid, 1);
    loggedInDevice();
    startLoginScene();
    settle();
    status["exception"] = true;  // a reply with "ret" 2 whose wait gave up by its time-out
    ASSERT_TRUE(driver->tap(serverScreen()->getStartButton()));
    ASSERT_TRUE(runUntil([&] { return json::getBool(status, "dataReceived"); }, 5));
    EXPECT_TRUE(tipTexts().empty());
}

TEST_F(LoginTest, NoRequestsAtTheLogosWhileTheLinkIsDown) {
    answerWalk();
    SocketManager::getInstance()->closeSocket();
    serverStatus = false;
    driver->run(Login::scene());
    runFor(2);
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(0u, RET.count("i001"));
}

TEST_F(LoginTest, TheGameServerLoginGivesUpAfterAboutThirtyOneSeconds) {
    answerWalk();
    server->replyTo("i005", {});  // never answered
    startOnServer();
    const double started = now();
    ASSERT_TRUE(runUntil([&] { return !tipTexts().empty(); }, 40));
    EXPECT_NEAR(31.0, now() - started, 0.2);
    EXPECT_EQ("服务器连接超时！！！", onlyTip());
    EXPECT_FALSE(overlayUp());
}

// The start-up wait's own time: its first check 1.0 s after the login poll succeeded (0.5 s after the
// sign-in button), and its limit: the counter starts at -25000 without the panel (the 62nd check,
// 31.5 s) and at 0 after the button (the 12th check, 6 s).
TEST_F(LoginTest, TheStartupWaitGivesUpAfterThirtyOneAndAHalfSecondsWithoutThePanel) {
    answerWalk();
    ConfigDao::setInt(std::string("signInTime_") + kAccountUuid, 1);  // no new sign-in
    server->replyTo("t005", {});                                      // never answered
    startOnServer();
    ASSERT_TRUE(runUntil([&] { return startupOverlay() != nullptr; }, 5));
    const double started = now();
    EXPECT_EQ(-25000, startupOverlay()->elapsed);
    EXPECT_EQ(login(), startupOverlay()->getParent());
    EXPECT_EQ(9000, startupOverlay()->getZOrder());
    ASSERT_TRUE(runUntil([&] { return !tipTexts().empty(); }, 40));
    EXPECT_NEAR(31.5, now() - started, 0.05);
    EXPECT_EQ("服务器连接超时！！！", onlyTip());
    EXPECT_EQ(0, overlays());
    runFor(3);
    EXPECT_EQ(0, switches);
    EXPECT_FALSE(json::getBool(status, "dataReceived"));
}

TEST_F(LoginTest, TheStartupWaitGivesUpSixSecondsAfterTheSignInButton) {
    answerWalk(3, 7);  // a new sign-in: the panel comes first
    server->replyTo("t005", {});
    startOnServer();
    ASSERT_TRUE(runUntil([&] { return signPanel() != nullptr; }, 5));
    runFor(2);
    EXPECT_EQ(0, overlays());  // no wait before the button
    ASSERT_TRUE(driver->tapText("确认领取"));
    const double tapped = now();
    UtilLoading* overlay = startupOverlay();
    ASSERT_NE(nullptr, overlay);
    EXPECT_EQ(driver->scene(), overlay->getParent());
    EXPECT_EQ(9999, overlay->getZOrder());
    EXPECT_EQ(0, overlay->elapsed);
    ASSERT_TRUE(runUntil([&] { return !tipTexts().empty(); }, 10));
    EXPECT_NEAR(6.0, now() - tapped, 0.05);
    EXPECT_EQ("服务器连接超时！！！", onlyTip());
    EXPECT_EQ(0, overlays());
    runFor(3);
    EXPECT_EQ(0, switches);
}

TEST_F(LoginTest, TheStartupWaitFirstLooksOneSecondInOrHalfASecondAfterTheButton) {
    struct Case {
        const char* name;
        bool panel;
        double firstCheck;
    };
    const Case cases[] = {{"without the panel", false, 1.0}, {"after the sign-in button", true, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answerWalk(c.panel ? 3 : 0, 7);
        ConfigDao::setInt(std::string("signInTime_") + kAccountUuid, c.panel ? 3 : 1);
        server->replyTo("t005", {});
        loggedInDevice();
        startLoginScene();
        settle();
        ASSERT_TRUE(driver->tap(serverScreen()->getStartButton()));
        if (c.panel) {
            ASSERT_TRUE(runUntil([&] { return signPanel() != nullptr; }, 5));
            ASSERT_TRUE(driver->tapText("确认领取"));
        } else {
            ASSERT_TRUE(runUntil([&] { return startupOverlay() != nullptr; }, 5));
        }
        const double started = now();
        status["exception"] = true;  // as a start-up reply with "ret" 2 leaves it
        ASSERT_TRUE(runUntil([&] { return !tipTexts().empty(); }, 3));
        EXPECT_NEAR(c.firstCheck, now() - started, 0.05);
        EXPECT_EQ("系统异常！", onlyTip());
        EXPECT_FALSE(json::getBool(status, "exception"));
        EXPECT_EQ(0, overlays());
        closeTips();
        driver->run(engine::Scene::create());
        runFor(0.1);
        GameAccountDao::deleteAll();
        ConfigDao::deleteAll();
    }
}

// A start-up reply the login cannot read (a tutorial progress that is not a number): the wait ends
// as a failure instead of leaving its overlay up for good, and the player can start again.
TEST_F(LoginTest, AStartupReplyTheLoginCannotReadEndsTheWaitAndTheScreenIsUsable) {
    answerWalk();
    ConfigDao::setInt(std::string("signInTime_") + kAccountUuid, 1);
    Json::Value unreadable = standin::clubRecord(club, Global::timestamp());
    unreadable["statues"] = "x";
    server->replyOnceTo("s001", testsupport::replies::whole(standInLine("s001", unreadable)));
    startOnServer();
    ASSERT_TRUE(runUntil([&] { return !tipTexts().empty(); }, 5));
    EXPECT_EQ("系统异常！", onlyTip());
    EXPECT_EQ(0, overlays());
    EXPECT_FALSE(overlayUp());
    runFor(3);
    EXPECT_EQ(0, switches);
    EXPECT_FALSE(json::getBool(status, "dataReceived"));

    // The tip closed, the game-server screen takes the start again; the club record is readable now.
    auto* tip = dynamic_cast<UtilTips*>(sceneChild(popup::kNoticeTag));
    ASSERT_NE(nullptr, tip);
    ASSERT_TRUE(driver->tap(tip->getOkButton()));
    ASSERT_TRUE(driver->tap(serverScreen()->getStartButton()));
    ASSERT_TRUE(runUntil([&] { return switches > 0; }, 10));
    EXPECT_EQ(2u, countOf("i005"));
}

TEST_F(LoginTest, AScheduleReplyItsHandlerCannotReadEndsTheWaitAtOnceAndKeepsTheStoredSeason) {
    answerWalk();
    ConfigDao::setInt(std::string("signInTime_") + kAccountUuid, 1);
    Schedule stored;
    stored.enemy = "旧对手";
    stored.result = "1:0";
    stored.isWin = 1;
    MatchupDao::saveSchedule(&stored);
    Scoreboard table;
    table.team = "旧对手";
    table.round = 1;
    MatchupDao::saveScoreboard(&table);
    // A season whose home flags are of the wrong type: met after the tables were cleared and the
    // played fixture saved.
    server->replyOnceTo("g002", testsupport::replies::whole(testsupport::replies::rawLine(
                                    "g002", R"({"result":[{"guestClubName":"新对手","h":0,"g":0}],)"
                                            R"("schedule":["甲","乙"],"gameAtHome":[true,"false"]})")));
    startOnServer();
    ASSERT_TRUE(runUntil([&] { return startupOverlay() != nullptr; }, 5));
    const double started = now();
    ASSERT_TRUE(runUntil([&] { return !tipTexts().empty(); }, 40));
    EXPECT_LT(now() - started, 2.0) << "the wait ends at its next check, not at its time-out";
    EXPECT_EQ("系统异常！", onlyTip());
    EXPECT_EQ(0, overlays());
    const std::vector<Schedule> fixtures = MatchupDao::getAllSchedule();
    ASSERT_EQ(fixtures.size(), 1u);
    EXPECT_EQ(fixtures[0].enemy + " " + fixtures[0].result, "旧对手 1:0");
    const std::vector<Scoreboard> clubs = MatchupDao::getAllScoreboard();
    ASSERT_EQ(clubs.size(), 1u);
    EXPECT_EQ(clubs[0].team, "旧对手");
    runFor(3);
    EXPECT_EQ(0, switches);

    // The tip closed, the start goes again and the readable season comes in.
    auto* tip = dynamic_cast<UtilTips*>(sceneChild(popup::kNoticeTag));
    ASSERT_NE(nullptr, tip);
    ASSERT_TRUE(driver->tap(tip->getOkButton()));
    ASSERT_TRUE(driver->tap(serverScreen()->getStartButton()));
    ASSERT_TRUE(runUntil([&] { return switches > 0; }, 10));
}

TEST_F(LoginTest, AFailedStartupReplyShowsTheExceptionAndStaysOnTheLoginScene) {
    answerWalk();
    ConfigDao::setInt(std::string("signInTime_") + kAccountUuid, 1);
    server->replyTo("x001",
                    testsupport::replies::whole(testsupport::replies::rawLine("x001", "{\"ret\":2}")));
    startOnServer();
    ASSERT_TRUE(runUntil([&] { return !tipTexts().empty(); }, 5));
    EXPECT_EQ("系统异常！", onlyTip());
    runFor(3);
    EXPECT_EQ(0, switches);
    EXPECT_FALSE(json::getBool(status, "dataReceived"));
}

TEST_F(LoginTest, TheBackKeyAsksToQuitOnlyWhenAllowedAndNothingCoversIt) {
    answerWalk();
    startLoginScene();
    driver->pressBack();
    ASSERT_NE(nullptr, dynamic_cast<UtilExitTipLayer*>(sceneChild(popup::kNoticeTag)));
    EXPECT_NE(nullptr, driver->findByText("是否退出Brevinor？"));
    const size_t children = driver->scene()->getChildrenCount();
    driver->pressBack();  // a tag-600 pop-up is up
    EXPECT_EQ(children, driver->scene()->getChildrenCount());

    sceneChild(popup::kNoticeTag)->removeFromParent();
    status["canExit"] = false;  // the notices are open
    driver->pressBack();
    EXPECT_EQ(nullptr, sceneChild(popup::kNoticeTag));

    status["canExit"] = true;
    UtilTips::showTip("系统异常！");
    driver->pressBack();
    EXPECT_EQ(nullptr, dynamic_cast<UtilExitTipLayer*>(sceneChild(popup::kNoticeTag)));
}

TEST(LoginNoticeMapTest, TitlesAddressesAndTheClientId) {
    TextMap notices;
    ASSERT_TRUE(Login::noticeMap(R"([{"title":"甲","url":"http://a.example/x"},)"
                                 R"({"title":"乙","url":"https://b.example/y?p=1"}])",
                                 notices));
    EXPECT_EQ((TextMap{{"0", "甲,http://a.example/x?cid=1"}, {"1", "乙,https://b.example/y?p=1&cid=1"}}),
              notices);

    std::string twelve = "[";
    for (int i = 0; i < 12; ++i)
        twelve += std::string(i ? "," : "") + R"({"title":"t","url":"http://n.example/)" + std::to_string(i) +
                  "\"}";
    ASSERT_TRUE(Login::noticeMap(twelve + "]", notices));
    ASSERT_EQ(12u, notices.size());
    EXPECT_EQ("t,http://n.example/11?cid=1", notices.at("11"));

    EXPECT_FALSE(Login::noticeMap("not json", notices));
    EXPECT_FALSE(Login::noticeMap(R"({"title":"x"})", notices));
    EXPECT_TRUE(notices.empty());
}

TEST(LoginNoticeMapTest, OnlyWebAddressesReachTheWebView) {
    testsupport::LogCapture log;
    TextMap notices;
    ASSERT_TRUE(Login::noticeMap(R"j([{"title":"a","url":"javascript:alert(1)"},)j"
                                 R"({"title":"b","url":"file:///data/data/x/db.sqlite"},)"
                                 R"({"title":"c","url":"HTTPS://ok.example/"},)"
                                 R"({"title":"d","url":"ftp://x"},)"
                                 R"({"title":"e","url":7},)"
                                 R"({"title":"f","url":"http://ok.example/f"}])",
                                 notices));
    EXPECT_EQ((TextMap{{"0", "c,HTTPS://ok.example/?cid=1"}, {"1", "f,http://ok.example/f?cid=1"}}), notices);
    EXPECT_EQ(4u, log.count("notice"));
    EXPECT_FALSE(log.contains("javascript"));
}

TEST(LoginSignInImageTest, SevenPicturesAndNothingOutside) {
    EXPECT_EQ("icon_random_player.png", Login::signInRewardImage(0));
    EXPECT_EQ("icon_iq.png", Login::signInRewardImage(3));
    EXPECT_EQ("icon_cash_vip.png", Login::signInRewardImage(6));
    EXPECT_EQ("", Login::signInRewardImage(7));
    EXPECT_EQ("", Login::signInRewardImage(-1));
}

}  // namespace
}  // namespace logintest
