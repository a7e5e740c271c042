/*
 * Prepares a match: the player picks tactics, bounty and speed, sees the opponent and starts or
 * closes. Creation reads the saved options, builds the panels and marks the saved choices;
 * `setType` then fills in title and opponent and attaches the parts that differ by match type. For
 * a challenge `setSubType` must come before it, for a road match `setRoadStep`, since the filling
 * reads what they store. The choices live in `style_`, `bonus_` and `speed_`, which the option
 * buttons set through their tags. In the tutorial the dialog takes the touches itself and lets
 * just the start button through.
 */
#include "match/MatchupStartLayer.h"

#include <optional>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "Classes/Util/PopupParts.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/ConfigDao.h"
#include "data/MatchType.h"
#include "data/MatchupDao.h"
#include "data/RoadDao.h"
#include "match/MatchRules.h"
#include "match/MatchupParts.h"
#include "net/SocketManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Guard.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/ui/ImageView.h"
#include "scenes/hub/HubEntry.h"

namespace {

using matchparts::format;
using matchparts::place;

// The home tab opens the dialog with the match type as the argument.
const hub::PageRegistration kRegistration(pages::kMatchupStartLayer, [](int type) -> engine::Node* {
    MatchupStartLayer* dialog = MatchupStartLayer::create();
    if (dialog) dialog->setType(type);
    return dialog;
});

constexpr const char* kOptionImage = "bg_matchup_text.png";
constexpr const char* kDivider = "line_blue.png";
constexpr int kTutorialProgress = 1000;
// Upper bound for a saved speed, and the speed the tutorial gets whatever the club's level.
constexpr int kFastestSpeed = 3;
const engine::Size kOptionSize(180, 48);
const engine::Color3B kChosenColour(255, 236, 23);
const engine::Color3B kPlainColour(255, 255, 255);
const engine::Color3B kFormationColour(255, 198, 0);
const engine::Color3B kPlanColour(254, 20, 20);
const engine::Color3B kHintColour(89, 170, 152);
const engine::Point kTopLeft(0, 1);
const engine::Point kBottomCentre(0.5f, 0);

constexpr const char* kDoubleSpeedTip = "仅VIP玩家或业余联赛及以上队伍可以开启两倍速功能，现在成为VIP玩家？";
constexpr const char* kTripleSpeedTip = "仅VIP玩家或地区联赛及以上队伍可以开启三倍速功能，现在成为VIP玩家？";

// A caption or value line of a panel, anchored at its top-left corner.
ui::Label* line(engine::Node* parent, const std::string& text, float x, float y,
                const engine::Color3B& colour = {255, 255, 255}) {
    return place(parent, matchparts::textLabel(text, 30, colour), kTopLeft, x, y);
}

// 290 is the middle of the 580 wide panels; y counts from the panel's bottom, so 0 is its lower
// edge.
void divider(engine::Node* parent, float y) {
    place(parent, engine::Sprite::createWithSpriteFrameName(kDivider), kBottomCentre, 290, y);
}

// A panel of the dialog, its top centre on a fixed point.
ui::Layout* panel(float width, float height, float top) {
    // `top` is the y of the panel's upper edge, and 360 the middle of the 720 wide dialog. The
    // panels stack without gaps: plan from 950, 220 high, ends at 730 where the bounty begins;
    // that is 150 high and ends at 580, where the speed panel begins.
    ui::Layout* p = ui::Layout::create();
    p->setContentSize(engine::Size(width, height));
    p->setAnchorPoint(engine::Point(0.5f, 1));
    p->setPosition(engine::Point(360, top));
    return p;
}

// A null button is ignored, which lets callers pass the result of a failed lookup. An option
// without a picture changes just its title colour.
void highlight(ui::Button* button, bool chosen) {
    if (!button) return;
    if (engine::Node* image = button->getChildByTag(MatchupStartLayer::kOptionImageTag))
        image->setVisible(chosen);
    button->setTitleColor(chosen ? kChosenColour : kPlainColour);
}

int intOf(const Json::Value& object, const char* key) { return json::getInt(object, key); }

}  // namespace

const char* const MatchupStartLayer::kSystemErrorText = "系统异常！";

// ---- creation ------------------------------------------------------------------------------------

