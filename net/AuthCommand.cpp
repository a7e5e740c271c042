/*
 * Turns account, server-list, version and sign-in replies into config keys, table rows and status
 * entries. Each handler is a free function that takes the parsed body and returns a result code,
 * and family() maps code numbers to these functions. The class methods only forward to that table:
 * runTask passes the message on for routing, while the named methods pass a raw body under a fixed
 * number. Handlers meet through stored data: the server list decides which server is current, and
 * a newly created club account is filed under that server.
 */
#include "net/AuthCommand.h"

#include <climits>
#include <optional>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "app/RuleTables.h"
#include "data/ConfigDao.h"
#include "data/GameAccountDao.h"
#include "data/GameServerDao.h"
#include "net/BaseCommand.h"
#include "net/Message.h"
#include "platform/engine/Log.h"

namespace {

constexpr int kMaxPort = 65535;

// Replaces the game accounts by the elements of a "gameAccountList" array, in order. The table is
// emptied before the list is read, so a list of the wrong type leaves it empty.
void replaceGameAccounts(const Json::Value& owner) {
    GameAccountDao::deleteAll();
    for (const Json::Value& element : json::getArray(owner, "gameAccountList")) {
        GameAccount account;
        account.uuid = json::getString(element, "uuid");
        account.serverId = json::getInt(element, "serverID");
        GameAccountDao::saveGameAccount(&account);
    }
}

// "i514" and "i515": the same login through two platforms.
int platformLogin(const ReplyBody& body) {
    const Json::Value& reply = body.value;
    const int ret = json::getInt(reply, "ret");
    // Both 0 and 1 count as logged in; the value is returned unchanged, so the two can still be
    // told apart.
    if (ret == 0 || ret == 1) {
        ConfigDao::setString("userId", std::to_string(json::getInt64(reply, "userid")));
        ConfigDao::setBool("isLogined", true);
        const std::string acc = json::has(reply, "acc") ? json::getString(reply, "acc") : std::string();
        Json::Value accounts;
        // The account list is JSON text inside a string and needs a parse of its own. If it is
        // missing, empty or does not parse, the stored accounts stay as they are and the login
        // still counts.
        if (!acc.empty() && json::parse(acc, accounts)) {
            // Only an object carries an account list; anything else stops here, the accounts kept.
            json::requireObject(accounts, "acc");
            replaceGameAccounts(accounts);
        }
    }
    return ret;
}

}  // namespace

// Reading stops at the first character that is not a digit: "8080x" gives 8080, and "x8080" gives
// 0.
int AuthCommand::parsePort(const std::string& text) {
    int port = 0;  // also the answer when the text starts with no digit
    for (char c : text) {
        if (c < '0' || c > '9') break;
        port = port * 10 + (c - '0');
        // Checked after every digit, so a long run of digits returns here before the int can
        // overflow: "70000" leaves at its fifth digit.
        if (port > kMaxPort) return 0;  // no port: invalid, like no digits
    }
    return port;
}

