#pragma once
// A table view: a vertical scroll view whose rows come from a data source (how many rows, the size of
// each, possibly different heights, and the cell of a row) and whose touches go to a delegate
// (touched, highlight and unhighlight of a cell, scrolled).
//
// - Only the rows in view are in the tree. A row that leaves the view is taken out of the tree with
//   cleanup (its running actions stop) and kept for reuse: `dequeueCell()` hands such a cell back to
//   the data source. A data source may also keep its own cells retained in a cache and hand the same
//   cell back each time; the table takes it out of its reuse queue then.
// - Rows are filled from the top down (row 0 at the top) or from the bottom up (row 0 at the bottom).
// - `reloadData()` asks the data source again and shows the top of the content. The content offset
//   follows ScrollView (the top shows at minContainerOffset(), the bottom at 0; a shorter content
//   stands at the top of the view); setting it clamps it into that range.
// - A touch on a cell highlights it; lifting the finger on the same cell without a scroll reports it
//   touched; a drag that scrolls unhighlights it. Widgets inside a cell that react to touches (with
//   listeners, check boxes, edit boxes) take the touch themselves; other widgets leave it to the cell.
#include <climits>
#include <deque>
#include <map>
#include <vector>

#include "platform/ui/ScrollView.h"

namespace ui {

class TableViewCell : public engine::Node {
public:
    static constexpr unsigned int kInvalidIndex = UINT_MAX;
    ENGINE_CREATE_FUNC(TableViewCell)
    unsigned int getIdx() const { return idx_; }
    void setIdx(unsigned int idx) { idx_ = idx; }
    void reset() { idx_ = kInvalidIndex; }
    const char* getTypeName() const override { return "TableViewCell"; }

protected:
    TableViewCell() = default;

private:
    unsigned int idx_ = kInvalidIndex;
};

class TableView;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    // The size of every cell, when they are all alike.
    virtual engine::Size cellSizeForTable(TableView*) { return engine::Size(); }
    virtual engine::Size tableCellSizeForIndex(TableView* table, unsigned int) {
        return cellSizeForTable(table);
    }
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned int idx) = 0;
    virtual unsigned int numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView*, TableViewCell*) {}
    virtual void tableCellHighlight(TableView*, TableViewCell*) {}
    virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
    virtual void tableCellWillRecycle(TableView*, TableViewCell*) {}
};

enum class TableViewFillOrder { TopDown = 0, BottomUp = 1 };

class TableView : public ScrollView {
public:
    static TableView* create(TableViewDataSource* dataSource, const engine::Size& viewSize);
    bool initWithViewSize(const engine::Size& viewSize);
    ~TableView() override;

    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    // The delegate also receives the scroll notifications.
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getTableDelegate() const { return tableDelegate_; }
    void setVerticalFillOrder(TableViewFillOrder order);
    TableViewFillOrder getVerticalFillOrder() const { return fillOrder_; }

    void reloadData();
    // A cell that left the view, for reuse (autoreleased), or null.
    TableViewCell* dequeueCell();
    // The cell of a row while it is in view, else null.
    TableViewCell* cellAtIndex(unsigned int idx) const;
    // Asks the data source for that row's cell again (when it is in view).
    void updateCellAtIndex(unsigned int idx);
    unsigned int getNumberOfCells() const { return static_cast<unsigned int>(sizes_.size()); }
    // The cells in view, by row.
    std::vector<TableViewCell*> getCellsInView() const;
    // The rectangle of a row in the inner container.
    engine::Rect rectForCellAtIndex(unsigned int idx) const;
    size_t getQueuedCellCount() const { return freed_.size(); }

    // A new view size keeps the rows in place and brings the rows now in view.
    void setContentSize(const engine::Size& size) override;
    void cleanup() override;
    const char* getTypeName() const override { return "TableView"; }

protected:
    TableView() = default;
    void onScrolled() override;
    void handleTouchBegan(const engine::Point& world) override;
    void handleTouchEnded(const engine::Point& world) override;
    void handleTouchCancelled(const engine::Point& world) override;

private:
    void updateCells();
    void recycle(unsigned int idx);
    void placeCell(TableViewCell* cell, unsigned int idx);
    TableViewCell* cellAtPoint(const engine::Point& world) const;
    void unhighlightTouched();

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    TableViewFillOrder fillOrder_ = TableViewFillOrder::TopDown;
    std::vector<engine::Size> sizes_;
    std::vector<float> starts_;  // distance of each row's leading edge from the content's start
    float total_ = 0;
    std::map<unsigned int, engine::RefPtr<TableViewCell>> used_;
    std::deque<engine::RefPtr<TableViewCell>> freed_;
    engine::RefPtr<TableViewCell> touched_;
    bool updating_ = false;
};

}  // namespace ui
