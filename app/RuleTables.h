#pragma once
// The client's compiled-in defaults and game rules: the default game server and the client's
// identity, match prices, facility levels and prices, the arena's home bonuses, training prices
// and the sponsor milestone tables. The server judges every charge and reward; these values let
// the client check a player's means before asking, show prices, and mirror accepted changes.
//
// Tables indexed by a value that comes from the server or the database are read through
// `ruleAt`, which clamps the index into the table, so a stray level never reads outside it.
#include <cstddef>

#include "app/Settings.h"

// Address of the default game server. It is a setting (assets/settings.json, or the host
// program's override), so it is read at the time of use. The link should take the whole address
// from `Settings::serverHost()` and `Settings::serverPort()`, which honour the override.
#define DEFAULT_IP (Settings::serverHost())

constexpr int DEFAULT_PORT = 9999;
constexpr const char* DEFAULT_NAME = "公测1服 电信";
constexpr int DEFAULT_SERVERID = 2001;
constexpr int DEFAULT_GROUPID = 200;
constexpr int CLIENT_ID = 1;
constexpr int CLIENT_VERSION = 3;
constexpr const char* CLIENT_VERSION_NAME = "当前版本：2.1.8公测版";

// Match prices. Action points are whole points; coupons are in the stored unit (tenths).
extern const int apUsePve[10];  // by league level 1-9; index 0 is not a level
constexpr int apUsePvp = 8;
constexpr int apUseGroup = 7;
constexpr int apUseChallengeLow = 15;
constexpr int apUseChallengeHigh = 30;
extern const int apUseRoad[17];   // by road stage 1-16; index 0 is not a stage
constexpr int cashUseGroup = 10;  // shown as 100 coupons
extern const int bonusCost[5];    // gold of the match bounty options 0-4

// Coupon prices of the club's purchases, in the stored unit (tenths: shown ten times as much).
constexpr int cashUseScoutOrdinary = 128;  // the ordinary scout (shown 1280)
constexpr int cashUseScoutStar = 1280;     // the star scout (shown 12800)
constexpr int cashUseSquadSlot = 500;      // one more squad slot (shown 5000)
// An action-point refill: the first `apRefillsAtBasePrice` of a day, and every one of a VIP club,
// cost the base price (shown 500); later ones of the day the later price (shown 1000).
constexpr int apRefillsAtBasePrice = 3;
constexpr int cashUseApRefill = 50;
constexpr int cashUseApRefillLater = 100;

// Facilities (gold).
constexpr int maxTrainLevel = 15;
extern const int trainCost[16];  // by current training level L: gold to reach L + 1
constexpr int maxGroundLevel = 20;
extern const int groundCost[20];  // by current arena level L: gold to reach L + 1
extern const float oa[20];        // by arena level - 1: home attack bonus in percent
extern const float da[20];        // by arena level - 1: home defence bonus in percent

// Training: gold for one training order, by training-facility level - 1. `cost` is what the
// training page shows and checks, `costT` what the training reply subtracts.
extern const int cost[15];
extern const int costT[15];

// Sponsor milestones, by level index from 0 (read through the `Sponsor` getters).
extern const int condition601[11];  // league wins
extern const int reward601[11];     // gold
extern const int condition602[11];  // ranked-match wins
extern const int reward602[11];     // coupons (stored unit)
extern const int condition603[8];   // league goals
extern const int reward603[8];      // gold
extern const int condition604[8];   // ranked-match goals
extern const int reward604[8];      // gold
extern const int condition605[5];   // ranked winning streak
extern const int reward605[6];      // gold; one entry more than thresholds
extern const int condition606[5];   // league winning streak
extern const int reward606[6];      // gold; one entry more than thresholds
extern const int reward610[8];      // coupons (stored unit) by normal road stage reached - 1
extern const int reward611[8];      // coupons (stored unit) by elite road stage reached - 1
extern const int reward501[16];     // road-conquest sponsors 501-516; nothing reads it

// Study abroad: coupons (stored unit) of a trip by the number of trips the player made before it;
// from the tenth trip on every trip costs the last entry. Read through `ruleAt`, which gives that
// rule. A compile-time table, so that programs outside the game (the stand-in server) price alike.
constexpr int abroadCost[10] = {18, 28, 38, 50, 70, 120, 238, 358, 580, 880};

// Action-point purchase limits; nothing reads them.
constexpr int apBuyMax = 1;
constexpr int apBuyMaxCustomer = 3;
constexpr int apBuyMaxVip = 4;

// Index clamped into [0, N - 1].
template <typename T, std::size_t N>
constexpr int ruleIndex(const T (&)[N], int index) {
    static_assert(N > 0, "empty rule table");
    return index < 0 ? 0 : (index >= static_cast<int>(N) ? static_cast<int>(N) - 1 : index);
}

// The entry of a rule table at an index clamped into the table: a negative index reads the first
// entry, an index past the end the last one.
template <typename T, std::size_t N>
constexpr T ruleAt(const T (&table)[N], int index) {
    return table[ruleIndex(table, index)];
}

// The number of entries of a rule table.
template <typename T, std::size_t N>
constexpr int ruleCount(const T (&)[N]) {
    return static_cast<int>(N);
}
