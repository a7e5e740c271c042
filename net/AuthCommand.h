#pragma once
// Replies of the "i" family (accounts, login, server list, version, sign-in), routed by the code's three
// digits. How routing and handler registration work: net/BaseCommand.h.
#include <string>

#include "net/BaseCommand.h"

class Message;

class AuthCommand {
public:
    // Calls the method of the code's number; other numbers are ignored. Errors are caught.
    static void runTask(Message* message);
    // Installs the handler behind a routed number (an empty one removes it); false for a number
    // this family does not route.
    static bool registerHandler(int number, ReplyHandler handler);
    static ReplyHandler registeredHandler(int number);

    // One method per routed code; each runs the handler registered for its number.
    static void setAnnouncement(const std::string& body);      // "i001"
    static void regNewUser(const std::string& body);           // "i002"
    static void getSignInBonus(const std::string& body);       // "i003"
    static void regGameServer(const std::string& body);        // "i004"
    static void loginGameServer(const std::string& body);      // "i005"
    static void getAllGameAccount(const std::string& body);    // "i006"
    static void getGameGroupMessage(const std::string& body);  // "i007"
    static void iosDureLogin(const std::string& body);         // "i514"
    static void iosQzLogin(const std::string& body);           // "i515"
};
