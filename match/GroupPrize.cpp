/*
 * Looks up exchange prizes in the shared status JSON and words them for display. prizeAt checks an
 * entry and copies it into a Prize, whose type then selects the row text, the icon and the success
 * message. The meaning of the amount depends on the type: a player class for 0, a card id for 1
 * and a quantity for the rest.
 */
#include "match/GroupPrize.h"

#include <json/json.h>

#include "app/Global.h"
#include "data/CardTemplateDao.h"
#include "match/MatchupParts.h"

namespace groupprize {
namespace {

// A member as an int: false for one that is present and not a number (a missing or null one reads 0).
bool member(const Json::Value& entry, const char* key, int& out) {
    // Cleared first, so a missing or null member counts as 0 and still succeeds.
    out = 0;
    if (!entry.isMember(key) || entry[key].isNull()) return true;
    if (!matchparts::isNumber(entry[key])) return false;
    out = matchparts::toInt(entry[key]);
    return true;
}

}  // namespace

// Returns a prize marked present only when the key is in range and the entry is an object whose
// three members are readable. Every other case gives a default Prize, so callers have to test
// `present`.
Prize prizeAt(int key) {
    Prize prize;
    if (key < kFirst || key > kLast) return prize;
    const Json::Value& shared = status;  // read only: no member is made
    if (!shared.isObject()) return prize;
    const Json::Value& prizes = shared["groupExchangeInfo"];
    const std::string name = std::to_string(key);
    if (!prizes.isObject() || !prizes.isMember(name)) return prize;
    const Json::Value& entry = prizes[name];
    if (!entry.isObject()) return prize;
    if (!member(entry, "c", prize.cost) || !member(entry, "t", prize.type) ||
        !member(entry, "n", prize.amount))
        return Prize();
    prize.present = true;
    return prize;
}

// The same range as the cases in rowText, iconFrame and successText; a new type has to be added to
// all four.
bool knownType(int type) { return type >= 0 && type <= 6; }

// Classes 3 to 5 share one word, as do 6 to 8. Outside 1 to 9 the word is empty, and a type 0 row
// then ends after "随机".
std::string classWord(int playerClass) {
    switch (playerClass) {
        case 1:
            return "业余球员";
        case 2:
            return "普通球员";
        case 3:
        case 4:
        case 5:
            return "实力球员";
        case 6:
        case 7:
        case 8:
            return "明星球员";
        case 9:
            return "史诗球员";
        default:
            return "";
    }
}

std::string rowText(const Prize& prize) {
    using matchparts::format;
    switch (prize.type) {
        case 0:
            return format("%s: %s%s", "球员卡", "随机", classWord(prize.amount).c_str());
        case 1:
            // The name's temporary string lives until the full expression ends, so the pointer
            // from c_str() stays valid during the call.
            return format("%s: %s", "球员卡", CardTemplateDao::getCardNameById(prize.amount).c_str());
        case 2:
            return format("%s: %d%s", "骨龄卡", prize.amount, "张");
        case 3:
            return format("%s: %d%s", "顿悟卡", prize.amount, "张");
        case 4:
            return format("%s: %d", "金币", prize.amount);
        case 5:
            // The unit text begins with a literal zero, so the number shown is ten times the
            // amount: 5 reads "50点券".
            return format("%d%s", prize.amount, "0点券");
        case 6:
            return format("%s: %d%s", "VIP", prize.amount, "天");
        default:
            return "";
    }
}

std::string iconFrame(int type) {
    switch (type) {
        case 0:
            return "icon_random_player.png";
        case 1:
            return "icon_player.png";
        case 2:
            return "icon_age.png";
        case 3:
            return "icon_iq.png";
        case 4:
            return "icon_money.png";
        case 5:
            return "icon_cash.png";
        case 6:
            return "icon_cash_vip.png";
        default:
            return "";
    }
}

std::string honourLine(int honour) { return matchparts::format("%s: %d", "当前荣耀点数", honour); }

// For types 0 and 1 the name shown comes from `message`, not from the prize; the other known types
// use the amount. An absent prize or an unknown type falls back to the honour line, the only use
// of `honour`.
std::string successText(const Prize& prize, const std::string& message, int honour) {
    using matchparts::format;
    const char* done = "您已成功兑换";
    if (!prize.present) return honourLine(honour);
    switch (prize.type) {
        case 0:
        case 1:
            return format("%s%s: %s%s", done, "球员卡", message.c_str(), "已加入到转会名单中！");
        case 2:
            return format("%s%s: %d%s", done, "骨龄卡", prize.amount, "张");
        case 3:
            return format("%s%s: %d%s", done, "顿悟卡", prize.amount, "张");
        case 4:
            return format("%s%s: %d", done, "金币", prize.amount);
        case 5:
            // Shows ten times the amount, as rowText does, so both texts have to change together.
            return format("%s%d%s", done, prize.amount, "0点券");
        case 6:
            return format("%s%s: %d%s", done, "VIP", prize.amount, "天");
        default:
            return honourLine(honour);
    }
}

}  // namespace groupprize
