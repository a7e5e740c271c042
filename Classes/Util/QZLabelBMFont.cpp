/*
 * Creates rolling bitmap-font labels; the shorter create overloads fill in defaults and end in the
 * five-argument one, the only place that constructs and initialises a label.
 */
#include "Classes/Util/QZLabelBMFont.h"

QZLabelBMFont* QZLabelBMFont::create(const std::string& text, const std::string& fontFile, float width,
                                     engine::TextHAlignment alignment, const engine::Point& imageOffset) {
    return engine::finishCreate(new QZLabelBMFont(), [&](QZLabelBMFont* label) {
        // Returning false reports the failed initialisation to finishCreate; the offset is stored
        // only once the label is usable.
        if (!label->initWithString(text, fontFile, width, alignment)) return false;
        label->imageOffset_ = imageOffset;
        return true;
    });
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

// Passes through the two-argument overload, so an empty label also gets width -1, left alignment
// and offset (0, 0).
QZLabelBMFont* QZLabelBMFont::create() { return create("", ""); }
