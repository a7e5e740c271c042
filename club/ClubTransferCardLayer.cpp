/*
 * Displays one transfer offer as a card and carries out signing, giving up, browsing and closing
 * for it. `mode_` decides the course: list mode walks through `items_` by `index_`, while scout
 * mode looks up a single offer from the status data. `initCard` turns either source into
 * `current_`, which the sign and give-up paths work on and whose absence they treat as nothing to
 * do. Server answers end in `putResultTip`, whose button goes on to the next offer or closes,
 * depending on the mode. In list mode the opener sets the mode and the requested id, then calls
 * `initResouse` and `initCard` in that order.
 */
#include "club/ClubTransferCardLayer.h"

#include <algorithm>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/SoundUtils.h"
#include "Classes/Util/UtilTips.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "club/ClubParts.h"
#include "club/ClubTransferListLayer.h"
#include "data/CardDao.h"
#include "data/TransferCardDao.h"
#include "net/SocketManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/ui/ImageView.h"

namespace {

constexpr const char* kCardAction = "cardAction";

// A missing value and an empty string both count as empty; a number, even 0, does not.
bool scoutTtlEmpty() {
    const Json::Value& ttl = status["scoutTtl"];
    return ttl.isNull() || (ttl.isString() && ttl.asString().empty());
}

// The first scouted player's id (status "scoutResult"[0]), or "" when there is none.
std::string firstScouted() {
    const Json::Value& ids = status["scoutResult"];
    // The type is tested before the element is read, and an id that isn't a string is treated like
    // no id. The unsigned literal selects the array index overload, since a plain 0 could also be
    // taken for a null string pointer.
    if (!ids.isArray() || ids.empty() || !ids[0u].isString()) return "";
    return ids[0u].asString();
}

// The fallback of 0 makes `sign` see a full squad, because any card count is at least 0; signing
// is then refused without a request.
int maxSquad() {
    try {
        return json::getInt(clubInfo, "maxTeamMemberCount");
    } catch (const json::TypeError&) {
        engine::log(engine::LogLevel::Warn, "offer viewer: clubInfo \"maxTeamMemberCount\" is not a number");
        return 0;
    }
}

// "left" gives btn_arrow_left.png and, while pressed, btn_arrow_left_click.png.
ui::Button* arrow(const char* side) {
    const std::string normal = std::string("btn_arrow_") + side + ".png";
    const std::string pressed = std::string("btn_arrow_") + side + "_click.png";
    return ui::Button::create(normal, pressed, "", ui::TextureResType::Plist);
}

}  // namespace

// Prepares the widgets without choosing an offer: the opener sets the mode on the finished object,
// so filling the card has to wait for `initCard`.
bool ClubTransferCardLayer::init() {
    if (!ManageBaseLayer::init()) return false;
    // An overlay over the whole window, not a page sliding in.
    setPosition(engine::Point(0, 0));
    setContentSize(engine::Director::getInstance()->getWinSize());
    if (scoutTtlEmpty()) SocketManager::getInstance()->sendMessage("", "s016");
    clickGate_.reset();
    build();
    return true;
}

