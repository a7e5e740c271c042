#include "Classes/Util/PageKit/ManageBaseLayer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/HubWidgets.h"
#include "tests/scenes/hub/HubFixture.h"

// Tags no node of the hub has: the stand-in page's, and a page and a background to show that are
// not there.
namespace tags {
constexpr int kStandInPage = 250;
constexpr int kMissingPage = 777;
constexpr int kMissingBg = 1009;
}  // namespace tags

class PageBaseTest : public HubTest {};

TEST_F(PageBaseTest, HighlightPositionsAndBackgroundSlides) {
    setClub();
    enterHub();
    StandInPage* page = StandInPage::create();
    hub()->addChild(page, 20, tags::kStandInPage);
    // A page just added waits one screen width to the right until show brings it in.
    EXPECT_FLOAT_EQ(page->getPositionX(), 720);
    engine::Node* highlight = driver.find({hub::kHubLayerTag, hub::kMenuBarTag, hub::kHighlightTag});
    // Five tabs share the 720 width, 144 each, so the centres run 72, 216, 360, 504, 648. A plain
    // 0 must land on the home place too.
    const std::pair<int, float> cases[] = {{hub::kTabHome, 72},  {0, 72},
                                           {hub::kTabClub, 216}, {hub::kTabTeam, 360},
                                           {hub::kTabShop, 504}, {hub::kTabSystem, 648}};
    for (const auto& c : cases) {
        page->setMenu(c.first);
        EXPECT_FLOAT_EQ(highlight->getPositionX(), c.second) << c.first;
        EXPECT_FLOAT_EQ(highlight->getPositionY(), 8);
    }

    engine::Node* home = hubChild(hub::kBgHome);
    // Home is already the current background, so asking for it again must start no action.
    page->setBg(hub::kBgHome);
    EXPECT_EQ(home->numberOfRunningActions(), 0u);
    page->setBg(hub::kBgTeam);
    // nowBg changes at once, before the slide has run; the old background then leaves from 360 to
    // -360.
    EXPECT_EQ(nowBg, hub::kBgTeam);
    driver.advance(0.25);
    EXPECT_FLOAT_EQ(home->getPositionX(), 360 - 720);
    EXPECT_FLOAT_EQ(hubChild(hub::kBgTeam)->getPositionX(), 360);
}

TEST_F(PageBaseTest, ShowSlidesBothPagesAndMissingNodesAreLeftOut) {
    setClub();
    enterHub();
    StandInPage* page = StandInPage::create();
    hub()->addChild(page, 20, tags::kStandInPage);
    engine::Node* home = hubChild(hub::kHomePage);
    // The argument is the tag of the page that has to leave: both move 720 to the left together.
    page->show(hub::kHomePage);
    driver.advance(0.25);
    EXPECT_FLOAT_EQ(page->getPositionX(), 0);
    EXPECT_FLOAT_EQ(home->getPositionX(), -720);

    page->hideMenu();
    driver.advance(0.25);
    EXPECT_FLOAT_EQ(hubChild(hub::kMenuBarTag)->getPositionX(), -720);
    page->showSetMenu(hub::kTabShop);
    driver.advance(0.25);
    EXPECT_FLOAT_EQ(hubChild(hub::kMenuBarTag)->getPositionX(), 0);

    // A page tag, a background and the bar that are not there: the rest still happens.
    page->show(tags::kMissingPage);
    page->setBg(tags::kMissingBg);
    // nowBg keeps the requested tag even when no node carries it, so it doesn't prove that a
    // background exists.
    EXPECT_EQ(nowBg, tags::kMissingBg);
    // The highlight is a child of the bar and goes with it, so setMenu finds neither.
    hubChild(hub::kMenuBarTag)->removeFromParent();
    page->setMenu(hub::kTabClub);
    page->hideMenu();
    page->showMenu();
    driver.advance(0.25);
    EXPECT_FLOAT_EQ(page->getPositionX(), 0);

    // Outside the hub nothing is there at all.
    driver.run(engine::Scene::create());
    StandInPage* alone = StandInPage::create();
    driver.scene()->addChild(alone);
    alone->show(hub::kHomePage);
    alone->setBg(hub::kBgClub);
    alone->showSetMenu(hub::kTabTeam);
    driver.advance(0.25);
    EXPECT_FLOAT_EQ(alone->getPositionX(), 0);
}

TEST_F(PageBaseTest, RegistryMakesRegisteredPagesAndLogsMissingOnes) {
    EXPECT_FALSE(hub::PageFactory::has(hub::PageName("NoSuchLayer")));
    EXPECT_EQ(hub::PageFactory::make(hub::PageName("NoSuchLayer")), nullptr);
    EXPECT_TRUE(logs.contains("page NoSuchLayer is not built yet"));
    standIn("SomeLayer");
    engine::Node* page = hub::PageFactory::make(hub::PageName("SomeLayer"), 7);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(static_cast<StandInPage*>(page)->arg, 7);
    hub::PageFactory::refresh(hub::PageName("SomeLayer"), page);
    EXPECT_EQ(static_cast<StandInPage*>(page)->refreshes, 1);
    hub::PageFactory::add(hub::PageName("Throwing"),
                          [](int) -> engine::Node* { throw std::runtime_error("broken"); });
    // An exception from the maker stays inside make and becomes a null page and a log line.
    EXPECT_EQ(hub::PageFactory::make(hub::PageName("Throwing")), nullptr);
    EXPECT_TRUE(logs.contains("page Throwing could not be made"));
}

TEST_F(PageBaseTest, NumberedPicturesFallBackWhenTheFileIsMissing) {
    const std::string pictures = driver.writableDir() + "pictures/";
    std::filesystem::create_directories(pictures + "flag");
    // Three letters are enough, since only the file's presence decides, not whether it can be
    // decoded.
    std::ofstream(pictures + "flag/345.png") << "png";
    engine::FileUtils::getInstance()->addSearchPath(pictures);
    EXPECT_EQ(hub::flagPicture(345), "flag/345.png");
    EXPECT_EQ(hub::flagPicture(12), "flag/12.png");
    // Flags without a file, negative numbers included, fall back to 0, while heads fall back to
    // 444.
    EXPECT_EQ(hub::flagPicture(31), "flag/0.png");
    EXPECT_EQ(hub::flagPicture(-4), "flag/0.png");
    EXPECT_EQ(hub::headPicture(9999), "head/444.png");
    EXPECT_EQ(hub::headPicture(7), "head/7.png");
}
