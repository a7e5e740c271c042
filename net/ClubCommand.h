#pragma once
// Replies of the "s" family (club, facilities, scouting, transfers, item cards, sales), routed by the code's
// three digits. How routing and handler registration work: net/BaseCommand.h.
#include <string>

#include "net/BaseCommand.h"

class Message;

class ClubCommand {
public:
    // Calls the method of the code's number; other numbers are ignored. Errors are caught.
    static void runTask(Message* message);
    // Installs the handler behind a routed number (an empty one removes it); false for a number
    // this family does not route.
    static bool registerHandler(int number, ReplyHandler handler);
    static ReplyHandler registeredHandler(int number);

    // One method per routed code; each runs the handler registered for its number.
    static void getClubInfo(const std::string& body);           // "s001"
    static void enchanceClubFacility(const std::string& body);  // "s002"
    static void enchanceClubArena(const std::string& body);     // "s003"
    static void getScout(const std::string& body);              // "s004"
    static void singInFromList(const std::string& body);        // "s007"
    static void useIqCard(const std::string& body);             // "s008"
    static void playerAbroad(const std::string& body);          // "s009"
    static void useAgeCard(const std::string& body);            // "s010"
    static void sellPlayer(const std::string& body);            // "s011"
    static void getTransferList(const std::string& body);       // "s012"
    static void iqCardConfrim(const std::string& body);         // "s015"
    static void getScoutTtl(const std::string& body);           // "s016"
    static void removeFromList(const std::string& body);        // "s018"
    static void expandClubSize(const std::string& body);        // "s019"
    static void sellPlayerV2(const std::string& body);          // "s020"
    static void playerInherit(const std::string& body);         // "s099"
    static void preSellPlyaer(const std::string& body);         // "s111"
};
