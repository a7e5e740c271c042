// The road campaign's step page: how many rows a stage lists, each row's stars, cost, state mark,
// reward icons, lock and arrow, a touched step's checks and the pre-match dialog it opens, the
// remembered scroll offset, the elite group's progress, and the way back to the stage page.
#include "match/MatchupRoadStepLayer.h"

#include <gtest/gtest.h>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/QZLabelBMFont.h"
#include "data/RoadDao.h"
#include "match/MatchupRoadStageLayer.h"
#include "tests/match/MatchPageFixture.h"

namespace {

// Sets the road progress in the shared status data, opens the page over the hub, then reads the
// rows back as sprites and labels. Most parts of a row have no tag, so the helpers know them by
// picture name or exact position; a layout change in the page means changing those points here.
class StepPageTest : public matchpage::MatchPageTest {
protected:
    void SetUp() override {
        MatchPageTest::SetUp();
        // 30 points cover the costs met here (6, 8 and 10), so the shortage tip shows up just in
        // the tests that lower the value.
        clubInfo["actionPoint"] = 30;
    }

    // Replaces the whole roadInfo, the list of perfect games included, so entries must be appended
    // after this call and are lost at the next one. stage and step are the normal group's
    // progress, hstage and hstep the elite group's. Call it before open(), which shows the page
    // from this data.
    static void setRoad(int stage, int step, int hstage = 8, int hstep = 1) {
        Json::Value road(Json::objectValue);
        road["stage"] = stage;
        road["step"] = step;
        road["hstage"] = hstage;
        road["hstep"] = hstep;
        road["prefectGame"] = Json::arrayValue;
        status["roadInfo"] = road;
    }

    // The page as the stage page opens it: made, filled, shown over the stage page.
    MatchupRoadStepLayer* open(int stage) {
        MatchupRoadStepLayer* page = MatchupRoadStepLayer::create();
        page->setStage(stage);
        hubLayer()->addChild(page, 20, MatchupRoadStepLayer::kTag);
        page->show(hub::kHomePage);
        pass(0.3);
        return page;
    }
    // Looks the page up by tag on each call, so it gives null once the page is closed; the helpers
    // below need an open page.
    MatchupRoadStepLayer* page() const {
        return dynamic_cast<MatchupRoadStepLayer*>(hubChild(MatchupRoadStepLayer::kTag));
    }

