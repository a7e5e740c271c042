// A page over the hub takes every touch in its area: through the real hub with its real pages, a
// tap where a control of a page under it lies reaches nothing of that page, while the hub's tab bar
// (where it is in view) and top-bar area keep their touches, and what is drawn over a page (a
// dialog) keeps its own.
#include <gtest/gtest.h>

#include <set>

#include "Classes/Util/PageKit/HubTags.h"
#include "tests/layout/RealHubFixture.h"

namespace {

class TouchThroughTest : public layouttest::RealHubTest {
protected:
    // A finger on the device at the design point (through the view, as a phone or the host does).
    static void deviceTap(const engine::Point& design) {
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        view->handleTouchBegin(1, design.x, 1200 - design.y);
        view->handleTouchEnd(1, design.x, 1200 - design.y);
    }
    std::set<engine::Node*> hubChildren() const {
        const auto& children = hubLayer()->getChildren();
        return {children.begin(), children.end()};
    }
    void openSponsorPage() {
        ASSERT_TRUE(driver.tap(withPicture(hubChild(hub::kHomePage), "icon_sponsor.png")));
        pass(1.2);  // the slide, and the home page's one-second tap window
        ASSERT_NE(hubChild(hub::kSponsorPage), nullptr);
        ASSERT_FLOAT_EQ(hubChild(hub::kSponsorPage)->getPositionX(), 0);
    }
};

TEST_F(TouchThroughTest, TheSponsorPageTakesTheTouchesOverTheHomeTab) {
    engine::Node* home = hubChild(hub::kHomePage);
    engine::Node* challenge = withPicture(home, "button_challenge.png");
    ASSERT_NE(challenge, nullptr);
    const engine::Point vs = centre(challenge);
    ASSERT_NO_FATAL_FAILURE(openSponsorPage());

    // Where the home page's challenge button lies now (slid out to the left, off the screen).
    const size_t before = server->requests().size();
    const std::set<engine::Node*> shown = hubChildren();
    deviceTap(centre(challenge));
    pass(0.5);
    EXPECT_EQ(requestsOf("g003"), 0u);
    EXPECT_EQ(server->requests().size(), before);
    EXPECT_EQ(hubChildren(), shown);

    // The home page left in view under the sponsor page: none of its controls can be tapped through.
    home->stopAllActions();
    home->setPosition(0, 0);
    const std::set<engine::Node*> children = hubChildren();
    for (const char* picture : {"button_challenge.png", "button_road.png", "button_group.png", "button_pve.png",
                                "icon_schedule.png", "icon_mail.png", "icon_sponsor.png"}) {
        SCOPED_TRACE(picture);
        engine::Node* control = withPicture(home, picture);
        ASSERT_NE(control, nullptr);
        const engine::Point at = centre(control);
        engine::Node* reached = engine::touchTargetAt(at);
        ASSERT_NE(reached, nullptr);
        EXPECT_TRUE(reached == hubChild(hub::kSponsorPage) || engine::drawnAfter(reached, home)) << reached->getTypeName();
        deviceTap(at);
        pass(1.2);
        EXPECT_EQ(server->requests().size(), before);
        EXPECT_EQ(hubChildren(), children);
        EXPECT_EQ(nowLayer, hub::kHomePage);
    }
    EXPECT_EQ(engine::touchTargetAt(vs), engine::touchTargetAt(vs + engine::Point(1, 1)));

    // The top-bar area stays the hub's: it asks for the club's statistics.
    deviceTap(engine::Point(360, 1109));
    pass(0.2);
    EXPECT_EQ(requestsOf("x003"), 1u);
}

TEST_F(TouchThroughTest, ThePlayerListTakesTheTouchesWhereTheHiddenTabBarLies) {
    engine::Node* bar = hubChild(hub::kMenuBarTag);
    engine::Node* homeTab = withPicture(bar, "icon_manage.png");
    ASSERT_NE(homeTab, nullptr);
    // On a tab page the tab bar is in view and its buttons take their touches.
    ASSERT_TRUE(driver.tap(withPicture(bar, "icon_team.png")));
    pass(1.0);
    ASSERT_EQ(nowLayer, hub::kTeamPage);
    ASSERT_TRUE(driver.tapText("球员名单"));
    pass(1.0);
    engine::Node* list = hubChild(hub::kTeamPlayerListPage);
    ASSERT_NE(list, nullptr);
    ASSERT_FLOAT_EQ(list->getPositionX(), 0);

    // The list hid the bar (slid out to the left): its home button lies off the screen.
    deviceTap(centre(homeTab));
    pass(1.0);
    EXPECT_EQ(nowLayer, hub::kTeamPage);
    EXPECT_FLOAT_EQ(hubChild(hub::kHomePage)->getPositionX(), -720);
    // Where the bar's home button lies when in view: the list's bottom, nothing of the hub's bar.
    deviceTap(engine::Point(72, 52));
    pass(1.0);
    EXPECT_EQ(nowLayer, hub::kTeamPage);
    EXPECT_FLOAT_EQ(hubChild(hub::kHomePage)->getPositionX(), -720);
    EXPECT_EQ(engine::touchTargetAt(engine::Point(72, 52)), list);

    // The team page left in view under the list: its buttons cannot be tapped through the list.
    engine::Node* team = hubChild(hub::kTeamPage);
    team->stopAllActions();
    team->setPosition(0, 0);
    for (const char* text : {"阵容设置", "球员训练", "球员名单"}) {
        SCOPED_TRACE(text);
        engine::Node* control = driver.findByText(text, team);
        ASSERT_NE(control, nullptr);
        engine::Node* reached = engine::touchTargetAt(centre(control));
        EXPECT_TRUE(reached == list || (reached && engine::drawnAfter(reached, team)));
        const std::set<engine::Node*> children = hubChildren();
        deviceTap(centre(control));
        pass(1.0);
        EXPECT_EQ(hubChildren(), children);
    }

    // Back on the team page the bar comes back and takes its touches again.
    team->setPosition(-720, 0);
    ASSERT_TRUE(driver.tapText("返回"));
    pass(1.0);
    ASSERT_FLOAT_EQ(bar->getPositionX(), 0);
    deviceTap(centre(homeTab));
    pass(1.0);
    EXPECT_EQ(nowLayer, hub::kHomePage);
}

}  // namespace
