#include "Classes/Util/QZLabelTTF.h"

namespace {
const char* const kRollKey = "QZLabelTTF::setStringProgress";
}

QZLabelTTF* QZLabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    QZLabelTTF* label = create();
    if (label == nullptr) return nullptr;
    label->setFontName(fontName);
    label->setFontSize(fontSize);
    label->setText(text);
    return label;
}

void QZLabelTTF::setNewString(const std::string& text, int steps, float interval) {
    if (!count_.start(getString(), text, steps)) return;
    schedule([this](float) { setStringProgress(); }, kRollKey, interval);
}

void QZLabelTTF::setStringProgress() {
    if (auto value = count_.tick()) {
        setText(std::to_string(*value));
    } else {
        unschedule(kRollKey);
    }
}