bool MatchupStartLayer::init() {
    if (!ui::Layout::init()) return false;
    roadStage_ = roadStep_ = 0;
    tutorial_ = json::boolOf(status, "chapterOne");
    // The dialog's touch handler is the layout's own; in the tutorial it comes before every ordinary one.
    setContentSize(popup::windowSize());
    if (tutorial_) setTouchPriority(kTutorialPriority);
    setTouchEnabled(true);
    matchType_ = MatchType::League;
    // Valid defaults come first: if reading the options stops halfway, what was not reached still
    // holds a usable value for `build`.
    style_ = bonus_ = speed_ = maxSpeed_ = 1;
    engine::guardedCall("pre-match dialog options", [this] { readOptions(); });
    SocketManager::getInstance()->sendMessage("{}", "a001");
    // Building needs the options read above, as it marks the chosen buttons and hides bounties by
    // them. `checkStudy` needs the widgets built here, so the order of the three is fixed.
    build();
    checkStudy();
    return true;
}

std::string MatchupStartLayer::uuid() const {
    // `status` is tested first because looking up a key is valid only on a JSON object or null. A
    // missing or non-string uuid gives an empty string, and the option keys then end at their
    // underscore.
    const Json::Value& id = status.isObject() ? status["uuid"] : Json::Value::nullSingleton();
    return id.isString() ? id.asString() : std::string();
}

// Options are saved per account under keys ending in its uuid. Values outside their range, such as
// those of a new account, are replaced: style and bounty by 1, speed by the fastest one allowed.
void MatchupStartLayer::readOptions() {
    maxSpeed_ = matchrules::maxSpeed(intOf(clubInfo, "vipttl"), intOf(clubInfo, "gameLevel"));
    const std::string account = uuid();
    style_ = ConfigDao::getIntForKey("style_" + account);
    speed_ = ConfigDao::getIntForKey("speed_" + account);
    bonus_ = ConfigDao::getIntForKey("bonus_" + account);
    if (style_ < 1 || style_ > 4) style_ = 1;
    if (speed_ < 1 || speed_ > kFastestSpeed) speed_ = maxSpeed_;
    // In the tutorial the highest speed is unlocked, chosen and also saved, so it is what the next
    // opening reads; outside the tutorial the branch below cuts it down again if the club may not
    // use it.
    if (intOf(clubInfo, "statues") == kTutorialProgress || tutorial_) {
        speed_ = maxSpeed_ = kFastestSpeed;
        ConfigDao::setInt("speed_" + account, speed_);
    } else if (speed_ > maxSpeed_) {
        // The right to a speed can be lost: a saved 3 with a maximum of 1 becomes 1 and is written
        // back.
        speed_ = maxSpeed_;
        ConfigDao::setInt("speed_" + account, speed_);
    }
    if (bonus_ < 1 || bonus_ > 5) bonus_ = 1;
    money_ = intOf(clubInfo, "money");
    // The bounty must be in range before its price is asked for. Money equal to the price is
    // enough.
    if (money_ < matchrules::bountyPrice(bonus_)) bonus_ = 1;
    formation_ = intOf(clubInfo, "usedFormation");
}

void MatchupStartLayer::build() {
    ui::Layout* backdrop =
        ui::Layout::createColorPanel(engine::Color4B(0, 0, 0, 200), engine::Size(720, 1200));
    backdrop->setAnchorPoint(engine::Point(0.5f, 0.5f));
    backdrop->setPosition(engine::Point(360, 600));
    // The backdrop covers the whole dialog area and takes touches, so that those beside the panel
    // do not reach the page behind.
    backdrop->setTouchEnabled(true);
    addChild(backdrop, 0);

    infoPanel_ =
        ui::Layout::createImagePanel("bg_info.png", ui::TextureResType::Local, engine::Size(670, 1020));
    infoPanel_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    infoPanel_->setPosition(engine::Point(360, 600));
    infoPanel_->setTouchEnabled(true);
    addChild(infoPanel_, 0);

    titleSprite_ = engine::Sprite::create();
    titleSprite_->setPosition(Global::bhpz(360, 990));
    addChild(titleSprite_);
    // Not added to the dialog yet: only a league match shows the level. The reference keeps the
    // sprite alive until then.
    levelSprite_.reset(engine::Sprite::create());
    levelSprite_->setPosition(Global::bhpz(560, 1000));

    buildPlanPanel();
    buildBonusPanel();
    buildSpeedPanel();

    startButton_ = hub::pageButton("green", "开始比赛", 40);
    startButton_->setAnchorPoint(engine::Point(0, 0));
    startButton_->setPosition(Global::bhpz(120, 140));
    startButton_->addClickListener([this](ui::Widget*) { startMatcup(); });
    addChild(startButton_);
    closeButton_ = hub::pageButton("red", "关闭", 40);
    closeButton_->setAnchorPoint(engine::Point(1, 0));
    closeButton_->setPosition(Global::bhpz(600, 140));
    closeButton_->addClickListener([this](ui::Widget*) { closeLayer(); });
    addChild(closeButton_);
}

