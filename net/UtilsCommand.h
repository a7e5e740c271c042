#pragma once
// Replies of the "a" family: action points ("a001", "a002"), mail ("a003"), friends ("a005"-"a010"),
// tutorial progress ("a011"), the weekly news report ("a014"), the milestone markers ("a015") and
// the store-receipt acknowledgement ("a888"). Routed by the code's three digits (net/BaseCommand.h).
//
// Each handler reads the parsed body and writes `clubInfo`, `status`, the mail and friend tables and,
// for most codes, returns its result code for `RET`. A value of the wrong JSON type ends a handler; the
// family then takes the whole reply back (net/BaseCommand.h): `RET` is not written and status
// "exception" ends the waiting screen's wait with "系统异常！".
#include <string>

#include "net/BaseCommand.h"

class Message;

class UtilsCommand {
public:
    // Calls the method of the code's number; other numbers are ignored. Errors are caught.
    static void runTask(Message* message);
    // The same with the body the dispatcher has parsed already.
    static void runTask(Message* message, Json::Value& parsed);
    // Installs a handler that runs in place of a method's own one while it is registered (an empty
    // one removes it), so tests can watch the routing; false for a number this family does not route.
    static bool registerHandler(int number, ReplyHandler handler);
    static ReplyHandler registeredHandler(int number);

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
    // The milestone markers (status "ms"): fills in markers the server has none or only the older
    // one-character-per-type form of, and sends them back in the JSON form.
    static void milestoneStoreage(const std::string& body);  // "a015"
    static void appleIAPCode(const std::string& body);       // "a888"
};
