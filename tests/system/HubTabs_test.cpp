// The hub's tab bar over the four tab pages of the team, club, shop and system tabs and the home
// page: every tab slides its page in over the one in front, brings its background to the front and
// moves the highlight; coming back to a page made earlier reuses it.
#include <gtest/gtest.h>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PopupParts.h"
#include "club/ClubMainLayer.h"
#include "scenes/hub/Manage.h"
#include "shop/ShopMainLayer.h"
#include "system/SystemMainLayer.h"
#include "team/TeamMainLayer.h"
#include "tests/support/TabPageFixture.h"

namespace {

using tabtest::TabPageTest;

class HubTabsTest : public TabPageTest {
protected:
    void SetUp() override {
        TabPageTest::SetUp();
        setHubClub();
        driver.run(Manage::scene());
        pass(1.0);  // the entry, the shop page at 0.5 s, the tab bar's touch turned on
    }
    // The tab button whose picture is `icon` in the tab bar.
    engine::Node* tabButton(const std::string& icon) {
        engine::Node* bar = hubChild(hub::kMenuBarTag);
        if (!bar) return nullptr;
        for (engine::Node* child : bar->getChildren()) {
            auto* button = dynamic_cast<ui::Button*>(child);
            if (button && button->getNormalTexture() == icon) return button;
        }
        return nullptr;
    }
};

TEST_F(HubTabsTest, SwitchesThroughAllFiveTabsAndBack) {
    struct Step {
        const char* icon;
        int page;
        int background;
        float highlight;
    };
    const Step steps[] = {
        {"icon_club.png", hub::kClubPage, hub::kBgClub, 216},
        {"icon_team.png", hub::kTeamPage, hub::kBgTeam, 360},
        {"icon_shop.png", hub::kShopPage, hub::kBgShop, 504},
        {"icon_system.png", hub::kSystemPage, hub::kBgSystem, 648},
        {"icon_manage.png", hub::kHomePage, hub::kBgHome, 72},
        {"icon_system.png", hub::kSystemPage, hub::kBgSystem, 648},
        {"icon_club.png", hub::kClubPage, hub::kBgClub, 216},
    };
    ASSERT_EQ(nowLayer, hub::kHomePage);
    int previous = hub::kHomePage;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.icon);
        ASSERT_TRUE(driver.tap(tabButton(step.icon)));
        engine::Node* page = hubChild(step.page);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(nowLayer, step.page);
        EXPECT_EQ(nowBg, step.background);
        EXPECT_FLOAT_EQ(highlightX(), step.highlight);
        pass(0.35);  // the 0.2 s slides end; the 300 ms tab debounce has passed
        EXPECT_FLOAT_EQ(page->getPositionX(), pointZ.x);
        EXPECT_FLOAT_EQ(hubChild(previous)->getPositionX(), pointZ.x - 720);
        EXPECT_FLOAT_EQ(hubChild(step.background)->getPositionX(), pointC.x);
        EXPECT_EQ(hubChild(step.background)->getZOrder(), 10);
        previous = step.page;
    }
    EXPECT_NE(dynamic_cast<ClubMainLayer*>(hubChild(hub::kClubPage)), nullptr);
    EXPECT_NE(dynamic_cast<TeamMainLayer*>(hubChild(hub::kTeamPage)), nullptr);
    EXPECT_NE(dynamic_cast<ShopMainLayer*>(hubChild(hub::kShopPage)), nullptr);
    EXPECT_NE(dynamic_cast<SystemMainLayer*>(hubChild(hub::kSystemPage)), nullptr);
}

TEST_F(HubTabsTest, TeamTabRefreshesAttackAndDefenceAndTheClubTabAsksForTheReport) {
    engine::UserDefault::getInstance()->setIntegerForKey("readWeeklyReports", 0);
    ASSERT_TRUE(driver.tap(tabButton("icon_team.png")));
    auto* team = dynamic_cast<TeamMainLayer*>(hubChild(hub::kTeamPage));
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team->getSquadSizeLabel()->getString(), "0/20");
    pass(0.35);
    ASSERT_TRUE(driver.tap(tabButton("icon_club.png")));
    EXPECT_NE(driver.find({popup::kBlockerTag}), nullptr);
    pass(1.2);
    EXPECT_EQ(requestsOf("a014"), 1u);
    EXPECT_EQ(driver.find({popup::kBlockerTag}), nullptr);
}

TEST_F(HubTabsTest, ServerExceptionEndsTheShopWaitSilently) {
    clubInfo["actionPoint"] = 10;
    clubInfo["cash"] = 500;
    ASSERT_TRUE(driver.tap(tabButton("icon_shop.png")));
    pass(1.1);
    ASSERT_TRUE(driver.tapText("购买行动力"));
    ASSERT_NE(lastTip(), nullptr);
    ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
    ASSERT_TRUE(server->push(testsupport::replies::retLine("a002", 2)));
    pass(2.2);
    EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
    EXPECT_EQ(tipText(), "系统异常！");  // the hub's notice; the shop adds none
    EXPECT_EQ(json::getInt(clubInfo, "actionPoint"), 10);
}

}  // namespace

namespace {

TEST_F(HubTabsTest, SquadSlotAtTheEdgeOfTheCouponsShownOnTheTopBar) {
    answerRet("s019", 0);
    clubInfo["cash"] = 499;
    pass(2.5);
    EXPECT_EQ(Manage::current()->getCashLabel()->getString(), "4990");
    ASSERT_TRUE(driver.tap(tabButton("icon_team.png")));
    pass(0.35);
    ASSERT_TRUE(driver.tap(driver.find({hub::kHubLayerTag, hub::kTeamPage, TeamMainLayer::kSquad})));
    EXPECT_EQ(tipText(), "扩充球队规模需要5000点券，点券不足，现去充值？");
    ASSERT_NE(lastTip(), nullptr);
    ASSERT_TRUE(driver.tap(lastTip()->getCancelButton()));

    clubInfo["cash"] = 500;
    pass(2.5);
    EXPECT_EQ(Manage::current()->getCashLabel()->getString(), "5000");
    ASSERT_TRUE(driver.tap(driver.find({hub::kHubLayerTag, hub::kTeamPage, TeamMainLayer::kSquad})));
    EXPECT_EQ(tipText(), "扩充球队规模需要5000点券，将增加1个球员规模，确认扩充？");
    ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
    pass(2.5);
    EXPECT_EQ(tipText(), "扩充球队规模成功，已增加1个球员规模。");
    EXPECT_EQ(json::getInt(clubInfo, "maxTeamMemberCount"), 21);
    EXPECT_EQ(Manage::current()->getCashLabel()->getString(), "0");
    ASSERT_NE(lastTip(), nullptr);
    lastTip()->removeFromParent();
    // The squad size is written when the page is shown again.
    auto* team = static_cast<TeamMainLayer*>(hubChild(hub::kTeamPage));
    EXPECT_EQ(team->getSquadSizeLabel()->getString(), "0/20");
    ASSERT_TRUE(driver.tap(tabButton("icon_club.png")));
    pass(0.35);
    ASSERT_TRUE(driver.tap(tabButton("icon_team.png")));
    EXPECT_EQ(team->getSquadSizeLabel()->getString(), "0/21");
}

}  // namespace
