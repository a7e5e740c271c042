/*
 * Runs one training session from the choice of players to the listed gains. A click that passes
 * the time window is sorted by the sender's tag; the picker fills chosen_, whose index is the slot
 * number for the pictures, fires and level-up images. Confirming sends the player ids and starts a
 * half-second poll, because the reply reaches this page through the shared RET entry "t004" and
 * not through a call. When the poll ends, the waiting effects are undone and either the gains or a
 * tip is shown.
 */
#include "team/TeamTrainLayer.h"

#include <algorithm>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/SoundUtils.h"
#include "Classes/Util/UtilTips.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "app/RuleTables.h"
#include "data/CardDao.h"
#include "net/SocketManager.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

namespace {

// The object exists for its constructor, which registers the page during static initialisation;
// the factory's int argument is ignored.
const hub::PageRegistration kRegistration(pages::kTeamTrainLayer,
                                          [](int) -> engine::Node* { return TeamTrainLayer::create(); });

constexpr uint32_t kClickWindowMs = 1000;
const float kSlotX[TeamTrainLayer::kSlots] = {145, 360, 575};
constexpr const char* kNoHead = "no_head.png";
constexpr const char* kChooseText = "请选择";
constexpr const char* kHint = "每次训练都会耗费１点行动力";
constexpr const char* kCheckKey = "TeamTrainLayer::receiveTrainResult";
// The wait counter grows by this at every 0.5 s check; a reply is taken once it is above the
// shortest show, the wait gives up once it is above the longest.
constexpr int kCounterStep = 200;
// Both limits are in counter units, not milliseconds: six checks give 1200, which is not yet above
// the limit, so the seventh (1400) is the first that can take a reply.
constexpr int kShortestShow = 1200;
constexpr int kLongestWait = 4999;
constexpr int kHeadZ = 30;
constexpr int kSquareZ = 10;
constexpr int kEffectZ = 40;
constexpr int kButtonZ = 99;
const engine::Point kCentre(0.5f, 0.5f);

ui::Layout* square(float side, const engine::Point& at) {
    ui::Layout* panel = ui::Layout::createColorPanel(engine::Color4B(0, 0, 0, 255), engine::Size(side, side));
    panel->setTouchEnabled(false);
    panel->setAnchorPoint(kCentre);
    panel->setPosition(at);
    return panel;
}

engine::Sprite* frameSprite(const std::string& frame, float x, float y) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    sprite->setPosition(Global::bhpz(x, y));
    return sprite;
}

}  // namespace

TeamTrainLayer::~TeamTrainLayer() {
    // The flash panel lives on the running scene; its actions call into this page.
    if (flash_) flash_->stopAllActions();
}

