#include "net/PlayerObject.h"

#include <optional>

#include "app/JsonUtil.h"
#include "data/CardTemplateDao.h"
#include "data/NumberText.h"

namespace playerobject {
namespace {

// Name and description of a player by the name rule.
void nameOf(const Json::Value& player, int templateId, std::string& name, std::string& comment) {
    if (templateId == 0) {
        name = json::getString(player, "pn");
        comment = json::getString(player, "pc");
        return;
    }
    const std::optional<CardTemplate> preset = CardTemplateDao::getCardTemplateById(templateId);
    name = preset ? preset->name : std::string();
    comment = preset ? preset->comment : std::string();
}

// The numbers of the player's values, which a card and an offer share.
void fillNumbers(const Json::Value& player, PlayerValues& r) {
    r.playerLevel = json::getInt(player, "pl");
    r.offense = json::getInt(player, "o");
    r.defense = json::getInt(player, "d");
    r.offenseQuality = json::getInt(player, "oq");
    r.defenseQuality = json::getInt(player, "dq");
    r.playerClass = json::getInt(player, "c");
    r.position = json::getInt(player, "p");
    r.experience = json::getInt(player, "e");
    r.avtaorID = json::getInt(player, "a");
    r.sportLife = static_cast<float>(json::getDouble(player, "sl"));
    r.playerType = json::getInt(player, "pt");
}

// Id, template number and the name rule.
void fillIdentity(const Json::Value& player, PlayerValues& r) {
    r.playerID = json::getString(player, "pid");
    r.playerRealID = realId(player);
    nameOf(player, r.playerRealID, r.playerName, r.playerComment);
}

}  // namespace

int realId(const Json::Value& player) { return leadingInt(json::getString(player, "prid")); }

void fillValues(const Json::Value& player, Card& card) {
    fillNumbers(player, card);
    card.abordTimesCount = json::getInt(player, "atc");
    card.goalTimes = json::getInt(player, "gc");
    card.playedTimes = json::getInt(player, "pts");
}

void fillCard(const Json::Value& player, Card& card) {
    fillIdentity(player, card);
    fillValues(player, card);
}

void fillOffer(const Json::Value& player, TransferCard& offer) {
    fillIdentity(player, offer);
    fillNumbers(player, offer);
}

}  // namespace playerobject
