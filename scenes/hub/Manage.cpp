/*
 * Builds the hub screen, switches its tab pages and keeps its counters current from the shared
 * clubInfo and status documents. init decides on a tutorial chapter first; the bars, timers and
 * first page follow once the scene transition has finished, and initLayer fills in missing pages
 * half a second later. Tab buttons and showLayer meet in switchTab, which makes a page on first
 * use and finds it by tag afterwards. nowLayer and nowBg record the page and background in front,
 * while lastClick_ is one debounce clock shared by the tabs and the club statistics area.
 */
#include "scenes/hub/Manage.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/ReplyWait.h"
#include "Classes/Util/SoundUtils.h"
#include "Classes/Util/UtilExitTipLayer.h"
#include "Classes/Util/UtilTips.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "app/Numbers.h"
#include "app/Random.h"
#include "data/KompexSQLiteManage.h"
#include "net/SocketManager.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Guard.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "scenes/hub/ManageMainLayer.h"
#include "scenes/hub/ManageMilestoneLayer.h"
#include "scenes/hub/MilestoneCheck.h"

struct Manage::Tab {
    const hub::PageName* page;  // the page's name in the factory; null for the home page
    int tag;
    int background;
};

namespace {

// The order is fixed: the Btn handlers pick their row by index 0 to 4. The table is static, so the
// Tab references handed to switchTab stay valid.
const Manage::Tab* tabs() {
    static const Manage::Tab table[] = {
        {nullptr, hub::kHomePage, hub::kBgHome},
        {&pages::kClubMainLayer, hub::kClubPage, hub::kBgClub},
        {&pages::kTeamMainLayer, hub::kTeamPage, hub::kBgTeam},
        {&pages::kShopMainLayer, hub::kShopPage, hub::kBgShop},
        {&pages::kSystemMainLayer, hub::kSystemPage, hub::kBgSystem},
    };
    return table;
}

// The pattern must take exactly one int. snprintf cuts the result at 63 characters plus the
// terminator; the longest pattern used here, the refill countdown, stays well below that.
std::string formatInt(const char* pattern, int value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

QZLabelBMFont* counterLabel(const std::string& text, float scale, const engine::Point& anchor,
                            const engine::Point& at) {
    QZLabelBMFont* label = QZLabelBMFont::create(text, hub::kBitmapFont, 300);
    label->setScale(scale);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    return label;
}

}  // namespace

// When the layer cannot be made the scene is still returned, only without a child at the hub tag,
// so lookups of the hub give null.
engine::Scene* Manage::scene() {
    engine::Scene* scene = engine::Scene::create();
    Manage* layer = Manage::create();
    if (layer) scene->addChild(layer, 0, hub::kHubLayerTag);
    return scene;
}

Manage* Manage::current() { return dynamic_cast<Manage*>(ManageBaseLayer::hubLayer()); }

bool Manage::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B(255, 255, 255, 255))) return false;
    chapterStarted_ = false;
    // Runs before the scene is entered, so chapterStarted_ is settled by the time
    // onEnterTransitionDidFinish decides whether to show milestones.
    engine::guardedCall("hub chapter check", [this] { checkStudyStatue(); });
    // Backdated by more than kTabDebounceMs, so the very first tap is accepted.
    lastClick_ = Global::millisecondNow() - 1000;
    status["friendInited"] = false;
    // Counts as a request just made: updateAP sends no "a001" until more than 2 seconds after the
    // hub is created.
    lastApRequest_ = Global::timestamp();
    setKeypadEnabled(true);
    return true;
}

