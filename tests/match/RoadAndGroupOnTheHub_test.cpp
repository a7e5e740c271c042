// The match-mode pages on the real hub scene: the hub's return from a road match to the step page or
// the stage page, the stage page's back before the hub has made its home page, and the ways from the
// group page and the step page to the shop tab.
#include <gtest/gtest.h>

#include "Classes/Util/PageKit/HubTags.h"
#include "data/ConfigDao.h"
#include "match/MatchupGroupLayer.h"
#include "match/MatchupRoadStageLayer.h"
#include "match/MatchupRoadStepLayer.h"
#include "scenes/hub/Manage.h"
#include "scenes/hub/ManageMainLayer.h"
#include "tests/match/MatchPageFixture.h"
#include "tests/match/RoadClub.h"

namespace {

// Runs the match-mode pages on a real hub scene. The helpers enter the hub either plainly or with
// the status that a road match leaves behind, and the tests then look for pages among the hub's
// children by their tags.
class HubPagesTest : public matchpage::MatchPageTest {
protected:
    void SetUp() override {
        MatchPageTest::SetUp();
        clubInfo["clubName"] = "本队";
        clubInfo["clubFlag"] = 3;
        clubInfo["gameLevel"] = 3;
        clubInfo["statues"] = 4001;
        // This gives the club 30 action points and its road progress. It comes last in the set-up,
        // so a test that needs too few points lowers them after this call.
        matchtest::setRoadClub();
    }

    // A new hub scene after a road match.
    void returnFromRoadMatch(int lastStage, bool oldStage, double seconds = 0.1) {
        status["from_road_matchup"] = true;
        status["oldStage"] = oldStage;
        status["last_stage"] = lastStage;
        driver.run(Manage::scene());
        pass(seconds);
    }
    void enterHub() {
        driver.run(Manage::scene());
        // By 0.6 s the hub has also made its home page, which does not exist yet after 0.1 s.
        pass(0.6);
    }
};

TEST_F(HubPagesTest, AfterARoadMatchTheStepsOfTheLastStage) {
    returnFromRoadMatch(3, true);
    // The mark is used up by the hub, so a later entry that does not follow a road match opens
    // normally.
    EXPECT_FALSE(status["from_road_matchup"].asBool());
    auto* steps = dynamic_cast<MatchupRoadStepLayer*>(hubChild(MatchupRoadStepLayer::kTag));
    ASSERT_NE(steps, nullptr);
    EXPECT_EQ(steps->getStage(), 3);
    EXPECT_EQ(steps->getRowCount(), 3);
    EXPECT_EQ(steps->getPosition(), engine::Point(0, 0));
    EXPECT_EQ(steps->getZOrder(), 20);
    EXPECT_EQ(nowLayer, MatchupRoadStepLayer::kTag);
    EXPECT_EQ(hubChild(MatchupRoadStageLayer::kTag), nullptr);
    EXPECT_EQ(hubChild(hub::kHomePage), nullptr);
    pass(0.5);
    ASSERT_NE(hubChild(hub::kHomePage), nullptr);
    // The home page is made late and placed one screen width to the right, so it does not cover
    // the step page that is in front.
    EXPECT_EQ(hubChild(hub::kHomePage)->getPositionX(), 720);
}

// The two stages lie on either side of the border between the groups: 10 belongs to the elite
// group and 8 to the normal one.
TEST_F(HubPagesTest, AfterARoadMatchTheStagesOnTheTabOfTheLastStage) {
    returnFromRoadMatch(10, false);
    auto* stages = dynamic_cast<MatchupRoadStageLayer*>(hubChild(MatchupRoadStageLayer::kTag));
    ASSERT_NE(stages, nullptr);
    EXPECT_TRUE(stages->isEliteShown());
    EXPECT_EQ(stages->getPosition(), engine::Point(0, 0));
    EXPECT_EQ(hubChild(MatchupRoadStepLayer::kTag), nullptr);

    returnFromRoadMatch(8, false);
    // The second return has made a new hub scene, so the page has to be looked up again. The
    // earlier pointer belongs to the scene before.
    stages = dynamic_cast<MatchupRoadStageLayer*>(hubChild(MatchupRoadStageLayer::kTag));
    ASSERT_NE(stages, nullptr);
    EXPECT_FALSE(stages->isEliteShown());
}

TEST_F(HubPagesTest, BackBeforeTheHubMadeItsHomePageMakesIt) {
    returnFromRoadMatch(2, false);
    auto* stages = dynamic_cast<MatchupRoadStageLayer*>(hubChild(MatchupRoadStageLayer::kTag));
    ASSERT_NE(stages, nullptr);
    ASSERT_EQ(hubChild(hub::kHomePage), nullptr);
    // The handler is called directly with the back node, so the click comes at a moment when the
    // home page surely does not exist yet.
    stages->onClick(stages->getChildByTag(MatchupRoadStageLayer::kBack));
    auto* home = dynamic_cast<ManageMainLayer*>(hubChild(hub::kHomePage));
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->getZOrder(), 20);
    EXPECT_EQ(hubChild(MatchupRoadStageLayer::kTag), nullptr);
    EXPECT_EQ(nowLayer, hub::kHomePage);
    // This wait passes the moment at which the hub would make its home page by itself. The checks
    // after it show that the page made by the back button is kept and no second one is added.
    pass(0.6);
    EXPECT_EQ(home->getPosition(), engine::Point(0, 0));
    EXPECT_EQ(dynamic_cast<ManageMainLayer*>(hubChild(hub::kHomePage)), home);
    int homePages = 0;
    // The comparison yields 0 or 1, so the sum is the number of children with the home page's tag.
    // A lookup by tag would return just one of them and hide a double.
    for (engine::Node* child : hubLayer()->getChildren()) homePages += child->getTag() == hub::kHomePage;
    EXPECT_EQ(homePages, 1);
    EXPECT_EQ(driver.find({hub::kHubLayerTag, hub::kMenuBarTag})->getPositionX(), 0);
}

