#include "team/TeamPageCommon.h"

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Widget.h"

namespace teampage {

engine::Node* hubChild(int tag) {
    engine::Node* layer = ManageBaseLayer::hubLayer();
    return layer ? layer->getChildByTag(tag) : nullptr;
}

void setHubBarsTouch(bool enabled) {
    for (int tag : {hub::kTopBarAreaTag, hub::kMenuBarTag}) {
        if (auto* widget = dynamic_cast<ui::Widget*>(hubChild(tag))) widget->setTouchEnabled(enabled);
    }
}

void backToTeamPage(int fromTag) {
    auto* team = dynamic_cast<ManageBaseLayer*>(hubChild(hub::kTeamPage));
    if (!team) {
        engine::logf(engine::LogLevel::Warn, "page %d: no team page to go back to", fromTag);
        return;
    }
    team->show(fromTag);
    team->showMenu();
    team->setTouchEnabled(true);
}

void closePage(engine::Node* page) {
    if (!page) return;
    page->removeAllChildrenWithCleanup(true);
    page->removeFromParentAndCleanup(true);
}

Picker openPicker(int mode, int maximum, const CardArray& chosen, const std::vector<std::string>& excluded,
                  std::function<void()> onOk) {
    Picker made;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return made;
    made.picker.reset(UtilChooseCardsLayer::create());
    made.dialog.reset(UtilDialog::create());
    if (!made.picker || !made.dialog) return Picker();
    made.picker->mode = mode;
    made.picker->maxChosen = maximum;
    made.picker->excludedIds = excluded;
    made.picker->chosenCards = chosen;
    made.picker->initCardsList();
    made.dialog->setContentLayer(made.picker.get());
    made.dialog->setTitle("选择球员");
    made.dialog->setLeftButton("确定", std::move(onOk));
    scene->addChild(made.dialog.get(), hub::kDialogZ, hub::kDialogTag);
    return made;
}

void closePicker(Picker& picker) {
    if (picker.picker) picker.picker->removeFromParentAndCleanup(true);
    if (picker.dialog) picker.dialog->removeFromParentAndCleanup(true);
    picker = Picker();
}

}  // namespace teampage
