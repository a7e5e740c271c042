#include "net/TeamCommand.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "app/RuleTables.h"
#include "data/CardDao.h"
#include "data/ConfigDao.h"
#include "data/CrewName.h"
#include "net/Message.h"
#include "net/PlayerObject.h"
#include "net/ReplyEdits.h"

namespace {

CommandFamily& family() {
    static CommandFamily table('t', {
                                        {1, &TeamCommand::getAllMemebers},
                                        {2, &TeamCommand::setStartLineup},
                                        {3, &TeamCommand::setFormationAndTactics},
                                        {4, &TeamCommand::playerTrainning},
                                        {5, &TeamCommand::getStartLineup},
                                        {6, &TeamCommand::getPlayer},
                                        {7, &TeamCommand::getCardsInfo},
                                        {8, &TeamCommand::setupTeam},
                                        {10, &TeamCommand::getSpecifiedPlayers},
                                    });
    return table;
}

bool installed(int number, const std::string& body) {
    return replyedit::runInstalled(family(), number, body);
}

// Seconds from now to the next action-point refill when the countdown starts.
constexpr int kApRefillSeconds = 300;

// "t002" and "t008" differ only in their `RET` key.
void lineupSaved(const std::string& body, const char* code) {
    Json::Value reply;
    if (!replyedit::parse(body, code, reply)) return;
    RET[code] = json::getInt(reply, "ret");
    status["cardTypeStatus"] = true;
    status["teamInfoStatus"] = true;
}

// Owns the cards of a list until it goes.
struct CardList {
    std::vector<Card*> cards;
    ~CardList() {
        for (Card* card : cards) card->release();
    }
};

}  // namespace

void TeamCommand::runTask(Message* message) { family().runTask(message); }

bool TeamCommand::registerHandler(int number, ReplyHandler handler) {
    return family().registerHandler(number, std::move(handler));
}

ReplyHandler TeamCommand::registeredHandler(int number) { return family().registeredHandler(number); }

void TeamCommand::getAllMemebers(const std::string& body) {
    if (installed(1, body)) return;
    Json::Value reply;
    if (!replyedit::parse(body, "t001", reply)) return;
    json::requireArray(reply, "the squad");
    // Every player is read before the table is emptied, so a malformed reply keeps the squad.
    CardList squad;
    for (const Json::Value& player : reply) {
        json::requireObject(player, "a squad player");
        Card* card = new Card();
        squad.cards.push_back(card);
        playerobject::fillCard(player, *card);
    }
    CardDao::deleteAll();
    for (Card* card : squad.cards) CardDao::saveCard(card);
    RET["t001"] = 0;
}

void TeamCommand::setStartLineup(const std::string& body) {
    if (installed(2, body)) return;
    lineupSaved(body, "t002");
}

void TeamCommand::setFormationAndTactics(const std::string& body) {
    if (installed(3, body)) return;
    Json::Value reply;
    if (!replyedit::parse(body, "t003", reply)) return;
    RET["t003"] = json::getInt(reply, "ret");
}

void TeamCommand::playerTrainning(const std::string& body) {
    if (installed(4, body)) return;
    Json::Value reply;
    if (!replyedit::parse(body, "t004", reply)) return;
    status["teamInfoStatus"] = true;
    const int ret = json::getInt(reply, "ret");
    if (ret == 0) {
        if (json::getInt(clubInfo, "actionPoint") == json::getInt(clubInfo, "actionPointMax")) {
            clubInfo["nextUpdateTime"] = replyedit::clampInt(static_cast<int64_t>(Global::timestamp()) -
                                                             timestampFix + kApRefillSeconds);
        }
        clubInfo["actionPoint"] = json::getInt(reply, "ap");
        // The training level comes from the server: a missing or stray one is priced at the
        // nearest level of the table.
        const int trainLevel = json::getInt(clubInfo, "trainLevel");
        replyedit::add(clubInfo, "money", -ruleAt(costT, trainLevel > 0 ? trainLevel - 1 : 0));
        replyedit::saveClubInfo();

        const Json::Value& gains = json::getArray(reply, "xpList");
        const Json::Value& players = json::getArray(status, "trainPlayers");
        for (Json::ArrayIndex i = 0; i < gains.size(); ++i) {
            const int gain = json::asInt(gains[i]);
            const std::string playerID = i < players.size() ? json::asString(players[i]) : std::string();
            std::unique_ptr<Card, void (*)(Card*)> card(CardDao::getCardById(playerID),
                                                        [](Card* c) { c->release(); });
            if (!card) continue;
            card->experience = replyedit::clampInt(static_cast<int64_t>(card->experience) + gain);
            card->playerLevel = Card::levelForExperience(card->experience);
            CardDao::updateCard(card.get());
        }
    }
    RET["t004"] = ret;
}

void TeamCommand::getStartLineup(const std::string& body) {
    if (installed(5, body)) return;
    Json::Value reply;
    if (!replyedit::parse(body, "t005", reply)) return;
    const std::string crew = json::write(json::getObject(reply, "crew"));
    ConfigDao::setString("crew", crew);
    crewName = CardDao::getStartCardName(crew);
    RET["t005"] = 0;
}

void TeamCommand::getPlayer(const std::string& body) {
    if (installed(6, body)) return;
    Json::Value reply;
    if (!replyedit::parse(body, "t006", reply)) return;
    json::requireObject(reply, "the player");
    Card card;
    playerobject::fillCard(reply, card);
    CardDao::updateCard(&card);
    RET["t006"] = 0;
}

void TeamCommand::getCardsInfo(const std::string& body) {
    if (installed(7, body)) return;
    Json::Value reply;
    if (!replyedit::parse(body, "t007", reply)) return;
    ConfigDao::setInt("age", json::getInt(reply, "age"));
    ConfigDao::setInt("iq", json::getInt(reply, "iq"));
    RET["t007"] = 0;
}

void TeamCommand::setupTeam(const std::string& body) {
    if (installed(8, body)) return;
    lineupSaved(body, "t008");
}

void TeamCommand::getSpecifiedPlayers(const std::string& body) {
    if (installed(10, body)) return;
    Json::Value reply;
    if (!replyedit::parse(body, "t010", reply)) return;
    CardDao::updateCardInfo(reply);
}
