/*
 * Gathers the club's figures once and lays them out on two full-window pages stacked in one
 * dialog. readData fills counts_ and score_, which both build methods then print. showClubInfo and
 * showProcess switch tabs by showing one page together with the button that leads to the other.
 * buildProgressPage keeps its bars in members, since showProcess refills them at each showing. The
 * order in init matters: read, build, then show.
 */
#include "system/SystemClubInfoLayer.h"

#include <cstdint>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "Classes/Util/PopupParts.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/CardDao.h"
#include "data/ConfigDao.h"
#include "data/FriendDao.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFrame.h"
#include "system/BarFill.h"
#include "system/LenientJson.h"

namespace {

const hub::PageRegistration kRegistration(pages::kSystemClubInfoLayer,
                                          [](int) -> engine::Node* { return SystemClubInfoLayer::create(); });

const engine::Color3B kGreen(0, 255, 0);
const engine::Color3B kWhite(255, 255, 255);

// A label of the page at a design point, anchored as given; value lines have the shadow.
ui::Label* place(engine::Node* parent, const std::string& text, float size, const engine::Point& at,
                 const engine::Point& anchor, const engine::Color3B& colour = kWhite, bool shadow = true) {
    ui::Label* label = hub::textLabel(text, size, colour);
    if (shadow) label->enableShadow(engine::Size(2, 2), 0.1f, 0.1f);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    parent->addChild(label);
    return label;
}

// The anchor is the spot of the label that lands on the given point: x 0 makes the text grow to
// the right, x 1 to the left, and y 0.5 centres it on the row. The progress rows use these two for
// title and count.
const engine::Point kLeft(0, 0.5f);
const engine::Point kRight(1, 0.5f);
// The status tab's texts stand on their y: each block's separator, 10 units under the y of its last
// row, then runs under that row instead of through it.
const engine::Point kRowLeft(0, 0);
const engine::Point kRowRight(1, 0);

void separator(engine::Node* parent, float y) {
    engine::Sprite* line = engine::Sprite::createWithSpriteFrameName("line_blue.png");
    line->setPosition(Global::bhpz(360, y));
    parent->addChild(line);
}

// Starts the bar empty with a range of 0 to `maximum`, so callers pass plain counts instead of
// percentages. The caller still has to add it to a parent.
ui::LoadingBar* bar(const char* fill, float maximum) {
    ui::LoadingBar* bar = ui::LoadingBar::create(fill);
    bar->loadBackGroundTexture("progress_bar_bg.png");
    bar->setDirection(ui::LoadingBarDirection::Left);
    bar->setMinimum(0);
    bar->setMaximum(maximum);
    bar->setValue(0);
    return bar;
}

// Restarts a bar's fill from 0 to `value`.
void refill(ui::LoadingBar* bar, float value) {
    if (!bar) return;
    // A fill left running from an earlier showing would keep setting the value alongside the new
    // one, so it is stopped by its tag before the bar goes back to 0.
    bar->stopActionByTag(BarFill::kActionTag);
    bar->setValue(0);
    bar->runAction(BarFill::create(SystemClubInfoLayer::kFillSeconds, value));
}

ui::Button* tabButton(const std::string& title) {
    ui::Button* button =
        ui::Button::create("btn_green.png", "btn_green_clicked.png", "", ui::TextureResType::Plist);
    button->setTitleFontName(hub::kFont);
    button->setTitleFontSize(40);
    button->setTitleText(title);
    button->enableTitleShadow(engine::Size(2, 2), 0.1f, 0.1f);
    // The button is stretched to 1.5 times its width and its title squeezed to match: 1.5 x 0.67
    // is 1.005, so the letters keep nearly their normal width.
    button->setScaleX(1.5f);
    button->getTitleRenderer()->setScaleX(0.67f);
    button->setAnchorPoint(engine::Point(0, 0));
    // Both tab buttons get this same place, which works because showClubInfo and showProcess leave
    // just one of them visible.
    button->setPosition(Global::bhpz(85, 140));
    return button;
}

}  // namespace

