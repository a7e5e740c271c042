/*
 * Taps through the quit dialog on a scene driven frame by frame, checking its layout, the wording
 * it picks and how the game ends. ExitTest puts the layer into the fixture's scene and, where a
 * goodbye is expected, connects the shared SocketManager to a server double. With a connection, OK
 * writes the goodbye during the tap and the director ends after a pause; without one it ends at
 * once. The upgrade form passes a configured address to a Java method and quits whatever comes of
 * it. State such as clubInfo, status and the director lasts through a test, so loops and second
 * runs reset what they need.
 */
#include "Classes/Util/UtilExitTipLayer.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Classes/Util/PopupParts.h"
#include "app/Global.h"
#include "data/ConfigDao.h"
#include "data/KompexSQLiteManage.h"
#include "net/SocketManager.h"
#include "platform/android/ActivityBridge.h"
#include "tests/Classes/Util/PopupFixture.h"
#include "tests/support/GameServerDouble.h"
#include "tests/support/TestPaths.h"

namespace {

using testsupport::GameServerDouble;

class ExitTest : public uikit::PopupTest {
protected:
    // The SocketManager is shared by all tests, so a connection left open here would carry over
    // into the next one.
    void TearDown() override {
        SocketManager::getInstance()->closeSocket();  // before the driver drops the link's timer
        PopupTest::TearDown();
    }

    // A null layer is passed back and not added, so the tests can assert on it. The tag lets them
    // look the dialog up later and see that it has gone.
    UtilExitTipLayer* show(const std::string& text) {
        UtilExitTipLayer* layer = UtilExitTipLayer::create(text);
        if (layer != nullptr) scene->addChild(layer, 9999, popup::kNoticeTag);
        return layer;
    }
    // Returns true only once both sides agree, so a goodbye sent afterwards has a server ready to
    // record it.
    static bool connect(const GameServerDouble& server) {
        SocketManager* link = SocketManager::getInstance();
        link->startSocket(GameServerDouble::ip(), server.port());
        return testsupport::pumpUntil([link] { return link->isConnected(); }, 60, &server) &&
               server.waitForConnections(1);
    }
    static bool ended() { return engine::Director::getInstance()->isEnded(); }
};

}  // namespace

TEST_F(ExitTest, PlainQuestionLayout) {
    UtilExitTipLayer* popup = show("");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(touches()->getPriority(popup), INT_MIN);
    EXPECT_FALSE(popup->isUpgrade());
    EXPECT_EQ(popup->getTitleLabel()->getString(), "退出游戏");
    EXPECT_EQ(popup->getTitleLabel()->getPosition(), engine::Point(341, 455));
    EXPECT_EQ(popup->getBodyLabel()->getString(), "是否退出Brevinor？");
    EXPECT_EQ(popup->getBodyLabel()->getTextAreaSize(), engine::Size(600, 220));
    EXPECT_EQ(popup->getBodyLabel()->getPosition(), engine::Point(340, 240));
    EXPECT_EQ(popup->getBonusText(), nullptr);
    EXPECT_EQ(popup->getPanel()->getZOrder(), 9999);
    EXPECT_EQ(popup->getPanel()->getContentSize(), engine::Size(680, 480));
    // OK at 210 and Cancel at 470 lie evenly around 340, the middle of the 680-wide panel.
    EXPECT_EQ(popup->getOkButton()->getPosition(), engine::Point(210, 60));
    EXPECT_EQ(popup->getCancelButton()->getPosition(), engine::Point(470, 60));
    EXPECT_EQ(driver->textLine(popup), "退出游戏 | 是否退出Brevinor？ | 确定 | 取消");

    ASSERT_TRUE(driver->tap(popup->getCancelButton()));
    EXPECT_EQ(scene->getChildByTag(popup::kNoticeTag), nullptr);
    EXPECT_FALSE(ended());
}