bool TeamTrainLayer::init() {
    if (!ManageBaseLayer::init()) return false;
    // Starts one full window in the past, so the very first click is accepted at once.
    lastClick_ = Global::millisecondNow() - kClickWindowMs;
    auto clicked = [this](ui::Widget* sender) { onClickTeamTrain(sender); };

    engine::Sprite* titleBar = engine::Sprite::create("bg_title.png");
    titleBar->setPosition(Global::bhpz(450, 970));
    addChild(titleBar, 0);
    addChild(frameSprite("title_train.png", 580, 970), 0);
    addChild(tabpage::backdrop(engine::Size(690, 790), Global::bhpz(360, 540), true));

    // The panel hangs on the running scene so that it can cover more than this page. The page
    // therefore holds its own reference and must stop and remove the panel itself.
    flash_.reset(ui::Layout::createColorPanel(engine::Color4B(255, 255, 255, 255), engine::Size(720, 1200)));
    flash_->setTouchEnabled(false);
    flash_->setAnchorPoint(kCentre);
    flash_->setPosition(Global::bhpz(360, 600));
    flash_->setVisible(false);
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        scene->addChild(flash_.get(), kFlashZ);

    engine::Sprite* heading = frameSprite("big_title_train.png", 360, 870);
    heading->setScale(1.2f);
    addChild(heading);
    addChild(frameSprite("line_blue_bold.png", 360, 820));

    // Each part that changes later is tagged base + slot (slot 2 has head 102, name 202, frame
    // 302), which is how the other methods find it again.
    for (int slot = 0; slot < kSlots; ++slot) {
        const float x = kSlotX[slot];
        engine::Sprite* target = frameSprite("target.png", x, 650);
        target->setScale(1.08f);
        target->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeIn::create(0.8f), engine::FadeOut::create(0.8f))));
        addChild(target, 0, kTargetTag + slot);
        ui::ImageView* head = ui::ImageView::create(kNoHead, ui::TextureResType::Plist);
        head->setPosition(Global::bhpz(x, 650));
        head->setTag(kHeadTag + slot);
        head->setTouchEnabled(true);
        head->addClickListener(clicked);
        addChild(head, kHeadZ, kHeadTag + slot);
        ui::Label* name =
            hub::boxLabel(kChooseText, 35, engine::Size(180, 90), engine::TextHAlignment::Center);
        name->setPosition(Global::bhpz(x, 500));
        name->setTag(kNameTag + slot);
        name->setTouchEnabled(true);
        name->addClickListener(clicked);
        addChild(name, 0, kNameTag + slot);
        addChild(square(175, Global::bhpz(x, 650)), kSquareZ);
        // This 180 square lies under the 175 one, so a rim of 2.5 units stays visible on each
        // side; showSlot colours that rim for the chosen card.
        addChild(square(180, Global::bhpz(x, 650)), 0, kFrameTag + slot);
    }

    addChild(frameSprite("line_blue_bold.png", 360, 400));
    engine::Sprite* textBackground = frameSprite("text_bg.png", 360, 310);
    textBackground->setScaleY(2.44f);
    addChild(textBackground);
    result_ = hub::boxLabel(kHint, 35, engine::Size(720, 180), engine::TextHAlignment::Center);
    result_->setPosition(Global::bhpz(360, 310));
    addChild(result_);
    addChild(frameSprite("line_blue_bold.png", 360, 220));

    // Fires and level-up images are made once, hidden, and then switched on and off. A fire that
    // could not be created is left out, so its users test for null.
    for (int slot = 0; slot < kSlots; ++slot) {
        const float x = kSlotX[slot];
        if (engine::ParticleSystem* fire = engine::ParticleSystem::create("fire.plist")) {
            fire->setPosition(Global::bhpz(x, 575));
            fire->setVisible(false);
            addChild(fire, kEffectZ, kFireTag + slot);
        }
        ui::ImageView* levelUp = ui::ImageView::create("player_lvup.png");
        levelUp->setScale(3.0f);
        // Starts 200 left of and 200 below the slot's picture at (x, 650); startLevelUpAction
        // moves it from there.
        levelUp->setPosition(Global::bhpz(x - 200, 450));
        levelUp->setVisible(false);
        addChild(levelUp, kEffectZ, kLevelUpTag + slot);
    }
    hideMenu();

    struct Moving {
        const char* colour;
        const char* title;
        int tag;
        float from;
        float to;
    };
    // Both buttons start 720 units to the right of their final place and slide in.
    for (const Moving& m :
         {Moving{"yellow", "返回", kBack, 1260, 540}, Moving{"green", "确定", kTrain, 900, 180}}) {
        ui::Button* button = hub::pageButton(m.colour, m.title, 35);
        button->setTag(m.tag);
        button->addClickListener(clicked);
        button->setPosition(Global::bhpz(m.from, 65));
        addChild(button, kButtonZ, m.tag);
        button->runAction(engine::MoveTo::create(0.2f, Global::bhpz(m.to, 65)));
    }
    return true;
}

