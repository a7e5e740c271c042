/*
 * Builds the page where teacher players are given up to raise a student's experience, and drives
 * the exchange with the server. Clicking a head opens the picker, which hands its choice back
 * through the setters and has updateView redraw the slots. Control then runs from start through
 * the confirming tip to sendCmd, inherited and refreshed, each step relying on the strings and
 * card references the earlier ones stored. Every way out of a started wait goes through endWait,
 * so the fire and the flash stop on success and failure alike. Nodes are found again by tag, so a
 * tag must name one child at a time.
 */
#include "shop/InheritLayer.h"

#include <cstdint>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/SoundUtils.h"
#include "Classes/Util/UtilTips.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/CardDao.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "shop/InheritChoosePlayerLayer.h"

namespace {

// Registers the page under its hub tag during static initialisation, so the hub can create it by
// tag. The integer argument is ignored.
const hub::PageRegistration kRegistration(pages::kInheritLayer,
                                          [](int) -> engine::Node* { return InheritLayer::create(); });

const float kTeacherX[3] = {120, 360, 600};
constexpr float kTeacherY = 500;
constexpr float kStudentX = 360;
constexpr float kStudentY = 805;

}  // namespace

// The class only declares this array. Before C++17 it also needs this definition, because indexing
// it with a run-time slot number uses its address and would otherwise fail to link.
constexpr int InheritLayer::kTeacherTags[3][4];

bool InheritLayer::init() {
    if (!ManageBaseLayer::init()) return false;
    tabpage::addTitleBar(this, "title_inherit.png", 560);
    addChild(tabpage::backdrop(engine::Size(680, 800), Global::bhpz(20, 140), false));
    engine::Sprite* dash = engine::Sprite::createWithSpriteFrameName("bg_dash_line.png");
    dash->setScaleY(1.2f);
    dash->setPosition(Global::bhpz(360, 600));
    addChild(dash);

    ui::ImageView* studentHead = shop::frameImage("no_head.png", kStudentX, kStudentY, 1.2f);
    studentHead->setTouchEnabled(true);
    studentHead->addClickListener([this](ui::Widget* sender) { choosePlayer(sender); });
    addChild(studentHead, 0, kStudentHeadTag);
    ui::ImageView* studentTarget = shop::frameImage("target.png", kStudentX, kStudentY, 1.27f);
    shop::blinkForever(studentTarget);
    addChild(studentTarget, 0, kStudentTargetTag);

    engine::ParticleSystem* fire = engine::ParticleSystem::create("fire.plist");
    fire->setPosition(Global::bhpz(360, 755));
    fire->setVisible(false);
    addChild(fire, 888, kFireTag);

    const engine::Size none;
    const auto centre = engine::TextHAlignment::Center;
    addChild(shop::pageLabel("未知", 35, none, centre, {255, 255, 255}, 360, 665), 0, kStudentNameTag);
    addChild(shop::pageLabel("未知", 30, none, centre, {0, 250, 0}, 360, 625), 0, kStudentLevelTag);

    for (int k = 0; k < 3; ++k) {
        ui::ImageView* head = shop::frameImage("no_head.png", kTeacherX[k], kTeacherY);
        head->setTouchEnabled(true);
        head->addClickListener([this](ui::Widget* sender) { choosePlayer(sender); });
        addChild(head, 0, teacherHeadTag(k));
        ui::ImageView* target = shop::frameImage("target.png", kTeacherX[k], kTeacherY, 1.02f);
        shop::blinkForever(target);
        addChild(target, 0, teacherTargetTag(k));
        addChild(shop::pageLabel("未知", 35, engine::Size(200, 90), centre, {255, 255, 0}, kTeacherX[k], 350),
                 0, teacherNameTag(k));
    }
    addChild(shop::pageLabel("", 40, engine::Size(640, 260), centre, {0, 255, 0}, 360, 200), 0, kResultTag);

    ui::ImageView* levelUp = shop::fileImage("player_lvup.png", 160, 605);
    levelUp->setVisible(false);
    // Kept because the badge's animation moves it by a relative step. Both playLevelUp and
    // resetLevelUp put it back here, so repeated runs don't drift across the page.
    levelUpHome_ = levelUp->getPosition();
    addChild(levelUp, 890, kLevelUpTag);

    shop::addOkAndBack(
        this, kOkTag, [this](ui::Widget* sender) { start(sender); }, kBackTag,
        [this](ui::Widget* sender) { back(sender); });

    hideMenu();
    flash_.install();
    teachers_.clear();
    return true;
}

