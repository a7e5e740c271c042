/*
 * Shows the group league page and runs its sign-up and match start. init copies the player's state
 * out of the shared status, and build chooses from it between rules with prize exchange, the
 * group's ranking, and the rules alone. A tap on the main button passes through onClick, which
 * tests level, sign-up, group and hours, and then startGame, which tests points and coupons. The
 * sign-up reply changes labels that build made and the state onClick reads. Leaving for a shop or
 * a match removes the page.
 */
#include "match/MatchupGroupLayer.h"

#include <json/json.h>

#include <cstdarg>
#include <vector>

#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/PopupParts.h"
#include "Classes/Util/ReplyWait.h"
#include "Classes/Util/SoundUtils.h"
#include "Classes/Util/UtilTips.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "app/RuleTables.h"
#include "data/ConfigDao.h"
#include "data/MatchType.h"
#include "data/MatchupDao.h"
#include "match/MatchRules.h"
#include "match/MatchupParts.h"
#include "match/StartDialog.h"
#include "platform/engine/Director.h"
#include "platform/engine/Guard.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "scenes/hub/HubEntry.h"

namespace {

using matchparts::aligned;
using matchparts::placed;

// Runs while static objects are set up, so the page can be made by its key without other code
// naming the class. The number passed in is not used.
const hub::PageRegistration kRegistration(pages::kMatchupGroupLayer,
                                          [](int) -> engine::Node* { return MatchupGroupLayer::create(); });

constexpr const char* kLevelText = "仅地区联赛及以上联赛俱乐部可参加分组赛！";
constexpr const char* kSignUpText = "您并未报名参加分组赛，是否需要报名参加下轮分组赛？";
constexpr const char* kWaitingText = "您已成功递交了下轮分组赛的参赛申请，请耐心等待下轮分组赛开赛。";
// The 0 after the second %d is literal: a cashUseGroup of 10 reads as 100 coupons.
constexpr const char* kConfirmText = "开始分组赛将消耗%d点行动力及%d0点卷，是否确认开始比赛？";
constexpr const char* kShortPointsText = "行动力不足，前去购买？";
constexpr const char* kShortCashText = "点券不足，前去购买？";
// Set at the first start the player goes through with; from then on the question about the cost is
// left out.
constexpr const char* kAlertedKey = "groupUseAlerted";
constexpr int kCouponShopReturn = 106;

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kYellow(255, 255, 0);
const engine::Color3B kCaption(255, 236, 23);
const engine::Point kTopLeft(0, 1);
const engine::Point kLeftMiddle(0, 0.5f);

const Json::Value& groupInfo() {
    // Gives the function something lasting to refer to when status is not an object. The result
    // otherwise points into the shared status itself, so it shows later changes.
    static const Json::Value kNone;
    const Json::Value& shared = status;  // read only: no member is made
    return shared.isObject() ? shared["groupInfo"] : kNone;
}

int groupValue(const char* key) { return json::intOf(groupInfo(), key); }

std::string clubName() {
    const Json::Value& club = clubInfo;
    return club.isObject() && club["clubName"].isString() ? club["clubName"].asString() : std::string();
}

}  // namespace

MatchupGroupLayer::~MatchupGroupLayer() = default;

bool MatchupGroupLayer::init() {
    if (!ui::Layout::init()) return false;
    // Sets the last click one full window back, so that the first tap on a new page is accepted.
    lastClickTime_ = Global::millisecondNow() - kClickWindowMs;
    exchangeShown_ = false;
    // These are copies taken once. A change in the shared status does not reach an open page,
    // which is why receiveSignData updates signedUp_ itself.
    exchangeOpen_ = groupValue("ex") == 1;
    inGroup_ = groupValue("a") == 1;
    signedUp_ = groupValue("m") == 1;
    honour_ = groupValue("h");
    setContentSize(popup::windowSize());
    setTouchEnabled(true);
    // A page that could not be built whole is shown as far as it was built.
    engine::guardedCall("group page", [this] { build(); });
    return true;
}

std::string MatchupGroupLayer::text(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    // Before the colons only namespaces and types are looked up, so this means the namespace text
    // and not the method being defined.
    const std::string out = text::vformat(pattern, args);
    va_end(args);
    // The result is limited in bytes, not in characters; a Chinese character takes three bytes in
    // UTF-8, so long names use up the limit quickly.
    return matchparts::cutText(out, kTextBytes - 1);
}

