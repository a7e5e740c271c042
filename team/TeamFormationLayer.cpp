/*
 * Builds a page of tagged pictures, labels and buttons whose clicks all end in
 * onClickTeamFormation(), which sorts them by tag range. A pick changes only `formation` or
 * `tactic` and moves a highlight; clubInfo keeps the stored pair until a save succeeds. Confirm
 * therefore compares the pick with clubInfo to choose between save() and handOver(). The two
 * cover-position methods use widgets that init() makes, so they can run only after create(). Both
 * ways out end in teampage::closePage(), after the page that takes over has been shown.
 */
#include "team/TeamFormationLayer.h"

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/ReplyWait.h"
#include "Classes/Util/SoundUtils.h"
#include "Classes/Util/UtilTips.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/ConfigDao.h"
#include "platform/engine/Action.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Button.h"
#include "team/Formations.h"
#include "team/TeamPageCommon.h"
#include "team/TeamSquadLayer.h"

namespace {

// init() copies the stored picks but places no highlight, so the factory does it here, once the
// page exists. A failed create() passes through as null.
const hub::PageRegistration kRegistration(pages::kTeamFormationLayer, [](int) -> engine::Node* {
    TeamFormationLayer* page = TeamFormationLayer::create();
    if (page) {
        page->setTacticCoverPosition();
        page->setFormationCoverPosition();
    }
    return page;
});

constexpr uint32_t kClickWindowMs = 1000;

struct Spot {
    float x;
    float y;
};
// Picture centres of the eight formations; the name 100 below, the highlight 20 below.
const Spot kPictures[formations::kCount] = {{119, 700}, {278, 700}, {442, 700}, {601, 700},
                                            {119, 470}, {278, 470}, {442, 470}, {601, 470}};
const char* const kTacticNames[TeamFormationLayer::kTactics] = {"攻击重视", "防守重视", "攻守平衡"};
const Spot kTacticSpots[TeamFormationLayer::kTactics] = {{150, 240}, {360, 240}, {570, 240}};

engine::Sprite* divider(float y) {
    engine::Sprite* line = engine::Sprite::createWithSpriteFrameName("line_blue_bold.png");
    line->setPosition(Global::bhpz(360, y));
    return line;
}

// Both callers move their button 720 to the left in 0.2 s (1260 to 540, 900 to 180), so the pair
// slides in with its gap of 360 unchanged. The tag is what the click handler later reads.
ui::Button* movingButton(engine::Node* page, const std::string& colour, const std::string& title, int tag,
                         float fromX, float toX) {
    ui::Button* button = hub::pageButton(colour, title, 35);
    button->setTag(tag);
    button->setPosition(Global::bhpz(fromX, 65));
    page->addChild(button, 99, tag);
    button->runAction(engine::MoveTo::create(0.2f, Global::bhpz(toX, 65)));
    return button;
}

}  // namespace

bool TeamFormationLayer::init() {
    if (!ManageBaseLayer::init()) return false;
    // Starts one full window in the past, so the first back or confirm is accepted even right
    // after the page opens.
    lastClick_ = Global::millisecondNow() - kClickWindowMs;
    // These are working copies: picking changes them, while clubInfo stays the reference that
    // confirm compares with.
    formation = json::getInt(clubInfo, "usedFormation");
    tactic = json::getInt(clubInfo, "usedTactics");
    auto clicked = [this](ui::Widget* sender) { onClickTeamFormation(sender); };

    engine::Sprite* titleBar = engine::Sprite::create("bg_title.png");
    titleBar->setPosition(Global::bhpz(450, 970));
    addChild(titleBar, 0);
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("title_formation.png");
    title->setPosition(Global::bhpz(580, 970));
    addChild(title, 0);

    addChild(tabpage::backdrop(engine::Size(690, 790), Global::bhpz(360, 540), true));
    ui::ImageView* bigTitle = ui::ImageView::create("big_title_formation.png", ui::TextureResType::Plist);
    bigTitle->setScale(1.2f);
    bigTitle->setPosition(Global::bhpz(360, 870));
    addChild(bigTitle);
    addChild(divider(820));

    for (int code = 0; code < formations::kCount; ++code) {
        const Spot& at = kPictures[code];
        ui::ImageView* picture = ui::ImageView::create(teampage::format("f%d.jpg", code));
        // Tag and code differ by a fixed offset: code 3 gets tag 103 and the picture f3.jpg. With
        // eight formations the tags end at 107, directly before kFirstTactic (108), so a ninth
        // formation would collide with the first tactic unless the enum moves.
        picture->setTag(kFirstFormation + code);
        picture->setTouchEnabled(true);
        picture->addClickListener(clicked);
        picture->setPosition(Global::bhpz(at.x, at.y));
        addChild(picture, 0, kFirstFormation + code);
        ui::Label* name = hub::textLabel(formations::name(code), 40);
        name->setPosition(Global::bhpz(at.x, at.y - 100));
        addChild(name);
    }
    formationHighlight_ = ui::ImageView::create("formation_clicked.png");
    formationHighlight_->setScaleX(1.3f);
    formationHighlight_->setScaleY(1.5f);
    addChild(formationHighlight_);
    addChild(divider(290));

    for (int code = 0; code < kTactics; ++code) {
        ui::Label* label = hub::textLabel(kTacticNames[code], 40);
        label->setTag(kFirstTactic + code);
        label->setTouchEnabled(true);
        label->addClickListener(clicked);
        label->setPosition(Global::bhpz(kTacticSpots[code].x, kTacticSpots[code].y));
        addChild(label, 0, kFirstTactic + code);
        // Kept because setTacticCoverPosition() recolours the whole row on each pick.
        tacticLabels_[code] = label;
    }
    tacticHighlight_ = ui::ImageView::create("replace_clicked.png", ui::TextureResType::Plist);
    tacticHighlight_->setScaleX(2.5f);
    tacticHighlight_->setScaleY(1.6f);
    addChild(tacticHighlight_);
    addChild(divider(190));

    hideMenu();
    movingButton(this, "yellow", "返回", kBack, 1260, 540)->addClickListener(clicked);
    movingButton(this, "green", "确定", kConfirm, 900, 180)->addClickListener(clicked);
    return true;
}

