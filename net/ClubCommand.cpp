#include "net/ClubCommand.h"

#include <cstdint>
#include <memory>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "app/RuleTables.h"
#include "data/CardDao.h"
#include "data/ConfigDao.h"
#include "data/TransferCardDao.h"
#include "net/Message.h"
#include "net/PlayerObject.h"
#include "net/ReplyEdits.h"
#include "platform/engine/Log.h"

namespace {

CommandFamily& family() {
    static CommandFamily table('s', {
                                        {1, &ClubCommand::getClubInfo},
                                        {2, &ClubCommand::enchanceClubFacility},
                                        {3, &ClubCommand::enchanceClubArena},
                                        {4, &ClubCommand::getScout},
                                        {7, &ClubCommand::singInFromList},
                                        {8, &ClubCommand::useIqCard},
                                        {9, &ClubCommand::playerAbroad},
                                        {10, &ClubCommand::useAgeCard},
                                        {11, &ClubCommand::sellPlayer},
                                        {12, &ClubCommand::getTransferList},
                                        {15, &ClubCommand::iqCardConfrim},
                                        {16, &ClubCommand::getScoutTtl},
                                        {18, &ClubCommand::removeFromList},
                                        {19, &ClubCommand::expandClubSize},
                                        {20, &ClubCommand::sellPlayerV2},
                                        {99, &ClubCommand::playerInherit},
                                        {111, &ClubCommand::preSellPlyaer},
                                    });
    return table;
}

bool installed(int number, const std::string& body) {
    return replyedit::runInstalled(family(), number, body);
}

// Scouted players stay on offer for 48 hours.
constexpr int kScoutOfferSeconds = 172800;
// A squad place costs 500 stored coupon units (5000 shown).
constexpr int kSquadPlaceCash = 500;
// Coupons (stored units) of a study-abroad trip by the number of trips made before it; from the
// tenth trip on every trip costs the last entry.
const int kAbroadCost[10] = {18, 28, 38, 50, 70, 120, 238, 358, 580, 880};

using CardPtr = std::unique_ptr<Card, void (*)(Card*)>;

// The stored card of a player, or null.
CardPtr findCard(const std::string& playerID) {
    CardPtr card(CardDao::getCardById(playerID), [](Card* c) { c->release(); });
    if (!card)
        engine::logf(engine::LogLevel::Warn, "reply for a player the squad does not hold: card left alone");
    return card;
}

// Replies that only hand their result code to the waiting screen.
void retOnly(const std::string& body, const char* code) {
    Json::Value reply;
    if (!replyedit::parse(body, code, reply)) return;
    RET[code] = json::getInt(reply, "ret");
}

// "s002" and "s003": the gold of the current level, then the level one up.
template <size_t N>
void upgrade(const std::string& body, const char* code, const int (&costs)[N], const char* levelKey) {
    Json::Value reply;
    if (!replyedit::parse(body, code, reply)) return;
    const int ret = json::getInt(reply, "ret");
    if (ret == 0) {
        // The level comes from the club record: one the table does not price (a confirmed raise
        // from the top level, a stray value) is priced at the nearest level it has.
        const int level = json::getInt(clubInfo, levelKey);
        replyedit::add(clubInfo, "money", -ruleAt(costs, level));
        replyedit::add(clubInfo, levelKey, 1);
        replyedit::saveClubInfo();
    }
    RET[code] = ret;
}

// A transfer offer from a player object, expiring at `ttl`, saved.
void saveOffer(const Json::Value& player, int ttl) {
    json::requireObject(player, "an offered player");
    TransferCard offer;
    playerobject::fillOffer(player, offer);
    offer.ttl = ttl;
    TransferCardDao::saveTransferCard(&offer);
}

// Now plus a number of seconds, kept within int.
int secondsFromNow(int seconds) {
    return replyedit::clampInt(static_cast<int64_t>(Global::timestamp()) + seconds);
}

// The trips made before the one a reply counts (its count includes it); 0 for a count below 1.
int earlierTrips(int count) { return count > 0 ? count - 1 : 0; }

}  // namespace

void ClubCommand::runTask(Message* message) { family().runTask(message); }

bool ClubCommand::registerHandler(int number, ReplyHandler handler) {
    return family().registerHandler(number, std::move(handler));
}

ReplyHandler ClubCommand::registeredHandler(int number) { return family().registeredHandler(number); }