void InheritLayer::putUpTip(const std::string& text, bool withCancel) {
    UtilTips* shown = tip_.put(text);
    if (shown && !withCancel) shown->setHiddenButton(false);
}

// Shared by the student head and the three teacher heads; the sender's tag tells them apart. A
// null sender, or one with a different tag, opens the teacher picker. With kMinimumSquad at 17, a
// club of 16 cards is turned away and one of 17 goes on.
void InheritLayer::choosePlayer(engine::Node* sender) {
    if (CardDao::getCardCount() < kMinimumSquad) {
        putUpTip("球队球员过少，不能进行传承。", false);
        return;
    }
    // The text of the last inheritance goes as soon as a new choice begins, so it can't be read as
    // the result of the next one.
    if (auto* result = dynamic_cast<ui::Label*>(getChildByTag(kResultTag))) result->setText("");
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    InheritChoosePlayerLayer* picker = InheritChoosePlayerLayer::create();
    if (!scene || !picker) return;
    picker->setInheritLayer(this);
    picker->setType(sender && sender->getTag() == kStudentHeadTag ? InheritChoosePlayerLayer::kStudent
                                                                  : InheritChoosePlayerLayer::kTeachers);
    scene->addChild(picker, hub::kDialogZ, hub::kDialogTag);
}

// Adds without removing, so the caller must first take away the child that holds this tag. The new
// head gets its own click listener, which keeps a filled slot open to another choice.
void InheritLayer::addHead(int tag, const Card& card, float x, float y, float scale) {
    ui::ImageView* head = shop::fileImage(shop::headImage(card), x, y, scale);
    head->setTouchEnabled(true);
    head->addClickListener([this](ui::Widget* sender) { choosePlayer(sender); });
    addChild(head, 0, tag);
}

// Redraws one side from the stored cards by replacing nodes, not by changing them. The name and
// level labels stay and only get new text. Call it after setStudent or setTeachers, which don't
// touch the view themselves.
void InheritLayer::updateView(int which) {
    if (which == 1) {
        const size_t n = teachers_.size();
        for (int k = 0; k < 3; ++k) {
            // A slot past the end of the list and a null entry both count as empty. With two
            // teachers, slots 0 and 1 show their cards and slot 2 gets the placeholder head and
            // its blinking target back.
            const bool filled = static_cast<size_t>(k) < n && teachers_[k];
            if (engine::Node* target = getChildByTag(teacherTargetTag(k))) target->setVisible(!filled);
            // Both go before anything new is added under the same tags. An empty slot gets no
            // border, so this also clears the one left by an earlier teacher.
            removeChildByTag(teacherHeadTag(k));
            removeChildByTag(teacherBorderTag(k));
            auto* name = dynamic_cast<ui::Label*>(getChildByTag(teacherNameTag(k)));
            if (filled) {
                const Card& teacher = *teachers_[k];
                addHead(teacherHeadTag(k), teacher, kTeacherX[k], kTeacherY, 1);
                addChild(shop::frameImage(teacher.getHeadBorderImage(), kTeacherX[k], kTeacherY, 0.8f), 0,
                         teacherBorderTag(k));
                if (name) name->setText(teacher.playerName);
            } else {
                ui::ImageView* head = shop::frameImage("no_head.png", kTeacherX[k], kTeacherY);
                head->setTouchEnabled(true);
                head->addClickListener([this](ui::Widget* sender) { choosePlayer(sender); });
                addChild(head, 0, teacherHeadTag(k));
                if (name) name->setText("未知");
            }
        }
    } else if (which == 2) {
        removeChildByTag(kStudentHeadTag);
        removeChildByTag(kStudentBorderTag);
        auto* name = dynamic_cast<ui::Label*>(getChildByTag(kStudentNameTag));
        auto* level = dynamic_cast<ui::Label*>(getChildByTag(kStudentLevelTag));
        if (engine::Node* target = getChildByTag(kStudentTargetTag)) target->setVisible(!student_);
        if (!student_) {
            // No record to show (the student could not be read back): the slot is empty again.
            ui::ImageView* head = shop::frameImage("no_head.png", kStudentX, kStudentY, 1.2f);
            head->setTouchEnabled(true);
            head->addClickListener([this](ui::Widget* sender) { choosePlayer(sender); });
            addChild(head, 0, kStudentHeadTag);
            if (name) name->setText("未知");
            if (level) level->setText("未知");
            return;
        }
        addHead(kStudentHeadTag, *student_, kStudentX, kStudentY, 1.2f);
        addChild(shop::frameImage(student_->getHeadBorderImage(), kStudentX, kStudentY), 0,
                 kStudentBorderTag);
        if (name) name->setText(student_->playerName);
        if (level) level->setText(tabpage::format("Lv.%i", student_->playerLevel));
    }
}