// A refused click leaves lastClick_ alone, so it does not prolong the wait: of clicks at 0, 600
// and 1100 ms, the second is refused and the third accepted.
bool TeamTrainLayer::acceptClick() {
    if (Global::millisecondsSince(lastClick_) < kClickWindowMs) return false;
    lastClick_ = Global::millisecondNow();
    return true;
}

void TeamTrainLayer::onClickTeamTrain(engine::Node* sender) {
    SoundUtils::shareInstance()->clickEffect();
    if (!acceptClick()) return;
    result_->setText("");
    const int tag = sender->getTag();
    // The slot number is not used: any head or name opens the same picker for all three slots.
    if ((tag >= kHeadTag && tag < kHeadTag + kSlots) || (tag >= kNameTag && tag < kNameTag + kSlots)) {
        openPicker();
    } else if (tag == kBack) {
        teampage::backToTeamPage(kTag);
        close();
    } else if (tag == kTrain) {
        checkAndAsk();
    }
}

void TeamTrainLayer::openPicker() {
    // Mode 0 lists the whole squad without exclusions, and the current choice is handed in so that
    // those players appear ticked.
    picker_ = teampage::openPicker(0, kSlots, chosen_, {}, [this] { receiveChooseCards(); });
}

void TeamTrainLayer::receiveChooseCards() {
    if (!picker_.picker) return;
    // Copied before closePicker takes the picker away; the copy shares the card records and is cut
    // to the number of slots.
    CardArray picked = picker_.picker->chosenCards;
    if (picked.size() > static_cast<size_t>(kSlots)) picked.resize(kSlots);
    chosen_ = picked;
    teampage::closePicker(picker_);
    // All slots are redrawn, so one that lost its player goes back to the placeholder: with two
    // cards chosen, slot 2 gets null.
    for (int slot = 0; slot < kSlots; ++slot)
        showSlot(slot, static_cast<size_t>(slot) < chosen_.size() ? chosen_[slot].get() : nullptr);
}

// Draws one slot, with null meaning empty. The head is replaced because the placeholder is a sheet
// frame and a player's head a separate picture; the old one goes first so that the tag stays
// unique. The other parts are kept and changed in place.
void TeamTrainLayer::showSlot(int slot, const Card* card) {
    removeChildByTag(kHeadTag + slot);
    ui::ImageView* head = card ? ui::ImageView::create(hub::headPicture(card->avtaorID))
                               : ui::ImageView::create(kNoHead, ui::TextureResType::Plist);
    head->setPosition(Global::bhpz(kSlotX[slot], 650));
    head->setTag(kHeadTag + slot);
    head->setTouchEnabled(true);
    head->addClickListener([this](ui::Widget* sender) { onClickTeamTrain(sender); });
    addChild(head, kHeadZ, kHeadTag + slot);
    if (auto* name = dynamic_cast<ui::Label*>(getChildByTag(kNameTag + slot)))
        name->setText(card ? teampage::slotName(card->playerName, 35, 180) : std::string(kChooseText));
    if (auto* frame = dynamic_cast<ui::Layout*>(getChildByTag(kFrameTag + slot)))
        frame->setBackGroundColor(card ? card->getCardColor3B() : engine::Color3B(0, 0, 0));
    if (engine::Node* target = getChildByTag(kTargetTag + slot)) target->setVisible(card == nullptr);
}

