/*
 * Builds one touchable row for each player that the mode selects and keeps the user's ticks in two
 * parallel records: `chosenCards`, looked up by player id, and `tickedTags`, looked up by row.
 * `initCardsList` runs the query through `cardsForMode`, lets `makeRow` build the rows and rebuild
 * the tags, then applies the maximum. A row carries its player id as its name and its index in its
 * tag, and `onClickChooseCards` needs no more than these to update both records. Each tap ends in
 * `applyMaximum`, which opens or closes the unticked rows.
 */
#include "Classes/Util/UtilChooseCardsLayer.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "Classes/Util/PageKit/HubWidgets.h"
#include "app/Global.h"
#include "data/CardDao.h"
#include "data/ConfigDao.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"

namespace {

constexpr float kRowWidth = 720;
constexpr float kRowHeight = 200;
const engine::Point kCentre(0.5f, 0.5f);
const engine::Point kLeft(0, 0.5f);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);

// Starts with a space because it is appended straight after the last condition. Within one
// position the higher `playerClass` comes first, and within one class the higher sum: 60 + 50 =
// 110 goes before 70 + 35 = 105.
const char* const kExcludedOrder = " ORDER BY position, playerClass DESC, ( offense + defense ) DESC";

// Takes the array by value so its references can be moved out, and appends rather than replaces,
// so that modes 4 to 7 can join two queries in one list.
void appendAll(CardArray cards, CardArray& out) {
    for (CardRef& card : cards) out.push_back(std::move(card));
}

// The cards not excluded, optionally only of one position (`samePosition`) or of every other one,
// in the order of mode 3. Every excluded id is its own bound parameter, never part of the SQL text.
CardArray notExcluded(const std::vector<std::string>& excluded, int position, bool samePosition) {
    std::string sql = CardDao::selectCards();
    std::vector<std::string> values;
    std::vector<std::string> conditions;
    // Position 0 stands for no position filter, and `samePosition` then has no effect.
    if (position != 0) {
        conditions.push_back(samePosition ? "position = @position" : "position <> @position");
        values.push_back(std::to_string(position));
    }
    // The condition is left out when nothing is excluded, so no empty NOT IN list is formed. The
    // values carry no names, so they must be pushed in the order of their placeholders: the
    // position first, then the ids.
    if (!excluded.empty()) {
        conditions.push_back("playerID NOT IN (" + CardDao::parameterList(excluded.size()) + ")");
        values.insert(values.end(), excluded.begin(), excluded.end());
    }
    // The first condition gets WHERE and later ones AND. Position 2 with two excluded ids gives "
    // WHERE position = @position AND playerID NOT IN (...)" and three values: "2" and the two ids.
    for (size_t i = 0; i < conditions.size(); ++i) sql += (i ? " AND " : " WHERE ") + conditions[i];
    return CardDao::getCardsBySql(sql + kExcludedOrder, values);
}

// Returns the node with its own type, so a freshly created widget can be placed inside the
// `addChild` call. The node must not be null.
template <typename T>
T* placed(T* node, const engine::Point& at, const engine::Point& anchor = kCentre) {
    node->setAnchorPoint(anchor);
    node->setPosition(at);
    return node;
}

// Touch is switched off so that a decorative panel does not take the press meant for the row
// button under it.
ui::Layout* colourPanel(const engine::Color4B& colour, const engine::Size& size) {
    ui::Layout* panel = ui::Layout::createColorPanel(colour, size);
    panel->setTouchEnabled(false);
    return panel;
}

std::string number(int value) { return std::to_string(value); }

}  // namespace

bool UtilChooseCardsLayer::init() {
    if (!ManageBaseLayer::init()) return false;
    // The picker lives inside a dialog's content panel, not among the hub's pages.
    setPosition(engine::Point(0, 0));
    // Runs while the picker is being created, so the opener has to fill `excludedIds` afterwards
    // or its ids are lost.
    excludedIds.clear();

    listView_ = ui::ListView::create();
    if (!listView_) return false;
    listView_->setContentSize(engine::Size(680, 765));
    listView_->setAnchorPoint(kLeft);
    listView_->setPosition(Global::bhpz(5, 390));
    listView_->setDirection(ui::ScrollDirection::Vertical);
    listView_->jumpToTop();
    addChild(listView_);
    return true;
}

