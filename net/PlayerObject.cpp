/*
 * Fills cards and transfer offers in memory from reply objects. Both go through the same helpers
 * for identity and numbers, which write to the part the two records share; only a card also gets
 * the counters. For a list, build one TemplateNames from it first and pass it to each fill, which
 * then makes no template query of its own.
 */
#include "net/PlayerObject.h"

#include <algorithm>
#include <optional>

#include "app/JsonUtil.h"
#include "data/CardTemplateDao.h"
#include "data/NumberText.h"

namespace playerobject {
namespace {

// Name and description of a player by the name rule.
void nameOf(const Json::Value& player, int templateId, const TemplateNames* names, std::string& name,
            std::string& comment) {
    if (templateId == 0) {
        name = json::getString(player, "pn");
        comment = json::getString(player, "pc");
        return;
    }
    // A given table is final: an id it lacks yields empty texts, with no fallback to a single
    // query.
    if (names) {
        const CardTemplate* preset = names->find(templateId);
        name = preset ? preset->name : std::string();
        comment = preset ? preset->comment : std::string();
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
    r.sportLife = json::getFloat(player, "sl");
    r.playerType = json::getInt(player, "pt");
}

// Id, template number and the name rule.
void fillIdentity(const Json::Value& player, PlayerValues& r, const TemplateNames* names) {
    r.playerID = json::getString(player, "pid");
    // Must be set before the next line, which picks the source of the name by this number.
    r.playerRealID = realId(player);
    nameOf(player, r.playerRealID, names, r.playerName, r.playerComment);
}

}  // namespace

TemplateNames::TemplateNames(const Json::Value& players) {
    if (!players.isArray()) return;
    bool any = false;
    int first = 0;
    int last = 0;
    for (const Json::Value& player : players) {
        if (!player.isObject()) continue;
        const Json::Value* prid = player.find("prid", "prid" + 4);
        // The type is tested here because a strict read would throw and lose the names of the
        // whole list over one bad element.
        if (!prid || !prid->isString()) continue;
        const int id = leadingInt(json::asString(*prid));
        if (id == 0) continue;
        // Until any is set, first and last hold no real id; without the flag the initial 0 would
        // remain the minimum. Ids 7, 3, 9 move the range from 7..7 to 3..7 to 3..9.
        first = any ? std::min(first, id) : id;
        last = any ? std::max(last, id) : id;
        any = true;
    }
    // One range query covers the ids found, and may also load templates lying between them. With
    // no usable id the map stays empty and nothing is queried.
    if (any) templates_ = CardTemplateDao::getCardTemplatesBetween(first, last);
}

const CardTemplate* TemplateNames::find(int id) const {
    auto found = templates_.find(id);
    // The pointer refers into templates_, so it is valid only while this object lives.
    return found == templates_.end() ? nullptr : &found->second;
}

bool hasId(const Json::Value& player) {
    if (!player.isObject()) return false;
    const Json::Value* pid = player.find("pid", "pid" + 3);
    return pid && pid->isString() && !json::asString(*pid).empty();
}

int realId(const Json::Value& player) { return leadingInt(json::getString(player, "prid")); }

void fillValues(const Json::Value& player, Card& card) {
    fillNumbers(player, card);
    card.abordTimesCount = json::getInt(player, "atc");
    card.goalTimes = json::getInt(player, "gc");
    card.playedTimes = json::getInt(player, "pts");
}

void fillCard(const Json::Value& player, Card& card, const TemplateNames* names) {
    fillIdentity(player, card, names);
    fillValues(player, card);
}

void fillOffer(const Json::Value& player, TransferCard& offer, const TemplateNames* names) {
    fillIdentity(player, offer, names);
    fillNumbers(player, offer);
}

}  // namespace playerobject
