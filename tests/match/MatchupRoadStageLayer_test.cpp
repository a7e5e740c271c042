// The road campaign's stage page: the two group lists cut from the progress, each row's state icon,
// conquer rate, lock and arrow, the tabs and their pauses, the first second without touches, a
// touched stage opening its steps, and the way back to the home page.
#include "match/MatchupRoadStageLayer.h"

#include <gtest/gtest.h>

#include <limits>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/QZLabelBMFont.h"
#include "app/JsonUtil.h"
#include "match/MatchupRoadStageList.h"
#include "match/MatchupRoadStepLayer.h"
#include "tests/match/MatchPageFixture.h"
#include "tests/support/Contrast.h"
#include "tests/support/ScenePicture.h"

namespace {

// Drives the stage page through the hub with a progress written into the shared `status`, then
// reads the result back from the rows, the tabs and the hub's children. A test first calls
// `setRoad`, then `open`, which adds the page and lets it slide in; the row helpers then ask the
// list for a row and sort its direct children into pictures and labels. `page()` looks the page up
// in the hub on every call, so it also tells whether the page has left. Time moves only through
// `pass` and `advanceMs`, and the touch and click pauses are checked against it.
class StagePageTest : public matchpage::MatchPageTest {
protected:
    void SetUp() override {
        MatchPageTest::SetUp();
        home = matchpage::StandInPage::create();
        home->setPosition(engine::Point(0, 0));
        hubLayer()->removeChildByTag(hub::kHomePage);
        hubLayer()->addChild(home, 20, hub::kHomePage);
    }

    // Replaces the whole `roadInfo`, so extra members such as `conquerRate` have to be set after
    // this call. The defaults, elite stage 8 at step 1, leave the elite group closed: its tab
    // opens from `hstage` 9.
    static void setRoad(int stage, int step, int hstage = 8, int hstep = 1) {
        Json::Value road(Json::objectValue);
        road["ret"] = 0;
        road["stage"] = stage;
        road["step"] = step;
        road["hstage"] = hstage;
        road["hstep"] = hstep;
        status["roadInfo"] = road;
    }

    // The 0.3 s let the slide from the home page end. They also count towards the first second in
    // which rows take no touch, so a test that taps a row has to wait about 0.7 s more.
    MatchupRoadStageLayer* open() {
        MatchupRoadStageLayer* page = MatchupRoadStageLayer::create();
        hubLayer()->addChild(page, 20, MatchupRoadStageLayer::kTag);
        page->show(hub::kHomePage);
        pass(0.3);
        return page;
    }
    // Null once the page has left the hub. After a tap that leaves the page, use this and not the
    // pointer `open` returned.
    MatchupRoadStageLayer* page() const {
        return dynamic_cast<MatchupRoadStageLayer*>(hubChild(MatchupRoadStageLayer::kTag));
    }

    // Row i of a list: its container (built through the data source, as the table asks for it).
    static engine::Node* row(MatchupRoadStageList* list, ui::TableView* table, unsigned int i) {
        // Asks the list directly, so a row outside the view can be examined too. The cell and its
        // container each carry a base tag plus the row index, counted from 0: stage 3 is row 2 in
        // the normal list, stage 9 is row 0 in the elite list.
        ui::TableViewCell* cell = list->tableCellAtIndex(table, i);
        EXPECT_EQ(cell->getTag(), MatchupRoadStageList::kCellTag + static_cast<int>(i));
        return cell->getChildByTag(MatchupRoadStageList::kContainerTag + static_cast<int>(i));
    }
    engine::Node* normalRow(unsigned int i) const {
        return row(page()->getNormalList(), page()->getNormalTable(), i);
    }
    engine::Node* eliteRow(unsigned int i) const {
        return row(page()->getEliteList(), page()->getEliteTable(), i);
    }