TEST_F(ExitTest, VipFormFromTwoDaysOfVipTime) {
    struct Case {
        const char* text;
        int vipttl;
        bool vipForm;
    };
    // The VIP form needs both an empty text and at least 172800 s, which is two days (2 * 86400).
    // One second less gives the plain question, and an explicit text wins even at 999999, also
    // when it has the same wording as the default.
    const Case cases[] = {
        {"", 172800, true},
        {"", 172799, false},
        {"是否退出Brevinor？", 999999, false},  // the login scene's explicit text
        {"游戏版本过低，请升级！", 999999, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.vipttl));
        clubInfo["vipttl"] = c.vipttl;
        UtilExitTipLayer* popup = show(c.text);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getBonusText() != nullptr, c.vipForm);
        if (c.vipForm) {
            EXPECT_EQ(popup->getBodyLabel()->getString(), "是否退出Brevinor？");
            EXPECT_EQ(popup->getBodyLabel()->getAnchorPoint(), engine::Point(0, 1));
            EXPECT_EQ(popup->getBodyLabel()->getPosition(), engine::Point(30, 340));
            ui::RichText* bonus = popup->getBonusText();
            EXPECT_EQ(bonus->getPosition(), engine::Point(30, 280));
            EXPECT_EQ(bonus->getLineLength(), 34);
            EXPECT_EQ(bonus->getVerticalSpace(), 5);
            EXPECT_EQ(bonus->getDescriptionText(),
                      "明天再次登录将会有额外100点券，10000金币奖励奖励，请到赞助商处领取！");
            ASSERT_EQ(bonus->getElementCount(), 5u);
            // The runs are joined by colour across all lines, so the check does not depend on
            // where the text wraps. Anything that is not pure green lands in `white`.
            std::string green, white;
            for (const ui::RichLine& line : bonus->getLines()) {
                for (const ui::RichRun& run : line.runs) {
                    (run.color == engine::Color3B(0, 255, 0) ? green : white) += run.text;
                    EXPECT_EQ(run.fontSize, 35);
                }
            }
            EXPECT_EQ(green, "10010000");  // "100" and "10000"
            EXPECT_EQ(white, "明天再次登录将会有额外点券，金币奖励奖励，请到赞助商处领取！");
        } else {
            EXPECT_EQ(popup->getBodyLabel()->getString(), c.text[0] ? c.text : "是否退出Brevinor？");
        }
        // Taken out before the next case, so that dialogs with the same tag do not pile up in the
        // scene.
        popup->removeFromParent();
    }
    clubInfo["vipttl"] = "not a number";  // unreadable: the plain question
    UtilExitTipLayer* popup = show("");
    EXPECT_EQ(popup->getBonusText(), nullptr);
}

TEST_F(ExitTest, OkSendsTheGoodbyeOnceWritesItOutAndEndsAfterThePause) {
    GameServerDouble server;
    ASSERT_TRUE(connect(server));
    int clicks = 0;
    // A button outside the dialog, used to show that touches stay blocked even after the dialog
    // itself has gone.
    ui::Button* below = addScreenButton(engine::Point(360, 1100), &clicks);
    UtilExitTipLayer* popup = show("");
    ASSERT_TRUE(driver->tap(popup->getOkButton()));

    // Written to the socket inside the click, before any further frame.
    ASSERT_TRUE(server.waitForReceived(7));
    EXPECT_EQ(server.received(), "i999{}\n");
    // This flag outlasts the dialog, and it is what keeps the second quit below from sending
    // again.
    EXPECT_TRUE(status["exit_send"].asBool());
    EXPECT_EQ(scene->getChildByTag(popup::kNoticeTag), nullptr);
    EXPECT_FALSE(ended());
    ASSERT_TRUE(driver->tap(below));  // nothing reacts while the game is leaving
    EXPECT_EQ(clicks, 0);
    // The two steps bracket the pause: it is still running after 0.9 s and over once another 0.2 s
    // have passed.
    driver->advance(0.9);
    EXPECT_FALSE(ended());
    driver->advance(0.2);
    EXPECT_TRUE(ended());

    // A second quit in the same run does not say goodbye again and ends at once.
    engine::Director::getInstance()->resetForTests();  // a director that has not ended
    // The link has to be still up here. Otherwise the missing second goodbye could be put down to
    // a lost connection instead of the flag.
    ASSERT_TRUE(SocketManager::getInstance()->isConnected());
    engine::Scene* next = engine::Scene::create();
    driver->run(next);
    UtilExitTipLayer* again = UtilExitTipLayer::create("");
    next->addChild(again, 9999, popup::kNoticeTag);
    ASSERT_TRUE(driver->tap(again->getOkButton()));
    EXPECT_TRUE(ended());
    // The first goodbye was 7 bytes long, so waiting 200 ms for an eighth catches anything sent
    // after it.
    EXPECT_FALSE(server.waitForReceived(8, std::chrono::milliseconds(200)));
    EXPECT_EQ(server.requests(), std::vector<std::string>{"i999{}"});
}

