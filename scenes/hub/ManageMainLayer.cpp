/*
 * Draws the home page of the hub and leads from it to the matches, schedule, mails and sponsors.
 * After init has built the widgets, repeating timers keep the page alive: one works off the flags
 * in the shared status object and drives the secretary's blinking, the others move the badges and
 * match icons. A tap passes the debounce check, then either opens its page at once or sends a
 * request whose successful reply opens it. startAfterSchedule_ carries the choice between match
 * dialog and schedule page across that wait, so it has to be set before the request goes out.
 */
#include "scenes/hub/ManageMainLayer.h"

#include <cstdio>
#include <exception>
#include <utility>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "Classes/Util/SoundUtils.h"
#include "Classes/Util/UtilLoading.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "app/Numbers.h"
#include "app/Random.h"
#include "app/RuleTables.h"
#include "data/CardDao.h"
#include "data/ConfigDao.h"
#include "data/MailDao.h"
#include "data/TipsDao.h"
#include "platform/engine/Action.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Guard.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/ui/Button.h"
#include "scenes/hub/HubState.h"
#include "scenes/hub/Manage.h"
#include "scenes/hub/ManageMailLayer.h"
#include "scenes/hub/ManageScheduleLayer.h"

namespace {

// The resting place of the challenge icon. The shake in mainAction is measured from here and ends
// here, so moving the icon means changing only this point.
const engine::Point kChallengeIconAt(356, 640);
constexpr int kSparkleTag = 10888;

ui::Button* frameButton(const std::string& normal, const std::string& pressed, const engine::Point& anchor,
                        const engine::Point& at) {
    ui::Button* button = ui::Button::create(normal, pressed, "", ui::TextureResType::Plist);
    button->setAnchorPoint(anchor);
    button->setPosition(at);
    return button;
}

QZLabelBMFont* bitmapLabel(const std::string& text, float width, float scale, const engine::Point& anchor,
                           const engine::Point& at) {
    QZLabelBMFont* label = QZLabelBMFont::create(text, hub::kBitmapFont, width);
    label->setScale(scale);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    return label;
}

// Replaces the running scene with the match scene of a type (the scene made by the match subsystem).
void goMatchup(int type) {
    engine::Node* made = hub::PageFactory::make(pages::kMatchup, type);
    engine::Scene* matchup = dynamic_cast<engine::Scene*>(made);
    // The cast also gives null when no page was made, so the running scene stays in place in that
    // case.
    if (!matchup) return;
    engine::Director::getInstance()->replaceScene(matchup);
}

}  // namespace

// Keeps the text at two characters at most for counts from 0 up: 9 gives "9", 10 gives "9+".
std::string ManageMainLayer::badgeText(int count) { return count > 9 ? "9+" : std::to_string(count); }

// The action points a league match costs at a game level. The page shows this value and
// startMatchPve tests against it, so both agree as long as they go through here.
int ManageMainLayer::leagueCost(int gameLevel) { return ruleAt(apUsePve, gameLevel); }

bool ManageMainLayer::init() {
    // Puts the last tap one second into the past, so a debounce time of up to 1000 ms does not
    // swallow the first tap.
    lastClick_ = Global::millisecondNow() - 1000;
    if (!ManageBaseLayer::init()) return false;
    // mainAction flips the phase before using it, so starting at 1 makes the road icon animation
    // come first.
    actionPhase_ = 1;
    // Both flags start set, so the first checkManageUpdate fills in the mail and sponsor badges.
    status["mailCountStatus"] = true;
    status["sponsorMainStatus"] = true;
    team_ = Team();
    engine::guardedCall("home page", [this] { buildLayout(); });
    startAfterSchedule_ = true;
    // Cleared before the first update so that call does not pick a tip; setMainSecnceClickable may
    // set it again half a second later.
    status["newTips"] = false;
    // Called once directly so the badges are right without waiting for the timer. It has to follow
    // buildLayout, which creates them.
    checkManageUpdate();
    scheduleOnce([this](float) { setMainSecnceClickable(); }, "setMainSecnceClickable", 0.5f);
    schedule([this](float) { checkManageUpdate(); }, "checkManageUpdate", 1.0f);
    schedule([this](float) { checkTip(); }, "checkTip", 2.0f, engine::kRepeatForever, 1.0f);
    // Five seconds leave room for either animation to finish: the road icon takes 2 seconds and
    // the challenge shake 1.6.
    schedule([this](float) { mainAction(); }, "mainAction", 5.0f, engine::kRepeatForever, 2.0f);
    return true;
}

