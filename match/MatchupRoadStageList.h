#pragma once
// The rows of one difficulty group of the road campaign's stage page: data source and delegate of
// one of the page's two tables. It lists the open stages of its group and, on top, the group's next
// stage (locked while it is not open); each row shows the stage's name, flag, state, conquer rate,
// the lock or the arrow to the stage above.
//
// A touched open stage opens its step page in place of the stage page; a stage not yet open shows
// "该关卡尚未解锁！". A touch less than 1000 ms after the last accepted one is ignored, and the list's
// making counts as one, so nothing is taken in the first second.
//
// Rows are built once per index and kept in the cache; a kept row shown again restarts its arrow.
// A plain object (no node, no reference count): the stage page owns it for as long as its table
// lives.
#include <cstdint>
#include <map>
#include <vector>

#include "data/RoadStep.h"
#include "platform/engine/Ref.h"
#include "platform/ui/TableView.h"

class MatchupRoadStageList : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    // The stage records shown, first stage first (the bottom row).
    explicit MatchupRoadStageList(std::vector<RoadStep> stages);

    void tableCellTouched(ui::TableView* table, ui::TableViewCell* cell) override;
    engine::Size tableCellSizeForIndex(ui::TableView* table, unsigned int idx) override;
    ui::TableViewCell* tableCellAtIndex(ui::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(ui::TableView* table) override;

    const std::vector<RoadStep>& getStages() const { return stages_; }
    size_t cachedRowCount() const { return cells_.size(); }

    // Tags inside the table: cell 10008 + i, its container 11008 + i, the arrow 11009 + i.
    static constexpr int kCellTag = 10008;
    static constexpr int kContainerTag = 11008;
    static constexpr int kArrowTag = 11009;
    static constexpr uint32_t kTouchWindowMs = 1000;

private:
    ui::TableViewCell* buildRow(unsigned int idx);
    bool isLast(unsigned int idx) const { return static_cast<int>(idx) == lastIndex_; }

    std::map<unsigned int, engine::RefPtr<ui::TableViewCell>> cells_;
    std::vector<RoadStep> stages_;
    int count_ = 0;
    int lastIndex_ = -1;
    uint32_t lastTouch_ = 0;
};
