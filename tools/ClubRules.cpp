/*
 * Holds the price and reward tables of the club tab and the small rules for the daily sponsors and
 * for telling players apart.
 */
#include "tools/ClubRules.h"

#include <algorithm>

namespace standin::rules {

const int kTrainCost[16] = {0,     100,   500,   1000,  2000,  3500,  5500,  8000,
                            11000, 14500, 20000, 25000, 30000, 38000, 45000, 55000};
const int kArenaCost[20] = {0,     256,    1500,   4000,   8000,   14000,  22000,  33000,  46000,  60000,
                            80000, 100000, 130000, 150000, 190000, 220000, 260000, 300000, 350000, 400000};

const int kReward601[11] = {1000, 1000, 1000, 2000, 2000, 2000, 3000, 3000, 5000, 100000, 250000};
const int kReward603[8] = {1000, 2000, 3000, 5000, 10000, 20000, 50000, 100000};
const int kReward606[6] = {10000, 50000, 100000, 200000, 500000, 1000000};
const int kReward610[8] = {30, 50, 80, 110, 150, 200, 250, 400};
const int kReward611[8] = {60, 100, 160, 220, 300, 400, 500, 800};

// A template number other than 0 decides alone, whatever the names are. Names are compared only
// when both players have none.
bool samePlayer(const Player& a, const Player& b) {
    return a.prid != 0 ? b.prid == a.prid : b.prid == 0 && b.name == a.name;
}

// The first claim gives 1000, the second 1100; from ten earlier claims on it stays at 2000.
int dailyGold(int claimedBefore) { return std::min(100 * std::max(claimedBefore, 0) + 1000, 2000); }

// The first claim gives 50; the limit of 150 is reached after twenty earlier claims.
int dailyCoupons(int claimedBefore) { return std::min(5 * std::max(claimedBefore, 0) + 50, 150); }

}  // namespace standin::rules