// Makes one option button. The tag carries the value, as the group's base plus the option number,
// and the listeners work it out from there. `image` says whether the option gets the picture that
// marks a choice; one without it can still be clicked.
ui::Button* MatchupStartLayer::addOption(ui::Layout* parent, int tag, const std::string& title, float x,
                                         float y, bool image,
                                         void (MatchupStartLayer::*listener)(engine::Node*)) {
    ui::Button* button = ui::Button::create();
    button->setContentSize(kOptionSize);
    button->setTitleFontName(matchparts::kFont);
    button->setTitleFontSize(30);
    button->setTitleText(title);
    button->setTitleColor(kPlainColour);
    if (image) {
        ui::ImageView* picture = ui::ImageView::create(kOptionImage, ui::TextureResType::Plist);
        picture->setContentSize(kOptionSize);
        picture->setAnchorPoint(engine::Point(0, 0));
        picture->setPosition(engine::Point(0, 0));
        // Hidden means not chosen: `highlight` shows it and `isChosen` reads it back, so there is
        // no separate flag. It lies at -1, behind the title.
        picture->setVisible(false);
        button->addChild(picture, -1, kOptionImageTag);
    }
    button->setTag(tag);
    button->addClickListener([this, listener](ui::Widget* sender) { (this->*listener)(sender); });
    place(parent, button, kTopLeft, x, y);
    return button;
}

void MatchupStartLayer::buildPlanPanel() {
    planPanel_ = panel(580, 220, 950);
    line(planPanel_, "当前阵型：", 0, 200);
    formationLabel_ = line(planPanel_, matchrules::formationName(formation_), 150, 200, kFormationColour);
    divider(planPanel_, 133);
    line(planPanel_, "战术风格：", 0, 115);
    // Two columns by two rows, indexed by style - 1: style 3 stands at (150, 65).
    const float xs[4] = {150, 330, 150, 330};
    const float ys[4] = {115, 115, 65, 65};
    for (int style = 1; style <= 4; ++style)
        addOption(planPanel_, kStyleTag + style, matchrules::styleName(style), xs[style - 1], ys[style - 1],
                  true, &MatchupStartLayer::setStyle);
    divider(planPanel_, 0);
    addChild(planPanel_);
    // Marks the saved style through the same path as a click. It must follow the loop, as the
    // button is looked up among the panel's children.
    setStyle(optionButton(kStyleTag + style_));
}

void MatchupStartLayer::buildBonusPanel() {
    // Kept by reference and not attached here: the match types that offer a bounty add it, a
    // challenge leaves it out.
    bonusPanel_.reset(panel(580, 150, 730));
    line(bonusPanel_.get(), "比赛悬赏：", 0, 130);
    const float xs[5] = {150, 275, 400, 150, 275};
    const float ys[5] = {130, 130, 130, 60, 60};
    for (int level = 1; level <= 5; ++level) {
        const int price = matchrules::bountyPrice(level);
        ui::Button* button = addOption(bonusPanel_.get(), kBonusTag + level, format("%d", price),
                                       xs[level - 1], ys[level - 1], true, &MatchupStartLayer::setBonus);
        // A bounty the club cannot pay is hidden, not removed, so its tag can still be found.
        if (price > money_) button->setVisible(false);
    }
    divider(bonusPanel_.get(), 0);
    setBonus(optionButton(kBonusTag + bonus_));
}

