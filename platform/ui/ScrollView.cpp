/*
 * Scrolls by moving one inner layout beneath a clipping view. Jumps, drags, animation steps and
 * resizes all end in moveInner(), which sets the position and reports the change, while
 * clampOffset() supplies the valid range. A single scheduled callback drives animation, and a drag
 * or a new move cancels it so that two sources never compete. init() must succeed first, since
 * most methods use the inner container unchecked.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace ui {

namespace {
const char* const kAnimationKey = "ui.scrollView.animation";
}

bool ScrollView::init() {
    if (!Layout::init()) return false;
    inner_ = Layout::create();
    // The qualified call is needed because this class's own addChild() forwards to inner_, which
    // would make the container its own child.
    engine::Node::addChild(inner_, 0, -1);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setContentSize(const engine::Size& size) {
    Layout::setContentSize(size);
    // Before init() has created the inner container there is nothing to refit.
    if (!inner_) return;
    // Passing the current size back grows the container if the view has outgrown it, but never
    // shrinks it: a view going from 300 to 400 and back leaves the container at 400.
    setInnerContainerSize(inner_->getContentSize());
}

const engine::Size& ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

// With a view 100 high and a container 200 high at offset -100, the top is showing. Growing to 250
// moves the offset to -150, which is again the top.
void ScrollView::setInnerContainerSize(const engine::Size& size) {
    const engine::Size& view = getContentSize();
    engine::Size old = inner_->getContentSize();
    engine::Size fitted(std::max(size.width, view.width), std::max(size.height, view.height));
    engine::Point offset = inner_->getPosition();
    // Keep the distance from the top: the top edge stays where it was.
    offset.y -= fitted.height - old.height;
    // The size must be set before clampOffset(), which reads it to work out the limits.
    inner_->setContentSize(fitted);
    moveInner(clampOffset(offset));
}

engine::Point ScrollView::minContainerOffset() const {
    const engine::Size& view = getContentSize();
    const engine::Size& inner = inner_->getContentSize();
    // A view of 100 over a container of 250 gives -150; the cap at 0 keeps the lower limit from
    // rising above the upper one.
    return engine::Point(std::min(0.0f, view.width - inner.width),
                         std::min(0.0f, view.height - inner.height));
}

engine::Point ScrollView::clampOffset(const engine::Point& offset) const {
    engine::Point low = minContainerOffset();
    return engine::Point(std::max(low.x, std::min(0.0f, offset.x)),
                         std::max(low.y, std::min(0.0f, offset.y)));
}

engine::Point ScrollView::getContentOffset() const { return inner_->getPosition(); }

void ScrollView::moveInner(const engine::Point& offset) {
    // An unchanged offset sends no notification, so pushing against an end stays silent.
    if (inner_->getPosition() == offset) return;
    inner_->setPosition(offset);
    onScrolled();
}

void ScrollView::onScrolled() {
    if (delegate_) {
        // The delegate is held as a plain pointer, so it must outlive the view or be unset first.
        ScrollViewDelegate* delegate = delegate_;
        guard("scroll", [&] { delegate->scrollViewDidScroll(this); });
    }
}

void ScrollView::setContentOffset(const engine::Point& offset, bool animated) {
    if (animated) {
        animateTo(clampOffset(offset), 0.2f);
    } else {
        // A running animation would overwrite this position on its next step.
        if (isScheduled(kAnimationKey)) unschedule(kAnimationKey);
        moveInner(clampOffset(offset));
    }
}

void ScrollView::animateTo(const engine::Point& offset, float seconds) {
    if (isScheduled(kAnimationKey)) unschedule(kAnimationKey);
    if (seconds <= 0) {
        // The offset is not clamped on this path, so callers must pass one already in range.
        moveInner(offset);
        return;
    }
    animationFrom_ = getContentOffset();
    animationTo_ = offset;
    animationLength_ = seconds;
    animationElapsed_ = 0;
    schedule(
        [this](float dt) {
            animationElapsed_ += dt;
            float t = std::min(1.0f, animationElapsed_ / animationLength_);
            // Progress is linear: 0.05 s into a 0.2 s move, t is 0.25 and a quarter of the way is
            // covered. Each step is clamped again because the sizes may change while the animation
            // runs.
            moveInner(clampOffset(animationFrom_ + (animationTo_ - animationFrom_) * t));
            if (t >= 1.0f) unschedule(kAnimationKey);
        },
        kAnimationKey);
}

void ScrollView::jumpToTop() {
    // The y axis points up, so the top of the content shows at the lowest offset and the bottom at
    // 0.
    setContentOffset(engine::Point(getContentOffset().x, minContainerOffset().y));
}
void ScrollView::jumpToBottom() { setContentOffset(engine::Point(getContentOffset().x, 0)); }
void ScrollView::jumpToLeft() { setContentOffset(engine::Point(0, getContentOffset().y)); }
void ScrollView::jumpToRight() {
    setContentOffset(engine::Point(minContainerOffset().x, getContentOffset().y));
}

void ScrollView::scrollToTop(float seconds, bool) {
    animateTo(engine::Point(getContentOffset().x, minContainerOffset().y), seconds);
}

void ScrollView::scrollToBottom(float seconds, bool) {
    animateTo(engine::Point(getContentOffset().x, 0), seconds);
}

void ScrollView::dragBegan(const engine::Point& start) {
    if (isScheduled(kAnimationKey)) unschedule(kAnimationKey);
    dragging_ = true;
    dragStart_ = start;
    // Moves are measured from this starting offset, not added up. A finger that goes 30 past an
    // end must come back 30 before the content follows.
    dragStartOffset_ = getContentOffset();
}

void ScrollView::dragMoved(const engine::Point& at) {
    if (!dragging_) return;
    // The finger's movement in the view's own space (the view may be scaled or rotated).
    engine::Point delta = convertToNodeSpace(at) - convertToNodeSpace(dragStart_);
    engine::Point offset = dragStartOffset_;
    if (direction_ == ScrollDirection::Vertical || direction_ == ScrollDirection::Both) offset.y += delta.y;
    if (direction_ == ScrollDirection::Horizontal || direction_ == ScrollDirection::Both) offset.x += delta.x;
    moveInner(clampOffset(offset));
}

void ScrollView::dragEnded(const engine::Point& at) {
    // The last point is applied before the flag is cleared, since dragMoved() ignores calls
    // outside a drag.
    dragMoved(at);
    dragging_ = false;
}

// Keeps content scrolled out of the view from being hit; points exactly on the edges count as
// inside.
bool ScrollView::childrenHittableAt(const engine::Point& world) const {
    engine::Point local = convertToNodeSpace(world);
    const engine::Size& size = getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

void ScrollView::addChild(engine::Node* child) { inner_->addChild(child); }
void ScrollView::addChild(engine::Node* child, int zOrder) { inner_->addChild(child, zOrder); }
void ScrollView::addChild(engine::Node* child, int zOrder, int tag) { inner_->addChild(child, zOrder, tag); }

void ScrollView::removeChild(engine::Node* child, bool cleanup) {
    // Children normally live in the inner container; anything else, such as the container itself,
    // is left to the base class.
    if (child && child->getParent() == inner_) {
        inner_->removeChild(child, cleanup);
    } else {
        Layout::removeChild(child, cleanup);
    }
}

// Only the container's children go. The container stays, as inner_ must remain valid for every
// later call.
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { inner_->removeAllChildrenWithCleanup(cleanup); }

}  // namespace ui
