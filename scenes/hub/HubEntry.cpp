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

}  // namespace hub
