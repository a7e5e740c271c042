/*
 * Opens the pre-match dialog on the hub layer, looking up the layer first so that no dialog is
 * made without a place for it.
 */
#include "match/StartDialog.h"

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "data/MatchType.h"
#include "match/MatchupStartLayer.h"
#include "platform/engine/Log.h"

namespace matchstart {

engine::Node* open(MatchType type, int stage, int step) {
    engine::Node* layer = ManageBaseLayer::hubLayer();
    if (!layer) {
        engine::log(engine::LogLevel::Warn, "match dialog: no hub layer to open it on");
        return nullptr;
    }
    MatchupStartLayer* dialog = MatchupStartLayer::create();
    if (!dialog) return nullptr;
    // Stage and step are ignored for other match types. Everything is set before addChild, so the
    // dialog enters the layer fully configured.
    if (type == MatchType::Road) dialog->setRoadStep(stage, step);
    dialog->setType(static_cast<int>(type));
    layer->addChild(dialog, hub::kDialogOnHubZ, hub::kMatchStartDialog);
    return dialog;
}

}  // namespace matchstart
