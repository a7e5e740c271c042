/*
 * Checks the milestone celebration that covers the hub: it shows its texts one by one, each left
 * by a tap on the finger, then reports the markers and removes itself. The tests move the virtual
 * clock around the 3 s for which a new text ignores taps.
 */
#include "scenes/hub/ManageMilestoneLayer.h"

#include <gtest/gtest.h>

#include "Classes/Util/PageKit/HubTags.h"
#include "tests/scenes/hub/HubFixture.h"

class MilestoneLayerTest : public HubTest {
protected:
    ManageMilestoneLayer* celebrate(const std::vector<std::string>& texts) {
        enterHub();
        ManageMilestoneLayer* layer = ManageMilestoneLayer::create(texts);
        hub()->addChild(layer, 1000);
        keep = layer;
        return layer;
    }
    bool up() const { return keep->getParent() != nullptr; }
    // Holds a reference of its own, so that up() can still ask for the parent after the layer has
    // removed itself.
    engine::RefPtr<ManageMilestoneLayer> keep;
};

TEST_F(MilestoneLayerTest, NTextsNeedNTapsEachFromThreeSecondsOn) {
    setClub();
    status["ms"]["603"] = 1;
    status["ms"]["999"] = 4;
    ManageMilestoneLayer* layer = celebrate({"一", "二", "三"});
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(layer->getIndex(), k + 1);
        // Taps in the first 3 s do nothing.
        driver.advance(2.8);
        driver.tap(layer->getFinger());
        EXPECT_EQ(layer->getIndex(), k + 1);
        EXPECT_TRUE(up());
        driver.advance(0.3);
        EXPECT_FLOAT_EQ(layer->getTextLabel()->getPositionX(), 360);
        driver.tap(layer->getFinger());
    }
    driver.frames(2);
    EXPECT_FALSE(up());
    // The markers go out together in one request after the last text, not one per tap.
    std::vector<std::string> sent = requestsOf("a015");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "a015{\"a\":1,\"m\":{\"603\":1,\"999\":4}}");
}

TEST_F(MilestoneLayerTest, TapsBesideTheFingerNeverReachTheHub) {
    setClub();
    standIn("ClubMainLayer");
    ManageMilestoneLayer* layer = celebrate({"一"});
    driver.advance(3.1);
    // The club tab lies under the celebration.
    engine::Node* bar = hubChild(hub::kMenuBarTag);
    driver.tap(bar->getChildren()[2]);
    EXPECT_EQ(hubChild(hub::kClubPage), nullptr);
    EXPECT_EQ(layer->getIndex(), 1);
    EXPECT_TRUE(up());
    driver.tap(layer->getFinger());
    driver.frames(1);
    EXPECT_FALSE(up());
}
