// The hub and its four built tab pages over a club whose every number the server sent at or beyond
// the edge of its range (through the game-server double): every tab opens, and the counters, the
// action-point countdown, the badges and the team strength run for a while. Under the sanitizers an
// overflow or an out-of-range conversion on the way ends the test program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ConfigDao.h"
#include "scenes/hub/ManageMilestoneLayer.h"
#include "tests/scenes/hub/HubFixture.h"
#include "tests/support/EdgeNumbers.h"

namespace {

namespace edge = testsupport::edge;

class HubEdgeNumbersTest : public HubTest, public ::testing::WithParamInterface<std::string> {};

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

    // The milestones the sponsor list and the counters give are celebrated first: tapped through.
    Manage* manage = enterHub();
    ASSERT_NE(manage, nullptr);
    for (int round = 0; round < 40; ++round) {
        ManageMilestoneLayer* celebration = nullptr;
        for (engine::Node* child : manage->getChildren())
            if (auto* found = dynamic_cast<ManageMilestoneLayer*>(child)) celebration = found;
        if (!celebration) break;
        driver.advance(3.1);
        driver.tap(celebration->getFinger());
    }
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

INSTANTIATE_TEST_SUITE_P(EdgeNumbers, HubEdgeNumbersTest, ::testing::ValuesIn(edge::numbers()), caseName);