void ClubCommand::getClubInfo(const std::string& body) {
    if (installed(1, body)) return;
    Json::Value reply;
    if (!replyedit::parse(body, "s001", reply)) return;
    if (!reply.isObject()) {
        // Only an object is a club record; anything else keeps the club as it was.
        engine::logf(engine::LogLevel::Warn, "reply s001 ignored: the club record is not an object");
        return;
    }
    clubInfo = reply;
    ConfigDao::setString("clubInfo", body);
    timestampFix =
        replyedit::clampInt(static_cast<int64_t>(Global::timestamp()) - json::getInt(clubInfo, "timestamp"));
    Json::Value relogin(Json::objectValue);
    relogin["uuid"] = json::getString(status, "uuid");
    relogin["uniqueCode"] = uniqueCode;
    relogin["groupid"] = DEFAULT_GROUPID;
    status["i005"] = json::write(relogin);
    RET["s001"] = 0;
}

void ClubCommand::enchanceClubFacility(const std::string& body) {
    if (installed(2, body)) return;
    upgrade(body, "s002", trainCost, "trainLevel");
}

void ClubCommand::enchanceClubArena(const std::string& body) {
    if (installed(3, body)) return;
    upgrade(body, "s003", groundCost, "arenaLevel");
}

void ClubCommand::getScout(const std::string& body) {
    if (installed(4, body)) return;
    Json::Value reply;
    if (!replyedit::parse(body, "s004", reply)) return;
    const int ret = json::getInt(reply, "ret");
    if (ret == 0) {
        const int ttl = secondsFromNow(kScoutOfferSeconds);
        const Json::Value& results = json::getArray(reply, "results");
        // Entries past this scout's count keep what an earlier scout left there.
        if (!status["scoutResult"].isArray()) status["scoutResult"] = Json::Value(Json::arrayValue);
        for (Json::ArrayIndex i = 0; i < results.size(); ++i) {
            saveOffer(results[i], ttl);
            status["scoutResult"][i] = json::getString(results[i], "pid");
        }
    }
    RET["s004"] = ret;
}

void ClubCommand::singInFromList(const std::string& body) {
    if (installed(7, body)) return;
    retOnly(body, "s007");
}

void ClubCommand::useIqCard(const std::string& body) {
    if (installed(8, body)) return;
    Json::Value reply;
    if (!replyedit::parse(body, "s008", reply)) return;
    const int ret = json::getInt(reply, "ret");
    if (ret == 0) {
        ConfigDao::setInt("iq", ConfigDao::getIntForKey("iq") - 1);
        const Json::Value& player = json::getObject(reply, "player");
        status["iqEnhancedDefenseQuality"] = json::getInt(player, "enhancedDefenseQuality");
        status["iqEnhancedOffenseQuality"] = json::getInt(player, "enhancedOffenseQuality");
    }
    RET["s008"] = ret;
}

void ClubCommand::playerAbroad(const std::string& body) {
    if (installed(9, body)) return;
    Json::Value reply;
    if (!replyedit::parse(body, "s009", reply)) return;
    const int ret = json::getInt(reply, "ret");
    if (ret != 0) {
        RET["s009"] = ret;
        return;
    }
    const Json::Value& player = json::getObject(reply, "player");
    if (player.empty()) return;  // a success without the player: the screen's wait times out
    // Every value is read before anything is written, so a mistyped one changes nothing.
    Card after;
    after.playerID = json::getString(player, "pid");
    after.playerName = json::getString(player, "pn");
    after.playerRealID = playerobject::realId(player);
    playerobject::fillValues(player, after);
    // The store writes every value but name, template number and head image, which stay as stored.
    if (findCard(after.playerID)) CardDao::updateCard(&after);
    // The reply's count includes this trip, so the earlier trips are one fewer; a count of 0 or
    // none is priced as the first trip.
    replyedit::add(clubInfo, "cash", -ruleAt(kAbroadCost, earlierTrips(after.abordTimesCount)));
    RET["s009"] = 0;
}

void ClubCommand::useAgeCard(const std::string& body) {
    if (installed(10, body)) return;
    Json::Value reply;
    if (!replyedit::parse(body, "s010", reply)) return;
    const int ret = json::getInt(reply, "ret");
    if (ret == 0) {
        const Json::Value& player = json::getObject(reply, "player");
        const std::string playerID = json::getString(player, "pid");
        const float sportLife = static_cast<float>(json::getDouble(player, "sl"));
        const int defense = json::getInt(player, "d");
        const int offense = json::getInt(player, "o");
        CardPtr card = findCard(playerID);
        if (card) {
            card->sportLife = sportLife;
            card->defense = defense;
            card->offense = offense;
        }
        // The server has used the card whether or not the player is stored here.
        ConfigDao::setInt("age", ConfigDao::getIntForKey("age") - 1);
        if (card) CardDao::updateCard(card.get());
    }
    RET["s010"] = ret;
}