void MatchupGroupLayer::build() {
    ui::Layout* backdrop = ui::Layout::createColorPanel(engine::Color4B(0, 0, 0, 200), popup::windowSize());
    backdrop->setPosition(engine::Point(0, 0));
    // Catches touches beside the panel, which would otherwise reach the page underneath.
    backdrop->setTouchEnabled(true);
    addChild(backdrop);

    ui::Layout* info = popup::imagePanel("bg_info.png", engine::Size(670, 1020));
    info->setPosition(popup::windowCentre());
    info->setScaleY(1.1f);
    info->setTouchEnabled(true);
    addChild(info);

    title_ = engine::Sprite::createWithSpriteFrameName("title_group.png");
    title_->setPosition(Global::bhpz(360, 1050));
    addChild(title_);

    headerLabel_ = placed(this, hub::textLabel(text("%s: %d", "荣耀点数", honour_), 28), engine::Point(1, 0),
                          Global::bhpz(650, 980));

    // The main and the prize panel overlap; showExchange shows one of them at a time, beginning
    // with the main one.
    mainPanel_ = ui::Layout::create();
    mainPanel_->setContentSize(engine::Size(580, 800));
    placed(this, mainPanel_, engine::Point(0.5f, 1), Global::bhpz(360, 980));
    prizePanel_ = ui::Layout::create();
    prizePanel_->setContentSize(engine::Size(580, 800));
    placed(this, prizePanel_, engine::Point(0.5f, 1), Global::bhpz(360, 1000));
    prizePanel_->setVisible(false);

    startButton_ = ui::Button::create("bg_group.jpg", "bg_group_clicked.jpg");
    startButton_->setTitleFontName(hub::kFont);
    startButton_->setTitleFontSize(28);
    startButton_->setTitleColor(kCaption);
    startButton_->setTitleText(signedUp_ ? "开始比赛" : "报名参赛");
    startButton_->getTitleRenderer()->setAnchorPoint(engine::Point(0.5f, 0));
    startButton_->getTitleRenderer()->setPosition(engine::Point(460, 15));
    startButton_->addClickListener([this](ui::Widget*) { onClick(); });
    placed(mainPanel_, startButton_, kTopLeft, engine::Point(0, 800));

    // An open exchange comes first: even a club that has signed up then reads that it is waiting
    // for the start.
    const char* word = exchangeOpen_ ? "等待开赛" : (signedUp_ ? "进行中" : "报名中");
    stateLabel_ = hub::textLabel(text("%s: %s", "分组赛状态", word), 40);
    stateLabel_->enableShadow(engine::Size(2, -2), 0.1f, 0.1f);
    placed(mainPanel_, stateLabel_, kTopLeft, engine::Point(20, 790));
    signLabel_ = placed(mainPanel_, hub::textLabel(signedUp_ ? "已经报名" : "尚未报名", 28), kTopLeft,
                        engine::Point(20, 611));

    // The exchange takes precedence over the group view, so a club in a group sees the rules and
    // prizes while the exchange is open.
    if (exchangeOpen_) {
        // The prize panel has its own line for the points, which changes after a purchase.
        headerLabel_->setVisible(false);
        buildRules();
        buildExchange();
    } else if (inGroup_) {
        // The match count in the group view is drawn at the same spot, (20, 611).
        signLabel_->setVisible(false);
        buildGroupView();
    } else {
        buildRules();
    }

    closeButton_ = hub::pageButton("red", "关闭", 40);
    closeButton_->addClickListener([this](ui::Widget*) { closeLayer(); });
    if (exchangeOpen_) {
        placed(this, closeButton_, engine::Point(1, 0), Global::bhpz(600, 90));
    } else {
        placed(this, closeButton_, engine::Point(0.5f, 0), Global::bhpz(360, 90));
    }
}

void MatchupGroupLayer::buildRules() {
    placed(mainPanel_,
           aligned("比赛规则", 45, engine::Size(580, 60), engine::TextHAlignment::Left,
                   engine::TextVAlignment::Center),
           kTopLeft, engine::Point(10, 450));
    // Fixed text: the costs really charged come from apUseGroup and cashUseGroup, the closed hours
    // from matchrules, and the points for a result from the match's result screen. A change to one
    // of these must be repeated here.
    const std::string rules =
        "1.参赛时间为本周四14时-下周二13时\n"
        "2.参加分组赛需要在每日13时前报名\n"
        "3.每场分组赛消耗7点行动力与100点券\n"
        "4.至少参加10场分组赛才可获得奖励\n"
        "5.胜利积5分、平局积2分、失败积1分\n"
        "6.13时~14时为发奖时间、不可参赛";
    placed(
        mainPanel_,
        aligned(rules, 30, engine::Size(540, 435), engine::TextHAlignment::Left, engine::TextVAlignment::Top),
        kTopLeft, engine::Point(50, 380));
}