void ClubTransferCardLayer::build() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // The opaque backdrop takes every touch the card's buttons leave.
    ui::Layout* backdrop =
        ui::Layout::createColorPanel(engine::Color4B(0, 0, 0, 255), engine::Size(720, 1200));
    backdrop->setAnchorPoint(engine::Point(0.5f, 0.5f));
    backdrop->setTouchEnabled(true);
    clubparts::place(this, backdrop, 360, 600);

    cardPanel_ = ui::Layout::create();
    cardPanel_->setContentSize(window);
    cardPanel_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    clubparts::place(this, cardPanel_, 360, 600, 3);

    engine::Sprite* background = engine::Sprite::create("transfer_card_bg.jpg");
    background->setPosition(Global::bhpz(360, 600));
    cardPanel_->addChild(background, 5, kCardBackground);
    // The class colour shows as a thin border: the black backing at the same centre is 255 wide
    // against 260, which leaves 2.5 on each side.
    classFrame_ = ui::Layout::createColorPanel(engine::Color4B(255, 255, 255, 255), engine::Size(260, 260));
    classFrame_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    clubparts::place(cardPanel_, classFrame_, 223, 900, 11);
    ui::Layout* headBacking =
        ui::Layout::createColorPanel(engine::Color4B(0, 0, 0, 255), engine::Size(255, 255));
    headBacking->setAnchorPoint(engine::Point(0.5f, 0.5f));
    clubparts::place(cardPanel_, headBacking, 223, 900, 12);
    // An empty placeholder. `initCard` finds it by its tag and puts the offer's portrait in its
    // place.
    ui::ImageView* head = ui::ImageView::create();
    head->setScale(1.44f);
    head->setPosition(Global::bhpz(223, 900));
    cardPanel_->addChild(head, 13, kHead);

    // Captions are centred on their points here, while bars and numbers start at their x and are
    // centred in height, hence bar heights that differ from the captions' by 5.
    OfferDetailsPlaces places;
    places.name = engine::Point(360, 1115);
    places.detailAnchor = engine::Point(0, 0);
    places.detailX = 400;
    places.detailFirstY = 987;
    places.detailStep = 43;
    places.captionAnchor = engine::Point(0.5f, 0.5f);
    places.attackCaption = engine::Point(125, 710);
    places.defenceCaption = engine::Point(125, 655);
    places.barAnchor = engine::Point(0, 0.5f);
    places.attackBarY = 705;
    places.defenceBarY = 650;
    places.barScaleX = 0.6f;
    places.valueAnchor = engine::Point(0, 0.5f);
    places.attackValue = engine::Point(560, 710);
    places.defenceValue = engine::Point(560, 655);
    places.commentSize = engine::Size(580, 300);
    places.commentAnchor = engine::Point(0.5f, 0.5f);
    places.commentAt = engine::Point(360, 440);
    details_.build(cardPanel_, places, 11);

    timeLeft_ = hub::textLabel("", 25);
    // Hidden until the list branch of `initCard` fills it; scout mode leaves it hidden.
    timeLeft_->setVisible(false);
    clubparts::place(cardPanel_, timeLeft_, 360, 1085, 11);

    auto clicked = [this](ui::Widget* sender) { onClickTransferCard(sender); };
    // Sets up one button and returns it. It borrows `clicked` by reference, so it must not be kept
    // beyond `build`.
    auto button = [this, &clicked](ui::Button* b, int tag, float x, float y, bool shown) {
        b->setPosition(Global::bhpz(x, y));
        b->setVisible(shown);
        b->addClickListener(clicked);
        cardPanel_->addChild(b, 11, tag);
        return b;
    };
    // The arrows and the close button start hidden and are shown by `initCard` in list mode. The
    // sign and back buttons serve both modes.
    leftArrow_ = button(arrow("left"), kLeftArrow, 90, 75, false);
    rightArrow_ = button(arrow("right"), kRightArrow, 630, 75, false);
    closeButton_ = button(hub::pageButton("red", "关闭", 35), kCloseButton, 360, 75, false);
    signButton_ = button(hub::pageButton("yellow", "签入球队", 35), kSignButton, 180, 120, true);
    backButton_ = button(hub::pageButton("green", "返回", 35), kBackButton, 540, 120, true);
}

// Gives null when the panel doesn't exist, no child has the tag, or the child is not a button, as
// with `kHead`.
ui::Button* ClubTransferCardLayer::getButton(int tag) const {
    return cardPanel_ ? dynamic_cast<ui::Button*>(cardPanel_->getChildByTag(tag)) : nullptr;
}

// Reads the stored offers anew and takes the first one with the requested id, so `setRequestedId`
// must come before it.
void ClubTransferCardLayer::initResouse() {
    items_ = TransferCardDao::getAllCards();
    index_ = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i]->playerID == requestedId_) {
            index_ = static_cast<int>(i);
            break;
        }
    }
}

// Chooses `current_` for the mode and redraws the card from it. It runs again after each arrow
// step and after a signing or removal in list mode, so it sets button visibility afresh instead of
// relying on the previous state.
void ClubTransferCardLayer::initCard() {
    if (mode_ == kModeList) {
        rightArrow_->setVisible(true);
        leftArrow_->setVisible(true);
        closeButton_->setVisible(true);
        const int size = static_cast<int>(items_.size());
        // Reached with an empty list, where `dropFromItems` leaves the index at -1. `current_` is
        // cleared, which turns sign and give-up into no-ops; the card keeps what it last showed.
        if (index_ < 0 || index_ >= size) {
            current_.reset();
            return;
        }
        current_ = items_[static_cast<size_t>(index_)];
        details_.name->setPosition(Global::bhpz(360, 1130));
        // The hours are worked out when the card is filled and don't count down while it stays
        // open.
        timeLeft_->setText("距转会窗口关闭：" + std::to_string(clubparts::hoursLeft(*current_)) + "小时");
        timeLeft_->setVisible(true);
        // Raises the two buttons from 120 to 170, above the arrows and the close button at 75.
        signButton_->setPosition(Global::bhpz(180, 170));
        backButton_->setPosition(Global::bhpz(540, 170));
        backButton_->setTitleText("放弃");
        // Hides the arrow that has nowhere to go. With three offers, index 0 hides the left one,
        // index 2 hides the right one, and index 1 keeps both as set above.
        if (size == 1) {
            leftArrow_->setVisible(false);
            rightArrow_->setVisible(false);
        } else if (index_ == 0) {
            leftArrow_->setVisible(false);
            rightArrow_->setVisible(true);
        } else if (index_ >= size - 1) {
            leftArrow_->setVisible(true);
            rightArrow_->setVisible(false);
        }
    } else {
        backButton_->setTitleText("返回");
        current_ = TransferCardDao::getTransferCardById(firstScouted());
        // `current_` stays null here, and the back button then closes the viewer without a tip.
        if (!current_) {
            engine::log(engine::LogLevel::Warn, "offer viewer: the scouted player is not among the offers");
            return;
        }
    }

    // The portrait is replaced, not changed in place. Without this removal the earlier one would
    // stay under the same tag.
    if (engine::Node* old = cardPanel_->getChildByTag(kHead)) old->removeFromParent();
    ui::ImageView* head = ui::ImageView::create(hub::headPicture(current_->avtaorID));
    head->setScale(1.44f);
    head->setPosition(Global::bhpz(223, 900));
    cardPanel_->addChild(head, 13, kHead);
    classFrame_->setBackGroundColor(current_->getCardColor3B());
    details_.show(*current_);
}

