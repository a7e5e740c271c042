/*
 * Models a text box without a real keyboard: a tap or openKeyboard() starts an editing session,
 * setText() changes the text and closeKeyboard() ends the session. The editing flag gates the
 * delegate calls, so text set outside a session is stored silently. The text passes through the
 * length limit both when it is set and when the limit changes.
 */
#include "platform/ui/EditBox.h"

#include "platform/ui/Utf8.h"

namespace ui {

EditBox* EditBox::create(const engine::Size& size, Scale9Sprite* background) {
    return engine::finishCreate(
        new EditBox(), [&](EditBox* box) { return box->initWithSizeAndBackgroundSprite(size, background); });
}

EditBox* EditBox::create(const engine::Size& size, const std::string& background, TextureResType type) {
    Scale9Sprite* sprite = type == TextureResType::Plist ? Scale9Sprite::createWithSpriteFrameName(background)
                                                         : Scale9Sprite::create(background);
    return create(size, sprite);
}

bool EditBox::initWithSizeAndBackgroundSprite(const engine::Size& size, Scale9Sprite* background) {
    if (!Widget::init()) return false;
    // Stored before setContentSize() below, which sizes and places the background only if it is
    // already known. The box holds its own reference, given back in the destructor. A null
    // background is accepted.
    background_ = background;
    if (background_) background_->retain();
    setContentSize(size);
    setTouchEnabled(true);
    return true;
}

EditBox::~EditBox() {
    if (background_) background_->release();
}

void EditBox::setContentSize(const engine::Size& size) {
    Widget::setContentSize(size);
    if (background_) {
        background_->setPreferredSize(size);
        background_->setAnchorPoint(engine::Point(0, 0));
        background_->setPosition(0, 0);
    }
}

std::string EditBox::getPictureName() const {
    return background_ ? background_->getPicture() : std::string();
}

void EditBox::setPlaceholderFont(const std::string& name, float size) {
    placeholderFontName_ = name;
    placeholderFontSize_ = size;
}

void EditBox::setFont(const std::string& name, float size) {
    fontName_ = name;
    fontSize_ = size;
}

// Counts characters, not bytes: with a limit of 2, "éab" keeps "éa", which is three bytes.
std::string EditBox::limited(const std::string& text) const {
    if (maxLength_ <= 0) return text;
    return utf8::prefix(text, static_cast<size_t>(maxLength_));
}

void EditBox::setMaxLength(int length) {
    maxLength_ = length;
    // The cut is permanent and is not reported to the delegate; raising the limit later does not
    // bring the lost text back.
    text_ = limited(text_);
}

void EditBox::setText(const std::string& text) {
    std::string next = limited(text);
    // Compared after the cut: with a limit of 3 and "abc" in the box, setting "abcd" counts as no
    // change and reports nothing.
    bool changed = next != text_;
    text_ = next;
    if (editing_ && changed && delegate_) {
        EditBoxDelegate* delegate = delegate_;
        engine::RefPtr<EditBox> self(this);
        // The delegate gets a copy, so its argument stays the same even if it calls setText() from
        // inside the callback.
        std::string copy = text_;
        guard("edit box", [&] { delegate->editBoxTextChanged(this, copy); });
    }
}

void EditBox::openKeyboard() {
    if (editing_) return;
    editing_ = true;
    if (delegate_) {
        EditBoxDelegate* delegate = delegate_;
        engine::RefPtr<EditBox> self(this);
        guard("edit box", [&] { delegate->editBoxEditingDidBegin(this); });
    }
}

void EditBox::closeKeyboard() {
    if (!editing_) return;
    // Cleared before the callbacks, so a delegate that calls closeKeyboard() again returns at once
    // instead of recursing. The local reference keeps the box alive across both reports.
    editing_ = false;
    if (delegate_) {
        EditBoxDelegate* delegate = delegate_;
        engine::RefPtr<EditBox> self(this);
        guard("edit box", [&] { delegate->editBoxEditingDidEnd(this); });
        guard("edit box", [&] { delegate->editBoxReturn(this); });
    }
}

void EditBox::onExit() {
    // Leaving the scene ends the session without telling the delegate.
    editing_ = false;
    Widget::onExit();
}

void EditBox::releaseUpEvent() {
    Widget::releaseUpEvent();
    openKeyboard();
}

std::string EditBox::getDisplayText() const {
    // Tested before the password flag, so a placeholder is shown unmasked.
    if (text_.empty()) return placeholder_;
    if (isPassword()) return std::string(utf8::length(text_), '*');
    return text_;
}

}  // namespace ui