void ManageMainLayer::buildLayout() {
    // The page draws only inside its own frame-sized area: the secretary stands partly left of it
    // and would otherwise show at the right edge while the page waits at x 720 beside another one.
    const engine::Point frame = Global::bhpz(720, 1200);
    setContentSize(engine::Size(frame.x, frame.y));
    setClippingEnabled(true);
    tabpage::addTitleBar(this, "title_manage.png");

    engine::Sprite* info = engine::Sprite::create("btn_info.png");
    info->setScaleY(1.5f);
    info->setScaleX(0.86f);
    info->setAnchorPoint(engine::Point(0, 1));
    info->setPosition(Global::bhpz(0, 930));
    addChild(info);

    const engine::Point topLeft(0, 1);
    addChild(bitmapLabel("综合攻击力：", 300, 0.6f, topLeft, Global::bhpz(26, 915)));
    addChild(bitmapLabel("综合防御力：", 300, 0.6f, topLeft, Global::bhpz(26, 875)));
    // Has to run before the two labels are made, since they read the texts of team_.
    team_.getInfo();
    attackLabel_ = bitmapLabel(team_.offenseText, 300, 0.6f, topLeft, Global::bhpz(180, 915));
    defenseLabel_ = bitmapLabel(team_.defenseText, 300, 0.6f, topLeft, Global::bhpz(180, 875));
    attackLabel_->setColor(engine::Color3B(0, 255, 0));
    defenseLabel_->setColor(engine::Color3B(0, 255, 0));
    addChild(attackLabel_);
    addChild(defenseLabel_);

    const engine::Point topRight(1, 1);
    ui::Button* schedule = frameButton("icon_schedule.png", "", topRight, Global::bhpz(440, 930));
    schedule->addClickListener([this](ui::Widget*) { showSchedule(); });
    addChild(schedule);
    ui::Button* mail = frameButton("icon_mail.png", "", topRight, Global::bhpz(570, 930));
    mail->addClickListener([this](ui::Widget*) { showMail(); });
    addChild(mail);
    // Each badge follows its own icon, so the sponsor icon is drawn over the mail badge's edge.
    auto addBadge = [this](engine::Sprite*& badge, QZLabelBMFont*& label, float x) {
        // The badge and label are references to the caller's members, so the same code fills the
        // mail pair and the sponsor pair. The number is a child of the badge and appears and
        // disappears with it.
        badge = engine::Sprite::createWithSpriteFrameName("tip.png");
        badge->setPosition(Global::bhpz(x, 910));
        badge->setVisible(false);
        label = bitmapLabel("0", 300, 0.5f, engine::Point(0.5f, 0.5f), engine::Point(25, 25));
        badge->addChild(label);
        addChild(badge);
    };
    addBadge(mailBadge_, mailBadgeLabel_, 560);
    ui::Button* sponsor = frameButton("icon_sponsor.png", "", topRight, Global::bhpz(700, 930));
    sponsor->addClickListener([this](ui::Widget*) { showSponsor(); });
    addChild(sponsor);
    addBadge(sponsorBadge_, sponsorBadgeLabel_, 690);

    ui::Button* pve = frameButton("button_pve.png", "button_pve_clicked.png", engine::Point(0.5f, 1),
                                  Global::bhpz(360, 820));
    pve->addClickListener([this](ui::Widget*) { startMatchPve(); });
    addChild(pve);
    QZLabelBMFont* costCaption = bitmapLabel("消耗行动力：", 100, 0.8f, topRight, Global::bhpz(600, 783));
    costCaption->setColor(engine::Color3B(255, 255, 255));
    addChild(costCaption);
    // Sixteen characters hold any 32-bit int, whose longest form takes eleven and the terminator.
    char cost[16];
    std::snprintf(cost, sizeof cost, "%d", leagueCost(json::intOf(clubInfo, "gameLevel")));
    apCostLabel_ = bitmapLabel(cost, 100, 0.8f, topLeft, Global::bhpz(590, 783));
    apCostLabel_->setColor(engine::Color3B(0, 255, 0));
    addChild(apCostLabel_);

    ui::Button* road =
        frameButton("button_road.png", "button_road_clicked.png", topLeft, Global::bhpz(20, 710));
    road->addClickListener([this](ui::Widget*) { startMatchRoad(); });
    addChild(road);
    ui::Button* challenge = frameButton("button_challenge.png", "button_challenge_clicked.png",
                                        engine::Point(0.5f, 1), Global::bhpz(360, 710));
    challenge->addClickListener([this](ui::Widget*) { startMatchChallenge(); });
    addChild(challenge);
    ui::Button* group =
        frameButton("button_group.png", "button_group_clicked.png", topRight, Global::bhpz(700, 710));
    group->addClickListener([this](ui::Widget*) { startMatchGroup(); });
    addChild(group);

    const engine::Point centre(0.5f, 0.5f);
    roadIcon_ = engine::Sprite::createWithSpriteFrameName("button_road_icon.png");
    // A second copy exactly over the road icon, hidden until mainAction lets it grow and fade out
    // while the real icon fades in.
    roadIconGhost_ = engine::Sprite::createWithSpriteFrameName("button_road_icon.png");
    challengeIcon_ = engine::Sprite::createWithSpriteFrameName("button_challenge_icon.png");
    groupTitle_ = engine::Sprite::createWithSpriteFrameName("button_group_title.png");
    roadIcon_->setPosition(engine::Point(133, 635));
    roadIconGhost_->setPosition(engine::Point(133, 635));
    roadIconGhost_->setVisible(false);
    challengeIcon_->setPosition(kChallengeIconAt);
    groupTitle_->setPosition(engine::Point(590, 556));
    for (engine::Sprite* icon : {roadIcon_, roadIconGhost_, challengeIcon_, groupTitle_}) {
        icon->setAnchorPoint(centre);
        addChild(icon);
    }
    // The sparkle is optional: when no particle system is created, the page goes without it.
    if (engine::ParticleSystem* sparkle = engine::ParticleSystem::create("p.plist")) {
        sparkle->setPosition(engine::Point(590, 556));
        sparkle->setScale(0.6f);
        addChild(sparkle, 888, kSparkleTag);
    }

    engine::Sprite* bubble = engine::Sprite::create("bg_tips.png");
    bubble->setAnchorPoint(engine::Point(1, 0));
    bubble->setScaleX(1.1f);
    bubble->setScaleY(1.2f);
    bubble->setPosition(Global::bhpz(690, 145));
    addChild(bubble, 10);

    secretary_ = engine::Sprite::create("beauty.png");
    secretary_->setScale(0.75f);
    secretary_->setAnchorPoint(engine::Point(0, 0));
    secretary_->setPosition(Global::bhpz(-15, 130));
    addChild(secretary_);

    // A button without a picture, laid over the secretary from the same corner, so a tap on her
    // changes the tip.
    ui::Button* secretaryArea = ui::Button::create();
    secretaryArea->setContentSize(engine::Size(225, 300));
    secretaryArea->setAnchorPoint(engine::Point(0, 0));
    secretaryArea->setPosition(Global::bhpz(-15, 130));
    secretaryArea->addClickListener([this](ui::Widget*) { changeTips(); });
    addChild(secretaryArea, 10);

    // An empty first label; changeTips removes it and puts a sized one in its place. Layer 20
    // keeps the text above the bubble, which is at 10.
    tipLabel_ = engine::LabelTTF::create("", "", 23);
    addChild(tipLabel_, 20);
}

