#include "data/GameAccountDao.h"

#include "data/KompexSQLiteManage.h"

void GameAccountDao::saveGameAccount(GameAccount* account) {
    if (!account) return;
    try {
        auto st = db::cacheStatement();
        st->prepare("INSERT INTO gameAccount (uuid, serverId) VALUES (@uuid, @serverId)");
        st->bind(1, account->uuid);
        st->bind(2, account->serverId);
        st->execute();
    } catch (const std::exception& e) {
        db::logError("GameAccountDao::saveGameAccount", e);
    }
}

void GameAccountDao::deleteAll() {
    try {
        auto st = db::cacheStatement();
        st->prepare("delete from gameAccount");
        st->execute();
    } catch (const std::exception& e) {
        db::logError("GameAccountDao::deleteAll", e);
    }
}

GameAccount* GameAccountDao::getGameAccountByServerId(int serverId) {
    try {
        auto st = db::cacheStatement();
        st->prepare("SELECT * FROM gameAccount WHERE serverId = @serverId");
        st->bind(1, serverId);
        if (!st->step()) return nullptr;
        GameAccount* account = new GameAccount();
        account->uuid = st->columnText(1);
        account->serverId = st->columnInt(2);
        return account;
    } catch (const std::exception& e) {
        db::logError("GameAccountDao::getGameAccountByServerId", e);
        return nullptr;
    }
}
