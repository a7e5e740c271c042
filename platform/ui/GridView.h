#pragma once
// A grid view: a vertical scroll view of cells of one size laid out in rows of a number of columns,
// from the top left. The cells come from a data source function given the index and the cell that
// stood at that index before the reload (null the first time), which it may reuse or ignore. With
// automatic relocation on, a drag ends with a row edge at the top of the view.
#include <functional>
#include <vector>

#include "platform/ui/ScrollView.h"

namespace ui {

class GridView : public ScrollView {
public:
    using DataSource = std::function<engine::Node*(engine::Node* convertCell, unsigned int index)>;

    static GridView* create(const engine::Size& viewSize);
    static GridView* create(const engine::Size& viewSize, const engine::Size& cellSize,
                            unsigned int cellCount, unsigned int columns, DataSource dataSource);

    void setDataSource(DataSource dataSource) { dataSource_ = std::move(dataSource); }
    void setCellSize(const engine::Size& size) { cellSize_ = size; }
    const engine::Size& getCellSize() const { return cellSize_; }
    // At least one column.
    void setColumns(unsigned int columns) { columns_ = columns > 0 ? columns : 1; }
    unsigned int getColumns() const { return columns_; }
    void setCountOfCell(unsigned int count) { count_ = count; }
    unsigned int getCountOfCell() const { return count_; }
    void setAutoRelocate(bool relocate) { autoRelocate_ = relocate; }
    bool isAutoRelocate() const { return autoRelocate_; }

    // Builds every cell again through the data source and shows the top.
    void reloadData();
    engine::Node* cellAtIndex(unsigned int index) const;
    // The slot of a cell in the inner container.
    engine::Rect rectForCellAtIndex(unsigned int index) const;

    const char* getTypeName() const override { return "GridView"; }

protected:
    GridView() = default;
    void dragEnded(const engine::Point& at) override;

private:
    DataSource dataSource_;
    engine::Size cellSize_;
    unsigned int columns_ = 1;
    unsigned int count_ = 0;
    bool autoRelocate_ = false;
    std::vector<engine::RefPtr<engine::Node>> cells_;
};

}  // namespace ui
