/*
 * Shows the guide in a native web view over a hub page and registers that page with the hub's page
 * factory. The web view is not a child node, so removing the page does not remove it: both back
 * and the destructor have to do so explicitly.
 */
#include "system/GuideLayer.h"

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "Classes/Util/SoundUtils.h"
#include "platform/ui/Widget.h"
#include "system/SubPageParts.h"

namespace {

// Runs during static initialisation, so the hub can create the page by its name; the int argument
// is ignored.
const hub::PageRegistration kRegistration(pages::kGuideLayer,
                                          [](int) -> engine::Node* { return GuideLayer::create(); });

}  // namespace

bool GuideLayer::init() {
    if (!ManageBaseLayer::init()) return false;
    tabpage::addTitleBar(this, "title_guide.png", 560);
    engine::Node* backdrop = subpage::addBackdrop(this, "bg_intro.png");
    backdrop->setScaleX(1.04f);
    backdrop->setScaleY(2.1f);
    webView_ = engine::makeRef<QZWebView>();
    webView_->showWebView(30, 280, 660, 760, 0, kGuideUrl);
    hideMenu();
    subpage::addBackButton(this, [this] { back(getChildByTag(subpage::kBackButtonTag)); });
    return true;
}

GuideLayer::~GuideLayer() {
    if (webView_) webView_->removeWebView();
}

void GuideLayer::back(engine::Node*) {
    SoundUtils::shareInstance()->clickEffect();
    tabpage::backToTabPage(hub::kSystemPage, hub::kGuidePage);
    if (webView_) {
        webView_->removeWebView();
        // Clearing the reference keeps the destructor from removing the view a second time.
        webView_.reset();
    }
    // The top-bar area opens the club statistics again.
    engine::Node* layer = hubLayer();
    if (auto* area = dynamic_cast<ui::Widget*>(layer ? layer->getChildByTag(hub::kTopBarAreaTag) : nullptr))
        area->setTouchEnabled(true);
    // Comes last, since it may destroy this page.
    removeFromParent();
}
