/*
 * Stores a picture's name, its original size and its cap insets for nine-patch drawing. The create
 * functions all lead to initWithPicture(), which starts the node at the picture's own size. Later
 * resizing changes only the content size, so the default insets are still computed from the
 * original picture.
 */
#include "platform/ui/Scale9Sprite.h"

#include "platform/ui/Layout.h"

namespace ui {

Scale9Sprite* Scale9Sprite::create(const std::string& file, const engine::Rect& capInsets) {
    return createWith(file, TextureResType::Local, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frame,
                                                      const engine::Rect& capInsets) {
    return createWith(frame, TextureResType::Plist, capInsets);
}

Scale9Sprite* Scale9Sprite::createWith(const std::string& name, TextureResType type,
                                       const engine::Rect& capInsets) {
    return engine::finishCreate(new Scale9Sprite(), [&](Scale9Sprite* sprite) {
        return sprite->initWithPicture(name, type, capInsets);
    });
}

bool Scale9Sprite::initWithPicture(const std::string& name, TextureResType type,
                                   const engine::Rect& capInsets) {
    if (!init()) return false;
    picture_ = name;
    type_ = type;
    capInsets_ = capInsets;
    originalSize_ = pictureSize(name, type);
    setAnchorPoint(engine::Point(0.5f, 0.5f));
    // The preferred size starts as the picture's own, so nothing is stretched until a caller sets
    // another.
    setContentSize(originalSize_);
    return true;
}

engine::Rect Scale9Sprite::getEffectiveCapInsets() const {
    // Both sides must be positive; otherwise the whole rectangle is replaced, origin included. A
    // 90 by 60 picture with insets 10 wide and 0 high gets the rectangle at (30, 20) sized 30 by
    // 20.
    if (capInsets_.size.width > 0 && capInsets_.size.height > 0) return capInsets_;
    float w = originalSize_.width / 3, h = originalSize_.height / 3;
    return engine::Rect(w, h, w, h);
}

}  // namespace ui
