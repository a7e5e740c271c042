/*
 * Checks the schedule page with its two tabs, the fixtures and the league table. Rows are stored
 * through MatchupDao first and the page is opened afterwards, since it builds both lists from the
 * stored rows when it is made. The tests then read the rows' child nodes directly: their colours,
 * their order, their place on the screen and the pixels they draw. Switching tabs only changes
 * what is visible, so the table's rows can be read while the fixtures are in front.
 */
#include "scenes/hub/ManageScheduleLayer.h"

#include <gtest/gtest.h>

#include "Classes/Util/PageKit/HubTags.h"
#include "data/MatchupDao.h"
#include "platform/ui/Label.h"
#include "tests/scenes/hub/HubFixture.h"
#include "tests/support/ScenePicture.h"

namespace {

// The colours of a row's labels in child order.
std::vector<engine::Color3B> labelColours(ui::Widget* row) {
    // Looks at direct children only and skips what is not a label, so the background and the rules
    // of a row do not disturb the indexes.
    std::vector<engine::Color3B> colours;
    for (engine::Node* child : row->getChildren()) {
        if (auto* label = dynamic_cast<ui::Label*>(child)) colours.push_back(label->getColor());
    }
    return colours;
}

}  // namespace

class SchedulePageTest : public HubTest {
protected:
    void fixture(const std::string& enemy, int isHome, const std::string& result, int isWin) {
        Schedule s;
        s.enemy = enemy;
        s.isHome = isHome;
        s.result = result;
        s.isWin = isWin;
        MatchupDao::saveSchedule(&s);
    }
    void club(const std::string& team, int score, int win) {
        Scoreboard s;
        s.team = team;
        s.score = score;
        s.win = win;
        s.round = 3;
        MatchupDao::saveScoreboard(&s);
    }
    // Adds the page under its hub tag, which is how the close test can see that it is gone. Rows
    // saved after this call would not be in its lists.
    ManageScheduleLayer* open() {
        enterHub();
        ManageScheduleLayer* page = ManageScheduleLayer::create();
        hub()->addChild(page, hub::kDialogOnHubZ, hub::kSchedulePage);
        return page;
    }
};

TEST_F(SchedulePageTest, FixtureColoursFollowTheResult) {
    setClub();
    fixture("胜队", 1, "2:0", 1);
    fixture("平队", 0, "1:1", 2);
    fixture("负队", 1, "0:3", 3);
    // The colour comes from isWin and not from the score text: "x:x" is no score, but with isWin 1
    // it is green like a win.
    fixture("标记队", 0, "x:x", 1);
    fixture("未赛队", 1, "未赛", 0);
    ManageScheduleLayer* page = open();
    std::vector<ui::Widget*> rows = page->getScheduleList()->getItems();
    ASSERT_EQ(rows.size(), 5u);
    const engine::Color3B grey(150, 150, 150), white(255, 255, 255);
    // One colour for each of the first four rows: green for isWin 1, blue for 2, red for 3, and
    // green again for the marked row. Only the last label, the result, takes it; the other three
    // of a played row are grey.
    const engine::Color3B results[] = {{0, 255, 0}, {0, 0, 255}, {255, 0, 0}, {0, 255, 0}};
    for (int i = 0; i < 4; ++i) {
        std::vector<engine::Color3B> colours = labelColours(rows[i]);
        ASSERT_EQ(colours.size(), 4u);
        EXPECT_EQ(colours[0], grey);
        EXPECT_EQ(colours[1], grey);
        EXPECT_EQ(colours[2], grey);
        EXPECT_EQ(colours[3], results[i]) << i;
    }
    for (const engine::Color3B& c : labelColours(rows[4])) EXPECT_EQ(c, white);
    // The round is the row's place in the list counted from 1, so the fifth fixture saved is round
    // 5.
    EXPECT_NE(driver.findByText("第5轮", rows[4]), nullptr);
    EXPECT_NE(driver.findByText("主场", rows[4]), nullptr);
    EXPECT_NE(driver.findByText("客场", rows[3]), nullptr);
    EXPECT_NE(driver.findByText("未赛", rows[4]), nullptr);
}

TEST_F(SchedulePageTest, OwnClubRowIsYellowAndRanksFollowTheTableOrder) {
    setClub();
    // Saved out of order on purpose: the 12 points must move to the top. Of the two clubs with 9
    // points, the one with 3 wins stands before the own club with 2, which puts the own club
    // third.
    club("别队", 9, 3);
    club("测试俱乐部", 9, 2);
    club("强队", 12, 4);
    ManageScheduleLayer* page = open();
    page->showScoreboard();
    std::vector<ui::Widget*> rows = page->getScoreboardList()->getItems();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NE(driver.findByText("强队", rows[0]), nullptr);
    EXPECT_NE(driver.findByText("测试俱乐部", rows[2]), nullptr);
    EXPECT_NE(driver.findByText("3", rows[2]), nullptr);
    for (const engine::Color3B& c : labelColours(rows[2])) EXPECT_EQ(c, engine::Color3B(255, 255, 0));
    for (const engine::Color3B& c : labelColours(rows[0])) EXPECT_EQ(c, engine::Color3B(255, 255, 255));

    // The own row is found by the club's name, so a name that is not in the table leaves every row
    // white. The page is opened again because the colours are set when the rows are built.
    clubInfo["clubName"] = "不在表中";
    page->removeFromParent();
    page = open();
    for (ui::Widget* row : page->getScoreboardList()->getItems()) {
        for (const engine::Color3B& c : labelColours(row)) EXPECT_EQ(c, engine::Color3B(255, 255, 255));
    }
}