void ManageMainLayer::show(int prev) {
    ManageBaseLayer::show(prev);
    setBg(hub::kBgHome);
    setMenu(hub::kTabHome);
}

// Runs once, half a second after init, and turns on touch for the top bar area and the menu bar.
// Tags that are absent or do not belong to a widget are passed over.
void ManageMainLayer::setMainSecnceClickable() {
    // Only sets the flag; the next checkManageUpdate changes the tip and clears it.
    if (json::intOf(clubInfo, "statues") > 1000) status["newTips"] = true;
    engine::Node* layer = hubLayer();
    if (!layer) return;
    for (int tag : {hub::kTopBarAreaTag, hub::kMenuBarTag}) {
        if (ui::Widget* widget = dynamic_cast<ui::Widget*>(layer->getChildByTag(tag)))
            widget->setTouchEnabled(true);
    }
}

// A count below 1 hides the badge and leaves its old number, which is replaced before the badge is
// shown again.
void ManageMainLayer::updateBadge(engine::Sprite* badge, QZLabelBMFont* label, int count) {
    if (!badge || !label) return;
    if (count < 1) {
        badge->setVisible(false);
        return;
    }
    label->setString(badgeText(count));
    badge->setVisible(true);
}

// Plays open eyes followed by a closed and an open frame per blink, so it ends on the normal
// picture. One blink makes 3 frames, or 0.3 seconds; two make 5 frames, or 0.5 seconds.
void ManageMainLayer::blink(int closes) {
    if (!secretary_) return;
    engine::Animation* animation = engine::Animation::create();
    animation->addSpriteFrameWithFileName("beauty.png");
    for (int i = 0; i < closes; ++i) {
        animation->addSpriteFrameWithFileName("beauty_close_eye.png");
        animation->addSpriteFrameWithFileName("beauty.png");
    }
    animation->setDelayPerUnit(0.1f);
    secretary_->runAction(engine::Animate::create(animation));
}