void Manage::onEnterTransitionDidFinish() {
    engine::LayerColor::onEnterTransitionDidFinish();
    // The top bar comes before the first updateCheck because that call fills the action-point
    // labels, which are created with empty text.
    engine::guardedCall("hub top bar", [this] { buildTopBar(); });
    engine::guardedCall("hub counters", [this] { updateCheck(); });
    engine::guardedCall("hub tab bar", [this] { buildMenu(); });
    schedule([this](float) { starAction(); }, "starAction", 5.0f, engine::kRepeatForever, 5.0f);
    schedule([this](float) { updateCheck(); }, "updateCheck", 1.0f);
    // A tutorial chapter takes precedence: milestones are not even collected when one was started.
    if (!chapterStarted_) engine::guardedCall("hub milestones", [this] { showMilestones(); });
    homePage_ = clubPage_ = teamPage_ = shopPage_ = systemPage_ = nullptr;
    bool roadReturn = json::boolOf(status, "from_road_matchup");
    if (roadReturn) {
        // Cleared before the page is built, so the road return is used once and the next hub opens
        // on its home page.
        status["from_road_matchup"] = false;
        engine::guardedCall("hub road page", [this] { showRoadPage(); });
    }
    // The tag lookups check whether showRoadPage really added something. If the factory gave no
    // page, the home page is made after all, so the hub is not left without a front page.
    if (!roadReturn || (!getChildByTag(hub::kRoadStagePage) && !getChildByTag(hub::kRoadStepPage))) {
        homePage_ = ManageMainLayer::create();
        if (homePage_) {
            homePage_->setPosition(engine::Point(0, 0));
            addChild(homePage_, hub::kPageZ, hub::kHomePage);
        }
    }
    scheduleOnce([this](float) { initLayer(); }, "initLayer", 0.5f);
}

void Manage::buildTopBar() {
    ui::Layout* area = ui::Layout::create();
    area->setPosition(engine::Point(0, 0));
    area->setTouchEnabled(false);
    ui::Button* areaButton = ui::Button::create();
    areaButton->setContentSize(engine::Size(720, 183));
    areaButton->setAnchorPoint(engine::Point(0.5f, 0.5f));
    areaButton->setPosition(Global::bhpz(360, 1109));
    areaButton->addClickListener([this](ui::Widget*) { BtnClubStatusClicked(); });
    area->addChild(areaButton, 1000);
    addChild(area, 20, hub::kTopBarAreaTag);

    engine::Sprite* top = engine::Sprite::create("bg_main_top.png");
    top->setAnchorPoint(engine::Point(0.5f, 1));
    top->setPosition(Global::bhpz(360, 1200));
    addChild(top, 100);

    engine::Sprite* flag = engine::Sprite::create(hub::flagPicture(json::intOf(clubInfo, "clubFlag")));
    flag->setAnchorPoint(engine::Point(0, 1));
    flag->setPosition(Global::bhpz(10, 1170));
    addChild(flag, 100);

    engine::LabelTTF* name = engine::LabelTTF::create(json::textOf(clubInfo, "clubName"), hub::kFont, 35);
    name->setColor(engine::Color3B(255, 158, 4));
    name->setAnchorPoint(engine::Point(0.5f, 1));
    name->setPosition(Global::bhpz(358, 1170));
    addChild(name, 100);

    addStars();

    const engine::Point topRight(1, 1);
    moneyLabel_ =
        counterLabel(formatInt("%d", json::intOf(clubInfo, "money")), 0.5f, topRight, Global::bhpz(700, 1172));
    // Coupons are shown at ten times the stored value, so a cash of 12 reads "120". updateMoney
    // must use the same factor, or its first comparison would find a difference and start a
    // needless change.
    cashLabel_ = counterLabel(formatInt("%d", numbers::mulClamped(json::intOf(clubInfo, "cash"), 10)), 0.5f,
                             topRight, Global::bhpz(700, 1119));
    honorLabel_ =
        counterLabel(formatInt("%d", json::intOf(clubInfo, "h")), 0.5f, topRight, Global::bhpz(700, 1064));
    apTimeLabel_ = counterLabel("", 0.4f, engine::Point(0, 1), Global::bhpz(285, 1056));
    apLabel_ = counterLabel("", 0.4f, topRight, Global::bhpz(510, 1056));
    for (QZLabelBMFont* label : {moneyLabel_, cashLabel_, honorLabel_, apTimeLabel_, apLabel_})
        addChild(label, 100);
    apTimeLabel_->setColor(engine::Color3B(203, 255, 0));
    apLabel_->setColor(engine::Color3B(203, 255, 0));

    apBar_ = ui::LoadingBar::create("progress_bar_yellow.png");
    apBar_->loadBackGroundTexture("progress_bar_gray.png");
    apBar_->setAnchorPoint(engine::Point(0, 1));
    apBar_->setPosition(Global::bhpz(280, 1072));
    apBar_->setScaleX(0.43f);
    apBar_->setScaleY(0.5f);
    apBar_->setMinimum(0);
    apBar_->setMaximum(static_cast<float>(json::intOf(clubInfo, "actionPointMax")));
    apBar_->setDirection(0);
    addChild(apBar_, 100);
}

