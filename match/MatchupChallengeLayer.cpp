/*
 * Shows the two challenge levels of the day and leads from a click to the pre-match dialog. One
 * routine lays out both blocks and one handles both starts, told apart by a `high` flag. A start
 * passes the click gate, then the daily limit, then the action points; the latter two answer with
 * a tip, and passing all of them puts the dialog on the hub layer and closes the picker. Closing
 * can release the picker itself, so it is the last step wherever it is called.
 */
#include "match/MatchupChallengeLayer.h"

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "app/RuleTables.h"
#include "match/MatchRules.h"
#include "match/MatchupParts.h"
#include "match/MatchupStartLayer.h"
#include "platform/engine/Guard.h"
#include "platform/engine/Sprite.h"
#include "scenes/hub/HubEntry.h"

namespace {

using matchparts::format;
using matchparts::place;

// The home tab opens the picker and then has its counts rewritten.
const hub::PageRegistration kRegistration(pages::kMatchupChallengeLayer, [](int) -> engine::Node* {
    MatchupChallengeLayer* picker = MatchupChallengeLayer::create();
    if (picker) picker->resetCount();
    return picker;
});

constexpr int kHigh = 1;
constexpr int kLow = 0;
const engine::Point kBottomLeft(0, 0);
const engine::Point kBottomCentre(0.5f, 0);
const engine::Color3B kCountColour(255, 198, 0);
const engine::Color3B kHighTitleColour(255, 236, 23);

// Looked up at each use and not stored in the picker, so the counts and checks follow a later
// change of `status`.
const Json::Value& challengeInfo() { return json::getObject(status, "challenge_info"); }

// A label of the picker with its shadow, anchored at its bottom-left corner.
ui::Label* line(engine::Node* parent, const std::string& text, float fontSize, float x, float y,
                const engine::Color3B& colour = {255, 255, 255}) {
    ui::Label* label = matchparts::textLabel(text, fontSize, colour);
    label->enableShadow(engine::Size(2, -2), 0.1f, 0.1f);
    return place(parent, label, kBottomLeft, x, y);
}

std::string countText(const Json::Value& info, bool high) {
    return high ? format("(%d/%d)", json::getInt(info, "rht"), json::getInt(info, "hmt"))
                : format("(%d/%d)", json::getInt(info, "rlt"), json::getInt(info, "lmt"));
}

}  // namespace

bool MatchupChallengeLayer::init() {
    if (!ui::Layout::init()) return false;
    setContentSize(engine::Size(720, 1200));
    setTouchEnabled(true);
    gate_.reset();
    build();
    return true;
}

// Builds the line from the reward kind in "i", then appends cash and money when they are above
// zero. Kinds 0 and 3 read the same, kind 1 names a different card per level, and an unknown kind
// adds no text of its own.
std::string MatchupChallengeLayer::rewardText(const Json::Value& info, bool high) {
    std::string text = "挑战奖励：";
    const Json::Value& bonus = json::getObject(info, high ? "highEndBonus" : "lowEndBonus");
    switch (json::getInt(info, "i")) {
        case 0:
        case 3:
            text += "球员卡";
            break;
        case 1:
            text += high ? "骨龄卡" : "顿悟卡";
            break;
        case 2:
            text += format("%d", json::getInt(bonus, "xp")) + "经验值";
            break;
        default:
            break;
    }
    const int cash = json::getInt(bonus, "cash");
    // The literal 0 after the number shows ten times the stored value: cash 5 reads as 50. Money,
    // below, is shown as stored.
    if (cash > 0) text += "，" + format("%d", cash) + "0点券";
    const int money = json::getInt(bonus, "money");
    if (money > 0) text += "，" + format("%d", money) + "金币";
    return text;
}

void MatchupChallengeLayer::build() {
    ui::Layout* backdrop =
        ui::Layout::createColorPanel(engine::Color4B(0, 0, 0, 200), engine::Size(720, 1200));
    backdrop->setAnchorPoint(engine::Point(0.5f, 0.5f));
    backdrop->setPosition(Global::bhpz(360, 600));
    backdrop->setTouchEnabled(true);
    addChild(backdrop);
    ui::Layout* panel =
        ui::Layout::createImagePanel("bg_info.png", ui::TextureResType::Local, engine::Size(670, 1020));
    panel->setAnchorPoint(engine::Point(0.5f, 0.5f));
    panel->setPosition(Global::bhpz(360, 600));
    panel->setTouchEnabled(true);
    // Squeezes the 1020 high panel to 918, centred on y 600, so it spans 141 to 1059 and still
    // holds the title at 950 and the close button at 200.
    panel->setScaleY(0.9f);
    addChild(panel);
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("title_challenge.png");
    title->setPosition(Global::bhpz(360, 950));
    addChild(title);

    // What "challenge_info" cannot give leaves its lines out; the buttons are there whatever it holds.
    engine::guardedCall("challenge picker high", [this] { buildLevel(true); });
    engine::guardedCall("challenge picker low", [this] { buildLevel(false); });

    closeButton_ = hub::pageButton("red", "关闭", 40);
    closeButton_->setAnchorPoint(kBottomCentre);
    closeButton_->setPosition(Global::bhpz(360, 200));
    closeButton_->addClickListener([this](ui::Widget*) { closeLayer(); });
    addChild(closeButton_);
}