TEST_F(HubPagesTest, TheGroupPageGoesToTheShopTab) {
    ConfigDao::setBool("groupUseAlerted", true);
    // Six points are too few for a group match, so the tap on start leads to the question whether
    // to buy more.
    clubInfo["actionPoint"] = 6;
    enterHub();
    Json::Value info(Json::objectValue);
    info["m"] = 1;
    info["a"] = 1;
    // The group information is in the shared status before the page is created, so the page has it
    // from its start.
    status["groupInfo"] = info;
    MatchupGroupLayer* group = MatchupGroupLayer::create();
    hubLayer()->addChild(group, MatchupGroupLayer::kZ, MatchupGroupLayer::kTag);
    ASSERT_TRUE(driver.tap(group->getStartButton()));
    EXPECT_EQ(tipText(), "行动力不足，前去购买？");
    ASSERT_NE(lastTip(), nullptr);
    ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
    EXPECT_EQ(hubChild(MatchupGroupLayer::kTag), nullptr);
    EXPECT_TRUE(tips().empty());
    EXPECT_EQ(nowLayer, hub::kShopPage);
    auto* shop = dynamic_cast<matchpage::StandInPage*>(hubChild(hub::kShopPage));
    ASSERT_NE(shop, nullptr);
    // The shop is shown once and receives the home page's tag. The step page hands over its own
    // tag instead, as the next test checks.
    EXPECT_EQ(shop->shows, std::vector<int>{hub::kHomePage});
}

TEST_F(HubPagesTest, TheStepPageGoesToTheShopTabAndKeepsTheOffset) {
    // A step of stage 3 costs 6 points, so the club is one point short.
    clubInfo["actionPoint"] = 5;
    returnFromRoadMatch(3, true, 1.2);
    // The offset is given a value that is easy to recognise after the page has been built. Leaving
    // for the shop must not reset it, so that the list can come back at the same place.
    MatchupRoadStepLayer::lastOffset = engine::Point(0, -50);
    auto* steps = dynamic_cast<MatchupRoadStepLayer*>(hubChild(MatchupRoadStepLayer::kTag));
    ASSERT_NE(steps, nullptr);
    ui::TableView* table = steps->getTable();
    ASSERT_NE(table->cellAtIndex(0), nullptr);
    // The touch is passed straight to the page's handler with the first row's cell, which must
    // exist for this, hence the assertion before it.
    steps->tableCellTouched(table, table->cellAtIndex(0));
    EXPECT_EQ(tipText(), "行动力不足，前去购买？");
    ASSERT_NE(lastTip(), nullptr);
    ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
    EXPECT_EQ(hubChild(MatchupRoadStepLayer::kTag), nullptr);
    EXPECT_TRUE(tips().empty());
    EXPECT_EQ(nowLayer, hub::kShopPage);
    auto* shop = dynamic_cast<matchpage::StandInPage*>(hubChild(hub::kShopPage));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->shows, std::vector<int>{MatchupRoadStepLayer::kTag});
    pass(0.3);
    EXPECT_EQ(driver.find({hub::kHubLayerTag, hub::kMenuBarTag})->getPositionX(), 0);
    // The bar has come back to its place, and the highlight stands on the shop tab.
    EXPECT_EQ(driver.find({hub::kHubLayerTag, hub::kMenuBarTag, hub::kHighlightTag})->getPositionX(), 504);
    EXPECT_EQ(MatchupRoadStepLayer::lastOffset, engine::Point(0, -50));
}

}  // namespace
