/*
 * Lays out one player's attributes as tagged labels and bars, then finds them again by tag to fill
 * them in. The picker hands over a card through `setPlayer`, and `updateView` draws it with the
 * price of the next trip. A confirmed trip goes from `start` through `sendCmd` to `receiveData`,
 * which sets `returned_` and calls `updateView` again. That flag decides whether the view quotes a
 * price or rereads the card and reports the changes, so it must be right before each redraw.
 */
#include "shop/StudyAbroadLayer.h"

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/UtilTips.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "app/RuleTables.h"
#include "data/CardDao.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "shop/AbroadChoosePlayerLayer.h"

namespace {

const hub::PageRegistration kRegistration(pages::kStudyAbroadLayer,
                                          [](int) -> engine::Node* { return StudyAbroadLayer::create(); });

constexpr float kHeadX = 154;
constexpr float kHeadY = 720;
const engine::Color3B kWhite(255, 255, 255);
const auto kLeft = engine::TextHAlignment::Left;
const auto kCentre = engine::TextHAlignment::Center;
// Heights of the six value rows, 45 apart, in the order of the captions in `init` and of the tags
// that start at `kLevelTag`.
const float kValueY[6] = {830, 785, 740, 695, 650, 605};

ui::Button* bigButton(const std::string& title, const std::string& pressed, float x, float y) {
    ui::Button* button = tabpage::frameButton(title, 35, "btn_green.png", pressed);
    button->setScale(1.1f);
    button->setPosition(Global::bhpz(x, y));
    return button;
}

}  // namespace

// The trips already made select the price, so a count of 0 prices the first trip.
int StudyAbroadLayer::tripCost(const Card& card) { return ruleAt(abroadCost, card.abordTimesCount); }

bool StudyAbroadLayer::init() {
    if (!ManageBaseLayer::init()) return false;
    tabpage::addTitleBar(this, "title_abord.png", 560);
    addChild(tabpage::backdrop(engine::Size(680, 800), Global::bhpz(20, 140), false));
    engine::Sprite* line = engine::Sprite::createWithSpriteFrameName("line_blue_bold.png");
    line->setPosition(Global::bhpz(360, 870));
    addChild(line);

    addChild(shop::pageLabel("未知", 42, engine::Size(600, 50), kCentre, {255, 255, 0}, 360, 910), 0,
             kNameTag);
    engine::ParticleSystem* fire = engine::ParticleSystem::create("fire.plist");
    fire->setScale(1.2f);
    fire->setPosition(Global::bhpz(kHeadX, 680));
    fire->setVisible(false);
    // The high z-order puts the fire above the page's other children. It stays hidden until a trip
    // request is on its way.
    addChild(fire, 888, kFireTag);

    const char* captions[] = {"等　　级：", "经　　验：", "位　　置：",
                              "风　　格：", "攻击素质：", "防御素质："};
    // Row i gets tag `kLevelTag` + i, so the position row (i = 2) has tag 26. `updateView` relies
    // on this order, so a new caption must not be slipped in between without moving the values
    // there too.
    for (int i = 0; i < 6; ++i) {
        addChild(shop::pageLabel(captions[i], 35, engine::Size(220, 45), kLeft, kWhite, 400, kValueY[i]));
        addChild(shop::pageLabel("未知", 35, engine::Size(200, 45), kLeft, kWhite, 560, kValueY[i]), 0,
                 kLevelTag + i);
    }
    struct BarRow {
        const char* caption;
        float captionY;
        const char* fill;
        float barY;
        float maximum;
        int tag;
    };
    // The maxima are starting values. The one for the next level is replaced with each player,
    // while the career, attack and defence bars keep theirs.
    const BarRow bars[] = {
        {"下次升级：", 560, "progress_bar_white.png", 555, 100, kNextLevelBarTag},
        {"运动生涯：", 510, "progress_bar_green.png", 505, 10000, kCareerBarTag},
        {"攻击力　：", 465, "progress_bar_blue.png", 460, 5000, kAttackBarTag},
        {"防御力　：", 420, "progress_bar_green.png", 415, 5000, kDefenceBarTag},
    };
    for (const BarRow& b : bars) {
        addChild(shop::pageLabel(b.caption, 35, engine::Size(220, 45), kLeft, kWhite, 140, b.captionY));
        addChild(shop::progressBar(b.fill, 340, b.barY, 0.55f, 0.9f, b.maximum), 0, b.tag);
    }
    addChild(shop::pageLabel("未知", 35, engine::Size(200, 45), kLeft, kWhite, 610, 560), 0, kNeededTag);
    addChild(shop::pageLabel("未知", 35, engine::Size(160, 45), kLeft, kWhite, 590, 510), 0, kPhaseTag);
    addChild(shop::pageLabel("未知", 35, engine::Size(100, 45), kCentre, kWhite, 545, 465), 0, kAttackTag);
    addChild(shop::pageLabel("", 35, engine::Size(120, 45), kLeft, kWhite, 645, 465), 0, kAttackBonusTag);
    addChild(shop::pageLabel("未知", 35, engine::Size(100, 45), kCentre, kWhite, 545, 420), 0, kDefenceTag);
    addChild(shop::pageLabel("", 35, engine::Size(120, 45), kLeft, kWhite, 645, 420), 0, kDefenceBonusTag);
    addChild(shop::pageLabel("", 35, engine::Size(660, 45), kCentre, kWhite, 360, 340), 0, kLineTag);

    ui::Button* choose = bigButton("选择球员", "btn_green.png", 190, 220);
    choose->addClickListener([this](ui::Widget* sender) { choosePlayer(sender); });
    addChild(choose);
    ui::Button* go = bigButton("前去留学", "btn_green_clicked.png", 530, 220);
    go->addClickListener([this](ui::Widget* sender) { start(sender); });
    addChild(go);

    tabpage::addBackButton(this, kBackTag, [this](ui::Widget* sender) { back(sender); });

    // This finds the labels and bars by tag, so it has to run after they have been added.
    showNoPlayer();
    flash_.install();
    hideMenu();
    return true;
}