// Checks gold, then action points, then the choice, and stops at the first shortage. The price is
// per session, not per player: level 1 reads entry 0 of the cost table whether one or three
// players train, and a missing or zero level is raised to 1.
void TeamTrainLayer::checkAndAsk() {
    // A facility level outside 1-15 is priced at the nearest one.
    const int gold = ruleAt(cost, std::max(json::getInt(clubInfo, "trainLevel"), 1) - 1);
    if (json::getInt(clubInfo, "money") < gold) {
        UtilTips::showTip(teampage::format("此次训练需花费%d金币，金币不足，训练失败。", gold));
        return;
    }
    if (json::getInt(clubInfo, "actionPoint") < 1) {
        if (UtilTips* tip = tip_.put("行动力不足，前去购买？"))
            tip->setLeftButton("确定", [this] { onClickToShop(); });
        return;
    }
    if (chosen_.empty()) {
        UtilTips::showTip("请选择至少一名球员进行训练");
        return;
    }
    if (UtilTips* tip =
            tip_.put(teampage::format("此次训练将耗费%1$d金币和%2$d点行动力，确定训练？", gold, 1)))
        tip->setLeftButton("确定", [this] { onClickTrain(); });
}

void TeamTrainLayer::onClickTrain() {
    tip_.remove();
    Json::Value players(Json::arrayValue);
    for (const CardRef& card : chosen_) players.append(card->playerID);
    Json::Value body(Json::objectValue);
    body["players"] = players;
    status["trainPlayers"] = players;
    // Must be reset before sending: a 0 left from an earlier training would otherwise be taken as
    // the answer to this one.
    RET["t004"] = -1;
    SocketManager::getInstance()->sendMessage(json::write(body), "t004");
    waitCounter_ = 0;
    startTrainAction();
    schedule([this](float) { receiveTrainResult(); }, kCheckKey, 0.5f);
}

void TeamTrainLayer::startTrainAction() {
    training_ = true;
    setTouchEnabled(false);
    if (flash_) {
        flash_->setVisible(true);
        auto opacity = [this](bool flag) {
            return engine::CallFunc::create([this, flag] { changeTrainBg(flash_.get(), flag); });
        };
        // One round lasts 1.4 s: the panel is clear from 0.05 to 0.20, lit until 0.25, clear until
        // 1.40, then lit into the next round's first 0.05 s. The callbacks use this page, so they
        // must be stopped before it goes.
        flash_->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(0.05f), opacity(false), engine::DelayTime::create(0.15f), opacity(true),
            engine::DelayTime::create(0.05f), opacity(false), engine::DelayTime::create(1.15f),
            opacity(true))));
    }
    teampage::setHubBarsTouch(false);
    for (size_t slot = 0; slot < chosen_.size() && slot < static_cast<size_t>(kSlots); ++slot) {
        if (engine::Node* fire = getChildByTag(kFireTag + static_cast<int>(slot))) fire->setVisible(true);
    }
}

// Undoes startTrainAction. It walks chosen_ again, so the choice must not change during the wait
// or a lit fire could stay on.
void TeamTrainLayer::endTrainAction() {
    training_ = false;
    if (flash_) {
        flash_->setVisible(false);
        flash_->stopAllActions();
    }
    setTouchEnabled(true);
    teampage::setHubBarsTouch(true);
    for (size_t slot = 0; slot < chosen_.size() && slot < static_cast<size_t>(kSlots); ++slot) {
        if (engine::Node* fire = getChildByTag(kFireTag + static_cast<int>(slot))) fire->setVisible(false);
    }
}

void TeamTrainLayer::changeTrainBg(engine::Node* node, bool flag) {
    if (node) node->setOpacity(flag ? 185 : 0);
}

void TeamTrainLayer::receiveTrainResult() {
    waitCounter_ += kCounterStep;
    auto found = RET.find("t004");
    const int result = found == RET.end() ? -1 : found->second;
    // A missing entry counts as no answer yet. An early reply waits for the shortest show, and
    // since this test precedes the timeout, a reply present at the last check is still used.
    if (result != -1 && waitCounter_ > kShortestShow) {
        unschedule(kCheckKey);
        endTrainAction();
        // The reply handler stores every result; only 0 changed anything.
        if (result == 0) {
            showResult();
        } else {
            UtilTips::showTip("系统异常！");
        }
        return;
    }
    if (waitCounter_ > kLongestWait) {
        unschedule(kCheckKey);
        UtilTips::showTip("服务器连接超时！！！");
        endTrainAction();
    }
}

