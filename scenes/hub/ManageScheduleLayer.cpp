/*
 * Builds two lists, fixtures and league table, from the local tables and shows one of them at a
 * time. `build` creates and fills both up front, so `showSchedule` and `showScoreboard` merely
 * switch visibility and the title picture and read no data again. Both lists share the row
 * helpers: `makeRow` gives the background, `addText` places each column and `addBottomRule`
 * finishes the row. The build runs guarded and may stop part way, so the switching code accepts
 * pieces that are still null.
 */
#include "scenes/hub/ManageScheduleLayer.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/SoundUtils.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/MatchupDao.h"
#include "platform/engine/Director.h"
#include "platform/engine/Guard.h"
#include "platform/engine/Log.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/ui/ImageView.h"

namespace {

constexpr float kRowWidth = 650;
constexpr float kRowHeight = 70;
constexpr float kRowTextY = 37;
constexpr float kFontSize = 25;

// `pattern` must hold exactly one int conversion. The buffer suits the short patterns used here:
// "第%d轮" with an 11-character int takes 17 bytes in UTF-8 plus the terminator. A longer result
// would be cut off, not overflow.
std::string format(const char* pattern, int value) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// A row of either list: the shaded background and the rule along the top of the first row. The
// rule along the bottom comes after the row's labels (`addBottomRule`).
ui::Layout* makeRow(size_t index) {
    ui::Layout* row = ui::Layout::create();
    row->setContentSize(engine::Size(kRowWidth, kRowHeight));
    // Rows alternate for legibility: indexes 0, 2, 4 get the lighter grey 102 and 1, 3, 5 the
    // darker 51, all at the same transparency.
    const uint8_t shade = index % 2 == 1 ? 51 : 102;
    ui::Layout* background = ui::Layout::createColorPanel(engine::Color4B(shade, shade, shade, 102),
                                                          engine::Size(kRowWidth, kRowHeight));
    row->addChild(background);
    // Only the first row needs a rule on top, as every later row lies under the bottom rule of the
    // row before it.
    if (index == 0) {
        ui::ImageView* top = ui::ImageView::create("line_blue.png");
        top->setAnchorPoint(engine::Point(0.5f, 1));
        top->setPosition(engine::Point(325, 68));
        row->addChild(top);
    }
    return row;
}

// Called after the labels because children at the same z are drawn in the order they were added,
// which puts the rule over the text boxes.
void addBottomRule(ui::Layout* row) {
    ui::ImageView* bottom = ui::ImageView::create("line_blue.png");
    bottom->setAnchorPoint(engine::Point(0.5f, 0));
    bottom->setPosition(engine::Point(325, 0));
    row->addChild(bottom);
}

// The anchor decides what `x` means: with (0, 0.5) it is the left edge of the box, with (0.5, 0.5)
// its centre. In a fixture row the opponent's box starts at 110 and is 350 wide, so it ends at
// 460, exactly where the home or away box (centre 490, width 60) begins. Check the neighbours this
// way before changing a width.
void addText(ui::Layout* row, const std::string& text, const engine::Size& box,
             engine::TextHAlignment alignment, const engine::Point& anchor, float x,
             const engine::Color3B& colour) {
    ui::Label* label = hub::boxLabel(text, kFontSize, box, alignment, colour);
    label->setAnchorPoint(anchor);
    label->setPosition(engine::Point(x, kRowTextY));
    row->addChild(label);
}

ui::ListView* makeList(const engine::Size& size) {
    ui::ListView* list = ui::ListView::create();
    list->setDirection(ui::ScrollDirection::Vertical);
    list->setContentSize(size);
    list->setAnchorPoint(engine::Point(0, 1));
    return list;
}

// Both switch buttons stand at this same position, so only one of them may be visible at a time.
// The title is scaled by 0.67 to undo the button's stretch (1.5 × 0.67 ≈ 1), which keeps the
// letters in proportion.
ui::Button* tabButton(const std::string& title) {
    ui::Button* button = hub::pageButton("green", title, 40);
    button->setScaleX(1.5f);
    button->getTitleRenderer()->setScaleX(0.67f);
    button->setAnchorPoint(engine::Point(0, 0));
    button->setPosition(Global::bhpz(85, 140));
    return button;
}

}  // namespace

// Before C++17 a static constexpr member needs a definition outside the class once it is bound to
// a reference, and copying one of these colours does that.
constexpr engine::Color3B ManageScheduleLayer::kWhite;
constexpr engine::Color3B ManageScheduleLayer::kGrey;
constexpr engine::Color3B ManageScheduleLayer::kOwnClub;

// Codes outside 1 to 3, including the 0 of a fixture without a result, give white.
engine::Color3B ManageScheduleLayer::resultColour(int isWin) {
    switch (isWin) {
        case 1:
            return {0, 255, 0};
        case 2:
            return {0, 0, 255};
        case 3:
            return {255, 0, 0};
        default:
            return kWhite;
    }
}

