#pragma once
// The names pages are registered and opened under in the page registry (PageFactory.h), one constant
// per page. The registry takes only a PageName, never free text, so that an opener or a maker with a
// mistyped name does not compile: open and register pages with these constants.
//
//     tabpage::openHubPage(pages::kTeamTrainLayer, hub::kTeamTrainPage, hub::kTeamPage);
//     static const hub::PageRegistration kRegistration(pages::kTeamTrainLayer, ...);
//
// The tags and z values of the places these pages are shown at are in HubTags.h.
#include <cstring>
#include <string>

namespace hub {

// A page name: a text fixed at compile time. Made explicitly only for a page of its own (a test's
// stand-in); the pages of the game use the constants below.
class PageName {
public:
    constexpr explicit PageName(const char* text) : text_(text) {}
    constexpr const char* c_str() const { return text_; }
    std::string str() const { return text_; }
    bool operator==(const PageName& other) const { return std::strcmp(text_, other.text_) == 0; }
    bool operator!=(const PageName& other) const { return !(*this == other); }

private:
    const char* text_;
};

}  // namespace hub

namespace pages {

// The four tab pages.
constexpr hub::PageName kClubMainLayer{"ClubMainLayer"};
constexpr hub::PageName kTeamMainLayer{"TeamMainLayer"};
constexpr hub::PageName kShopMainLayer{"ShopMainLayer"};
constexpr hub::PageName kSystemMainLayer{"SystemMainLayer"};

// The hub and the home tab: match set-up dialogs, road pages, sponsor page, tutorial chapters, club
// statistics and the match scene.
constexpr hub::PageName kMatchupStartLayer{"MatchupStartLayer"};
constexpr hub::PageName kMatchupChallengeLayer{"MatchupChallengeLayer"};
constexpr hub::PageName kMatchupGroupLayer{"MatchupGroupLayer"};
constexpr hub::PageName kMatchupRoadStageLayer{"MatchupRoadStageLayer"};
constexpr hub::PageName kMatchupRoadStepLayer{"MatchupRoadStepLayer"};
constexpr hub::PageName kSponsorLayer{"SponsorLayer"};
constexpr hub::PageName kChapterOneLayer{"ChapterOneLayer"};
constexpr hub::PageName kChapterTwoLayer{"ChapterTwoLayer"};
constexpr hub::PageName kChapterThreeLayer{"ChapterThreeLayer"};
constexpr hub::PageName kChapterFourLayer{"ChapterFourLayer"};
constexpr hub::PageName kSystemClubInfoLayer{"SystemClubInfoLayer"};
constexpr hub::PageName kMatchup{"Matchup"};

// The team tab's sub-pages.
constexpr hub::PageName kTeamTrainLayer{"TeamTrainLayer"};
constexpr hub::PageName kTeamPlayerListLayer{"TeamPlayerListLayer"};
constexpr hub::PageName kTeamFormationLayer{"TeamFormationLayer"};
constexpr hub::PageName kTeamSquadLayer{"TeamSquadLayer"};

// The club tab's sub-pages and dialogs.
constexpr hub::PageName kUpdateGroundLayer{"UpdateGroundLayer"};
constexpr hub::PageName kUpdateTrainLayer{"UpdateTrainLayer"};
constexpr hub::PageName kClubTransferListLayer{"ClubTransferListLayer"};
constexpr hub::PageName kClubScoutLayer{"ClubScoutLayer"};

// The shop tab's sub-pages (the coupon shop is opened by the team tab as well).
constexpr hub::PageName kRechargeLayer{"RechargeLayer"};
constexpr hub::PageName kStudyAbroadLayer{"StudyAbroadLayer"};
constexpr hub::PageName kReplaceLayer{"ReplaceLayer"};
constexpr hub::PageName kInheritLayer{"InheritLayer"};
constexpr hub::PageName kBuyItemLayer{"BuyItemLayer"};

// The system tab's sub-pages and dialogs.
constexpr hub::PageName kGuideLayer{"GuideLayer"};
constexpr hub::PageName kCreditsLayer{"CreditsLayer"};
constexpr hub::PageName kSetting{"Setting"};
constexpr hub::PageName kFriendLayer{"FriendLayer"};
constexpr hub::PageName kCDKeyLayer{"CDKeyLayer"};

}  // namespace pages