void MatchupGroupLayer::buildGroupView() {
    placed(this, hub::textLabel(text("%s: %d", "分组编号", groupValue("g")), 28), engine::Point(0, 0),
           Global::bhpz(70, 980));
    // The prize and the pool are shown times ten (as wide numbers, so no value overflows).
    struct Line {
        std::string text;
        float y;
    };
    // For example, a "b" of 250 is shown as 2500.
    const Line lines[] = {
        {text("%s: %d", "分组排名", groupValue("rank")), 725},
        {text("%s: %lld", "预期奖金", static_cast<long long>(groupValue("b")) * 10), 687},
        {text("%s: %lld", "当前奖池", static_cast<long long>(groupValue("p")) * 10), 649},
        {text("%s: %d", "参赛次数", groupValue("t")), 611},
    };
    for (const Line& line : lines)
        placed(mainPanel_, hub::textLabel(line.text, 28), kTopLeft, engine::Point(20, line.y));

    struct Head {
        const char* text;
        float width;
        engine::TextHAlignment alignment;
        float x;
    };
    // The headings stand on y 500, where the list below begins; their x positions roughly follow
    // the columns of the rows.
    const Head heads[] = {{"排名", 60, engine::TextHAlignment::Center, 10},
                          {"球队", 400, engine::TextHAlignment::Center, 110},
                          {"积分", 110, engine::TextHAlignment::Right, 460}};
    for (const Head& head : heads)
        placed(mainPanel_, hub::boxLabel(head.text, 25, engine::Size(head.width, 35), head.alignment),
               engine::Point(0, 0), engine::Point(head.x, 500));

    rankList_ = ui::ListView::create();
    rankList_->setDirection(ui::ScrollDirection::Vertical);
    rankList_->setContentSize(engine::Size(580, 490));
    placed(mainPanel_, rankList_, kTopLeft, engine::Point(0, 500));
    const std::string own = clubName();
    const std::vector<TeamScore> ranking = MatchupDao::getALLGroupScore();
    // The order is taken as the data source gives it and the place is simply the index plus one,
    // so equal scores still get different places.
    for (size_t i = 0; i < ranking.size(); ++i) {
        const TeamScore& entry = ranking[i];
        const uint8_t grey = i % 2 == 1 ? 51 : 102;
        ui::Layout* row =
            ui::Layout::createColorPanel(engine::Color4B(grey, grey, grey, 102), engine::Size(580, 70));
        row->setTouchEnabled(false);
        if (i == 0)
            placed(row, engine::Sprite::create("line_blue.png"), engine::Point(0.5f, 1),
                   engine::Point(325, 68));
        // The own club is recognised by its name alone.
        const engine::Color3B colour = entry.name == own ? kYellow : kWhite;
        const int place = static_cast<int>(i) + 1;
        placed(row,
               hub::boxLabel(text("%d", place), 25, engine::Size(60, 35), engine::TextHAlignment::Center,
                             colour),
               kLeftMiddle, engine::Point(10, 37));
        // Only the first three places have a medal picture, rank_1.png to rank_3.png.
        if (place <= 3)
            placed(row, engine::Sprite::createWithSpriteFrameName(text("rank_%d.png", place)), kLeftMiddle,
                   engine::Point(70, 32));
        placed(row,
               hub::boxLabel(text("%s", entry.name.c_str()), 25, engine::Size(400, 35),
                             engine::TextHAlignment::Left, colour),
               kLeftMiddle, engine::Point(120, 37));
        placed(row,
               hub::boxLabel(text("%d", entry.score), 25, engine::Size(100, 35),
                             engine::TextHAlignment::Right, colour),
               kLeftMiddle, engine::Point(460, 37));
        rankList_->pushBackCustomItem(row);
    }
    rankList_->jumpToTop();
}

bool MatchupGroupLayer::acceptClick() {
    // A refused tap does not renew the time, so steady tapping gets through again once the window
    // has passed. The main button and the prize rows share this one clock.
    if (Global::millisecondsSince(lastClickTime_) < kClickWindowMs) return false;
    lastClickTime_ = Global::millisecondNow();
    return true;
}

bool MatchupGroupLayer::isClosedHours() {
    const struct tm* now = Global::getTime();
    // If the time cannot be had, the hours count as open.
    return now && matchrules::groupClosed(*now);
}

