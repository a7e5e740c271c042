#include "net/AuthCommand.h"

#include <climits>
#include <memory>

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

CommandFamily& family() {
    static CommandFamily table('i', {
                                        {1, &AuthCommand::setAnnouncement},
                                        {2, &AuthCommand::regNewUser},
                                        {3, &AuthCommand::getSignInBonus},
                                        {4, &AuthCommand::regGameServer},
                                        {5, &AuthCommand::loginGameServer},
                                        {6, &AuthCommand::getAllGameAccount},
                                        {7, &AuthCommand::getGameGroupMessage},
                                        {514, &AuthCommand::iosDureLogin},
                                        {515, &AuthCommand::iosQzLogin},
                                    });
    return table;
}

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

// "i514" and "i515" differ only in their `RET` key.
void platformLogin(const std::string& body, const char* code) {
    Json::Value reply;
    if (!json::parse(body, reply)) return;
    const int ret = json::getInt(reply, "ret");
    if (ret == 0 || ret == 1) {
        ConfigDao::setString("userId", std::to_string(json::getInt64(reply, "userid")));
        ConfigDao::setBool("isLogined", true);
        const std::string acc = json::has(reply, "acc") ? json::getString(reply, "acc") : std::string();
        Json::Value accounts;
        if (!acc.empty() && json::parse(acc, accounts)) {
            // Only an object carries an account list; anything else stops here, the accounts kept.
            json::requireObject(accounts, "acc");
            replaceGameAccounts(accounts);
        }
    }
    RET[code] = ret;
}

// Runs the handler installed behind the number, when there is one, and tells whether it ran.
bool ranInstalled(int number, const std::string& body) {
    ReplyHandler installed = family().registeredHandler(number);
    if (!installed) return false;
    installed(body);
    return true;
}

}  // namespace

void AuthCommand::runTask(Message* message) { family().runTask(message); }

bool AuthCommand::registerHandler(int number, ReplyHandler handler) {
    return family().registerHandler(number, std::move(handler));
}

ReplyHandler AuthCommand::registeredHandler(int number) { return family().registeredHandler(number); }

int AuthCommand::parsePort(const std::string& text) {
    int port = 0;  // also the answer when the text starts with no digit
    for (char c : text) {
        if (c < '0' || c > '9') break;
        port = port * 10 + (c - '0');
        if (port > kMaxPort) return 0;  // no port: invalid, like no digits
    }
    return port;
}

void AuthCommand::setAnnouncement(const std::string& body) {
    if (ranInstalled(1, body)) return;
    Json::Value reply;
    if (!json::parse(body, reply)) return;
    const int version = json::getInt(reply, "v");
    versionCheck = version == CLIENT_VERSION ? 1 : 2;
    ConfigDao::setInt("version", version);
    ConfigDao::setString("versionName", json::getString(reply, "vn"));
    ConfigDao::setString("updateUrl", json::getString(reply, "u"));
    ConfigDao::setString("announcement", json::getString(reply, "a"));
    ConfigDao::setString("urls", json::getString(reply, "l"));
    RET["i001"] = 0;
}

void AuthCommand::regNewUser(const std::string& body) {
    if (ranInstalled(2, body)) return;
    Json::Value reply;
    if (!json::parse(body, reply)) return;
    const int ret = json::getInt(reply, "ret");
    if (ret == 0) ConfigDao::setString("userId", std::to_string(json::getInt64(reply, "userid")));
    RET["i002"] = ret;
}

void AuthCommand::getSignInBonus(const std::string& body) {
    if (ranInstalled(3, body)) return;
    Json::Value reply;
    if (!json::parse(body, reply)) return;
    const std::string key = "signInTime_" + json::getString(status, "uuid");
    const int days = json::getInt(reply, "t");
    const int count = days == INT_MAX ? INT_MAX : days + 1;  // the count saturates, never overflows
    const int stored = ConfigDao::getIntForKey(key);
    if (stored == 0 || stored != count) {
        ConfigDao::setInt(key, count);
        status["showSign"] = true;
    }
    status["signIn"] = reply;
    RET["i003"] = 0;
}

void AuthCommand::regGameServer(const std::string& body) {
    if (ranInstalled(4, body)) return;
    Json::Value reply;
    if (!json::parse(body, reply)) return;
    const int ret = json::getInt(reply, "ret");
    if (ret == 0) {
        GameAccount account;
        account.uuid = json::getString(reply, "uuid");
        std::unique_ptr<GameServer> current(GameServerDao::getCurrentServer());
        account.serverId = current ? current->serverId : DEFAULT_SERVERID;
        ConfigDao::setString("uuid", account.uuid);
        GameAccountDao::saveGameAccount(&account);
    }
    RET["i004"] = ret;
}

void AuthCommand::loginGameServer(const std::string& body) {
    if (ranInstalled(5, body)) return;
    Json::Value reply;
    if (!json::parse(body, reply)) return;
    RET["i005"] = json::getInt(reply, "ret");
}

void AuthCommand::getAllGameAccount(const std::string& body) {
    if (ranInstalled(6, body)) return;
    Json::Value reply;
    if (!json::parse(body, reply)) return;
    const int ret = json::getInt(reply, "ret");
    if (ret == 0) {
        ConfigDao::setString("userId", json::getString(reply, "userid"));
        ConfigDao::setBool("isLogined", true);
        replaceGameAccounts(reply);
    }
    RET["i006"] = ret;
}

void AuthCommand::getGameGroupMessage(const std::string& body) {
    if (ranInstalled(7, body)) return;
    Json::Value reply;
    if (!json::parse(body, reply)) return;
    const int ret = json::getInt(reply, "ret");
    if (ret == 0) {
        std::unique_ptr<GameServer> former(GameServerDao::getCurrentServer());
        GameServerDao::deleteAll();
        for (const Json::Value& element : json::getArray(reply, "gameServerList")) {
            GameServer server;
            server.serverId = json::getInt(element, "gameserverid");
            server.ip = json::getString(element, "ip");
            server.name = json::getString(element, "name");
            server.status = json::getInt(element, "status");
            server.port = parsePort(json::getString(element, "port"));
            if (server.port == 0)
                engine::logf(engine::LogLevel::Warn,
                             "server list: game server %d has no port in 1 to 65535; it is kept as port 0",
                             server.serverId);
            server.isCurrent = former && former->serverId == server.serverId ? 1 : 0;
            GameServerDao::saveGameServer(&server);
        }
    }
    RET["i007"] = ret;
}

void AuthCommand::iosDureLogin(const std::string& body) {
    if (ranInstalled(514, body)) return;
    platformLogin(body, "i514");
}

void AuthCommand::iosQzLogin(const std::string& body) {
    if (ranInstalled(515, body)) return;
    platformLogin(body, "i515");
}
