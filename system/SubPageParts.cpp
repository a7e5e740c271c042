/*
 * Builds the shared parts directly on the page it is given, the button under the common tag and
 * the backdrop at z 0.
 */
#include "system/SubPageParts.h"

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "app/Global.h"
#include "platform/engine/Action.h"
#include "platform/engine/Sprite.h"

namespace subpage {

ui::Button* addBackButton(engine::Node* page, std::function<void()> onBack) {
    return tabpage::addBackButton(page, kBackButtonTag, [onBack = std::move(onBack)](ui::Widget*) {
        // Calling an empty std::function throws std::bad_function_call, so without a callback a
        // click does nothing.
        if (onBack) onBack();
    });
}

engine::Node* addBackdrop(engine::Node* page, const char* picture) {
    engine::Sprite* backdrop = engine::Sprite::create(picture);
    backdrop->setPosition(Global::bhpz(360, 540));
    page->addChild(backdrop, 0);
    return backdrop;
}

}  // namespace subpage