TEST_F(SchedulePageTest, TabsSwitchBackAndCloseRemovesThePage) {
    setClub();
    ManageScheduleLayer* page = open();
    EXPECT_TRUE(page->getScheduleList()->isVisible());
    EXPECT_FALSE(page->getScoreboardList()->isVisible());
    EXPECT_FALSE(page->getScoreboardHeader()->isVisible());
    // The button of the tab in front is hidden, so only the one leading to the other tab can be
    // pressed.
    EXPECT_FALSE(page->getScheduleButton()->isVisible());
    const size_t before = clicks();
    page->showScoreboard();
    EXPECT_EQ(page->getTitleImage()->getSpriteFrameName(), "scoreboard.png");
    EXPECT_TRUE(page->getScoreboardHeader()->isVisible());
    page->showSchedule();
    EXPECT_EQ(page->getTitleImage()->getSpriteFrameName(), "schedule.png");
    EXPECT_TRUE(page->getScheduleList()->isVisible());
    EXPECT_FALSE(page->getScoreboardList()->isVisible());
    EXPECT_TRUE(page->getScoreboardButton()->isVisible());
    EXPECT_FALSE(page->getScheduleButton()->isVisible());
    // Each of the two switches plays one click.
    EXPECT_EQ(clicks(), before + 2);
    driver.tapText("关闭");
    driver.frames(1);
    EXPECT_EQ(hubChild(hub::kSchedulePage), nullptr);
}

// A row's pieces come in drawing order: background, the top rule on the first row only, the
// labels, then the rule along the bottom.
TEST_F(SchedulePageTest, RowPiecesComeInDrawingOrder) {
    setClub();
    fixture("甲队", 1, "未赛", 0);
    fixture("乙队", 0, "未赛", 0);
    club("甲队", 3, 1);
    ManageScheduleLayer* page = open();
    // Writes a row as a string with one letter per child: L for a label, T or B for a rule, P for
    // any other picture. Both rules use the same image, and the anchor tells them apart: the top
    // one hangs from its upper edge, y = 1.
    auto pieces = [](ui::Widget* row) {
        std::string order;
        for (engine::Node* child : row->getChildren()) {
            if (dynamic_cast<ui::Label*>(child)) {
                order += "L";
            } else if (child->getPictureName() == "line_blue.png") {
                order += child->getAnchorPoint().y == 1 ? "T" : "B";
            } else {
                order += "P";
            }
        }
        return order;
    };
    std::vector<ui::Widget*> fixtures = page->getScheduleList()->getItems();
    ASSERT_EQ(fixtures.size(), 2u);
    // A fixture row has four labels and a table row seven. Only the first row has a T; in later
    // rows the bottom rule of the row above already draws that line.
    EXPECT_EQ(pieces(fixtures[0]), "PTLLLLB");
    EXPECT_EQ(pieces(fixtures[1]), "PLLLLB");
    std::vector<ui::Widget*> table = page->getScoreboardList()->getItems();
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(pieces(table[0]), "PTLLLLLLLB");
}

// The column headings stand above the table: the first row (here the own club's, in yellow) starts
// under them, and nothing of the list is drawn over them.
TEST_F(SchedulePageTest, TableRowsStartUnderTheColumnHeadings) {
    setClub();
    club("测试俱乐部", 12, 4);
    club("别队", 9, 3);
    ManageScheduleLayer* page = open();
    driver.frames(1);
    page->showScoreboard();
    std::vector<ui::Widget*> rows = page->getScoreboardList()->getItems();
    ASSERT_EQ(rows.size(), 2u);
    // The headings and the rows have different parents, so their boxes can only be compared in
    // world coordinates. There y grows upwards: a heading is above the row when its lowest y is at
    // least the row's highest.
    const engine::Rect first = rows[0]->worldBoundingBox();
    // Without headings the loop would check nothing and the test would pass.
    ASSERT_FALSE(page->getScoreboardHeader()->getChildren().empty());
    for (engine::Node* heading : page->getScoreboardHeader()->getChildren()) {
        auto* label = dynamic_cast<ui::Label*>(heading);
        ASSERT_NE(label, nullptr);
        SCOPED_TRACE(label->getString());
        const engine::Rect box = label->worldBoundingBox();
        EXPECT_GE(box.minY(), first.maxY());
        EXPECT_GE(box.minY(), page->getScoreboardList()->worldBoundingBox().maxY());
        // The heading is drawn, and the list draws nothing where it stands.
        const engine::Rect area = testsupport::wholeUnits(box);
        // Shows that the heading really puts pixels in this area. Otherwise finding none from the
        // list there would prove little.
        EXPECT_GT(testsupport::pixelsDrawnBy(label, area), 60);
        EXPECT_EQ(testsupport::pixelsDrawnBy(page->getScoreboardList(), area), 0);
    }
}
