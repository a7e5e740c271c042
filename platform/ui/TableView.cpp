/*
 * Keeps only the rows in view as live nodes and recycles their cells as the content scrolls.
 * reloadData measures the rows into sizes_, starts_ and total_, and rectForCellAtIndex turns those
 * into positions. updateCells then compares the visible band with used_, moves departing cells to
 * freed_ and asks the data source for the rows that came in. The touch handlers hold the pressed
 * cell in touched_ and pair its highlight with an unhighlight.
 */
#include "platform/ui/TableView.h"

#include <algorithm>

namespace ui {

TableView* TableView::create(TableViewDataSource* dataSource, const engine::Size& viewSize) {
    TableView* table =
        engine::finishCreate(new TableView(), [&](TableView* t) { return t->initWithViewSize(viewSize); });
    // Attaching the source measures nothing: the table stays empty until reloadData runs.
    if (table) table->setDataSource(dataSource);
    return table;
}

bool TableView::initWithViewSize(const engine::Size& viewSize) {
    if (!ScrollView::init()) return false;
    setDirection(ScrollDirection::Vertical);
    setContentSize(viewSize);
    return true;
}

TableView::~TableView() = default;

void TableView::cleanup() {
    // The pressed cell is let go here without an unhighlight call to the delegate.
    touched_.reset();
    ScrollView::cleanup();
}

void TableView::setContentSize(const engine::Size& size) {
    ScrollView::setContentSize(size);
    // Row positions are counted from the inner container's height, which may change with the view.
    // Rows already shown must be moved here, because updateCells skips them.
    for (auto& entry : used_) entry.second->setPosition(rectForCellAtIndex(entry.first).origin);
    updateCells();
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(TableViewFillOrder order) {
    if (fillOrder_ == order) return;
    fillOrder_ = order;
    // With no rows measured there is nothing to lay out again; the next reloadData uses the new
    // order.
    if (!sizes_.empty()) reloadData();
}

// Turns a row's start into a y that grows upwards. With rows of 100, 50 and 150 in a container 300
// high, row 1 starts at 100: top-down gives 300 - 100 - 50 = 150, bottom-up gives 300 - 300 + 100
// = 100. An index past the end gives a default rectangle.
engine::Rect TableView::rectForCellAtIndex(unsigned int idx) const {
    if (idx >= sizes_.size()) return engine::Rect();
    float innerHeight = getInnerContainerSize().height;
    float height = sizes_[idx].height;
    // A content shorter than the view stands at its top.
    float y = fillOrder_ == TableViewFillOrder::TopDown ? innerHeight - starts_[idx] - height
                                                        : innerHeight - total_ + starts_[idx];
    return engine::Rect(0, y, sizes_[idx].width, height);
}

void TableView::recycle(unsigned int idx) {
    auto it = used_.find(idx);
    if (it == used_.end()) return;
    // This reference keeps the cell alive once its map entry is gone.
    engine::RefPtr<TableViewCell> cell = it->second;
    used_.erase(it);
    if (touched_.get() == cell.get()) unhighlightTouched();
    if (tableDelegate_) {
        TableViewDelegate* delegate = tableDelegate_;
        // The delegate still sees the cell with its row index and parent, though cellAtIndex no
        // longer finds it.
        guard("table recycle", [&] { delegate->tableCellWillRecycle(this, cell.get()); });
    }
    // Leaving the view stops the cell's actions.
    if (cell->getParent()) cell->removeFromParentAndCleanup(true);
    cell->reset();
    freed_.push_back(cell);
}

TableViewCell* TableView::dequeueCell() {
    if (freed_.empty()) return nullptr;
    engine::RefPtr<TableViewCell> cell = freed_.front();
    freed_.pop_front();
    // Taking the cell off the queue drops the queue's reference. The retain and autorelease pair
    // keeps the returned pointer alive until the pool drains, so the caller must hand it to the
    // table or retain it before then.
    cell->retain();
    cell->autorelease();
    return cell.get();
}

TableViewCell* TableView::cellAtIndex(unsigned int idx) const {
    auto it = used_.find(idx);
    return it == used_.end() ? nullptr : it->second.get();
}

std::vector<TableViewCell*> TableView::getCellsInView() const {
    std::vector<TableViewCell*> out;
    for (const auto& entry : used_) out.push_back(entry.second.get());
    return out;
}

void TableView::placeCell(TableViewCell* cell, unsigned int idx) {
    // Erasing the queue or map entry below could otherwise release the last reference to the cell.
    engine::RefPtr<TableViewCell> keep(cell);
    // A cell handed back from the caller's cache may still wait in the reuse queue, or be shown for
    // another row.
    freed_.erase(std::remove_if(freed_.begin(), freed_.end(),
                                [cell](const engine::RefPtr<TableViewCell>& c) { return c.get() == cell; }),
                 freed_.end());
    for (auto it = used_.begin(); it != used_.end(); ++it) {
        if (it->second.get() == cell && it->first != idx) {
            used_.erase(it);
            break;
        }
    }
    cell->setIdx(idx);
    engine::Rect rect = rectForCellAtIndex(idx);
    cell->setPosition(rect.origin);
    if (cell->getParent() != getInnerContainer()) {
        // Moving a cell between parents is no departure, so its actions are not cleaned up.
        if (cell->getParent()) cell->removeFromParentAndCleanup(false);
        getInnerContainer()->addChild(cell);
    }
    used_[idx] = cell;
}

void TableView::updateCells() {
    // Callbacks made during the pass may scroll or resize the table; a nested pass would change
    // used_ under this one, so it returns at once.
    if (updating_) return;
    updating_ = true;
    const engine::Size& view = getContentSize();
    // The visible band in container coordinates: with an offset of -200 and a view 100 high it
    // runs from 200 to 300. A row that only touches an edge is outside.
    float bottom = -getContentOffset().y;
    float top = bottom + view.height;
    // Filled in ascending order, which the binary search below depends on.
    std::vector<unsigned int> wanted;
    for (unsigned int i = 0; i < sizes_.size(); ++i) {
        engine::Rect rect = rectForCellAtIndex(i);
        if (rect.maxY() > bottom && rect.minY() < top) wanted.push_back(i);
    }
    // Collected first because recycle erases from used_, which would break the loop over it.
    std::vector<unsigned int> leaving;
    for (const auto& entry : used_) {
        if (!std::binary_search(wanted.begin(), wanted.end(), entry.first)) leaving.push_back(entry.first);
    }
    // Recycling comes before the requests so that dequeueCell can offer these cells to the
    // incoming rows in the same pass.
    for (unsigned int idx : leaving) recycle(idx);
    for (unsigned int idx : wanted) {
        if (used_.count(idx)) continue;
        TableViewCell* cell = nullptr;
        if (dataSource_) {
            TableViewDataSource* source = dataSource_;
            guard("table cell", [&] { cell = source->tableCellAtIndex(this, idx); });
        }
        // A null cell or a throwing source leaves the row blank, and the next pass asks for it
        // again.
        if (cell) placeCell(cell, idx);
    }
    updating_ = false;
}

// Replaces the cell but keeps the measured size; a changed row height needs reloadData. The old
// cell is queued first, so the source may dequeue that very cell and refill it.
void TableView::updateCellAtIndex(unsigned int idx) {
    if (idx >= sizes_.size()) return;
    bool shown = used_.count(idx) > 0;
    recycle(idx);
    if (!shown) return;
    TableViewCell* cell = nullptr;
    if (dataSource_) {
        TableViewDataSource* source = dataSource_;
        guard("table cell", [&] { cell = source->tableCellAtIndex(this, idx); });
    }
    if (cell) placeCell(cell, idx);
}

void TableView::reloadData() {
    unhighlightTouched();
    std::vector<unsigned int> shown;
    for (const auto& entry : used_) shown.push_back(entry.first);
    for (unsigned int idx : shown) recycle(idx);

    sizes_.clear();
    starts_.clear();
    total_ = 0;
    if (dataSource_) {
        TableViewDataSource* source = dataSource_;
        unsigned int count = 0;
        guard("table count", [&] { count = source->numberOfCellsInTableView(this); });
        for (unsigned int i = 0; i < count; ++i) {
            engine::Size size;
            guard("table cell size", [&] { size = source->tableCellSizeForIndex(this, i); });
            // Written as a negation so that NaN is caught along with negative heights; either
            // would spoil every later start.
            if (!(size.height > 0)) size.height = 0;
            // Heights of 100, 50 and 150 give starts of 0, 100 and 150 and a total of 300.
            starts_.push_back(total_);
            sizes_.push_back(size);
            total_ += size.height;
        }
    }
    updating_ = true;  // the cells are placed once, after the offset is settled
    setInnerContainerSize(engine::Size(getContentSize().width, total_));
    setContentOffset(engine::Point(0, minContainerOffset().y));
    updating_ = false;
    updateCells();
}

void TableView::onScrolled() {
    // Runs first, so that code called from the base handler meets the rows of the new offset.
    updateCells();
    ScrollView::onScrolled();
}

TableViewCell* TableView::cellAtPoint(const engine::Point& world) const {
    engine::Point local = getInnerContainer()->convertToNodeSpace(world);
    for (const auto& entry : used_) {
        engine::Rect rect = rectForCellAtIndex(entry.first);
        // The range is half open, so a point on the border of two rows belongs to the upper one.
        // The whole view width counts, even where a row is narrower.
        if (local.y >= rect.minY() && local.y < rect.maxY() && local.x >= 0 &&
            local.x <= getContentSize().width) {
            return entry.second.get();
        }
    }
    return nullptr;
}

void TableView::unhighlightTouched() {
    if (!touched_) return;
    engine::RefPtr<TableViewCell> cell = touched_;
    // Cleared before the callback, so a nested call finds nothing to unhighlight and the delegate
    // hears of it once.
    touched_.reset();
    if (tableDelegate_) {
        TableViewDelegate* delegate = tableDelegate_;
        guard("table unhighlight", [&] { delegate->tableCellUnhighlight(this, cell.get()); });
    }
}

void TableView::handleTouchBegan(const engine::Point& world) {
    ScrollView::handleTouchBegan(world);
    unhighlightTouched();
    touched_ = cellAtPoint(world);
    if (touched_ && tableDelegate_) {
        engine::RefPtr<TableViewCell> cell = touched_;
        TableViewDelegate* delegate = tableDelegate_;
        guard("table highlight", [&] { delegate->tableCellHighlight(this, cell.get()); });
    }
}

void TableView::handleTouchEnded(const engine::Point& world) {
    // Taken before unhighlightTouched empties touched_. It is already null if the cell was
    // recycled or the touch cancelled during the press, and then no touch is reported.
    engine::RefPtr<TableViewCell> cell = touched_;
    engine::RefPtr<TableView> self(this);
    unhighlightTouched();
    ScrollView::handleTouchEnded(world);
    if (cell && cellAtPoint(world) == cell.get() && tableDelegate_) {
        TableViewDelegate* delegate = tableDelegate_;
        guard("table touched", [&] { delegate->tableCellTouched(this, cell.get()); });
    }
}

void TableView::handleTouchCancelled(const engine::Point& world) {
    unhighlightTouched();
    ScrollView::handleTouchCancelled(world);
}

}  // namespace ui
