#pragma once
// Small builders the match scene and the season summary share: labels in the game font, the money
// and coupon icons beside a line, the head picture of a head number, and printf-style texts.
#include <json/json.h>

#include <cstddef>
#include <string>

#include "Classes/Util/PageKit/HubWidgets.h"
#include "app/TextFormat.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Types.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace matchparts {

using hub::kFont;
constexpr const char* kMoneyIcon = "icon_top_money.png";
constexpr const char* kCouponIcon = "icon_top_cash.png";

// Labels in the game font are the hub's own builders (textLabel, boxLabel in PageKit/HubWidgets.h).
using hub::boxLabel;
using hub::textLabel;
// A point in design units from the bottom-left corner (Global::bhpz).
engine::Point placeAt(float x, float y);
// Anchors and places a node in design units and adds it to `parent` at z 0.
template <typename T>
T* place(engine::Node* parent, T* node, const engine::Point& anchor, float x, float y) {
    node->setAnchorPoint(anchor);
    node->setPosition(placeAt(x, y));
    parent->addChild(node);
    return node;
}

// Anchors a node, places it at a point already in design units and adds it to `parent` at z 0.
template <typename T>
T* placed(engine::Node* parent, T* node, const engine::Point& anchor, const engine::Point& at) {
    node->setAnchorPoint(anchor);
    node->setPosition(at);
    parent->addChild(node);
    return node;
}
// A box label with both of its alignments given.
ui::Label* aligned(const std::string& text, float fontSize, const engine::Size& box, engine::TextHAlignment h,
                   engine::TextVAlignment v, const engine::Color3B& colour = {255, 255, 255});

// One commentary line's cell of the match scene: its shade (alternating by `index`) and the line in
// the side's colour (home blue, guest red, neutral the label's own), `width` by `height`.
ui::TableViewCell* commentaryCell(const std::string& line, int side, unsigned int index, float width,
                                  float height);

// The icon frame right of a centred line at (x, y): anchor (0, 1) at x + half the line's width + 5,
// y - `drop`.
engine::Sprite* addIconAfterCentredLine(engine::Node* parent, const std::string& frame, ui::Label* line,
                                        float x, float y, float drop);

// "head/<n>.png", or "head/444.png" when that file does not exist.
std::string headPicture(int headId);

// A player's head at 0.7 scale centred on (x, y): a 184x184 frame in the card colour, a black
// 178x178 inside and the head picture of `headId`.
void addCardHead(engine::Node* parent, const engine::Color4B& colour, int headId, float x, float y);

// printf rules into a text of any length.
using text::format;

// True for a JSON number that is finite (booleans are not numbers).
bool isNumber(const Json::Value& value);
// The number as an int (a real truncated toward zero, clamped to the int range); `fallback` for a
// value that is not a finite number.
int toInt(const Json::Value& value, int fallback = 0);

// The text cut to at most `maxBytes` bytes, at the end of a whole UTF-8 character (a longer server
// name never leaves half a character behind).
std::string cutText(const std::string& text, size_t maxBytes);

}  // namespace matchparts