void MatchupStartLayer::buildSpeedPanel() {
    speedPanel_ = panel(580, 225, 580);
    line(speedPanel_, "比赛速度：", 0, 200);
    const char* const titles[3] = {"X１", "X２", "X３"};
    // The buttons stand 125 apart: X3 at 150 + 250 = 400. A speed above the maximum gets no
    // picture, but stays clickable so that it can offer VIP.
    for (int speed = 1; speed <= 3; ++speed)
        addOption(speedPanel_, kSpeedTag + speed, titles[speed - 1], 150 + 125 * (speed - 1), 200,
                  speed <= maxSpeed_, &MatchupStartLayer::setSpeed);
    divider(speedPanel_, 133);
    opponentLabel_ = line(speedPanel_, "比赛对手：", 0, 115);
    opponentTacticLabel_ = line(speedPanel_, "对手战术：", 0, 60);
    // Left empty here; `setType` writes them.
    opponentValue_ = line(speedPanel_, "", 150, 115);
    opponentTacticValue_ = line(speedPanel_, "", 150, 60);
    divider(speedPanel_, 0);
    ui::Label* hint = matchparts::textLabel("您可以调整比赛计划，助理教练将负责贯彻执行", 25, kHintColour);
    place(speedPanel_, hint, engine::Point(0.5f, 2), 290, 0);
    addChild(speedPanel_);
    // The saved speed was cut to the maximum before, so this call marks a button and does not run
    // into the VIP tip.
    setSpeed(optionButton(kSpeedTag + speed_));
}

// Options count from 1, so a group's base tag itself belongs to no button. A tag outside the three
// ranges gives null, which the setters take as no change.
ui::Button* MatchupStartLayer::optionButton(int tag) const {
    ui::Layout* holder = nullptr;
    if (tag > kStyleTag && tag <= kStyleTag + 4) holder = planPanel_;
    if (tag > kBonusTag && tag <= kBonusTag + 5) holder = bonusPanel_.get();
    if (tag > kSpeedTag && tag <= kSpeedTag + 3) holder = speedPanel_;
    return holder ? dynamic_cast<ui::Button*>(holder->getChildByTag(tag)) : nullptr;
}

bool MatchupStartLayer::hasImage(ui::Button* button) {
    return button && button->getChildByTag(kOptionImageTag) != nullptr;
}

bool MatchupStartLayer::isChosen(ui::Button* button) {
    engine::Node* image = button ? button->getChildByTag(kOptionImageTag) : nullptr;
    return image && image->isVisible();
}

// ---- the type ------------------------------------------------------------------------------------

void MatchupStartLayer::setSubType(int level) {
    // Read by `setType` for a challenge, so it must be set before. The level is also left in
    // `status`, where it outlives the dialog.
    challengeLevel_ = level;
    status["lastChallengeMatchup"] = level;
}

void MatchupStartLayer::setRoadStep(int stage, int step) {
    // `setRoad` looks the opponent up by this pair; set it before `setType`.
    roadStage_ = stage;
    roadStep_ = step;
}

// Meant for one call per dialog, since the branches add children. A type without a branch leaves
// title and opponent empty, and an exception leaves the dialog as far as it was filled.
void MatchupStartLayer::setType(int type) {
    matchType_ = static_cast<MatchType>(type);
    engine::guardedCall("pre-match dialog type", [this] {
        switch (matchType_) {
            case MatchType::League:
                setLeague();
                break;
            case MatchType::Ranked:
                setRanked();
                break;
            case MatchType::Challenge:
                setChallenge();
                break;
            case MatchType::Group:
                setGroup();
                break;
            case MatchType::Road:
                setRoad();
                break;
            default:
                break;
        }
    });
}

void MatchupStartLayer::showOpponent(const std::string& name, int code) {
    const int level = matchrules::clubLevel(intOf(clubInfo, "gameLevel"));
    // The integer division drops the last two digits: a code of 7523 gives a strength of 75, which
    // is then weighed against the club's own level.
    const matchrules::StrengthBand band = matchrules::strengthBand(code / 100, level);
    opponentValue_->setColor(band.colour);
    opponentValue_->setText(name + " (" + band.text + ")");
}

