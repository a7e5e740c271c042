// The credits and the guide: the six credit lines sliding in from alternating sides to x 360 in
// 0.5 s, again on a second visit; the guide's web view over the design rectangle, scaled to the
// frame, shown as soon as the page is built and removed by "返回", which makes the hub's top-bar area
// touchable again.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Classes/Util/PageKit/HubTags.h"
#include "platform/android/ActivityBridge.h"
#include "platform/engine/GLView.h"
#include "platform/engine/SpriteFrame.h"
#include "system/CreditsLayer.h"
#include "system/GuideLayer.h"
#include "system/SystemMainLayer.h"
#include "tests/support/ScenePicture.h"
#include "tests/support/TabPageFixture.h"
#include "tests/support/TestPaths.h"

namespace {

using android::JavaArg;
using android::RecordingActivity;
using tabtest::TabPageTest;

// Opens the system page, from which both the credits and the guide are reached by their buttons.
// Java calls go to a recording activity, whose list the tests read in place of a real web view.
class CreditsGuideTest : public TabPageTest {
protected:
    void SetUp() override {
        TabPageTest::SetUp();
        // The recorder is one shared instance, so calls left from another test would spoil the
        // counts.
        activity().reset();
        systemPage = addPage(SystemMainLayer::create(), hub::kSystemPage);
        systemPage->show(nowLayer);
        // Set after show(), which is given the page that was current until then.
        nowLayer = hub::kSystemPage;
        pass(1.1);  // past the page's debounce
    }
    void TearDown() override {
        activity().reset();
        TabPageTest::TearDown();
    }
    static RecordingActivity& activity() { return RecordingActivity::instance(); }
    // The cast relies on hubScene(), which adds this area as a layout; the result is not checked
    // for null.
    ui::Widget* topBarArea() const { return static_cast<ui::Widget*>(hubChild(hub::kTopBarAreaTag)); }
    // The credit line whose text begins with the role.
    engine::Node* creditLine(const std::string& role) const {
        engine::Node* page = hubChild(hub::kCreditsPage);
        if (!page) return nullptr;
        // A match at position 0 is a prefix test: the role opens the line and the names follow it.
        // Null when no child's text starts with the role.
        for (engine::Node* child : page->getChildren())
            if (child->getDescriptionText().rfind(role, 0) == 0) return child;
        return nullptr;
    }

    SystemMainLayer* systemPage = nullptr;
};

TEST_F(CreditsGuideTest, SixCreditLinesSlideInFromAlternatingSides) {
    struct Line {
        const char* role;
        float startX;
        float y;
    };
    const Line lines[] = {{"出品人：", 0, 848},   {"程　序：", 720, 752}, {"美　术：", 0, 656},
                          {"策　划：", 720, 555}, {"设　定：", 0, 454},   {"鸣　谢：", 720, 358}};
    // The second visit shows that the lines start from the sides again and do not stay at 360 from
    // the first.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        ASSERT_TRUE(driver.tapText("制作组"));
        ASSERT_NE(hubChild(hub::kCreditsPage), nullptr);
        for (const Line& line : lines) {
            engine::Node* node = creditLine(line.role);
            ASSERT_NE(node, nullptr) << line.role;
            // Read before any frame has run, so the line is still exactly at its starting side.
            EXPECT_FLOAT_EQ(node->getPositionX(), line.startX) << line.role;
            EXPECT_FLOAT_EQ(node->getPositionY(), line.y) << line.role;
            EXPECT_GT(node->getDescriptionText().size(), std::string(line.role).size()) << "names follow";
        }
        // 8 frames, about halfway through the slide. A line from 0 must then be strictly between 0
        // and 360, one from 720 strictly between 360 and 720; the min and max below serve both
        // directions.
        pass(0.25);
        for (const Line& line : lines) {
            const float x = creditLine(line.role)->getPositionX();
            EXPECT_GT(x, std::min(line.startX, 360.0f)) << line.role;
            EXPECT_LT(x, std::max(line.startX, 360.0f)) << line.role;
        }
        // 9 more frames make 17, about 0.57 s, so the 0.5 s slide is over and x can be compared
        // exactly.
        pass(0.3);
        for (const Line& line : lines)
            EXPECT_FLOAT_EQ(creditLine(line.role)->getPositionX(), 360) << line.role;
        // The thanks have a second row under the names of the first.
        const std::string thanks = creditLine("鸣　谢：")->getDescriptionText();
        // Four full-width spaces take the room of the four characters of the role, which puts the
        // second row under the first row's names.
        EXPECT_NE(thanks.find("\n　　　　"), std::string::npos);
        ASSERT_TRUE(driver.tapText("返回"));
        EXPECT_EQ(hubChild(hub::kCreditsPage), nullptr);
        pass(1.1);
    }
}

