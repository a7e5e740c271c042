/*
 * Helpers without state of their own: one breaks names into lines, the others find, show and
 * remove nodes on the hub layer or the running scene. The hub lookups go through hubChild(), which
 * gives null for a missing layer as well as a missing child, so callers need one test. A Picker
 * belongs to the page that opened it, which hands it back to closePicker().
 */
#include "team/TeamPageCommon.h"

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TextMetrics.h"
#include "platform/ui/Widget.h"

namespace teampage {

std::string slotName(const std::string& name, float fontSize, float width) {
    if (name.find('\n') != std::string::npos || engine::text::measureLine(name, fontSize) <= width)
        return name;
    const std::string dot = "\xC2\xB7";
    const size_t at = name.find(dot);
    // Both sides of the dot must hold text, or one line would be empty. Only the first dot counts:
    // "A·B·C" breaks into "A·" and "B·C".
    if (at != std::string::npos && at > 0 && at + dot.size() < name.size()) {
        const std::string given = name.substr(0, at + dot.size());
        const std::string family = name.substr(at + dot.size());
        if (engine::text::measureLine(given, fontSize) <= width) return given + "\n" + family;
        return name.substr(0, at) + "\n" + family;
    }
    // No dot: the first half of the characters (the larger half) over the rest.
    const size_t half = (engine::text::characterCount(name) + 1) / 2;
    size_t pos = 0;
    // Decoding moves `pos` by whole characters, so the cut never falls inside a multi-byte one.
    // Five characters of three bytes give half = 3 and pos = 9: three above, two below.
    for (size_t i = 0; i < half; ++i) engine::text::decodeUtf8(name, &pos);
    return name.substr(0, pos) + "\n" + name.substr(pos);
}

engine::Node* hubChild(int tag) {
    engine::Node* layer = ManageBaseLayer::hubLayer();
    return layer ? layer->getChildByTag(tag) : nullptr;
}

void setHubBarsTouch(bool enabled) {
    for (int tag : {hub::kTopBarAreaTag, hub::kMenuBarTag}) {
        // The cast of a null or a non-widget gives null, so either is skipped.
        if (auto* widget = dynamic_cast<ui::Widget*>(hubChild(tag))) widget->setTouchEnabled(enabled);
    }
}

void backToTeamPage(int fromTag) {
    // The base class is enough, as show() is virtual and the team page's own version runs.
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
    // Mode, limit and both lists are set before initCardsList(), so the list is built with them.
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
    // Null members are skipped, so an empty Picker or a second call does nothing. The final
    // assignment drops the references, after both nodes have left their parents.
    if (picker.picker) picker.picker->removeFromParentAndCleanup(true);
    if (picker.dialog) picker.dialog->removeFromParentAndCleanup(true);
    picker = Picker();
}

}  // namespace teampage