ui::Label* TeamFormationLayer::getTacticLabel(int code) const {
    return code >= 0 && code < kTactics ? tacticLabels_[code] : nullptr;
}

void TeamFormationLayer::setFormationCoverPosition() {
    // A stored code outside the table leaves the highlight where it is, and keeps kPictures from
    // being read out of range.
    if (!formations::isValid(formation)) return;
    const Spot& at = kPictures[formation];
    formationHighlight_->setPosition(Global::bhpz(at.x, at.y - 20));
}

void TeamFormationLayer::setTacticCoverPosition() {
    if (tactic < 0 || tactic >= kTactics) return;
    // The loop rewrites every label, so the previously picked one turns white without its code
    // being remembered.
    for (int code = 0; code < kTactics; ++code)
        tacticLabels_[code]->setColor(code == tactic ? engine::Color3B(0, 255, 240)
                                                     : engine::Color3B(255, 255, 255));
    tacticHighlight_->setPosition(Global::bhpz(kTacticSpots[tactic].x, kTacticSpots[tactic].y));
}

// Refused clicks do not restart the window: after one accepted at 5000 ms, a click at 5600 is
// dropped and one at 6000 passes. The time is shared by back and confirm, so either blocks the
// other.
bool TeamFormationLayer::acceptClick() {
    if (Global::millisecondsSince(lastClick_) < kClickWindowMs) return false;
    lastClick_ = Global::millisecondNow();
    return true;
}

void TeamFormationLayer::onClickTeamFormation(engine::Node* sender) {
    SoundUtils::shareInstance()->clickEffect();
    const int tag = sender->getTag();
    // Subtracting the range start turns the tag back into a code: 103 gives formation 3, 109 gives
    // tactic 1. Both branches return before acceptClick(), so quick changes of pick are neither
    // delayed nor counted.
    if (tag >= kFirstFormation && tag < kFirstFormation + formations::kCount) {
        formation = tag - kFirstFormation;
        setFormationCoverPosition();
        return;
    }
    if (tag >= kFirstTactic && tag < kFirstTactic + kTactics) {
        tactic = tag - kFirstTactic;
        setTacticCoverPosition();
        return;
    }
    if (tag != kBack && tag != kConfirm) return;
    if (!acceptClick()) return;
    // A changed tactic alone still takes the save() path, because only the formation decides
    // whether a new line-up is needed.
    if (tag == kBack) {
        close();
    } else if (formation == json::getInt(clubInfo, "usedFormation")) {
        save();
    } else {
        handOver();
    }
}

void TeamFormationLayer::save() {
    Json::Value body(Json::objectValue);
    body["formation"] = formation;
    body["tactic"] = tactic;
    ReplyWait::ask(
        this, "t003", json::write(body), [this](int code) { receiveSetFormation(code); },
        ReplyWait::halfSecond());
}

// Any code but 0 returns before clubInfo is touched, so the page stays open with the picks as they
// were and the player can choose again or go back.
void TeamFormationLayer::receiveSetFormation(int code) {
    switch (code) {
        case 0:
            break;
        case 1:
            UtilTips::showTip("无效的阵型！");
            return;
        case 3:
            UtilTips::showTip("无效的战术！");
            return;
        default:
            UtilTips::showTip("系统异常！");
            return;
    }
    // Stored only now that the server has accepted the pair. The copy in memory and the one in
    // ConfigDao are written together, so later readers of either see the same formation and
    // tactic.
    clubInfo["usedFormation"] = formation;
    clubInfo["usedTactics"] = tactic;
    ConfigDao::setString("clubInfo", json::write(clubInfo));
    UtilTips* tip = successTip_.put("阵型战术设置成功！");
    // Without a tip the save still stands; the page just stays open, since closing hangs on the
    // tip's OK.
    if (!tip) return;
    tip->setHiddenButton(false);
    tip->setLeftButton("确定", [this] { onClickClose(); });
}

void TeamFormationLayer::handOver() {
    // The team page stays without touch until the line-up page goes back.
    TeamSquadLayer* squad = TeamSquadLayer::create();
    engine::Node* layer = ManageBaseLayer::hubLayer();
    // Tested before anything changes: if either is missing, this page stays open with its picks.
    if (!squad || !layer) return;
    // The picks must be in place before the two init calls, so that positions and cards are
    // prepared for the new formation and not for the values create() left. clubInfo is not written
    // on this path.
    squad->formation = formation;
    squad->tactic = tactic;
    squad->initPlayersPosition();
    squad->initSelectCards(true);
    layer->addChild(squad, hub::kPageZ, TeamSquadLayer::kTag);
    // Shown with this page's tag as the previous page, while this page is still a child of the hub
    // layer; it is removed only afterwards.
    squad->show(kTag);
    teampage::closePage(this);
}

void TeamFormationLayer::onClickClose() {
    successTip_.remove();
    close();
}

void TeamFormationLayer::close() {
    // The team page slides in over this one, so it has to be shown before closePage() takes this
    // page away.
    teampage::backToTeamPage(kTag);
    teampage::closePage(this);
}