// Fills in three of the fields and leaves the others at 0, so the result is no complete input for
// progressScore. readData adds the rest; showProcess needs just these three.
ClubCounts SystemClubInfoLayer::leagueCounts() {
    ClubCounts counts;
    counts.games = json::intOf(clubInfo, "leagueGameTimes");
    counts.wins = json::intOf(clubInfo, "leagueWinTimes");
    counts.goals = json::intOf(clubInfo, "leagueGoalTimes");
    return counts;
}

void SystemClubInfoLayer::readData() {
    // Read through a const reference because JsonCpp's const operator[] gives a null value for a
    // missing member, whereas the non-const one would insert that member into the shared object.
    const Json::Value& shared = status;
    const Json::Value& stats = shared["clubStatus"];
    hpr_ = json::intOf(stats, "hpr");
    l7c_ = json::intOf(stats, "l7c");
    mes_ = json::intOf(stats, "mes");
    mps_ = json::intOf(stats, "mps");
    wbe_ = json::intOf(stats, "wbe");
    wbp_ = json::intOf(stats, "wbp");
    friendCount_ = FriendDao::getFriendCount();
    // This assignment replaces the whole struct, so it has to come before the fields set below,
    // and the score after them all.
    counts_ = leagueCounts();
    counts_.friends = friendCount_;
    counts_.titles = l7c_;
    counts_.hpr = hpr_;
    counts_.weekBest = wbe_;
    counts_.wbp = wbp_;
    score_ = progressScore(counts_);
}

bool SystemClubInfoLayer::init() {
    // No ManageBaseLayer::init: the dialog stays at (0, 0) on the running scene.
    if (!ui::Layout::init()) return false;
    setTouchPriority(popup::kTipPriority);
    setTouchEnabled(true);
    const engine::Size window = popup::windowSize();
    setContentSize(window);
    // Must run before the pages are built: their labels and bars take counts_, score_ and the
    // single figures as they stand at that moment.
    readData();

    addChild(popup::dimmingPanel(200));
    ui::Layout* panel =
        ui::Layout::createImagePanel("bg_info.png", ui::TextureResType::Local, engine::Size(670, 1020));
    panel->setAnchorPoint(engine::Point(0.5f, 0.5f));
    panel->setPosition(popup::windowCentre());
    panel->setTouchEnabled(true);
    addChild(panel);

    titleSprite_ = engine::Sprite::createWithSpriteFrameName("title_stat.png");
    titleSprite_->setPosition(Global::bhpz(360, 1000));
    addChild(titleSprite_, 1);

    buildStatusPage();
    buildProgressPage();
    buildButtons();
    // Comes after the three build calls, since it uses the title sprite, both pages and both tab
    // buttons without checking them for null. It also hides the progress page, which is created
    // visible.
    showClubInfo();
    return true;
}

