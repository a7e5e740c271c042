/*
 * Creates a rolling text label through the plain create, then applies font, size and text.
 */
#include "Classes/Util/QZLabelTTF.h"

QZLabelTTF* QZLabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    QZLabelTTF* label = create();
    if (label == nullptr) return nullptr;
    label->setFontName(fontName);
    label->setFontSize(fontSize);
    label->setText(text);
    return label;
}