    // Looks at direct children only, in child order; a sprite nested deeper in the row is not
    // seen.
    static std::vector<std::string> pictures(engine::Node* rowNode) {
        std::vector<std::string> names;
        for (engine::Node* child : rowNode->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child))
                names.push_back(sprite->getPictureName());
        return names;
    }
    static bool has(engine::Node* rowNode, const std::string& picture) {
        const std::vector<std::string> names = pictures(rowNode);
        return std::find(names.begin(), names.end(), picture) != names.end();
    }
    // The order matters to the callers: the stage name is the first label of a row and the conquer
    // rate the last, hence `[0]` and `back()` in the tests.
    static std::vector<std::string> texts(engine::Node* rowNode) {
        std::vector<std::string> out;
        for (engine::Node* child : rowNode->getChildren())
            if (auto* label = dynamic_cast<QZLabelBMFont*>(child)) out.push_back(label->getString());
        return out;
    }
    // Nine characters are the length of "icon_road", the start shared by the new, fight and clean
    // icons. The lock and arrow pictures begin with "road_" and so don't match. An empty result
    // means the row wears no state icon.
    static std::string state(engine::Node* rowNode) {
        for (const std::string& name : pictures(rowNode))
            if (name.compare(0, 9, "icon_road") == 0) return name;
        return "";
    }
    static std::vector<int> stagesOf(MatchupRoadStageList* list) {
        std::vector<int> stages;
        for (const RoadStep& s : list->getStages()) stages.push_back(s.stage);
        return stages;
    }
    // A failed ASSERT ends only this helper, not the test that called it. A true result means the
    // tap was delivered, not that the page acted on it: a tap in the first second returns true as
    // well.
    void tapRow(engine::Node* container) { ASSERT_TRUE(driver.tap(container)); }

    matchpage::StandInPage* home = nullptr;
};

// The list runs from the group's first stage to one past the current stage, so stage 1 gives 1 and
// 2. Row 0 is 240 high, 35 more than the locked row above it, and its arrow hangs from the top
// edge at y 240.
TEST_F(StagePageTest, TheFirstStageWithItsLockedNeighbour) {
    setRoad(1, 1);
    MatchupRoadStageLayer* stages = open();
    EXPECT_EQ(nowLayer, MatchupRoadStageLayer::kTag);
    EXPECT_EQ(stagesOf(stages->getNormalList()), (std::vector<int>{1, 2}));
    EXPECT_EQ(stages->getNormalList()->numberOfCellsInTableView(nullptr), 2u);
    EXPECT_EQ(stages->getNormalList()->tableCellSizeForIndex(nullptr, 0), engine::Size(720, 240));
    EXPECT_EQ(stages->getNormalList()->tableCellSizeForIndex(nullptr, 1), engine::Size(720, 205));

    engine::Node* first = normalRow(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getContentSize(), engine::Size(720, 240));
    EXPECT_EQ(state(first), "icon_road_new.png");
    EXPECT_EQ(texts(first), (std::vector<std::string>{"初出茅庐", "征服度 0.00％"}));
    EXPECT_TRUE(has(first, "road_stage_bg.png"));
    EXPECT_TRUE(has(first, "flag/0.png"));
    EXPECT_FALSE(has(first, "road_locked.png"));
    engine::Node* arrow = first->getChildByTag(MatchupRoadStageList::kArrowTag);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(static_cast<engine::Sprite*>(arrow)->getPictureName(), "road_arrow_1.png");
    EXPECT_EQ(arrow->getPosition(), engine::Point(360, 240));
    EXPECT_EQ(arrow->getAnchorPoint(), engine::Point(0.5f, 1));

    engine::Node* second = normalRow(1);
    EXPECT_EQ(second->getContentSize(), engine::Size(720, 205));
    EXPECT_EQ(state(second), "") << "a locked stage wears its lock, not the badge of a passed one";
    EXPECT_EQ(texts(second)[0], "小试牛刀");
    EXPECT_TRUE(has(second, "road_locked.png"));
    EXPECT_EQ(second->getChildByTag(MatchupRoadStageList::kArrowTag + 1), nullptr);

    // Together with the 0.3 s in `open` this makes 1.3 s, past the first second. Without it the
    // tap would be ignored and no notice would appear.
    pass(1.0);
    tapRow(second);
    EXPECT_EQ(noticeText(), "该关卡尚未解锁！");
    EXPECT_EQ(hubChild(MatchupRoadStepLayer::kTag), nullptr);
    EXPECT_NE(page(), nullptr);
}

TEST_F(StagePageTest, TheTabNamesReadOnTheTabStripUnderThem) {
    setRoad(1, 1);
    open();
    pass(0.5);
    // "普通难度" stands from (30, 920) down, four glyphs of 36: the strip under it carries no words of
    // its own and keeps a contrast of 4.5 to the white name.
    engine::Node* normal = driver.findByText("普通难度");
    ASSERT_NE(normal, nullptr);
    const engine::Rect glyphs(30, 886, 140, 32);
    // Makes sure the name really is drawn inside the rectangle. If the label moved, the contrast
    // below would be measured on a patch that no longer lies under the words.
    EXPECT_GT(testsupport::pixelsDrawnBy(normal, glyphs), 300);
    // Hidden for the picture, since the name's own white pixels would otherwise count as
    // background and spoil the contrast.
    normal->setVisible(false);
    const render::Image under = testsupport::scenePicture(glyphs);
    normal->setVisible(true);
    EXPECT_GE(testsupport::worstContrast(under, engine::Color3B(255, 255, 255)), 4.5);
}

