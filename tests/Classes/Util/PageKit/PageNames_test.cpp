/*
 * Holds the page name constants to the exact texts used for registration, and checks that names
 * work as registry keys by their characters and not by their address. A table pairs each constant
 * with its text and one test walks it. The last test adds a probe page to the shared PageFactory
 * and puts the former entry back, so the registry ends as it began.
 */
#include "Classes/Util/PageKit/PageNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Classes/Util/PageKit/PageFactory.h"

namespace {

struct NameCase {
    // The constant under test stands beside a separately written text, so a changed constant shows
    // up as a mismatch instead of changing its own expectation.
    hub::PageName name;
    const char* text;
};

// Every page the registry knows, with the name its maker registers under.
const NameCase kNames[] = {
    {pages::kClubMainLayer, "ClubMainLayer"},
    {pages::kTeamMainLayer, "TeamMainLayer"},
    {pages::kShopMainLayer, "ShopMainLayer"},
    {pages::kSystemMainLayer, "SystemMainLayer"},
    {pages::kMatchupStartLayer, "MatchupStartLayer"},
    {pages::kMatchupChallengeLayer, "MatchupChallengeLayer"},
    {pages::kMatchupGroupLayer, "MatchupGroupLayer"},
    {pages::kMatchupRoadStageLayer, "MatchupRoadStageLayer"},
    {pages::kMatchupRoadStepLayer, "MatchupRoadStepLayer"},
    {pages::kSponsorLayer, "SponsorLayer"},
    {pages::kChapterOneLayer, "ChapterOneLayer"},
    {pages::kChapterTwoLayer, "ChapterTwoLayer"},
    {pages::kChapterThreeLayer, "ChapterThreeLayer"},
    {pages::kChapterFourLayer, "ChapterFourLayer"},
    {pages::kSystemClubInfoLayer, "SystemClubInfoLayer"},
    {pages::kMatchup, "Matchup"},
    {pages::kTeamTrainLayer, "TeamTrainLayer"},
    {pages::kTeamPlayerListLayer, "TeamPlayerListLayer"},
    {pages::kTeamFormationLayer, "TeamFormationLayer"},
    {pages::kTeamSquadLayer, "TeamSquadLayer"},
    {pages::kUpdateGroundLayer, "UpdateGroundLayer"},
    {pages::kUpdateTrainLayer, "UpdateTrainLayer"},
    {pages::kClubTransferListLayer, "ClubTransferListLayer"},
    {pages::kClubScoutLayer, "ClubScoutLayer"},
    {pages::kRechargeLayer, "RechargeLayer"},
    {pages::kStudyAbroadLayer, "StudyAbroadLayer"},
    {pages::kReplaceLayer, "ReplaceLayer"},
    {pages::kInheritLayer, "InheritLayer"},
    {pages::kBuyItemLayer, "BuyItemLayer"},
    {pages::kGuideLayer, "GuideLayer"},
    {pages::kCreditsLayer, "CreditsLayer"},
    {pages::kSetting, "Setting"},
    {pages::kFriendLayer, "FriendLayer"},
    {pages::kCDKeyLayer, "CDKeyLayer"},
};

}  // namespace

TEST(PageNames, EachConstantHoldsItsPageName) {
    std::set<std::string> seen;
    for (const NameCase& c : kNames) {
        // Both ways of reading a name are compared, as the string object and as the C string.
        EXPECT_EQ(c.name.str(), c.text);
        EXPECT_STREQ(c.name.c_str(), c.text);
        // insert reports false in second when the text is already in the set, which catches a name
        // listed twice.
        EXPECT_TRUE(seen.insert(c.text).second) << c.text << " twice";
    }
}

TEST(PageNames, NamesCompareByTheirText) {
    // A local array has an address of its own, so equality with the constant can only come from
    // comparing characters.
    char copy[] = "SponsorLayer";
    EXPECT_EQ(pages::kSponsorLayer, hub::PageName(copy));
    EXPECT_NE(pages::kSponsorLayer, pages::kSetting);
}

TEST(PageNames, TheRegistryFindsAPageByAnEqualNameMadeElsewhere) {
    // Taken before the change and also valid for a name nobody has registered: restoring it makes
    // has() answer false again at the end.
    const hub::PageEntry before = hub::PageFactory::entry(hub::PageName("PageNamesProbe"));
    // Joined at run time, so the characters lie somewhere other than the literal used for the
    // look-ups.
    std::string text = "PageNames";
    text += "Probe";
    // The maker returns null because the test asks only whether the name is known and needs no
    // page.
    hub::PageFactory::add(hub::PageName(text.c_str()), [](int) -> engine::Node* { return nullptr; });
    EXPECT_TRUE(hub::PageFactory::has(hub::PageName("PageNamesProbe")));
    // Changes the string whose characters were passed to add. The page must still be found, so the
    // registry may not depend on the caller's buffer.
    text = "overwritten";
    EXPECT_TRUE(hub::PageFactory::has(hub::PageName("PageNamesProbe")));
    hub::PageFactory::restore(hub::PageName("PageNamesProbe"), before);
    EXPECT_FALSE(hub::PageFactory::has(hub::PageName("PageNamesProbe")));
}
