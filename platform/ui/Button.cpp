/*
 * A touchable widget that picks one of three picture names by its state and keeps a title label
 * over it. init must succeed before the title methods are used, since it creates the label. Only
 * the normal picture is offered for the button's size, and a size change centres the title again.
 */
#include "platform/ui/Button.h"

#include "platform/ui/Layout.h"

namespace ui {

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    Button* button = create();
    if (button) button->loadTextures(normal, pressed, disabled, type);
    return button;
}

bool Button::init() {
    if (!Widget::init()) return false;
    title_ = engine::LabelTTF::create("", "", 12);
    // The label is not added as a child, so this reference keeps it alive until the destructor
    // releases it.
    title_->retain();
    setTouchEnabled(true);
    return true;
}

Button::~Button() {
    if (title_) title_->release();
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    normal_ = name;
    normalType_ = type;
    if (!name.empty()) adoptPictureSize(pictureSize(name, type));
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    pressed_ = name;
    pressedType_ = type;
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    disabled_ = name;
    disabledType_ = type;
}

const std::string& Button::getCurrentTexture() const {
    // Disabled is tested first, so a held button that gets disabled stops showing its pressed
    // picture, provided it has a disabled one.
    if ((!isEnabled() || !isBright()) && !disabled_.empty()) return disabled_;
    if (isHighlighted() && !pressed_.empty()) return pressed_;
    return normal_;
}

void Button::onSizeChanged() {
    // title_ is null until init has made it, so a size change before that is skipped.
    if (!title_) return;
    const engine::Size& size = getContentSize();
    title_->setPosition(size.width / 2, size.height / 2);
}

void Button::setTitleText(const std::string& text) { title_->setString(text); }

}  // namespace ui
