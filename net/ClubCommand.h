#pragma once
// Replies of the "s" family: the club record, the facility and arena upgrades, scouting and the
// transfer list, the insight and bone-age cards, study abroad, inheritance, the squad-size purchase
// and player sales. Routed by the code's three digits (net/BaseCommand.h).
//
// Each handler reads the parsed body and writes `clubInfo`, `status`, config values, the card and
// transfer-offer tables and returns its result code for `RET`. Handlers that check "ret" change
// nothing but `RET` when it is not 0. A value of the wrong JSON type throws `json::TypeError`, which
// ends the handler; the family then takes the whole reply back (net/BaseCommand.h): what it wrote is
// undone and its `RET` entry keeps the -1 the sender left. Coupons ("cash") are in tenths of the shown amount. Main thread only; no state.
#include <string>

#include "net/BaseCommand.h"

class Message;

class ClubCommand {
public:
    // Calls the method of the code's number; other numbers are ignored. Errors are caught and logged.
    static void runTask(Message* message);
    // The same with the body the dispatcher has parsed already.
    static void runTask(Message* message, Json::Value& parsed);
    // Installs a handler that runs in place of a method's own one while it is registered (an empty
    // one removes it), so tests can watch the routing; false for a number this family does not route.
    static bool registerHandler(int number, ReplyHandler handler);
    static ReplyHandler registeredHandler(int number);

    // "s001": an object body becomes `clubInfo` whole and is stored as config "clubInfo" as received;
    // `timestampFix`, the re-login body status "i005", `RET` 0. Any other body changes nothing.
    static void getClubInfo(const std::string& body);
    // "s002" / "s003": on 0 the gold of the level (`trainCost` / `groundCost`, index clamped into
    // the table) is taken, the level raised and clubInfo saved. `RET` := "ret".
    static void enchanceClubFacility(const std::string& body);
    static void enchanceClubArena(const std::string& body);
    // "s004": on 0 each of "results" becomes an offer expiring 48 hours from now, its id in status
    // "scoutResult" at its index. `RET` := "ret".
    static void getScout(const std::string& body);
    static void singInFromList(const std::string& body);  // "s007": `RET` := "ret"
    // "s008": on 0 config "iq" goes down by one and the proposed qualities wait in status.
    static void useIqCard(const std::string& body);
    // "s009": on 0 with a player object: the player's card takes the object's values (when the card
    // is there) and the trip's coupons are taken by the count of earlier trips; `RET` 0. On 0 without
    // a player nothing is written, `RET` included.
    static void playerAbroad(const std::string& body);
    // "s010": on 0 the card's career value, attack and defence (when the card is there); config "age"
    // goes down by one. `RET` := "ret".
    static void useAgeCard(const std::string& body);
    static void sellPlayer(const std::string& body);  // "s011": on 0 gold credited, status "sellCardMoney"
    // "s012": the offer table is replaced by "transferList" (each expiring "ttl" seconds from now);
    // status "isTansferInit" := true; `RET` 0.
    static void getTransferList(const std::string& body);
    // "s015": on 0 the card of "pid" (when there) takes the qualities proposed by "s008" and the new
    // attack and defence; the proposal is reset to 0. `RET` := "ret".
    static void iqCardConfrim(const std::string& body);
    static void getScoutTtl(const std::string& body);     // "s016": status "scoutTtl", `RET` 0
    static void removeFromList(const std::string& body);  // "s018": `RET` := "ret"
    // "s019": on 0 one more squad place for 500 stored coupon units; clubInfo saved.
    static void expandClubSize(const std::string& body);
    // "s020": on 0 gold and honour credited, clubInfo saved, the amounts in status.
    static void sellPlayerV2(const std::string& body);
    // "s099": on 0 status "xp" and the experience of the student (status "pid") when his card is there.
    static void playerInherit(const std::string& body);
    // "s111": on 0 the offered gold and honour in status.
    static void preSellPlyaer(const std::string& body);
};