// Runs each second. A flag in status asks for one refresh and is cleared once it is done, so code
// that changes the mail or sponsor data has to set the flag again for the badge to follow.
void ManageMainLayer::checkManageUpdate() {
    --blinkCounter_;
    if (json::boolOf(status, "newTips")) {
        engine::guardedCall("secretary tip", [this] { changeTips(); });
        status["newTips"] = false;
    }
    if (json::boolOf(status, "mailCountStatus")) {
        updateBadge(mailBadge_, mailBadgeLabel_,
                    numbers::addClamped(json::intOf(clubInfo, "m"), MailDao::getUnreadMailCount()));
        status["mailCountStatus"] = false;
    }
    if (json::boolOf(status, "sponsorMainStatus")) {
        // "sps" holds a JSON array as text, so it is parsed a second time. Text that does not
        // parse or is not an array leaves the count at 0, which hides the badge.
        Json::Value ids;
        int count = 0;
        if (json::parse(json::textOf(sponsorInfo, "sps"), ids) && ids.isArray())
            count = static_cast<int>(ids.size());
        updateBadge(sponsorBadge_, sponsorBadgeLabel_, count);
        status["sponsorMainStatus"] = false;
    }
    // Counted from 25, she blinks once after 5 calls, twice after 10 and after 15, and once after
    // 20. The 26th call reaches -1 and starts over, so a full round takes 26 calls.
    switch (blinkCounter_) {
        case 20:
        case 5:
            blink(1);
            break;
        case 15:
        case 10:
            blink(2);
            break;
        case -1:
            blinkCounter_ = 25;
            break;
        default:
            break;
    }
}

void ManageMainLayer::checkTip() {
    for (engine::Sprite* badge : {mailBadge_, sponsorBadge_}) {
        if (!badge || !badge->isVisible()) continue;
        badge->runAction(engine::Sequence::create(engine::MoveBy::create(0.2f, engine::Point(0, 15)),
                                                  engine::MoveBy::create(0.4f, engine::Point(0, -20)),
                                                  engine::MoveBy::create(0.2f, engine::Point(0, 5))));
    }
}

void ManageMainLayer::setTeamInfo() {
    team_.getInfo();
    // An offense of 0 leaves both labels as they are, so the last shown values stay.
    if (team_.offense == 0) return;
    if (defenseLabel_) defenseLabel_->setNewString(team_.defenseText, 20, 0.02f);
    if (attackLabel_) attackLabel_->setNewString(team_.offenseText, 20, 0.02f);
}

