#pragma once
// The server list of the group with one row marked as the current server.
#include <string>
#include <vector>

#include "data/GameServer.h"

class GameServerDao {
public:
    static void deleteAll();
    // A second row with an id already present is dropped; the first stays.
    static void saveGameServer(GameServer* server);
    // New records owned by the caller, or null.
    static GameServer* getCurrentServer();
    // Every server by increasing id.
    static std::vector<GameServer*> getAllGameServer();
    static GameServer* getServerByServerId(int serverId);
    // Makes that server the only current one; an id not in the table leaves none current.
    static void updateCurrentServer(int serverId);
    // Marks the record's server current (no other column changes).
    static void updateServerByServerId(GameServer* server);
    static std::string chooseStatus(int status);
};
