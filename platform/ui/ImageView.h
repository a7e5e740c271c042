#pragma once
// An image widget: one picture from a file or a sheet frame, replaceable at any time. Its size follows
// the picture unless a size was set explicitly (then the picture is stretched, as a nine-patch when
// enabled). Touch is off from creation.
#include <string>

#include "platform/ui/PictureWidget.h"

namespace ui {

class ImageView : public PictureWidget {
public:
    ENGINE_CREATE_FUNC(ImageView)
    static ImageView* create(const std::string& image, TextureResType type = TextureResType::Local);
    bool init() override;

    void loadTexture(const std::string& image, TextureResType type = TextureResType::Local);
    const std::string& getTexture() const { return image_; }
    TextureResType getTextureResType() const { return type_; }
    const engine::Size& getTextureSize() const { return textureSize_; }

    std::string getPictureName() const override { return image_; }
    const char* getTypeName() const override { return "ImageView"; }

protected:
    ImageView() = default;

private:
    std::string image_;
    TextureResType type_ = TextureResType::Local;
    engine::Size textureSize_;
};

}  // namespace ui
