#pragma once
// Dispatch of every line the game server sends.
//
// `messageReceived` logs the reply (credentials masked), parses the body and:
// - drops a body that is missing, is not JSON, or is a bare number, text or boolean;
// - on an object whose "ret" is the number 2 sets status "exception" and stops (no handler runs, `RET`
//   keeps its value); a "ret" of another JSON type drops the line and sets status "exception" too
//   (the wait for it ends as for a server exception); arrays skip this test;
// - hands the line to the handler class of the code's letter ("a" UtilsCommand, "g" MatchupCommand,
//   "i" AuthCommand, "p" TradeCommand, "s" ClubCommand, "t" TeamCommand, "v" VoucherCommand,
//   "x" SponsorCommand); other letters are ignored.
// Any error is caught and the line dropped. Main thread only; no state of its own.
#include <json/json.h>

#include <string>

class Message;

class SocketHandler {
public:
    static void messageReceived(Message* message);

    // The values of "uuid", "password", "sno", "userid" and "gameAccountList" members (any letter
    // case, at any depth, also inside texts that hold JSON) replaced by "***".
    static void maskCredentials(Json::Value& value);
    // The log line of a reply: its code and the masked compact body (never a credential).
    static std::string logText(const std::string& code, const std::string& body);
};
