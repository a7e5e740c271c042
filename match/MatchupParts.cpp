#include "match/MatchupParts.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "app/Global.h"
#include "platform/engine/FileUtils.h"

namespace matchparts {

ui::Label* label(const std::string& text, float fontSize, const engine::Color3B& colour) {
    ui::Label* l = ui::Label::create(text, kFont, fontSize);
    l->setColor(colour);
    return l;
}

ui::Label* boxLabel(const std::string& text, float fontSize, const engine::Size& box,
                    engine::TextHAlignment alignment, const engine::Color3B& colour) {
    ui::Label* l = label(text, fontSize, colour);
    l->setTextAreaSize(box);
    l->setTextHorizontalAlignment(alignment);
    l->setTextVerticalAlignment(engine::TextVAlignment::Center);
    return l;
}

engine::Point placeAt(float x, float y) { return Global::bhpz(x, y); }

engine::Sprite* addIconAfterCentredLine(engine::Node* parent, const std::string& frame, ui::Label* line,
                                        float x, float y, float drop) {
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(frame);
    const float width = line ? line->getContentSize().width : 0;
    return place(parent, icon, engine::Point(0, 1), x + width / 2 + 5, y - drop);
}

std::string headPicture(int headId) {
    const std::string name = "head/" + std::to_string(headId) + ".png";
    return engine::FileUtils::getInstance()->isFileExist(name) ? name : std::string("head/444.png");
}

bool isTrue(const Json::Value& document, const char* key) {
    if (!document.isObject()) return false;
    const Json::Value& v = document[key];
    return v.isBool() && v.asBool();
}

std::string format(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, pattern, copy);
    va_end(copy);
    std::string out;
    if (length > 0) {
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), pattern, args);
        out.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(args);
    return out;
}

}  // namespace matchparts
