#pragma once
// Replies of the "g" family (matches, schedule, challenge, group league, road campaign), routed by the code's
// three digits. How routing and handler registration work: net/BaseCommand.h.
#include <string>

#include "net/BaseCommand.h"

class Message;

class MatchupCommand {
public:
    // Calls the method of the code's number; other numbers are ignored. Errors are caught.
    static void runTask(Message* message);
    // Installs the handler behind a routed number (an empty one removes it); false for a number
    // this family does not route.
    static bool registerHandler(int number, ReplyHandler handler);
    static ReplyHandler registeredHandler(int number);

    // One method per routed code; each runs the handler registered for its number.
    static void setMatchup(const std::string& body);           // "g001"
    static void setSchedule(const std::string& body);          // "g002"
    static void setTournament(const std::string& body);        // "g003"
    static void getGroupedMatchRank(const std::string& body);  // "g004"
    static void groupedMatchSignin(const std::string& body);   // "g005"
    static void getStageGameInfo(const std::string& body);     // "g006"
};
