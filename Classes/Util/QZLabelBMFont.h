#pragma once
// A bitmap-font label whose number can roll: `setNewString(text, steps, interval)` counts the shown
// integer to the integer value of `text` in about `steps` steps, one every `interval` seconds, showing
// each value with "%d" (see RollingCount). A call while a count runs is ignored: the label ends at the
// first target. Every caller passes 20 steps and 0.02 s. Plain texts are set with `setString`.
#include <string>

#include "Classes/Util/RollingCount.h"
#include "platform/engine/Label.h"

class QZLabelBMFont : public RollingLabel<engine::LabelBMFont> {
public:
    // Autoreleased; null when the label cannot be initialised. `width` > 0 wraps (-1: automatic);
    // the image offset is kept for renderers (the headless engine draws no glyph pictures).
    static QZLabelBMFont* create(const std::string& text, const std::string& fontFile, float width,
                                 engine::TextHAlignment alignment, const engine::Point& imageOffset);
    static QZLabelBMFont* create(const std::string& text, const std::string& fontFile, float width,
                                 engine::TextHAlignment alignment);
    static QZLabelBMFont* create(const std::string& text, const std::string& fontFile, float width);
    static QZLabelBMFont* create(const std::string& text, const std::string& fontFile);
    static QZLabelBMFont* create();

    const engine::Point& getImageOffset() const { return imageOffset_; }
    const char* getTypeName() const override { return "QZLabelBMFont"; }

protected:
    QZLabelBMFont() = default;

private:
    engine::Point imageOffset_;
};
