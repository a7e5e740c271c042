/*
 * Shows the club's players as a scrolling table behind three tabs and serves as that table's data
 * source and delegate. Reading the players fills one array of records and three lists of positions
 * in it, and the current tab picks the list that the row count, the cells and the card view all
 * work from. Rows are made on request and cached by record position, so the cache must be emptied
 * whenever the records are read again. Opening the card view saves the scroll offset and switches
 * touch off; initPlayerList is the counterpart that reloads and restores both.
 */
#include "team/TeamPlayerListLayer.h"

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "Classes/Util/SoundUtils.h"
#include "app/Global.h"
#include "data/CardDao.h"
#include "data/ConfigDao.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"
#include "platform/ui/LoadingBar.h"
#include "team/TeamCardLayer.h"

namespace {

// Constructed during static initialisation, which ties the page's name to a factory; the factory's
// int argument is not used.
const hub::PageRegistration kRegistration(pages::kTeamPlayerListLayer,
                                          [](int) -> engine::Node* { return TeamPlayerListLayer::create(); });

constexpr uint32_t kTabWindowMs = 150;
constexpr uint32_t kRowWindowMs = 1000;
constexpr int kCardViewZ = 30;
constexpr int kCardViewTag = 305;
constexpr float kBarMaximum = 5000;

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kPale(159, 209, 231);
const engine::Point kCentre(0.5f, 0.5f);
const engine::Point kLeft(0, 0.5f);

// Returns the node it was given, with its own type, so a widget can be created, placed and added
// in one expression. Coordinates go through Global::bhpz, so callers pass layout units.
template <typename T>
T* placed(T* node, float x, float y, const engine::Point& anchor = kCentre) {
    node->setAnchorPoint(anchor);
    node->setPosition(Global::bhpz(x, y));
    return node;
}

// Touch is switched off so that a panel laid over a row does not take touches for itself.
ui::Layout* colourPanel(const engine::Color4B& colour, const engine::Size& size) {
    ui::Layout* panel = ui::Layout::createColorPanel(colour, size);
    panel->setTouchEnabled(false);
    return panel;
}

ui::ImageView* scaledImage(const std::string& file, float scaleX, float scaleY) {
    ui::ImageView* image = ui::ImageView::create(file);
    image->setScaleX(scaleX);
    image->setScaleY(scaleY);
    return image;
}

// A bar of the value with the career bonus added; the sum is taken in 64 bits, so a stored value at
// the edge of its range fills or empties the bar instead of wrapping round.
ui::LoadingBar* strengthBar(const std::string& fill, int value, int bonus) {
    ui::LoadingBar* bar = ui::LoadingBar::create(fill, 0, ui::TextureResType::Plist);
    bar->loadBackGroundTexture("progress_bar_bg.png", ui::TextureResType::Plist);
    bar->setDirection(ui::LoadingBarDirection::Left);
    bar->setMinimum(0);
    bar->setMaximum(kBarMaximum);
    // With the range 0 to 5000, a value of 1200 and a bonus of 300 give 1500, so 30 percent of the
    // bar.
    bar->setValue(static_cast<float>(static_cast<int64_t>(value) + bonus));
    bar->setScaleX(0.47f);
    bar->setScaleY(0.8f);
    return bar;
}

// The chosen tab's label white with a white outline, the others pale without one.
void markTab(ui::Label* label, bool chosen) {
    label->setColor(chosen ? kWhite : kPale);
    if (chosen) {
        label->enableOutline(kWhite, 1);
    } else {
        label->disableOutline();
    }
}

}  // namespace

// The table is reference counted and is also a child of this page, so it can outlive this part of
// the object; its pointers back here are cleared first. The test covers an init that ended before
// the table was made.
TeamPlayerListLayer::~TeamPlayerListLayer() {
    if (table_) {
        table_->setDataSource(nullptr);
        table_->setDelegate(nullptr);
    }
}

