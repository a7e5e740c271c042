/*
 * Sends out one of three scouts and shows what it brings back. A press stores the chosen level in
 * scoutLevel_; the local scout then goes straight to sendScout, while a paid one passes a coupon
 * check and a confirmation tip first. receiveScoutResult sorts the reply, and toScoutResult books
 * the price and puts the result overlay on the running scene. The page's touch stays off along
 * this path and is turned on again at each point where it breaks off. Beside this, a one-second
 * tick keeps the countdown of the local scout.
 */
#include "club/ClubScoutLayer.h"

#include <json/json.h>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/SoundUtils.h"
#include "Classes/Util/UtilTips.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "app/RuleTables.h"
#include "club/ClubParts.h"
#include "club/ClubScoutResultListLayer.h"
#include "club/ClubTransferCardLayer.h"
#include "data/ConfigDao.h"
#include "net/SocketManager.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

namespace {

const hub::PageRegistration kRegistration(pages::kClubScoutLayer,
                                          [](int) -> engine::Node* { return ClubScoutLayer::create(); });

constexpr const char* kTick = "scoutTtl";

// A left-aligned text box of 665 x 77 in the game font.
ui::Label* textBox(engine::Node* page, const std::string& text, float fontSize, const engine::Color3B& colour,
                   float x, float y) {
    ui::Label* label =
        hub::boxLabel(text, fontSize, engine::Size(665, 77), engine::TextHAlignment::Left, colour);
    clubparts::place(page, label, x, y);
    return label;
}

// clubInfo "cash" in stored units; a value that is not a number counts as none.
int storedCash() {
    try {
        return json::getInt(clubInfo, "cash");
    } catch (const json::TypeError&) {
        engine::log(engine::LogLevel::Warn, "scout page: clubInfo \"cash\" is not a number");
        return 0;
    }
}

}  // namespace

bool ClubScoutLayer::init() {
    if (!ManageBaseLayer::init()) return false;
    // The coupon shop this page may open does not set `nowLayer` itself; back sets 200.
    nowLayer = hub::kRechargePage;

    tabpage::addTitleBar(this, "title_scout.png", 600);
    addChild(tabpage::backdrop(engine::Size(690, 790), Global::bhpz(360, 540), true));

    struct Picture {
        const char* image;
        int tag;
        float y;
    };
    // One row per scout, from top to bottom. The tag selects the texts in the loop below and the
    // case in onClickClubScout, so a row with a new tag needs both.
    const Picture pictures[3] = {{"bg_club_scout_1.png", kLocalScout, 795},
                                 {"bg_club_scout_2.png", kOrdinaryScout, 543},
                                 {"bg_club_scout_3.png", kStarScout, 290}};
    const engine::Color3B cream(239, 241, 150), green(108, 255, 0), blue(10, 212, 255);
    for (const Picture& p : pictures) {
        ui::Button* picture = tabpage::pictureButton(p.image);
        picture->setPosition(Global::bhpz(360, p.y));
        addChild(picture, 0, p.tag);
        picture->addClickListener([this](ui::Widget* sender) { onClickClubScout(sender); });
        picture->addTouchEventListener([this](ui::Widget* sender, ui::TouchEventType type) {
            // coverImage_ is created after this loop, hence the null test. One sprite serves all
            // three pictures: it is moved to the pressed one before it is shown, so it does not
            // flash at its former place.
            if (!coverImage_) return;
            coverImage_->setPosition(sender->getPosition());
            if (type == ui::TouchEventType::Began) coverImage_->setVisible(true);
            if (type == ui::TouchEventType::Ended || type == ui::TouchEventType::Canceled)
                coverImage_->setVisible(false);
        });
        if (p.tag == kLocalScout) {
            textBox(this,
                    "非常努力的本地球探，偶尔也能发掘出有实力的球员。\n每次派出的球探都能够为你带回一名球员的"
                    "球探报告。",
                    25, cream, 370, 737);
        } else if (p.tag == kOrdinaryScout) {
            textBox(this, "普通球探", 25, green, 370, 490);
            // Prices are kept in the same unit as clubInfo "cash", and the literal 0 after %d
            // shows ten times that: a price of 12 reads as 120 coupons. Comparisons and charges
            // use the stored number, without the extra zero.
            textBox(this, tabpage::format("派遣需花费%d0点券", cashUseScoutOrdinary), 35, blue, 370, 458);
        } else {
            textBox(this, "星级球探，必定会带来一个紫色品质球员。", 25, green, 370, 235);
            textBox(this, tabpage::format("派遣需花费%d0点券", cashUseScoutStar), 35, blue, 370, 200);
        }
    }

    countdownLabel_ = hub::textLabel("", 25);
    countdownLabel_->setVisible(false);
    // Anchored at its right edge, so the text grows to the left and its end stays at 670 when the
    // number of digits changes.
    clubparts::placeAnchored(this, countdownLabel_, engine::Point(1, 0.5f), 670, 850);
    coverImage_ = engine::Sprite::create("btn_coverup.png");
    coverImage_->setScaleX(1.728f);
    coverImage_->setScaleY(1.55f);
    coverImage_->setVisible(false);
    clubparts::place(this, coverImage_, 360, 795);

    hideMenu();
    tabpage::addBackButton(this, kBackButton, [this](ui::Widget* sender) { onClickClubScout(sender); });

    // The label must exist before this, because updateTtl uses it without a null test. Both ways
    // of leaving the page stop the tick by the same name.
    schedule([this](float dt) { updateTtl(dt); }, kTick, 1.0f, engine::kRepeatForever, 0.5f);
    return true;
}

