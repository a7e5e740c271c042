/*
 * Shows two stage lists under one title and lets two tabs swap them. Building reads the stage
 * records once, cuts them by the player's progress into a normal and an elite list, and gives each
 * list its own table. Both tables stay in the page, so a switch changes just their visibility and
 * the title's texture. The clicks share one handler that picks the action by the sender's tag, and
 * the back button brings up the home page before this page is removed.
 */
#include "match/MatchupRoadStageLayer.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/SoundUtils.h"
#include "Classes/Util/UtilTips.h"
#include "app/Global.h"
#include "data/RoadDao.h"
#include "match/RoadProgress.h"
#include "match/RoadRowParts.h"
#include "platform/engine/Guard.h"
#include "platform/engine/Log.h"
#include "platform/engine/Texture.h"
#include "platform/ui/Button.h"
#include "scenes/hub/HubEntry.h"

namespace {

// arg 1: the elite list in front (the hub's return from an elite road match).
const hub::PageRegistration kRegistration(pages::kMatchupRoadStageLayer, [](int arg) -> engine::Node* {
    MatchupRoadStageLayer* page = MatchupRoadStageLayer::create();
    if (page && arg == 1) page->showElite();
    return page;
});

constexpr const char* kNormalTitle = "road_title_nomal.png";
constexpr const char* kEliteTitle = "road_title_elite.png";
constexpr const char* kEliteClosedText = "需完成西亚之路所有关卡后才可开启精英难度！";

// The stage records of one group: stages `first` to min(progress + 1, `last`), taken by position
// (record i stands for stage i + 1); none when the progress lies below the group's first stage, and
// fewer where the records end.
std::vector<RoadStep> groupStages(const std::vector<RoadStep>& records, int first, int last, int progress) {
    std::vector<RoadStep> cut;
    // The progress is kept below the group's last stage before the step up, so a huge one shows the
    // whole group.
    const int top = std::min(progress, last - 1) + 1;
    // With first 1 and last 8, a progress of 3 gives top 4, so stages 1 to 4 come from records 0
    // to 3. A progress of 8 gives top 8, the whole group with no further stage. In the elite group
    // a progress of 8 gives top 9, so stage 9 stands alone.
    for (int stage = first; stage <= top; ++stage) {
        const size_t index = static_cast<size_t>(stage - 1);
        if (index >= records.size()) break;
        cut.push_back(records[index]);
    }
    return cut;
}

}  // namespace

// The tables hold plain pointers to the two lists. The lists are declared after the tables, so
// they are destroyed first, while the tables may still be alive as children of the page. Both
// pointers are therefore cleared here.
MatchupRoadStageLayer::~MatchupRoadStageLayer() {
    for (ui::TableView* table : {normalTable_.get(), eliteTable_.get()}) {
        if (!table) continue;
        table->setDataSource(nullptr);
        table->setDelegate(nullptr);
    }
}

bool MatchupRoadStageLayer::init() {
    if (!ManageBaseLayer::init()) return false;
    nowLayer = kTag;
    // 500 ms back is further than the click window, so the first click on a fresh page counts at
    // once.
    lastClick_ = Global::millisecondNow() - 500;
    elite_ = false;
    // A page that could not be built whole is shown as far as it was built.
    engine::guardedCall("road stages", [this] { build(); });
    return true;
}

