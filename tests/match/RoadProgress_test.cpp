// What the road pages read of status "roadInfo", and the cost of a road match by stage.
#include "match/RoadProgress.h"

#include <gtest/gtest.h>

#include "app/Global.h"
#include "tests/support/GameTest.h"

namespace {

class RoadProgressTest : public testsupport::GameTest {};

TEST_F(RoadProgressTest, TheCostOfAStageIsReadForStagesOneToSixteenOnly) {
    const struct {
        int stage, cost;
    } cases[] = {{1, 6},  {5, 6},   {6, 8}, {7, 8},  {8, 10}, {9, 8},
                 {15, 8}, {16, 10}, {0, 0}, {17, 0}, {-1, 0}, {1000, 0}};
    for (const auto& c : cases) EXPECT_EQ(road::matchCost(c.stage), c.cost) << c.stage;
}

TEST_F(RoadProgressTest, EachGroupHasItsProgressPair) {
    status["roadInfo"]["stage"] = 3;
    status["roadInfo"]["step"] = 4;
    status["roadInfo"]["hstage"] = 11;
    status["roadInfo"]["hstep"] = 2;
    EXPECT_EQ(road::progressOf(8).stage, 3);
    EXPECT_EQ(road::progressOf(8).step, 4);
    EXPECT_EQ(road::progressOf(9).stage, 11);
    EXPECT_EQ(road::progressOf(9).step, 2);
    // A value that is not a number reads 0; a real is truncated.
    status["roadInfo"]["stage"] = "3";
    status["roadInfo"]["step"] = 4.9;
    EXPECT_EQ(road::progressOf(1).stage, 0);
    EXPECT_EQ(road::progressOf(1).step, 4);
    // No progress at all: zeros, and nothing is added to the shared state.
    status.removeMember("roadInfo");
    EXPECT_EQ(road::progressOf(1).stage, 0);
    EXPECT_EQ(road::progressOf(12).step, 0);
    EXPECT_FALSE(road::wonPerfectly(1, 1));
    EXPECT_EQ(road::conquerText(1), "征服度 0.00％");
    EXPECT_FALSE(status.isMember("roadInfo"));
    status["roadInfo"] = "not an object";
    EXPECT_EQ(road::progressOf(1).stage, 0);
    EXPECT_FALSE(road::wonPerfectly(1, 1));
}

}  // namespace
