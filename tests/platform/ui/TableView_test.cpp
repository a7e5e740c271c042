/*
 * Tests a table that asks a data source for cells as rows come into view and takes them back as
 * they leave. Rows plays both data source and delegate, counting requests and logging touches,
 * while makeTable places the table in the scene and loads it. Tests then move the offset or
 * simulate touches and compare the shown rows, cell positions and log. Content y runs upwards from
 * the bottom, so a table at offset y shows content from -y to -y + 800.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Action.h"
#include "platform/ui/UI.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using engine::Point;
using engine::Size;
using ui::TableView;
using ui::TableViewCell;

// A data source and delegate with rows of given heights; cells are reused through dequeueCell, or
// kept in its own cache when `cache` is set (the way several screens keep their rows).
class Rows : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    explicit Rows(std::vector<float> heights) : heights(std::move(heights)) {}
    ~Rows() override {
        // Balances the retain made for each cell put into the cache.
        for (auto& entry : cached) entry.second->release();
    }
    Size tableCellSizeForIndex(TableView*, unsigned int idx) override { return Size(720, heights[idx]); }
    unsigned int numberOfCellsInTableView(TableView*) override {
        return static_cast<unsigned int>(heights.size());
    }
    // With the cache on, a row gets its own cell for good; otherwise a queued cell is taken if
    // there is one, and a new cell is made only as a last resort.
    TableViewCell* tableCellAtIndex(TableView* table, unsigned int idx) override {
        ++asked;
        if (cache) {
            auto it = cached.find(idx);
            if (it != cached.end()) return it->second;
        }
        // Cached mode must not dequeue: a recycled cell may still be stored for another row, and
        // two rows would then share it.
        TableViewCell* cell = cache ? nullptr : table->dequeueCell();
        if (cell) {
            ++reused;
        } else {
            cell = TableViewCell::create();
            ++created;
        }
        // A recycled cell still carries the tag of its former row, so the tag is written again on
        // each use.
        cell->setTag(static_cast<int>(idx));
        if (cache) {
            // This reference keeps the cell alive after the table removes it from the view.
            cell->retain();
            cached[idx] = cell;
        }
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override {
        log.push_back("touched " + std::to_string(cell->getIdx()));
    }
    void tableCellHighlight(TableView*, TableViewCell* cell) override {
        log.push_back("high " + std::to_string(cell->getIdx()));
    }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override {
        log.push_back("low " + std::to_string(cell->getIdx()));
    }
    void scrollViewDidScroll(ui::ScrollView*) override { ++scrolled; }

    std::vector<float> heights;
    // Set this before makeTable, whose reload already asks for the first cells.
    bool cache = false;
    std::map<unsigned int, TableViewCell*> cached;
    int asked = 0, created = 0, reused = 0, scrolled = 0;
    std::vector<std::string> log;
};

std::vector<unsigned int> shownRows(const TableView* table) {
    std::vector<unsigned int> out;
    for (TableViewCell* cell : table->getCellsInView()) out.push_back(cell->getIdx());
    return out;
}

class TableViewTest : public uitest::UiTest {
protected:
    // A 720 x 800 table with its lower-left corner at (0, 130), on a full-window page.
    TableView* makeTable(Rows* rows, ui::TableViewFillOrder order = ui::TableViewFillOrder::TopDown) {
        ui::Layout* page = ui::Layout::create();
        page->setContentSize(Size(720, 1200));
        page->setTouchEnabled(true);
        TableView* table = TableView::create(rows, Size(720, 800));
        table->setDelegate(rows);
        table->setVerticalFillOrder(order);
        table->setPosition(Point(0, 130));
        page->addChild(table);
        scene->addChild(page);
        table->reloadData();
        return table;
    }
};

TEST_F(TableViewTest, ReusesCellsThatLeaveTheView) {
    Rows rows(std::vector<float>(50, 200));
    TableView* table = makeTable(&rows);
    EXPECT_EQ(shownRows(table), (std::vector<unsigned int>{0, 1, 2, 3}));
    EXPECT_FLOAT_EQ(table->getContentOffset().y, 800 - 50 * 200) << "opens at the top";

    for (int step = 0; step < 40; ++step) {
        // Forty steps of one row each take the offset from -9200 to -1200, which shows content
        // 1200 to 2000, the span of rows 40 to 43.
        table->setContentOffset(Point(0, table->getContentOffset().y + 200));
    }
    EXPECT_EQ(shownRows(table), (std::vector<unsigned int>{40, 41, 42, 43}));
    // Four cells fill the view, which leaves room for two spares. At least 44 cells are requested
    // along the way, so with six made the other 38 or more are reused.
    EXPECT_LE(rows.created, 6) << "cells are recycled, not made per row";
    EXPECT_GT(rows.reused, 30);
    EXPECT_GT(rows.scrolled, 0);

    // The rectangles of the shown cells follow the rows.
    TableViewCell* cell = table->cellAtIndex(41);
    ASSERT_NE(cell, nullptr);
    // Positions are lower edges: row 41 has 42 rows down to and including itself, giving 10000 -
    // 8400 = 1600.
    EXPECT_FLOAT_EQ(cell->getPositionY(), 10000 - 42 * 200);
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
}

TEST_F(TableViewTest, BottomUpFillPutsRowZeroLowestAndOpensAtTheNewest) {
    Rows rows(std::vector<float>(10, 200));
    TableView* table = makeTable(&rows, ui::TableViewFillOrder::BottomUp);
    // Row i starts at i * 200 here, so the top 800 of the 2000 high content holds rows 6 to 9.
    EXPECT_EQ(shownRows(table), (std::vector<unsigned int>{6, 7, 8, 9}));
    EXPECT_FLOAT_EQ(table->cellAtIndex(9)->getPositionY(), 1800);
    table->setContentOffset(Point(0, 0));
    EXPECT_EQ(shownRows(table), (std::vector<unsigned int>{0, 1, 2, 3}));
    EXPECT_FLOAT_EQ(table->cellAtIndex(0)->getPositionY(), 0);

    // A short table stands at the top of the view, row 0 lowest.
    Rows few(std::vector<float>(3, 200));
    table->setDataSource(&few);
    // A new data source takes effect through the reload; the delegate is still the first Rows
    // object.
    table->reloadData();
    EXPECT_EQ(shownRows(table), (std::vector<unsigned int>{0, 1, 2}));
    // Three rows fill 600 of the 800, and the spare 200 goes below them: row 0 starts at 200 and
    // row 2 ends at 800.
    EXPECT_FLOAT_EQ(table->cellAtIndex(2)->getPositionY(), 600);
    EXPECT_FLOAT_EQ(table->cellAtIndex(0)->getPositionY(), 200);
    EXPECT_FLOAT_EQ(table->getContentOffset().y, 0);
}

TEST_F(TableViewTest, VariableHeightsAndOffsetClamping) {
    // Commentary-like rows: 40, 80, 120, ... high.
    std::vector<float> heights;
    float total = 0;
    for (int i = 0; i < 30; ++i) {
        // Heights repeat as 40, 80, 120, so thirty rows add up to 10 * 240 = 2400.
        heights.push_back(40.0f * static_cast<float>(1 + i % 3));
        total += heights.back();
    }
    Rows rows(heights);
    TableView* table = makeTable(&rows);
    EXPECT_FLOAT_EQ(table->getInnerContainerSize().height, total);
    EXPECT_EQ(table->rectForCellAtIndex(0).origin.y, total - 40);
    EXPECT_EQ(table->rectForCellAtIndex(2).origin.y, total - 40 - 80 - 120);

    table->setContentOffset(Point(0, 5000));
    EXPECT_FLOAT_EQ(table->getContentOffset().y, 0);
    table->setContentOffset(Point(0, -100000));
    // The lowest valid offset is 800 - 2400 = -1600, however far below it the request is.
    EXPECT_FLOAT_EQ(table->getContentOffset().y, 800 - total);
    // Every row overlapping the view is shown, and only those.
    table->setContentOffset(Point(0, -300));
    // At offset -300 the view covers content y 300 to 1100, the bounds checked here.
    for (unsigned int idx : shownRows(table)) {
        engine::Rect r = table->rectForCellAtIndex(idx);
        EXPECT_GT(r.maxY(), 300);
        EXPECT_LT(r.minY(), 1100);
    }
}

TEST_F(TableViewTest, CellsFromTheCallersCacheComeBackAndLoseTheirActionsWhenLeaving) {
    Rows rows(std::vector<float>(20, 200));
    rows.cache = true;
    TableView* table = makeTable(&rows);
    TableViewCell* first = table->cellAtIndex(0);
    ASSERT_NE(first, nullptr);
    // This action has no end of its own, so a count of zero later shows that the table stopped it
    // when the cell left.
    first->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 90)));
    EXPECT_EQ(first->numberOfRunningActions(), 1u);

    table->setContentOffset(Point(0, table->getContentOffset().y + 1000));  // row 0 leaves the view
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    // Reading the cell after it has left the view is possible because the cache holds a reference
    // to it.
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(first->numberOfRunningActions(), 0u);

    table->jumpToTop();
    EXPECT_EQ(table->cellAtIndex(0), first) << "the cached cell is shown again";
    EXPECT_EQ(first->getIdx(), 0u);
    // The view showed rows 0 to 3, then jumped straight to rows 5 to 8. Row 4 was skipped, and the
    // return to the top came from the cache, which leaves 8.
    EXPECT_EQ(rows.created, 8) << "one cell per row ever shown";
    for (unsigned int idx : shownRows(table))
        EXPECT_EQ(table->cellAtIndex(idx)->getTag(), static_cast<int>(idx));

    table->reloadData();
    // A reload also has to accept a cell it was already showing when the source hands it back.
    EXPECT_EQ(table->cellAtIndex(0), first);
}

TEST_F(TableViewTest, TapTouchesACellAndADragOnlyHighlightsIt) {
    Rows rows(std::vector<float>(10, 200));
    TableView* table = makeTable(&rows);
    // Row 1 spans world y 530 to 730 (the view shows world y 130 to 930).
    tap(Point(360, 630));
    // The highlight is removed before the touch is reported, so a handler for the tap sees the
    // cell back in its normal state.
    EXPECT_EQ(rows.log, (std::vector<std::string>{"high 1", "low 1", "touched 1"}));

    rows.log.clear();
    float before = table->getContentOffset().y;
    drag(Point(360, 630), Point(360, 730));
    // The scroll ends the highlight without a touched entry, and the offset follows the finger by
    // its full 100.
    EXPECT_EQ(rows.log, (std::vector<std::string>{"high 1", "low 1"}));
    EXPECT_FLOAT_EQ(table->getContentOffset().y, before + 100);
}

TEST_F(TableViewTest, WidgetsInsideCellsTakeTheTouchOnlyWhenTheyReact) {
    // Row 0 holds a container button without listeners and a "sign" button with a click listener.
    struct SignRows : Rows {
        using Rows::Rows;
        TableViewCell* tableCellAtIndex(TableView* table, unsigned int idx) override {
            TableViewCell* cell = Rows::tableCellAtIndex(table, idx);
            // Widgets are added only to a cell without children; a recycled cell already has its
            // set and would otherwise collect another.
            if (cell->getChildrenCount() == 0) {
                ui::Button* container = ui::Button::create();
                container->setContentSize(Size(720, 200));
                // With its anchor in the corner, the container covers the cell exactly from its
                // origin.
                container->setAnchorPoint(Point(0, 0));
                ui::Button* sign = ui::Button::create();
                sign->setContentSize(Size(100, 80));
                sign->setPosition(Point(640, 100));
                sign->addClickListener([this](ui::Widget*) { log.push_back("sign"); });
                container->addChild(sign);
                cell->addChild(container);
            }
            return cell;
        }
    } rows(std::vector<float>(10, 200));
    makeTable(&rows);
    // The sign button spans x 590 to 690, so this point hits the container alone. Having no
    // listener, it lets the touch through to the cell.
    tap(Point(200, 830));  // row 0, on the container
    EXPECT_EQ(rows.log, (std::vector<std::string>{"high 0", "low 0", "touched 0"}));
    rows.log.clear();
    tap(Point(640, 830));  // row 0, on the sign button
    // The sign button takes the whole touch, so the cell is not even highlighted.
    EXPECT_EQ(rows.log, (std::vector<std::string>{"sign"}));
}

TEST_F(TableViewTest, ReloadShowsTheTopAndAnimatedOffsetsArriveInVirtualTime) {
    Rows rows(std::vector<float>(10, 200));
    TableView* table = makeTable(&rows);
    const float top = 800 - 2000;
    // Moving to the bottom first makes the return to the top by reloadData observable.
    table->setContentOffset(Point(0, 0));
    table->reloadData();
    EXPECT_FLOAT_EQ(table->getContentOffset().y, top);

    table->setContentOffset(Point(0, -600), true);
    EXPECT_FLOAT_EQ(table->getContentOffset().y, top) << "an animated move starts at the next frame";
    driver->advance(0.1);
    // After 0.1 the table must be strictly between -1200 and -600; the curve in between is left
    // open.
    float halfway = table->getContentOffset().y;
    EXPECT_GT(halfway, top);
    EXPECT_LT(halfway, -600);
    // The move has to be complete after 0.3 in total. The cells are updated along the way, so
    // content 600 to 1400 shows rows 3 to 6.
    driver->advance(0.2);
    EXPECT_FLOAT_EQ(table->getContentOffset().y, -600);
    EXPECT_EQ(shownRows(table), (std::vector<unsigned int>{3, 4, 5, 6}));
}

TEST_F(TableViewTest, EmptyTableAndDequeueWithNothingQueued) {
    Rows rows({});
    TableView* table = makeTable(&rows);
    EXPECT_EQ(table->getNumberOfCells(), 0u);
    EXPECT_TRUE(shownRows(table).empty());
    // Null here is the case in which a data source has to create a cell itself.
    EXPECT_EQ(table->dequeueCell(), nullptr);
    // The point is inside the table but on no row, so the delegate must hear nothing.
    tap(Point(360, 500));
    EXPECT_TRUE(rows.log.empty());
}

}  // namespace
