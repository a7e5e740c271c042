/*
 * Builds the playback screen of a stored match and feeds its commentary list. Creation keeps just
 * the type; when the entry transition ends, the script is read from storage, loaded into `play_`,
 * and the widgets are built from it, ending with a scheduled `doEvent` tick. Commentary lives in
 * three parallel vectors that the table reads back through the data source methods, so a line has
 * to enter all three at once. The button listeners share one time stamp through `acceptClick`. A
 * script that cannot be read takes the other way out: its stored text is emptied and the hub scene
 * replaces this one.
 */
#include "match/Matchup.h"

#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/PageKit/PageNames.h"
#include "Classes/Util/SoundUtils.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/ConfigDao.h"
#include "data/MatchType.h"
#include "match/EventTemplate.h"
#include "match/MatchupParts.h"
#include "platform/engine/Action.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Guard.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Log.h"
#include "scenes/hub/HubEntry.h"

namespace {

using json::intOf;
using json::textOf;
using matchparts::boxLabel;
using matchparts::place;

// The home tab resumes a stored script through the page registry: the maker returns the scene.
const hub::PageRegistration kRegistration(pages::kMatchup,
                                          [](int type) -> engine::Node* { return Matchup::scene(type); });

constexpr const char* kTutorialTip =
    "比赛开始后，您可以在此处观看比赛进程。还可以看到数据统计，最上方的是双方俱乐部名、比分和主教练名。";
constexpr const char* kSelectedTab = "matchup_button_select.png";
constexpr const char* kOtherTab = "matchup_button_other.png";
constexpr const char* kCloseFrame = "matchup_button_close.png";
constexpr int kTutorialProgress = 1000;
// The heights depend on each other. The strip (230) above the table (559) fills the process panel
// (789), and a goal or result panel (700) standing on the bar (89) reaches the same top edge, 789.
// Changing one means changing its partner, or the panels no longer line up under the score board.
constexpr float kStripHeight = 230;
constexpr float kTableHeight = 559;
constexpr float kPanelHeight = 700;
constexpr float kProcessHeight = 789;
constexpr float kBarHeight = 89;

const engine::Color3B kBlack{0, 0, 0};

ui::Layout* colourPanel(const engine::Color4B& colour, float width, float height) {
    return ui::Layout::createColorPanel(colour, engine::Size(width, height));
}

}  // namespace

// ---- creation ------------------------------------------------------------------------------------

engine::Scene* Matchup::scene(MatchType type) {
    engine::Scene* scene = engine::Scene::create();
    Matchup* layer = Matchup::create(type);
    // A layer that fails to initialise leaves the scene empty; the caller still gets a scene and
    // no other sign of the failure.
    if (layer) scene->addChild(layer, 0, kLayerTag);
    return scene;
}

