// The plain table cell of the lists: reused by the table with its fixed children, refilled per row,
// and drawing nothing of its own.
#include "Classes/Util/CustomCell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/UI.h"
#include "tests/Classes/Util/PopupFixture.h"

namespace {

// Ties the label's creation to its later look-up by tag; both must use the same value.
constexpr int kNameTag = 7;

// Rows of 720 x 166 built the way the list screens build them.
class NameRows : public ui::TableViewDataSource {
public:
    explicit NameRows(int count) : count_(count) {}
    engine::Size cellSizeForTable(ui::TableView*) override { return engine::Size(720, 166); }
    unsigned int numberOfCellsInTableView(ui::TableView*) override {
        return static_cast<unsigned int>(count_);
    }
    // Only a new cell gets a label, while the text is set on every call. A reused cell still
    // carries the name of the row it showed before, and adding a label again would stack a second
    // one on it.
    ui::TableViewCell* tableCellAtIndex(ui::TableView* table, unsigned int idx) override {
        ui::TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = CustomCell::create();
            cell->addChild(engine::LabelTTF::create("", "fonts/font.ttf", 30), 1, kNameTag);
            ++made;
        }
        // The cast needs no check because the cells this table hands back were all made above,
        // with a LabelTTF under this tag.
        static_cast<engine::LabelTTF*>(cell->getChildByTag(kNameTag))
            ->setString("球员" + std::to_string(idx));
        return cell;
    }
    // Counts the cells created, not the rows asked for, which is how the reuse test measures
    // recycling.
    int made = 0;

private:
    int count_;
};

class CustomCellTest : public uikit::PopupTest {};

}  // namespace

TEST_F(CustomCellTest, IsAPlainTableCellWithNothingOfItsOwn) {
    CustomCell* cell = CustomCell::create();
    ASSERT_NE(cell, nullptr);
    EXPECT_NE(dynamic_cast<ui::TableViewCell*>(cell), nullptr);
    EXPECT_STREQ(cell->getTypeName(), "CustomCell");
    // A cell has no row until a table gives it one.
    EXPECT_EQ(cell->getIdx(), ui::TableViewCell::kInvalidIndex);
    EXPECT_EQ(cell->getChildrenCount(), 0u);
    EXPECT_EQ(cell->getDescriptionText(), "");
    EXPECT_EQ(cell->getPictureName(), "");
}

TEST_F(CustomCellTest, TheTableReusesItsCellsWithTheirChildren) {
    // 40 rows of 166 make a list 6640 high behind a view of 700. Such a view touches at most 6
    // rows, a strip of one, four whole ones and a strip of another, which gives the limit of 7
    // below.
    NameRows rows(40);
    ui::TableView* table = ui::TableView::create(&rows, engine::Size(720, 700));
    table->setVerticalFillOrder(ui::TableViewFillOrder::TopDown);
    scene->addChild(table);
    table->reloadData();
    // Moves one row height at a time, 30 x 166 = 4980 in all, less than the 6640 - 700 = 5940
    // there is to scroll.
    for (int step = 0; step < 30; ++step)
        table->setContentOffset(engine::Point(0, table->getContentOffset().y + 166));
    EXPECT_LE(rows.made, 7);  // the rows in view and one more, not one per row
    // Without this an empty view would let the loop below pass with nothing checked.
    ASSERT_FALSE(table->getCellsInView().empty());
    for (ui::TableViewCell* cell : table->getCellsInView()) {
        ASSERT_NE(dynamic_cast<CustomCell*>(cell), nullptr);
        EXPECT_EQ(cell->getChildrenCount(), 1u);
        auto* name = dynamic_cast<engine::LabelTTF*>(cell->getChildByTag(kNameTag));
        ASSERT_NE(name, nullptr);
        // The label must name the row the cell stands for now; a cell reused without a refill
        // would show an older number here.
        EXPECT_EQ(name->getString(), "球员" + std::to_string(cell->getIdx()));
    }
}

TEST_F(CustomCellTest, DrawsOnlyItsChildren) {
    const engine::Color4B clear(0, 0, 0, 0);
    const engine::Color4B green(0, 200, 0, 255);
    CustomCell* cell = CustomCell::create();
    cell->setContentSize(engine::Size(200, 100));
    // The panel is half as wide as the cell, so x = 50 falls on it and x = 150 on the bare cell.
    engine::LayerColor* panel = engine::LayerColor::create(green, 100, 100);
    cell->addChild(panel);

    render::RenderTexture texture(200, 100);
    // Starting from full transparency means that an alpha above 0 can only come from something
    // drawn.
    texture.beginWithClear(clear);
    texture.visit(cell);
    texture.end();
    const engine::Color4B inPanel = texture.pixelAtPoint(50, 50);
    const engine::Color4B beside = texture.pixelAtPoint(150, 50);
    EXPECT_EQ(inPanel.g, 200);
    EXPECT_EQ(inPanel.a, 255);
    EXPECT_EQ(beside.a, 0);  // the cell's own area stays as it was

    panel->removeFromParent();
    // A second texture, so that the panel's pixels from the first pass cannot be mistaken for the
    // cell's.
    render::RenderTexture bare(200, 100);
    bare.beginWithClear(clear);
    bare.visit(cell);
    bare.end();
    for (float x : {10.0f, 100.0f, 190.0f}) EXPECT_EQ(bare.pixelAtPoint(x, 50).a, 0) << x;
}