TEST_F(ExitTest, WithoutAConnectionOkEndsAtOnceWithoutAGoodbye) {
    UtilExitTipLayer* popup = show("");
    ASSERT_TRUE(driver->tap(popup->getOkButton()));
    EXPECT_TRUE(ended());
    // The flag stays unset when nothing was sent, so it stands for a goodbye that went out and not
    // merely for a tap on OK.
    EXPECT_FALSE(status.isMember("exit_send"));
}

TEST_F(ExitTest, UpgradeOpensOnlyAWebAddress) {
    struct Case {
        const char* updateUrl;
        bool opened;
    };
    const Case cases[] = {
        {"https://www.example.invalid/update", true},
        {"HTTP://www.example.invalid/u.html", true},
        {"", false},
        {"ftp://www.example.invalid/update", false},
        {"javascript:alert(1)", false},
        {"http://", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.updateUrl);
        android::RecordingActivity::instance().reset();
        // Each pass ends the director, so the next one needs a fresh director and scene. `scene`
        // must follow as well, because show() adds the dialog to it.
        engine::Director::getInstance()->resetForTests();
        driver->run(engine::Scene::create());
        scene = driver->scene();
        ConfigDao::setString("updateUrl", c.updateUrl);
        testsupport::LogCapture capture;
        UtilExitTipLayer* popup = show("游戏版本过低，请升级！");
        ASSERT_TRUE(popup->isUpgrade());
        // Removes the Cancel button, after which its getter gives null, and OK moves from 210 to
        // the middle at 340.
        popup->hiddenCanel();
        EXPECT_EQ(popup->getCancelButton(), nullptr);
        EXPECT_EQ(popup->getOkButton()->getPosition(), engine::Point(340, 60));
        EXPECT_EQ(popup->getBodyLabel()->getString(), "游戏版本过低，请升级！");
        ASSERT_TRUE(driver->tap(popup->getOkButton()));
        std::vector<android::JavaCall> calls = android::RecordingActivity::instance().callsOf("openURL");
        if (c.opened) {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_TRUE(calls[0].isStatic);
            // JNI notation for a method that takes one String and returns nothing.
            EXPECT_EQ(calls[0].signature, "(Ljava/lang/String;)V");
            ASSERT_EQ(calls[0].args.size(), 1u);
            // The stored address is passed on with "?id=1" appended.
            EXPECT_EQ(std::get<std::string>(calls[0].args[0]), std::string(c.updateUrl) + "?id=1");
        } else {
            EXPECT_TRUE(calls.empty());
            EXPECT_TRUE(capture.contains("not an http or https address"));
        }
        EXPECT_TRUE(ended());  // it quits all the same
    }
}

// Without the Java method the page cannot open; that is logged, and the game must still end, or
// the player would be stuck in a version that is too old.
TEST_F(ExitTest, AMissingOpenUrlMethodStillQuits) {
    ConfigDao::setString("updateUrl", "https://www.example.invalid/update");
    android::RecordingActivity::instance().missingMethods.insert("openURL");
    UtilExitTipLayer* popup = show("游戏版本过低，请升级！");
    ASSERT_TRUE(driver->tap(popup->getOkButton()));
    EXPECT_TRUE(ended());
    EXPECT_TRUE(logs.contains("could not open the update page"));
}