// On success the layer is handed to autorelease, so the caller has to attach it to a parent to
// keep it. After a failed init nothing else holds it, and it is deleted here.
Matchup* Matchup::create(MatchType type) {
    Matchup* layer = new Matchup();
    if (layer->init(type)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool Matchup::init(MatchType type) {
    if (!ui::Layout::init()) return false;
    // `readScript` and `leaveUnplayable` both derive the storage key from this, so it has to be
    // set before the entry transition ends.
    type_ = type;
    return true;
}

Matchup::~Matchup() {
    // The table asks this layer for its rows until it goes; it goes with the layer's children.
    if (table_) {
        table_->setDataSource(nullptr);
        table_->setDelegate(nullptr);
    }
}

void Matchup::onEnterTransitionDidFinish() {
    ui::Layout::onEnterTransitionDidFinish();
    if (setUp_) return;
    // Raised before the work, so entering again does not build a second set of children or a
    // second tick, even if the first set-up stopped partway.
    setUp_ = true;
    engine::guardedCall("match set-up", [this] { setUpMatch(); });
}

// ---- set-up --------------------------------------------------------------------------------------

void Matchup::setUpMatch() {
    skipping_ = false;
    // Backdated by the click limit so that the first click counts at once: with the clock at 5000
    // this holds 4000, and a click in the same millisecond is already 1000 ms later.
    lastClick_ = Global::millisecondNow() - 1000;
    tickInterval_ = MatchPlay::tickInterval(ConfigDao::getIntForKey("speed_" + textOf(status, "uuid")));
    if (!readScript()) {
        leaveUnplayable();
        return;
    }
    // The script goes in before `start` is called, and both come before `buildScreen`, whose
    // schedule sets the ticks going that play it.
    play_.load(script_, textOf(clubInfo, "clubName"));
    timeValue_ = engine::Clock::nowMicros();
    // Keeps the part below one second as the seed, 0 to 999999: a clock value of 5000123456 gives
    // 123456.
    play_.start(static_cast<long>(timeValue_ % 1000000));
    buildScreen();
    SoundUtils::shareInstance()->matchupStartEffect();
}

// Parses into a local value, so `script_` changes only when the text holds a JSON object; an array
// or a bare number is refused even though it parses. A type without a key takes the same path with
// empty text.
bool Matchup::readScript() {
    const std::optional<std::string> key = matchScriptKey(type_);
    const std::string text = key ? ConfigDao::getStringForKey(*key) : std::string();
    Json::Value parsed;
    if (!json::parse(text, parsed) || !parsed.isObject()) return false;
    script_ = parsed;
    return true;
}

void Matchup::leaveUnplayable() {
    const std::optional<std::string> key = matchScriptKey(type_);
    engine::logf(engine::LogLevel::Warn, "match of type %d: no playable script under %s; back to the hub",
                 static_cast<int>(type_), key ? key->c_str() : "no key");
    // Left in place, the same unreadable text would bring the next resume straight back here. A
    // type without a key has nothing to clear.
    if (key) ConfigDao::setString(*key, "");
    ended_ = true;
    SoundUtils::shareInstance()->playBg();
    engine::Director::getInstance()->replaceScene(hub::hubScene());
}

void Matchup::buildScreen() {
    // Comes first because the panels, the table and the commentary cells take their width from
    // `screenSize_`.
    screenSize_ = engine::Director::getInstance()->getVisibleSize();
    setContentSize(screenSize_);
    setTouchEnabled(true);

    engine::Sprite* background = engine::Sprite::create("matchup_background.jpg");
    background->setScale(2);
    place(this, background, engine::Point(0, 0), 0, 0);

    tabBar_ = ui::Layout::create();
    tabBar_->setContentSize(engine::Size(720, kBarHeight));
    // Placed at x 720, its own width to the right, so it starts out of view. The goal panel, the
    // result panel and the goal banner wait at the same x, while the process panel and the tip bar
    // start at 0.
    place(this, tabBar_, engine::Point(0, 0), 720, 0);
    goalTab_ = tabButton(kOtherTab, "进球", 24);
    goalTab_->addClickListener([this](ui::Widget*) {
        if (acceptClick()) showGoal();
    });
    // Decides the button's title alone, "next" instead of "close"; the listener calls `closeLayer`
    // either way.
    const bool seasonEnd = type_ == MatchType::League && intOf(script_, "sbc") >= 1;
    closeButton_ = tabButton(kCloseFrame, seasonEnd ? "下一步" : "关闭", 198);
    closeButton_->addClickListener([this](ui::Widget*) {
        if (acceptClick()) closeLayer();
    });
    resultTab_ = tabButton(kSelectedTab, "赛果", 372);
    resultTab_->addClickListener([this](ui::Widget*) {
        if (acceptClick()) showResult();
    });
    processTab_ = tabButton(kOtherTab, "赛程", 546);
    processTab_->addClickListener([this](ui::Widget*) {
        if (acceptClick()) showProcess();
    });

    buildBoard();
    buildPanels();
    buildFlags();

    table_ = ui::TableView::create(this, engine::Size(screenSize_.width, kTableHeight));
    table_->setDelegate(this);
    table_->setVerticalFillOrder(ui::TableViewFillOrder::BottomUp);
    table_->setTouchEnabled(true);
    // The table is a child of the process panel, so `buildPanels` has to run before this, and the
    // table moves along with that panel.
    place(processPanel_, table_, engine::Point(0, 0), 0, 0);
    table_->reloadData();

    // The interval is taken at this moment; changing `tickInterval_` later does not by itself
    // alter the running schedule.
    schedule([this](float) { doEvent(); }, "doEvent", tickInterval_);

    // The flags wobble all match long, apart from their moves with the ball.
    auto wobble = [](engine::Sprite* flag, float turn, float dx) {
        // Each loop lasts 0.3 s and adds up to nothing: the home flag turns 10, -20, 10 and moves
        // (40, 30), (-40, 0), (0, -30). Steps that did not cancel out would make the flag drift or
        // tilt further with every round. The guest flag gets the mirrored signs.
        flag->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::RotateBy::create(0.075f, turn), engine::RotateBy::create(0.15f, -2 * turn),
            engine::RotateBy::create(0.075f, turn))));
        flag->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveBy::create(0.075f, engine::Point(dx, 30)),
                                     engine::MoveBy::create(0.15f, engine::Point(-dx, 0)),
                                     engine::MoveBy::create(0.075f, engine::Point(0, -30)))));
    };
    wobble(homeFlag_, 10, 40);
    wobble(guestFlag_, -10, -40);

    goalBanner_ = engine::Sprite::create("goal.jpg");
    goalBanner_->setScaleX(1.735f);
    goalBanner_->setScaleY(1.484f);
    place(this, goalBanner_, engine::Point(0, 1), 720, kProcessHeight);

    buildTipBar();
}

