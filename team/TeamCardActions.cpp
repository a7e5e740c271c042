// The card view's three actions on the player it shows: the sale (price "s111", then "s020"), the
// insight card (preview "s008", then "s015") and the bone-age card ("s010"), and the way to the
// item shop when a card is lacking.
#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/ReplyWait.h"
#include "Classes/Util/UtilTips.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/CardDao.h"
#include "data/ConfigDao.h"
#include "platform/engine/Log.h"
#include "team/TeamCardLayer.h"
#include "team/TeamPlayerListLayer.h"

namespace {

// A sale needs more players than this in the card table.
constexpr int kFewestToSell = 16;
constexpr int kItemShopReturn = 305;

constexpr const char* kNoPlayer = "售出球员失败，指定球员不存在。";
constexpr const char* kIqNoPlayer = "使用顿悟卡失败，指定球员不存在。";
constexpr const char* kAgeNoPlayer = "使用骨龄卡失败，指定球员不存在。";
constexpr const char* kIqShortage = "顿悟卡不足，无法使用。现在购买？";
constexpr const char* kAgeShortage = "骨龄卡不足，无法使用。现在购买？";
constexpr const char* kFault = "系统异常！";

CardRef storedCard(const std::string& playerID) { return CardDao::getCardById(playerID); }

}  // namespace

namespace teamcard {

// What the two item cards share in their first step: the count under their key, the offer (a
// pattern of the count) and the shortage.
struct ItemCard {
    // The config key is read afresh on each use, so the offer shows the count of that moment.
    const char* countKey;
    const char* offer;
    const char* shortage;
};

}  // namespace teamcard

namespace {

using teamcard::ItemCard;

const ItemCard kInsightCard{"iq", "使用顿悟卡能重置球员的攻防素质，您还有%d张顿悟卡，确定使用？",
                            kIqShortage};
const ItemCard kBoneAgeCard{"age", "使用骨龄卡能增加球员的运动生涯，您还有%d张骨龄卡，确定使用？",
                            kAgeShortage};

}  // namespace

// Sends nothing when no card is shown. The member pointer lets each action name its own reply
// handler while the body and the waiting stay the same for all.
void TeamCardLayer::request(const char* code, void (TeamCardLayer::*received)(int)) {
    Card* card = current();
    if (!card) return;
    Json::Value body(Json::objectValue);
    body["pid"] = card->playerID;
    const std::string name = code;
    // The lambda's int `code` is the result of the reply and hides the request code of the outer
    // function.
    ReplyWait::ask(
        this, name, json::write(body), [this, received](int code) { (this->*received)(code); },
        ReplyWait::halfSecond());
}

void TeamCardLayer::showShortage(const char* text) {
    // put can return null, in which case there is no tip to give a button to.
    if (UtilTips* tip = tip_.put(text)) tip->setLeftButton("确定", [this] { onClickToShop(); });
}

// Only decides which tip to show; no request leaves before the player presses the left button.
// With a count of 2 the offer is shown with 2 filled in, with 0 the shortage tip leads to the
// shop.
void TeamCardLayer::offerItemCard(const ItemCard& item, void (TeamCardLayer::*confirmed)()) {
    const int count = ConfigDao::getIntForKey(item.countKey);
    if (count < 1) {
        showShortage(item.shortage);
        return;
    }
    UtilTips* tip = tip_.put(teampage::format(item.offer, count));
    if (tip) tip->setLeftButton("确定", [this, confirmed] { (this->*confirmed)(); });
}

// The reply handlers call this first and go on only when it returns true. True also promises that
// current() is not null, which is why they use the card without checking it again.
bool TeamCardLayer::granted(int code, const char* noPlayer, const char* shortage) {
    if (code == 1) {
        UtilTips::showTip(noPlayer);
        return false;
    }
    // Actions that pass no shortage text, such as the sale, let code 3 fall through to the general
    // fault below.
    if (code == 3 && shortage) {
        showShortage(shortage);
        return false;
    }
    if (code != 0 || !current()) {
        UtilTips::showTip(kFault);
        return false;
    }
    return true;
}