void Manage::buildMenu() {
    engine::Sprite* bottom = engine::Sprite::create("bg_main_bottom.jpg");
    bottom->setAnchorPoint(engine::Point(0.5f, 0));
    bottom->setPosition(Global::bhpz(360, 0));
    addChild(bottom, 20);

    const char* pictures[5] = {"bg_manage.jpg", "bg_club.jpg", "bg_team.jpg", "bg_club.jpg", "bg_system.jpg"};
    for (int i = 0; i < 5; ++i) {
        backgrounds_[i] = engine::Sprite::create(pictures[i]);
        backgrounds_[i]->setPosition(Global::bhpc(0, 0));
        backgrounds_[i]->setScaleY(1.3f);
        // The tags run on from kBgHome in tab order and have to match the background tags in
        // tabs(), since switchTab finds the pictures by them. Only the one at z 10 is in front;
        // the other four wait at z 0.
        addChild(backgrounds_[i], i == 0 ? 10 : 0, hub::kBgHome + i);
    }

    menuBar_ = ui::Layout::create();
    menuBar_->setPosition(engine::Point(0, 0));
    menuBar_->setTouchEnabled(false);
    highlight_ = engine::Sprite::createWithSpriteFrameName("icon_bottom_highlight.png");
    highlight_->setAnchorPoint(engine::Point(0.5f, 0));
    highlight_->setPosition(Global::bhpz(72, 8));
    menuBar_->addChild(highlight_, 10, hub::kHighlightTag);

    struct TabButton {
        const char* frame;
        float x;
        void (Manage::*handler)();
    };
    const TabButton buttons[5] = {
        {"icon_manage.png", 72, &Manage::BtnManageClicked},  {"icon_club.png", 220, &Manage::BtnClubClicked},
        {"icon_team.png", 355, &Manage::BtnTeamClicked},     {"icon_shop.png", 504, &Manage::BtnShopClicked},
        {"icon_system.png", 648, &Manage::BtnSystemClicked},
    };
    for (const TabButton& tab : buttons) {
        ui::Button* button = ui::Button::create(tab.frame, "", "", ui::TextureResType::Plist);
        button->setAnchorPoint(engine::Point(0.5f, 0));
        button->setPosition(Global::bhpz(tab.x, 2));
        // Copied out of the loop so that the click lambda owns the member pointer; the buttons
        // array is gone once this method returns.
        auto handler = tab.handler;
        button->addClickListener([this, handler](ui::Widget*) { (this->*handler)(); });
        menuBar_->addChild(button, 20);
    }
    addChild(menuBar_, 20, hub::kMenuBarTag);
}

void Manage::showMilestones() {
    std::vector<std::string> lines = hub::collectMilestones();
    if (lines.empty()) return;
    ManageMilestoneLayer* celebration = ManageMilestoneLayer::create(lines);
    if (celebration) addChild(celebration, hub::kMilestoneZ);
}

// Picks the page from the `oldStage` flag: the stage page when it is false, the step page of
// last_stage when it is true. The stage page's argument splits after stage 8, so 8 gives 0 and 9
// gives 1. A page that cannot be made adds nothing, and the caller falls back to the home page.
void Manage::showRoadPage() {
    const int lastStage = json::intOf(status, "last_stage");
    if (!json::boolOf(status, "oldStage")) {
        engine::Node* page = hub::PageFactory::make(pages::kMatchupRoadStageLayer, lastStage > 8 ? 1 : 0);
        if (!page) return;
        page->setPosition(engine::Point(0, 0));
        addChild(page, hub::kPageZ, hub::kRoadStagePage);
    } else {
        engine::Node* page = hub::PageFactory::make(pages::kMatchupRoadStepLayer, lastStage);
        if (!page) return;
        page->setPosition(engine::Point(0, 0));
        addChild(page, hub::kPageZ, hub::kRoadStepPage);
    }
}

// Looks up each page by tag before making it, because a tab tap or hub::homePage() may have added
// it during the half second since entry; a second page under the same tag would be hidden from
// later lookups.
void Manage::initLayer() {
    homePage_ = getChildByTag(hub::kHomePage);
    if (!homePage_) {
        homePage_ = ManageMainLayer::create();
        if (homePage_) addChild(homePage_, hub::kPageZ, hub::kHomePage);
    }
    shopPage_ = getChildByTag(hub::kShopPage);
    if (!shopPage_) {
        shopPage_ = hub::PageFactory::make(pages::kShopMainLayer);
        if (shopPage_) addChild(shopPage_, hub::kPageZ, hub::kShopPage);
    }
    KompexSQLiteManage::getInstance()->checkPreset();
}

