#pragma once
// What the team tab's sub-pages (player list, card view, formation, line-up, training) share: texts
// formatted without a length limit (player names can be long), the touch of the hub's tab bar and
// top-bar area, the way back to the team page, the removal of a page and the player picker in its
// dialog.
#include <functional>
#include <string>
#include <vector>

#include "Classes/Util/UtilChooseCardsLayer.h"
#include "Classes/Util/UtilDialog.h"
#include "app/TextFormat.h"
#include "data/Card.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"

namespace teampage {

// printf rules (positional arguments included) into a text as long as the result.
using text::format;

// A player's name under a slot `width` wide at `fontSize`: as it is when it fits on one line;
// otherwise on two, broken after the "·" between the given and the family name (the dot left out
// when the given name would not fit with it), or in the middle of a name without one, so that no
// line holds a lone character of the name.
std::string slotName(const std::string& name, float fontSize, float width);

// Turns the touch of the hub layer's tab bar (1006) and top-bar area (1015) on or off; a missing
// node is left out.
void setHubBarsTouch(bool enabled);

// The hub layer's child with that tag, or null.
engine::Node* hubChild(int tag);

// The team page (hub child 300) comes back: its `show(fromTag)`, the tab bar slides in, its touch
// is on again. Nothing when there is no team page.
void backToTeamPage(int fromTag);

// Removes every child of the page with cleanup, then the page from its parent. The page stays
// valid until the frame ends.
void closePage(engine::Node* page);

// The player picker (mode, maximum, the players that start ticked, the players left out) as the
// content of a dialog titled "选择球员" whose OK runs `onOk`; the dialog goes on the running scene
// at z 9000 under tag 2 and its Cancel closes it. Empty when no scene runs. The references keep both
// alive while a page holds them, also after the dialog's Cancel took them off the scene.
struct Picker {
    engine::RefPtr<UtilChooseCardsLayer> picker;
    engine::RefPtr<UtilDialog> dialog;
};
Picker openPicker(int mode, int maximum, const CardArray& chosen, const std::vector<std::string>& excluded,
                  std::function<void()> onOk);
// Takes the picker and its dialog off the scene and forgets them.
void closePicker(Picker& picker);

}  // namespace teampage
