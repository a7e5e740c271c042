/*
 * Builds the widgets of the card view once and refills them for the record that `index` selects.
 * init creates the elements empty, so it has to run before initCard, which clamps the index,
 * writes the labels and collects the bar targets from the show methods. Those targets go to
 * fillBars, which sets them at once or lets fillStep raise them frame by frame. The flag animate_
 * decides this for bars and rolling numbers alike: arrows switch it off, updateCardInfo switches
 * it on. Clicks pass through onClickCard, which browses directly and puts the other buttons behind
 * a time window.
 */
#include "team/TeamCardLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/SoundUtils.h"
#include "app/Global.h"
#include "data/CardDao.h"
#include "data/ConfigDao.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/ui/ImageView.h"
#include "team/TeamPlayerListLayer.h"

namespace {

constexpr int kElementZ = 11;
constexpr int kBadgeZ = 12;
constexpr uint32_t kClickWindowMs = 1000;
constexpr int kTopLevel = 99;
// Just below 10/3, and the difference shows at some levels: 8 to the power 10/3 is 1024, but with
// this value it is about 1023.9998 and is floored to 1023. Rounding the constant would move level
// limits.
constexpr double kLevelExponent = 3.3333332538604736;
constexpr double kAttackMaximum = 5000;
constexpr double kCareerMaximum = 10000;
constexpr const char* kFillKey = "TeamCardLayer::fill";

const engine::Point kLeft(0, 0.5f);
const engine::Point kRight(1, 0.5f);

ui::Label* label(float size, const std::string& text = "") {
    ui::Label* made = hub::textLabel(text, size);
    made->enableShadow(engine::Size(2, 2), 0.1f, 0.1f);
    return made;
}

QZLabelTTF* rollingLabel(float size) {
    QZLabelTTF* made = QZLabelTTF::create("0", hub::kFont, size);
    made->enableShadow(engine::Size(2, 2), 0.1f, 0.1f);
    return made;
}

// Anchored at its left edge, so the x given to place is where the fill starts. A maximum of 0 is
// only a placeholder, as used for the level bar.
ui::LoadingBar* bar(const std::string& fill, double maximum) {
    ui::LoadingBar* made = ui::LoadingBar::create(fill, 0, ui::TextureResType::Plist);
    made->loadBackGroundTexture("progress_bar_bg.png", ui::TextureResType::Plist);
    made->setScaleX(0.6f);
    made->setScaleY(0.9f);
    made->setDirection(ui::LoadingBarDirection::Left);
    made->setMinimum(0);
    made->setMaximum(static_cast<float>(maximum));
    made->setAnchorPoint(kLeft);
    return made;
}

// floor(level ^ 3.3333332538604736): the experience a level starts at, in 64 bits and never
// negative (a level that is not positive starts at 0).
int64_t levelStart(int64_t level) {
    if (level <= 0) return 0;
    // Level 2 gives 10.08 and so 10, level 3 gives 38.9 and so 38.
    const double value = std::floor(std::pow(static_cast<double>(level), kLevelExponent));
    // Converting a double beyond the 64-bit range is undefined, so huge levels stop at 9e18. Two
    // such results can still be subtracted without overflow.
    return value >= 9.0e18 ? INT64_C(9000000000000000000) : static_cast<int64_t>(value);
}

// The text pattern takes an int through %d, so a 64-bit difference has to be brought into range
// first.
int clampToInt(int64_t value) {
    return static_cast<int>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, value)));
}

}  // namespace