// The panel behind the credits and the guide stays under the title bar: the whole title shows, and
// the panel reaches down to where the guide's web view ends.
TEST_F(CreditsGuideTest, ThePanelLeavesTheTitleBarFree) {
    ASSERT_GT(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("title.plist"), 0);
    struct Page {
        const char* button;
        int tag;
        const char* title;
    };
    for (const Page& p :
         {Page{"制作组", 502, "title_credits.png"}, Page{"游戏攻略", 501, "title_guide.png"}}) {
        SCOPED_TRACE(p.button);
        ASSERT_TRUE(driver.tapText(p.button));
        // Lets the page finish sliding in, so that the boxes below are measured at rest.
        pass(0.6);
        engine::Node* page = hubChild(p.tag);
        ASSERT_NE(page, nullptr);
        engine::Node *bar = nullptr, *title = nullptr, *panel = nullptr;
        for (engine::Node* child : page->getChildren()) {
            // The bar, title and panel are told apart by their picture names among the page's
            // direct children.
            const std::string picture = child->getPictureName();
            if (picture == "bg_title.png") bar = child;
            if (picture == p.title) title = child;
            if (picture == "bg_intro.png") panel = child;
        }
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(title, nullptr);
        ASSERT_NE(panel, nullptr);
        const engine::Rect under = panel->worldBoundingBox();
        EXPECT_LE(under.maxY(), bar->worldBoundingBox().minY());
        EXPECT_LE(under.maxY(), title->worldBoundingBox().minY());
        // Scene y grows upwards while the web view's top is measured downwards, so its lower edge
        // is at 1200 - 280 - 760 = 160. The panel has to reach that or lower.
        EXPECT_LE(under.minY(), 1200 - 280 - 760);  // the guide's web view: top 280, 760 high
        const engine::Rect area = testsupport::wholeUnits(title->worldBoundingBox());
        // The boxes alone do not show what is covered, so pixels are counted as well: the title
        // must draw more than a quarter of its area, and the panel none of it.
        EXPECT_GT(testsupport::pixelsDrawnBy(title, area), area.size.width * area.size.height / 4);
        EXPECT_EQ(testsupport::pixelsDrawnBy(panel, area), 0);
        ASSERT_TRUE(driver.tapText("返回"));
        pass(1.1);
    }
}

TEST_F(CreditsGuideTest, GuideShowsTheLocalPageInTheWebViewAndRemovesItOnBack) {
    struct Frame {
        float width, height;
        std::vector<JavaArg> args;
    };
    const std::string url = "file:///android_asset/userguide.html";
    // Left, top, width and height come first. Each axis has its own scale: at 1080 x 1920 x grows
    // by 1.5 (30 to 45, 660 to 990) and y by 1.6 (280 to 448, 760 to 1216).
    const Frame frames[] = {{720, 1200, {30, 280, 660, 760, 0, url}},
                            {1080, 1920, {45, 448, 990, 1216, 0, url}}};
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.width);
        activity().reset();
        // Set before the tap, because the page works out the web view's rectangle as it is built.
        driver.director()->getOpenGLView()->setFrameSize(frame.width, frame.height);
        ASSERT_TRUE(driver.tapText("游戏攻略"));
        // Shown at once, while the page still slides in.
        const auto shown = activity().callsOf("displayWebView");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].args, frame.args);
        // The top-bar area takes no touches while the guide is open; "返回" must switch it on again,
        // as checked below.
        EXPECT_FALSE(topBarArea()->isTouchEnabled());
        EXPECT_TRUE(activity().callsOf("removeWebView").empty());
        pass(0.3);
        ASSERT_TRUE(driver.tapText("返回"));
        EXPECT_EQ(activity().callsOf("removeWebView").size(), 1u);
        EXPECT_EQ(hubChild(hub::kGuidePage), nullptr);
        EXPECT_TRUE(topBarArea()->isTouchEnabled());
        pass(0.3);
        // After the 0.3 s slide back, the system page and the menu bar must both rest at the
        // design origin.
        EXPECT_FLOAT_EQ(systemPage->getPositionX(), pointZ.x);
        EXPECT_FLOAT_EQ(hubChild(hub::kMenuBarTag)->getPositionX(), pointZ.x);
        // With the 0.3 s above this outlasts the debounce, so the next round's tap is accepted.
        pass(1.0);
    }
}

TEST_F(CreditsGuideTest, AGuidePageThatGoesWithoutBackTakesItsWebViewAlong) {
    ASSERT_TRUE(driver.tapText("游戏攻略"));
    ASSERT_EQ(activity().callsOf("displayWebView").size(), 1u);
    // Takes the page off without its button. The web view is not a node of the scene, so the page
    // has to have it removed on this way out too, and exactly once.
    hubChild(hub::kGuidePage)->removeFromParent();
    pass(0.1);
    EXPECT_EQ(activity().callsOf("removeWebView").size(), 1u);
}

TEST(GuidePage, IsAPlainLocalPageAmongTheAssets) {
    std::ifstream in(testsupport::assetsDir() + "/userguide.html");
    ASSERT_TRUE(in.good());
    std::ostringstream text;
    text << in.rdbuf();
    // Searched as plain text, so a forbidden piece counts even inside an HTML comment. "//" also
    // catches addresses written without a scheme.
    const std::string page = text.str();
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(page.find("游戏攻略"), std::string::npos);
    // Nothing it shows or links comes from elsewhere.
    for (const char* outside : {"http:", "https:", "//", "<script", "src=", "href="})
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
}

}  // namespace
