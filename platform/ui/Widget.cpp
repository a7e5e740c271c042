/*
 * Gives one class two roles in touch handling. As a root, a widget is registered with the
 * dispatcher, searches its tree for a target and keeps the claimed finger in session_ until it
 * ends. As a target, it receives the handleTouch calls, which drive its highlight, listeners,
 * click and long-click timer. Between the two, touchMoved can turn a press into a drag of the
 * enclosing scroll view. A finished session is cleared before its target is told, and local strong
 * references keep widgets alive while listeners run.
 */
#include "platform/ui/Widget.h"

#include <string>

#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Guard.h"
#include "platform/engine/Log.h"
#include "platform/engine/TouchDispatcher.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"

namespace ui {

namespace {
const char* const kLongClickKey = "ui.widget.longClick";
}

// getWidgetParent relies on this mark for its static_cast.
Widget::Widget() { markAsWidget(); }

Widget::~Widget() {
    // Keeps the dispatcher from holding a pointer to a destroyed widget. Called from a destructor,
    // this runs Widget's own version, not an override in a derived class.
    if (registered_) unregisterWithTouchDispatcher();
}

bool Widget::init() {
    setAnchorPoint(engine::Point(0.5f, 0.5f));
    return true;
}

void Widget::guard(const char* what, const std::function<void()>& call) {
    std::string where = std::string("widget ") + what + " listener";
    engine::guardedCall(where.c_str(), call);
}

// ---- state ----

void Widget::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Enabling overwrites an earlier setBright(false): a dimmed widget that is disabled and
    // enabled again comes back bright.
    bright_ = enabled;
    if (!enabled) highlighted_ = false;
    refreshPressState();
}

void Widget::setBright(bool bright) {
    bright_ = bright;
    refreshPressState();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    refreshPressState();
}

// The disabled look wins over the highlight, so a highlighted widget that is not bright still
// shows as disabled.
void Widget::refreshPressState() {
    if (!bright_ || !enabled_) {
        onPressStateChangedToDisabled();
    } else if (highlighted_) {
        onPressStateChangedToPressed();
    } else {
        onPressStateChangedToNormal();
    }
}

void Widget::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    // Off the scene this changes no registration beyond the stored flag; onEnter settles it later.
    updateRegistration();
}

void Widget::setTouchPriority(int priority) {
    touchPriority_ = priority;
    if (registered_) {
        engine::Director::getInstance()->getTouchDispatcher()->setPriority(this, priority);
    }
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    if (registered_) {
        // The swallow flag travels with the registration, so a registered root registers again to
        // pass it on.
        engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, touchPriority_,
                                                                                   swallow);
    }
}

void Widget::addLongClickListener(ClickListener listener, float seconds) {
    longClickListener_ = std::move(listener);
    // Zero, negative and NaN durations fall back to the default. A new duration counts from the
    // next press, since handleTouchBegan arms the timer.
    longClickSeconds_ = seconds > 0 ? seconds : kDefaultLongClickSeconds;
}

// ---- tree ----

Widget* Widget::getWidgetParent() const {
    // Plain nodes are passed over, so a widget below one is still no root if another widget stands
    // higher up.
    for (engine::Node* node = getParent(); node; node = node->getParent()) {
        if (node->isWidget()) return static_cast<Widget*>(node);
    }
    return nullptr;
}

bool Widget::childrenHittableAt(const engine::Point&) const { return true; }

// Searches depth first and returns null for nothing hit in this subtree, after which the caller
// tries the next sibling. A hidden node or disabled widget therefore hides its descendants but not
// what lies behind it.
Widget* Widget::searchTarget(engine::Node* node, const engine::Point& world, bool inTableCell) {
    if (!node->isVisible()) return nullptr;
    auto* widget = dynamic_cast<Widget*>(node);
    if (widget && !widget->isEnabled()) return nullptr;
    // Passed to the children only; the node itself is judged by inTableCell, which speaks of its
    // ancestors.
    bool cell = inTableCell || dynamic_cast<TableViewCell*>(node) != nullptr;
    if (!widget || widget->childrenHittableAt(world)) {
        const auto& children = node->getChildren();
        // Goes backwards through the children so that the topmost is asked first.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (Widget* found = searchTarget(*it, world, cell)) return found;
        }
    }
    if (!widget || !widget->isTouchEnabled()) return nullptr;
    // Inside a table cell, a widget with nothing to do leaves the touch to the cell.
    if (inTableCell && !widget->reactsToTouch()) return nullptr;
    return widget->hitTest(world) ? widget : nullptr;
}