    engine::Node* row(unsigned int i) const {
        // Asks the page, as the table's data source, and not the table itself. That way a row
        // scrolled out of view can be read as well; the table has cells just for the rows it
        // currently shows. Tags are a base plus the row index, so row 3 is kCellTag + 3.
        ui::TableViewCell* cell = page()->tableCellAtIndex(page()->getTable(), i);
        EXPECT_EQ(cell->getTag(), MatchupRoadStepLayer::kCellTag + static_cast<int>(i));
        return cell->getChildByTag(MatchupRoadStepLayer::kContainerTag + static_cast<int>(i));
    }
    // A copy of what the tests compare of one sprite. A value-initialised Part has an empty
    // picture and scale 0, so a check on a sprite that was not found fails instead of crashing.
    struct Part {
        std::string picture;
        engine::Point at;
        float scale;
    };
    // Lists the direct children in child order, which perfectCover() and the reward test rely on;
    // sprites nested deeper are not seen.
    static std::vector<Part> sprites(engine::Node* container) {
        std::vector<Part> parts;
        for (engine::Node* child : container->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child))
                parts.push_back({sprite->getPictureName(), sprite->getPosition(), sprite->getScale()});
        return parts;
    }
    static bool has(engine::Node* container, const std::string& picture) {
        for (const Part& p : sprites(container))
            if (p.picture == picture) return true;
        return false;
    }
    // The state mark is whatever sprite stands at (670, 30); an empty string means there is none.
    static std::string mark(engine::Node* container) {
        for (const Part& p : sprites(container))
            if (p.at == engine::Point(670, 30)) return p.picture;
        return "";
    }
    // The cover over the perfect-game reward, with its scale.
    static Part perfectCover(engine::Node* container) {
        // Three sprites share the point (200, 72): background, reward icon and cover, added in
        // that order. The last one found is therefore the cover.
        std::vector<Part> over;
        for (const Part& p : sprites(container))
            if (p.at == engine::Point(200, 72)) over.push_back(p);
        return over.empty() ? Part{} : over.back();
    }
    // Gives the x positions in child order, so one comparison checks both the number of stars and
    // their places.
    static std::vector<float> starsAt(engine::Node* container, const std::string& picture) {
        std::vector<float> xs;
        for (const Part& p : sprites(container))
            if (p.picture == picture) xs.push_back(p.at.x);
        return xs;
    }
    // The order of the labels matters to the callers: index 0 is the opponent's name and index 3
    // the cost.
    static std::vector<std::string> texts(engine::Node* container) {
        std::vector<std::string> out;
        for (engine::Node* child : container->getChildren())
            if (auto* label = dynamic_cast<QZLabelBMFont*>(child)) out.push_back(label->getString());
        return out;
    }
    // A touch on row i as the table reports it (the row scrolled into view first when it is not).
    void touchRow(unsigned int i) {
        ui::TableView* table = page()->getTable();
        // An offset of minus the row's origin puts the row at the lower edge of the view: a row at
        // y 480 needs offset -480. This moves the list, so a test that compares offsets must touch
        // a row already in view.
        if (!table->cellAtIndex(i))
            table->setContentOffset(engine::Point(0, -table->rectForCellAtIndex(i).origin.y));
        ui::TableViewCell* cell = table->cellAtIndex(i);
        // An ASSERT in a helper leaves the helper but not the test, so the calling test goes on
        // after a failure here.
        ASSERT_NE(cell, nullptr);
        page()->tableCellTouched(table, cell);
    }
    // The opponent of stage 8's first step, as the preset names it.
    static std::string steps8First() { return RoadDao::getStep(8, 1)->name; }
    // Takes the dialog away without pressing its buttons, so that a later dialog() shows what the
    // next touch did.
    void closeDialog() {
        ASSERT_NE(hubChild(MatchupStartLayer::kTag), nullptr);
        hubChild(MatchupStartLayer::kTag)->removeFromParent();
    }
};

// For the stage in progress the page lists the step to play plus one locked step, at most the six
// there are: step 4 gives 5 rows, step 1 gives 2, steps 6 and 7 give 6. The lock appears just when
// that extra row exists.
TEST_F(StepPageTest, TheRowCountFollowsTheProgress) {
    struct Case {
        int stage, progressStage, progressStep;
        int rows;
        bool lock;
    };
    const Case cases[] = {
        {2, 3, 1, 6, false},  // a passed stage lists all its steps
        {3, 3, 4, 5, true},   // won steps, the step to play, the next one locked
        {3, 3, 6, 6, false},  // the last step to play: all listed, none locked
        {3, 3, 7, 6, false},  // beyond the last step: all played
        {3, 3, 1, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stage) + " at " + std::to_string(c.progressStage) + "/" +
                     std::to_string(c.progressStep));
        setRoad(c.progressStage, c.progressStep);
        MatchupRoadStepLayer* steps = open(c.stage);
        EXPECT_EQ(nowLayer, MatchupRoadStepLayer::kTag);
        ASSERT_EQ(steps->getRowCount(), c.rows);
        EXPECT_EQ(steps->numberOfCellsInTableView(steps->getTable()), static_cast<unsigned int>(c.rows));
        for (int i = 0; i < c.rows; ++i) {
            // The last row has no arrow to a next one and is lower, 205 against 240. Five rows
            // thus make 4 * 240 + 205 = 1165.
            const bool last = i + 1 == c.rows;
            EXPECT_EQ(steps->tableCellSizeForIndex(steps->getTable(), i),
                      engine::Size(720, last ? 205 : 240));
            engine::Node* r = row(i);
            EXPECT_EQ(has(r, "road_locked.png"), last && c.lock) << i;
            EXPECT_EQ(r->getChildByTag(MatchupRoadStepLayer::kArrowTag + i) != nullptr, !last) << i;
        }
        // The page has to go before the next round, since open() adds another one under the same
        // tag and page() finds pages by tag.
        steps->closeLayer();
    }
}