// Depends only on its arguments and the stored data, not on a picker's fields. A mode outside 0 to
// 7 falls to the default case and returns an empty list.
std::vector<UtilChooseCardsLayer::CardRef> UtilChooseCardsLayer::cardsForMode(
    int mode, const std::vector<std::string>& excluded) {
    std::vector<CardRef> cards;
    switch (mode) {
        case 0:
            appendAll(CardDao::getAllPlayer(), cards);
            break;
        case 1:
            appendAll(CardDao::getStartPlayer(ConfigDao::getStringForKey("crew")), cards);
            break;
        case 2:
            appendAll(CardDao::getSubstitutePlayer(ConfigDao::getStringForKey("crew")), cards);
            break;
        case 3:
            appendAll(notExcluded(excluded, 0, true), cards);
            break;
        case 4:
        case 5:
        case 6:
        case 7:
            // Mode minus 3 is the position, 1 to 4. Mode 5 first lists the players of position 2,
            // then those of the other positions in ascending order; two queries are needed because
            // one ORDER BY position could not put 2 in front.
            appendAll(notExcluded(excluded, mode - 3, true), cards);
            appendAll(notExcluded(excluded, mode - 3, false), cards);
            break;
        default:
            break;
    }
    return cards;
}

void UtilChooseCardsLayer::initCardsList() {
    listView_->removeAllItems();
    // Has to be emptied before the rows are built: `makeRow` adds a tag for each row whose player
    // is already chosen, and a tag left from an earlier list would point at whichever player now
    // has that index. `chosenCards` is kept.
    tickedTags.clear();
    listedCards = cardsForMode(mode, excludedIds);
    for (size_t i = 0; i < listedCards.size(); ++i) {
        listView_->pushBackCustomItem(makeRow(*listedCards[i], static_cast<int>(i)));
    }
    listView_->jumpToTop();
    // Comes after the loop because the rule needs the complete count of ticked rows and works on
    // rows already in the list view.
    applyMaximum();
}

