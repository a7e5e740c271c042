#pragma once
// The player's club on one game server (a row of table gameAccount).
#include <string>

class GameAccount {
public:
    std::string uuid;
    int serverId = 0;
};
