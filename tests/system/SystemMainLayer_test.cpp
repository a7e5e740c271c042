// The system tab page: its entries and the pages they open, the debounce, the quit pop-up, the club
// statistics request
// ("x003" with "a007" while the friend list is not loaded) with its outcomes and time-out, and the
// page's slide, background and highlight.
#include "system/SystemMainLayer.h"

#include <gtest/gtest.h>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PopupParts.h"
#include "Classes/Util/UtilExitTipLayer.h"
#include "net/SponsorCommand.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/SpriteFrame.h"
#include "system/SystemClubInfoLayer.h"
#include "tests/support/TabPageFixture.h"

namespace {

using tabtest::TabPageTest;

// Every test starts with the system page slid in and at rest, reached from whatever page the base
// fixture has as its current one.
class SystemMainLayerTest : public TabPageTest {
protected:
    void SetUp() override {
        TabPageTest::SetUp();
        page = addPage(SystemMainLayer::create(), hub::kSystemPage);
        page->show(nowLayer);
        nowLayer = hub::kSystemPage;
        pass(0.3);
    }
    // Gives null both when nothing carries the tag and when the node there is of another type, so
    // a comparison with null covers either case.
    UtilTips* hubTip() const { return dynamic_cast<UtilTips*>(driver.find({SystemMainLayer::kTipTag})); }
    std::string hubTipText() const {
        UtilTips* tip = hubTip();
        return tip && tip->getTipLabel() ? tip->getTipLabel()->getString() : std::string();
    }
    // Prepares the server's answer to "x003". It has to be called before the tap, since the answer
    // must be ready when the request arrives.
    void clubStatus() {
        Json::Value reply;
        reply["hpr"] = 3;
        reply["wbp"] = 9;
        answer("x003", reply);
    }

    // The friends picture (the only button without a caption).
    engine::Node* friendsButton() const {
        for (engine::Node* child : page->getChildren()) {
            auto* button = dynamic_cast<ui::Button*>(child);
            if (button && button->getNormalTexture() == "bg_system_friend.jpg") return button;
        }
        return nullptr;
    }

