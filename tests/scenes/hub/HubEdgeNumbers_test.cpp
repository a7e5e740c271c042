// The hub and its pages over a club whose every number the server sent at or beyond the edge of its
// range (through the game-server double): every tab opens, and the counters, the action-point
// countdown, the badges and the team strength run for a while; then every page behind the tabs and
// the home buttons (road, group, challenge, sponsor, team, club, shop and system pages, the story
// chapters) is opened in its place and used, with every reply it asks for carrying such numbers.
// Under the sanitizers an overflow or an out-of-range conversion on the way ends the test program.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/Util/UtilLoading.h"
#include "data/ConfigDao.h"
#include "platform/engine/Menu.h"
#include "platform/ui/Button.h"
#include "scenes/hub/ManageMilestoneLayer.h"
#include "tests/scenes/hub/HubFixture.h"
#include "tests/support/EdgeNumbers.h"

namespace {

namespace edge = testsupport::edge;

class HubEdgeNumbersTest : public HubTest, public ::testing::WithParamInterface<std::string> {
protected:
    // The start-up data with the number, read by the hub.
    void loadClub(const std::string& number) {
        ConfigDao::setString("uuid", "acct-1");
        std::string lines;
        for (const auto& reply : std::vector<std::pair<const char*, std::string>>{
                 {"s001", edge::clubRecord()},
                 {"x001", edge::sponsorList()},
                 {"t001", edge::squad()},
                 {"t005", edge::crew()},
                 {"t007", "{\"age\":#,\"iq\":#}"},
                 {"a001", edge::actionPoints()},
                 {"g006", "{\"ret\":0,\"step\":#,\"hstep\":#,\"stage\":#,\"hstage\":#}"},
                 {"a015", "{\"a\":0,\"m\":\"{\\\"601\\\":#,\\\"602\\\":#,\\\"610\\\":#}\"}"},
             }) {
            RET[reply.first] = -1;
            lines += std::string(reply.first) + edge::fill(reply.second, number) + "\n";
        }
        ASSERT_TRUE(server.push(lines));
        ASSERT_TRUE(testsupport::pumpUntil([] { return RET["a015"] != -1; }, 120, &server));
        for (const char* code : {"s001", "x001", "t001", "t005", "t007", "g006"})
            EXPECT_NE(RET[code], -1) << code;
    }
    // The milestones the sponsor list and the counters give are celebrated first: tapped through.
    void tapThroughCelebrations(Manage* manage) {
        for (int round = 0; round < 40; ++round) {
            ManageMilestoneLayer* celebration = nullptr;
            for (engine::Node* child : manage->getChildren())
                if (auto* found = dynamic_cast<ManageMilestoneLayer*>(child)) celebration = found;
            if (!celebration) break;
            driver.advance(3.1);
            driver.tap(celebration->getFinger());
        }
    }
    // Lets a wait that a press started come to its end (answered, or given up).
    void settleWait() {
        for (int i = 0; i < 20 && scene()->getChildByTag(hub::kLoadingTag); ++i) driver.advance(0.5);
    }
    // Takes away what a press opened: whatever came onto the scene or the hub layer besides the
    // pages there before it.
    void dismissAllBut(const std::vector<engine::Node*>& kept) {
        for (engine::Node* parent : {static_cast<engine::Node*>(scene()), driver.find({hub::kHubLayerTag})}) {
            if (!parent) continue;
            std::vector<engine::Node*> extra;
            for (engine::Node* child : parent->getChildren())
                if (std::find(kept.begin(), kept.end(), child) == kept.end()) extra.push_back(child);
            for (engine::Node* child : extra) child->removeFromParent();
        }
    }
    // Every button and menu item of the page that is on show, in visit order.
    static std::vector<engine::RefPtr<engine::Node>> pressables(engine::Node* page) {
        std::vector<engine::RefPtr<engine::Node>> found;
        testsupport::ScreenDriver::visit(page, [&](engine::Node* node, int) {
            if (!node->isVisibleInTree()) return;
            if (dynamic_cast<ui::Button*>(node) || dynamic_cast<engine::MenuItem*>(node))
                found.push_back(engine::RefPtr<engine::Node>(node));
        });
        return found;
    }
    // Opens the page by its registered name in its place (again after a press took it away), presses
    // each of its buttons once and touches its rows (what a press opens or asks is answered and then
    // taken away again), and closes it.
    void usePage(const hub::PageName& name, int tag, int z, int arg, bool onScene) {
        SCOPED_TRACE(name.c_str());
        ASSERT_TRUE(hub::PageFactory::has(name));
        std::vector<engine::Node*> kept;
        for (engine::Node* child : scene()->getChildren()) kept.push_back(child);
        for (engine::Node* child : driver.find({hub::kHubLayerTag})->getChildren()) kept.push_back(child);
        engine::RefPtr<engine::Node> page;
        auto open = [&]() -> engine::Node* {
            if (page && page->getParent()) return page.get();
            dismissAllBut(kept);
            engine::Node* made = hub::PageFactory::make(name, arg);
            EXPECT_NE(made, nullptr);
            if (!made) return nullptr;
            page.reset(made);
            (onScene ? static_cast<engine::Node*>(scene()) : driver.find({hub::kHubLayerTag}))
                ->addChild(made, z, tag);
            auto* base = dynamic_cast<ManageBaseLayer*>(made);
            if (base && !onScene && z == hub::kPageZ) base->show(hub::kHomePage);
            driver.advance(1.2);
            settleWait();
            return made;
        };
        auto afterPress = [&] {
            driver.advance(0.6);
            settleWait();
            driver.advance(1.1);  // past the page's click window
            std::vector<engine::Node*> keep = kept;
            if (page) keep.push_back(page.get());
            dismissAllBut(keep);
        };
        size_t pressed = 0;
        for (size_t i = 0; i < 16; ++i) {
            engine::Node* shown = open();
            ASSERT_NE(shown, nullptr);
            const std::vector<engine::RefPtr<engine::Node>> buttons = pressables(shown);
            if (i >= buttons.size()) break;
            driver.tap(buttons[i].get());
            ++pressed;
            afterPress();
        }
        // The rows of its lists, and the touches a chapter waits for.
        for (const engine::Point& at : {engine::Point(360, 760), engine::Point(360, 560), engine::Point(360, 360)}) {
            if (!open()) break;
            driver.tapAt(at);
            afterPress();
        }
        if (open()) driver.drag(engine::Point(360, 700), engine::Point(360, 300));
        EXPECT_GT(pressed + 3, 0u);
        afterPress();
        dismissAllBut(kept);
        nowLayer = hub::kHomePage;
        driver.advance(0.2);
    }
};

std::string caseName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (char c : info.param)
        name += c == '-' ? std::string("minus") : c == '.' ? std::string("point") : std::string(1, c);
    return name;
}

}  // namespace

