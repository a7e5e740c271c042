#pragma once
// What the system tab's sub-pages (guide 501, credits 502, settings 503, friends 504) share: the
// back button that slides in along the bottom, and the way back to the system page (tag 500 on the
// hub layer), which slides in again over the sub-page and brings the tab bar back.
#include <functional>

#include "platform/engine/Node.h"
#include "platform/ui/Button.h"

namespace subpage {

constexpr int kBackButtonTag = 2001;
constexpr int kBackButtonZ = 99;

// "返回" on the sheet frames "btn_yellow.png" / "btn_yellow_clicked.png", font size 35 with the
// shadow (2, 2), opacity 0.1, blur 0.1; tag 2001 at z 99 on `page`, placed at design (720, 65) and
// moved to (360, 65) in 0.2 s. Its click calls `onBack`.
ui::Button* addBackButton(engine::Node* page, std::function<void()> onBack);

// The plain design-unit backdrop picture of a sub-page, centred at (360, 540).
engine::Node* addBackdrop(engine::Node* page, const char* picture);

}  // namespace subpage
