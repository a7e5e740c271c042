#pragma once
// The base of the widget package.
//
// Touch model. A widget whose parent chain holds no other widget is a *widget root*. A root takes
// part in the engine's touch dispatcher as a targeted, swallowing handler at its touch priority (0
// unless set) while it is on the running scene and its own touch is enabled; turning its touch on or
// off at run time registers or withdraws it. On a began the root looks for the topmost widget of its
// tree under the finger (children before their parent, higher z and later-added first) that is
// touch-enabled, enabled, visible in the whole tree and hit. Widgets whose touch is off are passed
// through (their children can still be hit); a disabled widget blocks itself and its whole subtree.
// A plain container root (a `Layout`) never claims by its own area; other roots (a button or a
// scroll view placed straight on an engine layer) do. When a widget is found the root claims the
// touch and routes the moved, ended and cancelled steps to it; otherwise the touch goes on to the
// handlers after it.
//
// The found widget shows its pressed state while held, reports began / moved / ended / cancelled to
// its touch listener and a click on an ended inside its area (not after a cancel). Inside a scroll
// view, a finger that moves farther than `kScrollThreshold` cancels the widget and the scroll view
// takes the drag over: a drag that moves is a scroll, not a click. Listeners never let an exception
// escape: it is logged and dropped.
#include <functional>
#include <string>

#include "platform/engine/Node.h"
#include "platform/engine/Touch.h"

namespace ui {

enum class TouchEventType { Began = 0, Moved = 1, Ended = 2, Canceled = 3 };

// Where a picture comes from: a picture file, or a frame of the loaded sprite sheets.
enum class TextureResType { Local = 0, Plist = 1 };

// How far (design units) a finger may move before a press inside a scroll view becomes a scroll.
constexpr float kScrollThreshold = 10.0f;

class ScrollView;

class Widget : public engine::Node, public engine::TouchDelegate {
public:
    using TouchEventListener = std::function<void(Widget*, TouchEventType)>;
    using ClickListener = std::function<void(Widget*)>;

    ENGINE_CREATE_FUNC(Widget)
    bool init() override;
    ~Widget() override;

    // ---- state ----
    // A disabled widget takes no touch and blocks its subtree; it also turns un-bright.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    virtual void setBright(bool bright);
    bool isBright() const { return bright_; }
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // The priority a root registers at (lower is asked first); 0 unless set.
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    // A root that does not swallow lets the handlers after it see the touches it claims as well.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    // True while a finger holds the widget inside its area.
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);

    // ---- listeners (each call replaces the listener of its kind; an empty function removes it) ----
    void addTouchEventListener(TouchEventListener listener) { touchListener_ = std::move(listener); }
    void addClickListener(ClickListener listener) { clickListener_ = std::move(listener); }
    // Fires once when a finger holds the widget for `seconds` (virtual time) without moving away;
    // the release after a long click is not a click.
    void addLongClickListener(ClickListener listener, float seconds = kDefaultLongClickSeconds);
    static constexpr float kDefaultLongClickSeconds = 0.8f;
    bool hasListeners() const { return touchListener_ || clickListener_ || longClickListener_; }

    // World positions of the current or last touch on this widget, and how long (seconds of virtual
    // time) it was held when it ended or was cancelled (0 while held).
    const engine::Point& getTouchBeganPosition() const { return touchBeganPosition_; }
    const engine::Point& getTouchMovePosition() const { return touchMovePosition_; }
    const engine::Point& getTouchEndPosition() const { return touchEndPosition_; }
    float getTouchDuration() const { return touchDuration_; }

    // ---- tree ----
    // The nearest ancestor that is a widget, or null.
    Widget* getWidgetParent() const;
    bool isWidgetRoot() const { return getWidgetParent() == nullptr; }
    // The widget the root of this tree would hand a touch beginning at `world` to, or null.
    Widget* findTouchTarget(const engine::Point& world);
    // True when the root of this widget is registered with the touch dispatcher.
    bool isTouchRegistered() const { return registered_; }

    // ---- touch dispatcher handler (used on roots) ----
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;
    void touchCancelled(engine::Touch* touch, engine::Event* event) override;
    // The widget a touch beginning there would be handed to (null while a touch is in progress).
    engine::Node* touchTargetAt(const engine::Point& world) override;
    virtual void registerWithTouchDispatcher();
    virtual void unregisterWithTouchDispatcher();

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    const char* getTypeName() const override { return "Widget"; }

    // Calls a listener, logging and dropping what it throws.
    static void guard(const char* what, const std::function<void()>& call);

protected:
    Widget();

    // Whether a root of this kind claims touches falling on itself (containers do not).
    virtual bool claimsTouchesAsRoot() const { return true; }
    // Whether the children may be hit at `world` (a clipping container hides what lies outside).
    virtual bool childrenHittableAt(const engine::Point& world) const;
    // Whether the widget does anything with a touch besides swallowing it (listeners or a built-in
    // reaction); inside a table view cell, widgets that do not react leave the touch to the cell.
    virtual bool reactsToTouch() const { return hasListeners(); }
    // Reactions of the widget a touch was handed to.
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    // The click: an ended inside the widget after a began on it (neither cancelled nor long-clicked).
    virtual void releaseUpEvent();
    void refreshPressState();

    friend class ScrollView;
    friend class TableView;
    // Steps delivered to the widget the root handed the touch to.
    virtual void handleTouchBegan(const engine::Point& world);
    virtual void handleTouchMoved(const engine::Point& world);
    virtual void handleTouchEnded(const engine::Point& world);
    virtual void handleTouchCancelled(const engine::Point& world);
    void sendTouchEvent(TouchEventType type);

private:
    void finishSession(engine::Touch* touch, bool cancelled);
    void updateRegistration();
    Widget* searchTarget(engine::Node* node, const engine::Point& world, bool inTableCell);
    ScrollView* enclosingScrollView(Widget* target) const;
    void cancelLongClick();

    bool enabled_ = true;
    bool bright_ = true;
    bool touchEnabled_ = false;
    bool highlighted_ = false;
    bool registered_ = false;
    bool swallowTouches_ = true;
    int touchPriority_ = 0;

    TouchEventListener touchListener_;
    ClickListener clickListener_;
    ClickListener longClickListener_;
    float longClickSeconds_ = kDefaultLongClickSeconds;
    bool longClicked_ = false;
    int64_t touchStartMicros_ = 0;

    engine::Point touchBeganPosition_, touchMovePosition_, touchEndPosition_;
    float touchDuration_ = 0;

    // The touch a root has claimed.
    struct Session {
        int touchId = -1;
        engine::RefPtr<Widget> target;
        engine::RefPtr<ScrollView> scroller;  // the scroll view the target lies in, if any
        bool scrolling = false;               // the scroll view has taken the drag over
        engine::Point start;
    } session_;
};

}  // namespace ui
