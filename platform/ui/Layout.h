#pragma once
// Layouts: the container widget (a "panel"), with an optional background colour (with its own
// opacity) and an optional background picture from a file or a sprite-sheet frame, stretched over
// the layout as a nine-patch when asked. A layout is anchored at its lower-left corner and, as a
// root, never claims a touch by its own area: only touch-enabled widgets inside it do (a touch-enabled
// layout inside another one does, which is how a full-window colour panel swallows every touch).
#include <cstdint>
#include <string>

#include "platform/ui/Widget.h"

namespace ui {

enum class LayoutBackGroundColorType { None = 0, Solid = 1, Gradient = 2 };

class Layout : public Widget {
public:
    ENGINE_CREATE_FUNC(Layout)
    // A panel of that size filled with that colour (alpha is the background opacity).
    static Layout* createColorPanel(const engine::Color4B& color, const engine::Size& size);
    // A panel showing a background picture; its size is the picture's unless `size` is given.
    static Layout* createImagePanel(const std::string& image, TextureResType type = TextureResType::Local,
                                    const engine::Size& size = engine::Size());
    bool init() override;

    void setBackGroundColorType(LayoutBackGroundColorType type) { colorType_ = type; }
    LayoutBackGroundColorType getBackGroundColorType() const { return colorType_; }
    // Setting a colour also makes the background solid when it had none.
    void setBackGroundColor(const engine::Color3B& color);
    void setBackGroundColor(const engine::Color3B& start, const engine::Color3B& end);
    const engine::Color3B& getBackGroundColor() const { return color_; }
    const engine::Color3B& getBackGroundEndColor() const { return endColor_; }
    void setBackGroundColorOpacity(uint8_t opacity) { colorOpacity_ = opacity; }
    uint8_t getBackGroundColorOpacity() const { return colorOpacity_; }
    bool hasBackGroundColor() const { return colorType_ != LayoutBackGroundColorType::None; }

    // The picture is stretched over the layout's size; an empty name removes it.
    void setBackGroundImage(const std::string& image, TextureResType type = TextureResType::Local);
    void removeBackGroundImage();
    const std::string& getBackGroundImage() const { return image_; }
    TextureResType getBackGroundImageResType() const { return imageType_; }
    // The picture's own size (0 x 0 without a picture).
    const engine::Size& getBackGroundImageTextureSize() const { return imageSize_; }
    void setBackGroundImageScale9Enabled(bool enabled) { scale9_ = enabled; }
    bool isBackGroundImageScale9Enabled() const { return scale9_; }
    void setBackGroundImageCapInsets(const engine::Rect& insets) { capInsets_ = insets; }
    const engine::Rect& getBackGroundImageCapInsets() const { return capInsets_; }

    // Kept as state; a clipping layout also keeps touches away from children outside its area.
    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const { return clipping_; }

    std::string getPictureName() const override { return image_; }
    const char* getTypeName() const override { return "Layout"; }

protected:
    Layout() = default;
    bool claimsTouchesAsRoot() const override { return false; }
    bool childrenHittableAt(const engine::Point& world) const override;

private:
    LayoutBackGroundColorType colorType_ = LayoutBackGroundColorType::None;
    engine::Color3B color_{255, 255, 255};
    engine::Color3B endColor_{255, 255, 255};
    uint8_t colorOpacity_ = 255;
    std::string image_;
    TextureResType imageType_ = TextureResType::Local;
    engine::Size imageSize_;
    bool scale9_ = false;
    engine::Rect capInsets_;
    bool clipping_ = false;
};

// Size of a picture file or sheet frame (the placeholder's 64 x 64 when it cannot be found).
engine::Size pictureSize(const std::string& name, TextureResType type);

}  // namespace ui
