#pragma once
// Replies of the "a" family (action points, mail, friends, news, milestones, tutorial progress), routed by
// the code's three digits. How routing and handler registration work: net/BaseCommand.h.
#include <string>

#include "net/BaseCommand.h"

class Message;

class UtilsCommand {
public:
    // Calls the method of the code's number; other numbers are ignored. Errors are caught.
    static void runTask(Message* message);
    // Installs the handler behind a routed number (an empty one removes it); false for a number
    // this family does not route.
    static bool registerHandler(int number, ReplyHandler handler);
    static ReplyHandler registeredHandler(int number);

    // One method per routed code; each runs the handler registered for its number.
    static void getAp(const std::string& body);                // "a001"
    static void buyAp(const std::string& body);                // "a002"
    static void getAllSMS(const std::string& body);            // "a003"
    static void findFriend(const std::string& body);           // "a005"
    static void sendFriendRequest(const std::string& body);    // "a006"
    static void getFriendList(const std::string& body);        // "a007"
    static void accpetFriendRequest(const std::string& body);  // "a008"
    static void removeFirend(const std::string& body);         // "a009"
    static void friendRequestList(const std::string& body);    // "a010"
    static void chargeClubState(const std::string& body);      // "a011"
    static void getNewsReport(const std::string& body);        // "a014"
    static void milestoneStoreage(const std::string& body);    // "a015"
    static void appleIAPCode(const std::string& body);         // "a888"
};
