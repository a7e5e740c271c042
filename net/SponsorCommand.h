#pragma once
// Replies of the "x" family: the sponsors the club may claim with its sponsor counters ("x001"), the
// claim of one sponsor's reward ("x002") and the club statistics ("x003").
//
// `runTask` reads the code's three digits and calls that code's handler with the parsed body; other
// numbers ("x005" among them) are ignored. A body that does not parse changes nothing. Values are
// read with the strict JSON getters: a value of another JSON type throws `json::TypeError`, which
// stops the handler; the family then takes the whole reply back (what it wrote is undone, its `RET`
// entry is not written: net/BaseCommand.h), logs it and raises status "exception". The handlers call no screen and send no request. Main thread
// only; no state.
#include <string>

#include "net/BaseCommand.h"

class Message;

class SponsorCommand {
public:
    // Routes by the code's number; errors are caught, logged without the body and dropped.
    static void runTask(Message* message);
    // The same with the body the dispatcher has parsed already.
    static void runTask(Message* message, Json::Value& parsed);
    // Installs a handler behind a routed number (an empty one removes it); false for a number this
    // family does not route. While one is installed it runs in place of the built-in handler (tests
    // observe dispatch this way); see net/BaseCommand.h.
    static bool registerHandler(int number, ReplyHandler handler);
    static ReplyHandler registeredHandler(int number);

    // "x001": an object body becomes `sponsorInfo` whole and is saved as config "sponsorInfo" as
    // received; status "sponsorStatus" := true; `RET` 0. Any other body changes nothing.
    static void getAvailbaleSponsores(const std::string& body);
    // "x002": on "ret" 0 the reward of sponsor "sps" is applied to `clubInfo` (and, for the daily
    // sponsors 101 and 102, their counter, the last amount and both documents in config); whatever
    // "ret" is, status "sponsorStatus" and "sponsorMainStatus" := true and `RET` := "ret".
    static void getSponsor(const std::string& body);
    // "x003": an object body becomes status "clubStatus"; `RET` 0.
    static void getStates(const std::string& body);

    // Gold of the next claim of daily sponsor 101 after `claims` earlier ones: 1000 plus 100 a claim,
    // at most 2000. Coupons (stored unit) of sponsor 102: 50 plus 5 a claim, at most 150. A count
    // below 0 (a stray server counter) counts as no claim.
    static int dailyGold(int claims);
    static int dailyCoupons(int claims);
};
