/*
 * Maps account rows to values and back: one column list gives both SQL texts, the reader takes its
 * columns from 0 and the insert binds the same fields from 1. Saving only adds rows, so replacing
 * the stored set means calling `deleteAll` first.
 */
#include "data/GameAccountDao.h"

#include "data/Columns.h"
#include "data/Dao.h"

namespace {

// The columns of an account row, as `readAccount` reads them.
const db::Columns& accountColumns() {
    static const db::Columns kColumns{"uuid", "serverId"};
    return kColumns;
}

GameAccount readAccount(const db::Statement& st) {
    GameAccount account;
    account.uuid = st.columnText(0);
    account.serverId = st.columnInt(1);
    return account;
}

}  // namespace

void GameAccountDao::saveGameAccount(const GameAccount* account) {
    if (!account) return;
    static const std::string kInsert = accountColumns().insertInto("gameAccount");
    // The table's own id column is left out, so SQLite assigns it. Neither uuid nor serverId is
    // unique there: saving an account twice gives two rows.
    db::write("GameAccountDao::saveGameAccount", kInsert, [account](db::Statement& st) {
        st.bind(1, account->uuid);
        st.bind(2, account->serverId);
    });
}

void GameAccountDao::deleteAll() { db::write("GameAccountDao::deleteAll", "delete from gameAccount"); }

std::optional<GameAccount> GameAccountDao::getGameAccountByServerId(int serverId) {
    static const std::string kSelect = accountColumns().selectFrom("gameAccount WHERE serverId = @serverId");
    std::optional<GameAccount> found;
    db::read(
        "GameAccountDao::getGameAccountByServerId", kSelect,
        [serverId](db::Statement& st) { st.bind(1, serverId); },
        [&found](const db::Statement& st) {
            found = readAccount(st);
            // One row is enough; reading on would replace it with a later row of the same server.
            return false;
        });
    return found;
}
