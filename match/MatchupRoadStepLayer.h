#pragma once
// The road campaign's step page (hub layer, z 20, tag 109): the steps of one stage, each a match
// against a named opponent, with its number, difficulty in stars, action-point cost, a mark for its
// state (new, won, won perfectly) and the icons of its VIP reward and its perfect-game reward. It
// lists the steps already won, the step to play next and, on top, the one after it locked; a stage
// already passed lists all its steps. A touched open step checks the action points and opens the
// pre-match dialog for a road match of that stage and step.
//
// Made anew on every opening, by the stage page (a touched open stage) or by the hub after a road
// match, always followed by `setStage`. Where the list was scrolled is remembered across pages and hub
// scenes (`lastOffset`), so that the list comes back at the same place after the replay of a step
// already won; the step to play next and the back button forget it.
//
// A touch on a row less than 1000 ms after the last accepted one is ignored; the back button has no
// such window.
#include <cstdint>
#include <map>
#include <vector>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "data/RoadStep.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"
#include "platform/ui/TableView.h"

class MatchupRoadStepLayer : public ManageBaseLayer,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate {
public:
    ENGINE_CREATE_FUNC(MatchupRoadStepLayer)
    ~MatchupRoadStepLayer() override;
    // The frame of the page (title bar, heading, back button); the steps come with `setStage`.
    bool init() override;

    // Fills the page for one stage: title, the step rows, the table at the remembered offset.
    void setStage(int stage);
    // The back button.
    void onClick(engine::Node* sender);
    // OK of the action-point tip: the shop tab.
    void goShop();
    void closeLayer();

    void tableCellTouched(ui::TableView* table, ui::TableViewCell* cell) override;
    engine::Size tableCellSizeForIndex(ui::TableView* table, unsigned int idx) override;
    ui::TableViewCell* tableCellAtIndex(ui::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(ui::TableView* table) override;

    int getStage() const { return stage_; }
    int getRowCount() const { return rowCount_; }
    const std::vector<RoadStep>& getSteps() const { return steps_; }
    ui::TableView* getTable() const { return table_.get(); }
    size_t cachedRowCount() const { return cells_.size(); }
    const char* getTypeName() const override { return "MatchupRoadStepLayer"; }

    // The remembered content offset of the step table; kNoOffset when nothing is remembered.
    static engine::Point lastOffset;
    static const engine::Point kNoOffset;

    static constexpr int kTag = hub::kRoadStepPage;
    static constexpr int kBack = 1000;
    // Tags inside the table: cell 10000 + i, its container 11000 + i, the arrow 11009 + i.
    static constexpr int kCellTag = 10000;
    static constexpr int kContainerTag = 11000;
    static constexpr int kArrowTag = 11009;
    static constexpr uint32_t kTouchWindowMs = 1000;

protected:
    MatchupRoadStepLayer() = default;

private:
    void fill(int stage);
    ui::TableViewCell* buildRow(unsigned int idx);
    bool isLast(unsigned int idx) const { return static_cast<int>(idx) + 1 == rowCount_; }
    void openMatch(int step);

    engine::RefPtr<ui::TableView> table_;
    std::map<unsigned int, engine::RefPtr<ui::TableViewCell>> cells_;
    std::vector<RoadStep> steps_;
    int stage_ = 0;
    int rowCount_ = 0;
    uint32_t lastTouch_ = 0;
    tabpage::KeptTip tip_;
};