bool TeamPlayerListLayer::init() {
    if (!ManageBaseLayer::init()) return false;
    // Set one full row window in the past, so that the first click passes the gate whichever
    // window it uses.
    lastClick_ = Global::millisecondNow() - kRowWindowMs;
    cardViewOpen_ = false;
    // A text that is not a line-up makes nobody a starter.
    if (!CardDao::readCrew(ConfigDao::getStringForKey("crew"), crew_)) crew_.clear();
    // Needs crew_ to be set already, since the split into starters and substitutes compares
    // against it.
    readPlayers();
    currentTab_ = 0;

    engine::Sprite* titleBar = engine::Sprite::create("bg_title.png");
    titleBar->setPosition(Global::bhpz(450, 970));
    addChild(titleBar, 0);
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("title_player_list.png");
    title->setPosition(Global::bhpz(580, 970));
    addChild(title, 0);

    addChild(placed(scaledImage("player_list_menu_bg.png", 1.3f, 1.7f), 360, 875));
    addChild(placed(scaledImage("player_list_menu_part.png", 2.0f, 1.7f), 240, 875));
    addChild(placed(scaledImage("player_list_menu_part.png", 2.0f, 1.7f), 485, 875));
    // Kept in a field because a tab click moves it, and added before the labels so that they draw
    // on top of it. It starts at x 120, under the tab that currentTab_ 0 stands for.
    tabHighlight_ = placed(scaledImage("player_list_menu_clicked.png", 1.15f, 1.7f), 120, 875);
    addChild(tabHighlight_);

    // Each entry holds the address of the label field it fills, so one loop both builds the labels
    // and stores them for markTab to restyle later.
    struct Tab {
        ui::Label** label;
        const char* text;
        int tag;
        float x;
    };
    const Tab tabs[] = {{&allLabel_, "全部球员", kAllTab, 120},
                        {&startersLabel_, "先发球员", kStartersTab, 360},
                        {&substitutesLabel_, "替补球员", kSubstitutesTab, 600}};
    for (const Tab& tab : tabs) {
        ui::Label* label = hub::textLabel(tab.text, 40);
        label->setTag(tab.tag);
        label->enableShadow(engine::Size(2, 2), 0.1f, 0.1f);
        label->setTouchEnabled(true);
        label->addClickListener([this](ui::Widget* sender) { onClickTeamPlayerList(sender); });
        markTab(label, tab.tag == kAllTab);
        *tab.label = label;
        addChild(placed(label, tab.x, 875), 0, tab.tag);
    }
    hideMenu();

    tabpage::addBackButton(this, kBack, [this](ui::Widget*) { back(); });

    // The table calls back into this object for counts and cells, so the player lists have to be
    // filled before this point.
    table_.reset(ui::TableView::create(this, engine::Size(720, kTableHeight)));
    if (!table_) return false;
    table_->setDirection(ui::ScrollDirection::Vertical);
    table_->setDelegate(this);
    table_->setVerticalFillOrder(ui::TableViewFillOrder::TopDown);
    table_->setAnchorPoint(engine::Point(0, 0));
    table_->setPosition(Global::bhpz(0, 130));
    addChild(table_.get());
    table_->reloadData();
    return true;
}

// Lists hold positions in records_, not cards. Every record goes into all_ and into exactly one of
// the other two: of five records with 1 and 3 in the crew, starters_ becomes {1, 3} and
// substitutes_ {0, 2, 4}. crew_ itself is not read again here.
void TeamPlayerListLayer::readPlayers() {
    records_ = CardDao::getAllPlayer();
    all_.clear();
    starters_.clear();
    substitutes_.clear();
    for (size_t i = 0; i < records_.size(); ++i) {
        const std::string& id = records_[i]->playerID;
        bool starter = false;
        // A record without an id is never a starter, even if the crew has an empty entry. An id
        // that appears twice in the crew still adds its player once.
        for (const std::string& crewId : crew_) starter = starter || (!id.empty() && id == crewId);
        all_.push_back(static_cast<int>(i));
        (starter ? starters_ : substitutes_).push_back(static_cast<int>(i));
    }
}

// Any number other than 1 or 2 gives the full list. The reference is to a member whose contents
// change when the players are read again.
const std::vector<int>& TeamPlayerListLayer::tabList(int tab) const {
    switch (tab) {
        case 1:
            return starters_;
        case 2:
            return substitutes_;
        default:
            return all_;
    }
}

ui::Label* TeamPlayerListLayer::getTabLabel(int tab) const {
    switch (tab) {
        case 1:
            return startersLabel_;
        case 2:
            return substitutesLabel_;
        default:
            return allLabel_;
    }
}

// A refused click does not move lastClick_, so fast tapping does not prolong the wait. After a
// click at 0 ms, a row touch at 900 ms is refused but a tab click is accepted, and that then holds
// rows back until 1900 ms.
bool TeamPlayerListLayer::acceptClick(uint32_t windowMs) {
    if (Global::millisecondsSince(lastClick_) < windowMs) return false;
    lastClick_ = Global::millisecondNow();
    return true;
}

