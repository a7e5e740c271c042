// The system tab page: its entries, the debounce, the quit pop-up, the club statistics request
// ("x003" with "a007" while the friend list is not loaded) with its outcomes and time-out, and the
// page's slide, background and highlight.
#include "system/SystemMainLayer.h"

#include <gtest/gtest.h>

#include "Classes/Util/UtilExitTipLayer.h"
#include "net/SponsorCommand.h"
#include "tests/support/TabPageFixture.h"

namespace {

using tabtest::TabPageTest;

class SystemMainLayerTest : public TabPageTest {
protected:
    void SetUp() override {
        TabPageTest::SetUp();
        page = addPage(SystemMainLayer::create(), 500);
        page->show(nowLayer);
        nowLayer = 500;
        pass(0.3);
    }
    UtilTips* hubTip() const { return dynamic_cast<UtilTips*>(driver.find({10})); }
    std::string hubTipText() const {
        UtilTips* tip = hubTip();
        return tip && tip->getTipLabel() ? tip->getTipLabel()->getString() : std::string();
    }
    void clubStatus() {
        Json::Value reply;
        reply["hpr"] = 3;
        reply["wbp"] = 9;
        answer("x003", reply);
    }

    SystemMainLayer* page = nullptr;
};

TEST_F(SystemMainLayerTest, ShowsItsEntriesAndSlidesIn) {
    for (const char* text : {"游戏攻略", "制作组", "游戏设置", "综合信息", "兑换礼包", "退出"}) {
        EXPECT_NE(driver.findByText(text), nullptr) << text;
    }
    EXPECT_FLOAT_EQ(page->getPositionX(), pointZ.x);
    EXPECT_EQ(nowBg, 1005);
    EXPECT_FLOAT_EQ(highlightX(), 648);
}

TEST_F(SystemMainLayerTest, EntriesNotBuiltLogOnceWithinTheDebounce) {
    struct Case {
        const char* caption;
        const char* name;
    };
    const Case cases[] = {{"游戏攻略", "GuideLayer"},
                          {"制作组", "CreditsLayer"},
                          {"游戏设置", "Setting"},
                          {"兑换礼包", "CDKeyLayer"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pass(1.1);
        testsupport::LogCapture log;
        ASSERT_TRUE(driver.tapText(c.caption));
        ASSERT_TRUE(driver.tapText(c.caption));
        EXPECT_EQ(log.count(std::string("page ") + c.name + " is not built yet"), 1u);
        EXPECT_EQ(driver.find({2}), nullptr);
    }
    // The friends picture (the only button without a caption).
    pass(1.1);
    testsupport::LogCapture log;
    engine::Node* friendsButton = nullptr;
    for (engine::Node* child : page->getChildren()) {
        auto* button = dynamic_cast<ui::Button*>(child);
        if (button && button->getNormalTexture() == "bg_system_friend.jpg") friendsButton = button;
    }
    ASSERT_TRUE(driver.tap(friendsButton));
    EXPECT_TRUE(log.contains("page FriendLayer is not built yet"));
    // The guide that is not built leaves the top-bar area touchable.
    EXPECT_TRUE(static_cast<ui::Widget*>(hubChild(1015))->isTouchEnabled());
    EXPECT_EQ(nowLayer, 500);
}

TEST_F(SystemMainLayerTest, QuitOpensTheExitPopUpWithoutDebounce) {
    ASSERT_TRUE(driver.tapText("退出"));
    auto* popup = dynamic_cast<UtilExitTipLayer*>(driver.find({600}));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getZOrder(), 9999);
    EXPECT_EQ(popup->getBodyLabel()->getString(), "是否退出Brevinor？");
    ASSERT_TRUE(driver.tap(popup->getCancelButton()));
    EXPECT_EQ(driver.find({600}), nullptr);
    ASSERT_TRUE(driver.tapText("退出"));
    EXPECT_NE(dynamic_cast<UtilExitTipLayer*>(driver.find({600})), nullptr);
}

TEST_F(SystemMainLayerTest, StatisticsWithTheFriendListLoadedAsksOnlyForX003) {
    status["friendInited"] = true;
    clubStatus();
    testsupport::LogCapture log;
    ASSERT_TRUE(driver.tapText("综合信息"));
    EXPECT_NE(driver.find({700}), nullptr);
    EXPECT_EQ(RET["a007"], 0);
    pass(0.6);
    EXPECT_EQ(requestsOf("x003"), 1u);
    EXPECT_EQ(requestsOf("a007"), 0u);
    EXPECT_EQ(driver.find({700}), nullptr);
    EXPECT_EQ(json::getInt(status["clubStatus"], "wbp"), 9);
    EXPECT_TRUE(log.contains("page SystemClubInfoLayer is not built yet"));
    EXPECT_EQ(hubTip(), nullptr);
}

TEST_F(SystemMainLayerTest, StatisticsWaitForTheFriendListToo) {
    clubStatus();
    ASSERT_TRUE(driver.tapText("综合信息"));
    pass(1.6);
    // "x003" is answered, "a007" is not: still waiting.
    EXPECT_NE(driver.find({700}), nullptr);
    std::vector<std::string> lines = server->requests();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(0, 4), "x003");
    EXPECT_EQ(lines[1].substr(0, 4), "a007");
    testsupport::LogCapture log;
    ASSERT_TRUE(server->push(testsupport::replies::line("a007", Json::Value(Json::arrayValue))));
    pass(0.6);
    EXPECT_EQ(driver.find({700}), nullptr);
    EXPECT_TRUE(json::getBool(status, "friendInited"));
    EXPECT_TRUE(log.contains("page SystemClubInfoLayer is not built yet"));
}

TEST_F(SystemMainLayerTest, StatisticsRefusedOrUnanswered) {
    // A code other than 0 (as an installed handler may store): "系统异常！" as the tag-10 tip.
    const ReplyHandler previous = SponsorCommand::registeredHandler(3);
    SponsorCommand::registerHandler(3, [](const ReplyBody&) { RET["x003"] = 4; });
    status["friendInited"] = true;
    clubStatus();
    ASSERT_TRUE(driver.tapText("综合信息"));
    pass(0.6);
    SponsorCommand::registerHandler(3, previous);
    EXPECT_EQ(driver.find({700}), nullptr);
    EXPECT_EQ(hubTipText(), "系统异常！");
    hubTip()->removeFromParent();

    // No answer: the twelfth check gives up with the tag-10 tip.
    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_TRUE(driver.tapText("综合信息"));
    pass(5.8);
    EXPECT_NE(driver.find({700}), nullptr);
    pass(0.4);
    EXPECT_EQ(driver.find({700}), nullptr);
    EXPECT_EQ(hubTipText(), "服务器连接超时！！！");
    EXPECT_EQ(driver.find({600}), nullptr);
}

}  // namespace
