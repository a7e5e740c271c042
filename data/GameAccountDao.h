#pragma once
// The player's game accounts, one per server, refreshed from the account-login replies.
#include "data/GameAccount.h"

class GameAccountDao {
public:
    static void saveGameAccount(GameAccount* account);
    static void deleteAll();
    // The first account of that server as a new record, or null.
    static GameAccount* getGameAccountByServerId(int serverId);
};