TEST_F(StepPageTest, TheFirstStepAndItsLockedSuccessor) {
    setRoad(1, 1);
    MatchupRoadStepLayer* steps = open(1);
    EXPECT_NE(driver.findByText("初出茅庐", steps), nullptr);
    ASSERT_EQ(steps->getRowCount(), 2);
    engine::Node* first = row(0);
    EXPECT_EQ(mark(first), "icon_road_new.png");
    // Pins the full label order: name, step number, cost caption, cost. The cost test below reads
    // index 3 on the strength of it.
    EXPECT_EQ(texts(first), (std::vector<std::string>{"钢铁竞技", "1", "消耗行动力：", "6"}));
    ASSERT_NE(first->getChildByTag(MatchupRoadStepLayer::kArrowTag), nullptr);
    engine::Node* second = row(1);
    // A locked step carries the same mark as the step to play; the lock picture is what tells them
    // apart.
    EXPECT_EQ(mark(second), "icon_road_new.png");
    EXPECT_TRUE(has(second, "road_locked.png"));
    EXPECT_EQ(texts(second)[0], "钢铁体育会");

    touchRow(1);
    EXPECT_EQ(noticeText(), "该关卡尚未解锁！");
    // The touch sets oldStage even though it is refused and no dialog opens.
    EXPECT_TRUE(status["oldStage"].asBool());
    EXPECT_EQ(dialog(), nullptr);
}

