#pragma once
// Replies of the "p" family: the order serial of a purchase, the player replacement, the group-league
// prize list and a prize exchange paid with honour points. Routed by the code's three digits
// (net/BaseCommand.h).
//
// Each handler reads the parsed body, writes `status`, `clubInfo` and the card table, and returns its
// result code for `RET`. A value of the wrong JSON type throws `json::TypeError`, which ends the
// handler; the family then takes the whole reply back without writing `RET` (net/BaseCommand.h).
// Main thread only; no state.
#include <string>

#include "net/BaseCommand.h"

class Message;

class TradeCommand {
public:
    // Calls the method of the code's number; other numbers are ignored. Errors are caught and logged.
    static void runTask(Message* message);
    // The same with the body the dispatcher has parsed already.
    static void runTask(Message* message, Json::Value& parsed);
    // Installs a handler that runs in place of a method's own one while it is registered (an empty
    // one removes it), so tests can watch the routing; false for a number this family does not route.
    static bool registerHandler(int number, ReplyHandler handler);
    static ReplyHandler registeredHandler(int number);

    // "p001": on 0 status "sno" := "s" as it came. `RET` := "ret".
    static void tradeSno(const std::string& body);
    // "p002": on 0 status "pid" := "p" as it came and the player object "i" is stored as a new card.
    // `RET` := "ret".
    static void playerSwap(const std::string& body);
    // "p003": status "groupExchangeInfo" := "bonus" when it is there and not empty (only an object
    // replaces it; another value stops the handler); clubInfo "h" :=
    // the honour points of status "groupInfo"; `RET` := "ret" (0 when missing).
    static void exchangeInfo(const std::string& body);
    // "p004": status "groupExchangeReq" and "groupExchangeMsg" from "req" and "msg"; a reply without
    // either is reported as 2 (system error) whatever its "ret".
    static void exchangeHonorPoint(const std::string& body);
};
