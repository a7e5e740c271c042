/*
 * Feeds one table of the stage page with rows and reacts to touches on them. The table asks for
 * the count, sizes and cells; a cell comes from the cache or is built from the stage record and
 * the current progress. A touch reads the progress again, and for an open stage it creates the
 * step page, puts it on the hub layer and then removes the stage page, and this list with it.
 */
#include "match/MatchupRoadStageList.h"

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/UtilTips.h"
#include "app/Global.h"
#include "match/MatchupRoadStepLayer.h"
#include "match/RoadProgress.h"
#include "match/RoadRowParts.h"
#include "platform/engine/Log.h"

namespace {

const engine::Point kBottomCentre(0.5f, 0);
const engine::Point kCentre(0.5f, 0.5f);
const engine::Point kBottomLeft(0, 0);
const engine::Point kBottomRight(1, 0);

}  // namespace

// `count_` reads `stages_` after the move and `lastIndex_` reads `count_`, which relies on the
// order of the members in the class. An empty list gives count 0 and last index -1, so no row is
// taken for the top one.
MatchupRoadStageList::MatchupRoadStageList(std::vector<RoadStep> stages)
    : stages_(std::move(stages)),
      count_(static_cast<int>(stages_.size())),
      lastIndex_(count_ - 1),
      lastTouch_(Global::millisecondNow()) {}

unsigned int MatchupRoadStageList::numberOfCellsInTableView(ui::TableView*) {
    return static_cast<unsigned int>(count_);
}

engine::Size MatchupRoadStageList::tableCellSizeForIndex(ui::TableView*, unsigned int idx) {
    return roadrow::rowSize(isLast(idx));
}

ui::TableViewCell* MatchupRoadStageList::tableCellAtIndex(ui::TableView*, unsigned int idx) {
    const int i = static_cast<int>(idx);
    return roadrow::cellAt(cells_, idx, isLast(idx), kContainerTag + i, kArrowTag + i,
                           [this](unsigned int row) { return buildRow(row); });
}

ui::TableViewCell* MatchupRoadStageList::buildRow(unsigned int idx) {
    const int i = static_cast<int>(idx);
    const bool last = isLast(idx);
    ui::Button* row = nullptr;
    ui::TableViewCell* cell =
        roadrow::makeCell(kCellTag + i, kContainerTag + i, roadrow::rowSize(last), &row);
    // An index past the records still gets a cell, with an empty container, so the table receives
    // something to show.
    if (idx >= stages_.size()) return cell;
    const RoadStep& stage = stages_[idx];
    // The progress is looked up by the record's stage number, not by the row index: row 0 of the
    // elite list is stage 9.
    const road::Progress progress = road::progressOf(stage.stage);

    roadrow::picture(row, "road_stage_bg.png", kBottomCentre, engine::Point(360, -10));
    roadrow::bitmapText(row, stage.name, 720, kBottomLeft, engine::Point(230, 140), 0.7f);
    roadrow::picture(row, hub::flagPicture(stage.flag), kCentre, engine::Point(120, 103));
    // The stage being played wears "new" or "fight", a passed one "clean"; the locked one on top
    // wears only its lock, so that it does not look cleared.
    const bool locked = last && progress.stage < stage.stage;
    if (!locked) {
        const char* state = "icon_road_clean.png";
        // With progress at stage 5, step 1, stages 1 to 4 are "clean", stage 5 is "new" and stage
        // 6 on top is locked. From another step on, stage 5 shows "fight".
        if (progress.stage == stage.stage)
            state = progress.step == 1 ? "icon_road_new.png" : "icon_road_fight.png";
        roadrow::frame(row, state, kBottomLeft, engine::Point(480, 140));
    }
    roadrow::bitmapText(row, road::conquerText(stage.stage), 720, kBottomRight, engine::Point(680, 32));
    // The top row has no stage above it, so it gets no arrow; if it is already open it gets no
    // lock either.
    if (last) {
        if (locked) roadrow::addLock(row);
    } else {
        roadrow::addArrow(row, kArrowTag + i);
    }
    return cell;
}

void MatchupRoadStageList::tableCellTouched(ui::TableView*, ui::TableViewCell* cell) {
    if (!cell || Global::millisecondsSince(lastTouch_) < kTouchWindowMs) return;
    // Renewed before the tests below, so a touch on a locked stage starts the window as well and
    // its tip cannot be called up in quick succession.
    lastTouch_ = Global::millisecondNow();
    const unsigned int idx = cell->getIdx();
    if (idx >= stages_.size()) return;
    const int stage = stages_[idx].stage;
    if (stage > road::progressOf(stage).stage) {
        UtilTips::showTip("该关卡尚未解锁！");
        return;
    }
    engine::Node* hubLayer = ManageBaseLayer::hubLayer();
    if (!hubLayer) {
        engine::log(engine::LogLevel::Warn, "road stages: no hub layer to open the steps on");
        return;
    }
    MatchupRoadStepLayer* steps = MatchupRoadStepLayer::create();
    // Nothing has been removed yet, so if the step page cannot be made the stage page simply
    // stays.
    if (!steps) return;
    steps->setStage(stage);
    hubLayer->addChild(steps, hub::kPageZ, hub::kRoadStepPage);
    steps->show(hub::kRoadStagePage);
    // The stage page owns this list: it goes last, and nothing of the list is used after it.
    engine::RefPtr<engine::Node> page(hubLayer->getChildByTag(hub::kRoadStagePage));
    if (!page) return;
    // `page` keeps the stage page, and so this list, alive through both removals and lets go when
    // the method returns.
    page->removeAllChildrenWithCleanup(true);
    page->removeFromParentAndCleanup(true);
}
