/*
 * Slides hub pages, the tab bar and the backgrounds, and decides which touches a page claims. The
 * moves look up their nodes by tag from the running scene on each call, so no node pointer is kept
 * between calls, and they all end in slideTo, which keeps one slide per node. A page starts
 * off-screen and comes into view through show. Touch handling uses the page's present position, so
 * it follows the page while it slides.
 */
#include "Classes/Util/PageKit/ManageBaseLayer.h"

#include "Classes/Util/PageKit/HubTags.h"
#include "app/Global.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/NodeView.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TouchDispatcher.h"

bool ManageBaseLayer::init() {
    if (!ui::Layout::init()) return false;
    setTouchEnabled(true);
    setPosition(Global::bhpz(720, 0));
    return true;
}

// Works in stages: give way to something drawn above, then let the page's own widgets answer, then
// leave the hub's bars free, and finally claim the touch for the page itself.
engine::Node* ManageBaseLayer::touchTargetAt(const engine::Point& world) {
    // While one page looks for what is drawn over it, the others answer for themselves alone.
    static int asking = 0;
    // The area is one window in size, measured from the page's present corner. In a window 720
    // wide, a page parked with its corner at x 720 covers 720 to 1440, outside the view.
    const engine::Point corner = convertToWorldSpace(engine::Point(0, 0));
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const bool inArea = isVisibleInTree() && isEnabled() &&
                        engine::Rect(corner.x, corner.y, window.width, window.height).containsPoint(world);
    // The search below calls touchTargetAt on the other delegates, pages among them. Without the
    // counter, two overlapping pages would ask each other without end. The scope object lowers it
    // again on every way out of the block, the break included.
    if (inArea && asking == 0) {
        struct Asking {
            Asking() { ++asking; }
            ~Asking() { --asking; }
        } scope;
        bool covered = false;
        engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
        for (engine::TouchDelegate* other : touches->orderedDelegates()) {
            if (other == this) continue;
            engine::Node* claim = other->touchTargetAt(world);
            // A claim alone is not enough: only a node drawn after this page takes precedence, so
            // a page lying underneath cannot win the touch.
            if (claim && engine::drawnAfter(claim, this)) {
                covered = true;
                break;
            }
        }
        if (covered) return nullptr;
    }
    engine::Node* own = ui::Layout::touchTargetAt(world);
    if (own || !inArea) return own;
    engine::Node* layer = hubLayer();
    // Only a page placed directly on the hub layer gives way to the tab bar and the top-bar area.
    // Returning null leaves the touch to them.
    if (layer && getParent() == layer) {
        for (int part : {hub::kMenuBarTag, hub::kTopBarAreaTag}) {
            auto* widget = dynamic_cast<ui::Widget*>(layer->getChildByTag(part));
            if (widget && widget->isTouchEnabled() && widget->findTouchTarget(world)) return nullptr;
        }
    }
    // No widget wanted the touch, so the page claims it to keep it from what lies beneath.
    return this;
}

engine::Node* ManageBaseLayer::hubLayer() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? scene->getChildByTag(hub::kHubLayerTag) : nullptr;
}

engine::Node* ManageBaseLayer::menuBar() {
    engine::Node* layer = hubLayer();
    return layer ? layer->getChildByTag(hub::kMenuBarTag) : nullptr;
}

engine::Node* ManageBaseLayer::highlight() {
    engine::Node* bar = menuBar();
    return bar ? bar->getChildByTag(hub::kHighlightTag) : nullptr;
}

float ManageBaseLayer::menuX(int tab) {
    switch (tab) {
        case hub::kTabClub:
            return 216;
        case hub::kTabTeam:
            return 360;
        case hub::kTabShop:
            return 504;
        case hub::kTabSystem:
            return 648;
        default:
            return 72;
    }
}

// The tag lets a new slide replace the one still running, so two moves never pull the node to
// different places. The new move starts from wherever the node stands.
void ManageBaseLayer::slideTo(engine::Node* node, const engine::Point& to) {
    if (!node) return;
    node->stopActionByTag(kSlideActionTag);
    engine::Action* move = engine::MoveTo::create(kSlideSeconds, to);
    move->setTag(kSlideActionTag);
    node->runAction(move);
}

void ManageBaseLayer::hideMenu() { slideTo(menuBar(), Global::bhpz(-720, 0)); }

void ManageBaseLayer::showMenu() {
    engine::Node* bar = menuBar();
    if (!bar) return;
    bar->setPosition(Global::bhpz(720, 0));
    slideTo(bar, Global::bhpz(0, 0));
}

void ManageBaseLayer::showSetMenu(int tab) {
    showMenu();
    setMenu(tab);
}

void ManageBaseLayer::setMenu(int tab) {
    engine::Node* marker = highlight();
    if (marker) marker->setPosition(Global::bhpz(menuX(tab), 8));
}

// With nowBg at 1001, setBg(1002) sends 1001 to the left while 1002 jumps to the right edge and
// slides in. As nowBg changes before the slides end, a repeated call with 1002 returns at once and
// does not restart them.
void ManageBaseLayer::setBg(int backgroundTag) {
    if (backgroundTag == nowBg) return;
    engine::Node* layer = hubLayer();
    engine::Node* old = layer ? layer->getChildByTag(nowBg) : nullptr;
    engine::Node* next = layer ? layer->getChildByTag(backgroundTag) : nullptr;
    if (next) next->setPosition(Global::bhpc(720, 0));
    slideTo(old, Global::bhpc(-720, 0));
    slideTo(next, Global::bhpc(0, 0));
    nowBg = backgroundTag;
}

// The page slides in even when nothing is found under previousTag; that case is only logged.
void ManageBaseLayer::show(int previousTag) {
    engine::Node* layer = hubLayer();
    engine::Node* previous = layer ? layer->getChildByTag(previousTag) : nullptr;
    if (!previous) engine::logf(engine::LogLevel::Debug, "show: no page %d to slide out", previousTag);
    setPosition(Global::bhpz(720, 0));
    if (previous != this) slideTo(previous, Global::bhpz(-720, 0));
    slideTo(this, Global::bhpz(0, 0));
}
