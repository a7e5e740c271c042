#pragma once
// The widget package's TrueType text label with the rolling count of QZLabelBMFont:
// `setNewString(text, steps, interval)` counts the shown integer to the integer value of `text` in
// about `steps` steps, one every `interval` seconds, showing "%d"; ignored while a count runs.
#include <string>

#include "Classes/Util/RollingCount.h"
#include "platform/ui/Label.h"

class QZLabelTTF : public RollingLabel<ui::Label> {
public:
    ENGINE_CREATE_FUNC(QZLabelTTF)
    // Autoreleased, with the text, font and size; null when the label cannot be initialised.
    static QZLabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);

    const char* getTypeName() const override { return "QZLabelTTF"; }

protected:
    QZLabelTTF() = default;
};
