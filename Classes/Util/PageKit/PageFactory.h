#pragma once
// The hub opens pages and dialogs that other parts of the game build (the club, team, shop and
// system tabs, the match set-up dialogs, the road pages, the sponsor page, the tutorial chapters,
// the club statistics) by name, through this one table from a page name to the function that makes
// it. A name without a maker is a page that is not built yet: `make` logs that and returns null, and
// the opener then changes nothing else.
//
// Names are hub::PageName constants (PageNames.h), so a mistyped name does not compile.
//
// Registering a page. In the page's own .cpp file, at namespace scope:
//
//     static const hub::PageRegistration kRegistration(
//         pages::kTeamMainLayer, [](int) -> engine::Node* { return TeamMainLayer::create(); },
//         [](engine::Node* page) { static_cast<TeamMainLayer*>(page)->setTeamInfo(); });
//
// The maker returns the new node autoreleased (as `create()` does), or null when it cannot be made;
// the opener adds it to the hub layer or the running scene under the tag and z of its place. The
// optional refresher is run by the hub on an existing page where it says so (the team tab's attack
// and defence when the tab is brought to the front).
//
// Names the hub and the home tab open (the constants `pages::k<name>`; the tags and z values are
// those of HubTags.h), and what the maker's `arg` means for each:
//
// | name                     | opened by                             | arg                          |
// |--------------------------|---------------------------------------|------------------------------|
// | "ClubMainLayer"          | club tab (tag 200)                    | unused                       |
// | "TeamMainLayer"          | team tab (tag 300), refresher: attack and defence | unused           |
// | "ShopMainLayer"          | shop tab (tag 400), made 0.5 s after entry | unused                  |
// | "SystemMainLayer"        | system tab (tag 500)                  | unused                       |
// | "MatchupStartLayer"      | league button (hub layer z 100 tag 103) | the match type: call setType(arg) |
// | "MatchupChallengeLayer"  | challenge button (z 100 tag 102)      | unused; call resetCount()    |
// | "MatchupGroupLayer"      | group button (z 100 tag 106)          | unused                       |
// | "MatchupRoadStageLayer"  | road button, return from a road match (z 20 tag 108) | 1: call showElite() |
// | "MatchupRoadStepLayer"   | return from a road match (z 20 tag 109) | the stage: call setStage(arg) |
// | "SponsorLayer"           | sponsor icon (z 20 tag 203)           | the page to return to (100)  |
// | "ChapterOneLayer" .. "ChapterFourLayer" | hub entry (z 1000 tags 601-604) | unused           |
// | "SystemClubInfoLayer"    | top-bar area (running scene z 9000 tag 506) | unused                 |
// | "Matchup"                | a match button with a stored script   | the match type; return the match scene
// (an engine::Scene), which replaces the running one |
//
// The four tab pages must derive from ManageBaseLayer: the hub slides them in with their `show`.
// Pages shown with `show` (road pages, sponsor page) are ManageBaseLayer pages made off-screen at
// x 720. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "Classes/Util/PageKit/PageNames.h"
#include "platform/engine/Node.h"

namespace hub {

using PageMaker = std::function<engine::Node*(int arg)>;
using PageRefresher = std::function<void(engine::Node* page)>;

// The maker and refresher of one name (both empty when the name has none).
struct PageEntry {
    PageMaker maker;
    PageRefresher refresher;
};

class PageFactory {
public:
    // Adds or replaces the maker of a name.
    static void add(const PageName& name, PageMaker maker, PageRefresher refresher = nullptr);
    // What a name holds now, and putting it back (for code that stands in for a page for a while,
    // such as tests; an entry without a maker takes the name out).
    static PageEntry entry(const PageName& name);
    static void restore(const PageName& name, const PageEntry& entry);
    // Takes a name out of the table (tests).
    static void remove(const PageName& name);
    // Adds a maker as one of the game's own pages (what a PageRegistration does): besides being
    // added, it is what `resetToRegistrations` puts back under the name.
    static void addRegistration(const PageName& name, PageMaker maker, PageRefresher refresher = nullptr);
    // Puts the table back to the game's own pages, as registered at start-up: makers added, replaced
    // or taken out since (stand-ins of tests) are undone.
    static void resetToRegistrations();
    static bool has(const PageName& name);
    // The names of the game's own pages, as registered at start-up, in name order.
    static std::vector<std::string> registeredNames();
    // A new page of that name, or null: "page <name> is not built yet" is logged when the name has
    // no maker, and a maker that fails or throws is logged as well.
    static engine::Node* make(const PageName& name, int arg = 0);
    // Runs the name's refresher on a page made by it (nothing when it has none).
    static void refresh(const PageName& name, engine::Node* page);
    // Logs that the page is not built yet (for an opener that checks `has` first).
    static void logMissing(const PageName& name);
};

// Registers a maker when constructed (a namespace-scope object of the page's own file).
struct PageRegistration {
    PageRegistration(const PageName& name, PageMaker maker, PageRefresher refresher = nullptr) {
        PageFactory::addRegistration(name, std::move(maker), std::move(refresher));
    }
};

}  // namespace hub