void MatchupStartLayer::setLeague() {
    const int level = matchrules::clubLevel(intOf(clubInfo, "gameLevel"));
    levelSprite_->initWithSpriteFrameName(format("level_%d.png", level));
    const std::optional<Schedule> fixture = MatchupDao::getNextSchedule();
    if (!fixture) {
        // Without a fixture the dialog stays without title, level picture and bounty, and the
        // tip's button closes it.
        showErrorTip();
        return;
    }
    showOpponent(fixture->enemy, fixture->info);
    const matchrules::OpponentCode code = matchrules::decodeOpponent(fixture->info);
    opponentTacticValue_->setColor(kPlanColour);
    // A code that cannot be decoded leaves the tactic line blank; the strength shown above does
    // not depend on it.
    if (code.valid)
        opponentTacticValue_->setText(
            matchrules::opponentPlan(code.formation, matchrules::opponentStyleName(code.style)));
    else
        opponentTacticValue_->setText(" ");
    titleSprite_->initWithSpriteFrameName("title_pve.png");
    addChild(levelSprite_.get());
    addChild(bonusPanel_.get());
}

void MatchupStartLayer::setRanked() {
    // A ranked match has no known opponent, so the two lines are renamed and show the club's own
    // rank and win rate.
    opponentLabel_->setText("排位等级：");
    opponentTacticLabel_->setText("排位胜率：");
    const int rank = intOf(clubInfo, "pvpRank");
    opponentValue_->setText(format("%d", rank));
    // The limits are exclusive: 2001 is red, 2000 yellow, 1500 green. 900 and below keep the white
    // the line was made with.
    if (rank > 2000)
        opponentValue_->setColor(engine::Color3B(255, 0, 0));
    else if (rank > 1500)
        opponentValue_->setColor(engine::Color3B(255, 255, 0));
    else if (rank > 900)
        opponentValue_->setColor(engine::Color3B(0, 255, 0));
    const int games = intOf(clubInfo, "pvpGameTimes");
    // No games played would mean a division by zero below, so this case gets its own text.
    if (games == 0) {
        opponentTacticValue_->setText("未赛");
    } else {
        // Multiplied in 64 bits so that a large number of wins cannot overflow, then cut to a
        // whole number: 2 wins in 3 games give 66, which is just yellow, and 1 in 2 gives 50,
        // which stays white.
        const int rate =
            static_cast<int>(static_cast<int64_t>(intOf(clubInfo, "pvpWinningTimes")) * 100 / games);
        opponentTacticValue_->setText(format("%d%%", rate));
        if (rate > 80)
            opponentTacticValue_->setColor(engine::Color3B(255, 0, 0));
        else if (rate >= 66)
            opponentTacticValue_->setColor(engine::Color3B(255, 255, 0));
        else if (rate >= 51)
            opponentTacticValue_->setColor(engine::Color3B(0, 255, 0));
    }
    titleSprite_->initWithSpriteFrameName("title_pvp.png");
    addChild(bonusPanel_.get());
}

void MatchupStartLayer::setChallenge() {
    const Json::Value& info = json::getObject(status, "challenge_info");
    if (!info.isObject() || info.empty()) {
        showErrorTip();
        return;
    }
    // The level takes the place of the bounty choice, replacing the saved one; the bounty panel is
    // not attached, so the player cannot change it.
    bonus_ = challengeLevel_;
    // Level 1 takes the opponent from "hp" and "htn", other levels from "lp" and "ltn". One code
    // gives both strength and tactics.
    const bool high = challengeLevel_ == 1;
    const int code = intOf(info, high ? "hp" : "lp");
    showOpponent(json::getString(info, high ? "htn" : "ltn"), code);
    const matchrules::OpponentCode digits = matchrules::decodeOpponent(code);
    opponentTacticValue_->setColor(kPlanColour);
    opponentTacticValue_->setText(
        digits.valid ? matchrules::opponentPlan(digits.formation, matchrules::tacticName(digits.style))
                     : " ");
    // Without the bounty the dialog closes up.
    titleSprite_->setPosition(Global::bhpz(360, 950));
    infoPanel_->setScaleY(0.9f);
    startButton_->setPosition(Global::bhpz(120, 200));
    closeButton_->setPosition(Global::bhpz(600, 200));
    // The plan panel moves down by 60 and ends at 890 - 220 = 670, where the speed panel now
    // begins, so the bounty's place is closed.
    planPanel_->setPosition(engine::Point(360, 890));
    speedPanel_->setPosition(engine::Point(360, 670));
    titleSprite_->initWithSpriteFrameName("title_challenge.png");
}

