#include "data/TransferCardDao.h"

#include "app/Global.h"
#include "data/CardDao.h"
#include "data/Dao.h"

namespace {

TransferCard* readOffer(const db::Statement& st) {
    TransferCard* offer = new TransferCard();
    offer->playerID = st.columnText(1);
    offer->playerRealID = st.columnInt(2);
    offer->playerName = st.columnText(3);
    offer->playerLevel = st.columnInt(4);
    offer->offense = st.columnInt(5);
    offer->defense = st.columnInt(6);
    offer->offenseQuality = st.columnInt(7);
    offer->defenseQuality = st.columnInt(8);
    offer->playerClass = st.columnInt(9);
    offer->position = st.columnInt(10);
    offer->experience = st.columnInt(11);
    offer->ttl = st.columnInt(12);
    offer->avtaorID = st.columnInt(13);
    offer->sportLife = static_cast<float>(st.columnDouble(14));
    offer->playerType = st.columnInt(15);
    offer->playerComment = st.columnText(16);
    return offer;
}

std::vector<TransferCard*> readOffers(const char* purpose, const char* sql, const db::Binder& bind) {
    std::vector<TransferCard*> offers;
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
    return CardDao::replaceComment(std::move(text));
}

void TransferCardDao::saveTransferCard(TransferCard* offer) {
    if (!offer) return;
    db::write(
        "TransferCardDao::saveTransferCard",
        "INSERT INTO transferCard (playerID, playerRealID, playerName, playerLevel, offense, defense, "
        "offenseQuality, defenseQuality, playerClass, position, experience, ttl, avtaorID, sportLife, "
        "playerType, playerComment) VALUES (@playerID, @playerRealID, @playerName, @playerLevel, @offense, "
        "@defense, @offenseQuality, @defenseQuality, @playerClass, @position, @experience, @ttl, @avtaorID, "
        "@sportLife, @playerType, @playerComment)",
        [offer](db::Statement& st) {
            st.bind(1, offer->playerID);
            st.bind(2, offer->playerRealID);
            st.bind(3, offer->playerName);
            st.bind(4, offer->playerLevel);
            st.bind(5, offer->offense);
            st.bind(6, offer->defense);
            st.bind(7, offer->offenseQuality);
            st.bind(8, offer->defenseQuality);
            st.bind(9, offer->playerClass);
            st.bind(10, offer->position);
            st.bind(11, offer->experience);
            st.bind(12, offer->ttl);
            st.bind(13, offer->avtaorID);
            st.bind(14, static_cast<double>(offer->sportLife));
            st.bind(15, offer->playerType);
            st.bind(16, replaceComment(offer->playerComment));
        });
}

TransferCard* TransferCardDao::getTransferCardById(std::string playerID) {
    TransferCard* found = nullptr;
    db::read(
        "TransferCardDao::getTransferCardById", "SELECT * FROM transferCard WHERE playerID = @playerID",
        [&playerID](db::Statement& st) { st.bind(1, playerID); },
        [&found](const db::Statement& st) {
            found = readOffer(st);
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

std::vector<TransferCard*> TransferCardDao::getAllCards() {
    return readOffers(
        "TransferCardDao::getAllCards",
        "SELECT * FROM transferCard WHERE ttl > @ttl ORDER BY ttl ASC, ( offense + defense ) ASC", bindNow);
}

int TransferCardDao::getCardsCount() {
    return db::count("TransferCardDao::getCardsCount", "SELECT COUNT(*) FROM transferCard WHERE ttl > @ttl",
                     bindNow);
}

std::vector<TransferCard*> TransferCardDao::getLast11Cards() {
    return readOffers(
        "TransferCardDao::getLast11Cards",
        "SELECT * from (SELECT * FROM transferCard ORDER BY id DESC LIMIT 11) ORDER BY playerClass DESC ",
        nullptr);
}
