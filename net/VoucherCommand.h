#pragma once
// Replies of the "v" family: the gift-code redemption. Routed by the code's three digits
// (net/BaseCommand.h). Main thread only; no state.
#include <string>

#include "net/BaseCommand.h"

class Message;

class VoucherCommand {
public:
    // Calls the method of the code's number; other numbers are ignored. Errors are caught and logged.
    static void runTask(Message* message);
    // The same with the body the dispatcher has parsed already.
    static void runTask(Message* message, Json::Value& parsed);
    // Installs a handler that runs in place of a method's own one while it is registered (an empty
    // one removes it), so tests can watch the routing; false for a number this family does not route.
    static bool registerHandler(int number, ReplyHandler handler);
    static ReplyHandler registeredHandler(int number);

    // "v001": on "ret" 0 status "msg" := "msg" as it came (its first three characters are the refresh
    // flags the gift-code dialog reads); otherwise status "limit" := "limit" as it came when it is
    // there and not null. `RET` "v001" := "ret".
    static void exchangeDemoVoucher(const std::string& body);
};