void SystemClubInfoLayer::buildStatusPage() {
    statusPage_ = ui::Layout::create();
    statusPage_->setContentSize(popup::windowSize());
    addChild(statusPage_, 1);
    ui::Layout* page = statusPage_;

    place(page, "基本信息", 35, Global::bhpz(80, 929), kRowLeft, kWhite, false);
    // The title ends at x 210 and the amount starts there, so the two meet whatever the width of
    // either text.
    ui::Label* goldTitle = place(page, "金　币：", 30, Global::bhpz(210, 873), kRowRight);
    place(page, tabpage::format("%d", json::intOf(clubInfo, "money")), 30, Global::bhpz(210, 873), kRowLeft,
          kGreen);
    ui::Label* couponTitle = place(page, "点　　券：", 30, Global::bhpz(390, 873), kRowLeft);
    // Widened before the multiplication: the largest int times 10 is 21474836470, which no longer
    // fits an int. The format has to stay %lld to match.
    const long long coupons = static_cast<long long>(json::intOf(clubInfo, "cash")) * 10;
    // This title is anchored on its left, so the amount starts at 390 plus the title's measured
    // width, right where the title ends.
    place(page, tabpage::format("%lld", coupons), 30,
          Global::bhpz(390 + couponTitle->getContentSize().width, 873), kRowLeft, kGreen);
    // The card counts stand left-aligned under the gold label.
    const float leftX = 210 - goldTitle->getContentSize().width;
    place(page, tabpage::format("骨龄卡：%d张", ConfigDao::getIntForKey("age")), 30, Global::bhpz(leftX, 823),
          kRowLeft);
    place(page,
          tabpage::format("球队规模：%d/%d", CardDao::getCardCount(),
                          json::intOf(clubInfo, "maxTeamMemberCount")),
          30, Global::bhpz(390, 823), kRowLeft);
    place(page, tabpage::format("顿悟卡：%d张", ConfigDao::getIntForKey("iq")), 30, Global::bhpz(leftX, 773),
          kRowLeft);
    place(page, tabpage::format("最大行动力：%d", json::intOf(clubInfo, "actionPointMax")), 30,
          Global::bhpz(390, 773), kRowLeft);
    separator(page, 763);

    place(page, "联赛信息", 35, Global::bhpz(80, 710), kRowLeft, kWhite, false);
    // This test guards the division for the debug log; winRateText makes its own test for the
    // label below.
    if (counts_.games != 0) {
        engine::logf(engine::LogLevel::Debug, "%f",
                     static_cast<float>(counts_.wins) / static_cast<float>(counts_.games));
    }
    const std::string left[] = {
        tabpage::format("等　　级：%d", json::intOf(clubInfo, "gameLevel")),
        tabpage::format("比赛场次：%d", counts_.games),
        tabpage::format("胜利场次：%d", counts_.wins),
        "比赛胜率：" + winRateText(counts_.wins, counts_.games),
    };
    const std::string right[] = {
        tabpage::format("进球个数：%d", counts_.goals),
        tabpage::format("连胜场次：%d", json::intOf(clubInfo, "pveWinningStreak")),
        tabpage::format("最大连胜：%d", mes_),
        tabpage::format("顶级联赛夺冠：%d次", l7c_),
    };
    const float rows[] = {659, 609, 559, 509};
    // left, right and rows are read with the same index, so a new line needs an entry in each of
    // them and a higher loop limit.
    for (int i = 0; i < 4; ++i) {
        place(page, left[i], 30, Global::bhpz(110, rows[i]), kRowLeft);
        place(page, right[i], 30, Global::bhpz(390, rows[i]), kRowLeft);
    }
    separator(page, 499);
}

void SystemClubInfoLayer::buildProgressPage() {
    progressPage_ = ui::Layout::create();
    progressPage_->setContentSize(popup::windowSize());
    addChild(progressPage_, 1);
    ui::Layout* page = progressPage_;

    scoreBar_ = bar("progress_bar_yellow.png", 1000);
    // The bar holds the whole score right after building; showProcess later sets it back to 0 and
    // lets it fill up to the same value.
    scoreBar_->setValue(static_cast<float>(truncatedScore(score_)));
    scoreBar_->setAnchorPoint(engine::Point(0, 1));
    scoreBar_->setPosition(Global::bhpz(80, 960));
    page->addChild(scoreBar_);
    scoreLabel_ = place(page, progressText(score_), 28, Global::bhpz(630, 962), engine::Point(1, 1));
    separator(page, 910);

    progressScroll_ = ui::ScrollView::create();
    progressScroll_->setDirection(ui::ScrollDirection::Vertical);
    progressScroll_->setContentSize(engine::Size(566, 643));
    // The content is 660 high in a view of 643, so there are 17 units to scroll.
    progressScroll_->setInnerContainerSize(engine::Size(566, 660));
    // Its top-left corner at (79, 900).
    progressScroll_->setPosition(Global::bhpz(79, 900 - 643));
    page->addChild(progressScroll_);

    struct Row {
        float y;
        const char* title;
        const char* pattern;
        int count;
        float target;
        ui::LoadingBar** bar;
    };
    // The number in the pattern and the target must agree, as one goes to the text and the other
    // to the bar's maximum. The count is printed uncapped, so 3500 games read "3500/3000". The
    // last entry points to the member that receives the row's bar.
    const Row rows[] = {
        {590, "联赛参赛场次数", "%d/3000", counts_.games, 3000, &gamesBar_},
        {480, "联赛胜利场次数", "%d/2000", counts_.wins, 2000, &winsBar_},
        {370, "联赛进球数", "%d/10000", counts_.goals, 10000, &goalsBar_},
        {260, "顶级联赛夺冠次数", "%d/10", l7c_, 10, &titlesBar_},
        {150, "入选联赛周最佳", "%d/10", wbe_, 10, &weekBestBar_},
        {40, "好友数量", "%d/20", friendCount_, 20, &friendsBar_},
    };
    for (const Row& row : rows) {
        place(progressScroll_, row.title, 35, engine::Point(0, row.y), kLeft);
        place(progressScroll_, tabpage::format(row.pattern, row.count), 30, engine::Point(560, row.y),
              kRight);
        ui::LoadingBar* target = bar("progress_bar_green.png", row.target);
        target->setValue(static_cast<float>(row.count));
        target->setAnchorPoint(kLeft);
        // The bar's middle lies 40 under its caption: the first row, at 590, has its bar at 550,
        // which is 70 above the next caption at 480.
        target->setPosition(engine::Point(0, row.y - 40));
        progressScroll_->addChild(target);
        *row.bar = target;
    }
    progressScroll_->jumpToTop();
}

