#pragma once
// Static sponsor-milestone rules: the threshold and the reward of each level of the milestone
// types 601-606, 610 and 611, the prize texts of the road-conquest sponsors 501-516, the level a
// club has reached, and whether a match may have made a milestone due.
//
// Level indexes come from server counters, so every getter clamps its index into its table: a
// negative index reads the first entry, one past the end the last.
#include <string>

class Sponsor {
public:
    // Thresholds of level i.
    static int getCondition601(int i);  // league wins
    static int getCondition602(int i);  // ranked-match wins
    static int getCondition603(int i);  // league goals
    static int getCondition604(int i);  // ranked-match goals
    static int getCondition605(int i);  // ranked winning streak
    static int getCondition606(int i);  // league winning streak

    // Rewards of level i (gold, or coupons in the stored unit for 602, 610 and 611).
    static int getReward601(int i);
    static int getReward602(int i);
    static int getReward603(int i);
    static int getReward604(int i);
    static int getReward605(int i);
    static int getReward606(int i);
    static int getReward610(int i);
    static int getReward611(int i);
    static int getReward501(int i);

    // Prize text of road-conquest sponsor 501 + i (i = 0-15). An index above 15 gives the text of
    // 15; a negative index gives an empty text.
    static std::string getReward502(int i);

    // The highest level index the club has reached for a milestone type, -1 for none, for an
    // empty `clubInfo` and for an unknown type. 601-606 read the club's counters in `clubInfo`;
    // 610 and 611 read `status` "roadInfo" "stage" and "hstage" (minus 1). A counter of another
    // JSON type than a number throws `json::TypeError`, which the calling handler catches.
    static int getSign(int type);

    // Whether a milestone of the types 601-606 may be due: true when the level reached is at
    // least the marker in `status` "ms" (key "601" ... "606"; a missing marker reads 0).
    static bool checkSponsor();
};
