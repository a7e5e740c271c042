#pragma once
// A nine-patch picture: a file or sheet frame stretched to a preferred size, the four corners kept
// as they are and the edges and centre stretched, as the cap insets (a rectangle of the original
// picture: its centre part) say. An empty inset rectangle means the middle third each way. The node's
// content size is the preferred size.
#include <string>

#include "platform/engine/Node.h"
#include "platform/ui/Widget.h"

namespace ui {

class Scale9Sprite : public engine::Node {
public:
    static Scale9Sprite* create(const std::string& file, const engine::Rect& capInsets = engine::Rect());
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frame,
                                                   const engine::Rect& capInsets = engine::Rect());
    static Scale9Sprite* createWith(const std::string& name, TextureResType type,
                                    const engine::Rect& capInsets = engine::Rect());
    bool initWithPicture(const std::string& name, TextureResType type, const engine::Rect& capInsets);

    const std::string& getPicture() const { return picture_; }
    TextureResType getPictureResType() const { return type_; }
    const engine::Size& getOriginalSize() const { return originalSize_; }
    void setCapInsets(const engine::Rect& insets) { capInsets_ = insets; }
    const engine::Rect& getCapInsets() const { return capInsets_; }
    // The insets in use (the given ones, or the middle third of the picture).
    engine::Rect getEffectiveCapInsets() const;
    void setPreferredSize(const engine::Size& size) { setContentSize(size); }
    const engine::Size& getPreferredSize() const { return getContentSize(); }

    std::string getPictureName() const override { return picture_; }
    const char* getTypeName() const override { return "Scale9Sprite"; }

protected:
    Scale9Sprite() = default;

private:
    std::string picture_;
    TextureResType type_ = TextureResType::Local;
    engine::Size originalSize_;
    engine::Rect capInsets_;
};

}  // namespace ui