bool TeamCardLayer::init() {
    // A plain full-screen layout: the page base's parking at x 720 is not wanted here.
    if (!ui::Layout::init()) return false;
    setTouchEnabled(true);
    // Set one full window back, so that the first click after opening is accepted instead of being
    // taken for a repeat.
    lastClick_ = Global::millisecondNow() - kClickWindowMs;
    auto clicked = [this](ui::Widget* sender) { onClickCard(sender); };
    // Anchor, converted position and child order are set in one place; coordinates are design
    // units passed through Global::bhpz. Nodes that are looked up or clicked by tag must hand
    // theirs in, since the default is the invalid tag.
    auto place = [this](engine::Node* node, float x, float y, const engine::Point& anchor, int z = kElementZ,
                        int tag = engine::kNodeTagInvalid) {
        node->setAnchorPoint(anchor);
        node->setPosition(Global::bhpz(x, y));
        addChild(node, z, tag);
    };
    const engine::Point centre(0.5f, 0.5f);

    sellButton_ = hub::pageButton("card_red", "售出", 30);
    sellButton_->getTitleRenderer()->setPosition(engine::Point(100, 35));
    sellButton_->setTag(kSell);
    sellButton_->addClickListener(clicked);
    place(sellButton_, 610, 1050, centre, kElementZ, kSell);

    for (int tag : {kHeadBackground, kHead, kHeadBorder})
        place(ui::ImageView::create(), 360, 950, centre, kElementZ, tag);

    place(name_ = label(42), 360, 1155, centre);
    goals_ = label(30);
    goals_->setTextAreaSize(engine::Size(180, 35));
    goals_->setTextHorizontalAlignment(engine::TextHAlignment::Left);
    place(goals_, 137, 1056, centre);
    appearances_ = label(30);
    appearances_->setTextAreaSize(engine::Size(180, 35));
    appearances_->setTextHorizontalAlignment(engine::TextHAlignment::Left);
    place(appearances_, 137, 1000, centre);
    place(starter_ = label(35), 90, 1150, centre);
    place(position_ = label(25), 132, 776, centre);
    place(level_ = label(25), 360, 776, centre);
    ui::Label* attackQualityCaption = label(25, "攻击素质：");
    place(attackQualityCaption, 563, 776, centre);
    place(label(25, "防御素质："), 563, 700, centre);
    // The caption is centred on 563, so its right edge lies at 563 plus half its width, and the
    // number starts 2 units after it. A caption 120 wide ends at 623 and the number begins at 625.
    // The defence row uses the same x, as its caption also has five characters.
    const float qualityX = attackQualityCaption->getContentSize().width / 2 + 565;
    place(offenseQuality_ = rollingLabel(25), qualityX, 776, kLeft);
    place(defenseQuality_ = rollingLabel(25), qualityX, 700, kLeft);
    place(style_ = label(25), 132, 700, centre);
    place(experience_ = label(25), 360, 700, centre);

    place(nextLevelCaption_ = label(30, "下次升级"), 150, 590, kRight);
    place(remaining_ = label(30), 530, 590, kLeft);
    // showLevel gives this bar its maximum for each card, so it has no meaningful range until a
    // card is shown.
    place(levelBar_ = bar("progress_bar_white.png", 0), 175, 587, kLeft);
    place(careerCaption_ = label(30, "运动生涯"), 150, 550, kRight);
    place(phase_ = label(30), 530, 550, kLeft);
    place(careerBar_ = bar("progress_bar_gray.png", kCareerMaximum), 175, 547, kLeft);
    place(attackCaption_ = label(30, "攻击力"), 150, 510, kRight);
    place(defenceCaption_ = label(30, "防御力"), 150, 470, kRight);
    place(offense_ = rollingLabel(30), 530, 510, kLeft);
    place(defense_ = rollingLabel(30), 530, 470, kLeft);
    // The x values of the signs and bonuses are provisional; showStrength moves them behind the
    // attack and defence numbers.
    place(offenseSign_ = label(30, "+"), 530, 510, kLeft);
    place(defenseSign_ = label(30, "-"), 530, 470, kLeft);
    place(offenseBonus_ = rollingLabel(30), 550, 510, kLeft);
    place(defenseBonus_ = rollingLabel(30), 550, 470, kLeft);
    place(attackBar_ = bar("progress_bar_blue.png", kAttackMaximum), 175, 507, kLeft);
    place(defenceBar_ = bar("progress_bar_green.png", kAttackMaximum), 175, 467, kLeft);

    descriptionView_ = ui::ScrollView::create();
    descriptionView_->setDirection(ui::ScrollDirection::Vertical);
    descriptionView_->setContentSize(engine::Size(660, 166));
    place(descriptionView_, 360, 322, centre);
    description_ = hub::textLabel("", 30);
    // The width is fixed and the height left at 0, so the label grows with its wrapped text;
    // showDescription measures that height.
    description_->setTextAreaSize(engine::Size(660, 0));
    description_->setTextHorizontalAlignment(engine::TextHAlignment::Left);
    description_->setTextVerticalAlignment(engine::TextVAlignment::Top);
    // With the top-left corner as anchor, placing the label at the container's height pins its
    // first line to the top edge.
    description_->setAnchorPoint(engine::Point(0, 1));
    descriptionView_->addChild(description_);
    descriptionView_->setInnerContainerSize(engine::Size(660, 166));
    description_->setPosition(engine::Point(0, 166));
    descriptionView_->jumpToTop();

    leftArrow_ =
        ui::Button::create("btn_arrow_left.png", "btn_arrow_left_click.png", "", ui::TextureResType::Plist);
    leftArrow_->setTag(kLeftArrow);
    leftArrow_->addClickListener(clicked);
    place(leftArrow_, 90, 65, centre, kElementZ, kLeftArrow);
    rightArrow_ =
        ui::Button::create("btn_arrow_right.png", "btn_arrow_right_click.png", "", ui::TextureResType::Plist);
    rightArrow_->setTag(kRightArrow);
    rightArrow_->addClickListener(clicked);
    place(rightArrow_, 630, 65, centre, kElementZ, kRightArrow);

    ui::Button* ageButton = hub::pageButton("green", "骨龄卡", 35);
    ageButton->setTag(kAgeCard);
    ageButton->addClickListener(clicked);
    place(ageButton, 180, 160, centre, kElementZ, kAgeCard);
    ui::Button* iqButton = hub::pageButton("green", "顿悟卡", 35);
    iqButton->setTag(kIqCard);
    iqButton->addClickListener(clicked);
    place(iqButton, 540, 160, centre, kElementZ, kIqCard);

    // Looping over the addresses of the members lets the same code create both badges. Their touch
    // is off because they lie above the card buttons and must not take clicks meant for them.
    for (ui::Button** badge : {&ageBadge_, &iqBadge_}) {
        *badge = ui::Button::create("tip.png", "", "", ui::TextureResType::Plist);
        (*badge)->setTitleFontName(hub::kFont);
        (*badge)->setTitleFontSize(25);
        (*badge)->setTouchEnabled(false);
    }
    place(ageBadge_, 275, 195, centre, kBadgeZ);
    place(iqBadge_, 635, 195, centre, kBadgeZ);
    // Has to follow the creation of both badges, since it writes to them without a null check.
    setCardCount();

    ui::Button* closeButton = hub::pageButton("red", "关闭", 35);
    closeButton->setTag(kClose);
    closeButton->addClickListener(clicked);
    place(closeButton, 360, 65, centre, kElementZ, kClose);

    // An empty backdrop at z 0, below all other elements; showHead swaps it for the picture of the
    // card.
    addChild(engine::Sprite::create(), 0, kCardBackdrop);
    return true;
}

