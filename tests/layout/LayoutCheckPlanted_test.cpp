// The layout check on tiny scenes with one planted fault each: it reports the fault, naming the
// node and the rule, and a clean scene gives nothing.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "tests/layout/LayoutCheck.h"
#include "tests/support/ScreenDriver.h"

using namespace engine;

namespace {

// Fixture whose scene is built piece by piece in the test body and only put on screen by run(), so
// every node has to be added before run() or expectOne() is called. The tags given to the nodes
// are what the expected paths are made of: a label tagged 4 inside a panel tagged 3 is reported as
// "3/4".
class PlantedTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        // Opaque and below z 0, so white label text has a high-contrast ground and no test gets a
        // contrast finding it did not plant.
        scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255)), -1, 1);
    }
    LabelTTF* label(const std::string& text, float x, float y, int tag, Node* parent = nullptr) {
        LabelTTF* l = LabelTTF::create(text, "", 30);
        l->setPosition(x, y);
        (parent ? parent : scene)->addChild(l, 0, tag);
        return l;
    }
    std::vector<layoutcheck::Finding> run() {
        driver.run(scene);
        return layoutcheck::check("planted");
    }
    // The scene's one finding is the rule at the node; its message is printed for the record.
    void expectOne(const char* path, const char* rule) {
        const auto findings = run();
        // Must stop here on a wrong count, since the lines below index findings[0].
        ASSERT_EQ(findings.size(), 1u) << layoutcheck::report(findings);
        EXPECT_EQ(findings[0].path, path);
        EXPECT_EQ(findings[0].rule, rule);
        std::printf("planted %s: %s\n", rule, findings[0].message.c_str());
    }
    testsupport::ScreenDriver driver;
    Scene* scene = nullptr;
};

}  // namespace

TEST_F(PlantedTest, ACleanSceneHasNoFinding) {
    label("积分榜", 360, 900, 2);
    label("球员名单", 360, 600, 3);
    const auto findings = run();
    EXPECT_TRUE(findings.empty()) << layoutcheck::report(findings);
}

TEST_F(PlantedTest, Overlap) {
    // At font size 30 the centres are only 20 apart across and 10 apart in height, so the glyphs
    // collide. The finding names the label drawn later, 3.
    label("积分榜第一", 360, 600, 2);
    label("球员名单", 380, 610, 3);
    expectOne("3", "overlap");
}

TEST_F(PlantedTest, CutByTheFrame) {
    LabelTTF* l = label("分享赛果加为好友", 700, 600, 2);
    // Anchored at its left edge, the text starts at x = 700 with 20 units left before the frame
    // ends at 720, far less than its eight characters need.
    l->setAnchorPoint(Point(0, 0.5f));
    expectOne("2", "cut");
}

TEST_F(PlantedTest, LowContrast) {
    // Shares z -1 with the black backdrop but is added after it, so it covers it. White on this
    // grey is about 1.7:1 and fails; the black label is about 12.5:1 and passes.
    scene->addChild(LayerColor::create(Color4B(200, 200, 200, 255)), -1, 5);
    LabelTTF* l = label("点击继续", 360, 600, 2);
    l->setColor(Color3B(255, 255, 255));
    label("看得清", 360, 300, 3)->setColor(Color3B(0, 0, 0));
    expectOne("2", "contrast");
}

TEST_F(PlantedTest, TouchThroughAPage) {
    bool tapped = false;
    MenuItem* item = MenuItem::create([&](Ref*) { tapped = true; });
    item->setContentSize(Size(200, 100));
    item->setPosition(360, 600);
    Menu* menu = Menu::create(item);
    // With the menu at the origin, the item's position is also its scene position, directly under
    // the panel.
    menu->setPosition(0, 0);
    scene->addChild(menu, 0, 2);
    // A page over the item that draws a panel there but takes no touch.
    Layer* page = Layer::create();
    Sprite* panel = Sprite::create("beauty.png");
    panel->setPosition(360, 600);
    page->addChild(panel, 0, 1);
    scene->addChild(page, 1, 3);
    expectOne("2/-1", "touch");
    // The scene is still running after the check, so a real tap can confirm the finding.
    driver.tapAt(Point(360, 600));
    EXPECT_TRUE(tapped);  // what the check says a tap does
}

TEST_F(PlantedTest, TextOutsideItsLabelBoxAndItsPanel) {
    LabelTTF* boxed = label("一二三四五六七八九十一二三四五六七八九十", 360, 900, 2);
    // Twenty characters at size 30 wrap to several lines at width 200, while a height of 40 has
    // room for one.
    boxed->setDimensions(Size(200, 40));
    Sprite* panel = Sprite::create("beauty.png");
    panel->setScale(0.5f);
    panel->setPosition(360, 400);
    scene->addChild(panel, 0, 3);
    LabelTTF* inPanel = label("一二三四五六七八", 160, 280, 4, panel);
    // Cancels the panel's 0.5 scale, so the text draws at its normal size on a half-size panel.
    inPanel->setScale(2);
    const auto findings = run();
    ASSERT_EQ(findings.size(), 2u) << layoutcheck::report(findings);
    EXPECT_EQ(findings[0].path, "2");
    EXPECT_EQ(findings[0].rule, "box");
    EXPECT_EQ(findings[1].path, "3/4");
    EXPECT_EQ(findings[1].rule, "panel");
    std::printf("planted box: %s\nplanted panel: %s\n", findings[0].message.c_str(), findings[1].message.c_str());
}

TEST(ContrastRatio, FollowsTheWcagFormula) {
    struct Case {
        Color3B a, b;
        double ratio;
    };
    // The swapped black and white pair shows that argument order does not matter, and equal
    // colours give the minimum of 1. Red has luminance 0.2126, so against white it is 1.05 /
    // 0.2626, about 4.0.
    const Case cases[] = {{Color3B(255, 255, 255), Color3B(0, 0, 0), 21.0},
                          {Color3B(0, 0, 0), Color3B(255, 255, 255), 21.0},
                          {Color3B(128, 128, 128), Color3B(128, 128, 128), 1.0},
                          {Color3B(0x76, 0x76, 0x76), Color3B(255, 255, 255), 4.54},
                          {Color3B(255, 0, 0), Color3B(255, 255, 255), 4.0}};
    for (const Case& c : cases) EXPECT_NEAR(layoutcheck::contrastRatio(c.a, c.b), c.ratio, 0.01);
}
