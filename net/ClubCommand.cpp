#include "net/ClubCommand.h"

#include <cstdint>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "app/Numbers.h"
#include "app/RuleTables.h"
#include "data/CardDao.h"
#include "data/ConfigDao.h"
#include "data/TransferCardDao.h"
#include "net/Message.h"
#include "net/PlayerObject.h"
#include "net/ReplyUtil.h"
#include "platform/engine/Log.h"

namespace {

// Scouted players stay on offer for 48 hours.
constexpr int kScoutOfferSeconds = 172800;
// A squad place costs 500 stored coupon units (5000 shown).
constexpr int kSquadPlaceCash = 500;

// The stored card of a player, or null (always for an empty id, which names no one).
CardRef findCard(const std::string& playerID) {
    CardRef card = playerID.empty() ? CardRef() : CardDao::getCardById(playerID);
    if (!card)
        engine::logf(engine::LogLevel::Warn, "reply for a player the squad does not hold: card left alone");
    return card;
}

// Replies that only hand their result code to the waiting screen.
int retOnly(const ReplyBody& body) {
    const Json::Value& reply = body.value;
    return json::getInt(reply, "ret");
}

// "s002" and "s003": the gold of the current level, then the level one up.
template <size_t N>
int upgrade(const ReplyBody& body, const int (&costs)[N], const char* levelKey) {
    const Json::Value& reply = body.value;
    const int ret = json::getInt(reply, "ret");
    if (ret == 0) {
        // The level comes from the club record: one the table does not price (a confirmed raise
        // from the top level, a stray value) is priced at the nearest level it has.
        const int level = json::getInt(clubInfo, levelKey);
        reply::add(clubInfo, "money", -ruleAt(costs, level));
        reply::add(clubInfo, levelKey, 1);
        reply::saveClubInfo();
    }
    return ret;
}

// A transfer offer from a player object, expiring at `ttl`, saved; false, and nothing saved, for a
// player without an id (no one could be signed from it).
bool saveOffer(const Json::Value& player, int ttl, const playerobject::TemplateNames& names,
               const char* code) {
    json::requireObject(player, "an offered player");
    if (!playerobject::hasId(player)) {
        engine::logf(engine::LogLevel::Warn, "reply %s: an offered player without an id is not stored", code);
        return false;
    }
    TransferCard offer;
    playerobject::fillOffer(player, offer, &names);
    offer.ttl = ttl;
    TransferCardDao::saveTransferCard(&offer);
    return true;
}

// Now plus a number of seconds, kept within int.
int secondsFromNow(int seconds) {
    return reply::clampInt(static_cast<int64_t>(Global::timestamp()) + seconds);
}

// The trips made before the one a reply counts (its count includes it); 0 for a count below 1.
int earlierTrips(int count) { return count > 0 ? count - 1 : 0; }

CommandFamily::Result getClubInfo(const ReplyBody& body) {
    const Json::Value& reply = body.value;
    if (!reply.isObject()) {
        // Only an object is a club record; anything else keeps the club as it was.
        engine::logf(engine::LogLevel::Warn, "reply s001 ignored: the club record is not an object");
        return std::nullopt;
    }
    clubInfo = reply;
    ConfigDao::setString("clubInfo", body.text);
    timestampFix =
        reply::clampInt(static_cast<int64_t>(Global::timestamp()) - json::getInt(clubInfo, "timestamp"));
    Json::Value relogin(Json::objectValue);
    relogin["uuid"] = json::getString(status, "uuid");
    relogin["uniqueCode"] = uniqueCode;
    relogin["groupid"] = DEFAULT_GROUPID;
    status["i005"] = json::write(relogin);
    return 0;
}

CommandFamily::Result enchanceClubFacility(const ReplyBody& body) {
    return upgrade(body, trainCost, "trainLevel");
}

CommandFamily::Result enchanceClubArena(const ReplyBody& body) {
    return upgrade(body, groundCost, "arenaLevel");
}

CommandFamily::Result getScout(const ReplyBody& body) {
    const Json::Value& reply = body.value;
    const int ret = json::getInt(reply, "ret");
    if (ret == 0) {
        const int ttl = secondsFromNow(kScoutOfferSeconds);
        const Json::Value& results = json::getArray(reply, "results");
        const playerobject::TemplateNames names(results);
        // Entries past this scout's count keep what an earlier scout left there.
        if (!status["scoutResult"].isArray()) status["scoutResult"] = Json::Value(Json::arrayValue);
        for (Json::ArrayIndex i = 0; i < results.size(); ++i) {
            // A player that is not stored leaves his place empty: no earlier scout's id shows there.
            status["scoutResult"][i] =
                saveOffer(results[i], ttl, names, "s004") ? json::getString(results[i], "pid") : "";
        }
    }
    return ret;
}

CommandFamily::Result singInFromList(const ReplyBody& body) { return retOnly(body); }

CommandFamily::Result useIqCard(const ReplyBody& body) {
    const Json::Value& reply = body.value;
    const int ret = json::getInt(reply, "ret");
    if (ret == 0) {
        ConfigDao::setInt("iq", numbers::subClamped(ConfigDao::getIntForKey("iq"), 1));
        const Json::Value& player = json::getObject(reply, "player");
        status["iqEnhancedDefenseQuality"] = json::getInt(player, "enhancedDefenseQuality");
        status["iqEnhancedOffenseQuality"] = json::getInt(player, "enhancedOffenseQuality");
    }
    return ret;
}

CommandFamily::Result playerAbroad(const ReplyBody& body) {
    const Json::Value& reply = body.value;
    const int ret = json::getInt(reply, "ret");
    if (ret != 0) {
        return ret;
    }
    const Json::Value& player = json::getObject(reply, "player");
    if (player.empty()) return std::nullopt;  // a success without the player: the screen's wait times out
    // Every value is read before anything is written, so a mistyped one changes nothing.
    Card after;
    // A player without an id names no stored card: none is changed.
    after.playerID = playerobject::hasId(player) ? json::getString(player, "pid") : std::string();
    after.playerName = json::getString(player, "pn");
    after.playerRealID = playerobject::realId(player);
    playerobject::fillValues(player, after);
    // The store writes every value but name, template number and head image, which stay as stored.
    if (findCard(after.playerID)) CardDao::updateCard(&after);
    // The reply's count includes this trip, so the earlier trips are one fewer; a count of 0 or
    // none is priced as the first trip.
    reply::add(clubInfo, "cash", -ruleAt(abroadCost, earlierTrips(after.abordTimesCount)));
    return 0;
}

CommandFamily::Result useAgeCard(const ReplyBody& body) {
    const Json::Value& reply = body.value;
    const int ret = json::getInt(reply, "ret");
    if (ret == 0) {
        const Json::Value& player = json::getObject(reply, "player");
        const std::string playerID =
            playerobject::hasId(player) ? json::getString(player, "pid") : std::string();
        const float sportLife = json::getFloat(player, "sl");
        const int defense = json::getInt(player, "d");
        const int offense = json::getInt(player, "o");
        CardRef card = findCard(playerID);
        if (card) {
            card->sportLife = sportLife;
            card->defense = defense;
            card->offense = offense;
        }
        // The server has used the card whether or not the player is stored here.
        ConfigDao::setInt("age", numbers::subClamped(ConfigDao::getIntForKey("age"), 1));
        if (card) CardDao::updateCard(card.get());
    }
    return ret;
}

CommandFamily::Result sellPlayer(const ReplyBody& body) {
    const Json::Value& reply = body.value;
    const int ret = json::getInt(reply, "ret");
    if (ret == 0) {
        const int money = json::getInt(reply, "money");
        reply::add(clubInfo, "money", money);
        reply::saveClubInfo();
        status["sellCardMoney"] = money;
    }
    return ret;
}

CommandFamily::Result getTransferList(const ReplyBody& body) {
    const Json::Value& reply = body.value;
    // A list of another type stops here, before the offers are dropped; a missing one empties them.
    const Json::Value& list = json::getArray(reply, "transferList");
    const playerobject::TemplateNames names(list);
    TransferCardDao::deleteAll();
    for (const Json::Value& player : list)
        saveOffer(player, secondsFromNow(json::getInt(player, "ttl")), names, "s012");
    status["isTansferInit"] = true;
    return 0;
}

CommandFamily::Result iqCardConfrim(const ReplyBody& body) {
    const Json::Value& reply = body.value;
    const int ret = json::getInt(reply, "ret");
    if (ret == 0) {
        const std::string playerID = json::getString(reply, "pid");
        const int offenseQuality = json::getInt(status, "iqEnhancedOffenseQuality");
        const int defenseQuality = json::getInt(status, "iqEnhancedDefenseQuality");
        const int defense = json::getInt(reply, "d");
        const int offense = json::getInt(reply, "o");
        if (CardRef card = findCard(playerID)) {
            card->offenseQuality = offenseQuality;
            card->defenseQuality = defenseQuality;
            card->defense = defense;
            card->offense = offense;
            CardDao::updateCard(card.get());
        }
        // The proposal is used up either way.
        status["iqEnhancedOffenseQuality"] = 0;
        status["iqEnhancedDefenseQuality"] = 0;
    }
    return ret;
}

CommandFamily::Result getScoutTtl(const ReplyBody& body) {
    const Json::Value& reply = body.value;
    status["scoutTtl"] = secondsFromNow(json::getInt(reply, "ttl"));
    return 0;
}

CommandFamily::Result removeFromList(const ReplyBody& body) { return retOnly(body); }

CommandFamily::Result expandClubSize(const ReplyBody& body) {
    const Json::Value& reply = body.value;
    const int ret = json::getInt(reply, "ret");
    if (ret == 0) {
        reply::add(clubInfo, "maxTeamMemberCount", 1);
        reply::add(clubInfo, "cash", -kSquadPlaceCash);
        reply::saveClubInfo();
    }
    return ret;
}

CommandFamily::Result sellPlayerV2(const ReplyBody& body) {
    const Json::Value& reply = body.value;
    const int ret = json::getInt(reply, "ret");
    if (ret == 0) {
        const int money = json::getInt(reply, "money");
        const int honor = json::getInt(reply, "honor");
        reply::add(clubInfo, "money", money);
        reply::add(clubInfo, "h", honor);
        reply::saveClubInfo();
        status["sellCardMoney"] = money;
        status["sellCardHonor"] = honor;
    }
    return ret;
}

CommandFamily::Result playerInherit(const ReplyBody& body) {
    const Json::Value& reply = body.value;
    const int ret = json::getInt(reply, "ret");
    if (ret == 0) {
        const int xp = json::getInt(reply, "xp");
        status["xp"] = xp;
        if (CardRef student = findCard(json::getString(status, "pid"))) {
            student->experience = reply::clampInt(static_cast<int64_t>(student->experience) + xp);
            CardDao::updateCard(student.get());
        }
    }
    return ret;
}

CommandFamily::Result preSellPlyaer(const ReplyBody& body) {
    const Json::Value& reply = body.value;
    const int ret = json::getInt(reply, "ret");
    if (ret == 0) {
        status["preSellCardMoney"] = json::getInt(reply, "money");
        status["preSellCardHonor"] = json::getInt(reply, "honor");
    }
    return ret;
}

CommandFamily& family() {
    static CommandFamily table('s', {
                                        {1, &getClubInfo},
                                        {2, &enchanceClubFacility},
                                        {3, &enchanceClubArena},
                                        {4, &getScout},
                                        {7, &singInFromList},
                                        {8, &useIqCard},
                                        {9, &playerAbroad},
                                        {10, &useAgeCard},
                                        {11, &sellPlayer},
                                        {12, &getTransferList},
                                        {15, &iqCardConfrim},
                                        {16, &getScoutTtl},
                                        {18, &removeFromList},
                                        {19, &expandClubSize},
                                        {20, &sellPlayerV2},
                                        {99, &playerInherit},
                                        {111, &preSellPlyaer},
                                    });
    return table;
}

}  // namespace

