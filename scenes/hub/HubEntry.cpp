/*
 * Gives other screens their calls into the hub. Those that act on a live hub look it up afresh on
 * each call, so no pointer outlives a replaced scene.
 */
#include "scenes/hub/HubEntry.h"

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "scenes/hub/Manage.h"
#include "scenes/hub/ManageMainLayer.h"

namespace hub {

engine::Scene* hubScene() { return Manage::scene(); }

void openGroupEntry() {
    engine::Node* layer = ManageBaseLayer::hubLayer();
    auto* home = layer ? dynamic_cast<ManageMainLayer*>(layer->getChildByTag(kHomePage)) : nullptr;
    if (home) home->startMatchGroup();
}

void showTab(int from, int to) {
    if (Manage* hub = Manage::current()) hub->showLayer(from, to);
}

// A page already under the tag is returned as it is, so repeated calls never add a second home
// page.
engine::Node* homePage() {
    engine::Node* layer = ManageBaseLayer::hubLayer();
    if (!layer) return nullptr;
    engine::Node* page = layer->getChildByTag(kHomePage);
    if (page) return page;
    Manage* hub = Manage::current();
    if (!hub) return nullptr;
    page = ManageMainLayer::create();
    if (page) hub->addChild(page, kPageZ, kHomePage);
    return page;
}

}  // namespace hub