// --- sale --------------------------------------------------------------------------------------------

void TeamCardLayer::sell() {
    Card* card = current();
    if (!card) return;
    // The starter test comes first, so a starter in a small squad gets the starter message. With
    // 16 cards the sale is refused, with 17 it goes on.
    if (CardDao::isStartPlayer(card->playerID, ConfigDao::getStringForKey("crew"))) {
        UtilTips::showTip("售出球员失败，该球员是先发球员，不能售出。");
    } else if (CardDao::getCardCount() > kFewestToSell) {
        request("s111", &TeamCardLayer::receivePreSellCard);
    } else {
        UtilTips::showTip("球队球员过少，不能出售球员。");
    }
}

void TeamCardLayer::receivePreSellCard(int code) {
    // This first reply only brings the price; the card stays in the list and in the table until
    // receiveSellCard.
    if (!granted(code, kNoPlayer)) return;
    Card* card = current();
    UtilTips* tip = tip_.put(
        teampage::format("售出球员＜%s＞将获得%d金币,%d荣耀点数，确认售出？", card->playerName.c_str(),
                         json::getInt(status, "preSellCardMoney"), json::getInt(status, "preSellCardHonor")));
    if (!tip) return;
    // While it is up no other notice shows.
    tip->setTag(hub::kNoticeTag);
    // The sale request is sent only from this button.
    tip->setLeftButton("确定", [this] { onClickToSell(); });
}

void TeamCardLayer::onClickToSell() {
    // The confirmation goes before the request is sent, so it cannot be pressed a second time
    // while the reply is awaited.
    tip_.remove();
    request("s020", &TeamCardLayer::receiveSellCard);
}

void TeamCardLayer::receiveSellCard(int code) {
    if (!granted(code, kNoPlayer)) return;
    Card* card = current();
    // The id is read from the record before the erase below, which drops this list's hold on it;
    // `card` must not be used after that.
    CardDao::deleteCardById(card->playerID.c_str());
    cards.erase(cards.begin() + index);
    // The next player moves into the freed place. Selling the last of five (index 4) leaves four,
    // so index becomes 3; selling the only one gives -1, and initCard then closes the view.
    if (index >= static_cast<int>(cards.size())) index = static_cast<int>(cards.size()) - 1;
    const std::string text =
        teampage::format("售出球员成功，获得%d金币、%d荣耀点数。", json::getInt(status, "sellCardMoney"),
                         json::getInt(status, "sellCardHonor"));
    // The result text is already built at this point, because initCard may close the view. The
    // animate flag is left as it was, so the next card appears in the mode used last.
    initCard();
    UtilTips::showTip(text);
}

// --- insight card ------------------------------------------------------------------------------------

void TeamCardLayer::useIqCard() { offerItemCard(kInsightCard, &TeamCardLayer::onClickToUseIqCard); }

void TeamCardLayer::onClickToUseIqCard() {
    tip_.remove();
    request("s008", &TeamCardLayer::receiveUseIqCard);
}

// Shows old and new qualities side by side, for example 60=>72, without writing to the card. The
// record changes only in receiveConfirmIqCard, after the second request.
void TeamCardLayer::receiveUseIqCard(int code) {
    if (!granted(code, kIqNoPlayer, kIqShortage)) return;
    Card* card = current();
    // The card is spent now: Cancel keeps the old qualities and shows one card less.
    const std::string text = teampage::format("攻击素质：%1$d=>%2$d", card->offenseQuality,
                                              json::getInt(status, "iqEnhancedOffenseQuality")) +
                             "\n" +
                             teampage::format("防御素质：%1$d=>%2$d", card->defenseQuality,
                                              json::getInt(status, "iqEnhancedDefenseQuality")) +
                             "\n确定重置？";
    UtilTips* tip = tip_.put(text);
    if (!tip) return;
    tip->setLeftButton("确定", [this] { onClickToConfirmIqCard(); });
    // Cancel sends nothing; it redraws the card from the unchanged record and reads the badge
    // counts again.
    tip->setRightButton("取消", [this] { updateCardInfo(); });
}

