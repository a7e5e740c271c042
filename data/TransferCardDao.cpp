#include "data/TransferCardDao.h"

#include "app/Global.h"
#include "data/CardDao.h"
#include "data/KompexSQLiteManage.h"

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

std::vector<TransferCard*> readOffers(const char* sql, bool bindNow, const char* purpose) {
    std::vector<TransferCard*> offers;
    try {
        auto st = db::cacheStatement();
        st->prepare(sql);
        if (bindNow) st->bind(1, Global::timestamp());
        while (st->step()) offers.push_back(readOffer(*st));
    } catch (const std::exception& e) {
        db::logError(purpose, e);
    }
    return offers;
}

void run(const char* sql, const std::string* playerID, const char* purpose) {
    try {
        auto st = db::cacheStatement();
        st->prepare(sql);
        if (playerID) st->bind(1, *playerID);
        st->execute();
    } catch (const std::exception& e) {
        db::logError(purpose, e);
    }
}

}  // namespace

std::string TransferCardDao::replaceComment(std::string text) {
    return CardDao::replaceComment(std::move(text));
}

void TransferCardDao::saveTransferCard(TransferCard* offer) {
    if (!offer) return;
    try {
        auto st = db::cacheStatement();
        st->prepare(
            "INSERT INTO transferCard (playerID, playerRealID, playerName, playerLevel, offense, defense, "
            "offenseQuality, defenseQuality, playerClass, position, experience, ttl, avtaorID, sportLife, "
            "playerType, playerComment) VALUES (@playerID, @playerRealID, @playerName, @playerLevel, "
            "@offense, "
            "@defense, @offenseQuality, @defenseQuality, @playerClass, @position, @experience, @ttl, "
            "@avtaorID, "
            "@sportLife, @playerType, @playerComment)");
        st->bind(1, offer->playerID);
        st->bind(2, offer->playerRealID);
        st->bind(3, offer->playerName);
        st->bind(4, offer->playerLevel);
        st->bind(5, offer->offense);
        st->bind(6, offer->defense);
        st->bind(7, offer->offenseQuality);
        st->bind(8, offer->defenseQuality);
        st->bind(9, offer->playerClass);
        st->bind(10, offer->position);
        st->bind(11, offer->experience);
        st->bind(12, offer->ttl);
        st->bind(13, offer->avtaorID);
        st->bind(14, static_cast<double>(offer->sportLife));
        st->bind(15, offer->playerType);
        st->bind(16, replaceComment(offer->playerComment));
        st->execute();
    } catch (const std::exception& e) {
        db::logError("TransferCardDao::saveTransferCard", e);
    }
}

TransferCard* TransferCardDao::getTransferCardById(std::string playerID) {
    try {
        auto st = db::cacheStatement();
        st->prepare("SELECT * FROM transferCard WHERE playerID = @playerID");
        st->bind(1, playerID);
        return st->step() ? readOffer(*st) : nullptr;
    } catch (const std::exception& e) {
        db::logError("TransferCardDao::getTransferCardById", e);
        return nullptr;
    }
}

void TransferCardDao::deleteTransferCardById(std::string playerID) {
    run("delete from transferCard where playerID = @playerID", &playerID,
        "TransferCardDao::deleteTransferCardById");
}

void TransferCardDao::deleteAll() { run("delete from transferCard", nullptr, "TransferCardDao::deleteAll"); }

std::vector<TransferCard*> TransferCardDao::getAllCards() {
    return readOffers(
        "SELECT * FROM transferCard WHERE ttl > @ttl ORDER BY ttl ASC, ( offense + defense ) ASC", true,
        "TransferCardDao::getAllCards");
}

int TransferCardDao::getCardsCount() {
    try {
        auto st = db::cacheStatement();
        st->prepare("SELECT COUNT(*) FROM transferCard WHERE ttl > @ttl");
        st->bind(1, Global::timestamp());
        return st->step() ? st->columnInt(0) : 0;
    } catch (const std::exception& e) {
        db::logError("TransferCardDao::getCardsCount", e);
        return 0;
    }
}

std::vector<TransferCard*> TransferCardDao::getLast11Cards() {
    return readOffers(
        "SELECT * from (SELECT * FROM transferCard ORDER BY id DESC LIMIT 11) ORDER BY playerClass DESC ",
        false, "TransferCardDao::getLast11Cards");
}
