#include "platform/ui/ImageView.h"

#include "platform/ui/Layout.h"

namespace ui {

ImageView* ImageView::create() {
    ImageView* view = new ImageView();
    if (view->init()) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

ImageView* ImageView::create(const std::string& image, TextureResType type) {
    ImageView* view = create();
    if (view) view->loadTexture(image, type);
    return view;
}

bool ImageView::init() { return Widget::init(); }

void ImageView::loadTexture(const std::string& image, TextureResType type) {
    image_ = image;
    type_ = type;
    textureSize_ = pictureSize(image, type);
    if (!customSize_) engine::Node::setContentSize(textureSize_);
}

void ImageView::setContentSize(const engine::Size& size) {
    customSize_ = true;
    engine::Node::setContentSize(size);
}

}  // namespace ui
