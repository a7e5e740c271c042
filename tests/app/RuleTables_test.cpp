/*
 * Pins the numbers of the rule tables and the behaviour of the helpers that read them, so an
 * accidental edit of a price, a threshold or a table's length shows up as a failure. Direct
 * indexing checks single entries, and ruleCount checks the lengths. The later tests go through
 * ruleAt and ruleIndex, which pull an index outside the table back to its nearest end.
 */
#include "app/RuleTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(RuleTables, DefaultsAndIdentity) {
    EXPECT_EQ(DEFAULT_PORT, 9999);
    EXPECT_STREQ(DEFAULT_NAME, "公测1服 电信");
    EXPECT_EQ(DEFAULT_SERVERID, 2001);
    EXPECT_EQ(DEFAULT_GROUPID, 200);
    EXPECT_EQ(CLIENT_ID, 1);
    EXPECT_EQ(CLIENT_VERSION, 3);
    EXPECT_STREQ(CLIENT_VERSION_NAME, "当前版本：2.1.8公测版");
}

// Pairs a value read from the tables with the number it must have; what labels the failure
// message.
struct Price {
    const char* what;
    int value;
    int expected;
};

TEST(RuleTables, MatchPrices) {
    const std::vector<Price> cases = {
        {"league level 9", apUsePve[9], 8},
        {"league level 1", apUsePve[1], 3},
        {"league level 3", apUsePve[3], 4},
        {"road stage 8", apUseRoad[8], 10},
        {"road stage 9", apUseRoad[9], 8},
        {"road stage 16", apUseRoad[16], 10},
        {"road stage 1", apUseRoad[1], 6},
        {"ranked match", apUsePvp, 8},
        {"group match", apUseGroup, 7},
        {"group coupons (stored unit, shown as 100)", cashUseGroup, 10},
        {"low challenge", apUseChallengeLow, 15},
        {"high challenge", apUseChallengeHigh, 30},
        {"highest bounty", bonusCost[4], 5000},
        {"no bounty", bonusCost[0], 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value, c.expected) << c.what;
    // The tables are indexed by the level or stage itself, so levels 1 to 9 need 10 entries and
    // stages 1 to 16 need 17.
    EXPECT_EQ(ruleCount(apUsePve), 10);
    EXPECT_EQ(ruleCount(apUseRoad), 17);
    EXPECT_EQ(ruleCount(bonusCost), 5);
}

TEST(RuleTables, CouponPricesOfTheClubsPurchases) {
    const std::vector<Price> cases = {
        {"ordinary scout (shown 1280)", cashUseScoutOrdinary, 128},
        {"star scout (shown 12800)", cashUseScoutStar, 1280},
        {"squad slot (shown 5000)", cashUseSquadSlot, 500},
        {"refills a day at the base price", apRefillsAtBasePrice, 3},
        {"action-point refill (shown 500)", cashUseApRefill, 50},
        {"later refill of the day (shown 1000)", cashUseApRefillLater, 100},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value, c.expected) << c.what;
}

TEST(RuleTables, FacilitiesAndTraining) {
    EXPECT_EQ(maxTrainLevel, 15);
    EXPECT_EQ(maxGroundLevel, 20);
    EXPECT_EQ(trainCost[3], 1000);  // level 3 to 4
    EXPECT_EQ(trainCost[14], 45000);
    // Entries 0 to 15 cover every level up to maxTrainLevel. groundCost below ends at index 19, so
    // it has no entry for maxGroundLevel itself.
    EXPECT_EQ(ruleCount(trainCost), 16);
    EXPECT_EQ(groundCost[1], 256);
    EXPECT_EQ(groundCost[19], 400000);
    EXPECT_EQ(ruleCount(groundCost), 20);
    EXPECT_FLOAT_EQ(oa[0], 0.5f);
    EXPECT_FLOAT_EQ(oa[19], 5.0f);
    EXPECT_FLOAT_EQ(da[0], 0.0f);
    EXPECT_FLOAT_EQ(da[19], 5.0f);
    // This table is indexed by level minus one, unlike trainCost, where index 3 belongs to level
    // 3.
    EXPECT_EQ(cost[2], 1100);  // a training order at facility level 3
    // The two cost tables must stay equal entry by entry; a change to one has to be made in the
    // other.
    for (int i = 0; i < ruleCount(cost); ++i) EXPECT_EQ(cost[i], costT[i]) << i;
    EXPECT_EQ(ruleCount(costT), 15);
}

TEST(RuleTables, SponsorTableSizes) {
    EXPECT_EQ(ruleCount(condition601), 11);
    EXPECT_EQ(ruleCount(reward601), 11);
    EXPECT_EQ(ruleCount(condition602), 11);
    EXPECT_EQ(ruleCount(reward602), 11);
    EXPECT_EQ(ruleCount(condition603), 8);
    EXPECT_EQ(ruleCount(reward603), 8);
    EXPECT_EQ(ruleCount(condition604), 8);
    EXPECT_EQ(ruleCount(reward604), 8);
    EXPECT_EQ(ruleCount(condition605), 5);
    // One entry more than condition605, so an index valid for this reward table can lie past the
    // end of its conditions. The pair 606 differs in the same way, while 601 to 604 match in
    // length.
    EXPECT_EQ(ruleCount(reward605), 6);
    EXPECT_EQ(ruleCount(condition606), 5);
    EXPECT_EQ(ruleCount(reward606), 6);
    EXPECT_EQ(ruleCount(reward610), 8);
    EXPECT_EQ(ruleCount(reward611), 8);
    EXPECT_EQ(ruleCount(reward501), 16);
    // Thresholds rise, so the last level reached is the highest one.
    for (int i = 1; i < ruleCount(condition601); ++i) EXPECT_LT(condition601[i - 1], condition601[i]);
    for (int i = 1; i < ruleCount(condition603); ++i) EXPECT_LT(condition603[i - 1], condition603[i]);
    for (int i = 1; i < ruleCount(condition605); ++i) EXPECT_LT(condition605[i - 1], condition605[i]);
}

TEST(RuleTables, RuleAtClampsIntoTheTable) {
    struct Case {
        int index;
        int expected;
    };
    // trainCost: 0, 100, 500, ..., 45000, 55000
    const std::vector<Case> cases = {
        {0, 0},      {1, 100},         {14, 45000}, {15, 55000},
        {16, 55000}, {1000000, 55000}, {-1, 0},     {-2147483647 - 1, 0},
    };
    // Index 16 is pulled back to 15 and gives 55000; the lowest int is pulled up to 0 and gives 0.
    for (const auto& c : cases) EXPECT_EQ(ruleAt(trainCost, c.index), c.expected) << c.index;
    EXPECT_FLOAT_EQ(ruleAt(oa, 25), 5.0f);
    EXPECT_FLOAT_EQ(ruleAt(da, -3), 0.0f);
    // ruleIndex returns the clamped position rather than the entry: 17 entries make 16 the last
    // one.
    EXPECT_EQ(ruleIndex(apUseRoad, 17), 16);
    EXPECT_EQ(ruleIndex(apUseRoad, -5), 0);
    EXPECT_EQ(ruleIndex(apUseRoad, 9), 9);
}

TEST(RuleTables, StudyAbroadPricesByTripsMade) {
    struct Case {
        int tripsMade;
        int price;  // stored coupon units
    };
    const Case cases[] = {{0, 18},  {1, 28},  {2, 38},  {3, 50},   {4, 70},    {5, 120}, {6, 238},
                          {7, 358}, {8, 580}, {9, 880}, {10, 880}, {500, 880}, {-1, 18}};
    // The tenth entry, index 9, is the price for every later trip as well: 10 and 500 trips both
    // cost 880.
    for (const Case& c : cases) EXPECT_EQ(ruleAt(abroadCost, c.tripsMade), c.price) << c.tripsMade;
    EXPECT_EQ(ruleCount(abroadCost), 10);
}

}  // namespace