void ClubCommand::runTask(Message* message) { family().runTask(message); }

void ClubCommand::runTask(Message* message, Json::Value& parsed) { family().runTask(message, parsed); }

bool ClubCommand::registerHandler(int number, ReplyHandler handler) {
    return family().registerHandler(number, std::move(handler));
}

ReplyHandler ClubCommand::registeredHandler(int number) { return family().registeredHandler(number); }

void ClubCommand::getClubInfo(const std::string& body) { family().call(1, body); }
void ClubCommand::enchanceClubFacility(const std::string& body) { family().call(2, body); }
void ClubCommand::enchanceClubArena(const std::string& body) { family().call(3, body); }
void ClubCommand::getScout(const std::string& body) { family().call(4, body); }
void ClubCommand::singInFromList(const std::string& body) { family().call(7, body); }
void ClubCommand::useIqCard(const std::string& body) { family().call(8, body); }
void ClubCommand::playerAbroad(const std::string& body) { family().call(9, body); }
void ClubCommand::useAgeCard(const std::string& body) { family().call(10, body); }
void ClubCommand::sellPlayer(const std::string& body) { family().call(11, body); }
void ClubCommand::getTransferList(const std::string& body) { family().call(12, body); }
void ClubCommand::iqCardConfrim(const std::string& body) { family().call(15, body); }
void ClubCommand::getScoutTtl(const std::string& body) { family().call(16, body); }
void ClubCommand::removeFromList(const std::string& body) { family().call(18, body); }
void ClubCommand::expandClubSize(const std::string& body) { family().call(19, body); }
void ClubCommand::sellPlayerV2(const std::string& body) { family().call(20, body); }
void ClubCommand::playerInherit(const std::string& body) { family().call(99, body); }
void ClubCommand::preSellPlyaer(const std::string& body) { family().call(111, body); }
