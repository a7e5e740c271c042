#include "data/GameAccountDao.h"

#include "data/Dao.h"

void GameAccountDao::saveGameAccount(GameAccount* account) {
    if (!account) return;
    db::write("GameAccountDao::saveGameAccount",
              "INSERT INTO gameAccount (uuid, serverId) VALUES (@uuid, @serverId)",
              [account](db::Statement& st) {
                  st.bind(1, account->uuid);
                  st.bind(2, account->serverId);
              });
}

void GameAccountDao::deleteAll() { db::write("GameAccountDao::deleteAll", "delete from gameAccount"); }

GameAccount* GameAccountDao::getGameAccountByServerId(int serverId) {
    GameAccount* found = nullptr;
    db::read(
        "GameAccountDao::getGameAccountByServerId", "SELECT * FROM gameAccount WHERE serverId = @serverId",
        [serverId](db::Statement& st) { st.bind(1, serverId); },
        [&found](const db::Statement& st) {
            found = new GameAccount();
            found->uuid = st.columnText(1);
            found->serverId = st.columnInt(2);
            return false;
        });
    return found;
}