void MatchupRoadStageLayer::build() {
    title_ = roadrow::addPageTitle(this, kNormalTitle);
    // Both title textures are held by reference, so the one not on show stays loaded and either
    // tab can bring it back.
    normalTitle_.reset(title_->getTexture());
    eliteTitle_.reset(engine::TextureCache::getInstance()->addImage(kEliteTitle));

    const engine::Point topLeft(0, 1);
    char caption[64];
    for (const auto& tab : {std::pair<const char*, float>{"普通", 30}, {"精英", 330}}) {
        std::snprintf(caption, sizeof caption, "%s%s", tab.first, "难度");
        roadrow::bitmapText(this, caption, 720, topLeft, Global::bhpz(tab.second, 920));
    }
    struct Tab {
        int tag;
        float width;
        float x;
    };
    // The buttons carry no caption or picture of their own; they are touch areas over the texts
    // drawn above. They meet at x = 260: the normal tab covers 0 to 260, the elite tab 260 to 560.
    for (const Tab& tab : {Tab{kNormalTab, 260, 0}, Tab{kEliteTab, 300, 260}}) {
        ui::Button* area = ui::Button::create();
        area->setContentSize(engine::Size(tab.width, 60));
        area->setAnchorPoint(topLeft);
        area->setPosition(Global::bhpz(tab.x, 930));
        area->addClickListener([this](ui::Widget* sender) { onClick(sender); });
        addChild(area, 0, tab.tag);
    }

    const std::vector<RoadStep> records = RoadDao::getStageList();
    normalList_ = std::make_unique<MatchupRoadStageList>(
        groupStages(records, road::kFirstStage, road::kLastNormalStage, road::roadValue("stage")));
    eliteList_ = std::make_unique<MatchupRoadStageList>(
        groupStages(records, road::kFirstEliteStage, road::kLastStage, road::roadValue("hstage")));
    normalTable_.reset(addTable(normalList_.get()));
    eliteTable_.reset(addTable(eliteList_.get()));
    if (eliteTable_) eliteTable_->setVisible(false);

    hideMenu();
    // `backButton_` is read when the click comes, not when the listener is made, so the button can
    // be handed to `onClick` although it is assigned only after this call.
    backButton_ = roadrow::addBackButton(this, kBack, [this] { onClick(backButton_); });
}

// The list serves its table as data source and delegate at once. A null result is passed on, and
// the callers' later steps test for it.
ui::TableView* MatchupRoadStageLayer::addTable(MatchupRoadStageList* list) {
    ui::TableView* table = roadrow::makeTable(list, list);
    if (!table) return nullptr;
    addChild(table);
    table->reloadData();
    return table;
}

// The tests for null matter because a build that stopped halfway leaves some of these members
// unset.
void MatchupRoadStageLayer::showElite() {
    elite_ = true;
    if (title_ && eliteTitle_) title_->setTexture(eliteTitle_.get());
    if (normalTable_) normalTable_->setVisible(false);
    if (eliteTable_) eliteTable_->setVisible(true);
}

void MatchupRoadStageLayer::showNormal() {
    elite_ = false;
    if (title_ && normalTitle_) title_->setTexture(normalTitle_.get());
    if (normalTable_) normalTable_->setVisible(true);
    if (eliteTable_) eliteTable_->setVisible(false);
}

// The effect plays before the tag is looked at, so a click on the tab already in front or on the
// closed elite tab sounds too. Those two do not renew `lastClick_`, so a click right after them is
// still taken.
void MatchupRoadStageLayer::onClick(engine::Node* sender) {
    if (!sender || Global::millisecondsSince(lastClick_) < kClickWindowMs) return;
    SoundUtils::shareInstance()->clickEffect();
    switch (sender->getTag()) {
        case kNormalTab:
            if (!elite_) return;
            lastClick_ = Global::millisecondNow();
            showNormal();
            return;
        case kEliteTab:
            if (elite_) return;
            // With "hstage" at 8 the tip appears; from 9 on the list opens.
            if (road::roadValue("hstage") > road::kLastNormalStage) {
                lastClick_ = Global::millisecondNow();
                showElite();
            } else {
                UtilTips::showTip(kEliteClosedText);
            }
            return;
        case kBack:
            lastClick_ = Global::millisecondNow();
            back();
            return;
        default:
            return;
    }
}

// The button is disabled first so that it takes no second click while the page goes. Without a
// home page the page still closes and `nowLayer` still names home. `closeLayer` must stay last.
void MatchupRoadStageLayer::back() {
    if (backButton_) backButton_->setEnabled(false);
    if (auto* home = dynamic_cast<ManageBaseLayer*>(hub::homePage())) {
        home->show(kTag);
        home->showMenu();
    } else {
        engine::log(engine::LogLevel::Warn, "road stages: no home page to go back to");
    }
    nowLayer = hub::kHomePage;
    closeLayer();
}

void MatchupRoadStageLayer::closeLayer() {
    // Leaving the parent may drop the last reference to the page; this one keeps it alive until
    // the method returns.
    engine::RefPtr<MatchupRoadStageLayer> keep(this);
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
}
