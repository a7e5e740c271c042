#pragma once
// One row of the road campaign (preset table road_team): a stage's name row (step 0) or one of its
// steps (step 1 and up) with the opponent and the rewards.
#include <string>

class RoadStep {
public:
    std::string name;       // stage name on a step-0 row, the opponent's name on a step row
    int stage = 0;          // 1-8 normal, 9-16 elite
    int step = 0;           // 0 for the stage row
    int difficulty = 0;     // half stars: one star per 2, a half star when odd
    int vipRewardType = 0;  // icon of the VIP reward: 1 gold, any other value experience
    int rewardType = 0;     // icon of the step reward: 1 gold, 2 experience, any other value coupons
    int tactic = 0;         // opponent tactic 2-4, any other value the long-ball tactic
    int formation = 0;      // opponent formation code 0-7
    int flag = 0;           // opponent flag image number
};
