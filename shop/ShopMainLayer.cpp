/*
 * Builds the shop tab page once with placeholder values, then fills in the club's values each time
 * the page is shown. The entry buttons share one guarded path to their pages, while the
 * action-point refill runs as a chain: checks and price, a question, the request, and the reply
 * that books the purchase. The chain reads `clubInfo` and keeps its daily count per account in the
 * user defaults. That count is written only after a successful reply, so a cancelled or failed
 * purchase does not raise the next price.
 */
#include "shop/ShopMainLayer.h"

#include <ctime>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/ReplyWait.h"
#include "Classes/Util/SoundUtils.h"
#include "Classes/Util/UtilTips.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "app/RuleTables.h"
#include "data/ConfigDao.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UserDefault.h"

namespace {

const hub::PageRegistration kRegistration(pages::kShopMainLayer,
                                          [](int) -> engine::Node* { return ShopMainLayer::create(); });

// "apBuyTimes_<uuid>" and "apBuyDays_<uuid>", whatever the length of the account id.
std::string accountKey(const char* prefix, const std::string& uuid) { return prefix + uuid; }

// A box with a positive width gives a centred label of that size, which suits values that change
// later. Without one the label is made from the text alone. Captions keep tag -1, because only the
// values are looked up again.
ui::Label* placedLabel(engine::Node* page, const std::string& text, float x, float y,
                       const engine::Color3B& colour, const engine::Size& box = engine::Size(),
                       int tag = -1) {
    ui::Label* label = box.width > 0 ? hub::boxLabel(text, 30, box, engine::TextHAlignment::Center, colour)
                                     : hub::textLabel(text, 30, colour);
    label->setPosition(Global::bhpz(x, y));
    page->addChild(label, 0, tag);
    return label;
}

}  // namespace

bool ShopMainLayer::init() {
    if (!ManageBaseLayer::init()) return false;
    setTouchEnabled(true);
    tabpage::addTitleBar(this, "title_shop.png");
    addChild(tabpage::backdrop(engine::Size(680, 800), Global::bhpz(20, 140), false));

    const engine::Color3B white(255, 255, 255);
    const engine::Color3B green(56, 167, 38);
    placedLabel(this, "VIP：", 100, 880, engine::Color3B(250, 202, 14));
    placedLabel(this, "未激活", 190, 880, white, engine::Size(160, 40), kVipTag);
    placedLabel(this, "骨龄卡：", 325, 880, white);
    placedLabel(this, "000", 395, 880, green, engine::Size(60, 40), kAgeTag);
    placedLabel(this, "张", 435, 880, white);
    placedLabel(this, "顿悟卡：", 540, 880, white);
    placedLabel(this, "000", 610, 880, green, engine::Size(60, 40), kIqTag);
    placedLabel(this, "张", 650, 880, white);

    // With `lowerLeft` the coordinates name the lower left corner of the button, as the two
    // picture buttons need. The handler is a member pointer, so one listener form serves the whole
    // page.
    auto place = [this](ui::Button* button, float x, float y, bool lowerLeft,
                        void (ShopMainLayer::*handler)(engine::Node*)) {
        if (lowerLeft) button->setAnchorPoint(engine::Point(0, 0));
        button->setPosition(Global::bhpz(x, y));
        button->addClickListener([this, handler](ui::Widget* sender) { (this->*handler)(sender); });
        addChild(button, 4);
    };
    place(tabpage::frameButton("球员留学"), 190, 780, false, &ShopMainLayer::abroad);
    place(tabpage::frameButton("球员置换"), 530, 780, false, &ShopMainLayer::replace);
    place(tabpage::frameButton("购买行动力"), 190, 650, false, &ShopMainLayer::buyAp);
    place(tabpage::frameButton("球员传承"), 530, 650, false, &ShopMainLayer::inherit);
    place(tabpage::pictureButton("bg_transfer_cash.jpg"), 30, 380, true, &ShopMainLayer::recharge);
    place(tabpage::pictureButton("bg_transfer_item.jpg"), 30, 160, true, &ShopMainLayer::item);

    // -1 means nothing shown yet. A first value of 0 therefore still counts as a change and
    // replaces the placeholder text.
    shownVipTtl_ = shownAgeCount_ = shownIqCount_ = -1;
    clicks_.reset();
    return true;
}

