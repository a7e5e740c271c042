#pragma once
// The stand-in server's rules of the club tab: facility prices and top levels, scout prices, the
// local scout's time away and how long a scouted offer stays open, and the sponsor rewards. They are
// the figures the client checks and shows (its own rule tables), so that the server judges a request
// the way the client expects; tests/tools compares the two.
#include <cstddef>

#include "tools/replies/GameData.h"

namespace standin::rules {

constexpr int kMaxTrainLevel = 15;
constexpr int kMaxArenaLevel = 20;
// Gold to raise a facility from level L (index L; index 0 is no level).
extern const int kTrainCost[16];
extern const int kArenaCost[20];

// Scouts: levels 1 local (free, then away), 2 ordinary, 3 star; prices in stored coupon units.
constexpr int kOrdinaryScoutPrice = 128;
constexpr int kStarScoutPrice = 1280;
constexpr int kLocalScoutAwaySeconds = 4 * 3600;
constexpr int kStarScoutPlayers = 11;
constexpr int kStarClass = 4;  // a star scout brings at least one purple player
// A scouted player stays on offer for 48 hours.
constexpr int kScoutOfferSeconds = 172800;

// Sponsor milestone rewards by levels claimed (gold; 610 and 611 in stored coupon units).
extern const int kReward601[11];
extern const int kReward603[8];
extern const int kReward606[6];
extern const int kReward610[8];
extern const int kReward611[8];

// The entry at an index clamped into the table.
template <size_t N>
int at(const int (&table)[N], int index) {
    return table[index < 0 ? 0 : (index >= static_cast<int>(N) ? static_cast<int>(N) - 1 : index)];
}

// One facility level up for gold, the price of the current level: 0, 1 gold short (nothing
// changes), 3 already at `top`.
template <size_t N>
int raiseLevel(int& level, int& money, const int (&prices)[N], int top) {
    if (level >= top) return 3;
    const int price = at(prices, level);
    if (money < price) return 1;
    money -= price;
    level += 1;
    return 0;
}

// The same player for a squad: the same preset template, or for players without one the same name.
bool samePlayer(const Player& a, const Player& b);

// The daily sponsors: gold 1000 + 100 per earlier claim, at most 2000; coupons (stored) 50 + 5 per
// earlier claim, at most 150.
int dailyGold(int claimedBefore);
int dailyCoupons(int claimedBefore);

}  // namespace standin::rules
