#pragma once
// Small builders the hub's pages share: text labels in the game font, sprites of files and sheet
// frames, and the green and red page buttons.
#include <string>

#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace hub {

constexpr const char* kFont = "fonts/font.ttf";
constexpr const char* kBitmapFont = "string.fnt";

// A label widget in the game font.
ui::Label* textLabel(const std::string& text, float fontSize,
                     const engine::Color3B& colour = {255, 255, 255});
// The same in a box of the given size with the alignment inside it.
ui::Label* boxLabel(const std::string& text, float fontSize, const engine::Size& box,
                    engine::TextHAlignment alignment, const engine::Color3B& colour = {255, 255, 255});
// A page button of the button sheet ("btn_green.png" / "btn_red.png" / "btn_yellow.png" with their
// "_clicked" pictures), captioned in the game font with the pop-ups' shadow.
ui::Button* pageButton(const std::string& colour, const std::string& title, float fontSize);

// The flag picture of a club flag number ("flag/%d.png"), the default flag when that file is
// missing (the grey "?" flag); the head picture of a head image number ("head/%d.png", else "head/444.png").
std::string flagPicture(int flagId);
std::string headPicture(int headId);
constexpr const char* kDefaultFlag = "flag/0.png";
constexpr const char* kDefaultHead = "head/444.png";

}  // namespace hub
