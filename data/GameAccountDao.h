#pragma once
// The player's game accounts, one per server, refreshed from the account-login replies. Accounts
// come back as values.
#include <optional>

#include "data/GameAccount.h"

class GameAccountDao {
public:
    // Stores the account (a borrowed pointer; null does nothing).
    static void saveGameAccount(const GameAccount* account);
    static void deleteAll();
    // The first account of that server, or none.
    static std::optional<GameAccount> getGameAccountByServerId(int serverId);
};