void ClubCommand::sellPlayer(const std::string& body) {
    if (installed(11, body)) return;
    Json::Value reply;
    if (!replyedit::parse(body, "s011", reply)) return;
    const int ret = json::getInt(reply, "ret");
    if (ret == 0) {
        const int money = json::getInt(reply, "money");
        replyedit::add(clubInfo, "money", money);
        replyedit::saveClubInfo();
        status["sellCardMoney"] = money;
    }
    RET["s011"] = ret;
}

void ClubCommand::getTransferList(const std::string& body) {
    if (installed(12, body)) return;
    Json::Value reply;
    if (!replyedit::parse(body, "s012", reply)) return;
    // A list of another type stops here, before the offers are dropped; a missing one empties them.
    const Json::Value& list = json::getArray(reply, "transferList");
    TransferCardDao::deleteAll();
    for (const Json::Value& player : list) saveOffer(player, secondsFromNow(json::getInt(player, "ttl")));
    status["isTansferInit"] = true;
    RET["s012"] = 0;
}

void ClubCommand::iqCardConfrim(const std::string& body) {
    if (installed(15, body)) return;
    Json::Value reply;
    if (!replyedit::parse(body, "s015", reply)) return;
    const int ret = json::getInt(reply, "ret");
    if (ret == 0) {
        const std::string playerID = json::getString(reply, "pid");
        const int offenseQuality = json::getInt(status, "iqEnhancedOffenseQuality");
        const int defenseQuality = json::getInt(status, "iqEnhancedDefenseQuality");
        const int defense = json::getInt(reply, "d");
        const int offense = json::getInt(reply, "o");
        if (CardPtr card = findCard(playerID)) {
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
    RET["s015"] = ret;
}

void ClubCommand::getScoutTtl(const std::string& body) {
    if (installed(16, body)) return;
    Json::Value reply;
    if (!replyedit::parse(body, "s016", reply)) return;
    status["scoutTtl"] = secondsFromNow(json::getInt(reply, "ttl"));
    RET["s016"] = 0;
}

void ClubCommand::removeFromList(const std::string& body) {
    if (installed(18, body)) return;
    retOnly(body, "s018");
}

void ClubCommand::expandClubSize(const std::string& body) {
    if (installed(19, body)) return;
    Json::Value reply;
    if (!replyedit::parse(body, "s019", reply)) return;
    const int ret = json::getInt(reply, "ret");
    if (ret == 0) {
        replyedit::add(clubInfo, "maxTeamMemberCount", 1);
        replyedit::add(clubInfo, "cash", -kSquadPlaceCash);
        replyedit::saveClubInfo();
    }
    RET["s019"] = ret;
}

void ClubCommand::sellPlayerV2(const std::string& body) {
    if (installed(20, body)) return;
    Json::Value reply;
    if (!replyedit::parse(body, "s020", reply)) return;
    const int ret = json::getInt(reply, "ret");
    if (ret == 0) {
        const int money = json::getInt(reply, "money");
        const int honor = json::getInt(reply, "honor");
        replyedit::add(clubInfo, "money", money);
        replyedit::add(clubInfo, "h", honor);
        replyedit::saveClubInfo();
        status["sellCardMoney"] = money;
        status["sellCardHonor"] = honor;
    }
    RET["s020"] = ret;
}

void ClubCommand::playerInherit(const std::string& body) {
    if (installed(99, body)) return;
    Json::Value reply;
    if (!replyedit::parse(body, "s099", reply)) return;
    const int ret = json::getInt(reply, "ret");
    if (ret == 0) {
        const int xp = json::getInt(reply, "xp");
        status["xp"] = xp;
        if (CardPtr student = findCard(json::getString(status, "pid"))) {
            student->experience = replyedit::clampInt(static_cast<int64_t>(student->experience) + xp);
            CardDao::updateCard(student.get());
        }
    }
    RET["s099"] = ret;
}

void ClubCommand::preSellPlyaer(const std::string& body) {
    if (installed(111, body)) return;
    Json::Value reply;
    if (!replyedit::parse(body, "s111", reply)) return;
    const int ret = json::getInt(reply, "ret");
    if (ret == 0) {
        status["preSellCardMoney"] = json::getInt(reply, "money");
        status["preSellCardHonor"] = json::getInt(reply, "honor");
    }
    RET["s111"] = ret;
}