// Builds the row from back to front: children added later at the same z-order are drawn over
// earlier ones. For index 3 the row's tag is 103, its highlight's 1103 and its tick box's 2103.
ui::Widget* UtilChooseCardsLayer::makeRow(const Card& card, int index) {
    const int rowTag = kRowTagBase + index;
    ui::Button* row = ui::Button::create();
    row->setContentSize(engine::Size(kRowWidth, kRowHeight));
    row->setName(card.playerID);
    row->setTag(rowTag);
    // Every event type other than Began clears the highlight, so a cancelled or moving touch
    // cannot leave it showing.
    row->addTouchEventListener([this](ui::Widget* sender, ui::TouchEventType type) {
        if (type == ui::TouchEventType::Began) {
            onTouchBegan(sender);
        } else {
            onTouchEnded(sender);
        }
    });
    row->addClickListener([this](ui::Widget* sender) { onClickChooseCards(sender); });

    row->addChild(
        placed(ui::ImageView::create("line_blue_bold.png", ui::TextureResType::Plist), Global::bhpz(340, 0)));
    row->addChild(placed(colourPanel(engine::Color4B(0, 0, 0, 80), engine::Size(680, 200)),
                         Global::bhpz(0, 100), kLeft));
    // The black 145 square added next covers the middle of this 150 square, leaving a frame 2.5
    // wide in the card's colour around the head picture.
    row->addChild(placed(colourPanel(card.getCardColor(), engine::Size(150, 150)), Global::bhpz(100, 100)));
    row->addChild(
        placed(colourPanel(engine::Color4B(0, 0, 0, 255), engine::Size(145, 145)), Global::bhpz(100, 100)));
    ui::ImageView* head = ui::ImageView::create(hub::headPicture(card.avtaorID));
    head->setScale(0.8f);
    row->addChild(placed(head, Global::bhpz(100, 100)));

    row->addChild(
        placed(hub::boxLabel(card.playerName, 35, engine::Size(355, 80), engine::TextHAlignment::Left),
               Global::bhpz(360, 130)));
    // The fixed part takes 6 characters, an int at most 11 and the terminator 1, so 18 of the 64
    // bytes are enough.
    char text[64];
    std::snprintf(text, sizeof text, " | lv.%d", card.playerLevel);
    row->addChild(placed(
        hub::boxLabel(card.getPosition() + text, 30, engine::Size(220, 40), engine::TextHAlignment::Right),
        Global::bhpz(670, 145), engine::Point(1, 0.5f)));

    row->addChild(placed(hub::textLabel("攻", 30), Global::bhpz(200, 90)));
    row->addChild(placed(hub::textLabel("防", 30), Global::bhpz(200, 50)));
    ui::Label* offense = hub::textLabel(number(card.offense), 30);
    ui::Label* defense = hub::textLabel(number(card.defense), 30);
    row->addChild(placed(offense, Global::bhpz(225, 90), kLeft));
    row->addChild(placed(defense, Global::bhpz(225, 50), kLeft));
    // The bonus texts start 5 after their number, whose left edge is at 225: a number 45 wide ends
    // at 270 and its bonus starts at 275. The two number labels are kept in variables for this
    // width.
    const engine::Color3B bonusColour = card.getSportLifeColor(2);
    row->addChild(placed(hub::textLabel(card.getAbilityString(1), 30, bonusColour),
                         Global::bhpz(230 + offense->getContentSize().width, 90), kLeft));
    row->addChild(placed(hub::textLabel(card.getAbilityString(2), 30, bonusColour),
                         Global::bhpz(230 + defense->getContentSize().width, 50), kLeft));

    row->addChild(placed(hub::textLabel("防素", 30), Global::bhpz(450, 50)));
    row->addChild(placed(hub::textLabel("攻素", 30), Global::bhpz(450, 90)));
    row->addChild(placed(hub::textLabel(number(card.defenseQuality), 30), Global::bhpz(490, 50), kLeft));
    row->addChild(placed(hub::textLabel(number(card.offenseQuality), 30), Global::bhpz(490, 90), kLeft));

    const int tickTag = rowTag + kTickOffset;
    // The initial tick comes from `chosenCards`, so players the opener had already chosen appear
    // ticked. Their tags are recorded here, which makes them count towards the maximum; a chosen
    // player the mode does not list gets no tag.
    const bool ticked = findCard(card.playerID);
    if (ticked) tickedTags.push_back(tickTag);
    ui::ImageView* tick = ui::ImageView::create(ticked ? kTicked : kUnticked, ui::TextureResType::Plist);
    tick->setScale(0.6f);
    row->addChild(placed(tick, Global::bhpz(600, 65)), 0, tickTag);

    ui::ImageView* highlight = ui::ImageView::create("select.png", ui::TextureResType::Plist);
    // Stretches a width of 294 to 680, the width of the row's dark backdrop. The highlight stays
    // hidden until `onTouchBegan` finds it by its tag.
    highlight->setScaleX(680.0f / 294.0f);
    highlight->setScaleY(2.5f);
    highlight->setVisible(false);
    row->addChild(placed(highlight, Global::bhpz(0, 100), kLeft), 0, rowTag + kHighlightOffset);

    row->addChild(placed(colourPanel(card.getCardColor(), engine::Size(40, 40)), Global::bhpz(28, 175),
                         engine::Point(0, 1)));
    row->addChild(
        placed(hub::textLabel(card.getTypeShortString(), 30, card.playerClass <= 2 ? kBlack : kWhite),
               Global::bhpz(48, 155)));
    return row;
}

// Compares ids, not references, because the chosen and listed cards can come from separate reads
// and be different objects for the same player. Null entries are skipped.
bool UtilChooseCardsLayer::findCard(const std::string& playerID) const {
    return std::any_of(chosenCards.begin(), chosenCards.end(),
                       [&playerID](const CardRef& card) { return card && card->playerID == playerID; });
}

bool UtilChooseCardsLayer::addToList(const std::string& playerID, int tickTag) {
    CardRef card = CardDao::getCardById(playerID);
    if (!card) {
        // The player left the squad while the picker was open (sold, released): nothing to tick.
        engine::log(engine::LogLevel::Info, "UtilChooseCardsLayer: tapped player is no longer in the squad");
        return false;
    }
    // Both lists must grow together: `findCard` on `chosenCards` decides what the next tap does,
    // while `tickedTags` decides the maximum.
    chosenCards.push_back(card);
    tickedTags.push_back(tickTag);
    return true;
}