engine::Color3B TeamCardLayer::getNameColor(int playerClass) {
    switch (playerClass) {
        case 2:
            return {0, 255, 0};
        case 3:
            return {60, 60, 178};
        case 4:
            return {147, 8, 228};
        case 5:
            return {255, 241, 10};
        // Class 1 and any value outside 2 to 5 are shown in white.
        default:
            return {255, 255, 255};
    }
}

void TeamCardLayer::setCardCount() {
    struct Badge {
        ui::Button* badge;
        const char* key;
    };
    for (const Badge& b : {Badge{iqBadge_, "iq"}, Badge{ageBadge_, "age"}}) {
        const int count = ConfigDao::getIntForKey(b.key);
        // No card hides the badge. A count of 9 is written out, while 10 and more read "9+" to fit
        // the small picture.
        b.badge->setVisible(count >= 1);
        b.badge->setTitleText(count > 9 ? std::string("9+") : std::to_string(count));
    }
}

void TeamCardLayer::setCardStatue(const std::string& playerID) {
    // The same test as in sell(), so a player marked as a starter here is also one whose sale is
    // refused.
    const bool starter = CardDao::isStartPlayer(playerID, ConfigDao::getStringForKey("crew"));
    const engine::Color3B colour = starter ? engine::Color3B(0, 255, 0) : engine::Color3B(255, 255, 0);
    starter_->setText(starter ? "先发" : "替补");
    starter_->setColor(colour);
    starter_->enableOutline(colour, 1);
}