void Manage::updateCheck() {
    engine::guardedCall("hub counters", [this] {
        updateMoney();
        updateAP();
    });
    // Kept outside the guarded block, as a step of its own after the counters.
    ReplyWait::applyServerException();
}

// The label's own text serves as the record of the value last shown. With "1200" on the label and
// 1500 in clubInfo the new number is set; when both are equal the label is left alone, so the
// once-a-second call costs little.
void Manage::updateMoney() {
    struct Counter {
        QZLabelBMFont* label;
        int value;
    };
    const Counter counters[3] = {{moneyLabel_, json::intOf(clubInfo, "money")},
                                 {cashLabel_, numbers::mulClamped(json::intOf(clubInfo, "cash"), 10)},
                                 {honorLabel_, json::intOf(clubInfo, "h")}};
    for (const Counter& c : counters) {
        if (!c.label) continue;
        if (std::atoi(c.label->getString().c_str()) != c.value)
            c.label->setNewString(formatInt("%d", c.value), 20, 0.02f);
    }
}

void Manage::updateAP() {
    const int actionPoint = json::intOf(clubInfo, "actionPoint");
    const int actionPointMax = json::intOf(clubInfo, "actionPointMax");
    if (apBar_) apBar_->setValue(static_cast<float>(actionPoint));
    text_ = formatInt("%d", actionPoint) + "/" + formatInt("%d", actionPointMax);
    if (apLabel_) apLabel_->setString(text_);
    const int now = Global::timestamp();
    // The sum is made in 64 bits and then clamped, so extreme timestamps cannot overflow. With
    // nextUpdateTime 1000, timestampFix 5 and now 990, 15 seconds remain.
    int remaining = numbers::clampToInt(static_cast<int64_t>(json::intOf(clubInfo, "nextUpdateTime")) +
                                        timestampFix - now);
    if (actionPoint < actionPointMax) {
        // The refill is due. The label restarts at 300 at once, while the request goes out only if
        // the last one is more than 2 seconds old, which keeps the one-second timer from sending a
        // burst.
        if (remaining < 1) {
            remaining = kApRefillSeconds;
            if (now - lastApRequest_ > 2) {
                SocketManager::getInstance()->sendMessage("{}", "a001");
                // Moved on locally without waiting for the reply, so the next tick counts down
                // instead of asking again. If the time lies far back, one step is not enough: 700
                // seconds late becomes 400, and further requests follow at least 3 seconds apart
                // until it is in the future, unless new data arrives first.
                clubInfo["nextUpdateTime"] =
                    numbers::addClamped(json::intOf(clubInfo, "nextUpdateTime"), kApRefillSeconds);
                lastApRequest_ = now;
            }
        }
        text_ = formatInt("下次更新%d秒", remaining);
    } else {
        // At or above the maximum nothing is refilling, so the countdown is blank and no request
        // is sent.
        text_.clear();
    }
    if (apTimeLabel_) apTimeLabel_->setString(text_);
}

// Both tables are indexed by the star count, 1 to 9; row 0 is never drawn. From two stars up the
// first x keeps the row centred on 353 at a spacing of 38: three stars stand at 315, 353 and 391.
// A 1 in kBig marks a larger star, so five stars read small, big, big, big, small.
void Manage::addStars() {
    static const int kFirstX[10] = {0, 358, 334, 315, 296, 277, 258, 239, 220, 201};
    static const int kBig[10][9] = {
        {0},
        {1},
        {1, 1},
        {0, 1, 0},
        {0, 1, 1, 0},
        {0, 1, 1, 1, 0},
        {0, 0, 1, 1, 0, 0},
        {0, 0, 1, 1, 1, 0, 0},
        {0, 0, 1, 1, 1, 1, 0, 0},
        {0, 0, 1, 1, 1, 1, 1, 0, 0},
    };
    int n = json::intOf(clubInfo, "gameLevel");
    if (n > 9) n = 9;
    // Holds the number of stars really drawn, after the cap at 9, because starAction picks a tag
    // within this range.
    starCount_ = n > 0 ? n : 0;
    if (n <= 0) return;
    addStar(kFirstX[n], kBig[n], n);
}

