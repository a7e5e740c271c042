#pragma once
// Replies of the "t" family (squad, line-up, formation, training), routed by the code's three digits.
// How routing and handler registration work: net/BaseCommand.h.
#include <string>

#include "net/BaseCommand.h"

class Message;

class TeamCommand {
public:
    // Calls the method of the code's number; other numbers are ignored. Errors are caught.
    static void runTask(Message* message);
    // Installs the handler behind a routed number (an empty one removes it); false for a number
    // this family does not route.
    static bool registerHandler(int number, ReplyHandler handler);
    static ReplyHandler registeredHandler(int number);

    // One method per routed code; each runs the handler registered for its number.
    static void getAllMemebers(const std::string& body);          // "t001"
    static void setStartLineup(const std::string& body);          // "t002"
    static void setFormationAndTactics(const std::string& body);  // "t003"
    static void playerTrainning(const std::string& body);         // "t004"
    static void getStartLineup(const std::string& body);          // "t005"
    static void getPlayer(const std::string& body);               // "t006"
    static void getCardsInfo(const std::string& body);            // "t007"
    static void setupTeam(const std::string& body);               // "t008"
    static void getSpecifiedPlayers(const std::string& body);     // "t010"
};
