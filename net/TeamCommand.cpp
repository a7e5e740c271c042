/*
 * Applies squad, line-up and training replies to the stored cards, `clubInfo`, config and
 * `status`. The public methods forward to one shared `CommandFamily` table, whose handlers take
 * the parsed body and return a result code or none. Full player data passes through
 * `playerobject::fillCard` into a `Card` and from there to `CardDao`, either replacing the whole
 * squad or refreshing one player. A training reply carries only gains, which are matched with the
 * player ids held in `status` "trainPlayers".
 */
#include "net/TeamCommand.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "app/RuleTables.h"
#include "data/CardDao.h"
#include "data/ConfigDao.h"
#include "data/CrewName.h"
#include "net/Message.h"
#include "net/PlayerObject.h"
#include "net/ReplyUtil.h"
#include "platform/engine/Log.h"

namespace {

// Seconds from now to the next action-point refill when the countdown starts.
constexpr int kApRefillSeconds = 300;

// "t002" and "t008": a line-up the server has taken.
int lineupSaved(const ReplyBody& body) {
    const Json::Value& reply = body.value;
    // Read first, so a "ret" of the wrong type raises neither flag. The flags tell that an answer
    // came, not that it was a success: a non-zero "ret" raises them too.
    const int ret = json::getInt(reply, "ret");
    status["cardTypeStatus"] = true;
    status["teamInfoStatus"] = true;
    return ret;
}

CommandFamily::Result getAllMemebers(const ReplyBody& body) {
    const Json::Value& reply = body.value;
    // An array without usable players, an empty one included, passes this test and leaves the
    // table empty.
    json::requireArray(reply, "the squad");
    // Every player is read before the table is emptied, so a malformed reply keeps the squad.
    const playerobject::TemplateNames names(reply);
    CardArray squad;
    squad.reserve(reply.size());
    for (const Json::Value& player : reply) {
        // An entry that is not an object throws and abandons the whole reply, while an object
        // without an id is skipped and the rest of the squad is still stored.
        json::requireObject(player, "a squad player");
        if (!playerobject::hasId(player)) {
            engine::log(engine::LogLevel::Warn, "reply t001: a player without an id is not stored");
            continue;
        }
        CardRef card = engine::makeRef<Card>();
        playerobject::fillCard(player, *card, &names);
        squad.push_back(std::move(card));
    }
    // Emptying first removes players who are no longer in the reply; saving alone would leave them
    // behind.
    CardDao::deleteAll();
    for (const CardRef& card : squad) CardDao::saveCard(card.get());
    return 0;
}

CommandFamily::Result setStartLineup(const ReplyBody& body) { return lineupSaved(body); }

CommandFamily::Result setFormationAndTactics(const ReplyBody& body) {
    const Json::Value& reply = body.value;
    // Only the result code is passed on; the formation itself is not stored here.
    return json::getInt(reply, "ret");
}

CommandFamily::Result playerTrainning(const ReplyBody& body) {
    const Json::Value& reply = body.value;
    status["teamInfoStatus"] = true;
    const int ret = json::getInt(reply, "ret");
    if (ret == 0) {
        // Must be tested before "ap" overwrites the points below. Full points mean no countdown is
        // running, so one starts: at 50 of 50 the next refill is set 300 seconds ahead, at 49 of
        // 50 the present `nextUpdateTime` is kept.
        if (json::getInt(clubInfo, "actionPoint") == json::getInt(clubInfo, "actionPointMax")) {
            clubInfo["nextUpdateTime"] =
                reply::clampInt(static_cast<int64_t>(Global::timestamp()) - timestampFix + kApRefillSeconds);
        }
        // The server's figure replaces the local one; nothing is subtracted here.
        clubInfo["actionPoint"] = json::getInt(reply, "ap");
        // The training level comes from the server: a missing or stray one is priced at the
        // nearest level of the table.
        const int trainLevel = json::getInt(clubInfo, "trainLevel");
        // The table index starts at 0 and the levels at 1: level 3 reads index 2, and level 0 or
        // below reads index 0. The cost is negated because the money is spent.
        reply::add(clubInfo, "money", -ruleAt(costT, trainLevel > 0 ? trainLevel - 1 : 0));
        reply::saveClubInfo();

        const Json::Value& gains = json::getArray(reply, "xpList");
        const Json::Value& players = json::getArray(status, "trainPlayers");
        // Gains and ids are paired by position: "xpList" [30, 20] with "trainPlayers" ["7", "9"]
        // gives 30 to player 7 and 20 to player 9. Ids beyond the last gain are ignored.
        for (Json::ArrayIndex i = 0; i < gains.size(); ++i) {
            const int gain = json::asInt(gains[i]);
            const std::string playerID = i < players.size() ? json::asString(players[i]) : std::string();
            const CardRef card = CardDao::getCardById(playerID);
            // A gain whose player is not found is skipped, and the remaining ones are still
            // applied.
            if (!card) continue;
            card->experience = reply::clampInt(static_cast<int64_t>(card->experience) + gain);
            // The level is derived from the new total, so this must follow the addition.
            card->playerLevel = Card::levelForExperience(card->experience);
            CardDao::updateCard(card.get());
        }
    }
    return ret;
}

CommandFamily::Result getStartLineup(const ReplyBody& body) {
    const Json::Value& reply = body.value;
    // The member is written as it stands (null when missing); the squad functions read only a line-up.
    json::requireObject(reply, "the line-up reply", true);
    // The same text goes to config and to `getStartCardName`, so `crewName` fits the stored
    // line-up.
    const std::string crew = json::write(reply.get("crew", Json::Value()));
    ConfigDao::setString("crew", crew);
    crewName = CardDao::getStartCardName(crew);
    return 0;
}

CommandFamily::Result getPlayer(const ReplyBody& body) {
    const Json::Value& reply = body.value;
    json::requireObject(reply, "the player");
    if (!playerobject::hasId(reply)) {
        // No one to refresh: the stored players stay as they are.
        engine::log(engine::LogLevel::Warn, "reply t006: a player without an id is not stored");
        return 0;
    }
    // Starts from a fresh card, not from the stored player, so whatever `fillCard` leaves unset
    // reaches `updateCard` with its default value.
    Card card;
    playerobject::fillCard(reply, card);
    CardDao::updateCard(&card);
    return 0;
}

CommandFamily::Result getCardsInfo(const ReplyBody& body) {
    const Json::Value& reply = body.value;
    // The keys carry no account or player, so each reply overwrites the values of the one before.
    ConfigDao::setInt("age", json::getInt(reply, "age"));
    ConfigDao::setInt("iq", json::getInt(reply, "iq"));
    return 0;
}

CommandFamily::Result setupTeam(const ReplyBody& body) { return lineupSaved(body); }

CommandFamily::Result getSpecifiedPlayers(const ReplyBody& body) {
    const Json::Value& reply = body.value;
    CardDao::updateCardInfo(reply);
    // Returns no result code, where the other handlers return "ret" or 0.
    return std::nullopt;
}

CommandFamily& family() {
    // The numbers are the digits of the code, so 10 stands for "t010". There is no row for 9.
    static CommandFamily table('t', {
                                        {1, &getAllMemebers},
                                        {2, &setStartLineup},
                                        {3, &setFormationAndTactics},
                                        {4, &playerTrainning},
                                        {5, &getStartLineup},
                                        {6, &getPlayer},
                                        {7, &getCardsInfo},
                                        {8, &setupTeam},
                                        {10, &getSpecifiedPlayers},
                                    });
    return table;
}

}  // namespace

void TeamCommand::runTask(Message* message) { family().runTask(message); }

void TeamCommand::runTask(Message* message, Json::Value& parsed) { family().runTask(message, parsed); }

bool TeamCommand::registerHandler(int number, ReplyHandler handler) {
    return family().registerHandler(number, std::move(handler));
}

ReplyHandler TeamCommand::registeredHandler(int number) { return family().registeredHandler(number); }

// Each call must use the number under which the handler of the same name stands in the table.
void TeamCommand::getAllMemebers(const std::string& body) { family().call(1, body); }
void TeamCommand::setStartLineup(const std::string& body) { family().call(2, body); }
void TeamCommand::setFormationAndTactics(const std::string& body) { family().call(3, body); }
void TeamCommand::playerTrainning(const std::string& body) { family().call(4, body); }
void TeamCommand::getStartLineup(const std::string& body) { family().call(5, body); }
void TeamCommand::getPlayer(const std::string& body) { family().call(6, body); }
void TeamCommand::getCardsInfo(const std::string& body) { family().call(7, body); }
void TeamCommand::setupTeam(const std::string& body) { family().call(8, body); }
void TeamCommand::getSpecifiedPlayers(const std::string& body) { family().call(10, body); }
