/*
 * Builds the widgets that the login scene's screens have in common, so that captions, boxes and
 * buttons look alike on each. The builders keep no state: each call creates new widgets, and the
 * caller positions them and adds them to a parent. The version check is the exception, as it reads
 * a global and can put a pop-up on the running scene.
 */
#include "scenes/login/LoginWidgets.h"

#include "Classes/Util/UtilExitTipLayer.h"
#include "app/Global.h"
#include "platform/engine/Director.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Scene.h"

namespace loginui {

ui::Layout* rootLayout() {
    ui::Layout* layout = ui::Layout::create();
    layout->setTouchEnabled(true);
    return layout;
}

ui::Layout* colorPanel(const engine::Size& size, const engine::Point& centre) {
    ui::Layout* panel = ui::Layout::createColorPanel(engine::Color4B(0, 0, 0, 150), size);
    panel->setTouchEnabled(false);
    panel->setAnchorPoint(engine::Point(0.5f, 0.5f));
    panel->setPosition(centre);
    return panel;
}

engine::LabelTTF* formLabel(const std::string& text) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, 40);
    label->enableShadow(engine::Size(2, -2), 0, 0);
    return label;
}

ui::Button* captionButton(const std::string& colour, const std::string& caption, float fontSize) {
    // `colour` is a frame name without its ending: "btn_red" loads "btn_red.png" and
    // "btn_red_clicked.png". The disabled frame is the same for each colour.
    ui::Button* button = ui::Button::create(colour + ".png", colour + "_clicked.png", "btn_black.png",
                                            ui::TextureResType::Plist);
    button->setTitleFontName(kFont);
    button->setTitleFontSize(fontSize);
    button->setTitleText(caption);
    button->enableTitleShadow(engine::Size(2, 2), 0.1f, 0.1f);
    return button;
}

ui::EditBox* inputBox(const engine::Size& size) {
    ui::EditBox* box = ui::EditBox::create(size, "input.png");
    box->setReturnType(ui::KeyboardReturnType::Done);
    box->setFont(kFont, 40);
    return box;
}

bool checkVersion() {
    // A value of 0 fails here as well, so a caller that wants to let 0 through has to test for it
    // first, as the server screen's startFunc does.
    if (versionCheck == 1) return true;
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        if (UtilExitTipLayer* upgrade = UtilExitTipLayer::create("游戏版本过低，请升级！")) {
            upgrade->hiddenCanel();
            scene->addChild(upgrade, 9999, 600);
        }
    }
    return false;
}

}  // namespace loginui

namespace loginui {

engine::Menu* labelMenu(const std::string& text, float fontSize, const engine::Point& position,
                        std::function<void(engine::Ref*)> onActivate, engine::MenuItemLabel** item) {
    engine::MenuItemLabel* entry =
        engine::MenuItemLabel::create(engine::LabelTTF::create(text, kFont, fontSize), std::move(onActivate));
    engine::Menu* menu = engine::Menu::create(entry);
    menu->setPosition(position);
    // The caller gets the item itself, not a copy, so it can still colour or tag it after the menu
    // is built.
    if (item) *item = entry;
    return menu;
}

}  // namespace loginui
