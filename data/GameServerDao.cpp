/*
 * Keeps the server list and marks the current server by a flag in its row. The getters share
 * `readServer`, which also works out the status text, and the single-row ones go through
 * `readOne`. Switching servers clears the old flag, looks the new server up and then flags it.
 */
#include "data/GameServerDao.h"

#include "data/Columns.h"
#include "data/Dao.h"

namespace {

// The columns a server is read from, as `readServer` reads them (isCurrent is only written).
const db::Columns& serverColumns() {
    static const db::Columns kColumns{"serverId", "ip", "name", "port", "status"};
    return kColumns;
}

GameServer readServer(const db::Statement& st) {
    GameServer server;
    server.serverId = st.columnInt(0);
    server.ip = st.columnText(1);
    server.name = st.columnText(2);
    server.port = st.columnInt(3);
    server.status = st.columnInt(4);
    // Derived on each read and not stored, so it follows the status number of the row.
    server.statusText = GameServerDao::chooseStatus(server.status);
    return server;
}

std::optional<GameServer> readOne(const char* purpose, const std::string& sql, const db::Binder& bind) {
    std::optional<GameServer> found;
    db::read(purpose, sql, bind, [&found](const db::Statement& st) {
        found = readServer(st);
        // Stops at the first row, so should several rows carry the current flag, the first one
        // read is the answer.
        return false;
    });
    return found;
}

}  // namespace

void GameServerDao::deleteAll() { db::write("GameServerDao::deleteAll", "delete from gameServer"); }

void GameServerDao::saveGameServer(const GameServer* server) {
    if (!server) return;
    // isCurrent is appended last, so parameters 1 to 5 keep the order of the read columns and the
    // flag is number 6. A column added to the shared list moves it to 7, and the bindings below
    // must follow.
    static const db::Columns kWritten(serverColumns(), {"isCurrent"});
    db::write(
        "GameServerDao::saveGameServer", kWritten.insertInto("gameServer"),
        [server](db::Statement& st) {
            st.bind(1, server->serverId);
            st.bind(2, server->ip);
            st.bind(3, server->name);
            st.bind(4, server->port);
            st.bind(5, server->status);
            st.bind(6, server->isCurrent);
        },
        db::Duplicates::Expected);  // a second row of an id already listed is dropped; the first stays
}

std::optional<GameServer> GameServerDao::getCurrentServer() {
    return readOne("GameServerDao::getCurrentServer",
                   serverColumns().selectFrom("gameServer WHERE isCurrent = 1"), nullptr);
}

std::vector<GameServer> GameServerDao::getAllGameServer() {
    std::vector<GameServer> servers;
    // The query has no ORDER BY. serverId is the table's INTEGER PRIMARY KEY and so its row id,
    // and a plain scan walks the rows in that order.
    db::read("GameServerDao::getAllGameServer", serverColumns().selectFrom("gameServer"), nullptr,
             [&servers](const db::Statement& st) {
                 servers.push_back(readServer(st));
                 return true;
             });
    return servers;
}

std::optional<GameServer> GameServerDao::getServerByServerId(int serverId) {
    return readOne("GameServerDao::getServerByServerId",
                   serverColumns().selectFrom("gameServer WHERE serverId = @serverId"),
                   [serverId](db::Statement& st) { st.bind(1, serverId); });
}

void GameServerDao::updateCurrentServer(int serverId) {
    // Clearing must come first: done after the marking, it would wipe the new flag too. Going from
    // server 3 to 7, row 3 drops to 0, then row 7 is set to 1.
    db::write("GameServerDao::updateCurrentServer",
              "UPDATE gameServer SET isCurrent = 0 WHERE isCurrent = 1 ");
    std::optional<GameServer> server = getServerByServerId(serverId);
    // An unknown id stops here, with the old flag already cleared.
    if (server) updateServerByServerId(&*server);
}

// Sets the flag without clearing another row's, so called on its own it can leave two servers
// flagged; `updateCurrentServer` does both steps. Only the record's id is used.
void GameServerDao::updateServerByServerId(const GameServer* server) {
    if (!server) return;
    int serverId = server->serverId;
    db::write("GameServerDao::updateServerByServerId",
              "UPDATE gameServer SET isCurrent = 1 WHERE serverId = @serverId ",
              [serverId](db::Statement& st) { st.bind(1, serverId); });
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
        // Also catches negative numbers and those above 4, so a status the list does not know
        // still gets a text.
        default:
            return "未知";
    }
}
