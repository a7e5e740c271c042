/*
 * Lays out equal cells in rows inside the scroll view's inner container. The setters only store
 * values; reloadData() then sizes the container, asks the data source for each cell and places it,
 * so it must be called after creation and after a change of count, columns, cell size or source.
 */
#include "platform/ui/GridView.h"

#include <cmath>

namespace ui {

GridView* GridView::create(const engine::Size& viewSize) {
    GridView* grid = engine::finishCreate(new GridView(), [](GridView* g) { return g->init(); });
    if (!grid) return nullptr;
    grid->setDirection(ScrollDirection::Vertical);
    grid->setContentSize(viewSize);
    return grid;
}

GridView* GridView::create(const engine::Size& viewSize, const engine::Size& cellSize, unsigned int cellCount,
                           unsigned int columns, DataSource dataSource) {
    GridView* grid = create(viewSize);
    if (!grid) return nullptr;
    grid->setCellSize(cellSize);
    grid->setCountOfCell(cellCount);
    grid->setColumns(columns);
    grid->setDataSource(std::move(dataSource));
    return grid;
}

// Rows count down from the container's top while y grows upwards. With 3 columns, 100 x 50 cells
// and a container 200 high, index 4 is row 1, column 1, and its slot starts at (100, 100).
engine::Rect GridView::rectForCellAtIndex(unsigned int index) const {
    unsigned int row = index / columns_, column = index % columns_;
    float top = getInnerContainerSize().height - static_cast<float>(row) * cellSize_.height;
    return engine::Rect(static_cast<float>(column) * cellSize_.width, top - cellSize_.height, cellSize_.width,
                        cellSize_.height);
}

engine::Node* GridView::cellAtIndex(unsigned int index) const {
    return index < cells_.size() ? cells_[index].get() : nullptr;
}

void GridView::reloadData() {
    // These references keep the old cells alive after they leave the container, so each can be
    // offered to the data source for reuse.
    std::vector<engine::RefPtr<engine::Node>> previous = cells_;
    cells_.clear();
    for (auto& cell : previous) {
        if (cell && cell->getParent()) cell->removeFromParentAndCleanup(true);
    }
    // Rounds up so a part-filled last row gets its space: 7 cells in 3 columns give (7 + 2) / 3 =
    // 3 rows. The container is sized before the loop because the slots are measured from its
    // height.
    unsigned int rows = (count_ + columns_ - 1) / columns_;
    setInnerContainerSize(engine::Size(cellSize_.width * static_cast<float>(columns_),
                                       cellSize_.height * static_cast<float>(rows)));
    for (unsigned int i = 0; i < count_; ++i) {
        engine::Node* convert = i < previous.size() ? previous[i].get() : nullptr;
        engine::Node* cell = nullptr;
        if (dataSource_) guard("grid cell", [&] { cell = dataSource_(convert, i); });
        // A null cell is stored too, which leaves its slot empty and keeps vector positions equal
        // to cell indexes. Storing first also holds a reference while the cell is detached from an
        // old parent below.
        cells_.emplace_back(cell);
        if (!cell) continue;
        // A node can have only one parent, so a cell that still has one is detached before
        // addChild(). Passing false keeps its running actions and schedules.
        if (cell->getParent()) cell->removeFromParentAndCleanup(false);
        engine::Rect slot = rectForCellAtIndex(i);
        const engine::Size& size = cell->getContentSize();
        const engine::Point& anchor = cell->getAnchorPoint();
        // The cell's lower-left corner on the slot's (anchor and scale respected).
        engine::Point corner(slot.minX() + anchor.x * size.width * cell->getScaleX(),
                             slot.minY() + anchor.y * size.height * cell->getScaleY());
        cell->setPosition(cell->isIgnoreAnchorPointForPosition() ? slot.origin : corner);
        getInnerContainer()->addChild(cell);
    }
    jumpToTop();
}

void GridView::dragEnded(const engine::Point& at) {
    ScrollView::dragEnded(at);
    if (!autoRelocate_ || cellSize_.height <= 0) return;
    engine::Point offset = getContentOffset();
    float low = minContainerOffset().y;
    // Snaps to whole rows counted from the lowest offset. With rows 50 high, a lowest offset of
    // -120 and a drag ending at -57, 63 / 50 rounds to 1 and the grid settles at -70.
    float rows = std::round((offset.y - low) / cellSize_.height);
    setContentOffset(engine::Point(offset.x, low + rows * cellSize_.height));
}

}  // namespace ui