// `big` must hold at least `count` entries. The tags run without gaps from kFirstStarTag, which
// starAction relies on.
void Manage::addStar(int firstX, const int* big, int count) {
    for (int i = 0; i < count; ++i) {
        engine::Sprite* star = engine::Sprite::createWithSpriteFrameName("star_big.png");
        star->setScale(big[i] == 1 ? 1.7f : 1.3f);
        star->setPosition(Global::bhpz(static_cast<float>(firstX + 38 * i), 1115));
        addChild(star, 100, hub::kFirstStarTag + i);
    }
}

void Manage::starAction() {
    // Also keeps the modulo below from dividing by zero when the club has no stars.
    if (starCount_ <= 0) return;
    Random::srand(static_cast<unsigned>(Global::timestamp()));
    engine::Node* star = getChildByTag(hub::kFirstStarTag + Random::rand() % starCount_);
    if (!star) return;
    // The scaling is relative and then reversed, so a star of either size ends at its own scale.
    // Shrinking and growing take half a second each, matching the one-second turn, and finish well
    // before the next run 5 seconds later.
    engine::ScaleBy* shrink = engine::ScaleBy::create(0.5f, 0.1f);
    star->runAction(engine::Spawn::create(
        engine::RotateBy::create(1, 360),
        engine::Sequence::create(shrink, static_cast<engine::FiniteTimeAction*>(shrink->reverse()))));
}

// Only tests the clock: 299 ms after the last accepted tap is refused, 300 is accepted. The caller
// has to set lastClick_ itself once it goes ahead.
bool Manage::acceptTap() { return Global::millisecondsSince(lastClick_) >= kTabDebounceMs; }

engine::Node* Manage::makeTabPage(const Tab& tab) {
    if (!tab.page) return ManageMainLayer::create();
    return hub::PageFactory::make(*tab.page);
}

// The page is found or made before anything changes, so a failure leaves the tab in front, the
// background and the debounce clock as they were. Tapping the tab already in front still clicks
// and restarts the debounce, but skips show and the refresh.
void Manage::switchTab(const Tab& tab) {
    if (!acceptTap()) return;
    engine::Node* page = getChildByTag(tab.tag);
    if (!page) {
        page = makeTabPage(tab);
        if (!page) return;
        addChild(page, hub::kPageZ, tab.tag);
    }
    lastClick_ = Global::millisecondNow();
    switch (tab.tag) {
        case hub::kHomePage:
            homePage_ = page;
            break;
        case hub::kClubPage:
            clubPage_ = page;
            break;
        case hub::kTeamPage:
            teamPage_ = page;
            break;
        case hub::kShopPage:
            shopPage_ = page;
            break;
        default:
            systemPage_ = page;
            break;
    }
    SoundUtils::shareInstance()->clickEffect();
    if (nowLayer != tab.tag) {
        if (tab.tag == hub::kHomePage) status["newTips"] = true;
        if (ManageBaseLayer* base = dynamic_cast<ManageBaseLayer*>(page)) {
            // Receives the tag of the page being left, so it has to run before nowLayer is
            // overwritten below.
            base->show(nowLayer);
        } else {
            engine::logf(engine::LogLevel::Warn, "tab page %d is not a hub page", tab.tag);
        }
        // Home and team pages are kept between visits, so their contents are brought up to date
        // each time they come to the front.
        if (tab.tag == hub::kHomePage) {
            if (ManageMainLayer* home = dynamic_cast<ManageMainLayer*>(page)) home->setTeamInfo();
        } else if (tab.tag == hub::kTeamPage) {
            hub::PageFactory::refresh(*tab.page, page);
        }
        nowLayer = tab.tag;
    }
    // The old background is lowered before the new one is raised. When both are the same picture,
    // the second step leaves it at z 10, in front.
    if (engine::Node* old = getChildByTag(nowBg)) reorderChild(old, 0);
    nowBg = tab.background;
    if (engine::Node* front = getChildByTag(nowBg)) reorderChild(front, 10);
}

