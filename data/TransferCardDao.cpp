/*
 * Stores, finds, lists and deletes offers through the `db` helpers. `offerColumns` fixes one
 * column order that the insert, the selects and `readOffer` all share, so a column added there
 * must also be read and bound. The list queries go through `readOffers`, and the open-offer
 * queries share `bindNow` for their single parameter.
 */
#include "data/TransferCardDao.h"

#include <utility>

#include "app/Global.h"
#include "data/Dao.h"
#include "data/PlayerRow.h"

namespace {

// The columns of an offer row: the player's values, then the expiry, as `readOffer` reads them.
const db::Columns& offerColumns() {
    // `ttl` must stay last, since its position is worked out from the number of player columns.
    static const db::Columns kColumns(playerrow::columns(), {"ttl"});
    return kColumns;
}

TransferCardRef readOffer(const db::Statement& st) {
    TransferCardRef offer = engine::makeRef<TransferCard>();
    playerrow::read(st, 0, *offer);
    // Columns count from 0, so with 30 player columns (0-29) `ttl` is column 30.
    offer->ttl = st.columnInt(playerrow::columns().count());
    return offer;
}

TransferCardArray readOffers(const char* purpose, const std::string& sql, const db::Binder& bind) {
    TransferCardArray offers;
    // Rows are appended as they arrive, keeping the order of the query.
    db::read(purpose, sql, bind, [&offers](const db::Statement& st) {
        offers.push_back(readOffer(st));
        return true;
    });
    return offers;
}

// Binds the current second of the clock: offers whose ttl is after it are still open.
void bindNow(db::Statement& st) { st.bind(1, Global::timestamp()); }

}  // namespace

std::string TransferCardDao::replaceComment(std::string text) {
    return playerrow::replaceComment(std::move(text));
}

void TransferCardDao::saveTransferCard(const TransferCard* offer) {
    if (!offer) return;
    static const std::string kInsert = offerColumns().insertInto("transferCard");
    db::write("TransferCardDao::saveTransferCard", kInsert, [offer](db::Statement& st) {
        playerrow::bind(st, 1, *offer);
        // Binding positions count from 1, so with 30 player columns `ttl` is bound at 31, one
        // above its reading position.
        st.bind(playerrow::columns().count() + 1, offer->ttl);
    });
}

TransferCardRef TransferCardDao::getTransferCardById(std::string playerID) {
    TransferCardRef found;
    static const std::string kSelect = offerColumns().selectFrom("transferCard WHERE playerID = @playerID");
    db::read(
        "TransferCardDao::getTransferCardById", kSelect,
        [&playerID](db::Statement& st) { st.bind(1, playerID); },
        [&found](const db::Statement& st) {
            found = readOffer(st);
            // False stops the reading after the first row; with no match `found` stays null.
            return false;
        });
    return found;
}

void TransferCardDao::deleteTransferCardById(std::string playerID) {
    db::write("TransferCardDao::deleteTransferCardById",
              "delete from transferCard where playerID = @playerID",
              [&playerID](db::Statement& st) { st.bind(1, playerID); });
}

void TransferCardDao::deleteAll() { db::write("TransferCardDao::deleteAll", "delete from transferCard"); }

TransferCardArray TransferCardDao::getAllCards() {
    // An offer whose `ttl` equals the current second is already left out. The sum of attack and
    // defence settles equal expiries, and `id` settles what is still equal.
    static const std::string kSelect = offerColumns().selectFrom(
        "transferCard WHERE ttl > @ttl ORDER BY ttl ASC, ( offense + defense ) ASC, id");
    return readOffers("TransferCardDao::getAllCards", kSelect, bindNow);
}

int TransferCardDao::getCardsCount() {
    // Uses the same condition as `getAllCards`, so expired offers are not counted.
    return db::count("TransferCardDao::getCardsCount", "SELECT COUNT(*) FROM transferCard WHERE ttl > @ttl",
                     bindNow);
}

TransferCardArray TransferCardDao::getLast11Cards() {
    // The inner query takes the eleven highest ids and the outer one sorts only those. In a single
    // query the limit would apply after sorting by class, giving the eleven highest classes of the
    // whole table instead.
    static const std::string kSelect =
        offerColumns().selectFrom("(" + offerColumns().selectFrom("transferCard ORDER BY id DESC LIMIT 11") +
                                  ") ORDER BY playerClass DESC ");
    return readOffers("TransferCardDao::getLast11Cards", kSelect, nullptr);
}