// A missing tag or a child of another type is passed over silently, so a wrong tag shows up only
// as a text that never changes.
void StudyAbroadLayer::setLabel(int tag, const std::string& text) {
    if (auto* label = dynamic_cast<ui::Label*>(getChildByTag(tag))) label->setText(text);
}

// The maximum goes in before the value, so a value is never set against the previous player's
// range.
void StudyAbroadLayer::setBar(int tag, float maximum, float value) {
    if (auto* bar = dynamic_cast<ui::LoadingBar*>(getChildByTag(tag))) {
        bar->setMaximum(maximum);
        bar->setValue(value);
    }
}

// Serves both the fresh page and a failed reread of the card. The placeholder head still opens the
// picker, and no border is drawn. The line with the price or report is left alone, so a caller
// that had one showing must clear it.
void StudyAbroadLayer::showNoPlayer() {
    removeChildByTag(kHeadTag);
    removeChildByTag(kBorderTag);
    ui::ImageView* head = shop::frameImage("no_head.png", kHeadX, kHeadY, 1.2f);
    head->setTouchEnabled(true);
    head->addClickListener([this](ui::Widget* sender) { choosePlayer(sender); });
    addChild(head, 0, kHeadTag);
    for (int tag : {kNameTag, kLevelTag, kLevelTag + 1, kLevelTag + 2, kLevelTag + 3, kLevelTag + 4,
                    kLevelTag + 5, kNeededTag, kPhaseTag, kAttackTag, kDefenceTag})
        setLabel(tag, "未知");
    setLabel(kAttackBonusTag, "");
    setLabel(kDefenceBonusTag, "");
    setBar(kNextLevelBarTag, 100, 0);
    setBar(kCareerBarTag, 10000, 0);
    setBar(kAttackBarTag, 5000, 0);
    setBar(kDefenceBarTag, 5000, 0);
}

// Returns nothing, so callers that want to adjust the tip further fetch it with `tip_.get()` and
// check it for null.
void StudyAbroadLayer::putUpTip(const std::string& text, bool withCancel) {
    UtilTips* shown = tip_.put(text);
    if (shown && !withCancel) shown->setHiddenButton(false);
}