void MatchupGroupLayer::onClick() {
    if (!acceptClick()) return;
    SoundUtils::shareInstance()->clickEffect();
    // Level 3 is the lowest that may take part.
    if (json::getInt(clubInfo, "gameLevel") <= 2) {
        UtilTips::showTip(kLevelText);
        return;
    }
    if (!signedUp_) {
        if (UtilTips* tip = tip_.put(kSignUpText)) tip->setLeftButton("确定", [this] { signGame(); });
        return;
    }
    // Signed up, but not yet placed in a group or between two rounds: there is no match to start.
    if (exchangeOpen_ || !inGroup_) {
        UtilTips::showTip(kWaitingText);
        return;
    }
    if (isClosedHours()) {
        UtilTips::showTip(matchrules::kGroupClosedText);
        return;
    }
    // The cost was accepted once before, so the match starts without asking.
    if (ConfigDao::getBoolForKey(kAlertedKey)) {
        startGame();
        return;
    }
    if (UtilTips* tip = tip_.put(text(kConfirmText, apUseGroup, cashUseGroup)))
        tip->setLeftButton("确定", [this] { startGame(); });
}

void MatchupGroupLayer::startGame() {
    if (!ConfigDao::getBoolForKey(kAlertedKey)) {
        // Stored before the checks below, so the question is not repeated even if this start fails
        // for lack of points or coupons.
        ConfigDao::setBool(kAlertedKey, true);
        tip_.remove();
    }
    // A club holding exactly the cost passes; the same goes for the coupons.
    if (json::getInt(clubInfo, "actionPoint") < apUseGroup) {
        if (UtilTips* tip = tip_.put(kShortPointsText)) tip->setLeftButton("确定", [this] { goShop(); });
        return;
    }
    if (json::getInt(clubInfo, "cash") < cashUseGroup) {
        if (UtilTips* tip = tip_.put(kShortCashText)) tip->setLeftButton("确定", [this] { buyCash(); });
        return;
    }
    // Nothing is charged here: the dialog and the match request do that.
    if (!matchstart::open(MatchType::Group)) return;
    closeLayer();
}

void MatchupGroupLayer::goShop() {
    // Removing the tip and the page can release the last references to both while the tip's button
    // callback is still running. This one keeps the page alive until the method returns.
    engine::RefPtr<MatchupGroupLayer> keep(this);
    hub::showTab(nowLayer, hub::kShopPage);
    tip_.remove();
    closeLayer();
}

void MatchupGroupLayer::buyCash() {
    engine::RefPtr<MatchupGroupLayer> keep(this);
    engine::Node* layer = ManageBaseLayer::hubLayer();
    // Without a hub layer there is nowhere to put the shop, so it is not made at all.
    engine::Node* shop = layer ? hub::PageFactory::make(pages::kRechargeLayer, kCouponShopReturn) : nullptr;
    tip_.remove();
    // The tip is already gone here, but the group page stays open.
    if (!shop) return;
    layer->addChild(shop, hub::kPageZ, hub::kRechargePage);
    nowBg = hub::kBgShop;
    closeLayer();
    // The qualified name calls the base class's own show, even if the shop's class overrides it.
    // Only the local pointer is used after closeLayer.
    if (auto* page = dynamic_cast<ManageBaseLayer*>(shop)) page->ManageBaseLayer::show(hub::kHomePage);
}

// May destroy the page, so a caller must not touch members afterwards unless it holds a reference,
// as goShop and buyCash do.
void MatchupGroupLayer::closeLayer() { removeFromParentAndCleanup(true); }

void MatchupGroupLayer::signGame() {
    tip_.remove();
    ReplyWait* wait = ReplyWait::send(this, {{"g005", "{}"}}, [this](const ReplyWait::Result& result) {
        loading_.reset();
        if (result.outcome == ReplyWait::Outcome::Answered) receiveSignData(result.code("g005"));
    });
    // Keeps the overlay up until the reply callback drops it, the same pattern as in sendExchange.
    loading_.reset(wait ? wait->getOverlay() : nullptr);
}

void MatchupGroupLayer::receiveSignData(int code) {
    // A refusal leaves signedUp_ false, so the next tap offers the sign-up again.
    if (code != 0) {
        UtilTips::showTip(ReplyWait::kExceptionText);
        return;
    }
    UtilTips::showTip(kWaitingText);
    // The page is not rebuilt after signing up, so the three texts that depend on it are changed
    // one by one.
    if (stateLabel_) stateLabel_->setString(text("%s: %s", "分组赛状态", "等待开赛"));
    if (startButton_) startButton_->setTitleText("开始比赛");
    if (signLabel_) signLabel_->setString("已经报名");
    signedUp_ = true;
}
