#pragma once
// Replies of the "t" family: the squad, the starting eleven, formation and tactic, training, single
// player refreshes, the item-card counts and the refresh of players after a match. Routed by the
// code's three digits (net/BaseCommand.h).
//
// Each handler reads the parsed body (a body that is not JSON changes nothing and writes no `RET`
// entry) and writes card rows, config values, `clubInfo` and `status` keys and, for most codes,
// returns its result code for `RET`. A value of the wrong JSON type throws `json::TypeError`, which
// ends the handler; the family then takes the whole reply back (net/BaseCommand.h): what it wrote is
// undone and its `RET` entry keeps the -1 the sender left.
// Main thread only; no state.
#include <string>

#include "net/BaseCommand.h"

class Message;

class TeamCommand {
public:
    // Calls the method of the code's number; other numbers are ignored. Errors are caught and logged.
    static void runTask(Message* message);
    // The same with the body the dispatcher has parsed already.
    static void runTask(Message* message, Json::Value& parsed);
    // Installs a handler that runs in place of a method's own one while it is registered (an empty
    // one removes it), so tests can watch the routing; false for a number this family does not route.
    static bool registerHandler(int number, ReplyHandler handler);
    static ReplyHandler registeredHandler(int number);

    // "t001": the whole squad, an array of player objects. The reply is read in full before the card
    // table is touched: a body that is not an array, or an element that is not a well-typed player
    // object, leaves the squad as it was and `RET` at -1. Otherwise the table is replaced by the
    // players in order and then `RET` "t001" := 0.
    static void getAllMemebers(const std::string& body);
    // "t002" and "t008": `RET` := "ret"; status "cardTypeStatus" and "teamInfoStatus" := true.
    static void setStartLineup(const std::string& body);
    // "t003": `RET` := "ret".
    static void setFormationAndTactics(const std::string& body);
    // "t004": training. status "teamInfoStatus" := true for every parsed reply. On "ret" 0: the
    // action-point countdown starts when the points were at their maximum, "actionPoint" := "ap",
    // the order's gold (`costT` of the training level, clamped into the table) is taken, clubInfo is
    // saved, and each "xpList" gain goes to the player of status "trainPlayers" at the same index
    // (players without a card are skipped), with the level recomputed. `RET` := "ret".
    static void playerTrainning(const std::string& body);
    // "t005": config "crew" := the compact text of "crew" (with its line feed), `crewName` from it,
    // `RET` := 0.
    static void getStartLineup(const std::string& body);
    // "t006": the player object of the body is written over that player's card row (nothing when
    // there is no such row); `RET` := 0.
    static void getPlayer(const std::string& body);
    // "t007": config "age" := "age", then "iq" := "iq"; `RET` := 0.
    static void getCardsInfo(const std::string& body);
    static void setupTeam(const std::string& body);  // "t008", as "t002"
    // "t010": level, attack, defence, experience and career value of the listed players. No `RET`.
    static void getSpecifiedPlayers(const std::string& body);
};