    SystemMainLayer* page = nullptr;
};

TEST_F(SystemMainLayerTest, ShowsItsEntriesAndSlidesIn) {
    for (const char* text : {"游戏攻略", "制作组", "游戏设置", "综合信息", "兑换礼包", "退出"}) {
        EXPECT_NE(driver.findByText(text), nullptr) << text;
    }
    EXPECT_FLOAT_EQ(page->getPositionX(), pointZ.x);
    EXPECT_EQ(nowBg, hub::kBgSystem);
    EXPECT_FLOAT_EQ(highlightX(), 648);
}

TEST_F(SystemMainLayerTest, EachEntryOpensItsPageOnceWithinTheDebounce) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("title_reflection.plist");
    // A key never written counts as off, and then no click would be recorded. The count of clicks
    // below relies on the effects being on.
    engine::UserDefault::getInstance()->setIntegerForKey("sound_effect", 1);
    struct Case {
        const char* caption;  // nullptr: the friends picture
        bool onHubLayer;      // else on the running scene
        int tag;
        int z;
        const char* type;
    };
    const Case cases[] = {{"游戏攻略", true, hub::kGuidePage, 20, "GuideLayer"},
                          {"制作组", true, hub::kCreditsPage, 20, "CreditsLayer"},
                          {"游戏设置", true, hub::kSettingPage, 20, "Setting"},
                          {nullptr, true, hub::kFriendPage, 20, "FriendLayer"},
                          {"兑换礼包", false, popup::kDialogTag, 9000, "CDKeyLayer"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Waits out the debounce window left by the entry tapped in the previous round, otherwise
        // the first tap of this round would be ignored.
        pass(1.1);
        // Empties the list of played effects, so exactly one click can be expected in every round.
        engine::AudioEngine::getInstance()->resetForTests();
        engine::Node* entry = c.caption ? driver.findByText(c.caption) : friendsButton();
        ASSERT_TRUE(driver.tap(entry));
        // No time passes between the two taps, so the second falls into the debounce and must
        // bring neither another click nor another page.
        ASSERT_TRUE(driver.tap(entry));
        engine::Node* opened = c.onHubLayer ? hubChild(c.tag) : driver.find({c.tag});
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(std::string(opened->getTypeName()), c.type);
        EXPECT_EQ(opened->getZOrder(), c.z);
        EXPECT_EQ(engine::AudioEngine::getInstance()->getPlayedEffects(),
                  std::vector<std::string>{"sound/click.mp3"});
        // One page: no second child of that tag.
        engine::Node* parent = c.onHubLayer ? hubLayer() : driver.scene();
        size_t sameTag = 0;
        // Each comparison adds 1 or 0. A lookup by tag would stop at the first match and would not
        // notice a second page.
        for (engine::Node* child : parent->getChildren()) sameTag += child->getTag() == c.tag;
        EXPECT_EQ(sameTag, 1u);
        if (c.onHubLayer) {
            pass(0.3);  // the slide: the sub-page in front, this page out to the left
            EXPECT_FLOAT_EQ(opened->getPositionX(), pointZ.x);
            EXPECT_FLOAT_EQ(page->getPositionX(), pointZ.x - 720);
        }
        // The guide keeps the top-bar area (the club statistics) untouchable while it is up.
        EXPECT_EQ(static_cast<ui::Widget*>(hubChild(hub::kTopBarAreaTag))->isTouchEnabled(),
                  c.tag != hub::kGuidePage);
        // A sub-page does not become the current layer: the tab it was opened from stays recorded,
        // and the way back depends on it.
        EXPECT_EQ(nowLayer, hub::kSystemPage);
        // The page is removed directly and not by its own back button, so the test itself undoes
        // what opening it changed: the top-bar touch is turned on again and the system page is
        // slid back in.
        opened->removeFromParent();
        static_cast<ui::Widget*>(hubChild(hub::kTopBarAreaTag))->setTouchEnabled(true);
        page->show(nowLayer);
        pass(0.3);
    }
}

TEST_F(SystemMainLayerTest, QuitOpensTheExitPopUpWithoutDebounce) {
    ASSERT_TRUE(driver.tapText("退出"));
    auto* exitTip = dynamic_cast<UtilExitTipLayer*>(driver.find({popup::kNoticeTag}));
    ASSERT_NE(exitTip, nullptr);
    EXPECT_EQ(exitTip->getZOrder(), 9999);
    EXPECT_EQ(exitTip->getBodyLabel()->getString(), "是否退出Brevinor？");
    // Cancel closes the pop-up, and the very next tap opens a new one with no time in between. An
    // entry with a debounce would ignore that tap.
    ASSERT_TRUE(driver.tap(exitTip->getCancelButton()));
    EXPECT_EQ(driver.find({popup::kNoticeTag}), nullptr);
    ASSERT_TRUE(driver.tapText("退出"));
    EXPECT_NE(dynamic_cast<UtilExitTipLayer*>(driver.find({popup::kNoticeTag})), nullptr);
}

TEST_F(SystemMainLayerTest, StatisticsWithTheFriendListLoadedAsksOnlyForX003) {
    status["friendInited"] = true;
    clubStatus();
    ASSERT_TRUE(driver.tapText("综合信息"));
    EXPECT_NE(driver.find({popup::kLoadingTag}), nullptr);
    // Read before any time has passed: with the friend list already loaded, its code stands at 0
    // from the start, so the wait depends on "x003" alone.
    EXPECT_EQ(RET["a007"], 0);
    pass(0.6);
    EXPECT_EQ(requestsOf("x003"), 1u);
    EXPECT_EQ(requestsOf("a007"), 0u);
    EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
    EXPECT_EQ(json::getInt(status["clubStatus"], "wbp"), 9);
    engine::Node* dialog = driver.find({hub::kClubInfoTag});
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(std::string(dialog->getTypeName()), "SystemClubInfoLayer");
    EXPECT_EQ(dialog->getZOrder(), 9000);
    EXPECT_EQ(hubTip(), nullptr);
}

TEST_F(SystemMainLayerTest, StatisticsWaitForTheFriendListToo) {
    clubStatus();
    ASSERT_TRUE(driver.tapText("综合信息"));
    // The checks come every half second, so 1.6 seconds hold three of them, all with one answer
    // still outstanding.
    pass(1.6);
    // "x003" is answered, "a007" is not: still waiting.
    EXPECT_NE(driver.find({popup::kLoadingTag}), nullptr);
    std::vector<std::string> lines = server->requests();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(0, 4), "x003");
    EXPECT_EQ(lines[1].substr(0, 4), "a007");
    // An empty list is an answer like any other: it marks the friend list as loaded and ends the
    // wait at the next check.
    ASSERT_TRUE(server->push(testsupport::replies::line("a007", Json::Value(Json::arrayValue))));
    pass(0.6);
    EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
    EXPECT_TRUE(json::getBool(status, "friendInited"));
    EXPECT_NE(dynamic_cast<SystemClubInfoLayer*>(driver.find({hub::kClubInfoTag})), nullptr);
}

TEST_F(SystemMainLayerTest, StatisticsRefusedOrUnanswered) {
    // A code other than 0 (as an installed handler may store): "系统异常！" as the tag-10 tip.
    const ReplyHandler previous = SponsorCommand::registeredHandler(3);
    // The handler writes the code 4 itself, so the page sees a refusal although the reply that
    // arrives is an ordinary one. The former handler is kept and put back, since the registration
    // is static and would carry over into other tests.
    SponsorCommand::registerHandler(3, [](const ReplyBody&) { RET["x003"] = 4; });
    status["friendInited"] = true;
    clubStatus();
    ASSERT_TRUE(driver.tapText("综合信息"));
    pass(0.6);
    SponsorCommand::registerHandler(3, previous);
    EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
    EXPECT_EQ(hubTipText(), "系统异常！");
    // Removes the first tip, so the text read after the time-out can only come from a new one.
    hubTip()->removeFromParent();

    // No answer: the twelfth check gives up with the tag-10 tip.
    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_TRUE(driver.tapText("综合信息"));
    // Twelve checks half a second apart end at 6.0 seconds. At 5.8 the overlay must still be up,
    // and at 6.2 it must be gone.
    pass(5.8);
    EXPECT_NE(driver.find({popup::kLoadingTag}), nullptr);
    pass(0.4);
    EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
    EXPECT_EQ(hubTipText(), "服务器连接超时！！！");
    // The time-out is told by the tip alone; no notice pop-up is opened for it.
    EXPECT_EQ(driver.find({popup::kNoticeTag}), nullptr);
}

}  // namespace
