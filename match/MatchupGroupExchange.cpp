// The group-league page's prize exchange: the panel of the nine prizes (built while the round is
// closed), the button between the rules and the prizes, the row highlight, the confirmation, "p004"
// and what follows a granted exchange.
#include <json/json.h>

#include <climits>

#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PopupParts.h"
#include "Classes/Util/ReplyWait.h"
#include "Classes/Util/UtilTips.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "match/GroupPrize.h"
#include "match/MatchupGroupLayer.h"
#include "match/MatchupParts.h"
#include "net/SocketManager.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"

namespace {

using matchparts::aligned;
using matchparts::placed;

// Shown both when the page itself finds too few points and when the reply to "p004" is code 4.
constexpr const char* kTooDearText = "您的荣耀点数不足以兑换此奖品！";
constexpr const char* kConfirmText = "您选择了商品%s，兑换此奖品将消耗%d点荣耀点数，是否确认兑换？";

const engine::Color3B kGreen(0, 255, 0);
const engine::Color3B kRed(255, 0, 0);

// The prize key of a row: (row tag - 10000) / 10.
int keyOf(const ui::Widget* row) { return row ? (row->getTag() - MatchupGroupLayer::kPrizeRowTag) / 10 : 0; }

}  // namespace

void MatchupGroupLayer::buildExchange() {
    // Kept as a member because receiveExchangeData rewrites it after a purchase.
    honourLabel_ = aligned(groupprize::honourLine(honour_), 30, engine::Size(580, 50),
                           engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    placed(prizePanel_, honourLabel_, engine::Point(0, 0), engine::Point(0, 750));

    prizeList_ = ui::ListView::create();
    prizeList_->setDirection(ui::ScrollDirection::Vertical);
    prizeList_->setContentSize(engine::Size(580, 750));
    prizeList_->setAnchorPoint(engine::Point(0, 0));
    prizeList_->setPosition(engine::Point(0, 0));
    // Stays true until a row has really been added, so the upper border goes to the first visible
    // row even if the first keys hold no prize.
    bool first = true;
    for (int key = groupprize::kFirst; key <= groupprize::kLast; ++key) {
        // An entry that is missing or not a prize gives no row.
        if (!groupprize::prizeAt(key).present) continue;
        addPrizeRow(key, first);
        first = false;
    }
    prizeList_->jumpToTop();
    prizePanel_->addChild(prizeList_);

    // Takes the left of the bottom edge; build moves the close button to the right to leave room
    // for it.
    exchangeButton_ = hub::pageButton("green", "奖品兑换", 40);
    exchangeButton_->addClickListener([this](ui::Widget*) { showExchange(); });
    placed(this, exchangeButton_, engine::Point(0, 0), Global::bhpz(120, 90));
}

void MatchupGroupLayer::addPrizeRow(int key, bool first) {
    const groupprize::Prize prize = groupprize::prizeAt(key);
    // Row tags are ten apart, which leaves room for the tags of the row's children: prize 3 has
    // row 10030, highlight 10031 and name 10032. keyOf turns 10030 back into 3.
    const int tag = kPrizeRowTag + 10 * key;
    ui::Button* row = ui::Button::create();
    row->setContentSize(engine::Size(580, 140));
    row->setTag(tag);
    row->addTouchEventListener([this](ui::Widget* sender, ui::TouchEventType type) {
        // Every event other than the first touch clears the highlight, so it also goes out when
        // the finger moves or the touch is cancelled.
        if (type == ui::TouchEventType::Began) {
            onTouchBegan(sender);
        } else {
            onTouchEnded(sender);
        }
    });
    row->addClickListener([this](ui::Widget* sender) { onClickExchange(sender); });

    // Decides only the look of the row, at the time it is built. onClickExchange compares the cost
    // with the current points again.
    const bool affordable = honour_ >= prize.cost;
    ui::Layout* shade = ui::Layout::createColorPanel(
        affordable ? engine::Color4B(30, 30, 30, 102) : engine::Color4B(255, 0, 0, 102),
        engine::Size(580, 140));
    // The shade covers the whole row, so it must not take the touches meant for the button under
    // it.
    shade->setTouchEnabled(false);
    shade->setPosition(engine::Point(0, 0));
    row->addChild(shade);
    if (first)
        placed(row, engine::Sprite::create("line_blue.png"), engine::Point(0.5f, 1), engine::Point(290, 140));
    const std::string icon = groupprize::iconFrame(prize.type);
    // Types without an icon frame leave the place empty.
    if (!icon.empty())
        placed(row, engine::Sprite::createWithSpriteFrameName(icon), engine::Point(0.5f, 0.5f),
               engine::Point(70, 70));
    ui::Label* name = aligned(text("%s", groupprize::rowText(prize).c_str()), 30, engine::Size(400, 40),
                              engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    // onClickExchange finds the label by this tag and quotes it in the question.
    name->setTag(tag + 2);
    placed(row, name, engine::Point(0, 1), engine::Point(150, 120));
    placed(row,
           aligned(text("%s: %d", "所需点数", prize.cost), 25, engine::Size(400, 40),
                   engine::TextHAlignment::Left, engine::TextVAlignment::Bottom),
           engine::Point(0, 0), engine::Point(150, 15));
    placed(row,
           aligned(affordable ? "立即兑换" : "点数不足", 38, engine::Size(240, 60),
                   engine::TextHAlignment::Right, engine::TextVAlignment::Bottom, affordable ? kGreen : kRed),
           engine::Point(1, 0), engine::Point(560, 15));
    engine::Sprite* highlight = engine::Sprite::create("select.png");
    highlight->setScaleX(1.97f);
    highlight->setScaleY(1.75f);
    highlight->setTag(tag + 1);
    // Waits unseen until onTouchBegan shows it.
    highlight->setVisible(false);
    placed(row, highlight, engine::Point(0.5f, 0.5f), engine::Point(290, 70));
    placed(row, engine::Sprite::create("line_blue.png"), engine::Point(0.5f, 0), engine::Point(290, 0));
    prizeList_->pushBackCustomItem(row);
}

void MatchupGroupLayer::showExchange() {
    // The flag flips first, and the title, the button and both panels are then set from it, so
    // they cannot drift apart.
    exchangeShown_ = !exchangeShown_;
    if (title_) {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(
            exchangeShown_ ? "title_honor.png" : "title_group.png");
        title_->setDisplayFrame(frame);
    }
    // The button names the page it leads to, not the one being shown.
    if (exchangeButton_) exchangeButton_->setTitleText(exchangeShown_ ? "比赛规则" : "奖品兑换");
    if (prizePanel_) prizePanel_->setVisible(exchangeShown_);
    if (mainPanel_) mainPanel_->setVisible(!exchangeShown_);
}

bool MatchupGroupLayer::onTouchBegan(ui::Widget* row) {
    // The highlight's tag is the row's plus one. A missing row or child simply shows nothing.
    if (engine::Node* highlight = row ? row->getChildByTag(row->getTag() + 1) : nullptr)
        highlight->setVisible(true);
    return true;
}

bool MatchupGroupLayer::onTouchEnded(ui::Widget* row) {
    if (engine::Node* highlight = row ? row->getChildByTag(row->getTag() + 1) : nullptr)
        highlight->setVisible(false);
    return true;
}

void MatchupGroupLayer::onClickExchange(ui::Widget* row) {
    if (!acceptClick()) return;
    const int key = keyOf(row);
    // The prize is looked up afresh from the tag, so the row needs to carry no data of its own.
    const groupprize::Prize prize = groupprize::prizeAt(key);
    if (!prize.present) return;
    if (honour_ < prize.cost) {
        UtilTips::showTip(kTooDearText);
        return;
    }
    Json::Value body(Json::objectValue);
    body["req"] = key;
    // The body is stored now because sending waits for the confirmation; sendExchange uses
    // whatever the last accepted click put here.
    exchangeBody_ = json::write(body);
    // Quotes the text the player has just tapped, and builds it anew only if the label is not
    // found.
    auto* name = dynamic_cast<ui::Label*>(row->getChildByTag(row->getTag() + 2));
    const std::string shown = name ? name->getString() : groupprize::rowText(prize);
    UtilTips* tip = tip_.put(text(kConfirmText, shown.c_str(), prize.cost));
    if (!tip) return;
    tip->setTag(popup::kNoticeTag);
    tip->setLeftButton("确定", [this] { sendExchange(); });
}

void MatchupGroupLayer::sendExchange() {
    // The question goes before the request is made, so it cannot be confirmed twice.
    tip_.remove();
    ReplyWait* wait =
        ReplyWait::send(this, {{"p004", exchangeBody_}}, [this](const ReplyWait::Result& result) {
            loading_.reset();
            // Outcomes other than an answer end here with the overlay taken away; points and
            // prizes stay as they were.
            if (result.outcome == ReplyWait::Outcome::Answered) receiveExchangeData(result.code("p004"));
        });
    // Holds the waiting overlay until the callback drops it; without a wait there is nothing to
    // hold.
    loading_.reset(wait ? wait->getOverlay() : nullptr);
}

void MatchupGroupLayer::receiveExchangeData(int code) {
    if (code == 4) {
        UtilTips::showTip(kTooDearText);
        return;
    }
    // Nothing has been deducted yet at this point, so a refused exchange leaves the points alone.
    if (code != 0) {
        UtilTips::showTip(ReplyWait::kExceptionText);
        return;
    }
    // The entry granted is the one the reply names, whatever row was clicked.
    const groupprize::Prize prize = groupprize::prizeAt(json::getInt(status, "groupExchangeReq"));
    if (prize.present) {
        // The difference is taken in a wider type and then limited to the range of int, since
        // extreme values could overflow. In the plain case 120 points less a cost of 50 leave 70.
        const long long left = static_cast<long long>(honour_) - prize.cost;
        honour_ = left > INT_MAX ? INT_MAX : (left < INT_MIN ? INT_MIN : static_cast<int>(left));
    }
    // init reads "h" from here, so a page opened again starts with the reduced points.
    status["groupInfo"]["h"] = honour_;
    if (honourLabel_) honourLabel_->setString(groupprize::honourLine(honour_));
    SocketManager* link = SocketManager::getInstance();
    link->sendMessage("{}", "a001");
    // An entry that is absent or of an unknown type triggers neither of the two follow-ups below.
    const bool known = prize.present && groupprize::knownType(prize.type);
    // Types 0 and 1 reset a flag in the shared status, types 2 and 3 send "t007"; further types
    // need neither step.
    if (known && (prize.type == 0 || prize.type == 1)) status["isTansferInit"] = false;
    if (known && (prize.type == 2 || prize.type == 3)) link->sendMessage("{}", "t007");
    UtilTips::showTip(text(
        "%s", groupprize::successText(prize, json::getString(status, "groupExchangeMsg"), honour_).c_str()));
}