Card* TeamCardLayer::current() const {
    // The sign is tested before the cast, because a negative index would turn into a huge unsigned
    // number. Callers get null for an empty list or an index that is out of range.
    return index >= 0 && static_cast<size_t>(index) < cards.size() ? cards[index].get() : nullptr;
}

void TeamCardLayer::initCard() {
    const int n = static_cast<int>(cards.size());
    if (n == 0) {
        // Nothing left to show (the last player of the tab was sold): the view closes.
        close();
        return;
    }
    // An index of 7 in a list of 5 becomes 4, and a negative one becomes 0. The arrow visibility
    // below relies on the corrected value: a single card shows neither arrow.
    index = std::max(0, std::min(index, n - 1));
    leftArrow_->setVisible(index > 0);
    rightArrow_->setVisible(index < n - 1);
    Card* shown = current();
    if (!shown) return;
    const Card& card = *shown;

    showHead(card);
    name_->setText(card.playerName);
    name_->setColor(getNameColor(card.playerClass));
    name_->enableOutline(card.getCardColor3B(), 1);
    setCardStatue(card.playerID);
    goals_->setText(teampage::format("进球：%d", card.goalTimes));
    appearances_->setText(teampage::format("出场：%d", card.playedTimes));
    position_->setText("位置：" + card.getPosition());
    level_->setText(teampage::format("等级：%d", card.playerLevel));
    showNumber(offenseQuality_, card.offenseQuality);
    showNumber(defenseQuality_, card.defenseQuality);
    style_->setText("风格：" + card.getTypeString());
    experience_->setText(teampage::format("经验：%d", card.experience));
    showDescription(card);
    // showLevel also sets the maximum of the level bar, so it has to run before fillBars writes
    // the value.
    const double levelValue = showLevel(card);
    // A career value that is not a number reads 0.
    Card career;
    // The cleaned value goes into a temporary card, so the record shared with the list is not
    // altered. Infinite values are read as 0 too. Only these three fields are filled; the rest of
    // `career` must not be used for display.
    career.sportLife = std::isfinite(card.sportLife) ? card.sportLife : 0.0f;
    career.offense = card.offense;
    career.defense = card.defense;
    const double careerValue = showCareer(career);
    const Strength strength = showStrength(card, career);
    fillBars(levelValue, careerValue, strength.attack, strength.defence);
}

void TeamCardLayer::showHead(const Card& card) {
    // The old pictures have to go first, otherwise each refresh would stack another set under the
    // same tags.
    for (int tag : {kHeadBackground, kHead, kHeadBorder}) removeChildByTag(tag);
    struct Picture {
        std::string name;
        ui::TextureResType type;
        int tag;
    };
    // The three share one z, so the order of this array gives the stacking: background, head,
    // border. The head is loaded as a file of its own, the other two come from sprite sheets.
    const Picture pictures[] = {{card.getHeadBgImage(), ui::TextureResType::Plist, kHeadBackground},
                                {hub::headPicture(card.avtaorID), ui::TextureResType::Local, kHead},
                                {card.getHeadBorderImage(), ui::TextureResType::Plist, kHeadBorder}};
    for (const Picture& p : pictures) {
        ui::ImageView* image = ui::ImageView::create(p.name, p.type);
        image->setScale(1.1f);
        image->setPosition(Global::bhpz(360, 950));
        addChild(image, kElementZ, p.tag);
    }
    removeChildByTag(kCardBackdrop);
    engine::Sprite* backdrop = engine::Sprite::create(card.getCardBg());
    backdrop->setPosition(Global::bhpz(360, 600));
    addChild(backdrop, 0, kCardBackdrop);
}