// Hides the card before the plane starts, then leaves the reveal to a timer. `arrival_` is filled
// first because both the flight and `cardAction` use its sprites.
void ClubTransferCardLayer::fromScoutLayer() {
    SoundUtils::shareInstance()->planeEffect();
    scoutarrival::hideCard(cardPanel_);
    arrival_ = scoutarrival::addSprites(this);
    scoutarrival::flyPlane(arrival_.plane);
    scheduleOnce([this](float) { cardAction(); }, kCardAction, scoutarrival::kCardDelay);
}

void ClubTransferCardLayer::cardAction() {
    if (arrival_.sunburst) scoutarrival::revealCard(cardPanel_, arrival_.sunburst);
}

// Dispatches by tag. The gate is asked inside the close, back and sign cases, so an arrow click
// neither waits for it nor uses it up.
void ClubTransferCardLayer::onClickTransferCard(engine::Node* widget) {
    SoundUtils::shareInstance()->clickEffect();
    switch (widget->getTag()) {
        case kCloseButton:
            if (clickGate_.accept()) backLayer();
            return;
        case kRightArrow:
            // The bounds are checked here as well, so the index stays in the list whatever the
            // arrows' visibility.
            if (index_ + 1 < static_cast<int>(items_.size())) {
                ++index_;
                initCard();
            }
            return;
        case kLeftArrow:
            if (index_ >= 1) {
                --index_;
                initCard();
            }
            return;
        case kBackButton:
            // Asked before `current_` is looked at, so a click with no offer to act on still
            // starts the waiting time.
            if (!clickGate_.accept()) return;
            if (mode_ == kModeList) {
                if (!current_) return;
                // Nothing is sent yet: the request goes out from the confirming button, and
                // cancelling just removes the tip.
                if (UtilTips* tip = tip_.put(
                        "确认将" + clubparts::namedText(current_->playerName, "从转会名单中移除？"))) {
                    tip->setLeftButton("确定", [this] { removeFromTransferList(); });
                    tip->setRightButton("取消", [this] { closetips(); });
                }
            } else if (!current_) {
                // Nothing was read back to confirm: the viewer only closes.
                closeLayer();
            } else if (UtilTips* tip =
                           tip_.put(clubparts::namedText(current_->playerName, "已加入到转会名单中！"))) {
                tip->setHiddenButton(false);
                tip->setLeftButton("确定", [this] { closeLayer(); });
            }
            return;
        case kSignButton:
            if (clickGate_.accept()) sign();
            return;
        default:
            return;
    }
}

void ClubTransferCardLayer::sign() {
    if (!current_) return;
    // A count equal to the limit is already full: with a limit of 30, the thirtieth card blocks
    // the next signing.
    if (CardDao::getCardCount() >= maxSquad()) {
        UtilTips::showTip("球队当前剩余位置不足！");
        return;
    }
    clubparts::signOffer(this, current_, [this](const TransferCardRef& offer, const std::string& notice) {
        // The tip goes up before the offer is dropped, and its button later calls `initCard`,
        // which by then sees the shortened list.
        putResultTip(notice);
        if (mode_ == kModeList) dropFromItems(offer.get());
    });
}

