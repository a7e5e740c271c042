/*
 * Builds the replacement page, keeps the choice made on it and trades the chosen cards for one new
 * card through the server. The slots of both classes exist from the start, and a class switch
 * shows one set and hides the other. A tap on a slot opens the pick dialog, which edits
 * chosenCards_ directly; updateView then derives the slot pictures, the names, chosenIdsText_ and
 * chosenCount_ from it, and start and sendCmd work from those derived values. A good reply deletes
 * the given cards and puts another page in place of this one.
 */
#include "shop/ReplaceLayer.h"

#include <algorithm>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/SoundUtils.h"
#include "Classes/Util/UtilTips.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/CardDao.h"
#include "data/ConfigDao.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "shop/DevelopmentParts.h"
#include "shop/NewPlayerLayer.h"
#include "shop/ReplaceChoosePlayerLayer.h"

namespace {

// Registered during static initialisation; the maker's argument is ignored, as this page takes no
// parameter.
const hub::PageRegistration kRegistration(pages::kReplaceLayer,
                                          [](int) -> engine::Node* { return ReplaceLayer::create(); });

const engine::Color3B kLightBlue(120, 230, 255);
const engine::Color3B kGreen(0, 255, 0);
const engine::Color3B kBlueWord(0, 0, 255);
const engine::Color3B kPurpleWord(160, 32, 240);
constexpr float kSlotY = 700;
constexpr float kSlotLabelY = 550;
constexpr float kClassY = 440;
constexpr float kPositionY = 360;

// Index i of both arrays belongs to tag kFirstPositionTag + i and to position_ i + 1: index 2 is
// tag 31 and position 3.
const float kPositionX[4] = {260, 375, 490, 605};
const char* const kPositionNames[4] = {"前锋", "中场", "后卫", "门将"};

}  // namespace

// The tags run without overlap, 10 to 18 for blue and 19 to 24 for purple. choosePlayer and
// toggleView have these ranges written in, so a new slot means changing them as well. A class
// other than kBlue gets the purple slots.
const std::vector<ReplaceLayer::Slot>& ReplaceLayer::slotsOf(int playerClass) {
    static const std::vector<Slot> kBlueSlots = {{10, 11, 12, 130}, {13, 14, 15, 360}, {16, 17, 18, 590}};
    static const std::vector<Slot> kPurpleSlots = {{19, 20, 21, 230}, {22, 23, 24, 490}};
    return playerClass == kBlue ? kBlueSlots : kPurpleSlots;
}

