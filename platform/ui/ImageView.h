#pragma once
// An image widget: one picture from a file or a sheet frame, replaceable at any time. Its size follows
// the picture unless a size was set explicitly (then the picture is stretched, as a nine-patch when
// enabled). Touch is off from creation.
#include <string>

#include "platform/ui/Widget.h"

namespace ui {

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& image, TextureResType type = TextureResType::Local);
    bool init() override;

    void loadTexture(const std::string& image, TextureResType type = TextureResType::Local);
    const std::string& getTexture() const { return image_; }
    TextureResType getTextureResType() const { return type_; }
    const engine::Size& getTextureSize() const { return textureSize_; }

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

    std::string getPictureName() const override { return image_; }
    const char* getTypeName() const override { return "ImageView"; }

protected:
    ImageView() = default;

private:
    std::string image_;
    TextureResType type_ = TextureResType::Local;
    engine::Size textureSize_;
    bool customSize_ = false;
    bool scale9_ = false;
    engine::Rect capInsets_;
    bool flipX_ = false, flipY_ = false;
};

}  // namespace ui