void SystemClubInfoLayer::buildButtons() {
    statusButton_ = tabButton("俱乐部状态");
    statusButton_->addClickListener([this](ui::Widget*) { showClubInfo(); });
    addChild(statusButton_, 2);
    progressButton_ = tabButton("Brevinor进程");
    progressButton_->addClickListener([this](ui::Widget*) { showProcess(); });
    addChild(progressButton_, 2);

    // Anchored by its right corner at x 635, it mirrors the tab buttons, whose left edge is at 85:
    // both edges are 275 from the centre line at 360.
    ui::Button* close = hub::pageButton("red", "关闭", 40);
    close->setAnchorPoint(engine::Point(1, 0));
    close->setPosition(Global::bhpz(635, 140));
    close->addClickListener([this](ui::Widget*) { closeLayer(); });
    addChild(close, 2);
}

// The index follows the order of the rows in buildProgressPage; an index outside 0 to 5 gives
// null.
ui::LoadingBar* SystemClubInfoLayer::getTargetBar(int index) const {
    ui::LoadingBar* const bars[] = {gamesBar_, winsBar_, goalsBar_, titlesBar_, weekBestBar_, friendsBar_};
    return index >= 0 && index < 6 ? bars[index] : nullptr;
}

void SystemClubInfoLayer::showProcess() {
    progressScroll_->jumpToTop();
    titleSprite_->setDisplayFrame(
        engine::SpriteFrameCache::getInstance()->spriteFrameByName("title_process.png"));
    statusButton_->setVisible(true);
    progressButton_->setVisible(false);
    statusPage_->setVisible(false);
    progressPage_->setVisible(true);
    // The score bar takes the score cut to a whole number; the league bars read clubInfo again.
    const ClubCounts league = leagueCounts();
    refill(scoreBar_, static_cast<float>(truncatedScore(score_)));
    refill(gamesBar_, static_cast<float>(league.games));
    refill(winsBar_, static_cast<float>(league.wins));
    refill(goalsBar_, static_cast<float>(league.goals));
    refill(titlesBar_, static_cast<float>(l7c_));
    refill(weekBestBar_, static_cast<float>(wbe_));
    refill(friendsBar_, static_cast<float>(friendCount_));
}

void SystemClubInfoLayer::showClubInfo() {
    titleSprite_->setDisplayFrame(
        engine::SpriteFrameCache::getInstance()->spriteFrameByName("title_stat.png"));
    statusButton_->setVisible(false);
    progressButton_->setVisible(true);
    statusPage_->setVisible(true);
    progressPage_->setVisible(false);
}

void SystemClubInfoLayer::closeLayer() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Looks for the dialog under the tag with which SystemMainLayer::receiveClubStatue opens it.
    engine::Node* dialog = scene ? scene->getChildByTag(hub::kClubInfoTag) : nullptr;
    if (!dialog) dialog = this;  // put up somewhere else (tests): it closes itself all the same
    // Holds a reference until the function ends, because leaving the parent may drop the last
    // other one while this method is still running on the object.
    engine::RefPtr<engine::Node> keep(dialog);
    dialog->removeAllChildrenWithCleanup(true);
    dialog->removeFromParentAndCleanup(true);
}
