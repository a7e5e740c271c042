#pragma once
// Pieces the hub's pages share: the title bar (every page with a title), and for the four tab pages
// of the team, club, shop and system tabs and their sub-pages the dark backdrop, the blue action
// buttons, the click gate of the pages that keep a last-click time, and the way a page opens a
// sub-page or dialog that is made by name (PageFactory), so that an entry whose page is not built
// logs that and changes nothing else.
//
// Names these pages open through the registry (hub layer at z 20 unless said otherwise; `arg` is
// the maker's argument). The names are the constants `pages::k<name>` of PageNames.h, the tags and z
// values those of HubTags.h:
//
// | name                    | opened by                        | tag           | arg                      |
// |-------------------------|----------------------------------|---------------|--------------------------|
// | "TeamTrainLayer"        | team page, 球员训练              | 303           | -                        |
// | "TeamPlayerListLayer"   | team page, 球员名单              | 301           | -                        |
// | "TeamFormationLayer"    | team page, 阵型设置 (the maker sets both cover positions) | 302 | -     |
// | "TeamSquadLayer"        | team page, 阵容设置 (the maker takes config "crew" and lays out) | 304 | - |
// | "RechargeLayer"         | team page shortage tip; shop     | 405           | return code 100 ... 400  |
// | "UpdateGroundLayer"     | club page, arena (running scene z 9000) | 2      | 1: top level, no OK      |
// | "UpdateTrainLayer"      | club page, facility (running scene z 9000) | 2   | 1: top level, no OK      |
// | "SponsorLayer"          | club page, 赞助商                | 203           | return code 200          |
// | "ClubTransferListLayer" | club page, 转会名单              | 207           | -                        |
// | "ClubScoutLayer"        | club page, scout picture         | 205           | -                        |
// | "StudyAbroadLayer", "ReplaceLayer", "InheritLayer" | shop page | 401, 402, 404 | 400             |
// | "BuyItemLayer"          | shop page; player card view      | 406           | return code (305, 400)   |
// | "GuideLayer", "CreditsLayer", "Setting", "FriendLayer" | system page | 501-504 | -              |
// | "CDKeyLayer"            | system page (running scene z 9000) | 2           | -                        |
// | "SystemClubInfoLayer"   | system page (running scene z 9000) | 506         | -                        |
//
// The coupon shop's return codes are 100, 106, 205, 300 and 400, the item shop's 305 and 400.
#include <cstdint>
#include <functional>
#include <string>

#include "Classes/Util/PageKit/PageNames.h"
#include "Classes/Util/UtilTips.h"
#include "app/TextFormat.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"

class ManageBaseLayer;

namespace tabpage {

// The title bar of a page: image "bg_title.png" at (450, 970), then the sheet frame `titleFrame` at
// (titleX, 970), both at z 0.
void addTitleBar(engine::Node* page, const std::string& titleFrame, float titleX = 600);

// A black colour panel of alpha 80 that takes no touch. `centred`: the point is the panel's centre,
// else its lower-left corner.
ui::Layout* backdrop(const engine::Size& size, const engine::Point& at, bool centred);

// A button of two sheet frames with its caption in the game font at `fontSize`, shadow (2, 2),
// opacity 0.1, blur 0.1 ("btn_blue.png" / "btn_blue_click.png" by default).
ui::Button* frameButton(const std::string& title, float fontSize = 35,
                        const std::string& normal = "btn_blue.png",
                        const std::string& pressed = "btn_blue_click.png");

// A button made of one image file without a caption.
ui::Button* pictureButton(const std::string& image);

// A page's bottom button: it enters at the right edge (720, 65) and slides to (x, 65) in
// ManageBaseLayer::kSlideSeconds, added to `page` at z 99 under `tag` (which the button keeps).
ui::Button* slideIn(engine::Node* page, ui::Button* button, float x, int tag);
// The yellow "返回" button of a page (35 pt), slid in to the middle; a tap calls `onTap`.
ui::Button* addBackButton(engine::Node* page, int tag, std::function<void(ui::Widget*)> onTap);

// The 1000 ms click gate of a page: `accept` is true (and the time is taken) when at least
// `windowMs` have passed since the last accepted click.
class ClickGate {
public:
    explicit ClickGate(uint32_t windowMs = 1000);
    bool accept();
    // The last click is taken as `windowMs` ago, so the next click passes.
    void reset();

private:
    uint32_t windowMs_;
    uint32_t last_;
};

// The tip a page puts up and keeps to remove it from its handlers. The tip is held, so one that
// closed itself (its Cancel, or an OK without handler) is never touched after it went.
class KeptTip {
public:
    // Removes the kept tip, then puts a new UtilTips with the text on the running scene at z 9999
    // and keeps it; null when no scene runs.
    UtilTips* put(const std::string& text);
    // Takes the kept tip off the scene (when it is still there) and forgets it.
    void remove();
    UtilTips* get() const { return tip_.get(); }

private:
    engine::RefPtr<UtilTips> tip_;
};

// Makes the page `name` (PageFactory, with `arg`), adds it to the hub layer at z 20 under `tag` and,
// when it is a hub page, slides it in over `showFrom` with its `show`. Null (and "page <name> is not
// built yet" in the log) when no such page can be made; nothing changes then.
engine::Node* openHubPage(const hub::PageName& name, int tag, int showFrom, int arg = 0);

// Makes the pop-up `name` and adds it to the running scene at `z` under `tag`; null as above.
engine::Node* openPopup(const hub::PageName& name, int z, int tag, int arg = 0);

// Back from the sub-page `ownTag` to its tab page `tabTag`: the tab page in the hub layer slides in
// over the sub-page (`show(ownTag)`) and the tab bar slides back (`showMenu()`). Returns the tab
// page; null, and nothing done, when the hub layer holds no page under that tag.
ManageBaseLayer* backToTabPage(int tabTag, int ownTag);

// printf rules into a text as long as the result.
using text::format;

}  // namespace tabpage