// Picks the next tip. A text waiting under "newTip" goes first and is emptied, so it is shown
// once; otherwise a random draw decides between the two sources.
void ManageMainLayer::changeTips() {
    std::string tip = json::textOf(status, "newTip");
    if (!tip.empty()) {
        status["newTip"] = "";
    } else {
        Random::srand(static_cast<unsigned>(engine::Clock::nowMicros() % 1000000));
        const int r = Random::rand();
        // Remainders 2000 to 9999 take a general tip and 0 to 1999 a club tip, which is about four
        // in five against one in five. A draw of 31500 leaves 1500 and so gives a club tip.
        tip = r % 10000 > 1999 ? TipsDao::getTips() : CardDao::getClubInfoTips();
    }
    if (tip == " ") tip.clear();
    // The label is rebuilt for each tip, so the old one has to go first or the texts would lie on
    // top of each other.
    if (tipLabel_) tipLabel_->removeFromParentAndCleanup(true);
    tipLabel_ = engine::LabelTTF::create(tip, "", 23, engine::Size(450, 220), engine::TextHAlignment::Left,
                                        engine::TextVAlignment::Top);
    tipLabel_->setAnchorPoint(engine::Point(1, 0));
    tipLabel_->setPosition(Global::bhpz(675, 155));
    addChild(tipLabel_, 20);
}

// Puts the ghost back to its starting state. ScaleBy multiplies the present scale, so without the
// reset each round would start from the doubled size of the one before.
void ManageMainLayer::hiddenIcon(int) {
    if (!roadIconGhost_) return;
    roadIconGhost_->setVisible(false);
    roadIconGhost_->setScale(1);
    roadIconGhost_->setOpacity(255);
}

// Alternates between two animations, one per call: the road icon in phase 0 and the challenge icon
// in phase 1.
void ManageMainLayer::mainAction() {
    actionPhase_ = actionPhase_ == 1 ? 0 : 1;
    if (actionPhase_ == 0) {
        if (!roadIcon_ || !roadIconGhost_) return;
        // The icon vanishes at once, waits 1.3 seconds and fades in over 0.7, so it is fully back
        // just as the two-second ghost effect ends.
        roadIcon_->setOpacity(0);
        roadIcon_->runAction(
            engine::Sequence::create(engine::DelayTime::create(1.3f), engine::FadeIn::create(0.7f)));
        roadIconGhost_->setVisible(true);
        // Growing and fading run side by side for two seconds, and only then does the callback
        // hide and reset the ghost.
        roadIconGhost_->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::ScaleBy::create(2, 2), engine::FadeOut::create(2)),
            engine::CallFunc::create([this] { hiddenIcon(0); })));
        return;
    }
    if (!challengeIcon_) return;
    int sx = Random::rand() % 2 == 0 ? -1 : 1;
    int sy = Random::rand() % 2 == 0 ? -1 : 1;
    std::vector<engine::FiniteTimeAction*> moves;
    for (int i = 0; i < 15; ++i) {
        const int a = Random::rand();
        const int b = Random::rand();
        // The sideways offset is 10 to 19 and the vertical one 5 to 14 for draws from 0 up. With a
        // = 37 and sx = 1 the offset is 7 + 10 = 17, so x becomes 373.
        const engine::Point to(kChallengeIconAt.x + static_cast<float>((a % 10 + 10) * sx),
                               kChallengeIconAt.y + static_cast<float>((b % 10 + 5) * sy));
        moves.push_back(engine::MoveTo::create(0.1f, to));
        // The horizontal side changes with every step, which makes the shake, while the vertical
        // side is drawn anew.
        sx = -sx;
        sy = Random::rand() % 2 == 0 ? -1 : 1;
    }
    // Ends on the resting point, so the random offsets do not add up from one shake to the next.
    moves.push_back(engine::MoveTo::create(0.1f, kChallengeIconAt));
    challengeIcon_->runAction(engine::Sequence::create(moves));
}

// The click sounds even when the tap is refused. A refused tap does not renew lastClick_, so the
// waiting time runs from the last accepted tap and quick tapping cannot prolong it.
bool ManageMainLayer::acceptTap() {
    SoundUtils::shareInstance()->clickEffect();
    if (Global::millisecondsSince(lastClick_) < kDebounceMs) return false;
    lastClick_ = Global::millisecondNow();
    return true;
}

// Goes straight to the match scene when text is stored under the key. True tells the caller to
// stop, so the checks for action points and opening hours do not apply to a resumed match.
bool ManageMainLayer::resumeMatch(const char* key, int type) {
    if (ConfigDao::getStringForKey(key).empty()) return false;
    goMatchup(type);
    return true;
}