// Checks the choice, then freezes the teachers' names and ids as text before asking for
// confirmation. Nothing is sent from here: only the tip's left button leads to sendCmd.
void InheritLayer::start(engine::Node*) {
    SoundUtils::shareInstance()->clickEffect();
    if (!student_) {
        putUpTip("请选择传承球员", false);
        return;
    }
    if (teachers_.empty()) {
        putUpTip("请选择老师球员进行传承。", false);
        return;
    }
    teacherNames_.clear();
    // Teachers A and B give "A,B". The text is needed later, because inherited empties teachers_
    // before it writes the result line.
    for (size_t i = 0; i < teachers_.size(); ++i) teacherNames_ += (i ? "," : "") + teachers_[i]->playerName;
    teacherIds_ = shop::quotedIds(teachers_);
    putUpTip(kConfirmText, true);
    if (UtilTips* shown = tip_.get()) shown->setLeftButton("确定", [this] { sendCmd(); });
}

void InheritLayer::sendCmd() {
    // Checked again because this runs from the tip's button, some time after start made its own
    // check.
    if (!student_) return;
    Json::Value body(Json::objectValue);
    body["s"] = student_->playerID;
    body["t"] = teacherIds_;
    // The reply handler adds the gain to the player stored under this id.
    status["pid"] = student_->playerID;
    awaitingPlayer_ = false;
    ReplyWait* wait = ReplyWait::send(
        this, {{"s099", json::write(body)}}, [this](const ReplyWait::Result& result) { inherited(result); },
        ReplyWait::oneSecond());
    SoundUtils::shareInstance()->clickEffect();
    tip_.remove();
    // Without a wait no reply handler will run, and so nothing would call endWait. The fire and
    // the flash therefore start only after this test.
    if (!wait) return;
    if (engine::Node* fire = getChildByTag(kFireTag)) fire->setVisible(true);
    flash_.start();
}

