#pragma once
// The playback script of one match, built from the server's "g001" result.
//
// The server decides the match; its reply carries the score, a ball value per minute ("glog"), the
// goals ("golog"), the scorers by slot ("gps"), the opponent's names ("gn1".."gn4") and each
// starter's experience gain ("xpList"). The builder turns that reply into the document the match
// scene replays: the minute list "process" with stoppage time, "goalList" with scorers, the name lists
// of both line-ups, the level-up names and the average gain. It is a pure transformation: the caller
// reads the starters from the card store, applies the club effects, sends the follow-up requests and
// stores `MatchScriptResult::text` under `MatchScriptResult::key`.
//
// It builds in two steps, in the order the result handler needs them: `lineUp` (the own line-up, the
// level-ups, the experience to write back and the scorers; its level-up ids make the body of the
// player refresh request) and `build` (the opponent lists, the minute list and the goals, which draw
// random numbers, and the finished document).
//
// A value of the wrong JSON type in the reply throws json::TypeError (the handler's catch ends the
// handler without storing a script). A short or inconsistent reply never makes the builder read
// outside a list; the rules it follows then are given at each field below.
#include <json/json.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One slot of the starting eleven as the card store holds it before the match.
struct MatchStarter {
    std::string playerID;  // empty: no card for this slot (the slot is left out everywhere)
    std::string playerName;
    int playerLevel = 0;
    int experience = 0;
};

// What the match does to one starter who has a card.
struct StarterProgress {
    int slot = 0;  // 1..11
    std::string playerID;
    int experience = 0;         // experience after the match: old + gain, kept within 0..INT_MAX
    int level = 0;              // level of that experience
    bool levelChanged = false;  // the level differs from the card's: the name goes to "levelup"
};

// The own side of the script and what the handler writes to the card store.
struct MatchLineUp {
    Json::Value playerTeam{Json::arrayValue};      // names of slots 1..10
    Json::Value playerOffencer{Json::arrayValue};  // forwards, then midfielders
    Json::Value playerDefencer{Json::arrayValue};  // midfielders, then defenders
    std::string playerGk;                          // slot 11; "" when it has no card
    Json::Value levelup{Json::nullValue};          // names whose level changes, slot order; null if none
    int xpAvg = 0;                                 // sum of the eleven gains / 11, toward zero
    // Slot names 1..11 ("" for a slot without a card), for the own goal scorers.
    std::vector<std::string> slotNames;
    // Every starter with a card, slot order: played one more match, new experience and level.
    std::vector<StarterProgress> starters;
    // Ids of the starters whose level changes, slot order (the body of the player refresh).
    std::vector<std::string> levelUpIds;
    // Id of the starter of each "gps" entry, in "gps" order (one per goal, so a player who scored
    // twice is named twice); entries outside 1..11 or on a slot without a card are left out.
    std::vector<std::string> scorerIds;
};

struct MatchScriptResult {
    std::optional<std::string> key;  // config key of the reply's "t"; empty when "t" names no type
    Json::Value script;              // the finished document
    std::string text;                // its compact text with the line feed, as stored
};

class MatchScript {
public:
    // Steps of the own side. `starters` holds the starting eleven in slot order (entry 0 is slot 1);
    // a shorter list leaves the missing slots empty and entries past the eleventh are ignored.
    // `usedFormation` is clubInfo "usedFormation"; a value outside 0..7 splits as 0 ("4-4-2").
    // "xpList" entries that are missing count as a gain of 0.
    static MatchLineUp lineUp(const Json::Value& reply, const std::vector<MatchStarter>& starters,
                              int usedFormation);

    // The finished script: the reply with "b" clamped, the road prize coupons raised, the raw keys
    // removed and the lists of `lineUp` and of the opponent, "process", "goalList" and "fit" added.
    // Seeds the random source once with Global::timestamp() just before the minute list; every draw
    // goes through Random::lrand48. A "pveResult" that the handler put into the reply is kept.
    // Inconsistent replies: an own goal without a "gps" entry, or with a slot outside 1..11, has the
    // scorer "" at "pos" -1 (a slot without a card keeps its "pos" and the name ""); an opponent goal
    // whose drawn line is empty takes its scorer from the other line, and with no names at all "" at
    // -1 (the same two draws are taken either way); a goal whose entry lies before the first or after
    // the last "process" entry plays on that first or last entry, and without any entry it is only
    // listed in "goalList"; a minute or ball field that is not a number reads as 0.
    static MatchScriptResult build(const Json::Value& reply, const MatchLineUp& lineUp);

    // Level of an experience: floor(experience ^ 0.3) with 0.3 taken at single precision
    // (0.30000001192092896) and the power in double precision; 0 for 0 or less.
    static int levelForExperience(int64_t experience);
    // The ball value kept: 50..150.
    static int clampBall(int ball);
    // Prize coupons (tenths) the match pays: "sbc", for a road match raised by "pb" when that is 1
    // or more. The handler adds this to the club's coupons; the script stores it as "sbc".
    static int prizeCoupons(const Json::Value& reply);
    // Forwards F and last midfield slot M of a formation code (slots 1..F forwards, F+1..M midfield,
    // M+1..10 defence); codes outside 0..7 give those of 0.
    static void formationSplit(int usedFormation, int& forwards, int& lastMidfield);
};