void ManageMainLayer::showShortTip() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    UtilTips* tip = UtilTips::create();
    if (!running || !tip) return;
    tip->setTip(kShortText);
    tip->setLeftButton("确定", this, callfunc_selector(ManageMainLayer::goShop));
    running->addChild(tip, hub::kTipZ);
    // Kept so that goShop can take the tip away again; it hangs on the running scene and not on
    // this page.
    lastTip_ = tip;
}

// Switches the hub to the shop page and then removes the tip. Without a current hub only the tip
// goes.
void ManageMainLayer::goShop() {
    if (Manage* hubScene = Manage::current()) hubScene->showLayer(nowLayer, hub::kShopPage);
    if (lastTip_) lastTip_->removeFromParentAndCleanup(true);
    lastTip_.reset();
}

// Gives back the page only if it was really added. Callers rely on that: null means there is
// nothing to show, whether the page or the hub layer was missing.
engine::Node* ManageMainLayer::addToHub(engine::Node* page, int z, int tag) {
    engine::Node* layer = hubLayer();
    if (!page || !layer) return nullptr;
    layer->addChild(page, z, tag);
    return page;
}

// Sends the requests together and runs open only when an answer came and all of them succeeded.
// The callback holds its own copy of open, because the reply may come after the caller has
// returned.
void ManageMainLayer::request(const std::vector<ReplyWait::Request>& requests, std::function<void()> open) {
    ReplyWait* wait = ReplyWait::send(this, requests, [this, open](const ReplyWait::Result& result) {
        // Dropped first, before any of the outcomes below, so the page does not keep pointing at
        // the overlay of a finished wait.
        loading_ = nullptr;
        // Any outcome other than an answer ends here with no tip from this page; an answer with a
        // failed part shows the exception text.
        if (result.outcome != ReplyWait::Outcome::Answered) return;
        if (!result.allSucceeded()) {
            UtilTips::showTip(ReplyWait::kExceptionText);
            return;
        }
        open();
    });
    loading_ = wait ? wait->getOverlay() : nullptr;
}

void ManageMainLayer::openStartDialog() {
    addToHub(hub::PageFactory::make(pages::kMatchupStartLayer, 1), hub::kDialogOnHubZ,
             hub::kMatchStartDialog);
}

void ManageMainLayer::openScheduleOrStart() {
    // Remembers that the schedule has been fetched, so later taps on league match or schedule open
    // without another request.
    status["schedule_init"] = 1;
    if (startAfterSchedule_) {
        openStartDialog();
    } else {
        addToHub(ManageScheduleLayer::create(), hub::kDialogOnHubZ, hub::kSchedulePage);
    }
}

void ManageMainLayer::openRoadStages() {
    engine::Node* page =
        addToHub(hub::PageFactory::make(pages::kMatchupRoadStageLayer, 0), hub::kPageZ, hub::kRoadStagePage);
    // show gets the home page as the page the player came from. The cast skips the call if the
    // page was not added or is of another type.
    if (ManageBaseLayer* base = dynamic_cast<ManageBaseLayer*>(page)) base->show(hub::kHomePage);
}

void ManageMainLayer::openChallenge() {
    addToHub(hub::PageFactory::make(pages::kMatchupChallengeLayer), hub::kDialogOnHubZ,
             hub::kChallengeDialog);
}

void ManageMainLayer::openGroup() {
    addToHub(hub::PageFactory::make(pages::kMatchupGroupLayer), hub::kDialogOnHubZ, hub::kGroupDialog);
}

// Runs after the mail reply and counts the local table then; an empty one gives a tip in place of
// an empty page.
void ManageMainLayer::openMail() {
    if (MailDao::getMailCount() <= 0) {
        UtilTips::showTip(kNoMailText);
        return;
    }
    ManageMailLayer* page = ManageMailLayer::create();
    // A page that could not be created makes addToHub return null, so show is not called on it.
    if (addToHub(page, hub::kPageZ, hub::kMailPage)) page->show(hub::kHomePage);
}