bool ReplaceLayer::init() {
    if (!ManageBaseLayer::init()) return false;
    tabpage::addTitleBar(this, "title_replace.png", 560);
    addChild(tabpage::backdrop(engine::Size(680, 800), Global::bhpz(20, 140), false));

    const engine::Size none;
    const auto centre = engine::TextHAlignment::Center;
    addChild(shop::pageLabel("需要提供", 32, none, centre, kLightBlue, 150, 900));
    countFigure_ = shop::pageLabel("3", 32, none, centre, kGreen, 240, 900);
    addChild(countFigure_);
    addChild(shop::pageLabel("名", 32, none, centre, kLightBlue, 285, 900));
    addChild(shop::pageLabel("20", 32, none, centre, kGreen, 335, 900));
    addChild(shop::pageLabel("级以上", 32, none, centre, kLightBlue, 415, 900));
    colourWord_ = shop::pageLabel("蓝色", 32, none, centre, kBlueWord, 510, 900);
    addChild(colourWord_);
    addChild(shop::pageLabel("球员", 32, none, centre, kLightBlue, 590, 900));
    addChild(shop::pageLabel("参与置换的球员必须是替补球员", 32, none, centre, kLightBlue, 360, 850));

    for (int playerClass : {kBlue, kPurple}) {
        const bool shown = playerClass == kBlue;
        const engine::Color3B colour = shown ? engine::Color3B(255, 255, 255) : engine::Color3B(255, 255, 0);
        for (const Slot& slot : slotsOf(playerClass)) {
            // The head lies at z 10 under its frame at z 11. Only the frame takes taps, so
            // updateView can replace the head without wiring up a listener again.
            ui::ImageView* head = shop::frameImage("no_head.png", slot.x, kSlotY);
            head->setVisible(shown);
            addChild(head, 10, slot.head);
            ui::ImageView* frame =
                shop::frameImage(shown ? "pborder_b.png" : "pborder_p.png", slot.x, kSlotY, 0.8f);
            frame->setTouchEnabled(true);
            frame->addClickListener([this](ui::Widget* sender) { choosePlayer(sender); });
            frame->setVisible(shown);
            addChild(frame, 11, slot.frame);
            ui::Label* name =
                shop::pageLabel("请选择", 35, engine::Size(200, 80), centre, colour, slot.x, kSlotLabelY);
            name->setVisible(shown);
            addChild(name, 0, slot.label);
        }
    }

    // Class and position words share one listener, and moveSelectedImg tells them apart by tag.
    // They sit at z 1, above the highlights at z 0.
    auto choice = [this, centre](const std::string& text, int tag, float x, float y) {
        ui::Label* label = shop::pageLabel(text, 35, engine::Size(), centre, {255, 255, 255}, x, y);
        label->setTouchEnabled(true);
        label->addClickListener([this](ui::Widget* sender) { moveSelectedImg(sender); });
        addChild(label, 1, tag);
    };
    addChild(shop::pageLabel("置换等级：", 35, none, centre, {255, 255, 255}, 130, kClassY));
    classHighlight_ = shop::frameImage("replace_clicked.png", 350, kClassY);
    classHighlight_->setScaleX(2.1f);
    classHighlight_->setScaleY(1.3f);
    addChild(classHighlight_, 0, kClassHighlightTag);
    choice("实力球员", kBlueClassTag, 350, kClassY);
    choice("明星球员", kPurpleClassTag, 550, kClassY);
    clz_ = kBlue;

    addChild(shop::pageLabel("置换位置：", 35, none, centre, {255, 255, 255}, 130, kPositionY));
    positionHighlight_ = shop::frameImage("replace_clicked.png", kPositionX[0], kPositionY, 1.3f);
    addChild(positionHighlight_, 0, kPositionHighlightTag);
    for (int i = 0; i < 4; ++i) choice(kPositionNames[i], kFirstPositionTag + i, kPositionX[i], kPositionY);
    position_ = 1;

    rewardLine_ = shop::pageLabel(kBlueRewardText, 35, engine::Size(600, 40), centre, kLightBlue, 360, 260);
    addChild(rewardLine_);

    hideMenu();

    shop::addOkAndBack(
        this, kOkTag, [this](ui::Widget* sender) { start(sender); }, kBackTag,
        [this](ui::Widget* sender) { back(sender); });

    // The starters, "1" to "11"; a line-up that cannot be read excludes nobody.
    std::vector<std::string> ids;
    // The line-up is read into a local list first, so a failed read leaves the exclusion list
    // empty whatever ids was given by then.
    excludedStarters_.clear();
    if (CardDao::readCrew(ConfigDao::getStringForKey("crew"), ids)) excludedStarters_ = ids;
    chosenCards_.clear();
    return true;
}

std::string ReplaceLayer::excludedText() const {
    std::string text;
    for (const std::string& id : excludedStarters_) {
        // An empty id is skipped before the comma is considered, so it leaves no gap: "7", "",
        // "11" becomes '7','11'.
        if (id.empty()) continue;
        if (!text.empty()) text += ",";
        text += "'" + id + "'";
    }
    return text;
}

