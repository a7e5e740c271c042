// The weekly report: asked for on the club page's show once per launch, each issue shown once per
// account and kind, the blocker while the request runs, its rows, and its close after the finger.
#include "club/WeeklyReportLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PopupParts.h"
#include "club/ClubMainLayer.h"
#include "tests/support/ScenePicture.h"
#include "tests/support/TabPageFixture.h"
#include "tests/support/TestPaths.h"

namespace {

using tabtest::TabPageTest;

// A 1 x 1 PNG picture.
const char kPng[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06"
    "\x00"
    "\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0b\x49\x44\x41\x54\x78\x9c\x63\xf8\x0f\x04\x00\x09\xfb\x03\xfd\xfb"
    "\x5e"
    "\x6b\x2b\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";

class WeeklyReportTest : public TabPageTest {
protected:
    void SetUp() override {
        TabPageTest::SetUp();
        ConfigDao::setString("uuid", "u1");
        engine::UserDefault::getInstance()->setIntegerForKey("readWeeklyReports", 0);
        status["scoutTtl"] = 100;  // no background "s016"
        page = addPage(ClubMainLayer::create(), hub::kClubPage);
    }
    void providePicture() {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        ASSERT_TRUE(files->writeFile(dir + "newspaper.png", std::string(kPng, sizeof kPng - 1)));
        files->addSearchPath(dir);
    }
    static Json::Value report(int issue, int kind, int rows = 5) {
        Json::Value r;
        r["i"] = issue;
        r["t"] = kind;
        Json::Value content(Json::objectValue);
        for (int i = 1; i <= rows; ++i) content[std::to_string(i)] = "Club" + std::to_string(i) + ",3,4,0";
        r["content"] = content;
        return r;
    }
    void answerReport(const Json::Value& r) {
        Json::Value body;
        body["ret"] = 0;
        body["report"] = r;
        server->replyOnceTo("a014", testsupport::replies::whole(testsupport::replies::line("a014", body)));
    }
    // The club page shown over the page in front; true when a report went up within 1.2 s.
    bool showPage() {
        page->show(nowLayer);
        nowLayer = hub::kClubPage;
        pass(1.2);
        return dynamic_cast<WeeklyReportLayer*>(driver.find({popup::kDialogTag})) != nullptr;
    }
    static int stored(const std::string& key) {
        return engine::UserDefault::getInstance()->getIntegerForKey(key, 0);
    }

    ClubMainLayer* page = nullptr;
};

TEST_F(WeeklyReportTest, EachIssueIsShownOncePerKind) {
    providePicture();
    answerReport(report(7, 2));
    page->show(hub::kHomePage);
    EXPECT_NE(driver.find({popup::kBlockerTag}), nullptr);  // the blocker while the request runs
    pass(1.2);
    EXPECT_EQ(driver.find({popup::kBlockerTag}), nullptr);
    ASSERT_NE(dynamic_cast<WeeklyReportLayer*>(driver.find({popup::kDialogTag})), nullptr);
    EXPECT_EQ(stored("u1pvpIssue"), 7);
    EXPECT_EQ(stored("readWeeklyReports"), 1);
    EXPECT_NE(driver.findByText("PVP周报"), nullptr);
    driver.find({popup::kDialogTag})->removeFromParent();

    // The same launch asks no more.
    EXPECT_FALSE(showPage());
    EXPECT_EQ(requestsOf("a014"), 1u);

    // A later launch with the same issue: asked, not shown.
    engine::UserDefault::getInstance()->setIntegerForKey("readWeeklyReports", 0);
    answerReport(report(7, 2));
    EXPECT_FALSE(showPage());
    EXPECT_EQ(requestsOf("a014"), 2u);

    // The league report of the same issue has its own marker.
    engine::UserDefault::getInstance()->setIntegerForKey("readWeeklyReports", 0);
    answerReport(report(7, 1));
    EXPECT_TRUE(showPage());
    EXPECT_NE(driver.findByText("PVE周报"), nullptr);
    EXPECT_EQ(stored("u1pveIssue"), 7);
    driver.find({popup::kDialogTag})->removeFromParent();

    // A later ranked issue is shown again.
    engine::UserDefault::getInstance()->setIntegerForKey("readWeeklyReports", 0);
    answerReport(report(8, 2));
    EXPECT_TRUE(showPage());
    EXPECT_EQ(stored("u1pvpIssue"), 8);
}

TEST_F(WeeklyReportTest, RefusedOrUnansweredRequestsAskAgainAtTheNextShow) {
    providePicture();
    server->replyOnceTo("a014", testsupport::replies::whole(testsupport::replies::retLine("a014", 1)));
    EXPECT_FALSE(showPage());
    EXPECT_EQ(stored("readWeeklyReports"), 0);
    EXPECT_EQ(driver.find({popup::kBlockerTag}), nullptr);

    // No reply: the single check after 1 s finds nothing, the blocker goes.
    EXPECT_FALSE(showPage());
    EXPECT_EQ(driver.find({popup::kBlockerTag}), nullptr);
    EXPECT_EQ(stored("readWeeklyReports"), 0);
    EXPECT_EQ(requestsOf("a014"), 2u);
}

TEST_F(WeeklyReportTest, MissingPictureShowsNothingButCountsTheIssue) {
    // A resource root without the shipped newspaper picture.
    engine::FileUtils::getInstance()->setResourceRoot(testsupport::makeTempDir("no-art"));
    answerReport(report(3, 1));
    EXPECT_FALSE(showPage());
    EXPECT_EQ(stored("u1pveIssue"), 3);
}

TEST_F(WeeklyReportTest, RowsAndClosing) {
    providePicture();
    status["report"] = report(2, 1, 3);
    auto* layer = WeeklyReportLayer::create();
    ASSERT_NE(layer, nullptr);
    driver.scene()->addChild(layer, 9000, popup::kDialogTag);
    EXPECT_NE(driver.findByText("  3胜"), nullptr);
    EXPECT_NE(driver.findByText("  4战"), nullptr);
    EXPECT_EQ(driver.findAllByText("75.00%").size(), 3u);
    EXPECT_EQ(driver.findAllByText("从缺").size(), 2u);
    EXPECT_NE(driver.findByText("5"), nullptr);

    // The finger comes after the zoom (2.41 s); taps close the report only 2 s after that.
    pass(2.5);
    ASSERT_NE(layer->getChildByTag(WeeklyReportLayer::kFingerTag), nullptr);
    driver.tapAt(engine::Point(100, 600));
    pass(0.1);
    EXPECT_EQ(driver.find({popup::kDialogTag}), layer);
    pass(2.0);
    driver.tapAt(engine::Point(100, 600));
    pass(0.1);
    EXPECT_EQ(driver.find({popup::kDialogTag}), nullptr);
}

// On the shipped newspaper after the zoom: every text lies on the paper and inside the frame, the
// title over the rows, and the paper carries no word of its own under the title.
TEST_F(WeeklyReportTest, TheReportFitsOnItsPaper) {
    Json::Value r = report(4, 1);
    r["content"]["1"] = "北岸流浪者,6,7,0";
    status["report"] = r;
    auto* layer = WeeklyReportLayer::create();
    ASSERT_NE(layer, nullptr);
    driver.scene()->addChild(layer, 9000, popup::kDialogTag);
    pass(0.5);
    engine::Node* paper = nullptr;
    for (engine::Node* child : layer->getChildren())
        if (child->getPictureName() == "newspaper.png") paper = child;
    ASSERT_NE(paper, nullptr);
    const engine::Rect sheet = paper->worldBoundingBox();
    EXPECT_NE(driver.findByText("85.71%"), nullptr);
    engine::Node* title = driver.findByText("PVE周报");
    ASSERT_NE(title, nullptr);
    const engine::Rect heading = title->worldBoundingBox();
    std::vector<engine::Node*> texts;
    for (engine::Node* child : paper->getChildren())
        if (!child->getDescriptionText().empty()) texts.push_back(child);
    ASSERT_EQ(texts.size(), 1u + 5 * 5);
    for (engine::Node* text : texts) {
        SCOPED_TRACE(text->getDescriptionText());
        const engine::Rect box = text->worldBoundingBox();
        EXPECT_GE(box.minX(), std::max(sheet.minX(), 0.0f));
        EXPECT_LE(box.maxX(), std::min(sheet.maxX(), 720.0f));
        EXPECT_GE(box.minY(), sheet.minY());
        EXPECT_LE(box.maxY(), sheet.maxY());
        if (text != title) {
            EXPECT_LE(box.maxY(), heading.minY());
        }
    }
    // The title is drawn on the light paper; without the texts the paper under it is plain: no
    // neighbouring pixels there differ as a letter's edges do.
    const engine::Rect area = testsupport::wholeUnits(heading);
    EXPECT_GT(testsupport::pixelsDrawnBy(title, area), 200);
    for (engine::Node* text : texts) text->setVisible(false);
    const render::Image bare = testsupport::scenePicture(area);
    ASSERT_GT(bare.width, 1);
    int light = 0, edges = 0;
    for (int y = 0; y < bare.height; ++y) {
        for (int x = 0; x < bare.width; ++x) {
            const engine::Color4B p = testsupport::pixelAt(bare, x + 0.5f, y + 0.5f);
            light += testsupport::isBright(p, 150);
            if (x == 0) continue;
            const engine::Color4B q = testsupport::pixelAt(bare, x - 0.5f, y + 0.5f);
            edges += std::abs(p.r - q.r) > 24 || std::abs(p.g - q.g) > 24 || std::abs(p.b - q.b) > 24;
        }
    }
    EXPECT_GT(light, bare.width * bare.height * 9 / 10);
    EXPECT_EQ(edges, 0);
    // Every text reads on the paper under it.
    const render::Image paperOnly = testsupport::scenePicture();
    for (engine::Node* text : texts) {
        SCOPED_TRACE(text->getDescriptionText());
        const engine::Color3B ink = text->getColor();
        EXPECT_EQ(testsupport::countPixels(
                      paperOnly, text->worldBoundingBox(),
                      [ink](engine::Color4B p) { return testsupport::contrastRatio(ink, p) < 4.5; }),
                  0);
    }
}

TEST(WeeklyReportRows, MalformedRowsAndNoGames) {
    Json::Value content(Json::objectValue);
    content["1"] = "Alpha,3,4,0";
    content["2"] = "Beta,3,4";
    content["3"] = 12;
    content["4"] = "Gamma,0,0,1";
    content["5"] = ",,Delta,,1,2,3";
    EXPECT_EQ(WeeklyReportLayer::rowTexts(1, content),
              (std::vector<std::string>{"1", "Alpha", "  3胜", "  4战", "75.00%"}));
    EXPECT_EQ(WeeklyReportLayer::rowTexts(2, content), (std::vector<std::string>{"2", "从缺"}));
    EXPECT_EQ(WeeklyReportLayer::rowTexts(3, content), (std::vector<std::string>{"3", "从缺"}));
    EXPECT_EQ(WeeklyReportLayer::rowTexts(4, content)[4], "--");
    EXPECT_EQ(WeeklyReportLayer::rowTexts(5, content)[1], "Delta");
    EXPECT_EQ(WeeklyReportLayer::rowTexts(1, Json::Value()), (std::vector<std::string>{"1", "从缺"}));
    EXPECT_EQ(splitByDelimiter(",a,,b,", ","), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(splitByDelimiter("", ",").empty());
}

}  // namespace
