/*
 * Builds the labels and buttons of the hub's pages and picks picture paths for club flags and
 * heads. The builders stack up: boxLabel starts from textLabel, and both it and pageButton use the
 * one game font. The two picture functions share a lookup that replaces a missing file by a
 * default.
 */
#include "Classes/Util/PageKit/HubWidgets.h"

#include "platform/engine/FileUtils.h"

namespace hub {

ui::Label* textLabel(const std::string& text, float fontSize, const engine::Color3B& colour) {
    ui::Label* label = ui::Label::create(text, kFont, fontSize);
    label->setColor(colour);
    return label;
}

ui::Label* boxLabel(const std::string& text, float fontSize, const engine::Size& box,
                    engine::TextHAlignment alignment, const engine::Color3B& colour) {
    // The box first and the text last, so that the text is laid out once, in its box.
    ui::Label* label = textLabel("", fontSize, colour);
    label->setTextAreaSize(box);
    label->setTextHorizontalAlignment(alignment);
    label->setTextVerticalAlignment(engine::TextVAlignment::Center);
    label->setText(text);
    return label;
}

// The colour is part of the frame names: "red" gives "btn_red.png" and "btn_red_clicked.png".
// Plist makes the button look these up as sprite frames, not as loose files.
ui::Button* pageButton(const std::string& colour, const std::string& title, float fontSize) {
    ui::Button* button = ui::Button::create("btn_" + colour + ".png", "btn_" + colour + "_clicked.png", "",
                                            ui::TextureResType::Plist);
    button->setTitleText(title);
    button->setTitleFontName(kFont);
    button->setTitleFontSize(fontSize);
    button->enableTitleShadow(engine::Size(2, 2), 0.1f, 0.1f);
    return button;
}

namespace {

// For "flag" and 7 the name is "flag/7.png". The fallback is returned without being checked
// itself.
std::string numberedPicture(const char* folder, int number, const char* fallback) {
    std::string name = std::string(folder) + "/" + std::to_string(number) + ".png";
    return engine::FileUtils::getInstance()->isFileExist(name) ? name : std::string(fallback);
}

}  // namespace

std::string flagPicture(int flagId) { return numberedPicture("flag", flagId, kDefaultFlag); }

std::string headPicture(int headId) { return numberedPicture("head", headId, kDefaultHead); }

}  // namespace hub
