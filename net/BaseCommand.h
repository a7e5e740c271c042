#pragma once
// Routing of replies inside one command family, shared by the reply-handler classes
// (`AuthCommand`, `ClubCommand`, ...).
//
// Each handler class has a static `runTask(Message*)` that reads the three digits after the code's
// letter as a decimal number and runs that number's handler (for "s001", what
// `ClubCommand::getClubInfo(body)` runs); numbers the family does not route, and codes whose last
// three characters are not three digits, are ignored. Every routed number has a built-in handler; a
// handler function registered for the number runs in its place (the named methods go the same way),
// so a test or another part of the library can take over a reply. Handlers are registered with:
//
//     ClubCommand::registerHandler(1, [](const ReplyBody& body) { ... });
//
// or, to register when the library is loaded, from a namespace-scope object in the handler's file:
//
//     static const ReplyRegistration kClubInfo(&ClubCommand::registerHandler, 1, &getClubInfoReply);
//
// (the tables are built on first use, so the load order of the files does not matter).
//
// A built-in handler returns the reply's result code, or nothing when the reply has none (a body it
// ignores, a reply without a code): the family stores the code in `RET` under the code it routed
// ("s001" for number 1 of family 's') once the handler has run to its end, inside the transaction,
// so a handler that stops on an exception leaves `RET` as it was. A registered handler sets what it
// wants itself.
//
// The body is parsed once: the dispatcher hands its parsed reply to `runTask(message, parsed)`, and
// the named methods and `runTask(Message*)` parse the text they are given (a text that is not JSON
// is logged by its code and runs no handler). A handler gets the text and the parsed value together.
//
// A handler runs inside one database transaction on the cache, opened before it (BEGIN IMMEDIATE):
// all of a reply or none of it. When the handler runs to its end the transaction is committed; when
// it stops on an exception (bad data it cannot read) the transaction is rolled back and the shared
// state it may have changed (`status`, `clubInfo`, `sponsorInfo`, `RET`, `crewName`,
// `timestampFix`, `versionCheck`) is put back as it was before the reply; then status "exception" is
// set, as for a reply the server could not complete, so the wait for it ends with "系统异常！" at its
// next check instead of running into its time-out. A process that dies inside a reply leaves the
// cache as it was before that reply. Anything a handler throws is caught by `runTask`, logged without
// the body and dropped, so one bad reply never disturbs the next. All of this runs on the main thread.
#include <json/json.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>

class Message;

// A reply as its handler gets it: the body text as it came and the value it parses to. The handler
// may change the value or take it over: nothing reads it after the handler.
struct ReplyBody {
    const std::string& text;
    Json::Value& value;
};

using ReplyHandler = std::function<void(const ReplyBody& body)>;
using RegisterReplyHandler = bool (*)(int number, ReplyHandler handler);

// Registers a handler when constructed (for namespace-scope registration objects).
struct ReplyRegistration {
    ReplyRegistration(RegisterReplyHandler registerHandler, int number, ReplyHandler handler) {
        registerHandler(number, std::move(handler));
    }
};

// The routing table of one family: number -> built-in handler, and the handlers registered in their
// place.
class CommandFamily {
public:
    // The result code of a built-in handler for `RET`, or none.
    using Result = std::optional<int>;
    using Method = Result (*)(const ReplyBody& body);
    struct Route {
        int number;
        Method builtIn;
    };

    CommandFamily(char letter, std::initializer_list<Route> routes);

    // Reads the code's three digits and calls the number's handler with the parsed body; errors are
    // caught and dropped.
    void runTask(const Message* message, Json::Value& parsed) const;
    // The same for a body not parsed yet.
    void runTask(const Message* message) const;
    // Installs (or, given an empty handler, removes) the handler of a routed number. False, and
    // nothing installed, for a number the family does not route.
    bool registerHandler(int number, ReplyHandler handler);
    // The handler registered for a number (empty when none).
    ReplyHandler registeredHandler(int number) const;
    // Runs the handler registered for the number with the body, or, when none is, the built-in one
    // and stores its result code in `RET` (nothing for a number the family does not route), inside
    // the reply's transaction. Errors reach
    // the caller, after the rollback described above.
    void call(int number, const ReplyBody& body) const;
    // The same for a body text, parsed first (nothing runs when it is not JSON).
    void call(int number, const std::string& body) const;
    bool routes(int number) const { return routes_.count(number) != 0; }

    // The number of a code "<letter><three digits>", or -1 when its last three characters are not
    // three decimal digits (or the code is not 4 bytes long).
    static int codeNumber(const std::string& code);

private:
    // Parses a body text; false, logged by the code, when it is not JSON.
    bool parseBody(int number, const std::string& body, Json::Value& out) const;

    char letter_;
    std::map<int, Method> routes_;
    std::map<int, ReplyHandler> handlers_;
};