// A full star stands for two points of difficulty and a half star for an odd one left over. Stars
// start at x 270 and are 32 apart, so difficulty 5 gives full stars at 270 and 302 and a half one
// at 334.
TEST_F(StepPageTest, StarsByDifficulty) {
    // Progress at stage 8 makes stages 1 to 7 passed ones, so row 5, the sixth step, is listed in
    // each.
    setRoad(8, 1);
    struct Case {
        int stage;
        int difficulty;
        std::vector<float> full;
        std::vector<float> half;
    };
    // Step 6 of stages 1, 3, 5 and 7, and step 1 of stage 1.
    const Case cases[] = {
        {1, 4, {270, 302}, {}},
        {3, 5, {270, 302}, {334}},
        {5, 6, {270, 302, 334}, {}},
        {7, 7, {270, 302, 334}, {366}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        MatchupRoadStepLayer* steps = open(c.stage);
        ASSERT_EQ(steps->getRowCount(), 6);
        // Checks the preset first: if this fails, the step data changed and not the drawing of the
        // stars.
        ASSERT_EQ(steps->getSteps()[5].difficulty, c.difficulty);
        EXPECT_EQ(starsAt(row(5), "icon_road_star.png"), c.full);
        EXPECT_EQ(starsAt(row(5), "icon_road_star_half.png"), c.half);
        steps->closeLayer();
    }
    MatchupRoadStepLayer* steps = open(1);
    ASSERT_EQ(steps->getSteps()[0].difficulty, 1);
    EXPECT_TRUE(starsAt(row(0), "icon_road_star.png").empty());
    EXPECT_EQ(starsAt(row(0), "icon_road_star_half.png"), std::vector<float>{270});
}

TEST_F(StepPageTest, MarksAndThePerfectReward) {
    setRoad(3, 6);
    // A perfect game is kept as stage * 100 + step, so 305 is step 5 of stage 3. 102 belongs to
    // stage 1 and must leave step 2 of this page with the plain clean mark.
    status["roadInfo"]["prefectGame"].append(305);
    status["roadInfo"]["prefectGame"].append(102);
    // Entries that are not integers mark nothing.
    status["roadInfo"]["prefectGame"].append("303");
    // This value is whole but stored as a real number. JsonCpp's isInt() can accept such a value,
    // so a check built on it alone could mark step 4 as perfect.
    status["roadInfo"]["prefectGame"].append(304.0);
    open(3);
    const char* marks[] = {"icon_road_clean.png", "icon_road_clean.png",   "icon_road_clean.png",
                           "icon_road_clean.png", "icon_road_perfect.png", "icon_road_new.png"};
    for (unsigned int i = 0; i < 6; ++i) EXPECT_EQ(mark(row(i)), marks[i]) << i + 1;
    // The two covers differ in scale as well as picture: 0.7 for a reward already taken, 0.6 for
    // the mask over one still open.
    Part got = perfectCover(row(4));
    EXPECT_EQ(got.picture, "icon_got.png");
    EXPECT_FLOAT_EQ(got.scale, 0.7f);
    Part masked = perfectCover(row(3));
    EXPECT_EQ(masked.picture, "mask_road_perfect.png");
    EXPECT_FLOAT_EQ(masked.scale, 0.6f);
    // A perfect key of a step not played yet shows no win.
    setRoad(3, 4);
    status["roadInfo"]["prefectGame"].append(305);
    // Rows are built once per page, so changed progress is read from a page made anew.
    page()->closeLayer();
    open(3);
    EXPECT_EQ(mark(row(4)), "icon_road_new.png");
    EXPECT_EQ(perfectCover(row(4)).picture, "mask_road_perfect.png");
}

TEST_F(StepPageTest, RewardIconsAndTheCostOfTheStage) {
    // Puts the normal progress past stage 8, so that stage 1 lists all six steps, the sixth
    // included.
    setRoad(9, 1, 9, 3);
    open(1);
    // Stage 1: step 1 gold and gold, step 2 experience and experience, step 6 experience and coupons.
    struct Case {
        unsigned int row;
        const char* vip;
        const char* perfect;
    };
    const Case cases[] = {{0, "icon_money.png", "icon_money.png"},
                          {1, "icon_exp.png", "icon_exp.png"},
                          {5, "icon_exp.png", "icon_cash.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Collects everything at the two reward places, because the order counts too: background
        // first, then the icon, then the mask over it.
        std::vector<std::string> atVip, atPerfect;
        for (const Part& p : sprites(row(c.row))) {
            if (p.at == engine::Point(85, 72)) atVip.push_back(p.picture);
            if (p.at == engine::Point(200, 72)) atPerfect.push_back(p.picture);
        }
        EXPECT_EQ(atVip, (std::vector<std::string>{"icon_road_bg.png", c.vip, "mask_road_vip.png"}));
        EXPECT_EQ(atPerfect,
                  (std::vector<std::string>{"icon_road_bg.png", c.perfect, "mask_road_perfect.png"}));
    }
    page()->closeLayer();
    const struct {
        int stage;
        const char* cost;
    } costs[] = {{8, "10"}, {9, "8"}, {16, "10"}, {6, "8"}};
    // The cost goes by stage and drops back where the elite stages begin: stage 8 costs 10, stage
    // 9 costs 8, stage 16 costs 10 again.
    for (const auto& c : costs) {
        open(c.stage);
        EXPECT_EQ(texts(row(0))[3], c.cost) << c.stage;
        // texts() gives strings without their labels, so the label is searched again by its text
        // to reach its colour. The step number "1" cannot be taken for it, as the costs here are 8
        // and 10.
        QZLabelBMFont* cost = nullptr;
        for (engine::Node* child : row(0)->getChildren())
            if (auto* label = dynamic_cast<QZLabelBMFont*>(child); label && label->getString() == c.cost)
                cost = label;
        ASSERT_NE(cost, nullptr);
        EXPECT_EQ(cost->getColor(), engine::Color3B(0, 255, 0));
        page()->closeLayer();
    }
}

// Tries both sides of the limit at stage 8, which costs 10: with 9 points the touch ends in the
// purchase tip, with 10 it opens the dialog. A comparison that asked for more than the cost would
// fail the second half.
TEST_F(StepPageTest, ActionPointsEqualToTheCostAreEnough) {
    setRoad(8, 2);
    clubInfo["actionPoint"] = 9;
    open(8);
    pass(1.0);
    touchRow(0);
    EXPECT_EQ(tipText(), "行动力不足，前去购买？");
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(status["oldStage"].asBool());
    ASSERT_NE(lastTip(), nullptr);
    // Declining the purchase removes the tip and leaves the step page open.
    ASSERT_TRUE(driver.tap(lastTip()->getCancelButton()));
    EXPECT_TRUE(tips().empty());
    EXPECT_NE(page(), nullptr);

    clubInfo["actionPoint"] = 10;
    // Waits out the one-second touch window, so that this touch is judged by the points alone.
    pass(1.0);
    touchRow(0);
    EXPECT_TRUE(tips().empty());
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getMatchType(), 6);
    EXPECT_EQ(dialog()->getRoadStage(), 8);
    EXPECT_EQ(dialog()->getRoadStep(), 1);
    // Above the step page, which open() adds at 20.
    EXPECT_EQ(dialog()->getZOrder(), 100);
    // The dialog names the step's opponent.
    EXPECT_EQ(dialog()->getOpponentValue()->getString(), steps8First());
    // The step page stays below the dialog.
    EXPECT_NE(page(), nullptr);
}

// The window is 1000 ms from the last accepted touch. The touch at 999 ms is ignored and must not
// start a new window, or the one a millisecond later would be ignored too.
TEST_F(StepPageTest, OneTouchASecond) {
    setRoad(8, 2);
    open(8);
    touchRow(0);
    EXPECT_NE(dialog(), nullptr);
    closeDialog();
    advanceMs(999);
    touchRow(0);
    EXPECT_EQ(dialog(), nullptr);
    advanceMs(1);
    touchRow(0);
    EXPECT_NE(dialog(), nullptr);
}

// lastOffset is static, so it outlives the page and is shared by all stages. Touching a step
// already won stores it; touching the step to play, or going back, resets it to kNoOffset.
TEST_F(StepPageTest, TheOffsetIsRememberedForOlderStepsOnly) {
    setRoad(3, 6);
    MatchupRoadStepLayer* steps = open(2);
    ui::TableView* table = steps->getTable();
    // It opens at the top: the newest rows.
    EXPECT_EQ(table->getContentOffset(), table->minContainerOffset());
    table->setContentOffset(engine::Point(0, table->minContainerOffset().y + 300));
    const engine::Point scrolled = table->getContentOffset();
    // Row 1 must still be in view at this offset. Otherwise touchRow() would scroll the list and
    // the stored value would differ from the one noted above.
    touchRow(1);
    EXPECT_EQ(MatchupRoadStepLayer::lastOffset, scrolled);
    closeDialog();
    steps->closeLayer();

    // The page made again after the match comes back where it was, whatever the stage.
    steps = open(2);
    EXPECT_EQ(steps->getTable()->getContentOffset(), scrolled);
    steps->closeLayer();

    // The step to play next forgets the offset: the list comes back at its top end.
    MatchupRoadStepLayer* current = open(3);
    // The offset left by stage 2 fits stage 3 because both list six rows and so have the same
    // height, 5 * 240 + 205 = 1405.
    EXPECT_EQ(current->getTable()->getContentOffset(), scrolled);
    pass(1.0);
    // Row 5 is step 6, the step to play under this progress.
    touchRow(5);
    EXPECT_EQ(MatchupRoadStepLayer::lastOffset, MatchupRoadStepLayer::kNoOffset);
    closeDialog();
    current->closeLayer();
    current = open(3);
    EXPECT_EQ(current->getTable()->getContentOffset(), current->getTable()->minContainerOffset());

    // The back button forgets it too.
    pass(1.0);
    // An old step is touched first, so that there is a stored offset for the back button to
    // forget.
    touchRow(0);
    EXPECT_NE(MatchupRoadStepLayer::lastOffset, MatchupRoadStepLayer::kNoOffset);
    closeDialog();
    current->onClick(current->getChildByTag(MatchupRoadStepLayer::kBack));
    EXPECT_EQ(MatchupRoadStepLayer::lastOffset, MatchupRoadStepLayer::kNoOffset);
    auto* stages = dynamic_cast<MatchupRoadStageLayer*>(hubChild(MatchupRoadStageLayer::kTag));
    ASSERT_NE(stages, nullptr);
    stages->closeLayer();
    MatchupRoadStepLayer* fresh = open(1);
    EXPECT_EQ(fresh->getTable()->getContentOffset(), fresh->getTable()->minContainerOffset());
}

TEST_F(StepPageTest, AShortTouchKeepsTheOffset) {
    setRoad(3, 6);
    // A recognisable value put in by hand. The touch below is refused for lack of points, and the
    // remembered place has to survive it.
    MatchupRoadStepLayer::lastOffset = engine::Point(0, -123);
    clubInfo["actionPoint"] = 1;
    open(2);
    touchRow(0);
    EXPECT_EQ(tipText(), "行动力不足，前去购买？");
    EXPECT_EQ(MatchupRoadStepLayer::lastOffset, engine::Point(0, -123));
}

// Normal progress stands at stage 1, step 1, and must not count here. Stage 9 goes by hstage 9 and
// hstep 3: two steps won, the third to play and the fourth locked, which makes 4 rows.
TEST_F(StepPageTest, AnEliteStageReadsTheEliteProgressAndGoesBackToTheEliteTab) {
    setRoad(1, 1, 9, 3);
    MatchupRoadStepLayer* steps = open(9);
    EXPECT_EQ(steps->getRowCount(), 4);
    EXPECT_EQ(mark(row(0)), "icon_road_clean.png");
    EXPECT_EQ(mark(row(1)), "icon_road_clean.png");
    EXPECT_EQ(mark(row(2)), "icon_road_new.png");
    EXPECT_FALSE(has(row(2), "road_locked.png"));
    EXPECT_TRUE(has(row(3), "road_locked.png"));
    pass(1.0);
    touchRow(3);
    EXPECT_EQ(noticeText(), "该关卡尚未解锁！");
    closeTips();
    // Taken just before the tap, so that the comparison counts the back button's own click sound.
    const size_t sounds = clicks();
    // The back button has no click window.
    ASSERT_TRUE(driver.tap(steps->getChildByTag(MatchupRoadStepLayer::kBack)));
    EXPECT_EQ(clicks(), sounds + 1);
    EXPECT_EQ(page(), nullptr);
    auto* stages = dynamic_cast<MatchupRoadStageLayer*>(hubChild(MatchupRoadStageLayer::kTag));
    ASSERT_NE(stages, nullptr);
    EXPECT_TRUE(stages->isEliteShown());
    EXPECT_EQ(stages->getZOrder(), 20);
    EXPECT_EQ(nowLayer, MatchupRoadStageLayer::kTag);
    pass(0.3);
    EXPECT_EQ(stages->getPosition(), engine::Point(0, 0));
}

// Elite progress is far ahead at stage 12, yet leaving stage 3 shows the normal tab: the tab
// follows the stage that was open, not the progress.
TEST_F(StepPageTest, ANormalStageGoesBackToTheNormalTab) {
    setRoad(3, 2, 12, 1);
    MatchupRoadStepLayer* steps = open(3);
    steps->onClick(steps->getChildByTag(MatchupRoadStepLayer::kBack));
    auto* stages = dynamic_cast<MatchupRoadStageLayer*>(hubChild(MatchupRoadStageLayer::kTag));
    ASSERT_NE(stages, nullptr);
    EXPECT_FALSE(stages->isEliteShown());
}

// Stage 17 has no steps in the preset. The page must still create its table, with no rows in it,
// and offer the way back.
TEST_F(StepPageTest, AStageWithoutRowsShowsTitleAndBackOnly) {
    setRoad(3, 2);
    MatchupRoadStepLayer* steps = open(17);
    EXPECT_EQ(steps->getRowCount(), 0);
    EXPECT_TRUE(steps->getSteps().empty());
    ASSERT_NE(steps->getTable(), nullptr);
    EXPECT_NE(steps->getChildByTag(MatchupRoadStepLayer::kBack), nullptr);
}

TEST_F(StepPageTest, RowsAreBuiltOnceAndTheirArrowRunsAgain) {
    setRoad(2, 6);
    MatchupRoadStepLayer* steps = open(2);
    ui::TableViewCell* cell = steps->tableCellAtIndex(steps->getTable(), 0);
    engine::Node* arrow = cell->getChildByTag(MatchupRoadStepLayer::kContainerTag)
                              ->getChildByTag(MatchupRoadStepLayer::kArrowTag);
    ASSERT_NE(arrow, nullptr);
    // Stopping the arrow by hand means the action counted at the end must come from the second
    // request for the same row.
    arrow->stopAllActions();
    // Counted after the first request, so any growth would mean that the second one built the row
    // again.
    const size_t cached = steps->cachedRowCount();
    EXPECT_EQ(steps->tableCellAtIndex(steps->getTable(), 0), cell);
    EXPECT_EQ(steps->cachedRowCount(), cached);
    EXPECT_EQ(arrow->numberOfRunningActions(), 1u);
}

}  // namespace