// With stage 3 current, rows 0 and 1 are passed, row 2 is being fought and row 3 is the locked
// next stage. Every row with another above it has an arrow, the current one included, so only the
// top row goes without.
TEST_F(StagePageTest, PassedStagesFightingStageAndTheLockedOneOnTop) {
    setRoad(3, 4);
    MatchupRoadStageLayer* stages = open();
    EXPECT_EQ(stagesOf(stages->getNormalList()), (std::vector<int>{1, 2, 3, 4}));
    const char* icons[] = {"icon_road_clean.png", "icon_road_clean.png", "icon_road_fight.png", ""};
    for (unsigned int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(state(normalRow(i)), icons[i]);
        EXPECT_EQ(has(normalRow(i), "road_locked.png"), i == 3);
        EXPECT_EQ(
            normalRow(i)->getChildByTag(MatchupRoadStageList::kArrowTag + static_cast<int>(i)) != nullptr,
            i < 3);
    }
    ui::TableView* table = stages->getNormalTable();
    // The view covers y 130 to 840, above the back button centred at y 65 and below the tab names
    // that start at 920.
    EXPECT_EQ(table->getPosition(), engine::Point(0, 130));
    EXPECT_EQ(table->getViewSize(), engine::Size(720, 710));
}

// Stage 8 ends the normal group, so no locked ninth row follows and the current stage itself is on
// top. With row heights of 205 and 240, eight rows need at least 1640 against a view of 710, which
// is why row 0 can't be in view with row 7.
TEST_F(StagePageTest, TheLastNormalStageHasNeitherArrowNorLock) {
    setRoad(8, 2);
    MatchupRoadStageLayer* stages = open();
    EXPECT_EQ(stagesOf(stages->getNormalList()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    engine::Node* top = normalRow(7);
    EXPECT_FALSE(has(top, "road_locked.png"));
    EXPECT_EQ(top->getChildByTag(MatchupRoadStageList::kArrowTag + 7), nullptr);
    EXPECT_FALSE(has(top, "road_arrow_1.png"));
    EXPECT_EQ(state(top), "icon_road_fight.png");
    // Opened at the top, where the newest rows are: the last stage is in view, the first is not.
    ui::TableView* table = stages->getNormalTable();
    EXPECT_NE(table->cellAtIndex(7), nullptr);
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
}

// `hstage` 8 means the elite group hasn't begun. The tap comes only 0.3 s after the page was made
// and is still answered, so the first second's pause holds for the rows and not for the tabs.
TEST_F(StagePageTest, TheEliteTabWaitsForTheEliteGroup) {
    setRoad(8, 7, 8, 1);
    MatchupRoadStageLayer* stages = open();
    engine::Node* eliteTab = stages->getChildByTag(MatchupRoadStageLayer::kEliteTab);
    ASSERT_NE(eliteTab, nullptr);
    ASSERT_TRUE(driver.tap(eliteTab));
    EXPECT_EQ(noticeText(), "需完成西亚之路所有关卡后才可开启精英难度！");
    EXPECT_FALSE(stages->isEliteShown());
    EXPECT_TRUE(stages->getNormalTable()->isVisible());
    EXPECT_FALSE(stages->getEliteTable()->isVisible());
    EXPECT_EQ(stages->getTitleSprite()->getPictureName(), "road_title_nomal.png");

    // Called directly, `showElite` skips the check made on a click, so the closed group can be
    // looked at: one past stage 8 is 9, its only row, and locked.
    stages->showElite();
    EXPECT_TRUE(stages->isEliteShown());
    EXPECT_FALSE(stages->getNormalTable()->isVisible());
    EXPECT_TRUE(stages->getEliteTable()->isVisible());
    EXPECT_EQ(stages->getTitleSprite()->getPictureName(), "road_title_elite.png");
    EXPECT_EQ(stagesOf(stages->getEliteList()), std::vector<int>{9});
    EXPECT_TRUE(has(eliteRow(0), "road_locked.png"));
    EXPECT_EQ(state(eliteRow(0)), "");
}

// Elite rows count from stage 9, so row 7 is stage 16. As with stage 8 in the normal group, the
// list stops there and adds no locked seventeenth stage.
TEST_F(StagePageTest, AnOpenEliteGroupListsUpToStageSixteen) {
    setRoad(8, 7, 16, 3);
    MatchupRoadStageLayer* stages = open();
    ASSERT_TRUE(driver.tap(stages->getChildByTag(MatchupRoadStageLayer::kEliteTab)));
    EXPECT_TRUE(stages->isEliteShown());
    EXPECT_EQ(stagesOf(stages->getEliteList()), (std::vector<int>{9, 10, 11, 12, 13, 14, 15, 16}));
    engine::Node* top = eliteRow(7);
    EXPECT_FALSE(has(top, "road_locked.png"));
    EXPECT_EQ(state(top), "icon_road_fight.png");
    EXPECT_EQ(state(eliteRow(0)), "icon_road_clean.png");
}

// The keys are stage numbers as strings, so row i shows key i + 1. Numbers are held between 0 and
// 1, so 1.25 reads as 100.00％ and -0.2 as 0.00％. A missing entry, a string, a bool or an infinite
// value reads as 0, while the integer 1 counts as a number and gives 100.00％.
TEST_F(StagePageTest, ConquerRatesAsPercentages) {
    setRoad(8, 1);
    Json::Value rates(Json::objectValue);
    rates["1"] = 1.25;
    rates["2"] = 0.5;
    // "3" has no entry.
    rates["4"] = "0.5";
    rates["5"] = -0.2;
    rates["6"] = std::numeric_limits<double>::infinity();
    rates["7"] = true;
    rates["8"] = 1;
    status["roadInfo"]["conquerRate"] = rates;
    open();
    const char* shown[] = {"征服度 100.00％", "征服度 50.00％", "征服度 0.00％", "征服度 0.00％",
                           "征服度 0.00％",   "征服度 0.00％",  "征服度 0.00％", "征服度 100.00％"};
    for (unsigned int i = 0; i < 8; ++i) EXPECT_EQ(texts(normalRow(i)).back(), shown[i]) << i + 1;
    QZLabelBMFont* rate = nullptr;
    // No break on purpose: the last label found is the rate. Its anchor at the right end keeps
    // that end at x 680 however many digits the text has.
    for (engine::Node* child : normalRow(1)->getChildren())
        if (auto* label = dynamic_cast<QZLabelBMFont*>(child)) rate = label;
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->getAnchorPoint(), engine::Point(1, 0));
    EXPECT_EQ(rate->getPosition(), engine::Point(680, 32));
}

// An array of 0.75 would read as 75.00％ if it were looked up by position; it is ignored as a
// whole. The stage list is cut as usual, so bad rates don't disturb the progress beside them.
TEST_F(StagePageTest, ConquerRatesThatAreNotAnObjectReadAsNone) {
    setRoad(2, 1);
    Json::Value old(Json::arrayValue);
    for (int i = 0; i < 16; ++i) old.append(0.75);
    status["roadInfo"]["conquerRate"] = old;
    MatchupRoadStageLayer* stages = open();
    EXPECT_EQ(stagesOf(stages->getNormalList()), (std::vector<int>{1, 2, 3}));
    for (unsigned int i = 0; i < 3; ++i) EXPECT_EQ(texts(normalRow(i)).back(), "征服度 0.00％");
}

// Calls `onClick` directly, so no time passes between clicks except what `advanceMs` adds. The
// elite click right after the first one is accepted, which shows that a click on the front tab
// starts no pause.
TEST_F(StagePageTest, ClickPauses) {
    setRoad(8, 7, 9, 1);
    MatchupRoadStageLayer* stages = open();
    engine::Node* normalTab = stages->getChildByTag(MatchupRoadStageLayer::kNormalTab);
    engine::Node* eliteTab = stages->getChildByTag(MatchupRoadStageLayer::kEliteTab);
    size_t sounds = clicks();
    // The tab in front: the sound only.
    stages->onClick(normalTab);
    EXPECT_EQ(clicks(), ++sounds);
    EXPECT_FALSE(stages->isEliteShown());
    // An accepted switch, then 100 ms without clicks, silent ones included.
    stages->onClick(eliteTab);
    EXPECT_EQ(clicks(), ++sounds);
    EXPECT_TRUE(stages->isEliteShown());
    // At 99 ms both the tab and the back button are still dead and make no sound; one more
    // millisecond reaches 100 and the click counts.
    advanceMs(99);
    stages->onClick(normalTab);
    stages->onClick(stages->getChildByTag(MatchupRoadStageLayer::kBack));
    EXPECT_EQ(clicks(), sounds);
    EXPECT_TRUE(stages->isEliteShown());
    EXPECT_NE(page(), nullptr);
    advanceMs(1);
    stages->onClick(normalTab);
    EXPECT_EQ(clicks(), ++sounds);
    EXPECT_FALSE(stages->isEliteShown());
    EXPECT_EQ(stages->getTitleSprite()->getPictureName(), "road_title_nomal.png");

    // A refused elite click starts no pause.
    status["roadInfo"]["hstage"] = 8;
    // Lets the pause of the last accepted switch run out, so that the next click meets the closed
    // group and not the pause.
    advanceMs(100);
    stages->onClick(eliteTab);
    EXPECT_EQ(clicks(), ++sounds);
    EXPECT_EQ(noticeText(), "需完成西亚之路所有关卡后才可开启精英难度！");
    closeTips();
    // The click reads the progress afresh, so the open page accepts the elite tab as soon as
    // `hstage` is 9. No time has been added since the refusal.
    status["roadInfo"]["hstage"] = 9;
    stages->onClick(eliteTab);
    EXPECT_EQ(clicks(), ++sounds);
    EXPECT_TRUE(stages->isEliteShown());
}

TEST_F(StagePageTest, NoTouchInTheFirstSecondThenAStageOpensItsSteps) {
    setRoad(2, 3);
    MatchupRoadStageLayer* stages = open();
    // Takes the row the table itself holds, not one asked from the list, since the tap has to land
    // on what is on screen.
    engine::Node* second =
        stages->getNormalTable()->cellAtIndex(1)->getChildByTag(MatchupRoadStageList::kContainerTag + 1);
    ASSERT_NE(second, nullptr);
    pass(0.5);  // 0.8 s after the page was made
    tapRow(second);
    EXPECT_EQ(hubChild(MatchupRoadStepLayer::kTag), nullptr);
    EXPECT_TRUE(tips().empty());
    // 0.3 + 0.5 + 0.3 makes 1.1 s, just past the first second.
    pass(0.3);
    tapRow(second);
    auto* steps = dynamic_cast<MatchupRoadStepLayer*>(hubChild(MatchupRoadStepLayer::kTag));
    ASSERT_NE(steps, nullptr);
    EXPECT_EQ(steps->getStage(), 2);
    EXPECT_EQ(steps->getZOrder(), 20);
    // The stage page leaves and `nowLayer` changes at once, before the step page has finished
    // sliding in. `stages` must not be used from here on.
    EXPECT_EQ(page(), nullptr);
    EXPECT_EQ(nowLayer, MatchupRoadStepLayer::kTag);
    pass(0.3);
    EXPECT_EQ(steps->getPosition(), engine::Point(0, 0));
}

// While the stage page is open the tab bar stands one page width, 720, to the left. Going back
// shows the home page with this page's tag as the one it comes from, and the bar needs the 0.3 s
// slide to return to 0.
TEST_F(StagePageTest, BackBringsTheHomePageAndTheTabBar) {
    setRoad(1, 1);
    MatchupRoadStageLayer* stages = open();
    EXPECT_EQ(driver.find({hub::kHubLayerTag, hub::kMenuBarTag})->getPositionX(), -720);
    auto* back = dynamic_cast<ui::Button*>(stages->getChildByTag(MatchupRoadStageLayer::kBack));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getTitleText(), "返回");
    EXPECT_EQ(back->getZOrder(), 99);
    EXPECT_EQ(back->getPosition(), engine::Point(360, 65));
    const size_t sounds = clicks();
    ASSERT_TRUE(driver.tap(back));
    EXPECT_EQ(clicks(), sounds + 1);
    EXPECT_EQ(page(), nullptr);
    EXPECT_EQ(home->shows, std::vector<int>{MatchupRoadStageLayer::kTag});
    EXPECT_EQ(home->menuShows, 1);
    EXPECT_EQ(nowLayer, hub::kHomePage);
    pass(0.3);
    EXPECT_EQ(home->getPosition(), engine::Point(0, 0));
    EXPECT_EQ(driver.find({hub::kHubLayerTag, hub::kMenuBarTag})->getPositionX(), 0);
}

