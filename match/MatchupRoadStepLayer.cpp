/*
 * Lists the steps of one stage and starts a match from a touched row. `init` builds just the
 * frame; `setStage` then loads the steps, works out how many rows to show and makes the table, for
 * which the page itself is data source and delegate. A touch is checked against the progress and
 * then against the action points before the pre-match dialog opens. The scroll position is kept in
 * a static member, because the page itself does not survive the match.
 */
#include "match/MatchupRoadStepLayer.h"

#include <cstdio>

#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/SoundUtils.h"
#include "Classes/Util/UtilTips.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/MatchType.h"
#include "data/RoadDao.h"
#include "match/MatchupRoadStageLayer.h"
#include "match/RoadProgress.h"
#include "match/RoadRowParts.h"
#include "match/StartDialog.h"
#include "platform/engine/Guard.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "scenes/hub/HubEntry.h"

namespace {

// arg: the stage (the hub's return from a road match gives status "last_stage").
const hub::PageRegistration kRegistration(pages::kMatchupRoadStepLayer, [](int stage) -> engine::Node* {
    MatchupRoadStepLayer* page = MatchupRoadStepLayer::create();
    if (page) page->setStage(stage);
    return page;
});

constexpr const char* kLockedText = "该关卡尚未解锁！";
constexpr const char* kShortText = "行动力不足，前去购买？";

const engine::Point kBottomLeft(0, 0);
const engine::Point kBottomRight(1, 0);
const engine::Point kBottomCentre(0.5f, 0);
const engine::Point kTopRight(1, 1);
const engine::Point kCentre(0.5f, 0.5f);

// 16 characters hold the longest 32-bit int, a sign and ten digits, with its terminator.
std::string number(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

// One star per two half stars from (270, 140), 32 apart, and a half star after them for an odd count.
void addStars(engine::Node* row, int halfStars) {
    // Five half stars put full stars at x = 270 and 302 and the half star at 334. Zero draws
    // nothing.
    float x = 270;
    for (int k = 2; k <= halfStars; k += 2) {
        roadrow::frame(row, "icon_road_star.png", kBottomLeft, engine::Point(x, 140));
        x += 32;
    }
    if (halfStars > 0 && halfStars % 2 == 1)
        roadrow::frame(row, "icon_road_star_half.png", kBottomLeft, engine::Point(x, 140));
}

}  // namespace

const engine::Point MatchupRoadStepLayer::kNoOffset(-1, -1);
engine::Point MatchupRoadStepLayer::lastOffset(-1, -1);

// The table calls back into this object. It is still a child while the base class is torn down,
// after this part of the page is gone, so its pointers are cleared here.
MatchupRoadStepLayer::~MatchupRoadStepLayer() {
    if (table_) {
        table_->setDataSource(nullptr);
        table_->setDelegate(nullptr);
    }
}

bool MatchupRoadStepLayer::init() {
    if (!ManageBaseLayer::init()) return false;
    nowLayer = kTag;
    // One full window back, so the first touch on a row counts at once, unlike on the stage list,
    // whose making starts the window.
    lastTouch_ = Global::millisecondNow() - kTouchWindowMs;
    rowCount_ = 0;
    engine::guardedCall("road steps", [this] {
        roadrow::addPageTitle(this, "road_title_step.png");
        hideMenu();
        roadrow::addBackButton(this, kBack, [this] { onClick(getChildByTag(kBack)); });
    });
    return true;
}

void MatchupRoadStepLayer::setStage(int stage) {
    // A page that could not be filled whole stays as far as it was built.
    engine::guardedCall("road steps", [this, stage] { fill(stage); });
}

// Expects a fresh page and one call: it adds a title and a table without taking away earlier ones,
// and rows already cached would be kept. Stage, steps and row count must be set before the table
// is made, since the reload asks this page for them.
void MatchupRoadStepLayer::fill(int stage) {
    stage_ = stage;
    steps_ = RoadDao::getStepList(stage);
    QZLabelBMFont* title = QZLabelBMFont::create(RoadDao::getStageName(stage), hub::kBitmapFont, 720);
    title->setAnchorPoint(kBottomLeft);
    title->setPosition(Global::bhpz(30, 860));
    addChild(title);

    const road::Progress progress = road::progressOf(stage);
    const int steps = static_cast<int>(steps_.size());
    // With ten steps and progress at step 4 there are 5 rows: the three won, the fourth to play
    // and the fifth, locked. At step 10 there is no further one, so the last branch shows the ten.
    // A negative step ends there too.
    if (stage < progress.stage) {
        rowCount_ = steps;
    } else if (progress.step >= 0 && progress.step < steps) {
        rowCount_ = progress.step + 1;
    } else {
        rowCount_ = steps;
    }

    table_.reset(roadrow::makeTable(this, this));
    if (!table_) return;
    addChild(table_.get());
    table_->reloadData();
    // The offset goes in after the reload, which lays out the rows it refers to.
    if (lastOffset != kNoOffset) table_->setContentOffset(lastOffset, false);
}

unsigned int MatchupRoadStepLayer::numberOfCellsInTableView(ui::TableView*) {
    return static_cast<unsigned int>(rowCount_);
}

engine::Size MatchupRoadStepLayer::tableCellSizeForIndex(ui::TableView*, unsigned int idx) {
    return roadrow::rowSize(isLast(idx));
}

ui::TableViewCell* MatchupRoadStepLayer::tableCellAtIndex(ui::TableView*, unsigned int idx) {
    const int i = static_cast<int>(idx);
    return roadrow::cellAt(cells_, idx, isLast(idx), kContainerTag + i, kArrowTag + i,
                           [this](unsigned int row) { return buildRow(row); });
}

ui::TableViewCell* MatchupRoadStepLayer::buildRow(unsigned int idx) {
    const int i = static_cast<int>(idx);
    const bool last = isLast(idx);
    ui::Button* row = nullptr;
    ui::TableViewCell* cell =
        roadrow::makeCell(kCellTag + i, kContainerTag + i, roadrow::rowSize(last), &row);
    // A row without a record stays an empty container.
    if (idx >= steps_.size()) return cell;
    const RoadStep& step = steps_[idx];
    const road::Progress progress = road::progressOf(stage_);
    // In a passed stage each step counts as won. In the current one those below the progress do:
    // at step 4, steps 1 to 3. `wonPerfectly` is asked just for steps already won.
    const bool played = stage_ < progress.stage || step.step < progress.step;
    const bool perfect = played && road::wonPerfectly(stage_, step.step);

    roadrow::picture(row, "road_step_bg.png", kBottomCentre, engine::Point(360, -10));
    roadrow::bitmapText(row, step.name, 720, kBottomLeft, engine::Point(35, 143), 0.53f);
    roadrow::bitmapText(row, number(step.step), 80, kBottomRight, engine::Point(680, 152), 0.6f);
    // The difficulty counts half stars, so 7 shows three and a half.
    addStars(row, step.difficulty);
    QZLabelBMFont* caption =
        roadrow::bitmapText(row, "消耗行动力：", 100, kTopRight, engine::Point(650, 125), 0.8f);
    caption->setColor(engine::Color3B(255, 255, 255));
    QZLabelBMFont* cost = roadrow::bitmapText(row, number(road::matchCost(stage_)), 30, kTopRight,
                                              engine::Point(670, 123), 0.8f);
    cost->setColor(engine::Color3B(0, 255, 0));
    // The locked step on top is not won either, so it wears "new" beside its lock.
    const char* mark =
        !played ? "icon_road_new.png" : (perfect ? "icon_road_perfect.png" : "icon_road_clean.png");
    roadrow::frame(row, mark, kBottomRight, engine::Point(670, 30), 1.5f);

    // Background, reward icon and mask share one centre, so the order in which they are added
    // matters; the perfect-game reward below is put together the same way.
    const engine::Point vipAt(85, 72);
    roadrow::frame(row, "icon_road_bg.png", kCentre, vipAt, 0.6f);
    roadrow::frame(row, step.vipRewardType == 1 ? "icon_money.png" : "icon_exp.png", kCentre, vipAt, 0.7f);
    roadrow::frame(row, "mask_road_vip.png", kCentre, vipAt, 0.6f);
    const engine::Point perfectAt(200, 72);
    roadrow::frame(row, "icon_road_bg.png", kCentre, perfectAt, 0.6f);
    // Type 1 is money and 2 experience; other values show the cash icon. The VIP reward above
    // knows just two cases: 1 is money, the rest experience.
    const char* reward =
        step.rewardType == 1 ? "icon_money.png" : (step.rewardType == 2 ? "icon_exp.png" : "icon_cash.png");
    roadrow::frame(row, reward, kCentre, perfectAt, 0.7f);
    // Once the reward is earned, the "got" picture takes the place of the mask that names the
    // condition.
    if (perfect) {
        roadrow::frame(row, "icon_got.png", kCentre, perfectAt, 0.7f);
    } else {
        roadrow::frame(row, "mask_road_perfect.png", kCentre, perfectAt, 0.6f);
    }

    // The top row is locked just when it lies beyond the progress. In a passed stage, or when the
    // last step is the one to play, it carries neither lock nor arrow.
    if (last) {
        if (stage_ == progress.stage && step.step > progress.step) roadrow::addLock(row);
    } else {
        roadrow::addArrow(row, kArrowTag + i);
    }
    return cell;
}

void MatchupRoadStepLayer::tableCellTouched(ui::TableView*, ui::TableViewCell* cell) {
    if (!cell || Global::millisecondsSince(lastTouch_) < kTouchWindowMs) return;
    // Window and "oldStage" are set before the tests, so touches that end in a tip count too.
    lastTouch_ = Global::millisecondNow();
    status["oldStage"] = true;
    const road::Progress progress = road::progressOf(stage_);
    const unsigned int idx = cell->getIdx();
    if (idx >= steps_.size()) return;
    const int step = steps_[idx].step;
    // The step is compared only in the stage being played; in a stage already passed each step may
    // be replayed.
    if (stage_ == progress.stage && step > progress.step) {
        UtilTips::showTip(kLockedText);
        return;
    }
    // Equal action points are enough.
    if (road::matchCost(stage_) > json::getInt(clubInfo, "actionPoint")) {
        // `tip_` holds the tip so that `goShop` can take it down. `put` may return null, and then
        // there is no button to set.
        if (UtilTips* tip = tip_.put(kShortText)) tip->setLeftButton("确定", [this] { goShop(); });
        return;
    }
    // With progress at step 4, a touch on step 2 stores the offset and one on step 4 stores
    // `kNoOffset`. A win at the newest step can add a row, and the old position would no longer
    // fit the list. It is stored before the match opens, while the table still exists.
    lastOffset = stage_ == progress.stage && step == progress.step ? kNoOffset : table_->getContentOffset();
    openMatch(step);
}

void MatchupRoadStepLayer::openMatch(int step) {
    matchstart::open(MatchType::Road, stage_, step);
}

// `nowLayer` tells `showTab` which page is being left. Closing comes last because it takes this
// page out of the tree.
void MatchupRoadStepLayer::goShop() {
    hub::showTab(nowLayer, hub::kShopPage);
    tip_.remove();
    showSetMenu(hub::kTabShop);
    closeLayer();
}

// The stage page was removed when this one opened, so a new one is made, with lists cut from the
// progress as it is now. If that fails, this page closes all the same.
void MatchupRoadStepLayer::onClick(engine::Node*) {
    SoundUtils::shareInstance()->clickEffect();
    lastOffset = kNoOffset;
    engine::Node* layer = ManageBaseLayer::hubLayer();
    if (MatchupRoadStageLayer* stages = layer ? MatchupRoadStageLayer::create() : nullptr) {
        layer->addChild(stages, hub::kPageZ, hub::kRoadStagePage);
        // A new stage page starts with the normal list; without this call, going back from stage
        // 12 would show stages 1 to 8.
        if (road::isElite(stage_)) stages->showElite();
        stages->show(kTag);
    } else {
        engine::log(engine::LogLevel::Warn, "road steps: no stage page to go back to");
    }
    closeLayer();
}

void MatchupRoadStepLayer::closeLayer() {
    // Keeps the page alive until the method ends, even if its parent held the last reference.
    engine::RefPtr<MatchupRoadStepLayer> keep(this);
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
}
