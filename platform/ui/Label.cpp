/*
 * Holds the text settings in a LabelTTF that is never added as a child, and copies its measured
 * size back to the widget after changes to text, font or text area. Most getters read straight
 * from that renderer, so the label is usable only once init() has succeeded.
 */
#include "platform/ui/Label.h"

#include "platform/ui/Utf8.h"

namespace ui {

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    Label* label = create();
    if (!label) return nullptr;
    label->setFontName(fontName);
    label->setFontSize(fontSize);
    label->setText(text);
    return label;
}

bool Label::init() {
    if (!Widget::init()) return false;
    renderer_ = engine::LabelTTF::create("", "", 10);
    // The factory returns an autoreleased object, and with no parent to hold it this reference is
    // what keeps it alive.
    renderer_->retain();
    renderer_->setAnchorPoint(engine::Point(0, 0));
    updateSize();
    return true;
}

Label::~Label() {
    // Null when the base init failed before the renderer was made.
    if (renderer_) renderer_->release();
}

size_t Label::getStringLength() const { return utf8::length(renderer_->getString()); }

void Label::updateSize() { engine::Node::setContentSize(renderer_->getContentSize()); }

void Label::setText(const std::string& text) {
    renderer_->setString(text);
    updateSize();
}

void Label::setFontName(const std::string& fontName) {
    renderer_->setFontName(fontName);
    updateSize();
}

void Label::setFontSize(float size) {
    renderer_->setFontSize(size);
    updateSize();
}

void Label::setTextAreaSize(const engine::Size& size) {
    renderer_->setDimensions(size);
    updateSize();
}

void Label::setTextHorizontalAlignment(engine::TextHAlignment alignment) {
    // Alignment moves text within its area without changing the size, so no size update follows
    // here or in the vertical setter.
    renderer_->setHorizontalAlignment(alignment);
}

void Label::setTextVerticalAlignment(engine::TextVAlignment alignment) {
    renderer_->setVerticalAlignment(alignment);
}

void Label::setColor(const engine::Color3B& color) {
    // The colour goes to both because the renderer, not being a child, inherits nothing from the
    // widget.
    Widget::setColor(color);
    renderer_->setColor(color);
}

}  // namespace ui