// First stage of the reply. No answer, a code other than 0 or a lost student ends the wait with
// the teachers' cards untouched. Otherwise the local cards are brought into line and the same wait
// goes on to the second request.
void InheritLayer::inherited(const ReplyWait::Result& result) {
    if (result.outcome != ReplyWait::Outcome::Answered || result.code("s099") != 0 || !student_) {
        endWait();
        return;
    }
    // The cards are deleted only after the server has answered 0. This loop needs the ids in
    // teachers_, so the list is emptied after it.
    for (const CardRef& teacher : teachers_) CardDao::deleteCardById(teacher->playerID.c_str());
    teachers_.clear();
    const int xp = json::getInt(status, "xp");
    if (auto* label = dynamic_cast<ui::Label*>(getChildByTag(kResultTag))) {
        label->setText(student_->playerName + "获得了" + std::to_string(xp) + "点经验值\n" + teacherNames_ +
                       "已从球队退役！");
    }
    // Widened to 64 bits before adding, so a large gain can't overflow an int.
    const int64_t reached = static_cast<int64_t>(student_->experience) + xp;
    // Reaching the threshold exactly is enough. If the next level needs 1000, 900 held and a gain
    // of 150 make 1050 and the badge plays. A gain worth several levels still plays it once.
    if (reached >= shop::experienceForLevel(student_->playerLevel + 1)) playLevelUp();

    Json::Value body(Json::objectValue);
    body["pid"] = student_->playerID;
    awaitingPlayer_ = true;
    // Carries on with the existing wait instead of sending a new one, so the fire and the flash
    // run without a break until refreshed ends them.
    result.wait->goOn(
        {{"t006", json::write(body)}}, [this](const ReplyWait::Result& next) { refreshed(next); },
        ReplyWait::Counter::Restarted);
}

// Second stage: reads the student back from the card table and redraws both sides. The wait ends
// whether or not the record arrived, as the inheritance itself is already done.
void InheritLayer::refreshed(const ReplyWait::Result& result) {
    if (result.outcome == ReplyWait::Outcome::Answered && result.code("t006") == 0) {
        RET.erase("t006");
        const std::string playerID = student_ ? student_->playerID : std::string();
        // The old reference is replaced by the stored record. If the lookup gives none, student_
        // becomes null and updateView shows the empty slot.
        student_ = CardDao::getCardById(playerID);
        updateView(2);
        // The teacher list was emptied in the first stage, so this puts all three slots back to
        // their placeholders.
        updateView(1);
    }
    endWait();
}

void InheritLayer::endWait() {
    if (engine::Node* fire = getChildByTag(kFireTag)) fire->setVisible(false);
    flash_.stop();
}

// Restarts the badge from a known state, so a second level-up may interrupt the first. It shrinks
// from triple to normal size while moving, holds, then grows and fades. The three steps take 0.5 s
// each, 1.5 s in all, and the last action hides it again.
void InheritLayer::playLevelUp() {
    engine::Node* badge = getChildByTag(kLevelUpTag);
    if (!badge) return;
    badge->stopAllActions();
    badge->setPosition(levelUpHome_);
    badge->setScale(3.0f);
    // The fade of the last run left it transparent.
    badge->setOpacity(255);
    badge->setVisible(true);
    const engine::Point lift(200, 200 * gameScale);
    badge->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(0.5f, lift), engine::ScaleTo::create(0.5f, 1.0f)),
        engine::DelayTime::create(0.5f),
        engine::Spawn::create(engine::ScaleTo::create(0.5f, 3.0f), engine::FadeOut::create(0.5f)),
        engine::CallFunc::create([this] { resetLevelUp(); })));
}

// Runs as the last step of the badge's sequence. It leaves the opacity at the faded value, which
// playLevelUp sets back before the next run.
void InheritLayer::resetLevelUp() {
    engine::Node* badge = getChildByTag(kLevelUpTag);
    if (!badge) return;
    badge->stopAllActions();
    badge->setPosition(levelUpHome_);
    badge->setVisible(false);
}

void InheritLayer::back(engine::Node*) {
    SoundUtils::shareInstance()->clickEffect();
    tabpage::backToTabPage(hub::kShopPage, hub::kInheritPage);
    flash_.remove();
    // Holds the layer until the method returns, since leaving the parent may drop the last other
    // reference to it.
    engine::RefPtr<InheritLayer> self(this);
    removeAllChildren();
    removeFromParent();
}
