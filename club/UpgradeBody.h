#pragma once
// What the two upgrade dialog bodies share: the level read from clubInfo, the facility icon over its
// backing, and centred text lines in the game font at size 40.
#include <string>

#include "platform/engine/Node.h"
#include "platform/ui/Label.h"

namespace upgradebody {

// clubInfo's level under `key`; 0 (logged) when it is not a number.
int levelOf(const char* key);
// The backing "bg_dialog_icon.png" with the sheet frame `icon` over it, both at (x, y) with `scale`.
void addIcon(engine::Node* body, const std::string& icon, float x, float y, float scale);
// A centred size-40 line at (x, y).
ui::Label* addLine(engine::Node* body, const std::string& text, float x, float y);

}  // namespace upgradebody
