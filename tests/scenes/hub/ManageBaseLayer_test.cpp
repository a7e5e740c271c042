#include "Classes/Util/PageKit/ManageBaseLayer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "Classes/Util/PageKit/HubWidgets.h"
#include "tests/scenes/hub/HubFixture.h"

class PageBaseTest : public HubTest {};

TEST_F(PageBaseTest, HighlightPositionsAndBackgroundSlides) {
    setClub();
    enterHub();
    StandInPage* page = StandInPage::create();
    hub()->addChild(page, 20, 250);
    EXPECT_FLOAT_EQ(page->getPositionX(), 720);
    engine::Node* highlight = driver.find({1000, 1006, 1010});
    const std::pair<int, float> cases[] = {{1011, 72},  {0, 72},     {1012, 216},
                                           {1013, 360}, {1014, 504}, {1015, 648}};
    for (const auto& c : cases) {
        page->setMenu(c.first);
        EXPECT_FLOAT_EQ(highlight->getPositionX(), c.second) << c.first;
        EXPECT_FLOAT_EQ(highlight->getPositionY(), 8);
    }

    engine::Node* home = hubChild(1001);
    page->setBg(1001);
    EXPECT_EQ(home->numberOfRunningActions(), 0u);
    page->setBg(1003);
    EXPECT_EQ(nowBg, 1003);
    driver.advance(0.25);
    EXPECT_FLOAT_EQ(home->getPositionX(), 360 - 720);
    EXPECT_FLOAT_EQ(hubChild(1003)->getPositionX(), 360);
}

TEST_F(PageBaseTest, ShowSlidesBothPagesAndMissingNodesAreLeftOut) {
    setClub();
    enterHub();
    StandInPage* page = StandInPage::create();
    hub()->addChild(page, 20, 250);
    engine::Node* home = hubChild(100);
    page->show(100);
    driver.advance(0.25);
    EXPECT_FLOAT_EQ(page->getPositionX(), 0);
    EXPECT_FLOAT_EQ(home->getPositionX(), -720);

    page->hideMenu();
    driver.advance(0.25);
    EXPECT_FLOAT_EQ(hubChild(1006)->getPositionX(), -720);
    page->showSetMenu(1014);
    driver.advance(0.25);
    EXPECT_FLOAT_EQ(hubChild(1006)->getPositionX(), 0);

    // A page tag, a background and the bar that are not there: the rest still happens.
    page->show(777);
    page->setBg(1009);
    EXPECT_EQ(nowBg, 1009);
    hubChild(1006)->removeFromParent();
    page->setMenu(1012);
    page->hideMenu();
    page->showMenu();
    driver.advance(0.25);
    EXPECT_FLOAT_EQ(page->getPositionX(), 0);

    // Outside the hub nothing is there at all.
    driver.run(engine::Scene::create());
    StandInPage* alone = StandInPage::create();
    driver.scene()->addChild(alone);
    alone->show(100);
    alone->setBg(1002);
    alone->showSetMenu(1013);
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
    EXPECT_EQ(hub::PageFactory::make(hub::PageName("Throwing")), nullptr);
    EXPECT_TRUE(logs.contains("page Throwing could not be made"));
}

TEST_F(PageBaseTest, NumberedPicturesFallBackWhenTheFileIsMissing) {
    const std::string pictures = driver.writableDir() + "pictures/";
    std::filesystem::create_directories(pictures + "flag");
    std::ofstream(pictures + "flag/345.png") << "png";
    engine::FileUtils::getInstance()->addSearchPath(pictures);
    EXPECT_EQ(hub::flagPicture(345), "flag/345.png");
    EXPECT_EQ(hub::flagPicture(12), "flag/12.png");
    EXPECT_EQ(hub::flagPicture(31), "flag/0.png");
    EXPECT_EQ(hub::flagPicture(-4), "flag/0.png");
    EXPECT_EQ(hub::headPicture(9999), "head/444.png");
    EXPECT_EQ(hub::headPicture(7), "head/7.png");
}