// Adds the button to `tabBar_`, which must exist by then; x and y count from the bar's corner, so
// the buttons travel with it.
ui::Button* Matchup::tabButton(const std::string& frame, const std::string& title, float x) {
    ui::Button* button = ui::Button::create(frame, "", "", ui::TextureResType::Plist);
    button->setTitleText(title);
    button->setTitleFontName(matchparts::kFont);
    button->setTitleFontSize(30);
    return place(tabBar_, button, engine::Point(0, 0), x, 12);
}

// Lays the two sides out as mirror images about x 360: the names at 8 and 712, the scores at 330
// and 390, the statistics at 250 and 470. Left-hand score and statistic labels are anchored and
// aligned right, and the others left, so longer numbers grow away from the centre.
void Matchup::buildBoard() {
    place(this,
          boxLabel(textOf(clubInfo, "clubName"), 35, engine::Size(320, 60), engine::TextHAlignment::Left),
          engine::Point(0, 1), 8, 1200);
    place(this, boxLabel(textOf(script_, "gtn"), 35, engine::Size(320, 60), engine::TextHAlignment::Right),
          engine::Point(1, 1), 712, 1200);
    // Nicknames come as a pair: without one for the guest, the home nickname is left out too,
    // although `clubInfo` supplies it.
    if (script_.isMember("gnn") && !script_["gnn"].isNull()) {
        place(this,
              boxLabel(textOf(clubInfo, "nickName"), 24, engine::Size(300, 30), engine::TextHAlignment::Left),
              engine::Point(0, 1), 10, 1140);
        place(this,
              boxLabel(textOf(script_, "gnn"), 24, engine::Size(300, 30), engine::TextHAlignment::Right),
              engine::Point(1, 1), 710, 1140);
    }
    clockLabel_ = place(this, boxLabel("0", 40, engine::Size(80, 60), engine::TextHAlignment::Center),
                        engine::Point(0.5f, 1), 360, 1200);
    place(this, boxLabel(":", 100, engine::Size(100, 120), engine::TextHAlignment::Center),
          engine::Point(0.5f, 1), 360, 1160);
    homeScoreLabel_ = place(this, boxLabel("0", 100, engine::Size(160, 120), engine::TextHAlignment::Right),
                            engine::Point(1, 1), 330, 1150);
    guestScoreLabel_ = place(this, boxLabel("0", 100, engine::Size(160, 120), engine::TextHAlignment::Left),
                             engine::Point(0, 1), 390, 1150);

    static const char* const kCaptions[6] = {"射门/射正", "犯规/越位", "任意球",
                                             "角球",      "黄牌/红牌", "控球时间"};
    static const char* const kStart[6] = {"0/0", "0/0", "0", "0", "0/0", "50%"};
    for (int row = 0; row < 6; ++row) {
        const float y = 1030 - 40 * row;
        place(this,
              boxLabel(kCaptions[row], 30, engine::Size(200, 40), engine::TextHAlignment::Center, kBlack),
              engine::Point(0.5f, 1), 360, y);
        // Home values take the even slots and guest values the odd ones, which is how
        // `getStatLabel` finds them: row 3, the corners, uses slots 6 and 7 and stands at y 1030 -
        // 120 = 910.
        statLabels_[row * 2] = place(
            this, boxLabel(kStart[row], 30, engine::Size(260, 40), engine::TextHAlignment::Right, kBlack),
            engine::Point(1, 1), 250, y);
        statLabels_[row * 2 + 1] = place(
            this, boxLabel(kStart[row], 30, engine::Size(260, 40), engine::TextHAlignment::Left, kBlack),
            engine::Point(0, 1), 470, y);
    }
}

void Matchup::buildPanels() {
    processPanel_ = colourPanel(engine::Color4B(0, 0, 0, 0), screenSize_.width, kProcessHeight);
    processPanel_->setTag(kProcessPanel);
    place(this, processPanel_, engine::Point(0, 0), 0, 0);
    // Has to name the panel that is in view; at the start that is the process panel, the one
    // placed at x 0.
    currentPanel_ = kProcessPanel;

    goalPanel_ = colourPanel(engine::Color4B(221, 221, 221, 102), screenSize_.width, kPanelHeight);
    goalPanel_->setTag(kGoalPanel);
    place(this, goalPanel_, engine::Point(0, 0), 720, kBarHeight);
    resultPanel_ = colourPanel(engine::Color4B(0, 0, 0, 102), screenSize_.width, kPanelHeight);
    resultPanel_->setTag(kResultPanel);
    place(this, resultPanel_, engine::Point(0, 0), 720, kBarHeight);
    // Each part of the result screen on its own: a value it cannot read loses that part only.
    engine::guardedCall("match result view", [this] { buildResultView(); });
    engine::guardedCall("match goal list", [this] { buildGoalList(); });
}