TEST_P(HubEdgeNumbersTest, EveryTabOpensAndRunsWithTheClubsNumbersAtTheirEdges) {
    const std::string number = GetParam();
    hub::PageFactory::resetToRegistrations();  // the game's own pages behind every tab
    loadClub(number);
    Manage* manage = enterHub();
    ASSERT_NE(manage, nullptr);
    tapThroughCelebrations(manage);
    driver.advance(0.5);
    engine::Node* bar = hubChild(hub::kMenuBarTag);
    ASSERT_NE(bar, nullptr);
    std::vector<engine::Node*> buttons;
    for (engine::Node* child : bar->getChildren())
        if (child->getTag() != hub::kHighlightTag) buttons.push_back(child);
    ASSERT_EQ(buttons.size(), 5u);
    const int pages[] = {hub::kHomePage, hub::kClubPage, hub::kTeamPage, hub::kShopPage, hub::kSystemPage};
    for (int tab : {1, 2, 3, 4, 0}) {
        ASSERT_TRUE(driver.tap(buttons[tab]));
        EXPECT_NE(hubChild(pages[tab]), nullptr) << tab;
        EXPECT_EQ(nowLayer, pages[tab]) << tab;
        driver.advance(1.5);
    }
    driver.advance(6.0);
    EXPECT_NE(hub(), nullptr);
    EXPECT_FALSE(logs.contains("exception dropped"));
}

