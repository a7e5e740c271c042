#pragma once
// Replies of the "i" family: the client-version check with the announcement and notice addresses,
// registration and login of the e-mail account with its game accounts, the server list of the
// group, club creation, the login of a game account on its server and the daily sign-in.
//
// `runTask` reads the code's three digits and calls that code's handler with the parsed body; other
// numbers are ignored (a body that does not parse changes nothing). Each handler writes config keys, the
// account and server tables and `status` keys, and returns its result code, which the family stores in `RET`
// under its code. Values are read with the strict JSON getters: a value of another JSON type throws
// `json::TypeError`, which stops the handler; the family then takes the whole reply back (its writes, `RET`
// and the shared state it changed are as they were: net/BaseCommand.h), logs it and raises status
// "exception". Credentials (uuids, user ids, the account list) are never logged. Main thread only; no
// state.
#include <string>

#include "net/BaseCommand.h"

class Message;

class AuthCommand {
public:
    // Routes by the code's number; errors are caught, logged without the body and dropped.
    static void runTask(Message* message);
    // The same with the body the dispatcher has parsed already.
    static void runTask(Message* message, Json::Value& parsed);
    // Installs a handler behind a routed number (an empty one removes it); false for a number this
    // family does not route. While one is installed it runs in place of the built-in handler (tests
    // observe dispatch this way); see net/BaseCommand.h.
    static bool registerHandler(int number, ReplyHandler handler);
    static ReplyHandler registeredHandler(int number);

    // "i001": `versionCheck` 1 when "v" is `CLIENT_VERSION`, else 2; config "version", "versionName",
    // "updateUrl", "announcement", "urls" from "v", "vn", "u", "a", "l"; `RET` 0. No "ret" test.
    static void setAnnouncement(const std::string& body);
    // "i002": on "ret" 0 config "userId" := "userid"; `RET` := "ret".
    static void regNewUser(const std::string& body);
    // "i003": config "signInTime_" + status "uuid" := "t" + 1 and status "showSign" := true when that
    // count is new; status "signIn" := the reply; `RET` 0. No "ret" test.
    static void getSignInBonus(const std::string& body);
    // "i004": on "ret" 0 config "uuid" := "uuid" and that account is added on the current server (the
    // default server when none is current); `RET` := "ret".
    static void regGameServer(const std::string& body);
    // "i005": `RET` := "ret", nothing else.
    static void loginGameServer(const std::string& body);
    // "i006": on "ret" 0 config "userId" := "userid", "isLogined" := "1" and the game accounts are
    // replaced by "gameAccountList"; `RET` := "ret".
    static void getAllGameAccount(const std::string& body);
    // "i007": on "ret" 0 the server table is replaced by "gameServerList", the former current server
    // staying current when it is listed; `RET` := "ret".
    static void getGameGroupMessage(const std::string& body);
    // "i514", "i515": on "ret" 0 or 1 config "userId", "isLogined" and, from the JSON text "acc", the
    // game accounts as "i006" does; `RET` := "ret".
    static void iosDureLogin(const std::string& body);
    static void iosQzLogin(const std::string& body);

    // The port of a server-list entry: the leading decimal digits of the text as a number; 0 when
    // there are none or when the number is not a TCP port (above 65535).
    static int parsePort(const std::string& text);
};
