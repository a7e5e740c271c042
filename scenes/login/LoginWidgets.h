#pragma once
// Pieces the login scene's forms share: the dark form panel, the shadowed form labels, the
// captioned buttons, the input boxes and the client-version check with its must-upgrade pop-up.
#include <functional>
#include <string>

#include "platform/engine/Label.h"
#include "platform/engine/Types.h"
#include "platform/ui/Button.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/Layout.h"

namespace loginui {

constexpr const char* kFont = "fonts/font.ttf";

// A layout that is the root of a screen's widgets: touch on, so its buttons receive touches; as a
// container it claims none of its own.
ui::Layout* rootLayout();
// A black panel at opacity 150 of the given size, centred on `centre`, touch disabled.
ui::Layout* colorPanel(const engine::Size& size, const engine::Point& centre);
// A form label in "fonts/font.ttf" size 40 with the shadow offset (2, -2), opacity 0, blur 0.
engine::LabelTTF* formLabel(const std::string& text);
// A button of the sheet frames "<colour>.png" and "<colour>_clicked.png" (pressed), "btn_black.png"
// (disabled), with the caption at `fontSize` and the shadow offset (2, 2), opacity 0.1, blur 0.1.
ui::Button* captionButton(const std::string& colour, const std::string& caption, float fontSize);
// An input box on the nine-patch "input.png" with the return key "done" and "fonts/font.ttf" size 40.
ui::EditBox* inputBox(const engine::Size& size);

// True when `versionCheck` is 1; otherwise the must-upgrade pop-up (Cancel hidden) goes on the
// running scene at z 9999, tag 600, and the result is false.
bool checkVersion();

}  // namespace loginui

namespace engine {
class Menu;
class MenuItemLabel;
}  // namespace engine

namespace loginui {

// A menu holding one label item ("fonts/font.ttf" at `fontSize`) at `position`; activation runs
// `onActivate` with the item. `item` receives the item when given.
engine::Menu* labelMenu(const std::string& text, float fontSize, const engine::Point& position,
                        std::function<void(engine::Ref*)> onActivate, engine::MenuItemLabel** item = nullptr);

}  // namespace loginui