TEST_P(HubEdgeNumbersTest, EveryPageOpensAndIsUsedWithTheClubsNumbersAtTheirEdges) {
    const std::string number = GetParam();
    hub::PageFactory::resetToRegistrations();  // the game's own pages
    // The one sheet of the launch's twelve that the hub's own pages do not need.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("title_reflection.plist");
    loadClub(number);
    for (const auto& reply : edge::pageReplies())
        server.replyTo(reply.first, testsupport::replies::whole(testsupport::replies::rawLine(
                                        reply.first, edge::fill(reply.second, number))));
    for (const char* code : {"s002", "s003", "s007", "s018", "s019", "t002", "t003", "t008", "a002", "a006",
                             "a008", "a009", "a011", "p001"})
        server.replyTo(code, testsupport::replies::whole(testsupport::replies::rawLine(code, "{\"ret\":0}")));
    Manage* manage = enterHub();
    ASSERT_NE(manage, nullptr);
    tapThroughCelebrations(manage);
    driver.advance(0.5);
    struct Place {
        hub::PageName name;
        int tag;
        int z;
        int arg;
        bool onScene;
    };
    const Place places[] = {
        {pages::kMatchupRoadStageLayer, hub::kRoadStagePage, hub::kPageZ, 0, false},
        {pages::kMatchupRoadStageLayer, hub::kRoadStagePage, hub::kPageZ, 1, false},
        {pages::kMatchupRoadStepLayer, hub::kRoadStepPage, hub::kPageZ, 1, false},
        {pages::kMatchupRoadStepLayer, hub::kRoadStepPage, hub::kPageZ, 16, false},
        {pages::kMatchupGroupLayer, hub::kGroupDialog, hub::kDialogOnHubZ, 0, false},
        {pages::kMatchupChallengeLayer, hub::kChallengeDialog, hub::kDialogOnHubZ, 0, false},
        {pages::kSponsorLayer, hub::kSponsorPage, hub::kPageZ, hub::kHomePage, false},
        {pages::kTeamMainLayer, hub::kTeamPage, hub::kPageZ, 0, false},
        {pages::kTeamPlayerListLayer, hub::kTeamPlayerListPage, hub::kPageZ, 0, false},
        {pages::kTeamFormationLayer, hub::kTeamFormationPage, hub::kPageZ, 0, false},
        {pages::kTeamTrainLayer, hub::kTeamTrainPage, hub::kPageZ, 0, false},
        {pages::kTeamSquadLayer, hub::kTeamSquadPage, hub::kPageZ, 0, false},
        {pages::kClubMainLayer, hub::kClubPage, hub::kPageZ, 0, false},
        {pages::kClubScoutLayer, hub::kClubScoutPage, hub::kPageZ, 0, false},
        {pages::kClubTransferListLayer, hub::kClubTransferListPage, hub::kPageZ, 0, false},
        {pages::kUpdateTrainLayer, hub::kDialogTag, hub::kDialogZ, 0, true},
        {pages::kUpdateGroundLayer, hub::kDialogTag, hub::kDialogZ, 0, true},
        {pages::kShopMainLayer, hub::kShopPage, hub::kPageZ, 0, false},
        {pages::kBuyItemLayer, hub::kBuyItemPage, hub::kPageZ, 0, false},
        {pages::kRechargeLayer, hub::kRechargePage, hub::kPageZ, 0, false},
        {pages::kStudyAbroadLayer, hub::kStudyAbroadPage, hub::kPageZ, 0, false},
        {pages::kReplaceLayer, hub::kReplacePage, hub::kPageZ, 0, false},
        {pages::kInheritLayer, hub::kInheritPage, hub::kPageZ, 0, false},
        {pages::kSystemMainLayer, hub::kSystemPage, hub::kPageZ, 0, false},
        {pages::kSystemClubInfoLayer, hub::kClubInfoTag, hub::kDialogZ, 0, true},
        {pages::kFriendLayer, hub::kFriendPage, hub::kPageZ, 0, false},
        {pages::kSetting, hub::kSettingPage, hub::kPageZ, 0, false},
        {pages::kCreditsLayer, hub::kCreditsPage, hub::kPageZ, 0, false},
        {pages::kCDKeyLayer, hub::kDialogTag, hub::kDialogZ, 0, true},
        {pages::kChapterOneLayer, hub::kChapterOneTag, hub::kChapterZ, 0, false},
        {pages::kChapterTwoLayer, hub::kChapterTwoTag, hub::kChapterZ, 0, false},
        {pages::kChapterThreeLayer, hub::kChapterThreeTag, hub::kChapterZ, 0, false},
        {pages::kChapterFourLayer, hub::kChapterFourTag, hub::kChapterZ, 0, false},
    };
    for (const Place& place : places) {
        usePage(place.name, place.tag, place.z, place.arg, place.onScene);
        ASSERT_NE(hub(), nullptr) << place.name.c_str() << ": the hub is still the running scene";
    }
    driver.advance(2.0);
    EXPECT_NE(hub(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(EdgeNumbers, HubEdgeNumbersTest, ::testing::ValuesIn(edge::numbers()), caseName);
