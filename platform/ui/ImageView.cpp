/*
 * Loads one picture at a time, measuring it on every load and passing that size to the base class,
 * which fits the view to it.
 */
#include "platform/ui/ImageView.h"

#include "platform/ui/Layout.h"

namespace ui {

ImageView* ImageView::create(const std::string& image, TextureResType type) {
    ImageView* view = create();
    if (view) view->loadTexture(image, type);
    return view;
}

bool ImageView::init() { return PictureWidget::init(); }

void ImageView::loadTexture(const std::string& image, TextureResType type) {
    image_ = image;
    type_ = type;
    textureSize_ = pictureSize(image, type);
    adoptPictureSize(textureSize_);
}

}  // namespace ui
