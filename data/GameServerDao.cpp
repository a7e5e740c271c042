#include "data/GameServerDao.h"

#include <memory>

#include "data/KompexSQLiteManage.h"
#include "platform/engine/Log.h"

namespace {

GameServer* readServer(const db::Statement& st) {
    GameServer* server = new GameServer();
    server->serverId = st.columnInt(0);
    server->ip = st.columnText(1);
    server->name = st.columnText(2);
    server->port = st.columnInt(3);
    server->status = st.columnInt(4);
    server->statusText = GameServerDao::chooseStatus(server->status);
    return server;
}

GameServer* readOne(const char* sql, const int* serverId, const char* purpose) {
    try {
        auto st = db::cacheStatement();
        st->prepare(sql);
        if (serverId) st->bind(1, *serverId);
        return st->step() ? readServer(*st) : nullptr;
    } catch (const std::exception& e) {
        db::logError(purpose, e);
        return nullptr;
    }
}

void run(const char* sql, const int* serverId, const char* purpose) {
    try {
        auto st = db::cacheStatement();
        st->prepare(sql);
        if (serverId) st->bind(1, *serverId);
        st->execute();
    } catch (const std::exception& e) {
        db::logError(purpose, e);
    }
}

}  // namespace

void GameServerDao::deleteAll() { run("delete from gameServer", nullptr, "GameServerDao::deleteAll"); }

void GameServerDao::saveGameServer(GameServer* server) {
    if (!server) return;
    try {
        auto st = db::cacheStatement();
        st->prepare(
            "INSERT INTO gameServer (serverId, ip, name, port, status, isCurrent) VALUES (@serverId, @ip, "
            "@name, "
            "@port, @status, @isCurrent)");
        st->bind(1, server->serverId);
        st->bind(2, server->ip);
        st->bind(3, server->name);
        st->bind(4, server->port);
        st->bind(5, server->status);
        st->bind(6, server->isCurrent);
        st->execute();
    } catch (const db::Error& e) {
        if (e.code == SQLITE_CONSTRAINT) {
            engine::log(engine::LogLevel::Debug,
                        "database: GameServerDao::saveGameServer skipped a duplicate id");
        } else {
            db::logError("GameServerDao::saveGameServer", e);
        }
    } catch (const std::exception& e) {
        db::logError("GameServerDao::saveGameServer", e);
    }
}

GameServer* GameServerDao::getCurrentServer() {
    return readOne("SELECT * FROM gameServer WHERE isCurrent = 1", nullptr,
                   "GameServerDao::getCurrentServer");
}

std::vector<GameServer*> GameServerDao::getAllGameServer() {
    std::vector<GameServer*> servers;
    try {
        auto st = db::cacheStatement();
        st->prepare("SELECT * FROM gameServer");
        while (st->step()) servers.push_back(readServer(*st));
    } catch (const std::exception& e) {
        db::logError("GameServerDao::getAllGameServer", e);
    }
    return servers;
}

GameServer* GameServerDao::getServerByServerId(int serverId) {
    return readOne("SELECT * FROM gameServer WHERE serverId = @serverId", &serverId,
                   "GameServerDao::getServerByServerId");
}

void GameServerDao::updateCurrentServer(int serverId) {
    run("UPDATE gameServer SET isCurrent = 0 WHERE isCurrent = 1 ", nullptr,
        "GameServerDao::updateCurrentServer");
    std::unique_ptr<GameServer> server(getServerByServerId(serverId));
    if (server) updateServerByServerId(server.get());
}

void GameServerDao::updateServerByServerId(GameServer* server) {
    if (!server) return;
    run("UPDATE gameServer SET isCurrent = 1 WHERE serverId = @serverId ", &server->serverId,
        "GameServerDao::updateServerByServerId");
}

std::string GameServerDao::chooseStatus(int status) {
    switch (status) {
        case 0:
            return "推荐";
        case 1:
            return "正常";
        case 2:
            return "繁忙";
        case 3:
            return "关闭注册";
        case 4:
            return "离线";
        default:
            return "未知";
    }
}