void Manage::BtnManageClicked() { switchTab(tabs()[0]); }
void Manage::BtnClubClicked() { switchTab(tabs()[1]); }
void Manage::BtnTeamClicked() { switchTab(tabs()[2]); }
void Manage::BtnShopClicked() { switchTab(tabs()[3]); }
void Manage::BtnSystemClicked() { switchTab(tabs()[4]); }

// `from` is used only for the equality test; the page shown is told nowLayer instead. With page
// 300 in front, showLayer(100, 400) shows the shop as coming from 300. The call shares the
// debounce with the buttons, so within 300 ms of an accepted tap it has no effect.
void Manage::showLayer(int from, int to) {
    if (from == to || to == nowLayer) return;
    for (int i = 0; i < 5; ++i) {
        if (tabs()[i].tag == to) {
            switchTab(tabs()[i]);
            return;
        }
    }
}

// The tip goes on the running scene rather than on this layer, so its z order is weighed against
// the hub as a whole.
void Manage::showHubTip(const std::string& message) {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    UtilTips* tip = UtilTips::create();
    if (!running || !tip) return;
    tip->setHiddenButton(false);
    tip->setTip(message);
    running->addChild(tip, hub::kTipZ, hub::kHubTipTag);
}

void Manage::BtnClubStatusClicked() {
    if (!acceptTap()) return;
    lastClick_ = Global::millisecondNow();
    // init resets this flag, so in a new hub the "a007" entry is passed true until friendInited is
    // set.
    const bool friendsLoaded = json::boolOf(status, "friendInited");
    ReplyWait::Options options = ReplyWait::halfSecond();
    // The reply handler shows the timeout text itself, so the wait's own notice is turned off to
    // avoid two messages.
    options.timeoutNotice = false;
    ReplyWait* wait = ReplyWait::send(
        this, {{"x003", ""}, {"a007", "", !friendsLoaded}},
        [this](const ReplyWait::Result& result) {
            loading_ = nullptr;
            if (result.outcome == ReplyWait::Outcome::TimedOut) {
                showHubTip(ReplyWait::kTimeoutText);
                return;
            }
            // Outcomes other than an answer or a timeout end here without a message. Of the
            // answers only the "x003" code is tested; a failed "a007" does not stop the page from
            // opening.
            if (result.outcome != ReplyWait::Outcome::Answered) return;
            if (result.code("x003") != 0) {
                showHubTip(ReplyWait::kExceptionText);
                return;
            }
            engine::Node* info = hub::PageFactory::make(pages::kSystemClubInfoLayer);
            engine::Scene* running = engine::Director::getInstance()->getRunningScene();
            if (info && running) running->addChild(info, hub::kDialogZ, hub::kClubInfoTag);
        },
        options);
    loading_ = wait ? wait->getOverlay() : nullptr;
}

// A chapter starts only on an exact match of `statues` with its flag not yet true: 2000 starts
// chapter two, 2500 starts nothing. The four values differ, so at most one row can match. If the
// factory gives no layer, chapterStarted_ stays false and the milestones are still shown.
void Manage::checkStudyStatue() {
    struct Chapter {
        int statues;
        const char* flag;
        hub::PageName page;
        int tag;
    };
    static const Chapter chapters[4] = {
        {1000, "chapterOne", pages::kChapterOneLayer, hub::kChapterOneTag},
        {2000, "chapterTwo", pages::kChapterTwoLayer, hub::kChapterTwoTag},
        {3000, "chapterThree", pages::kChapterThreeLayer, hub::kChapterThreeTag},
        {4000, "chapterFour", pages::kChapterFourLayer, hub::kChapterFourTag},
    };
    const int statues = json::intOf(clubInfo, "statues");
    for (const Chapter& chapter : chapters) {
        if (statues != chapter.statues || json::boolOf(status, chapter.flag)) continue;
        engine::Node* layer = hub::PageFactory::make(chapter.page);
        if (!layer) return;
        chapterStarted_ = true;
        addChild(layer, hub::kChapterZ, chapter.tag);
        return;
    }
}

void Manage::keyBackClicked() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // The quit pop-up is added under this same tag, so pressing back again while it is open does
    // not stack a second one.
    if (!running || running->getChildByTag(hub::kNoticeTag)) return;
    SoundUtils::shareInstance()->clickEffect();
    UtilExitTipLayer* quit = UtilExitTipLayer::create("");
    if (quit) running->addChild(quit, hub::kTipZ, hub::kNoticeTag);
}
