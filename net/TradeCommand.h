#pragma once
// Replies of the "p" family (orders, player swap, group exchange), routed by the code's three digits.
// How routing and handler registration work: net/BaseCommand.h.
#include <string>

#include "net/BaseCommand.h"

class Message;

class TradeCommand {
public:
    // Calls the method of the code's number; other numbers are ignored. Errors are caught.
    static void runTask(Message* message);
    // Installs the handler behind a routed number (an empty one removes it); false for a number
    // this family does not route.
    static bool registerHandler(int number, ReplyHandler handler);
    static ReplyHandler registeredHandler(int number);

    // One method per routed code; each runs the handler registered for its number.
    static void tradeSno(const std::string& body);            // "p001"
    static void playerSwap(const std::string& body);          // "p002"
    static void exchangeInfo(const std::string& body);        // "p003"
    static void exchangeHonorPoint(const std::string& body);  // "p004"
};
