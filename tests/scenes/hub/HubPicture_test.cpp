// End to end on the hub: a club arrives over the link (the club-info reply through the dispatcher),
// the hub is entered, its counters follow the club, and a picture of the running hub is saved and
// looked at.
#include <gtest/gtest.h>

#include "Classes/Util/PageKit/HubTags.h"
#include "scenes/hub/ManageMainLayer.h"
#include "tests/scenes/hub/HubFixture.h"
#include "tests/support/ScenePicture.h"

using testsupport::differingPixels;
using testsupport::pixelsDrawnBy;

class HubPictureTest : public HubTest {};

TEST_F(HubPictureTest, HubShowsTheClubFromTheServerAndIsPictured) {
    sponsorInfo["sps"] = "[101]";
    const std::string club =
        "s001{\"clubName\":\"远航俱乐部\",\"nickName\":\"经理\",\"clubFlag\":4,\"money\":5200,\"cash\":88,"
        "\"h\":15,"
        "\"actionPoint\":33,\"actionPointMax\":40,\"nextUpdateTime\":" +
        std::to_string(Global::timestamp() + 200) + ",\"timestamp\":" + std::to_string(Global::timestamp()) +
        ",\"gameLevel\":3,\"statues\":4001,\"vipttl\":0,\"m\":1}";
    ASSERT_TRUE(answer(club));
    ASSERT_TRUE(testsupport::pumpUntil([] { return clubInfo.isMember("clubName"); }, 120, &server));
    Manage* layer = enterHub(2.5);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getMoneyLabel()->getString(), "5200");
    EXPECT_EQ(layer->getCashLabel()->getString(), "880");
    EXPECT_EQ(layer->getHonorLabel()->getString(), "15");
    EXPECT_EQ(layer->getApLabel()->getString(), "33/40");
    EXPECT_NE(driver.findByText("远航俱乐部"), nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_NE(hubChild(hub::kFirstStarTag + i), nullptr);
    auto* home = dynamic_cast<ManageMainLayer*>(hubChild(hub::kHomePage));
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->getMailBadgeLabel()->getString(), "1");
    EXPECT_EQ(home->getApCostLabel()->getString(), "4");

    const std::string path = dir + "hub.png";
    ASSERT_TRUE(testsupport::savePicture(path));
    const render::Image saved = testsupport::readPicture(path);
    ASSERT_EQ(saved.width, 720);
    ASSERT_EQ(saved.height, 1200);
    // The home background covers the screen...
    EXPECT_GT(pixelsDrawnBy(hubChild(hub::kBgHome), engine::Rect(0, 500, 720, 60)), 720 * 60 / 2);
    // ...and the counters and the club's name draw their texts where their labels are.
    testsupport::expectPictured(layer->getMoneyLabel(), saved);
    testsupport::expectPictured(layer->getApLabel(), saved);
    testsupport::expectPictured(driver.findByText("远航俱乐部"), saved);
}

TEST_F(HubPictureTest, LeagueCostCaptionStaysOnOneLineOverTheLeagueButton) {
    setClub();
    clubInfo["gameLevel"] = 3;
    enterHub();
    engine::Node* caption = driver.findByText("消耗行动力：");
    ASSERT_NE(caption, nullptr);
    // The caption ends at x 600 with its top at y 783; a line of the font is 43 high, 34.4 at the
    // caption's scale of 0.8, so its one line lies between y 748.6 and 783 and reaches to about
    // x 427 (six glyphs of 36). Wrapped to its width of 100 it would be a column of short lines
    // under x 600 instead.
    const engine::Rect line(400, 745, 210, 40);
    const engine::Rect below(400, 600, 210, 146);
    const render::Image shown = testsupport::scenePicture(line);
    caption->setVisible(false);
    const render::Image without = testsupport::scenePicture(line);
    caption->setVisible(true);
    // Areas of the line picture, whose corner is (400, 745).
    const int leftOfLine = differingPixels(shown, without, engine::Rect(30, 5, 110, 32));
    const int rightOfLine = differingPixels(shown, without, engine::Rect(140, 5, 60, 32));
    EXPECT_GT(leftOfLine, 300);
    EXPECT_GT(rightOfLine, 150);
    EXPECT_EQ(testsupport::pixelsDrawnBy(caption, below), 0);
    // The caption is white.
    EXPECT_GT(testsupport::countPixels(shown, engine::Rect(30, 5, 170, 32),
                                       [](engine::Color4B p) { return testsupport::isBright(p, 240); }),
              200);
}

TEST_F(HubPictureTest, TheHomePageDrawsNothingIntoTheFrameWhileItWaitsBesideAnotherPage) {
    setClub();
    enterHub();
    engine::Node* home = hubChild(hub::kHomePage);
    ASSERT_NE(home, nullptr);
    // In front, its secretary stands at the left edge, partly left of the page...
    EXPECT_GT(pixelsDrawnBy(home, engine::Rect(0, 130, 40, 400)), 2000);
    // ...and while the page waits at x 720 beside another one, none of it shows at the right edge.
    home->setPosition(engine::Point(720, 0));
    EXPECT_EQ(pixelsDrawnBy(home, engine::Rect(680, 0, 40, 1200)), 0);
}