bool ManageScheduleLayer::init() {
    if (!ui::Layout::init()) return false;
    // A failure while building leaves the page with what was built; it still opens and closes.
    engine::guardedCall("schedule page", [this] { build(); });
    return true;
}

void ManageScheduleLayer::build() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    setContentSize(window);
    setTouchEnabled(true);

    ui::Layout* backdrop = ui::Layout::createColorPanel(engine::Color4B(0, 0, 0, 200), window);
    backdrop->setAnchorPoint(engine::Point(0.5f, 0.5f));
    backdrop->setPosition(Global::bhpc(0, 0));
    // Backdrop and frame are touch-enabled so that taps beside the buttons and lists end on this
    // page instead of on the hub underneath.
    backdrop->setTouchEnabled(true);
    addChild(backdrop, 0);

    ui::Layout* frame =
        ui::Layout::createImagePanel("bg_info.png", ui::TextureResType::Local, engine::Size(670, 1020));
    frame->setAnchorPoint(engine::Point(0.5f, 0.5f));
    frame->setPosition(Global::bhpc(0, 0));
    frame->setTouchEnabled(true);
    addChild(frame, 0);

    titleImage_ = engine::Sprite::createWithSpriteFrameName("schedule.png");
    titleImage_->setPosition(Global::bhpz(360, 1000));
    addChild(titleImage_);

    scheduleButton_ = tabButton("赛程表");
    // The page opens on the fixtures, so the button leading there starts hidden. Together with the
    // hidden header and table below, this is the state `showSchedule` sets, reached without its
    // click sound.
    scheduleButton_->setVisible(false);
    scheduleButton_->addClickListener([this](ui::Widget*) { showSchedule(); });
    addChild(scheduleButton_);

    scoreboardButton_ = tabButton("积分榜");
    scoreboardButton_->addClickListener([this](ui::Widget*) { showScoreboard(); });
    addChild(scoreboardButton_);

    ui::Button* close = hub::pageButton("red", "关闭", 40);
    close->setAnchorPoint(engine::Point(1, 0));
    close->setPosition(Global::bhpz(635, 140));
    close->addClickListener([this](ui::Widget*) { closeLayer(); });
    addChild(close);

    scheduleList_ = makeList(engine::Size(600, 660));
    scheduleList_->setPosition(Global::bhpz(60, 940));
    addChild(scheduleList_);
    fillSchedule();

    scoreboardHeader_ = ui::Layout::create();
    scoreboardHeader_->setContentSize(engine::Size(600, 80));
    scoreboardHeader_->setAnchorPoint(engine::Point(0, 1));
    scoreboardHeader_->setPosition(Global::bhpz(60, 900));
    scoreboardHeader_->setVisible(false);
    // Headings and positions are paired by index and the loop bound is written out, so a new
    // column means changing both arrays, the 7 and the rows in `fillScoreboard`.
    const char* titles[] = {"排名", "球队", "场次", "胜场", "平局", "负场", "积分"};
    const float xs[] = {25, 180, 340, 395, 450, 505, 560};
    for (int i = 0; i < 7; ++i) {
        ui::Label* title =
            hub::boxLabel(titles[i], kFontSize, engine::Size(80, 35), engine::TextHAlignment::Center);
        title->setAnchorPoint(engine::Point(0.5f, 0));
        title->setPosition(engine::Point(xs[i], 0));
        scoreboardHeader_->addChild(title);
    }
    addChild(scoreboardHeader_);

    // The table starts under its column headings, which stand along the header's bottom edge (y 820):
    // at the header's own top corner its first row would cover them.
    scoreboardList_ = makeList(engine::Size(600, 580));
    scoreboardList_->setPosition(Global::bhpz(60, 820));
    addChild(scoreboardList_);
    fillScoreboard();
    // Hidden only after filling. The list occupies nearly the same area as the fixtures, so the
    // two must not be shown together.
    scoreboardList_->setVisible(false);
}