// Without a progress the current stage counts as 0, so one past it is stage 1, listed and locked,
// and the elite list stays empty.
TEST_F(StagePageTest, NoProgressListsTheFirstStageLocked) {
    status.removeMember("roadInfo");
    MatchupRoadStageLayer* stages = open();
    EXPECT_EQ(stagesOf(stages->getNormalList()), std::vector<int>{1});
    EXPECT_TRUE(stagesOf(stages->getEliteList()).empty());
    EXPECT_TRUE(has(normalRow(0), "road_locked.png"));
    EXPECT_EQ(state(normalRow(0)), "");
    // Reading a missing member through the non-const `operator[]` of `Json::Value` would add it as
    // null, so this catches a page that writes to `status` just by looking.
    EXPECT_FALSE(status.isMember("roadInfo"));
}

// The list normally reaches one past the current stage, and adding 1 to 2147483647 would overflow
// an int, so the number has to be limited first. The top row shows the passed icon, since the
// progress lies beyond the group's end.
TEST_F(StagePageTest, AHugeProgressListsEveryStageOfItsGroup) {
    // Beyond the end of int, at it, or far past the last stage: the whole group, every stage passed.
    for (const char* number : {"2147483647", "1e300", "2147483648", "9223372036854775808", "17"}) {
        SCOPED_TRACE(number);
        Json::Value road;
        // Parsed from text so that each number arrives in the type the JSON reader gives it; 1e300
        // and 9223372036854775808 fit no signed 64-bit integer.
        ASSERT_TRUE(json::parse(std::string("{\"ret\":0,\"stage\":") + number + ",\"step\":" + number +
                                    ",\"hstage\":" + number + ",\"hstep\":" + number + "}",
                                road));
        status["roadInfo"] = road;
        // Takes away the page of the previous round, as `page()` would otherwise find two children
        // with the same tag. In the first round there is nothing to remove.
        hubLayer()->removeChildByTag(MatchupRoadStageLayer::kTag);
        MatchupRoadStageLayer* stages = open();
        EXPECT_EQ(stagesOf(stages->getNormalList()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
        EXPECT_EQ(stagesOf(stages->getEliteList()), (std::vector<int>{9, 10, 11, 12, 13, 14, 15, 16}));
        EXPECT_EQ(state(normalRow(7)), "icon_road_clean.png");
        EXPECT_FALSE(has(normalRow(7), "road_locked.png"));
        ASSERT_TRUE(driver.tap(stages->getChildByTag(MatchupRoadStageLayer::kEliteTab)));
        EXPECT_TRUE(stages->isEliteShown());
        EXPECT_EQ(state(eliteRow(7)), "icon_road_clean.png");
    }
}

TEST_F(StagePageTest, ARowLeavingTheViewGetsItsArrowBack) {
    setRoad(8, 1);
    MatchupRoadStageLayer* stages = open();
    // Row 6, in view under the last stage.
    ui::TableViewCell* cell = stages->getNormalList()->tableCellAtIndex(stages->getNormalTable(), 6);
    EXPECT_EQ(stages->getNormalTable()->cellAtIndex(6), cell);
    engine::Node* arrow = cell->getChildByTag(MatchupRoadStageList::kContainerTag + 6)
                              ->getChildByTag(MatchupRoadStageList::kArrowTag + 6);
    ASSERT_NE(arrow, nullptr);
    auto* sprite = static_cast<engine::Sprite*>(arrow);
    // The arrow runs through its three frames, half a second each.
    EXPECT_EQ(sprite->getPictureName(), "road_arrow_1.png");
    // 0.6 s passes the first change at 0.5 s but not the second at 1.0 s. Even counted from the
    // page's opening, 0.3 s earlier, it makes 0.9 s and the same frame.
    pass(0.6);
    EXPECT_EQ(sprite->getPictureName(), "road_arrow_2.png");
    // Puts the arrow in the state of a row that has left the view: still there, but no longer
    // running.
    arrow->stopAllActions();
    EXPECT_EQ(arrow->numberOfRunningActions(), 0u);
    // The kept row is handed back as it is, with its arrow running again.
    const size_t cached = stages->getNormalList()->cachedRowCount();
    EXPECT_EQ(stages->getNormalList()->tableCellAtIndex(stages->getNormalTable(), 6), cell);
    EXPECT_EQ(stages->getNormalList()->cachedRowCount(), cached);
    // Exactly one action: the animation is started again, and not stacked on another.
    EXPECT_EQ(arrow->numberOfRunningActions(), 1u);
    pass(0.6);
    EXPECT_NE(sprite->getPictureName(), "road_arrow_1.png");
}

}  // namespace