void ShopMainLayer::show(int previousTag) {
    ManageBaseLayer::show(previousTag);
    setBg(hub::kBgShop);
    setMenu(hub::kTabShop);
    shopInfoUpdate();
}

// Each label is touched only when its value differs from the one last shown, so repeated calls are
// cheap. The VIP time comes from `clubInfo`, the two card counts from the config store.
void ShopMainLayer::shopInfoUpdate() {
    const int vip = json::getInt(clubInfo, "vipttl");
    if (vip != shownVipTtl_) {
        shownVipTtl_ = vip;
        if (auto* label = dynamic_cast<ui::Label*>(getChildByTag(kVipTag))) {
            // `vipttl` is in seconds and the division drops the rest: 200000 gives 2 days left,
            // while 5000 gives 0 days and so the text for expiring today.
            const int days = vip / 86400;
            if (vip == 0) {
                label->setText("未激活");
                label->setColor(engine::Color3B(255, 69, 7));
            } else if (days > 0) {
                label->setText(tabpage::format("剩余%d天", days));
                label->setColor(engine::Color3B(56, 167, 38));
            } else {
                label->setText("今日到期");
                label->setColor(engine::Color3B(0, 0, 226));
            }
        }
    }
    const int age = ConfigDao::getIntForKey("age");
    if (age != shownAgeCount_) {
        shownAgeCount_ = age;
        if (auto* label = dynamic_cast<ui::Label*>(getChildByTag(kAgeTag)))
            label->setText(tabpage::format("%i", age));
    }
    const int iq = ConfigDao::getIntForKey("iq");
    if (iq != shownIqCount_) {
        shownIqCount_ = iq;
        if (auto* label = dynamic_cast<ui::Label*>(getChildByTag(kIqTag)))
            label->setText(tabpage::format("%i", iq));
    }
}

// Shared by the five page entries. A click that the gate refuses ends here, with neither sound nor
// page.
void ShopMainLayer::openPage(const hub::PageName& name, int tag) {
    if (!clicks_.accept()) return;
    SoundUtils::shareInstance()->clickEffect();
    // The lists keep the return code 400 that their init sets.
    tabpage::openHubPage(name, tag, hub::kShopPage, hub::kShopPage);
}

void ShopMainLayer::abroad(engine::Node*) { openPage(pages::kStudyAbroadLayer, hub::kStudyAbroadPage); }
void ShopMainLayer::replace(engine::Node*) { openPage(pages::kReplaceLayer, hub::kReplacePage); }
void ShopMainLayer::inherit(engine::Node*) { openPage(pages::kInheritLayer, hub::kInheritPage); }
void ShopMainLayer::recharge(engine::Node*) { openPage(pages::kRechargeLayer, hub::kRechargePage); }
void ShopMainLayer::item(engine::Node*) { openPage(pages::kBuyItemLayer, hub::kBuyItemPage); }

// `tm_yday` counts from 0, hence the + 1. Three digits are left for the day, so no two dates share
// a number: 1 February 2024 gives 2024 * 1000 + 31 + 1 = 2024032. A failed time conversion gives
// 0.
int ShopMainLayer::todayKey() {
    const time_t now = static_cast<time_t>(Global::timestamp());
    struct tm local {};
    if (!localtime_r(&now, &local)) return 0;
    return (local.tm_year + 1900) * 1000 + local.tm_yday + 1;
}

int ShopMainLayer::refillsToday(const std::string& uuid) {
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    // An account with no stored date reads 0, which matches no converted date, so its count starts
    // at 0.
    const int storedDay = defaults->getIntegerForKey(accountKey(kDaysPrefix, uuid), 0);
    // A date other than today's (an older day, a later one after the clock was set back, or the
    // bare day of the year that earlier versions stored) starts the count again.
    if (storedDay != todayKey()) return 0;
    const int count = defaults->getIntegerForKey(accountKey(kTimesPrefix, uuid), 0);
    return count < 0 ? 0 : count;
}