// An id that is not in the list changes nothing. The remaining cards keep their order, which the
// opener receives.
void UtilChooseCardsLayer::deleteFromList(const std::string& playerID) {
    auto it = std::find_if(chosenCards.begin(), chosenCards.end(),
                           [&playerID](const CardRef& card) { return card && card->playerID == playerID; });
    if (it != chosenCards.end()) chosenCards.erase(it);
}

bool UtilChooseCardsLayer::findTag(int tickTag) const {
    return std::find(tickedTags.begin(), tickedTags.end(), tickTag) != tickedTags.end();
}

void UtilChooseCardsLayer::deleteTagFromList(int tickTag) {
    auto it = std::find(tickedTags.begin(), tickedTags.end(), tickTag);
    if (it != tickedTags.end()) tickedTags.erase(it);
}

// Counts ticked rows, not chosen cards. With a maximum of 3, the third tick makes 3 < 3 false and
// closes the list; unticking one gives 2 < 3 and opens it again. A maximum of 0 closes it from the
// start.
void UtilChooseCardsLayer::applyMaximum() {
    // Compared unsigned, as the count is: a negative maximum never closes the list.
    if (tickedTags.size() < static_cast<size_t>(static_cast<unsigned>(maxChosen))) {
        showCheckBox();
    } else {
        hideCheckBox();
    }
}

ui::Widget* UtilChooseCardsLayer::row(size_t index) const { return listView_->getItem(index); }

engine::Node* UtilChooseCardsLayer::tickBox(const ui::Widget* row) const {
    return row ? row->getChildByTag(row->getTag() + kTickOffset) : nullptr;
}

void UtilChooseCardsLayer::showCheckBox() {
    for (size_t i = 0; i < listView_->getItemCount(); ++i) {
        ui::Widget* item = row(i);
        if (!item) continue;
        if (engine::Node* tick = tickBox(item)) tick->setVisible(true);
        item->setTouchEnabled(true);
    }
}

void UtilChooseCardsLayer::hideCheckBox() {
    for (size_t i = 0; i < listView_->getItemCount(); ++i) {
        ui::Widget* item = row(i);
        if (!item) continue;
        // Rebuilds the tag from the list position, which works because `initCardsList` adds the
        // rows in index order. Ticked rows stay touchable, otherwise the user could not untick one
        // to get below the maximum again.
        const bool ticked = findTag(kRowTagBase + static_cast<int>(i) + kTickOffset);
        if (engine::Node* tick = tickBox(item)) tick->setVisible(ticked);
        item->setTouchEnabled(ticked);
    }
}

void UtilChooseCardsLayer::onTouchBegan(ui::Widget* row) {
    if (engine::Node* highlight = row ? row->getChildByTag(row->getTag() + kHighlightOffset) : nullptr) {
        highlight->setVisible(true);
    }
}

void UtilChooseCardsLayer::onTouchEnded(ui::Widget* row) {
    if (engine::Node* highlight = row ? row->getChildByTag(row->getTag() + kHighlightOffset) : nullptr) {
        highlight->setVisible(false);
    }
}

// Does not check the maximum itself: it relies on `hideCheckBox` having disabled touches on the
// unticked rows. The lists decide whether the tap ticks or unticks, and the picture only follows
// them.
void UtilChooseCardsLayer::onClickChooseCards(ui::Widget* row) {
    if (!row) return;
    auto* tick = dynamic_cast<ui::ImageView*>(tickBox(row));
    const std::string id = row->getName();
    const int tickTag = row->getTag() + kTickOffset;
    if (findCard(id)) {
        deleteFromList(id);
        deleteTagFromList(tickTag);
        if (tick) tick->loadTexture(kUnticked, ui::TextureResType::Plist);
    } else if (addToList(id, tickTag)) {
        if (tick) tick->loadTexture(kTicked, ui::TextureResType::Plist);
    }
    applyMaximum();
}
