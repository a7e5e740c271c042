#pragma once
// The fixed tags of the hub's node tree that the hub scene, its pages and the pop-ups share.
namespace hub {

// The hub layer on the running scene.
constexpr int kHubLayerTag = 1000;

// Backgrounds of the five tabs (children of the hub layer).
constexpr int kBgHome = 1001;
constexpr int kBgClub = 1002;
constexpr int kBgTeam = 1003;
constexpr int kBgShop = 1004;
constexpr int kBgSystem = 1005;

// The bottom tab bar, its highlight, and the top-bar touch area (children of the hub layer; the
// highlight is a child of the bar).
constexpr int kMenuBarTag = 1006;
constexpr int kHighlightTag = 1010;
constexpr int kTopBarAreaTag = 1015;

// Tab identifiers taken by ManageBaseLayer::setMenu (not node tags).
constexpr int kTabHome = 1011;
constexpr int kTabClub = 1012;
constexpr int kTabTeam = 1013;
constexpr int kTabShop = 1014;
constexpr int kTabSystem = 1015;

// Pages (children of the hub layer at z 20 unless said otherwise).
constexpr int kPageZ = 20;
constexpr int kHomePage = 100;
constexpr int kClubPage = 200;
constexpr int kTeamPage = 300;
constexpr int kShopPage = 400;
constexpr int kSystemPage = 500;
constexpr int kSchedulePage = 101;      // z 100
constexpr int kChallengeDialog = 102;   // z 100
constexpr int kMatchStartDialog = 103;  // z 100
constexpr int kMailPage = 104;
constexpr int kGroupDialog = 106;  // z 100
constexpr int kRoadStagePage = 108;
constexpr int kRoadStepPage = 109;
constexpr int kSponsorPage = 203;
constexpr int kDialogOnHubZ = 100;

// Sub-pages of the tab pages (children of the hub layer at z 20).
constexpr int kTeamPlayerListPage = 301;
constexpr int kTeamFormationPage = 302;
constexpr int kTeamTrainPage = 303;
constexpr int kTeamSquadPage = 304;
constexpr int kClubScoutPage = 205;
constexpr int kClubTransferListPage = 207;
constexpr int kStudyAbroadPage = 401;
constexpr int kReplacePage = 402;
constexpr int kInheritPage = 404;
constexpr int kRechargePage = 405;
constexpr int kBuyItemPage = 406;
constexpr int kNewPlayerPage = 407;
constexpr int kGuidePage = 501;
constexpr int kCreditsPage = 502;
constexpr int kSettingPage = 503;
constexpr int kFriendPage = 504;

// Tutorial chapters and the milestone celebration (z 1000 on the hub layer).
constexpr int kChapterZ = 1000;
constexpr int kChapterOneTag = 601;
constexpr int kChapterTwoTag = 602;
constexpr int kChapterThreeTag = 603;
constexpr int kChapterFourTag = 604;
constexpr int kMilestoneZ = 1000;

// Stars of the top bar: 10001 + i.
constexpr int kFirstStarTag = 10001;

// Pop-ups on the running scene.
constexpr int kLoadingTag = 700;
constexpr int kLoadingZ = 9999;
constexpr int kNoticeTag = 600;
constexpr int kTipZ = 9999;
constexpr int kHubTipTag = 10;
// The club statistics (SystemClubInfoLayer) and the dialogs of the tab pages (the upgrade dialogs,
// the gift-code dialog) at z 9000.
constexpr int kClubInfoTag = 506;
constexpr int kDialogZ = 9000;
constexpr int kDialogTag = 2;

}  // namespace hub