Widget* Widget::findTouchTarget(const engine::Point& world) {
    Widget* root = this;
    while (Widget* up = root->getWidgetParent()) root = up;
    if (!root->isVisibleInTree() || !root->isEnabled()) return nullptr;
    Widget* found = nullptr;
    if (root->childrenHittableAt(world)) {
        const auto& children = root->getChildren();
        for (auto it = children.rbegin(); it != children.rend() && !found; ++it) {
            // The flag starts as false because no widget, and so no table, stands above the root.
            found = searchTarget(*it, world, false);
        }
    }
    // The root's own area is tried last, after its whole tree has declined.
    if (!found && root->claimsTouchesAsRoot() && root->isTouchEnabled() && root->hitTest(world)) found = root;
    return found;
}

// Starts at the target itself, so a scroll view that was hit directly scrolls itself. The
// innermost usable one wins: one that is disabled, touch-off or without a direction is passed over
// for an outer one.
ScrollView* Widget::enclosingScrollView(Widget* target) const {
    for (engine::Node* node = target; node; node = node->getParent()) {
        if (auto* scroll = dynamic_cast<ScrollView*>(node)) {
            if (scroll->isTouchEnabled() && scroll->isEnabled() &&
                scroll->getDirection() != ScrollDirection::None) {
                return scroll;
            }
        }
        if (node == this) break;
    }
    return nullptr;
}

// ---- registration ----

void Widget::updateRegistration() {
    bool wanted = isRunning() && touchEnabled_ && isWidgetRoot();
    if (wanted && !registered_) {
        registerWithTouchDispatcher();
    } else if (!wanted && registered_) {
        unregisterWithTouchDispatcher();
    }
}

void Widget::registerWithTouchDispatcher() {
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, touchPriority_,
                                                                               swallowTouches_);
    registered_ = true;
}

void Widget::unregisterWithTouchDispatcher() {
    engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    registered_ = false;
    if (session_.target) {
        // The touch in progress ends for the widget that had it.
        engine::RefPtr<Widget> target = session_.target;
        // Emptied before the cancel, so a listener that comes back here does not cancel the target
        // twice.
        session_ = Session();
        target->handleTouchCancelled(target->getTouchMovePosition());
    }
}

void Widget::onEnter() {
    // The base call goes first because updateRegistration reads isRunning().
    engine::Node::onEnter();
    updateRegistration();
}

void Widget::onExit() {
    if (registered_) unregisterWithTouchDispatcher();
    cancelLongClick();
    // Set directly rather than through setHighlighted, so no press-state callback runs on the way
    // out.
    highlighted_ = false;
    engine::Node::onExit();
}

void Widget::cleanup() {
    cancelLongClick();
    engine::Node::cleanup();
}

// ---- root handler ----

engine::Node* Widget::touchTargetAt(const engine::Point& world) {
    if (session_.target) return nullptr;  // one finger at a time per widget tree
    return findTouchTarget(world);
}

bool Widget::touchBegan(engine::Touch* touch, engine::Event*) {
    engine::RefPtr<Widget> self(this);
    auto* found = dynamic_cast<Widget*>(touchTargetAt(touch->getLocation()));
    if (!found) return false;
    session_.touchId = touch->getID();
    // The session is filled before the target is told: a listener that removes the root during
    // began makes unregisterWithTouchDispatcher find the target here and cancel it.
    session_.target = found;
    session_.scroller = enclosingScrollView(found);
    session_.scrolling = false;
    session_.start = touch->getLocation();
    // A second reference, since the handler may clear session_ and with it the first one.
    engine::RefPtr<Widget> target = session_.target;
    target->handleTouchBegan(touch->getLocation());
    return true;
}

void Widget::touchMoved(engine::Touch* touch, engine::Event*) {
    if (!session_.target || touch->getID() != session_.touchId) return;
    engine::RefPtr<Widget> self(this);
    engine::RefPtr<Widget> target = session_.target;
    // Copied because the cancel below runs listeners that may empty session_ before the scroll
    // view is used.
    engine::RefPtr<ScrollView> scroller = session_.scroller;
    const engine::Point& at = touch->getLocation();
    if (!target->isRunning()) {
        // The widget left the scene while held: the touch ends for it as cancelled.
        session_ = Session();
        target->handleTouchCancelled(at);
        return;
    }
    if (session_.scrolling) {
        scroller->dragMoved(at);
        return;
    }
    // The distance must exceed the threshold: from (100, 100), a finger at (106, 108) is exactly
    // 10 away and still presses, while one at (100, 111) scrolls.
    if (scroller && at.distance(session_.start) > kScrollThreshold) {
        // A drag that moves is a scroll: the pressed widget is cancelled and the scroll view takes over.
        session_.scrolling = true;
        target->handleTouchCancelled(at);
        // The drag begins at the press point, so the distance already travelled is handed to the
        // scroll view too.
        scroller->dragBegan(session_.start);
        scroller->dragMoved(at);
        return;
    }
    target->handleTouchMoved(at);
}