void ReplaceLayer::moveSelectedImg(engine::Node* sender) {
    if (!sender) return;
    const int tag = sender->getTag();
    if (tag >= kFirstPositionTag && tag < kFirstPositionTag + 4) {
        // Tag 31 gives 31 - 29 + 1 = 3, the third position.
        const int chosen = tag - kFirstPositionTag + 1;
        if (chosen == position_) return;
        // A move still running from an earlier tap is stopped, or two moves would pull the
        // highlight to different places.
        positionHighlight_->stopAllActions();
        positionHighlight_->runAction(engine::MoveTo::create(0.1f, sender->getPosition()));
        position_ = chosen;
    } else if (tag == kBlueClassTag || tag == kPurpleClassTag) {
        const bool blue = tag == kBlueClassTag;
        // True when the tapped class is already the page's class. Returning here matters, because
        // toggleView would empty the choice.
        if (blue == (clz_ == kBlue)) return;
        classHighlight_->stopAllActions();
        classHighlight_->runAction(engine::MoveTo::create(0.1f, sender->getPosition()));
        toggleView(blue);
    }
}

// updateView resets the slots of the old class and the chosen count, and only then do the texts,
// clz_ and the visibility change over. The slots that now appear need no reset: they were emptied
// when their class was last left, or were never filled.
void ReplaceLayer::toggleView(bool blue) {
    // The slots of the class being left are emptied while it is still the page's class.
    chosenCards_.clear();
    updateView();
    countFigure_->setText(blue ? "3" : "2");
    colourWord_->setText(blue ? "蓝色" : "紫色");
    colourWord_->setColor(blue ? kBlueWord : kPurpleWord);
    rewardLine_->setText(blue ? kBlueRewardText : kPurpleRewardText);
    clz_ = blue ? kBlue : kPurple;
    for (int tag = 10; tag <= 18; ++tag)
        if (engine::Node* node = getChildByTag(tag)) node->setVisible(blue);
    for (int tag = 19; tag <= 24; ++tag)
        if (engine::Node* node = getChildByTag(tag)) node->setVisible(!blue);
}

void ReplaceLayer::putUpTip(const std::string& text, bool withCancel) {
    UtilTips* shown = tip_.put(text);
    if (shown && !withCancel) shown->setHiddenButton(false);
}

