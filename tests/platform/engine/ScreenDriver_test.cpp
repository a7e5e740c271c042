/*
 * Builds a small scene and checks how the driver finds nodes by a path of tags or by text, lists
 * the texts, taps, dumps the tree and counts frames.
 */
#include "tests/support/ScreenDriver.h"

#include <gtest/gtest.h>

using namespace engine;
using testsupport::ScreenDriver;

TEST(ScreenDriver, FindsByTagPathAndTextTapsAndDumps) {
    ScreenDriver driver;
    Scene* scene = Scene::create();
    Layer* hub = Layer::create();
    scene->addChild(hub, 0, 1000);
    Node* page = Node::create();
    hub->addChild(page, 20, 100);
    LabelTTF* title = LabelTTF::create("俱乐部", "fonts/font.ttf", 30);
    title->setPosition(360, 1100);
    page->addChild(title, 1, 2001);
    LabelTTF* hidden = LabelTTF::create("隐藏", "fonts/font.ttf", 30);
    hidden->setVisible(false);
    page->addChild(hidden);
    LabelTTF* below = LabelTTF::create("背景", "fonts/font.ttf", 30);
    page->addChild(below, -1);
    int taps = 0;
    auto* button =
        MenuItemLabel::create(LabelTTF::create("开始", "fonts/font.ttf", 40), [&](Ref*) { ++taps; });
    button->setPosition(0, -200);
    page->addChild(Menu::create({button}), 5);
    driver.run(scene);

    EXPECT_EQ(driver.find({1000, 100, 2001}), title);
    EXPECT_EQ(driver.find({1000, 999, 2001}), nullptr);
    EXPECT_EQ(driver.findByText("俱乐部"), title);
    EXPECT_EQ(driver.findByText("隐藏"), nullptr);
    EXPECT_EQ(driver.findByText("开始"), button);  // the item, before its own label
    // The order follows z, not insertion: the label at z -1 was added after the title but comes
    // first, and the button's menu stands at z 5. The hidden label is left out.
    EXPECT_EQ(driver.texts(), (std::vector<std::string>{"背景", "俱乐部", "开始"}));
    EXPECT_TRUE(driver.tapText("开始"));
    EXPECT_EQ(taps, 1);
    std::string dump = driver.dump();
    EXPECT_NE(dump.find("  Layer tag=1000 z=0"), std::string::npos) << dump;
    // The label has 3 characters at size 30, which gives a width of 90; the height of 36 is 1.2
    // times the size.
    EXPECT_NE(dump.find("      LabelTTF tag=2001 z=1 pos=(360,1100) size=(90,36) text=\"俱乐部\""),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("text=\"隐藏\" hidden"), std::string::npos) << dump;
    driver.advance(1.0);
    // One second is 30 frames; running the scene and tapping added none.
    EXPECT_EQ(driver.director()->getTotalFrames(), 30u);
}