void Widget::touchEnded(engine::Touch* touch, engine::Event*) { finishSession(touch, false); }

void Widget::touchCancelled(engine::Touch* touch, engine::Event*) { finishSession(touch, true); }

void Widget::finishSession(engine::Touch* touch, bool cancelled) {
    if (!session_.target || touch->getID() != session_.touchId) return;
    engine::RefPtr<Widget> self(this);
    // The copy holds the references while session_ is free again, so a callback may withdraw the
    // root without ending this touch a second time.
    Session ended = session_;
    session_ = Session();
    const engine::Point& at = touch->getLocation();
    // A drag ends this way even when cancelled; the target had its cancel when the scroll took
    // over.
    if (ended.scrolling) {
        ended.scroller->dragEnded(at);
    } else if (cancelled || !ended.target->isRunning()) {
        // A widget that left the scene while held gets a cancel, not a click.
        ended.target->handleTouchCancelled(at);
    } else {
        ended.target->handleTouchEnded(at);
    }
}

// ---- the target's side ----

void Widget::sendTouchEvent(TouchEventType type) {
    if (!touchListener_) return;
    TouchEventListener listener = touchListener_;  // the listener may replace itself
    engine::RefPtr<Widget> self(this);
    guard("touch", [&] { listener(this, type); });
}

void Widget::handleTouchBegan(const engine::Point& world) {
    touchBeganPosition_ = touchMovePosition_ = world;
    touchDuration_ = 0;
    touchStartMicros_ = engine::Clock::nowMicros();
    longClicked_ = false;
    setHighlighted(true);
    if (longClickListener_) {
        scheduleOnce(
            [this](float) {
                // A finger outside the widget at this moment forfeits the long click: the timer is
                // not armed again when it returns, and a release inside then counts as a click.
                if (!highlighted_ || !longClickListener_) return;
                // Set before the listener runs, so handleTouchEnded withholds the click whatever
                // the listener does.
                longClicked_ = true;
                ClickListener listener = longClickListener_;
                engine::RefPtr<Widget> self(this);
                guard("long-click", [&] { listener(this); });
            },
            kLongClickKey, longClickSeconds_);
    }
    sendTouchEvent(TouchEventType::Began);
}

void Widget::handleTouchMoved(const engine::Point& world) {
    touchMovePosition_ = world;
    // Sliding off the widget drops the highlight and sliding back restores it; the touch stays
    // with this widget throughout.
    setHighlighted(hitTest(world));
    sendTouchEvent(TouchEventType::Moved);
}

void Widget::handleTouchEnded(const engine::Point& world) {
    touchEndPosition_ = world;
    // Microseconds to seconds: 1,250,000 becomes 1.25.
    touchDuration_ = static_cast<float>(engine::Clock::nowMicros() - touchStartMicros_) / 1e6f;
    cancelLongClick();
    // Tested before the listener runs, because the listener may move or resize the widget.
    bool inside = hitTest(world);
    setHighlighted(false);
    engine::RefPtr<Widget> self(this);
    sendTouchEvent(TouchEventType::Ended);
    // enabled_ is read after the listener, so disabling the widget on Ended suppresses the click.
    if (inside && !longClicked_ && enabled_) releaseUpEvent();
}

void Widget::handleTouchCancelled(const engine::Point& world) {
    touchEndPosition_ = world;
    touchDuration_ = static_cast<float>(engine::Clock::nowMicros() - touchStartMicros_) / 1e6f;
    cancelLongClick();
    setHighlighted(false);
    sendTouchEvent(TouchEventType::Canceled);
}

void Widget::releaseUpEvent() {
    if (!clickListener_) return;
    ClickListener listener = clickListener_;
    engine::RefPtr<Widget> self(this);
    guard("click", [&] { listener(this); });
}

void Widget::cancelLongClick() {
    // Also reached when no timer was armed, as for a widget without a long-click listener, hence
    // the test.
    if (isScheduled(kLongClickKey)) unschedule(kLongClickKey);
}

}  // namespace ui