void TeamPlayerListLayer::onClickTeamPlayerList(engine::Node* sender) {
    // Played before the gate, so an ignored click is still heard.
    SoundUtils::shareInstance()->clickEffect();
    if (!acceptClick(kTabWindowMs)) return;
    struct Choice {
        int tag;
        int tab;
        float x;
    };
    const Choice choices[] = {{kAllTab, 0, 120}, {kStartersTab, 1, 362}, {kSubstitutesTab, 2, 605}};
    for (const Choice& choice : choices) {
        // A sender whose tag matches no entry leaves the tab, the highlight and the table as they
        // were.
        if (choice.tag != sender->getTag()) continue;
        tabHighlight_->setPosition(Global::bhpz(choice.x, 875));
        for (int tab = 0; tab < 3; ++tab) markTab(getTabLabel(tab), tab == choice.tab);
        currentTab_ = choice.tab;
        // The new tab has its own number of rows, so the table must ask for counts and cells
        // afresh.
        table_->reloadData();
        return;
    }
}

// Every row has the same height; initPlayerList relies on this when it multiplies the height by
// the row count.
engine::Size TeamPlayerListLayer::tableCellSizeForIndex(ui::TableView*, unsigned int) {
    return engine::Size(720, kRowHeight);
}

engine::Size TeamPlayerListLayer::cellSizeForTable(ui::TableView*) { return engine::Size(720, kRowHeight); }

unsigned int TeamPlayerListLayer::numberOfCellsInTableView(ui::TableView*) {
    return static_cast<unsigned int>(currentList().size());
}

// Turns a row index of the visible tab into a record position and uses that as the cache key: with
// starters {1, 3}, index 1 gives player 3, the same cell that the full list shows at index 3.
ui::TableViewCell* TeamPlayerListLayer::tableCellAtIndex(ui::TableView*, unsigned int idx) {
    const std::vector<int>& list = currentList();
    if (idx >= list.size()) return nullptr;
    const int player = list[idx];
    auto cached = rowCache_.find(player);
    if (cached != rowCache_.end()) {
        // A kept cell may still be lit from an earlier touch, so its highlight is hidden before it
        // is shown again.
        ui::TableViewCell* cell = cached->second.get();
        if (engine::Node* highlight = cell->getChildByTag(player + kRowHighlightTag))
            highlight->setVisible(false);
        return cell;
    }
    ui::TableViewCell* cell = buildRow(player);
    // The map's reference keeps the cell alive while it is scrolled out of the table.
    rowCache_[player] = cell;
    return cell;
}

// Tags come from the record position, so player 7 gets cell 10007, button 11007 and highlight
// 12007. The highlight is a child of the cell, not of the button, because the delegate methods
// look it up there.
ui::TableViewCell* TeamPlayerListLayer::buildRow(int player) {
    const Card& card = *records_[player];
    ui::TableViewCell* cell = ui::TableViewCell::create();
    cell->setTag(player + kCellTag);
    ui::Button* content = ui::Button::create();
    content->setContentSize(engine::Size(720, kRowHeight));
    content->setAnchorPoint(engine::Point(0, 0));
    content->setPosition(engine::Point(0, 0));
    content->setTag(player + kRowButtonTag);

    content->addChild(placed(colourPanel(engine::Color4B(0, 0, 0, 80), engine::Size(720, 200)), 360, 100));
    content->addChild(placed(ui::ImageView::create("line_blue_bold.png", ui::TextureResType::Plist), 360, 0));
    content->addChild(placed(colourPanel(card.getCardColor(), engine::Size(150, 150)), 100, 100));
    // Five units smaller than the coloured square beneath, which leaves a border 2.5 units wide in
    // the card's colour.
    content->addChild(placed(colourPanel(engine::Color4B(0, 0, 0, 255), engine::Size(145, 145)), 100, 100));
    ui::ImageView* head = ui::ImageView::create(hub::headPicture(card.avtaorID));
    head->setScale(0.8f);
    content->addChild(placed(head, 100, 100));
    content->addChild(placed(
        hub::boxLabel(card.playerName, 35, engine::Size(355, 80), engine::TextHAlignment::Left), 360, 130));
    content->addChild(
        placed(hub::boxLabel(card.getPosition() + teampage::format(" | lv.%d", card.playerLevel), 30,
                             engine::Size(220, 40), engine::TextHAlignment::Right),
               710, 145, engine::Point(1, 0.5f)));
    content->addChild(placed(hub::textLabel("攻击力", 30), 230, 90));
    content->addChild(placed(hub::textLabel("防御力", 30), 230, 50));
    content->addChild(
        placed(strengthBar("progress_bar_blue.png", card.offense, card.getAbilityAdd(1)), 410, 85));
    content->addChild(
        placed(strengthBar("progress_bar_green.png", card.defense, card.getAbilityAdd(2)), 410, 45));
    ui::Label* offense = placed(hub::textLabel(std::to_string(card.offense), 30), 550, 90, kLeft);
    ui::Label* defense = placed(hub::textLabel(std::to_string(card.defense), 30), 550, 50, kLeft);
    content->addChild(offense);
    content->addChild(defense);
    const engine::Color3B bonusColour = card.getSportLifeColor(2);
    // The bonus starts where the number ends: the number is anchored left at 550, so a width of
    // 68.6, cut to 68, puts the bonus at 618.
    content->addChild(placed(hub::textLabel(card.getAbilityString(1), 30, bonusColour),
                             550 + static_cast<float>(static_cast<int>(offense->getContentSize().width)), 90,
                             kLeft));
    content->addChild(placed(hub::textLabel(card.getAbilityString(2), 30, bonusColour),
                             550 + static_cast<float>(static_cast<int>(defense->getContentSize().width)), 50,
                             kLeft));
    cell->addChild(content);

    engine::Sprite* highlight = engine::Sprite::createWithSpriteFrameName("select.png");
    highlight->setScaleX(2.449f);
    highlight->setScaleY(2.5f);
    highlight->setPosition(Global::bhpz(360, 100));
    highlight->setVisible(false);
    cell->addChild(highlight, 0, player + kRowHighlightTag);
    return cell;
}

