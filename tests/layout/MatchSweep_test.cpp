// The layout check over a league match as the player sees it: at kick-off, in mid-play and on its
// result view, with the commentary the preset's templates write.
#include <gtest/gtest.h>

#include "app/GameApplication.h"
#include "match/MatchupPveSessionEndLayer.h"
#include "tests/layout/Sweep.h"
#include "tests/match/MatchupFixture.h"
#include "tests/match/RoadClub.h"

namespace {

// Known exceptions, each with the reason the screen is meant to be so. The commentary rows are a
// light wash (255, 255, 255) or (221, 221, 221) at alpha 155 whatever lies under them, their lines
// white (the neutral ones), blue (the home side's) or red (the guest's).
constexpr const char* kWhiteOnWash =
    "a neutral commentary line keeps the label's default white on its row's light wash: even over "
    "black the wash is (134, 134, 134) at the darkest, 3.6:1 at best";
constexpr const char* kRedOnWash =
    "a guest's commentary line is red (255, 0, 0) on its row's light wash: red reaches 4.0:1 at best, "
    "on pure white";
constexpr const char* kUnderTheBands =
    "the season summary's emblem animation lays a white band (alpha 150) and a black one (alpha 200), "
    "720 x 480 across the middle of the frame, over the summary until the finger is tapped: the lines "
    "there are meant to be hidden under them meanwhile";
const std::vector<layoutcheck::Exception> kExceptions = {
    {"MatchupPveSessionEndLayer-finger", "1000/-1#32/-1#8", "contrast", kUnderTheBands},
    {"MatchupPveSessionEndLayer-finger", "1000/-1#32/-1#13", "contrast", kUnderTheBands},
    {"Matchup-midplay", "1000/10001/-1/-1/-1/-1#2", "contrast", kWhiteOnWash},
    {"Matchup-midplay", "1000/10001/-1/-1/-1#3/-1#2", "contrast", kRedOnWash},
    {"Matchup-midplay", "1000/10001/-1/-1/-1#5/-1#2", "contrast", kRedOnWash},
    {"Matchup-laterplay", "1000/10001/-1/-1/-1#3/-1#2", "contrast", kRedOnWash},
    {"Matchup-laterplay", "1000/10001/-1/-1/-1#5/-1#2", "contrast", kRedOnWash},
    {"Matchup-laterplay", "1000/10001/-1/-1/-1#7/-1#2", "contrast", kRedOnWash},
    {"Matchup-draw", "1000/10003/-1#4", "contrast",
     "a drawn match's result word is blue (0, 0, 255) on the result view's black shade: blue reaches "
     "2.4:1 at best, on pure black"},
};

class MatchSweepTest : public matchtest::MatchupTest {
protected:
    void SetUp() override {
        MatchupTest::SetUp();
        GameApplication::loadSpriteSheets();
    }
    void expectClean(const std::string& state) { layouttest::expectClean(state, kExceptions); }
    // Two seconds in, the skip button plays the rest (a club with VIP time may skip at any minute)
    // and the result view slides in.
    void skipToTheEnd(Matchup* m) {
        driver.advance(2);
        clubInfo["vipttl"] = 100;
        ASSERT_TRUE(driver.tap(m->getSkipButton()));
        driver.advance(1.5);
        ASSERT_TRUE(m->isEnded());
    }
    // A league match of 30 minutes with both coaches named: 2:1, or the score given (its goals late).
    Matchup* openLeagueMatch(int hs = 2, int gs = 1) {
        Json::Value s = script(30, hs, gs);
        if (hs == 2 && gs == 1) {
            addGoal(s, 5, true, "主锋一", 12);
            addGoal(s, 12, false, "客锋一", 40);
            addGoal(s, 20, true, "主锋二", 70);
        } else {
            for (int g = 0; g < hs + gs; ++g)
                addGoal(s, 22 + g, g < hs, g < hs ? "主锋一" : "客锋一", 80 + g);
        }
        s["gnn"] = "客帅";
        store(MatchType::League, s);
        return open(MatchType::League);
    }
};

TEST_F(MatchSweepTest, KickOffAndMidPlayPassTheLayoutCheck) {
    ASSERT_NE(openLeagueMatch(), nullptr);
    driver.advance(0.5);
    expectClean("Matchup-kickoff");
    driver.advance(8);
    expectClean("Matchup-midplay");
    // Lines of both sides on rows of both shades.
    driver.advance(8);
    expectClean("Matchup-laterplay");
}

// The end as the skip button brings it: a win, a loss and a draw, each with its result word in its own
// colour.
struct ResultCase {
    const char* state;
    int hs, gs;
};

class MatchResultSweepTest : public MatchSweepTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(MatchResultSweepTest, TheResultViewPassesTheLayoutCheck) {
    Matchup* m = openLeagueMatch(GetParam().hs, GetParam().gs);
    ASSERT_NE(m, nullptr);
    ASSERT_NO_FATAL_FAILURE(skipToTheEnd(m));
    ASSERT_FLOAT_EQ(m->getResultPanel()->getPositionX(), 0);
    expectClean(GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(Results, MatchResultSweepTest,
                         ::testing::Values(ResultCase{"Matchup-result", 2, 1},
                                           ResultCase{"Matchup-loss", 0, 1},
                                           ResultCase{"Matchup-draw", 1, 1}),
                         [](const ::testing::TestParamInfo<ResultCase>& info) {
                             return std::string(info.param.state).substr(8);
                         });

// The season summary as the last league match of a promoted season opens it ("下一步" on the result
// view): with the emblem's finger shown, and after the finger is tapped.
TEST_F(MatchSweepTest, TheSeasonSummaryWithThePromotionsFingerPassesTheLayoutCheck) {
    clubInfo["clubName"] = "晨星足球俱乐部";
    status["lastGameLevel"] = 3;
    Json::Value s = script(30, 2, 0);
    for (int g = 0; g < 2; ++g) addGoal(s, 10 + g * 8, true, "主锋一", 30 + g * 20);
    s["sbc"] = 35;
    s["sbm"] = 1200;
    s["l"] = 1;
    s["pveResult"] = "13胜3平1负";
    s["p"]["n"] = "新援";
    s["p"]["c"] = 4;
    s["p"]["a"] = 12;
    store(MatchType::League, s);
    Matchup* m = open(MatchType::League);
    ASSERT_NE(m, nullptr);
    ASSERT_NO_FATAL_FAILURE(skipToTheEnd(m));
    ASSERT_EQ(m->getCloseButton()->getTitleText(), "下一步");
    ASSERT_TRUE(driver.tap(m->getCloseButton()));
    MatchupPveSessionEndLayer* summary = nullptr;
    for (engine::Node* child : m->getChildren())
        if (!summary) summary = dynamic_cast<MatchupPveSessionEndLayer*>(child);
    ASSERT_NE(summary, nullptr);
    driver.advance(3.0);
    ASSERT_NE(summary->getFingerButton(), nullptr);
    ASSERT_TRUE(summary->getFingerButton()->isTouchEnabled());
    expectClean("MatchupPveSessionEndLayer-finger");
    ASSERT_TRUE(driver.tap(summary->getFingerButton()));
    driver.advance(1.0);
    ASSERT_TRUE(summary->getCloseButton()->isEnabled());
    expectClean("MatchupPveSessionEndLayer");
}

// The road pages the hub opens on the way back from a road match ("关闭" on its result view): the
// step list of the stage just played in, or the stage list at its group when the stage was a new one.
struct RoadCase {
    const char* state;
    bool oldStage;
    int stage;
};

class RoadAfterMatchSweepTest : public MatchSweepTest, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(RoadAfterMatchSweepTest, TheRoadPageAfterTheMatchPassesTheLayoutCheck) {
    matchtest::setRoadClub();
    // What the road match's start leaves for the way back.
    status["last_stage"] = GetParam().stage;
    status["oldStage"] = GetParam().oldStage;
    store(MatchType::Road, script(30, 1, 0));
    Matchup* m = open(MatchType::Road);
    ASSERT_NE(m, nullptr);
    ASSERT_NO_FATAL_FAILURE(skipToTheEnd(m));
    ASSERT_TRUE(driver.tap(m->getCloseButton()));
    driver.advance(2.0);
    ASSERT_EQ(front(), "Manage");
    expectClean(GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(Road, RoadAfterMatchSweepTest,
                         ::testing::Values(RoadCase{"MatchupRoadStepLayer-aftermatch", true, 3},
                                           RoadCase{"MatchupRoadStageLayer-aftermatch", false, 10}),
                         [](const ::testing::TestParamInfo<RoadCase>& info) {
                             return info.param.oldStage ? std::string("Steps") : std::string("Stages");
                         });

}  // namespace
