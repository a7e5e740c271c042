#pragma once
// The common part of the widgets that show pictures (buttons, image views, bars): their size follows
// the picture unless a size was set explicitly, in which case the picture is stretched to it (as a
// nine-patch with cap insets when enabled); the pictures can be flipped.
#include "platform/ui/Widget.h"

namespace ui {

class PictureWidget : public Widget {
public:
    // An explicit size: from then on the pictures are stretched to it.
    void setContentSize(const engine::Size& size) override;
    void setSize(const engine::Size& size) { setContentSize(size); }
    bool hasCustomSize() const { return customSize_; }
    void setScale9Enabled(bool enabled) { scale9_ = enabled; }
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const engine::Rect& insets) { capInsets_ = insets; }
    const engine::Rect& getCapInsets() const { return capInsets_; }
    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

protected:
    PictureWidget() = default;
    // Takes a picture's size, unless an explicit size was set.
    void adoptPictureSize(const engine::Size& size);
    // After every change of the size.
    virtual void onSizeChanged() {}

private:
    bool customSize_ = false;
    bool scale9_ = false;
    engine::Rect capInsets_;
    bool flipX_ = false, flipY_ = false;
};

}  // namespace ui
