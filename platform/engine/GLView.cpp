/*
 * Fits a design frame into the device frame and turns device touches into design points for the
 * dispatchers. Changes to the frame size, the design size or the policy end in update(), which
 * derives both scales from the two sizes and, for the fixed policies, rewrites one side of the
 * design size. The touch handlers convert with those scales through frameToDesign() and pass the
 * result to the director's touch dispatcher, while the two keys go straight to its keypad
 * dispatcher.
 */
#include "platform/engine/GLView.h"

#include <algorithm>

#include "platform/engine/Director.h"
#include "platform/engine/KeypadDispatcher.h"
#include "platform/engine/Log.h"
#include "platform/engine/TouchDispatcher.h"

namespace engine {

GLView::GLView() { reset(); }

void GLView::reset() {
    frame_ = Size(720, 1200);
    design_ = Size(720, 1200);
    policy_ = ResolutionPolicy::ExactFit;
    update();
}

void GLView::setFrameSize(float width, float height) {
    if (width <= 0 || height <= 0) return;
    frame_ = Size(width, height);
    update();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // Sizes of zero or less are ignored and the former state stays, since update() divides by the
    // design size and later conversions divide by the scales.
    if (width <= 0 || height <= 0) return;
    design_ = Size(width, height);
    policy_ = policy;
    update();
}

void GLView::update() {
    scaleX_ = frame_.width / design_.width;
    scaleY_ = frame_.height / design_.height;
    switch (policy_) {
        case ResolutionPolicy::ExactFit:
            break;
        case ResolutionPolicy::NoBorder:
            scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
            break;
        case ResolutionPolicy::ShowAll:
            scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
            break;
        case ResolutionPolicy::FixedHeight:
            scaleX_ = scaleY_;
            // The height keeps its design value and the width follows the frame: frame 720 x 1280
            // with design 720 x 1200 gives scale 1.067 and a design width of 675.
            design_.width = frame_.width / scaleX_;
            break;
        case ResolutionPolicy::FixedWidth:
            scaleY_ = scaleX_;
            design_.height = frame_.height / scaleY_;
            break;
    }
}

Size GLView::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::NoBorder) return Size(frame_.width / scaleX_, frame_.height / scaleY_);
    return design_;
}

Point GLView::getVisibleOrigin() const {
    if (policy_ == ResolutionPolicy::NoBorder) {
        Size visible = getVisibleSize();
        // With frame 720 x 1280 and design 720 x 1200 the scale is 1.067, the visible width 675
        // and the origin x 22.5; y stays 0.
        return Point((design_.width - visible.width) / 2, (design_.height - visible.height) / 2);
    }
    return Point(0, 0);
}

Point GLView::frameToDesign(const Point& frame) const {
    // The design frame is centred in the device frame; device y grows downwards.
    float offsetX = (frame_.width - design_.width * scaleX_) / 2;
    // Under ShowAll a 720 x 1280 frame leaves 40 above a 720 x 1200 design, so device y 40 becomes
    // design y 1200. Under NoBorder an offset can be negative.
    float offsetY = (frame_.height - design_.height * scaleY_) / 2;
    float x = (frame.x - offsetX) / scaleX_;
    float yDown = (frame.y - offsetY) / scaleY_;
    return Point(x, design_.height - yDown);
}

void GLView::handleTouchBegin(int id, float x, float y) {
    // Written as a negated range test so that NaN coordinates are dropped too.
    if (!(x >= 0 && y >= 0 && x <= frame_.width && y <= frame_.height)) {
        logf(LogLevel::Warn, "touch %d begins outside the %gx%g frame at (%g, %g); dropped", id, frame_.width,
             frame_.height, x, y);
        return;
    }
    Director::getInstance()->getTouchDispatcher()->touchBegan(id, frameToDesign(Point(x, y)));
}

void GLView::handleTouchMove(int id, float x, float y) {
    Director::getInstance()->getTouchDispatcher()->touchMoved(id, frameToDesign(Point(x, y)));
}

void GLView::handleTouchEnd(int id, float x, float y) {
    Director::getInstance()->getTouchDispatcher()->touchEnded(id, frameToDesign(Point(x, y)));
}

void GLView::handleTouchCancel(int id, float x, float y) {
    Director::getInstance()->getTouchDispatcher()->touchCancelled(id, frameToDesign(Point(x, y)));
}

void GLView::handleBackKey() { Director::getInstance()->getKeypadDispatcher()->dispatchBackClicked(); }

void GLView::handleMenuKey() { Director::getInstance()->getKeypadDispatcher()->dispatchMenuClicked(); }

}  // namespace engine
