#pragma once
// A scroll view: a clipping view of a given size over an inner container that may be larger, moved
// by dragging along the scroll direction. Children added to the scroll view go into the inner
// container (use getInnerContainer() to look them up). The inner container is never smaller than the
// view; the content offset is the inner container's position, kept between (view - inner) and 0 on
// each scrolling axis, so for a vertical view the top of the content shows at the offset y
// `viewHeight - innerHeight` and the bottom at 0.
//
// A press on a widget inside the view that moves farther than kScrollThreshold becomes a drag of
// the view (the widget is cancelled, see Widget). Bounce and inertia are kept as state: a drag stops
// at the ends and stops when the finger lifts.
#include <functional>

#include "platform/ui/Layout.h"

namespace ui {

enum class ScrollDirection { None = 0, Vertical = 1, Horizontal = 2, Both = 3 };

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView*) {}
    virtual void scrollViewDidZoom(ScrollView*) {}
};

class ScrollView : public Layout {
public:
    ENGINE_CREATE_FUNC(ScrollView)
    bool init() override;

    void setDirection(ScrollDirection direction) { direction_ = direction; }
    ScrollDirection getDirection() const { return direction_; }
    // The view's size is the content size.
    void setContentSize(const engine::Size& size) override;
    void setSize(const engine::Size& size) { setContentSize(size); }
    const engine::Size& getViewSize() const { return getContentSize(); }
    void setViewSize(const engine::Size& size) { setContentSize(size); }
    // The inner container grows to at least the view's size; the content keeps its distance from the
    // top (what was shown at the top stays there).
    void setInnerContainerSize(const engine::Size& size);
    const engine::Size& getInnerContainerSize() const;
    Layout* getInnerContainer() const { return inner_; }

    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    void setInertiaScrollEnabled(bool enabled) { inertia_ = enabled; }
    bool isInertiaScrollEnabled() const { return inertia_; }

    engine::Point getContentOffset() const;
    // Moves the content (clamped to the valid range); animated moves take 0.2 s of virtual time.
    void setContentOffset(const engine::Point& offset, bool animated = false);
    engine::Point minContainerOffset() const;
    engine::Point maxContainerOffset() const { return engine::Point(0, 0); }

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // Scrolls there in `seconds` of virtual time (at once for 0 or less).
    void scrollToTop(float seconds = 0, bool attenuated = true);
    void scrollToBottom(float seconds = 0, bool attenuated = true);
    bool isDragging() const { return dragging_; }

    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    // Children go into the inner container.
    void addChild(engine::Node* child) override;
    void addChild(engine::Node* child, int zOrder) override;
    void addChild(engine::Node* child, int zOrder, int tag) override;
    void removeChild(engine::Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    const char* getTypeName() const override { return "ScrollView"; }

protected:
    ScrollView() = default;
    friend class Widget;
    bool claimsTouchesAsRoot() const override { return true; }
    bool childrenHittableAt(const engine::Point& world) const override;
    bool reactsToTouch() const override { return true; }
    // The drag after the threshold: began at the finger's first point, then every move, then the lift.
    virtual void dragBegan(const engine::Point& start);
    virtual void dragMoved(const engine::Point& at);
    virtual void dragEnded(const engine::Point& at);
    // Called after every change of the content offset.
    virtual void onScrolled();
    engine::Point clampOffset(const engine::Point& offset) const;
    void moveInner(const engine::Point& offset);
    void animateTo(const engine::Point& offset, float seconds);

private:
    Layout* inner_ = nullptr;
    ScrollDirection direction_ = ScrollDirection::Vertical;
    bool bounce_ = false;
    bool inertia_ = true;
    bool dragging_ = false;
    engine::Point dragStart_, dragStartOffset_;
    ScrollViewDelegate* delegate_ = nullptr;
    engine::Point animationFrom_, animationTo_;
    float animationLength_ = 0, animationElapsed_ = 0;
};

}  // namespace ui