// The count excludes the refill being priced. Counts below `apRefillsAtBasePrice` pay the base
// price; once the limit is reached, only a club with VIP time left keeps it.
int ShopMainLayer::refillPrice(int boughtToday, int vipttl) {
    if (boughtToday < apRefillsAtBasePrice) return cashUseApRefill;
    return vipttl > 0 ? cashUseApRefill : cashUseApRefillLater;
}

// `onOk` may be null, and then no handler is set on the left button. If there is no tip to
// configure, the function ends quietly.
void ShopMainLayer::putUpTip(const std::string& text, bool withCancel, std::function<void()> onOk) {
    UtilTips* tip = tip_.put(text);
    if (!tip) return;
    if (!withCancel) tip->setHiddenButton(false);
    if (onOk) tip->setLeftButton("确定", std::move(onOk));
}

// The checks run from cheapest to most specific: full action points, then the price for today's
// count, then the coupons. Nothing is sent from here; the request waits for the OK of the
// question.
void ShopMainLayer::buyAp(engine::Node*) {
    if (!clicks_.accept()) return;
    SoundUtils::shareInstance()->clickEffect();
    if (json::getInt(clubInfo, "actionPoint") == json::getInt(clubInfo, "actionPointMax")) {
        putUpTip("您的行动力满格，无需购买。", false, nullptr);
        return;
    }
    const int count = refillsToday(ConfigDao::getStringForKey("uuid"));
    const int vip = json::getInt(clubInfo, "vipttl");
    const int price = refillPrice(count, vip);
    if (json::getInt(clubInfo, "cash") < price) {
        putUpTip("点券不足，立刻进入商城购买？", true, [this] { recharge4Ap(); });
        return;
    }
    // The price is recorded before the question is put, so the entry is there even when the player
    // cancels.
    status["buyApCash"] = price;
    // Coupons are stored in tenths of the shown amount, and the literal 0 after `%i` restores the
    // scale: a stored 5 reads as 50. The VIP wording appears only when VIP really lowers the
    // price, that is, once the base-price refills are used up.
    const char* question = count >= apRefillsAtBasePrice && vip > 0
                               ? "您是VIP，回满行动力只需%i0点券\n确认购买？"
                               : "回满行动力需要%i0点券\n确认购买？";
    putUpTip(tabpage::format(question, price), true, [this] { sendCmd(); });
}

// Opens the coupon shop without asking the click gate, unlike the page's own button for it.
void ShopMainLayer::recharge4Ap() {
    SoundUtils::shareInstance()->clickEffect();
    tip_.remove();
    tabpage::openHubPage(pages::kRechargeLayer, hub::kRechargePage, hub::kShopPage, hub::kShopPage);
}

// The request carries no body and no price. Its result arrives later in `receiveData`, after the
// question has been taken down.
void ShopMainLayer::sendCmd() {
    SoundUtils::shareInstance()->clickEffect();
    ReplyWait::ask(
        this, "a002", "", [this](int code) { receiveData(code); }, ReplyWait::oneSecond());
    tip_.remove();
}

// Books the refill on 0 and reports an error on 1; other codes change nothing and show nothing.
// The club's coupons and action points are not altered here.
void ShopMainLayer::receiveData(int code) {
    if (code == 0) {
        const std::string uuid = ConfigDao::getStringForKey("uuid");
        // The count is read again rather than carried over from `buyAp`, and before the date is
        // overwritten. A stored 2 from today becomes 3, but a 2 from yesterday becomes 1, even if
        // midnight passed while the question was open. Writing the date first would make the old
        // count look like today's.
        const int count = refillsToday(uuid);
        engine::UserDefault* defaults = engine::UserDefault::getInstance();
        defaults->setIntegerForKey(accountKey(kTimesPrefix, uuid), count + 1);
        defaults->setIntegerForKey(accountKey(kDaysPrefix, uuid), todayKey());
        // Both values are written out at once, so the count survives if the app is closed right
        // after the purchase.
        defaults->flush();
        putUpTip("购买成功，行动力已回满。", false, nullptr);
    } else if (code == 1) {
        putUpTip("系统异常！", false, nullptr);
    }
}