namespace {

CommandFamily::Result setAnnouncement(const ReplyBody& body) {
    const Json::Value& reply = body.value;
    const int version = json::getInt(reply, "v");
    // Only equality counts: a server version below the client's gives 2, just like one above it.
    versionCheck = version == CLIENT_VERSION ? 1 : 2;
    ConfigDao::setInt("version", version);
    ConfigDao::setString("versionName", json::getString(reply, "vn"));
    ConfigDao::setString("updateUrl", json::getString(reply, "u"));
    ConfigDao::setString("announcement", json::getString(reply, "a"));
    ConfigDao::setString("urls", json::getString(reply, "l"));
    return 0;
}

CommandFamily::Result regNewUser(const ReplyBody& body) {
    const Json::Value& reply = body.value;
    const int ret = json::getInt(reply, "ret");
    if (ret == 0) ConfigDao::setString("userId", std::to_string(json::getInt64(reply, "userid")));
    return ret;
}

// Raises the sign-in page once per new count. With "t" 4 the count is 5: a stored 4 is replaced by
// 5 and the flag is set, while the same reply again finds 5 and leaves both alone.
CommandFamily::Result getSignInBonus(const ReplyBody& body) {
    const Json::Value& reply = body.value;
    // The key carries the club's uuid, so clubs used on one device keep separate counts. The uuid
    // must be in status before this reply is handled.
    const std::string key = "signInTime_" + json::getString(status, "uuid");
    const int days = json::getInt(reply, "t");
    const int count = days == INT_MAX ? INT_MAX : days + 1;  // the count saturates, never overflows
    const int stored = ConfigDao::getIntForKey(key);
    // The test for 0 matters only when the count itself is 0 (a "t" of -1); any other count
    // already differs from a stored 0.
    if (stored == 0 || stored != count) {
        ConfigDao::setInt(key, count);
        status["showSign"] = true;
    }
    status["signIn"] = reply;
    return 0;
}

CommandFamily::Result regGameServer(const ReplyBody& body) {
    const Json::Value& reply = body.value;
    const int ret = json::getInt(reply, "ret");
    if (ret == 0) {
        GameAccount account;
        account.uuid = json::getString(reply, "uuid");
        const std::optional<GameServer> current = GameServerDao::getCurrentServer();
        // The reply names no server, so the account is filed under the one marked current in the
        // server table.
        account.serverId = current ? current->serverId : DEFAULT_SERVERID;
        ConfigDao::setString("uuid", account.uuid);
        GameAccountDao::saveGameAccount(&account);
    }
    return ret;
}

CommandFamily::Result loginGameServer(const ReplyBody& body) {
    const Json::Value& reply = body.value;
    return json::getInt(reply, "ret");
}

CommandFamily::Result getAllGameAccount(const ReplyBody& body) {
    const Json::Value& reply = body.value;
    const int ret = json::getInt(reply, "ret");
    if (ret == 0) {
        // The user id is read as a string here, while registration and the platform logins read a
        // number; the strict getters do not accept one for the other.
        ConfigDao::setString("userId", json::getString(reply, "userid"));
        ConfigDao::setBool("isLogined", true);
        replaceGameAccounts(reply);
    }
    return ret;
}

CommandFamily::Result getGameGroupMessage(const ReplyBody& body) {
    const Json::Value& reply = body.value;
    const int ret = json::getInt(reply, "ret");
    if (ret == 0) {
        // Must be read before the table is emptied, as the mark for the current server is stored
        // in the rows themselves.
        const std::optional<GameServer> former = GameServerDao::getCurrentServer();
        GameServerDao::deleteAll();
        for (const Json::Value& element : json::getArray(reply, "gameServerList")) {
            GameServer server;
            server.serverId = json::getInt(element, "gameserverid");
            server.ip = json::getString(element, "ip");
            server.name = json::getString(element, "name");
            server.status = json::getInt(element, "status");
            // The port comes as text. An unusable one becomes 0 and is logged, but the server
            // still gets its row, so it can remain the current one.
            server.port = AuthCommand::parsePort(json::getString(element, "port"));
            if (server.port == 0)
                engine::logf(engine::LogLevel::Warn,
                             "server list: game server %d has no port in 1 to 65535; it is kept as port 0",
                             server.serverId);
            // If the former server had id 3, only entries with id 3 get the mark. When the new
            // list lacks it, no row is current and regGameServer falls back to DEFAULT_SERVERID.
            server.isCurrent = former && former->serverId == server.serverId ? 1 : 0;
            GameServerDao::saveGameServer(&server);
        }
    }
    return ret;
}

CommandFamily::Result iosDureLogin(const ReplyBody& body) { return platformLogin(body); }

CommandFamily::Result iosQzLogin(const ReplyBody& body) { return platformLogin(body); }

// The table is built on the first call and shared from then on, so a handler installed through
// registerHandler goes into the same table that runTask uses.
CommandFamily& family() {
    static CommandFamily table('i', {
                                        {1, &setAnnouncement},
                                        {2, &regNewUser},
                                        {3, &getSignInBonus},
                                        {4, &regGameServer},
                                        {5, &loginGameServer},
                                        {6, &getAllGameAccount},
                                        {7, &getGameGroupMessage},
                                        {514, &iosDureLogin},
                                        {515, &iosQzLogin},
                                    });
    return table;
}

}  // namespace

void AuthCommand::runTask(Message* message) { family().runTask(message); }

void AuthCommand::runTask(Message* message, Json::Value& parsed) { family().runTask(message, parsed); }

bool AuthCommand::registerHandler(int number, ReplyHandler handler) {
    return family().registerHandler(number, std::move(handler));
}

ReplyHandler AuthCommand::registeredHandler(int number) { return family().registeredHandler(number); }

// The numbers passed here must match the keys in family(); a changed code has to be changed in
// both places.
void AuthCommand::setAnnouncement(const std::string& body) { family().call(1, body); }
void AuthCommand::regNewUser(const std::string& body) { family().call(2, body); }
void AuthCommand::getSignInBonus(const std::string& body) { family().call(3, body); }
void AuthCommand::regGameServer(const std::string& body) { family().call(4, body); }
void AuthCommand::loginGameServer(const std::string& body) { family().call(5, body); }
void AuthCommand::getAllGameAccount(const std::string& body) { family().call(6, body); }
void AuthCommand::getGameGroupMessage(const std::string& body) { family().call(7, body); }
void AuthCommand::iosDureLogin(const std::string& body) { family().call(514, body); }
void AuthCommand::iosQzLogin(const std::string& body) { family().call(515, body); }
