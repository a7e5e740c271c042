#include "Classes/Util/QZLabelBMFont.h"

QZLabelBMFont* QZLabelBMFont::create(const std::string& text, const std::string& fontFile, float width,
                                     engine::TextHAlignment alignment, const engine::Point& imageOffset) {
    QZLabelBMFont* label = new QZLabelBMFont();
    if (!label->initWithString(text, fontFile, width, alignment)) {
        delete label;
        return nullptr;
    }
    label->imageOffset_ = imageOffset;
    label->autorelease();
    return label;
}

QZLabelBMFont* QZLabelBMFont::create(const std::string& text, const std::string& fontFile, float width,
                                     engine::TextHAlignment alignment) {
    return create(text, fontFile, width, alignment, engine::Point(0, 0));
}

QZLabelBMFont* QZLabelBMFont::create(const std::string& text, const std::string& fontFile, float width) {
    return create(text, fontFile, width, engine::TextHAlignment::Left, engine::Point(0, 0));
}

QZLabelBMFont* QZLabelBMFont::create(const std::string& text, const std::string& fontFile) {
    return create(text, fontFile, -1, engine::TextHAlignment::Left, engine::Point(0, 0));
}

QZLabelBMFont* QZLabelBMFont::create() { return create("", ""); }
