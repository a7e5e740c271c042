/*
 * Supplies the upgrade dialog bodies with a level that falls back to 0 on bad data, and with icons
 * and text lines that become children of the body passed in.
 */
#include "club/UpgradeBody.h"

#include "Classes/Util/PageKit/HubWidgets.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"

namespace upgradebody {

int levelOf(const char* key) {
    try {
        return json::getInt(clubInfo, key);
    } catch (const json::TypeError&) {
        engine::logf(engine::LogLevel::Warn, "upgrade dialog: clubInfo \"%s\" is not a number", key);
        return 0;
    }
}

void addIcon(engine::Node* body, const std::string& icon, float x, float y, float scale) {
    engine::Sprite* backing = engine::Sprite::create("bg_dialog_icon.png");
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(icon);
    // The backing goes first: children of equal order draw in the order they were added, so the
    // picture ends up on top.
    for (engine::Sprite* sprite : {backing, picture}) {
        sprite->setScale(scale);
        sprite->setPosition(Global::bhpz(x, y));
        body->addChild(sprite);
    }
}

ui::Label* addLine(engine::Node* body, const std::string& text, float x, float y) {
    ui::Label* label = hub::textLabel(text, 40);
    label->setTextHorizontalAlignment(engine::TextHAlignment::Center);
    label->setPosition(Global::bhpz(x, y));
    body->addChild(label);
    // The label already belongs to the body; the pointer is for further adjustment and can be
    // ignored.
    return label;
}

}  // namespace upgradebody