void TeamCardLayer::onClickToConfirmIqCard() {
    tip_.remove();
    request("s015", &TeamCardLayer::receiveConfirmIqCard);
}

void TeamCardLayer::receiveConfirmIqCard(int code) {
    if (!granted(code, kIqNoPlayer)) return;
    Card* card = current();
    // The new values come from the card table, not from the reply. They are copied field by field
    // into the record shared with the list page; if the table has no such card, the old values
    // stay.
    if (CardRef stored = storedCard(card->playerID)) {
        card->offense = stored->offense;
        card->defense = stored->defense;
        card->offenseQuality = stored->offenseQuality;
        card->defenseQuality = stored->defenseQuality;
    }
    UtilTips* tip = tip_.put("球员攻防素质重置成功。");
    if (!tip) return;
    tip->setHiddenButton(false);
    // The labels behind the tip still show the old numbers; they roll to the new ones once this
    // button calls updateCardInfo.
    tip->setLeftButton("确定", [this] { updateCardInfo(); });
}

// --- bone-age card -----------------------------------------------------------------------------------

void TeamCardLayer::useAgeCard() { offerItemCard(kBoneAgeCard, &TeamCardLayer::onClickToUseAgeCard); }

void TeamCardLayer::onClickToUseAgeCard() {
    tip_.remove();
    request("s010", &TeamCardLayer::receiveUseAgeCard);
}

void TeamCardLayer::receiveUseAgeCard(int code) {
    // Unlike the insight card there is no preview step: a granted reply means the change is final,
    // and the record is brought up to date at once.
    if (!granted(code, kAgeNoPlayer, kAgeShortage)) return;
    Card* card = current();
    if (CardRef stored = storedCard(card->playerID)) {
        // Attack and defence are copied along with the career value; the two qualities are not
        // touched by this card.
        card->sportLife = stored->sportLife;
        card->defense = stored->defense;
        card->offense = stored->offense;
    }
    UtilTips* tip = tip_.put("使用骨龄卡成功，球员运动生涯得到延长。");
    if (!tip) return;
    tip->setLeftButton("确定", [this] { updateCardInfo(); });
    // Both buttons do the same refresh, since nothing is left to cancel.
    tip->setRightButton("取消", [this] { updateCardInfo(); });
}

// --- item shop ---------------------------------------------------------------------------------------

void TeamCardLayer::onClickToShop() {
    tip_.remove();
    // The factory is asked before any page state changes, so without a shop page the card view and
    // the list stay open and usable.
    if (!hub::PageFactory::has(pages::kBuyItemLayer)) {
        hub::PageFactory::logMissing(pages::kBuyItemLayer);
        return;
    }
    // The item shop comes back (code 305) with a new list page; the tab bar and the top-bar area
    // keep their touch off until that list page goes back.
    const int background = nowBg;
    // The old values are kept because the two are switched before the page is opened; a failed
    // open puts them back and leaves both pages in place.
    const int page = nowLayer;
    nowBg = hub::kBgShop;
    nowLayer = hub::kTeamPage;
    if (!tabpage::openHubPage(pages::kBuyItemLayer, hub::kBuyItemPage, hub::kShopPage, kItemShopReturn)) {
        nowBg = background;
        nowLayer = page;
        return;
    }
    // The list page is closed only after the shop has opened. This view goes last, so that nothing
    // of it is used after its own close.
    if (engine::Node* list = teampage::hubChild(TeamPlayerListLayer::kTag)) teampage::closePage(list);
    teampage::closePage(this);
}
