#pragma once
// The view: the frame (device) size, the design resolution and how the design frame is fitted to
// the frame, and the conversion of device touches into design coordinates.
#include <string>

#include "platform/engine/Types.h"

namespace engine {

enum class ResolutionPolicy { ExactFit, NoBorder, ShowAll, FixedHeight, FixedWidth };

class GLView {
public:
    GLView();
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frame_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return design_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // The part of the design frame that is on the screen, and its lower-left corner.
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Device point (origin at the top-left corner, y down) to design point (origin at the
    // lower-left corner, y up).
    Point frameToDesign(const Point& frame) const;

    // Device touches (frame coordinates), forwarded to the director's touch dispatcher.
    // A touch that begins outside the frame (no screen reports one) is not dispatched.
    void handleTouchBegin(int id, float x, float y);
    void handleTouchMove(int id, float x, float y);
    void handleTouchEnd(int id, float x, float y);
    void handleTouchCancel(int id, float x, float y);
    // The device's back and menu keys, forwarded to the keypad dispatcher.
    void handleBackKey();
    void handleMenuKey();

    // The default: frame and design 720 x 1200, exact fit.
    void reset();

private:
    void update();
    Size frame_, design_;
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    float scaleX_ = 1, scaleY_ = 1;
};

}  // namespace engine
