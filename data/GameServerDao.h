#pragma once
// The server list of the group with one row marked as the current server. Servers come back as
// values.
#include <optional>
#include <string>
#include <vector>

#include "data/GameServer.h"

class GameServerDao {
public:
    static void deleteAll();
    // Stores the server (a borrowed pointer; null does nothing). A second row with an id already
    // present is dropped; the first stays.
    static void saveGameServer(const GameServer* server);
    // The current server, or none.
    static std::optional<GameServer> getCurrentServer();
    // Every server by increasing id.
    static std::vector<GameServer> getAllGameServer();
    static std::optional<GameServer> getServerByServerId(int serverId);
    // Makes that server the only current one; an id not in the table leaves none current.
    static void updateCurrentServer(int serverId);
    // Marks the record's server current (no other column changes).
    static void updateServerByServerId(const GameServer* server);
    static std::string chooseStatus(int status);
};