void ClubTransferCardLayer::removeFromTransferList() {
    tip_.remove();
    if (!current_) return;
    // A copy of the reference goes into the callback, so the answer is applied to the offer that
    // was confirmed even if `current_` has changed meanwhile.
    TransferCardRef offer = current_;
    ReplyWait::Options options = ReplyWait::halfSecond();
    options.firstDelay = 0.5f;
    ReplyWait::send(
        this, {{"s018", clubparts::pidBody(offer->playerID)}},
        [this, offer](const ReplyWait::Result& result) { receiveRemoveCard(result, offer); }, options);
}

// Local data changes only on code 0. With no answer the method just returns, and with another code
// it shows the refusal; either way the offer stays stored and listed.
void ClubTransferCardLayer::receiveRemoveCard(const ReplyWait::Result& result, const TransferCardRef& offer) {
    if (result.outcome != ReplyWait::Outcome::Answered) return;
    const int code = result.code("s018");
    if (code != 0) {
        UtilTips::showTip(clubparts::refusalText(code));
        return;
    }
    // Deleted from the store before the tip appears, because the tip's button runs
    // `checkTransferListNull`, which counts the stored offers.
    TransferCardDao::deleteTransferCardById(offer->playerID);
    putResultTip(clubparts::namedText(offer->playerName, "已成功从转会名单中移除！"));
    if (mode_ == kModeList) dropFromItems(offer.get());
}

// In list mode the button carries on with the remaining offers; otherwise there was a single
// player to decide on and it closes the viewer.
void ClubTransferCardLayer::putResultTip(const std::string& text) {
    UtilTips* tip = tip_.put(text);
    if (!tip) return;
    tip->setHiddenButton(false);
    if (mode_ == kModeList) {
        tip->setLeftButton("确定", [this] { checkTransferListNull(); });
    } else {
        tip->setLeftButton("确定", [this] { closeLayer(); });
    }
}

// With three offers, dropping the one at index 1 leaves the index at 1, now the former third;
// dropping the one at index 2 moves it to 1. Dropping the last remaining offer gives -1. The
// pointer is just compared, not followed, after the erase.
void ClubTransferCardLayer::dropFromItems(const TransferCard* offer) {
    auto it = std::find_if(items_.begin(), items_.end(),
                           [offer](const TransferCardRef& item) { return item.get() == offer; });
    if (it != items_.end()) items_.erase(it);
    // An offer that was browsed to in the meantime stays current.
    if (current_.get() == offer) current_.reset();
    const int size = static_cast<int>(items_.size());
    if (index_ >= size) index_ = size - 1;
}

void ClubTransferCardLayer::closetips() { tip_.remove(); }

void ClubTransferCardLayer::checkTransferListNull() {
    tip_.remove();
    // The store decides whether to go on. `dropFromItems` has already settled the index, so
    // `initCard` shows the neighbouring offer.
    if (TransferCardDao::getCardsCount() > 0) {
        initCard();
        return;
    }
    if (UtilTips* tip = tip_.put("您的转会名单暂时为空！\n您可以通过派遣球探获取转会球员！")) {
        tip->setLeftButton("确定", [this] { toScoutLayer(); });
        tip->setRightButton("取消", [this] { closeLayer(); });
    }
}

void ClubTransferCardLayer::toScoutLayer() {
    tip_.remove();
    tabpage::openHubPage(pages::kClubScoutLayer, hub::kClubScoutPage, hub::kClubPage);
    leave();
}

void ClubTransferCardLayer::closeLayer() {
    tip_.remove();
    if (mode_ == kModeList) {
        // The club page slides in; the home page named as going out is already off-screen.
        if (ManageBaseLayer* club = tabpage::backToTabPage(hub::kClubPage, hub::kHomePage))
            club->setTouchEnabled(true);
    } else {
        // In scout mode the scout page lies untouched beneath the viewer and merely needs its
        // touches back.
        clubparts::setHubPageTouchable(hub::kClubScoutPage, true);
    }
    leave();
}

// The list took itself down when it opened the viewer, so a new one is created from the store. The
// saved offset passes through the list's own limit, which matters if it has become shorter.
// Without a list or a hub layer the viewer still leaves.
void ClubTransferCardLayer::backLayer() {
    ClubTransferListLayer* list = ClubTransferListLayer::create();
    engine::Node* layer = hubLayer();
    if (list && layer) {
        list->setListViewContentOffset(savedOffset_);
        list->setPosition(engine::Point(0, 0));
        layer->addChild(list, hub::kPageZ, hub::kClubTransferListPage);
        list->show(hub::kClubPage);
    }
    leave();
}

// Shared end of the ways out, and the place where the hub's bars are unlocked. `keep` holds the
// object until the method returns, since its parent may own the last other reference.
void ClubTransferCardLayer::leave() {
    engine::RefPtr<ClubTransferCardLayer> keep(this);
    clubparts::setHubBarsTouchable(true);
    removeAllChildren();
    removeFromParent();
}