void ManageScheduleLayer::fillSchedule() {
    const std::vector<Schedule> fixtures = MatchupDao::getAllSchedule();
    for (size_t i = 0; i < fixtures.size(); ++i) {
        const Schedule& s = fixtures[i];
        // 0 means not played yet. Played fixtures are greyed out and only their result keeps a
        // colour: code 1 gives grey text with a green result, while an unknown code such as 4
        // gives grey text with a white one.
        const bool played = s.isWin != 0;
        const engine::Color3B text = played ? kGrey : kWhite;
        const engine::Color3B result = played ? resultColour(s.isWin) : kWhite;
        ui::Layout* row = makeRow(i);
        // The matchday is the position in the list plus one, not a stored number, so it is right
        // only while `getAllSchedule` returns the fixtures in playing order.
        addText(row, format("第%d轮", static_cast<int>(i) + 1), engine::Size(100, 35),
                engine::TextHAlignment::Left, engine::Point(0, 0.5f), 10, text);
        addText(row, s.enemy, engine::Size(350, 35), engine::TextHAlignment::Left, engine::Point(0, 0.5f),
                110, text);
        // Any value other than 1 counts as an away match.
        addText(row, s.isHome == 1 ? "主场" : "客场", engine::Size(60, 35), engine::TextHAlignment::Center,
                engine::Point(0.5f, 0.5f), 490, text);
        addText(row, s.result, engine::Size(60, 35), engine::TextHAlignment::Center,
                engine::Point(0.5f, 0.5f), 560, result);
        addBottomRule(row);
        scheduleList_->pushBackCustomItem(row);
    }
    scheduleList_->jumpToTop();
}

void ManageScheduleLayer::fillScoreboard() {
    std::string ownClub;
    // The club name serves only to highlight a row. Catching the error here keeps the table: if it
    // escaped, it would end `build` before a single row was added. The name then stays empty.
    try {
        ownClub = json::getString(clubInfo, "clubName");
    } catch (const std::exception& e) {
        engine::logf(engine::LogLevel::Warn, "schedule page: unreadable club name: %s", e.what());
    }
    const std::vector<Scoreboard> table = MatchupDao::getAllScoreboard();
    const engine::Size number(60, 35);
    const engine::Point centre(0.5f, 0.5f);
    for (size_t i = 0; i < table.size(); ++i) {
        const Scoreboard& s = table[i];
        // The check for an empty name stops a row without a team name from being taken for the
        // player's own club. The comparison is exact, so a name that differs in a single character
        // is not highlighted.
        const engine::Color3B colour = !ownClub.empty() && s.team == ownClub ? kOwnClub : kWhite;
        ui::Layout* row = makeRow(i);
        // The rank, too, is the position plus one and relies on the order in which
        // `getAllScoreboard` delivers the rows.
        addText(row, format("%d", static_cast<int>(i) + 1), number, engine::TextHAlignment::Center, centre,
                30, colour);
        addText(row, s.team, engine::Size(280, 35), engine::TextHAlignment::Left, engine::Point(0, 0.5f), 70,
                colour);
        addText(row, format("%d", s.round), number, engine::TextHAlignment::Center, centre, 365, colour);
        addText(row, format("%d", s.win), number, engine::TextHAlignment::Center, centre, 420, colour);
        addText(row, format("%d", s.draw), number, engine::TextHAlignment::Center, centre, 475, colour);
        addText(row, format("%d", s.lose), number, engine::TextHAlignment::Center, centre, 530, colour);
        addText(row, format("%d", s.score), number, engine::TextHAlignment::Center, centre, 585, colour);
        addBottomRule(row);
        scoreboardList_->pushBackCustomItem(row);
    }
    scoreboardList_->jumpToTop();
}

namespace {

void setTitle(engine::Sprite* title, const char* frame) {
    // Swaps the picture of the existing sprite, which keeps its position and its place in the
    // drawing order. The null check covers a build that ended before the title was made.
    if (title) title->setDisplayFrame(engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame));
}

void setShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace

void ManageScheduleLayer::showSchedule() {
    SoundUtils::shareInstance()->clickEffect();
    setTitle(titleImage_, "schedule.png");
    setShown(scheduleButton_, false);
    setShown(scoreboardButton_, true);
    setShown(scheduleList_, true);
    setShown(scoreboardList_, false);
    setShown(scoreboardHeader_, false);
}

// Mirror image of `showSchedule`: the table's column headings are a separate node from the list,
// so they have to be switched along with it.
void ManageScheduleLayer::showScoreboard() {
    SoundUtils::shareInstance()->clickEffect();
    setTitle(titleImage_, "scoreboard.png");
    setShown(scheduleButton_, true);
    setShown(scoreboardButton_, false);
    setShown(scheduleList_, false);
    setShown(scoreboardList_, true);
    setShown(scoreboardHeader_, true);
}

void ManageScheduleLayer::closeLayer() {
    SoundUtils::shareInstance()->clickEffect();
    engine::Node* layer = ManageBaseLayer::hubLayer();
    // The page is looked up by its tag in the hub layer; without a hub layer, or with nothing
    // under that tag, the page removes itself instead.
    engine::Node* page = layer ? layer->getChildByTag(hub::kSchedulePage) : nullptr;
    if (!page) page = this;
    page->removeAllChildrenWithCleanup(true);
    // `page` is normally this object and may be released here, and the member pointers no longer
    // lead to children of the page, so nothing may follow this call.
    page->removeFromParentAndCleanup(true);
}