void StudyAbroadLayer::choosePlayer(engine::Node*) {
    // Going to the picker ends the report of the last trip, so the next `updateView` quotes a
    // price instead of comparing records.
    returned_ = false;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    AbroadChoosePlayerLayer* picker = AbroadChoosePlayerLayer::create();
    if (!scene || !picker) return;
    // The picker is given this page before it enters the scene, so it has its target from the
    // start.
    picker->setStudyAbroadLayer(this);
    scene->addChild(picker, hub::kDialogZ, hub::kDialogTag);
}

// Redraws everything from `player_`. Without a player it only asks for one and leaves the page as
// it is.
void StudyAbroadLayer::updateView() {
    if (!player_) {
        putUpTip("请选择留学球员", false);
        return;
    }
    if (returned_) {
        // A full copy is needed, because `player_` is replaced on the next line and the report
        // compares old values with new. An attack of 1200 that comes back as 1260 gives the first
        // line "攻击力从1200变为1260".
        const Card before = *player_;
        // The new attributes are taken from the card store, not from the reply, so the store must
        // already hold the updated record by now.
        player_ = CardDao::getCardById(before.playerID);
        if (!player_) {
            // The record cannot be read back: no player is shown rather than a missing one.
            engine::log(engine::LogLevel::Warn, "study abroad: the player cannot be read back");
            returned_ = false;
            showNoPlayer();
            setLabel(kLineTag, "");
            return;
        }
        putUpTip(
            tabpage::format("攻击力从%i变为%i\n攻击素质从%i变为%i\n防御力从%i变为%i\n防御素质从%i变为%i",
                            before.offense, player_->offense, before.offenseQuality, player_->offenseQuality,
                            before.defense, player_->defense, before.defenseQuality, player_->defenseQuality),
            false);
        // The report has four lines, which are aligned left.
        if (UtilTips* shown = tip_.get()) shown->setTipHAlign(engine::TextHAlignment::Left);
        setLabel(kLineTag, kReturnedText);
    } else {
        // The 0 after `%i` turns stored units into the shown amount, so a cost of 880 reads 8800.
        setLabel(kLineTag, tabpage::format("此次留学需要%i0点券", tripCost(*player_)));
    }
    const Card& card = *player_;

    headPath_ = shop::headImage(card);
    // The head and border are replaced, not updated, and removing them by tag first keeps old
    // pictures from piling up. Both open the picker, so it does not matter which of the two takes
    // the touch.
    removeChildByTag(kHeadTag);
    ui::ImageView* head = shop::fileImage(headPath_, kHeadX, kHeadY, 1.3f);
    head->setTouchEnabled(true);
    head->addClickListener([this](ui::Widget* sender) { choosePlayer(sender); });
    addChild(head, 0, kHeadTag);
    removeChildByTag(kBorderTag);
    ui::ImageView* border = shop::frameImage(card.getHeadBorderImage(), kHeadX, kHeadY);
    border->setTouchEnabled(true);
    border->addClickListener([this](ui::Widget* sender) { choosePlayer(sender); });
    addChild(border, 0, kBorderTag);

    setLabel(kNameTag, card.playerName);
    setLabel(kLevelTag, tabpage::format("Lv.%i", card.playerLevel));
    setLabel(kLevelTag + 1, tabpage::format("%i", card.experience));
    setLabel(kLevelTag + 2, card.getPosition());
    setLabel(kLevelTag + 3, card.getTypeString());
    setLabel(kLevelTag + 4, tabpage::format("%i", card.offenseQuality));
    setLabel(kLevelTag + 5, tabpage::format("%i", card.defenseQuality));
    setLabel(kPhaseTag, card.getSportLifeString());
    if (engine::Node* phase = getChildByTag(kPhaseTag)) phase->setColor(card.getSportLifeColor(1));

    // Set by hand instead of through `setBar`, because the fill picture changes with the player
    // too. The maximum stays at the 10000 given in `init`.
    if (auto* career = dynamic_cast<ui::LoadingBar*>(getChildByTag(kCareerBarTag))) {
        career->loadTexture(card.getAbilityProgressPng());
        career->setValue(static_cast<float>(shop::careerUnits(card.sportLife)));
    }
    // Both ends of this bar depend on the player, so the maximum is passed along with the value.
    const shop::NextLevel next = shop::nextLevel(card);
    setLabel(kNeededTag, tabpage::format("还需%d", next.needed));
    setBar(kNextLevelBarTag, static_cast<float>(next.maximum), static_cast<float>(next.value));

    // The bars include the bonus, while the labels show the base value and the bonus apart. An
    // attack of 3000 with a bonus of 150 fills 3150 of 5000 beside the label 3000. Argument 1
    // selects attack and 2 defence.
    setBar(kAttackBarTag, 5000, static_cast<float>(card.offense) + card.getAbilityAdd(1));
    setBar(kDefenceBarTag, 5000, static_cast<float>(card.defense) + card.getAbilityAdd(2));
    setLabel(kAttackTag, tabpage::format("%i", card.offense));
    setLabel(kDefenceTag, tabpage::format("%i", card.defense));
    setLabel(kAttackBonusTag, card.getAbilityString(1));
    setLabel(kDefenceBonusTag, card.getAbilityString(2));
    for (int tag : {kAttackBonusTag, kDefenceBonusTag})
        if (engine::Node* bonus = getChildByTag(tag)) bonus->setColor(card.getSportLifeColor(2));
}

