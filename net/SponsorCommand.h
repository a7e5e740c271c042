#pragma once
// Replies of the "x" family (sponsors, club statistics), routed by the code's three digits.
// How routing and handler registration work: net/BaseCommand.h.
#include <string>

#include "net/BaseCommand.h"

class Message;

class SponsorCommand {
public:
    // Calls the method of the code's number; other numbers are ignored. Errors are caught.
    static void runTask(Message* message);
    // Installs the handler behind a routed number (an empty one removes it); false for a number
    // this family does not route.
    static bool registerHandler(int number, ReplyHandler handler);
    static ReplyHandler registeredHandler(int number);

    // One method per routed code; each runs the handler registered for its number.
    static void getAvailbaleSponsores(const std::string& body);  // "x001"
    static void getSponsor(const std::string& body);             // "x002"
    static void getStates(const std::string& body);              // "x003"
};
