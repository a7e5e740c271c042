/*
 * Builds nodes for match screens and converts JSON numbers and text, keeping no state between
 * calls. The icon and head builders attach their nodes to the given parent through place(), while
 * aligned() and commentaryCell() return nodes the caller still has to add. toInt() relies on
 * isNumber() to turn away values it cannot convert.
 */
#include "match/MatchupParts.h"

#include <climits>
#include <cmath>

#include "app/Global.h"
#include "match/MatchPlay.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Label.h"
#include "platform/engine/Layer.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Utf8.h"

namespace matchparts {

ui::Label* aligned(const std::string& text, float fontSize, const engine::Size& box, engine::TextHAlignment h,
                   engine::TextVAlignment v, const engine::Color3B& colour) {
    ui::Label* label = boxLabel(text, fontSize, box, h, colour);
    label->setTextVerticalAlignment(v);
    return label;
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

void addCardHead(engine::Node* parent, const engine::Color4B& colour, int headId, float x, float y) {
    ui::Layout* frame = ui::Layout::createColorPanel(colour, engine::Size(184, 184));
    ui::Layout* inner = ui::Layout::createColorPanel(engine::Color4B(0, 0, 0, 255), engine::Size(178, 178));
    engine::Sprite* head = engine::Sprite::create(headPicture(headId));
    // The list order is the drawing order, as all three share z 0: the black panel leaves a 3-unit
    // rim of the frame visible, and the head comes last.
    for (engine::Node* node : {static_cast<engine::Node*>(frame), static_cast<engine::Node*>(inner),
                               static_cast<engine::Node*>(head)}) {
        node->setScale(0.7f);
        place(parent, node, engine::Point(0.5f, 0.5f), x, y);
    }
}

bool isNumber(const Json::Value& value) {
    // Whole numbers pass at once; other reals must also be finite, which turns away NaN and
    // infinity.
    if (value.isBool() || !value.isNumeric()) return false;
    return value.isIntegral() || std::isfinite(value.asDouble());
}

int toInt(const Json::Value& value, int fallback) {
    if (!isNumber(value)) return fallback;
    if (value.isInt()) return value.asInt();
    const double number = value.asDouble();
    // Casting a double outside the int range is undefined, so both limits are tested first:
    // 3000000000 gives 2147483647, while -3.7 gives -3.
    if (number >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (number <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(number);
}

std::string cutText(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    size_t end = 0;
    // Steps over whole characters. With maxBytes 4 and two 3-byte characters, end moves to 3, the
    // next step would reach 6, and 3 bytes are kept.
    while (end < text.size()) {
        const size_t next = end + ui::utf8::charLength(text, end);
        if (next > maxBytes) break;
        end = next;
    }
    return text.substr(0, end);
}

ui::TableViewCell* commentaryCell(const std::string& line, int side, unsigned int index, float width,
                                  float height) {
    ui::TableViewCell* cell = ui::TableViewCell::create();
    cell->setContentSize(engine::Size(width, height));
    const engine::Color4B shade =
        index % 2 == 1 ? engine::Color4B(255, 255, 255, 155) : engine::Color4B(221, 221, 221, 155);
    engine::LayerColor* background = engine::LayerColor::create(shade, width, height);
    background->setPosition(engine::Point(0, 0));
    cell->addChild(background);
    engine::LabelTTF* text =
        engine::LabelTTF::create(line, kFont, 25, engine::Size(width - 10, height - 6),
                                 engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    text->setAnchorPoint(engine::Point(0, 1));
    text->setPosition(engine::Point(5, height - 3));
    if (side == kSideHome) text->setColor(engine::Color3B(0, 0, 255));
    if (side == kSideGuest) text->setColor(engine::Color3B(255, 0, 0));
    cell->addChild(text);
    return cell;
}

}  // namespace matchparts