void MatchupStartLayer::setGroup() {
    opponentLabel_->setText(std::string("分组排名") + ":");
    opponentTacticLabel_->setText(std::string("参赛次数") + ":");
    const Json::Value& group = json::getObject(status, "groupInfo");
    // Group matches name no opponent beforehand either; the lines show rank and number of entries
    // instead.
    opponentValue_->setText(format("%d", intOf(group, "rank")));
    opponentTacticValue_->setText(format("%d", intOf(group, "t")));
    addChild(bonusPanel_.get());
    titleSprite_->initWithSpriteFrameName("title_group.png");
}

void MatchupStartLayer::setRoad() {
    // No record for this stage and step, for instance when `setRoadStep` was not called, ends in
    // the error tip.
    const std::optional<RoadStep> step = RoadDao::getStep(roadStage_, roadStep_);
    if (!step) {
        showErrorTip();
        return;
    }
    opponentValue_->setColor(engine::Color3B(255, 255, 0));
    opponentValue_->setText(step->name);
    opponentTacticValue_->setColor(kPlanColour);
    opponentTacticValue_->setText(
        matchrules::opponentPlan(step->formation, matchrules::opponentStyleName(step->tactic)));
    titleSprite_->initWithSpriteFrameName("title_roads.png");
    addChild(bonusPanel_.get());
}

void MatchupStartLayer::showErrorTip() {
    // `tip_` holds one tip at a time, so an earlier one goes first.
    removeTip();
    UtilTips* tip = UtilTips::create();
    if (!tip) return;
    tip->setTip(kSystemErrorText);
    tip->setLeftButton("确定", [this] { closeLayer(); });
    // In the tutorial the dialog takes touches before the ordinary tips: this one comes first.
    if (tutorial_) tip->setTouchPriority(popup::kNoticePriority);
    // A child of the dialog, so it goes away with it, unlike the tips of `keepTip`, which are
    // added to the scene.
    addChild(tip, hub::kTipZ, kErrorTipTag);
    tip_.reset(tip);
}

// ---- options -------------------------------------------------------------------------------------

void MatchupStartLayer::markGroup(ui::Layout* holder, int firstTag, int count, int chosenTag) {
    // Marks one button and clears the others of the group, so exactly one choice shows. Tags run
    // from `firstTag` + 1 to `firstTag` + `count`.
    if (!holder) return;
    for (int tag = firstTag + 1; tag <= firstTag + count; ++tag)
        highlight(dynamic_cast<ui::Button*>(holder->getChildByTag(tag)), tag == chosenTag);
}

void MatchupStartLayer::setStyle(engine::Node* sender) {
    if (!sender) return;
    markGroup(planPanel_, kStyleTag, 4, sender->getTag());
    // The tag gives the value back: base + 3 is style 3.
    style_ = sender->getTag() - kStyleTag;
}

void MatchupStartLayer::setBonus(engine::Node* sender) {
    if (!sender) return;
    markGroup(bonusPanel_.get(), kBonusTag, 5, sender->getTag());
    bonus_ = sender->getTag() - kBonusTag;
}

void MatchupStartLayer::setSpeed(engine::Node* sender) {
    if (!sender) return;
    const int tag = sender->getTag();
    // With a maximum of 1 both X2 and X3 lead to the tip, with 2 only X3. The return leaves
    // `speed_` and the marked button as they were.
    if ((tag == kSpeedTag + 2 && maxSpeed_ <= 1) || (tag == kSpeedTag + 3 && maxSpeed_ <= 2)) {
        if (UtilTips* tip = keepTip(tag == kSpeedTag + 2 ? kDoubleSpeedTip : kTripleSpeedTip, true))
            tip->setLeftButton("确定", [this] { buyCash(); });
        return;
    }
    speed_ = tag - kSpeedTag;
    // Goes just up to the maximum, so the locked speeds are left untouched.
    markGroup(speedPanel_, kSpeedTag, maxSpeed_, tag);
}

// ---- tips ----------------------------------------------------------------------------------------

UtilTips* MatchupStartLayer::keepTip(const std::string& text, bool withCancel) {
    removeTip();
    // The tip is added to the running scene. Without a scene there is no tip and the result is
    // null, so callers must test it before setting a button.
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    UtilTips* tip = scene ? UtilTips::create() : nullptr;
    if (!tip) return nullptr;
    tip->setTip(text);
    if (!withCancel) tip->setHiddenButton(false);
    if (tutorial_) tip->setTouchPriority(popup::kNoticePriority);
    scene->addChild(tip, hub::kTipZ);
    tip_.reset(tip);
    return tip;
}

