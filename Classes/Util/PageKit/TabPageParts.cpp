/*
 * Supplies the hub's tab pages with ready-made widgets and with the steps for changing pages. The
 * widget builders set up a node completely before they add it or hand it back. A page or pop-up is
 * made by name through PageFactory and attached under a tag, and that tag is how backToTabPage
 * later finds a tab page in the hub layer. ClickGate and KeptTip carry the small state a page
 * holds between clicks: the time of the last accepted click and the tip on show.
 */
#include "Classes/Util/PageKit/TabPageParts.h"

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "app/Global.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"

namespace tabpage {

void addTitleBar(engine::Node* page, const std::string& titleFrame, float titleX) {
    engine::Sprite* bar = engine::Sprite::create("bg_title.png");
    bar->setPosition(Global::bhpz(450, 970));
    page->addChild(bar, 0);
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName(titleFrame);
    title->setPosition(Global::bhpz(titleX, 970));
    page->addChild(title, 0);
}

ui::Layout* backdrop(const engine::Size& size, const engine::Point& at, bool centred) {
    ui::Layout* panel = ui::Layout::createColorPanel(engine::Color4B(0, 0, 0, 80), size);
    panel->setTouchEnabled(false);
    if (centred) panel->setAnchorPoint(engine::Point(0.5f, 0.5f));
    panel->setPosition(at);
    return panel;
}

ui::Button* frameButton(const std::string& title, float fontSize, const std::string& normal,
                        const std::string& pressed) {
    ui::Button* button = ui::Button::create(normal, pressed, "", ui::TextureResType::Plist);
    button->setTitleFontName(hub::kFont);
    button->setTitleFontSize(fontSize);
    button->setTitleText(title);
    button->enableTitleShadow(engine::Size(2, 2), 0.1f, 0.1f);
    return button;
}

ui::Button* pictureButton(const std::string& image) { return ui::Button::create(image); }

// The start position is set before the move is run, since MoveTo travels from wherever the button
// stands. The call does not wait: the returned button is still on its way to x.
ui::Button* slideIn(engine::Node* page, ui::Button* button, float x, int tag) {
    button->setTag(tag);
    button->setPosition(Global::bhpz(720, 65));
    page->addChild(button, 99, tag);
    button->runAction(engine::MoveTo::create(ManageBaseLayer::kSlideSeconds, Global::bhpz(x, 65)));
    return button;
}

ui::Button* addBackButton(engine::Node* page, int tag, std::function<void(ui::Widget*)> onTap) {
    ui::Button* button = hub::pageButton("yellow", "返回", 35);
    button->addClickListener(std::move(onTap));
    return slideIn(page, button, 360, tag);
}

// The last click starts one full window in the past, so the very first click passes: at time 5000
// with a window of 1000, `last_` is 4000 and the elapsed 1000 is not below the window.
ClickGate::ClickGate(uint32_t windowMs) : windowMs_(windowMs), last_(Global::millisecondNow() - windowMs) {}

// A refused click leaves `last_` alone, so fast tapping does not prolong the wait. After a click
// accepted at 5000, one at 5600 is refused and one at 6000 passes.
bool ClickGate::accept() {
    if (Global::millisecondsSince(last_) < windowMs_) return false;
    last_ = Global::millisecondNow();
    return true;
}

void ClickGate::reset() { last_ = Global::millisecondNow() - windowMs_; }

UtilTips* KeptTip::put(const std::string& text) {
    // The old tip goes first, so a null result also means that no tip is kept any more.
    remove();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    UtilTips* tip = scene ? UtilTips::create() : nullptr;
    if (!tip) return nullptr;
    tip->setTip(text);
    scene->addChild(tip, hub::kTipZ);
    tip_.reset(tip);
    return tip;
}

void KeptTip::remove() {
    // Holding the reference keeps the object valid for this test even after the tip has left the
    // scene by itself; it then has no parent and needs no removal.
    if (tip_ && tip_->getParent()) tip_->removeFromParent();
    tip_.reset();
}

engine::Node* openHubPage(const hub::PageName& name, int tag, int showFrom, int arg) {
    engine::Node* layer = ManageBaseLayer::hubLayer();
    // Checked before the factory runs, so no page is made that could not be attached.
    if (!layer) {
        engine::logf(engine::LogLevel::Warn, "page %s: no hub layer to open it on", name.c_str());
        return nullptr;
    }
    engine::Node* page = hub::PageFactory::make(name, arg);
    if (!page) return nullptr;
    layer->addChild(page, hub::kPageZ, tag);
    // A page of another type is still added and returned, just without the slide.
    if (auto* hubPage = dynamic_cast<ManageBaseLayer*>(page)) hubPage->show(showFrom);
    return page;
}

engine::Node* openPopup(const hub::PageName& name, int z, int tag, int arg) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    engine::Node* popup = hub::PageFactory::make(name, arg);
    if (popup) scene->addChild(popup, z, tag);
    return popup;
}

ManageBaseLayer* backToTabPage(int tabTag, int ownTag) {
    engine::Node* layer = ManageBaseLayer::hubLayer();
    // The result is null for a missing layer, an unused tag and a child that is not a
    // ManageBaseLayer alike.
    auto* page = layer ? dynamic_cast<ManageBaseLayer*>(layer->getChildByTag(tabTag)) : nullptr;
    if (!page) return nullptr;
    page->show(ownTag);
    page->showMenu();
    return page;
}

}  // namespace tabpage