int ClubScoutLayer::secondsLeft() {
    try {
        // With a return time of 1000 and a clock at 940 this gives 60; from 1000 on it gives 0,
        // never a negative number.
        const long long left = static_cast<long long>(json::getInt(status, "scoutTtl")) - Global::timestamp();
        return left > 0 ? static_cast<int>(left) : 0;
    } catch (const json::TypeError&) {
        return 0;  // no time known yet (an empty text): the local scout is at home
    }
}

void ClubScoutLayer::updateTtl(float) {
    const int left = secondsLeft();
    if (left < 1) {
        countdownLabel_->setVisible(false);
        return;
    }
    // 3725 seconds become 1, 2 and 5, shown without leading zeros. The three fields are members
    // because showCooldownTip prints them as well; once the time is up they keep their last
    // values.
    hours_ = left / 3600;
    minutes_ = (left - hours_ * 3600) / 60;
    seconds_ = left % 60;
    countdownLabel_->setText(tabpage::format("下次可用：%d：%d：%d", hours_, minutes_, seconds_));
    countdownLabel_->setVisible(true);
}

void ClubScoutLayer::onClickClubScout(engine::Node* widget) {
    SoundUtils::shareInstance()->clickEffect();
    // Off until the step ends. The paths below turn it on again when a tip is cancelled, a request
    // fails or nothing is opened.
    setTouchEnabled(false);
    switch (widget->getTag()) {
        case kLocalScout:
            // The level is set before any tip or request, because the later steps take no
            // argument: sendScout, the price and the choice of overlay all read it from the
            // member.
            scoutLevel_ = 1;
            // Checked here to spare a request. The server can still refuse with code 3, which ends
            // in the same tip.
            if (secondsLeft() > 0) {
                showCooldownTip();
                setTouchEnabled(true);
            } else {
                sendScout();
            }
            return;
        case kOrdinaryScout:
            scoutLevel_ = 2;
            // Having exactly the price is enough: 12 in stock against a price of 12 goes on to the
            // confirmation.
            if (storedCash() < cashUseScoutOrdinary) {
                showShortageTip();
            } else {
                showConfirmation(tabpage::format(
                    "派遣此球探需花费%d0点券，将为您带回一份球员报告，确定派遣？", cashUseScoutOrdinary));
            }
            return;
        case kStarScout:
            scoutLevel_ = 3;
            if (storedCash() < cashUseScoutStar) {
                showShortageTip();
            } else {
                showConfirmation(tabpage::format(
                    "派遣此球探需花费%d0点券，将为您带回十一份球员报告，确定派遣？", cashUseScoutStar));
            }
            return;
        case kBackButton:
            back();
            return;
        default:
            setTouchEnabled(true);
            return;
    }
}

void ClubScoutLayer::showShortageTip() {
    // Touch stays off while the tip is up, so both buttons must lead to code that restores it or
    // leaves the page. Without a tip there is no button to do that, and it is turned on here.
    if (UtilTips* tip = tip_.put("点券不足，立刻前去购买？")) {
        tip->setLeftButton("确定", [this] { onClickToShop(); });
        tip->setRightButton("取消", [this] { closeTip(); });
    } else {
        setTouchEnabled(true);
    }
}

void ClubScoutLayer::showConfirmation(const std::string& text) {
    if (UtilTips* tip = tip_.put(text)) {
        // Confirming goes to the request with touch still off; only cancelling turns it on.
        tip->setLeftButton("确定", [this] { onClickToScout(); });
        tip->setRightButton("取消", [this] { closeTip(); });
    } else {
        setTouchEnabled(true);
    }
}

void ClubScoutLayer::showCooldownTip() {
    // The time of the last countdown tick (0：0：0 before the first).
    UtilTips::showTip(
        tabpage::format("本地球探正在回程路上，预计%d：%d：%d后返回。", hours_, minutes_, seconds_));
}

void ClubScoutLayer::closeTip() {
    tip_.remove();
    setTouchEnabled(true);
}

void ClubScoutLayer::onClickToScout() {
    // Removed before the request, so its button cannot be pressed again during the wait.
    tip_.remove();
    sendScout();
}