void ReplaceLayer::choosePlayer(engine::Node* sender) {
    // The tag of the tapped frame gives the class: 11, 14 and 17 are blue, 20 and 23 purple. A
    // null sender counts as purple.
    const int playerClass = sender && sender->getTag() < 19 ? kBlue : kPurple;
    // Counted with the same exclusion text and class that the dialog loads with, so that it does
    // not open on an empty list.
    if (CardDao::getSubstitutePlayerAndClzCount(excludedText(), playerClass) < 1) {
        putUpTip(kNoneFitText, false);
        return;
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    ReplaceChoosePlayerLayer* dialog = ReplaceChoosePlayerLayer::create();
    if (!scene || !dialog) return;
    // The page goes in first, because setClz asks it for the starters to exclude and the cards
    // already chosen.
    dialog->setReplaceLayer(this);
    dialog->setClz(playerClass);
    scene->addChild(dialog, hub::kDialogZ, hub::kDialogTag);
}

void ReplaceLayer::unchoose(const std::string& playerId) {
    auto same = std::find_if(chosenCards_.begin(), chosenCards_.end(),
                             [&](const CardRef& c) { return c && c->playerID == playerId; });
    // Later cards move up one place, so the next updateView fills the slots from the left without
    // a gap.
    if (same != chosenCards_.end()) chosenCards_.erase(same);
}

void ReplaceLayer::updateView() {
    chosenIdsText_.clear();
    // A snapshot, not the live size: cards picked in the dialog count for start only after its OK
    // has called this method.
    chosenCount_ = static_cast<int>(chosenCards_.size());
    const std::vector<Slot>& slots = slotsOf(clz_);
    for (size_t k = 0; k < slots.size(); ++k) {
        const Slot& slot = slots[k];
        // The new head takes over the visibility of its frame, which is not replaced here.
        // Otherwise a head could appear in a slot of the hidden class.
        const bool visible = getChildByTag(slot.frame) ? getChildByTag(slot.frame)->isVisible() : true;
        // A card's head is made from a picture file and the empty head from a sheet frame, so the
        // node is built anew under the same tag.
        removeChildByTag(slot.head);
        auto* label = dynamic_cast<ui::Label*>(getChildByTag(slot.label));
        ui::ImageView* head = nullptr;
        // Slots past the last chosen card fall to the empty head: with 2 blue cards chosen, k = 2
        // shows "请选择" again.
        if (k < chosenCards_.size() && chosenCards_[k]) {
            head = shop::fileImage(shop::headImage(*chosenCards_[k]), slot.x, kSlotY);
            if (label) label->setText(chosenCards_[k]->playerName);
        } else {
            head = shop::frameImage("no_head.png", slot.x, kSlotY);
            if (label) label->setText("请选择");
        }
        head->setVisible(visible);
        addChild(head, 10, slot.head);
    }
    chosenIdsText_ = shop::quotedIds(chosenCards_);
}

void ReplaceLayer::start(engine::Node*) {
    SoundUtils::shareInstance()->clickEffect();
    const int wanted = slotsOfClass();
    // The count has to match exactly: 2 chosen blue cards against 3 wanted bring up the tip with
    // the number 3 and send nothing. With the right number the request still waits for the tip's
    // left button.
    if (chosenCount_ == wanted) {
        putUpTip(clz_ == kBlue ? kBlueConfirmText : kPurpleConfirmText, true);
        if (UtilTips* shown = tip_.get()) shown->setLeftButton("确定", [this] { sendCmd(); });
        return;
    }
    putUpTip(tabpage::format("只能选择%d名球员置换", wanted), false);
}

void ReplaceLayer::sendCmd() {
    Json::Value body(Json::objectValue);
    body["p"] = chosenIdsText_;
    body["s"] = position_;
    body["t"] = clz_ == kBlue ? 1 : 2;
    ReplyWait::send(
        this, {{"p002", json::write(body)}}, [this](const ReplyWait::Result& result) { receiveData(result); },
        ReplyWait::oneSecond());
    SoundUtils::shareInstance()->clickEffect();
    // With the count at 0 another start gets the tip instead of sending the same cards again.
    // chosenCards_ itself stays filled, because receiveData needs it to delete the given cards.
    chosenCount_ = 0;
    // Comes last because sendCmd is called from this tip's own button, and removing the tip may
    // end the callback that is still running.
    tip_.remove();
}

void ReplaceLayer::receiveData(const ReplyWait::Result& result) {
    // Any other outcome or code leaves the page and its chosen cards as they are.
    if (result.outcome != ReplyWait::Outcome::Answered || result.code("p002") != 0) return;
    // The server has taken the given players: they leave the squad here too.
    for (const CardRef& card : chosenCards_)
        if (card) CardDao::deleteCardById(card->playerID.c_str());
    chosenCards_.clear();
    const Json::Value& newId = status["pid"];
    // A "pid" that is not text gives an empty card and takes the same path below as a card that
    // cannot be found.
    CardRef card = newId.isString() ? CardDao::getCardById(newId.asString()) : CardRef();
    // The layer is fetched while this page is still in it, since the next page is added there
    // after the removal. self keeps this object alive until the method returns.
    engine::Node* layer = hubLayer();
    engine::RefPtr<ReplaceLayer> self(this);
    removeFromParent();
    if (!layer) return;
    if (!card) {
        // Nothing to show of the new player: a fresh replacement page takes this one's place.
        engine::log(engine::LogLevel::Warn,
                    "replacement done without a readable new player: no new-player view");
        if (ReplaceLayer* fresh = ReplaceLayer::create()) {
            layer->addChild(fresh, hub::kPageZ, hub::kReplacePage);
            fresh->show(hub::kShopPage);
        }
        return;
    }
    NewPlayerLayer* view = NewPlayerLayer::create();
    if (!view) return;
    view->updateView(*card);
    layer->addChild(view, hub::kPageZ, hub::kNewPlayerPage);
    view->show(hub::kShopPage);
}

void ReplaceLayer::back(engine::Node*) {
    SoundUtils::shareInstance()->clickEffect();
    tabpage::backToTabPage(hub::kShopPage, hub::kReplacePage);
    // The click comes from a child of this page. Without this reference the removal could free the
    // page and the button while the callback is still running.
    engine::RefPtr<ReplaceLayer> self(this);
    removeFromParent();
}