void MatchupStartLayer::removeTip() {
    // The tip may already have left the scene by itself; then just the reference is dropped.
    // Calling this twice does no harm.
    if (tip_ && tip_->getParent()) tip_->removeFromParentAndCleanup(true);
    tip_.reset();
}

// ---- tutorial ------------------------------------------------------------------------------------

void MatchupStartLayer::checkStudy() {
    // Turns off touch for the panels, the opponent lines and the close button. The start button is
    // left out on purpose, as it is the one way on.
    if (!tutorial_) return;
    for (ui::Widget* widget : std::initializer_list<ui::Widget*>{
             infoPanel_, planPanel_, bonusPanel_.get(), speedPanel_, opponentLabel_, opponentTacticLabel_,
             opponentValue_, opponentTacticValue_, closeButton_})
        if (widget) widget->setTouchEnabled(false);
}

bool MatchupStartLayer::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    // Asks `status` at the moment of the touch, not `tutorial_`, so once the chapter is over the
    // dialog behaves normally even if it was opened during it.
    if (!json::boolOf(status, "chapterOne")) return ui::Layout::touchBegan(touch, event);
    if (!touch || !startButton_) return true;
    if (startButton_->isEnabled() && startButton_->worldBoundingBox().containsPoint(touch->getLocation())) {
        if (engine::Node* mark = getChildByTag(kHighlightTag)) mark->setVisible(false);
        // Comes before the start, so a second tap cannot start another match; `resumeTutorial`
        // turns it on again.
        setTouchEnabled(false);  // withdraws the handler
        startMatcup();
    }
    // Touches elsewhere are taken too and end here, so nothing under the dialog reacts.
    return true;
}

engine::Node* MatchupStartLayer::touchTargetAt(const engine::Point& world) {
    if (!json::boolOf(status, "chapterOne")) return ui::Layout::touchTargetAt(world);
    // The same rule for looking up a touch target: the start button inside its box, the dialog
    // itself anywhere else.
    if (startButton_ && startButton_->isEnabled() && startButton_->worldBoundingBox().containsPoint(world)) {
        return startButton_;
    }
    return this;
}

void MatchupStartLayer::resumeTutorial() {
    // Undoes what the tutorial's tap on start did: button, touch handler and highlight come back.
    // Outside the tutorial it does nothing.
    if (!tutorial_ || !json::boolOf(status, "chapterOne")) return;
    if (startButton_) startButton_->setEnabled(true);
    setTouchEnabled(true);
    if (engine::Node* mark = getChildByTag(kHighlightTag)) mark->setVisible(true);
}

// ---- shops ---------------------------------------------------------------------------------------

void MatchupStartLayer::goShop() {
    hub::showTab(nowLayer, hub::kShopPage);
    // The tip hangs on the scene and would stay behind, so it is taken down before the dialog
    // closes.
    removeTip();
    closeLayer();
}

void MatchupStartLayer::buyCash() {
    removeTip();
    // Tested before anything is changed: without a recharge page the tip is gone, but the dialog
    // stays usable.
    if (!hub::PageFactory::has(pages::kRechargeLayer)) {
        hub::PageFactory::logMissing(pages::kRechargeLayer);
        return;
    }
    engine::Node* hubLayer = ManageBaseLayer::hubLayer();
    // Without a hub layer no page is made, so the one test below covers both failures.
    engine::Node* shop = hubLayer ? hub::PageFactory::make(pages::kRechargeLayer, hub::kHomePage) : nullptr;
    if (!shop) return;
    hubLayer->addChild(shop, hub::kPageZ, hub::kRechargePage);
    nowBg = hub::kBgShop;
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        if (engine::Node* notice = scene->getChildByTag(hub::kNoticeTag))
            notice->removeFromParentAndCleanup(true);
    // The dialog removes itself here; the reference keeps it alive to the end of the method. The
    // recharge page is shown last, once the dialog is out of the tree.
    engine::RefPtr<MatchupStartLayer> self(this);
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
    if (auto* page = dynamic_cast<ManageBaseLayer*>(shop)) page->show(hub::kHomePage);
}