// The cost is worked out afresh from the current card, so a second trip in a row uses the trip
// count reread after the first. Cost and coupons are compared in stored units; only the question
// shows the larger figure.
void StudyAbroadLayer::start(engine::Node*) {
    if (!player_) {
        putUpTip("请选择一个球员前去留学。", false);
        return;
    }
    const int cost = tripCost(*player_);
    if (json::getInt(clubInfo, "cash") < cost) {
        putUpTip("点券不足，无法使用。", false);
        return;
    }
    putUpTip(tabpage::format("您将花费%i0点券前去留学？", cost), true);
    // The request is tied to the OK button alone, so without a tip on screen nothing can be sent.
    if (UtilTips* shown = tip_.get()) shown->setLeftButton("确定", [this] { sendCmd(); });
}

// Only the player's id is sent, not the price the page worked out.
void StudyAbroadLayer::sendCmd() {
    if (!player_) return;
    Json::Value body(Json::objectValue);
    body["pid"] = player_->playerID;
    ReplyWait* wait = ReplyWait::send(
        this, {{"s009", json::write(body)}}, [this](const ReplyWait::Result& result) { receiveData(result); },
        ReplyWait::oneSecond());
    tip_.remove();
    // Without a running wait no result would come to call `endWait`, so the fire and flash must
    // not be started.
    if (!wait) return;
    if (engine::Node* fire = getChildByTag(kFireTag)) fire->setVisible(true);
    flash_.start();
}

void StudyAbroadLayer::receiveData(const ReplyWait::Result& result) {
    // Runs before the outcome is looked at, so the effects stop on failure and on a missing answer
    // as well.
    endWait();
    // Anything but an answer with code 0 ends here without a message, and the player stays chosen
    // as before.
    if (result.outcome != ReplyWait::Outcome::Answered || result.code("s009") != 0) return;
    // Must be set before the redraw, or `updateView` would quote the next price and never reread
    // the card.
    returned_ = true;
    updateView();
}

// Undoes what `sendCmd` started; the flash stays installed for the next trip.
void StudyAbroadLayer::endWait() {
    if (engine::Node* fire = getChildByTag(kFireTag)) fire->setVisible(false);
    flash_.stop();
}

void StudyAbroadLayer::back(engine::Node*) {
    tabpage::backToTabPage(hub::kShopPage, hub::kStudyAbroadPage);
    flash_.remove();
    // Leaving the parent can drop the last reference to the page, so this one keeps it alive until
    // the function has ended.
    engine::RefPtr<StudyAbroadLayer> self(this);
    removeFromParent();
}
