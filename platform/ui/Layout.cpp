/*
 * Stores a panel's background colour and picture as plain state for renderers to read, and decides
 * whether touches may reach its children. pictureSize() is also the measuring helper for other
 * picture widgets.
 */
#include "platform/ui/Layout.h"

#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture.h"

namespace ui {

engine::Size pictureSize(const std::string& name, TextureResType type) {
    // An empty name means no picture, so it yields 0 x 0 without a cache lookup; callers use that
    // to detect an absent picture.
    if (name.empty()) return engine::Size();
    if (type == TextureResType::Plist) {
        // The original size is that of the picture before its transparent border was trimmed for
        // the sheet.
        return engine::SpriteFrameCache::getInstance()->spriteFrameByName(name)->getOriginalSize();
    }
    return engine::TextureCache::getInstance()->addImage(name)->getContentSize();
}

Layout* Layout::createColorPanel(const engine::Color4B& color, const engine::Size& size) {
    Layout* layout = create();
    layout->setBackGroundColorType(LayoutBackGroundColorType::Solid);
    layout->setBackGroundColor(engine::Color3B(color.r, color.g, color.b));
    layout->setBackGroundColorOpacity(color.a);
    layout->setContentSize(size);
    return layout;
}

Layout* Layout::createImagePanel(const std::string& image, TextureResType type, const engine::Size& size) {
    Layout* layout = create();
    layout->setBackGroundImage(image, type);
    // The picture must be set first, since its measured size is the fallback. Both sides have to
    // be positive: a requested 200 x 0 is ignored as a whole and the picture's size is used.
    layout->setContentSize(size.width > 0 && size.height > 0 ? size
                                                             : layout->getBackGroundImageTextureSize());
    return layout;
}

bool Layout::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(engine::Point(0, 0));
    return true;
}

void Layout::setBackGroundColor(const engine::Color3B& color) {
    color_ = color;
    if (colorType_ == LayoutBackGroundColorType::None) colorType_ = LayoutBackGroundColorType::Solid;
}

void Layout::setBackGroundColor(const engine::Color3B& start, const engine::Color3B& end) {
    color_ = start;
    endColor_ = end;
    // Only a missing background type is replaced. A layout already set to Solid stays Solid and
    // merely stores the end colour.
    if (colorType_ == LayoutBackGroundColorType::None) colorType_ = LayoutBackGroundColorType::Gradient;
}

void Layout::setBackGroundImage(const std::string& image, TextureResType type) {
    if (image.empty()) {
        removeBackGroundImage();
        return;
    }
    image_ = image;
    imageType_ = type;
    imageSize_ = pictureSize(image, type);
}

void Layout::removeBackGroundImage() {
    // The resource type, nine-patch flag and cap insets are kept and apply again to the next
    // picture.
    image_.clear();
    imageSize_ = engine::Size();
}

bool Layout::childrenHittableAt(const engine::Point& world) const {
    if (!clipping_) return true;
    // Testing in the layout's own space takes its position, scale and rotation into account. The
    // edges count as inside: in a 100 x 50 layout, (100, 50) passes and (101, 20) does not.
    engine::Point local = convertToNodeSpace(world);
    const engine::Size& size = getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

}  // namespace ui
