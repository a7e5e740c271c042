#include "match/StartDialog.h"

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "platform/engine/Log.h"

namespace matchstart {

engine::Node* open(int type, int stage, int step) {
    engine::Node* layer = ManageBaseLayer::hubLayer();
    if (!layer) {
        engine::log(engine::LogLevel::Warn, "match dialog: no hub layer to open it on");
        return nullptr;
    }
    engine::Node* dialog = hub::PageFactory::make(pages::kMatchupStartLayer, type);
    if (!dialog) return nullptr;
    if (stage != 0 || step != 0)
        engine::logf(engine::LogLevel::Debug, "match dialog: road stage %d step %d", stage, step);
    layer->addChild(dialog, hub::kDialogOnHubZ, hub::kMatchStartDialog);
    return dialog;
}

}  // namespace matchstart