void TeamCardLayer::showDescription(const Card& card) {
    description_->setText("球员简介：\n" + card.playerComment);
    const engine::Size text = description_->getContentSize();
    // The container is never lower than the 166 units of the view. A text 100 high gets 166 and
    // hangs from the top; one 400 high gets 400 and can be scrolled.
    const engine::Size container = text.height < 166 ? engine::Size(660, 166) : text;
    descriptionView_->setInnerContainerSize(container);
    description_->setPosition(engine::Point(0, container.height));
    descriptionView_->jumpToTop();
}

// For level 2 with 20 experience the limits are 10 and 38: the span is 28, 18 are left, the label
// shows 19 and the bar is to reach 10 of 28.
double TeamCardLayer::showLevel(const Card& card) {
    const int64_t level = card.playerLevel;
    const int64_t next = levelStart(level + 1);
    const int64_t start = levelStart(level);
    const int64_t span = next - start;
    const int64_t left = next - card.experience;
    // From level 99 on, the label shows 0 and the bar is full, whatever the experience.
    const bool top = level >= kTopLevel;
    remaining_->setText(teampage::format("还需%d", top ? 0 : clampToInt(left + 1)));
    levelBar_->setMaximum(static_cast<float>(span));
    return static_cast<double>(top ? span : span - left);
}

double TeamCardLayer::showCareer(const Card& career) {
    phase_->setText(career.getSportLifeString());
    phase_->setColor(career.getSportLifeColor(1));
    careerBar_->loadTexture(career.getAbilityProgressPng(), ui::TextureResType::Plist);
    // In single precision, as the career value is kept.
    const float life =
        std::min(career.sportLife * static_cast<float>(kCareerMaximum), static_cast<float>(kCareerMaximum));
    // A career value of 0.5 gives 5000 of 10000, and anything above 1 is held at 10000. The
    // fraction is cut off, not rounded.
    return std::trunc(static_cast<double>(life));
}

TeamCardLayer::Strength TeamCardLayer::showStrength(const Card& card, const Card& career) {
    showNumber(offense_, card.offense);
    showNumber(defense_, card.defense);
    const int b1 = career.getAbilityAdd(1);
    const int b2 = career.getAbilityAdd(2);
    // Measured after showNumber has been called on both labels, since the signs and bonuses are
    // placed by these widths. A width of 60 puts the sign at x 590 and the bonus at 610.
    const float offenseWidth = offense_->getContentSize().width;
    const float defenseWidth = defense_->getContentSize().width;
    offenseSign_->setPosition(Global::bhpz(offenseWidth + 530, 510));
    offenseBonus_->setPosition(Global::bhpz(offenseWidth + 550, 510));
    defenseSign_->setPosition(Global::bhpz(defenseWidth + 530, 470));
    defenseBonus_->setPosition(Global::bhpz(defenseWidth + 550, 470));
    // The first bonus decides sign and visibility for both rows; at 0 all four labels are hidden.
    const char* sign = b1 > 0 ? "+" : "-";
    offenseSign_->setText(sign);
    defenseSign_->setText(sign);
    // The sign has its own label, so the number is shown without it: -30 becomes "-" and "30".
    // Widening before taking the absolute value keeps the smallest int from overflowing.
    showNumber(offenseBonus_, std::llabs(static_cast<long long>(b1)));
    showNumber(defenseBonus_, std::llabs(static_cast<long long>(b2)));
    for (ui::Label* l : {offenseSign_, defenseSign_, static_cast<ui::Label*>(offenseBonus_),
                         static_cast<ui::Label*>(defenseBonus_)}) {
        l->setVisible(b1 != 0);
        l->setColor(career.getSportLifeColor(2));
    }
    // The bars get the strength with the bonus or penalty included, 1200 with -30 giving 1170,
    // while the main numbers show the plain values. Adding as double avoids int overflow.
    return Strength{static_cast<double>(card.offense) + b1, static_cast<double>(card.defense) + b2};
}