void ClubScoutLayer::sendScout() {
    Json::Value body(Json::objectValue);
    body["level"] = scoutLevel_;
    ReplyWait::Options options = ReplyWait::halfSecond();
    options.firstDelay = 0.5f;
    // When send reports false, the callback cannot be relied on to turn touch on, so it is done
    // here.
    if (!ReplyWait::send(
            this, {{"s004", json::write(body)}},
            [this](const ReplyWait::Result& result) { receiveScoutResult(result); }, options)) {
        setTouchEnabled(true);
    }
}

void ClubScoutLayer::receiveScoutResult(const ReplyWait::Result& result) {
    if (result.outcome != ReplyWait::Outcome::Answered) {
        // The wait gave up (its notice is shown); nothing was charged.
        setTouchEnabled(true);
        return;
    }
    // Only code 0 returns from inside the switch, with touch still off for the overlay. The other
    // codes show their tip, leave by break and reach the common line that turns touch on.
    switch (result.code("s004")) {
        case 0:
            toScoutResult();
            return;
        case 1:
            if (UtilTips* tip = tip_.put("点券不足，立刻前去购买？")) {
                tip->setLeftButton("确定", [this] { onClickToShop(); });
            }
            break;
        case 3:
            showCooldownTip();
            break;
        default:
            UtilTips::showTip(ReplyWait::kExceptionText);
            break;
    }
    setTouchEnabled(true);
}

void ClubScoutLayer::toScoutResult() {
    // Locked before the overlay is built; the failure branch below has to undo it.
    clubparts::setHubBarsTouchable(false);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Only the paid levels are charged: cash 50 and a price of 12 leave 38. The local scout leaves
    // clubInfo untouched.
    if (scoutLevel_ == 2 || scoutLevel_ == 3) {
        // The server has charged the scout; the club's copy follows, in memory and stored.
        clubInfo["cash"] = storedCash() - (scoutLevel_ == 2 ? cashUseScoutOrdinary : cashUseScoutStar);
        ConfigDao::setString("clubInfo", json::write(clubInfo));
    }
    if (scoutLevel_ == 1) {
        // The local scout's new return time comes in the background; the countdown picks it up.
        RET["s016"] = -1;
        SocketManager::getInstance()->sendMessage("", "s016");
    }
    engine::Node* result = nullptr;
    // Levels 1 and 2 both bring one player and share the viewer; only level 3 needs the list.
    if (scoutLevel_ == 3) {
        result = ClubScoutResultListLayer::create();
        if (result && scene) scene->addChild(result, clubparts::kOverlayZ, clubparts::kStarListTag);
    } else {
        ClubTransferCardLayer* viewer = ClubTransferCardLayer::create();
        if (viewer) {
            viewer->setMode(ClubTransferCardLayer::kModeScout);
            viewer->initCard();
            viewer->fromScoutLayer();
            if (scene) scene->addChild(viewer, clubparts::kOverlayZ, clubparts::kOfferViewerTag);
        }
        result = viewer;
    }
    // One test for two failures: null means the overlay was not created, and no parent means there
    // was no running scene to add it to.
    if (!result || !result->getParent()) {
        // No overlay could be put up: the page and the hub stay usable.
        engine::log(engine::LogLevel::Error, "scout page: the scout's result cannot be shown");
        clubparts::setHubBarsTouchable(true);
        setTouchEnabled(true);
        return;
    }
    setTouchEnabled(false);
}

void ClubScoutLayer::onClickToShop() {
    tip_.remove();
    const hub::PageName& shop = pages::kRechargeLayer;
    // Tested before anything global changes, so a missing shop leaves nowBg alone and the user on
    // this page.
    if (!hub::PageFactory::has(shop)) {
        hub::PageFactory::logMissing(shop);
        setTouchEnabled(true);
        return;
    }
    // Only the value: the shop's own `show` then moves no background.
    const int previousBg = nowBg;
    nowBg = hub::kBgShop;
    if (!tabpage::openHubPage(shop, hub::kRechargePage, hub::kClubScoutPage, hub::kClubScoutPage)) {
        // The shop did not open, so the stored background goes back to the one still on screen.
        nowBg = previousBg;
        setTouchEnabled(true);
        return;
    }
    // `nowLayer` keeps 405 from `init`; the shop's back builds a new scout page.
    unschedule(kTick);
    removeFromParent();
}

void ClubScoutLayer::back() {
    // The tick captures this page, so it is stopped before the page is removed.
    unschedule(kTick);
    // The club page's touch has been off since the click that led here, so it is turned on now,
    // provided the page was found.
    if (ManageBaseLayer* club = tabpage::backToTabPage(hub::kClubPage, hub::kClubScoutPage))
        club->setTouchEnabled(true);
    // Replaces the shop value that init put into nowLayer.
    nowLayer = hub::kClubPage;
    // Kept as the last statement, since removal may destroy this object and no member may be used
    // after it.
    removeFromParent();
}
