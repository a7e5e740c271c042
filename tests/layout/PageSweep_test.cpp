// The layout check over every page the page registry knows, opened on the real hub as the game
// opens it, and over the home tab itself.
#include <gtest/gtest.h>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "tests/layout/RealHubFixture.h"
#include "tests/layout/Sweep.h"

namespace {

// How the game opens a page.
enum class Place { Home, Tab, HubPage, HubDialog, ScenePopup, Chapter };

// One page to sweep and the way to reach it. Which fields count depends on place: Home uses
// neither tag nor arg, Tab uses only tabIcon, and the others pass tag and arg on when the page is
// opened. The name serves as the factory's page name, the exception key, the picture's file name
// and the test's name, so it has to be unique and made of characters a test name may hold.
struct PageCase {
    const char* name;
    Place place;
    int tag;
    int arg;
    const char* tabIcon;  // Place::Tab: the tab bar's button
};

// A page is swept only if it has a row here. Rows may share a tag, as those with hub::kDialogTag
// do, because each test starts on a fresh hub with one page opened on it.
const PageCase kPages[] = {
    {"ManageMainLayer", Place::Home, hub::kHomePage, 0, nullptr},
    {"ClubMainLayer", Place::Tab, hub::kClubPage, 0, "icon_club.png"},
    {"TeamMainLayer", Place::Tab, hub::kTeamPage, 0, "icon_team.png"},
    {"ShopMainLayer", Place::Tab, hub::kShopPage, 0, "icon_shop.png"},
    {"SystemMainLayer", Place::Tab, hub::kSystemPage, 0, "icon_system.png"},
    {"MatchupStartLayer", Place::HubDialog, hub::kMatchStartDialog, 1, nullptr},
    {"MatchupChallengeLayer", Place::HubDialog, hub::kChallengeDialog, 0, nullptr},
    {"MatchupGroupLayer", Place::HubDialog, hub::kGroupDialog, 0, nullptr},
    {"MatchupRoadStageLayer", Place::HubPage, hub::kRoadStagePage, 0, nullptr},
    {"MatchupRoadStepLayer", Place::HubPage, hub::kRoadStepPage, 1, nullptr},
    {"SponsorLayer", Place::HubPage, hub::kSponsorPage, hub::kHomePage, nullptr},
    {"ChapterOneLayer", Place::Chapter, hub::kChapterOneTag, 0, nullptr},
    {"ChapterTwoLayer", Place::Chapter, hub::kChapterTwoTag, 0, nullptr},
    {"ChapterThreeLayer", Place::Chapter, hub::kChapterThreeTag, 0, nullptr},
    {"ChapterFourLayer", Place::Chapter, hub::kChapterFourTag, 0, nullptr},
    {"SystemClubInfoLayer", Place::ScenePopup, hub::kClubInfoTag, 0, nullptr},
    {"TeamTrainLayer", Place::HubPage, hub::kTeamTrainPage, 0, nullptr},
    {"TeamPlayerListLayer", Place::HubPage, hub::kTeamPlayerListPage, 0, nullptr},
    {"TeamFormationLayer", Place::HubPage, hub::kTeamFormationPage, 0, nullptr},
    {"TeamSquadLayer", Place::HubPage, hub::kTeamSquadPage, 0, nullptr},
    {"UpdateGroundLayer", Place::ScenePopup, hub::kDialogTag, 0, nullptr},
    {"UpdateTrainLayer", Place::ScenePopup, hub::kDialogTag, 0, nullptr},
    {"ClubTransferListLayer", Place::HubPage, hub::kClubTransferListPage, 0, nullptr},
    {"ClubScoutLayer", Place::HubPage, hub::kClubScoutPage, 0, nullptr},
    {"RechargeLayer", Place::HubPage, hub::kRechargePage, 0, nullptr},
    {"StudyAbroadLayer", Place::HubPage, hub::kStudyAbroadPage, 0, nullptr},
    {"ReplaceLayer", Place::HubPage, hub::kReplacePage, 0, nullptr},
    {"InheritLayer", Place::HubPage, hub::kInheritPage, 0, nullptr},
    {"BuyItemLayer", Place::HubPage, hub::kBuyItemPage, 0, nullptr},
    {"GuideLayer", Place::HubPage, hub::kGuidePage, 0, nullptr},
    {"CreditsLayer", Place::HubPage, hub::kCreditsPage, 0, nullptr},
    {"Setting", Place::HubPage, hub::kSettingPage, 0, nullptr},
    {"FriendLayer", Place::HubPage, hub::kFriendPage, 0, nullptr},
    {"CDKeyLayer", Place::ScenePopup, hub::kDialogTag, 0, nullptr},
};

// Known exceptions, each with the reason the screen is meant to be so.
constexpr const char* kRedOnRed =
    "a sponsor that cannot be claimed turns its row's panel red (255, 0, 0) at alpha 80 and its state "
    "text red (255, 0, 0): red text over that red tint stays under 4.5:1 whatever lies below the panel";
// Entries are tied to a page name and a node path, so changing a tag or the node order on one of
// these pages can bring the finding back under a new path. For the sponsor rows, red at alpha 80
// over black gives (80, 0, 0), against which red text reaches about 3.9:1; over white the tint is
// (255, 175, 175) and the ratio drops to about 2.3:1.
const std::vector<layoutcheck::Exception> kExceptions = {
    {"SponsorLayer", "1000/203/-1#4/-1/101/-1#5", "contrast", kRedOnRed},
    {"SponsorLayer", "1000/203/-1#4/-1/102/-1#5", "contrast", kRedOnRed},
    {"SponsorLayer", "1000/203/-1#4/-1/103/-1#5", "contrast", kRedOnRed},
    {"SponsorLayer", "1000/203/-1#4/-1/201/-1#5", "contrast", kRedOnRed},
    {"ReplaceLayer", "1000/402/-1#9", "contrast",
     "the requirement line names the card colour in that colour, blue (0, 0, 255), among light-blue "
     "texts on the page's dark panel: pure blue reaches at most 2.4:1 on any dark ground"},
};

// The base fixture's SetUp has already entered the hub and let its entry pass, so open() starts
// from the home tab.
class PageSweepTest : public layouttest::RealHubTest, public ::testing::WithParamInterface<PageCase> {
protected:
    // Puts the case's page on the running hub by the route its place names. A failed ASSERT only
    // leaves this function, so the caller has to check for fatal failures before it goes on.
    void open(const PageCase& c) {
        const hub::PageName name(c.name);
        switch (c.place) {
            // The hub already shows the home page after SetUp, so there is nothing to open.
            case Place::Home:
                return;
            case Place::Tab:
                // Goes through a real tap on the tab bar, found by its picture, so the hub does
                // its own page switch.
                ASSERT_TRUE(driver.tap(withPicture(hubChild(hub::kMenuBarTag), c.tabIcon)));
                break;
            case Place::HubPage:
                ASSERT_NE(tabpage::openHubPage(name, c.tag, nowLayer, c.arg), nullptr);
                break;
            case Place::HubDialog:
            case Place::Chapter: {
                // Dialogs and chapters are made straight from the factory and added to the hub
                // layer by hand; the two differ only in the z they are given.
                engine::Node* page = hub::PageFactory::make(name, c.arg);
                ASSERT_NE(page, nullptr);
                hubLayer()->addChild(page, c.place == Place::Chapter ? hub::kChapterZ : hub::kDialogOnHubZ, c.tag);
                break;
            }
            case Place::ScenePopup:
                ASSERT_NE(tabpage::openPopup(name, hub::kDialogZ, c.tag, c.arg), nullptr);
                break;
        }
    }
};

TEST_P(PageSweepTest, PassesTheLayoutCheck) {
    const PageCase& c = GetParam();
    // Without this wrapper a page that failed to open would leave the home tab on screen, and the
    // check would run on that under the wrong name.
    ASSERT_NO_FATAL_FAILURE(open(c));
    // Lets the opening movement end first, since a page still sliding in would have texts across
    // the frame's edge.
    pass(1.5);
    layouttest::expectClean(c.name, kExceptions);
}

// The page's name replaces the default numeric suffix, so a failing test tells which page it was.
INSTANTIATE_TEST_SUITE_P(Pages, PageSweepTest, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// For views that take further taps after a page is opened and so do not fit a row of kPages.
class StateSweepTest : public layouttest::RealHubTest {};

// The card view over the player list, as a tap on a player's row opens it.
TEST_F(StateSweepTest, TheCardViewPassesTheLayoutCheck) {
    // Stored before the list is opened, so that it has rows to show; the tap below needs the one
    // for p2.
    storeCard("p1", 1, 1);
    storeCard("p2", 2, 2);
    storeCard("p3", 3, 3);
    ASSERT_NE(tabpage::openHubPage(hub::PageName("TeamPlayerListLayer"), hub::kTeamPlayerListPage, nowLayer), nullptr);
    pass(1.0);
    ASSERT_TRUE(driver.tapText("Np2"));
    pass(1.0);
    // Proves the card view really opened. Otherwise the check could pass on the player list alone.
    ASSERT_NE(driver.findByText("售出"), nullptr);
    // No entry of the shared table names TeamCardLayer, so this view has to come out with no
    // finding at all.
    layouttest::expectClean("TeamCardLayer", kExceptions);
}

}  // namespace