// Adds and remembers the button before anything is read from "challenge_info", so a value that
// fails there costs labels and leaves a working button. The offset shifts the whole block: the
// buttons stand at y 340 and 640, the reward lines at 460 and 760.
void MatchupChallengeLayer::buildLevel(bool high) {
    const float base = high ? 300 : 0;  // the low block sits 300 below the high one
    ui::Button* button = high ? ui::Button::create("bg_challenge_high.jpg", "bg_challenge_high_clicked.jpg")
                              : ui::Button::create("bg_challenge_low.jpg", "bg_challenge_low_clicked.jpg");
    button->setTitleFontName(matchparts::kFont);
    button->setTitleFontSize(28);
    button->setTitleText("参加比赛");
    if (high) button->setTitleColor(kHighTitleColour);
    button->getTitleRenderer()->setAnchorPoint(kBottomCentre);
    button->getTitleRenderer()->setPosition(engine::Point(460, 15));
    button->setAnchorPoint(kBottomCentre);
    button->setPosition(Global::bhpz(360, 340 + base));
    button->addClickListener([this, high](ui::Widget*) { high ? startHigh() : startLow(); });
    addChild(button);
    (high ? highButton_ : lowButton_) = button;

    const Json::Value& info = challengeInfo();
    line(this, high ? "高级挑战赛" : "低级挑战赛", 40, 90, 515 + base);
    ui::Label* count = line(this, countText(info, high), 25, 300, 515 + base, kCountColour);
    (high ? highCount_ : lowCount_) = count;
    ui::Label* reward = line(this, rewardText(info, high), 30, 90, 460 + base);
    (high ? highReward_ : lowReward_) = reward;
    // This is the cost as "challenge_info" states it; the check in `start` takes its figure from
    // `matchrules::challengeCost`.
    line(this, format("消耗行动力：%d", json::getInt(info, high ? "hapf" : "lapf")), 30, 90, 420 + base);
}

void MatchupChallengeLayer::resetCount() {
    engine::guardedCall("challenge counts", [this] {
        const Json::Value& info = challengeInfo();
        // A label is null when its block stopped before reaching it, so each is checked by itself.
        // Rewards and costs keep the text they were built with.
        if (highCount_) highCount_->setText(countText(info, true));
        if (lowCount_) lowCount_->setText(countText(info, false));
    });
}

void MatchupChallengeLayer::startHigh() { start(true); }

void MatchupChallengeLayer::startLow() { start(false); }

void MatchupChallengeLayer::start(bool high) {
    // One gate serves both levels, so a click on one also holds back a quick click on the other.
    if (!gate_.accept()) return;
    engine::guardedCall("challenge start", [this, high] {
        const Json::Value& info = challengeInfo();
        // The limit is tested before the action points, so a player who fails both sees just the
        // limit tip and is not sent to the shop in vain.
        if (matchrules::challengesUsedUp(info, high)) {
            if (UtilTips* tip = tip_.put(matchrules::challengeLimitText(info, high))) tip->setHiddenButton(false);
            return;
        }
        if (matchrules::shortOfActionPoints(clubInfo, matchrules::challengeCost(high))) {
            if (UtilTips* tip = tip_.put(matchrules::kShortOfActionPointsText))
                tip->setLeftButton("确定", [this] { goShop(); });
            return;
        }
        engine::Node* hubLayer = ManageBaseLayer::hubLayer();
        MatchupStartLayer* dialog = hubLayer ? MatchupStartLayer::create() : nullptr;
        // Without a hub layer there is nowhere to put the dialog, and the picker stays open.
        if (!dialog) return;
        // The level goes in as sub-type 1 for high or 0 for low, with type 3 for both, before the
        // dialog joins the hub layer.
        dialog->setSubType(high ? kHigh : kLow);
        dialog->setType(3);
        hubLayer->addChild(dialog, MatchupStartLayer::kHubZ, MatchupStartLayer::kTag);
        closeLayer();
    });
}

// Runs from the tip's own button. The tip goes first because `tip_` belongs to the picker, which
// may be released once `closeLayer` returns.
void MatchupChallengeLayer::goShop() {
    hub::showTab(nowLayer, hub::kShopPage);
    tip_.remove();
    closeLayer();
}

void MatchupChallengeLayer::closeLayer() {
    // Holds the picker until this method returns; removing it from its parent may drop the last
    // other reference while its code is still running.
    engine::RefPtr<MatchupChallengeLayer> self(this);
    engine::Node* hubLayer = ManageBaseLayer::hubLayer();
    engine::Node* picker = hubLayer ? hubLayer->getChildByTag(kTag) : nullptr;
    // The tag lookup decides which node goes. With no hub layer, or no node under the tag, the
    // picker removes itself.
    if (!picker) picker = this;
    picker->removeAllChildrenWithCleanup(true);
    picker->removeFromParentAndCleanup(true);
}