void TeamTrainLayer::showResult() {
    std::string text;
    for (size_t i = 0; i < chosen_.size(); ++i) {
        Card* card = chosen_[i].get();
        const int gain = CardDao::getCardAddExperience(card);
        // The sign carries the level-up: 40 means 40 points and a new level, -25 means 25 points
        // without one, and 0 is listed as 0.
        const bool levelUp = gain >= 1;
        text +=
            teampage::format("%1$s获得了%2$d点经验值！", card->playerName.c_str(), levelUp ? gain : -gain);
        if (levelUp) {
            Json::Value body(Json::objectValue);
            body["pid"] = card->playerID;
            SocketManager::getInstance()->sendMessage(json::write(body), "t006");
            startLevelUpAction(static_cast<int>(i));
        }
        if (i + 1 < chosen_.size()) text += "\n";
    }
    result_->setText(text);
    // Comes after the loop so that the gains are worked out from the chosen records before their
    // experience and level are overwritten.
    updateCardList();
}

void TeamTrainLayer::updateCardList() {
    for (const CardRef& card : chosen_) {
        CardRef stored = CardDao::getCardById(card->playerID);
        // A player no longer in the store keeps the old values.
        if (!stored) continue;
        card->experience = stored->experience;
        card->playerLevel = stored->playerLevel;
    }
}

void TeamTrainLayer::startLevelUpAction(int slot) {
    engine::Node* image = getChildByTag(kLevelUpTag + slot);
    if (!image) return;
    image->setVisible(true);
    // Takes 1.5 s: move in while shrinking from 3 to 1, hold, then grow and fade out.
    image->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(0.5f, engine::Point(200, 200)),
                              engine::ScaleTo::create(0.5f, 1.0f)),
        engine::DelayTime::create(0.5f),
        engine::Spawn::create(engine::ScaleTo::create(0.5f, 3.0f), engine::FadeOut::create(0.5f)),
        engine::CallFuncN::create([this, slot](engine::Node* node) { endLevelUpAction(node, slot); })));
}

// Restores the starting state for the next level-up. MoveBy is relative, so without the
// subtraction each run would begin 200 further right and up; without the opacity reset the faded
// image would stay invisible.
void TeamTrainLayer::endLevelUpAction(engine::Node* node, int) {
    if (!node) return;
    node->stopAllActions();
    node->setPosition(node->getPosition() - engine::Point(200, 200));
    node->setScale(3.0f);
    node->setOpacity(255);
    node->setVisible(false);
}

void TeamTrainLayer::onClickToShop() {
    if (auto* team = dynamic_cast<ui::Widget*>(teampage::hubChild(hub::kTeamPage)))
        team->setTouchEnabled(true);
    tip_.remove();
    nowLayer = hub::kShopPage;
    if (engine::Node* layer = ManageBaseLayer::hubLayer()) {
        // Lowers the old background, so it must run before nowBg is overwritten with the shop's.
        if (engine::Node* front = layer->getChildByTag(nowBg)) layer->reorderChild(front, 0);
        nowBg = hub::kBgShop;
        if (engine::Node* shopBackground = layer->getChildByTag(hub::kBgShop))
            layer->reorderChild(shopBackground, 10);
    } else {
        nowBg = hub::kBgShop;
    }
    if (auto* shop = dynamic_cast<ManageBaseLayer*>(teampage::hubChild(hub::kShopPage))) {
        shop->show(kTag);
        shop->showSetMenu(hub::kTabShop);
    } else {
        engine::log(engine::LogLevel::Warn, "training: no shop tab page to go to");
    }
    close();
}

// Removes the flash panel first, since as a child of the scene it would not go with the page.
void TeamTrainLayer::close() {
    if (flash_) {
        flash_->stopAllActions();
        flash_->removeFromParentAndCleanup(true);
    }
    teampage::closePage(this);
}