// The flags are children of the strip, so their positions count from its corner. The home flag is
// anchored by its right edge and the guest flag by its left, both at x 360, so they meet in the
// middle. A flag value of 12 loads "flag/12.png".
void Matchup::buildFlags() {
    flagStrip_ = colourPanel(engine::Color4B(0, 0, 0, 102), screenSize_.width, kStripHeight);
    place(this, flagStrip_, engine::Point(0, 1), 0, kProcessHeight);
    homeFlag_ = engine::Sprite::create(matchparts::format("flag/%d.png", intOf(clubInfo, "clubFlag")));
    homeFlag_->setScale(0.9f);
    place(flagStrip_, homeFlag_, engine::Point(1, 0.5f), 360, 110);
    guestFlag_ = engine::Sprite::create(matchparts::format("flag/%d.png", intOf(script_, "flag")));
    guestFlag_->setScale(0.9f);
    place(flagStrip_, guestFlag_, engine::Point(0, 0.5f), 360, 110);
}

void Matchup::buildTipBar() {
    tipBar_ = colourPanel(engine::Color4B(0, 0, 0, 150), 720, kBarHeight);
    const bool tutorial = intOf(clubInfo, "statues") == kTutorialProgress;
    // In the tutorial no skip button is made and `skipButton_` stays null, so code using it has to
    // check. The label ends at x 710 in both cases: 700 wide it starts at 10, while 500 wide it
    // starts at 210 and leaves room for the button at 24.
    if (tutorial) {
        tipLabel_ = boxLabel(kTutorialTip, 25, engine::Size(700, 85), engine::TextHAlignment::Left);
    } else {
        tipLabel_ = boxLabel("", 25, engine::Size(500, 85), engine::TextHAlignment::Left);
        skipButton_ = ui::Button::create(kCloseFrame, "", "", ui::TextureResType::Plist);
        skipButton_->setTitleText("跳过");
        skipButton_->setTitleFontName(matchparts::kFont);
        skipButton_->setTitleFontSize(30);
        skipButton_->setAnchorPoint(engine::Point(0, 0));
        skipButton_->setPosition(Global::bhpz(24, 12));
        skipButton_->addClickListener([this](ui::Widget*) {
            if (acceptClick()) skipMatchup();
        });
        tipBar_->addChild(skipButton_, 10);
    }
    place(tipBar_, tipLabel_, engine::Point(1, 0), 710, 2);
    place(this, tipBar_, engine::Point(0, 0), 0, 0);
}

// ---- commentary list -----------------------------------------------------------------------------

unsigned int Matchup::numberOfCellsInTableView(ui::TableView*) {
    return static_cast<unsigned int>(lines_.size());
}

engine::Size Matchup::cellSizeForTable(ui::TableView*) { return engine::Size(screenSize_.width, 40); }

engine::Size Matchup::tableCellSizeForIndex(ui::TableView* table, unsigned int idx) {
    // An index without a stored height gets the default row of 40 instead of reading past the
    // vector.
    if (idx >= heights_.size()) return cellSizeForTable(table);
    return engine::Size(screenSize_.width, heights_[idx]);
}

// Builds a cell the first time its row is asked for and returns the same one afterwards; the
// cache's reference keeps it alive while the table is not showing it. This relies on lines being
// added at the end: changing or removing an earlier line would need its cached cell dropped as
// well.
ui::TableViewCell* Matchup::tableCellAtIndex(ui::TableView*, unsigned int idx) {
    auto cached = cellCache_.find(idx);
    if (cached != cellCache_.end()) return cached->second.get();
    if (idx >= lines_.size()) return nullptr;
    ui::TableViewCell* cell =
        matchparts::commentaryCell(lines_[idx], sides_[idx], idx, screenSize_.width, heights_[idx]);
    cellCache_[idx] = cell;
    return cell;
}

// Grows the three vectors together, since the table methods read them with one index. The table is
// not told; the new row needs a `reloadTable` call.
void Matchup::appendLine(const std::string& text, int side) {
    lines_.push_back(text);
    sides_.push_back(side);
    heights_.push_back(commentary::cellHeight(text));
}

void Matchup::reloadTable() {
    if (table_) table_->reloadData();
}

// The effect sounds even for a refused click. A refusal leaves `lastClick_` alone, so steady
// tapping cannot lock the buttons: after a click accepted at 5000, one at 5600 is refused and one
// at 6000 passes.
bool Matchup::acceptClick() {
    SoundUtils::shareInstance()->clickEffect();
    if (Global::millisecondsSince(lastClick_) < 1000) return false;
    lastClick_ = Global::millisecondNow();
    return true;
}