void TeamPlayerListLayer::tableCellHighlight(ui::TableView*, ui::TableViewCell* cell) {
    // 2000 is kRowHighlightTag minus kCellTag, so cell 10007 finds its highlight 12007.
    if (engine::Node* highlight = cell->getChildByTag(cell->getTag() + 2000)) highlight->setVisible(true);
}

void TeamPlayerListLayer::tableCellUnhighlight(ui::TableView*, ui::TableViewCell* cell) {
    if (engine::Node* highlight = cell->getChildByTag(cell->getTag() + 2000)) highlight->setVisible(false);
}

void TeamPlayerListLayer::tableCellTouched(ui::TableView*, ui::TableViewCell* cell) {
    // The open flag is tested first, so a touch under an open card view does not use up the click
    // window.
    if (cardViewOpen_ || !acceptClick(kRowWindowMs)) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    TeamCardLayer* view = scene ? TeamCardLayer::create() : nullptr;
    if (!view) return;
    cardViewOpen_ = true;
    // Taken now because the reload in initPlayerList would otherwise lose the place.
    savedOffset_ = table_->getContentOffset();
    // Cards are added in the order of the visible tab, so the cell's index in the table is also
    // the right index in the view.
    for (int player : currentList()) view->cards.push_back(records_[player]);
    view->index = static_cast<int>(cell->getIdx());
    // Takes no arguments, so the cards and the index must be set before it.
    view->initCard();
    scene->addChild(view, kCardViewZ, kCardViewTag);
    setTouchEnabled(false);
    teampage::setHubBarsTouch(false);
}

void TeamPlayerListLayer::initPlayerList() {
    setTouchEnabled(true);
    cardViewOpen_ = false;
    readPlayers();
    // Must come before the reload: positions may now mean other players, and kept rows would show
    // old data.
    rowCache_.clear();
    table_->reloadData();
    engine::Point offset = savedOffset_;
    const float contentHeight = kRowHeight * static_cast<float>(currentList().size());
    // Keeps the top row from sinking below the table's top edge when the list has become shorter.
    // Ten rows scrolled to the top have offset 688 - 2000 = -1312; with nine rows left, 1800 -
    // 1312 = 488 is under 688, so the offset becomes -1112. A list shorter than the table gets a
    // positive offset.
    if (contentHeight + offset.y < kTableHeight) offset.y = kTableHeight - contentHeight;
    table_->setContentOffset(offset, false);
}

void TeamPlayerListLayer::back() {
    SoundUtils::shareInstance()->clickEffect();
    if (!acceptClick(kTabWindowMs)) return;
    teampage::backToTeamPage(kTag);
    nowLayer = hub::kTeamPage;
    // Nothing after this call uses a member of the page.
    teampage::closePage(this);
    teampage::setHubBarsTouch(true);
}