void TeamCardLayer::showNumber(QZLabelTTF* label, long long value) {
    // Both branches get the same final text; the flag only decides whether the label rolls to it
    // or jumps.
    const std::string text = std::to_string(value);
    if (animate_) {
        label->setNewString(text, 20, 0.02f);
    } else {
        label->setStringNow(text);
    }
}

void TeamCardLayer::fillBars(double level, double career, double attack, double defence) {
    fills_[0] = Fill{levelBar_, level};
    fills_[1] = Fill{careerBar_, career};
    fills_[2] = Fill{attackBar_, attack};
    fills_[3] = Fill{defenceBar_, defence};
    // A fill still running from the previous card is stopped and its clock reset, so it cannot go
    // on writing to bars that already have new targets.
    unschedule(kFillKey);
    fillElapsed_ = 0;
    if (!animate_) {
        for (const Fill& fill : fills_) fill.bar->setValue(static_cast<float>(fill.target));
        return;
    }
    // Each animated fill starts from empty, not from the value shown before.
    for (const Fill& fill : fills_) fill.bar->setValue(0);
    schedule([this](float dt) { fillStep(dt); }, kFillKey);
}

void TeamCardLayer::fillStep(float dt) {
    fillElapsed_ += dt;
    // The share of the time passed is capped at 1, so a long last frame lands on the target
    // exactly. After 0.5 s it is 0.25, and a bar with target 4000 stands at 1000.
    const double part = std::min(1.0, static_cast<double>(fillElapsed_) / kFillSeconds);
    for (const Fill& fill : fills_) fill.bar->setValue(static_cast<float>(fill.target * part));
    // The fill ends itself; without this it would keep writing the final values on every frame.
    if (part >= 1.0) unschedule(kFillKey);
}

bool TeamCardLayer::acceptClick() {
    // A refused click does not renew the time stamp, so rapid tapping cannot extend the wait
    // beyond one window after the last accepted click.
    if (Global::millisecondsSince(lastClick_) < kClickWindowMs) return false;
    lastClick_ = Global::millisecondNow();
    return true;
}

void TeamCardLayer::updateCardInfo() {
    // Set before initCard, which reads it through showNumber and fillBars. It stays on until an
    // arrow is pressed.
    animate_ = true;
    setCardCount();
    initCard();
    // The tip goes last because this method is called from the tip's own buttons.
    tip_.remove();
}

void TeamCardLayer::onClickCard(engine::Node* sender) {
    SoundUtils::shareInstance()->clickEffect();
    const int n = static_cast<int>(cards.size());
    // The arrows are handled before acceptClick, so quick browsing is possible and does not use up
    // the window for the other buttons.
    switch (sender->getTag()) {
        case kRightArrow:
            animate_ = false;
            // The bound is checked here as well as through the arrow's visibility, so a late click
            // at the end of the list just shows the same card again.
            if (index < n - 1) ++index;
            initCard();
            return;
        case kLeftArrow:
            animate_ = false;
            if (index > 0) --index;
            initCard();
            return;
        default:
            break;
    }
    if (!acceptClick()) return;
    switch (sender->getTag()) {
        case kClose:
            close();
            return;
        case kSell:
            sell();
            return;
        case kIqCard:
            useIqCard();
            return;
        case kAgeCard:
            useAgeCard();
            return;
        default:
            return;
    }
}

void TeamCardLayer::close() {
    // The list page may be missing, and the cast gives null for a node of another type; the view
    // then closes without refreshing it.
    if (auto* list = dynamic_cast<TeamPlayerListLayer*>(teampage::hubChild(TeamPlayerListLayer::kTag))) {
        list->setTouchEnabled(true);
        list->initPlayerList();
    }
    teampage::setHubBarsTouch(true);
    // An open tip is removed along with the view, since its buttons call back into this object.
    // Closing the page comes last for the same reason: no member may be used after it.
    tip_.remove();
    teampage::closePage(this);
}
