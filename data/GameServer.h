#pragma once
// One game server of the group (a row of table gameServer).
#include <string>

class GameServer {
public:
    std::string ip;
    int serverId = 0;
    std::string name;
    int port = 0;
    int status = 0;     // 0 recommended, 1 normal, 2 busy, 3 registration closed, 4 offline
    int isCurrent = 0;  // only written; the getters leave it 0
    std::string statusText;
};
