#pragma once
// Replies of the "g" family: the match result ("g001"), the league schedule and table ("g002"), the
// challenge state ("g003"), the group-league ranking ("g004") and sign-up ("g005"), and the road
// campaign's progress ("g006"). Routed by the code's three digits (net/BaseCommand.h).
//
// Each handler reads the parsed body, writes the local tables, `status` and `clubInfo`, and returns its
// result code for `RET`. A value of the wrong JSON type ends a handler; the family then takes the whole
// reply back (net/BaseCommand.h): nothing it applied stays, `RET` is not written and status
// "exception" ends the waiting screen's wait with "系统异常！". The documents "challenge_info", "groupInfo"
// and "roadInfo" are replaced only by an object body; any other body leaves them, and `RET`, as they
// were.
#include <string>

#include "net/BaseCommand.h"

class Message;

class MatchupCommand {
public:
    // Calls the method of the code's number; other numbers are ignored. Errors are caught.
    static void runTask(Message* message);
    // The same with the body the dispatcher has parsed already.
    static void runTask(Message* message, Json::Value& parsed);
    // Installs a handler that runs in place of a method's own one while it is registered (an empty
    // one removes it), so tests can watch the routing; false for a number this family does not route.
    static bool registerHandler(int number, ReplyHandler handler);
    static ReplyHandler registeredHandler(int number);

    // The match result: applies costs, rewards and counters to `clubInfo` (in memory), marks the
    // played league fixture, updates the starters' matches, goals and experience, sends the follow-up
    // requests ("g002" after the season's last league match, "g003" after a challenge, "g006" after a
    // won road match, "x001" when sponsor progress may have changed, always "t010"), stores the
    // playback script under its type's config key and, last, `RET` "g001" = 0. A reply that carries
    // "ret" only stores it in `RET`.
    static void setMatchup(const std::string& body);           // "g001"
    static void setSchedule(const std::string& body);          // "g002"
    static void setTournament(const std::string& body);        // "g003"
    static void getGroupedMatchRank(const std::string& body);  // "g004"
    static void groupedMatchSignin(const std::string& body);   // "g005"
    static void getStageGameInfo(const std::string& body);     // "g006"
};