// Order matters here: debounce, resume, cost, page check, and only then the request. Once the
// schedule is loaded the start dialog opens directly.
void ManageMainLayer::startMatchPve() {
    if (!acceptTap() || resumeMatch("pve_json", 1)) return;
    // Having exactly the cost is enough; with a cost of 5, a player with 4 points gets the tip and
    // one with 5 goes on.
    if (json::intOf(clubInfo, "actionPoint") < leagueCost(json::intOf(clubInfo, "gameLevel"))) {
        showShortTip();
        return;
    }
    // Checked before the request, so nothing is sent for a page that could not be opened
    // afterwards.
    if (!hub::PageFactory::has(pages::kMatchupStartLayer)) {
        hub::PageFactory::logMissing(pages::kMatchupStartLayer);
        return;
    }
    if (json::intOf(status, "schedule_init") != 0) {
        openStartDialog();
        return;
    }
    // Read by openScheduleOrStart when the reply arrives, so that the start dialog follows and not
    // the schedule page.
    startAfterSchedule_ = true;
    request({{"g002", "{}"}}, [this] { openScheduleOrStart(); });
}

void ManageMainLayer::startMatchRoad() {
    if (!acceptTap() || resumeMatch("road_json", 6)) return;
    if (!hub::PageFactory::has(pages::kMatchupRoadStageLayer)) {
        hub::PageFactory::logMissing(pages::kMatchupRoadStageLayer);
        return;
    }
    // With road info already in status the stages open without a request. Unlike the league match,
    // this path tests no action points.
    if (hub::hasContent(status, "roadInfo")) {
        openRoadStages();
        return;
    }
    request({{"g006", "{}"}}, [this] { openRoadStages(); });
}

void ManageMainLayer::startMatchChallenge() {
    if (!acceptTap() || resumeMatch("challenge_json", 3)) return;
    if (json::intOf(clubInfo, "actionPoint") < apUseChallengeLow) {
        showShortTip();
        return;
    }
    const struct tm* now = Global::getTime();
    // Closed from 23:00 to 00:59, so 22:59 and 01:00 are both open. If no time is available the
    // check is passed over.
    if (now && (now->tm_hour == 23 || now->tm_hour == 0)) {
        UtilTips::showTip(kChallengeClosedText);
        return;
    }
    if (!hub::PageFactory::has(pages::kMatchupChallengeLayer)) {
        hub::PageFactory::logMissing(pages::kMatchupChallengeLayer);
        return;
    }
    // The stored challenge info spares the request, but only after the checks for points and hours
    // have passed.
    if (hub::hasContent(status, "challenge_info")) {
        openChallenge();
        return;
    }
    startAfterSchedule_ = false;
    request({{"g003", "{}"}}, [this] { openChallenge(); });
}

void ManageMainLayer::startMatchGroup() {
    if (!acceptTap() || resumeMatch("group_json", 5)) return;
    if (!hub::PageFactory::has(pages::kMatchupGroupLayer)) {
        hub::PageFactory::logMissing(pages::kMatchupGroupLayer);
        return;
    }
    startAfterSchedule_ = false;
    const bool exchangeCached = hub::hasContent(status, "groupExchangeInfo");
    // Both requests belong to one wait, so the group page opens only when the whole result
    // succeeds. The third value for p003 is true just while status holds no exchange info.
    request({{"g004", "{}"}, {"p003", "", !exchangeCached}}, [this] { openGroup(); });
}

void ManageMainLayer::showSchedule() {
    if (!acceptTap()) return;
    if (json::intOf(status, "schedule_init") == 1) {
        addToHub(ManageScheduleLayer::create(), hub::kDialogOnHubZ, hub::kSchedulePage);
        return;
    }
    // Makes the shared reply handler open the schedule page, where startMatchPve would have it
    // open the match dialog.
    startAfterSchedule_ = false;
    request({{"g002", "{}"}}, [this] { openScheduleOrStart(); });
}

void ManageMainLayer::showMail() {
    if (!acceptTap()) return;
    // Cleared before the request goes out, so from here on the badge sum counts only the local
    // unread mails until "m" is filled again.
    clubInfo["m"] = 0;
    request({{"a003", "{}"}}, [this] { openMail(); });
}

// Needs no request and opens at once. The home page is passed both to the factory and to show.
void ManageMainLayer::showSponsor() {
    if (!acceptTap()) return;
    engine::Node* page = addToHub(hub::PageFactory::make(pages::kSponsorLayer, hub::kHomePage), hub::kPageZ,
                                  hub::kSponsorPage);
    if (ManageBaseLayer* base = dynamic_cast<ManageBaseLayer*>(page)) base->show(hub::kHomePage);
}
