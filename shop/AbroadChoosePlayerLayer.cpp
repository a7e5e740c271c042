/*
 * Lets the user pick one player from a scrolling table and hands that card to the study-abroad
 * layer. The players are read once in init, and the table then asks for its row count, row size
 * and contents through the callbacks below. Rows are recycled: fixed parts are built once, and
 * tagged parts are filled again for each index. The screen closes either by a touched row, which
 * passes the card on, or by the back button, which passes nothing, and `closed_` lets only the
 * first of these act.
 */
#include "shop/AbroadChoosePlayerLayer.h"

#include "Classes/Util/CustomCell.h"
#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "data/CardDao.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/LoadingBar.h"
#include "shop/DevelopmentParts.h"
#include "shop/StudyAbroadLayer.h"

namespace {

using shop::playerrow::cellLabel;
using shop::playerrow::setText;

// Positions inside a row are fixed numbers chosen for this size, such as the divider at x 360,
// half the width. Changing the size means moving them too.
constexpr float kRowWidth = 720;
constexpr float kRowHeight = 180;

ui::LoadingBar* cellBar(const std::string& fill, float x, float y) {
    ui::LoadingBar* bar = ui::LoadingBar::create(fill);
    bar->loadBackGroundTexture("progress_bar_bg.png");
    bar->setScaleX(0.4f);
    bar->setScaleY(0.8f);
    bar->setMinimum(0);
    // Both bars share the range 0 to 5000, so their lengths can be compared between attack and
    // defence and between players.
    bar->setMaximum(5000);
    bar->setPosition(engine::Point(x, y));
    return bar;
}

}  // namespace

bool AbroadChoosePlayerLayer::init() {
    if (!ui::Layout::init()) return false;
    shop::PickerFrame frame = shop::PickerFrame::build(this, "球员留学", 768, 0, this, this);
    tableView_ = frame.table;
    ui::Button* backButton = frame.addButton("btn_red.png", "btn_red_clicked.png", "返回", 345, kBackTag);
    backButton->loadTextureDisabled("btn_black.png", ui::TextureResType::Plist);
    backButton->addClickListener([this](ui::Widget* sender) { back(sender); });
    // The list has to be filled before reloadData, since numberOfCellsInTableView reports its size
    // to the table.
    players_ = CardDao::getAllPlayer();
    tableView_->reloadData();
    return true;
}

engine::Size AbroadChoosePlayerLayer::tableCellSizeForIndex(ui::TableView*, unsigned int) {
    return engine::Size(kRowWidth, kRowHeight);
}

unsigned int AbroadChoosePlayerLayer::numberOfCellsInTableView(ui::TableView*) {
    return static_cast<unsigned int>(players_.size());
}

// Takes a used row when the table has one and builds the fixed layout only when it has not.
// Whatever depends on the player must be set after that block, or a recycled row would go on
// showing the previous player's value.
ui::TableViewCell* AbroadChoosePlayerLayer::tableCellAtIndex(ui::TableView* table, unsigned int idx) {
    ui::TableViewCell* row = table->dequeueCell();
    if (!row) {
        row = CustomCell::create();
        const auto centre = engine::TextHAlignment::Center;
        const auto left = engine::TextHAlignment::Left;
        // A square of 150 with a black one of 145 on top leaves a frame 2.5 wide around the
        // portrait. White is only the starting colour; the card's own colour replaces it below.
        ui::Layout* colour =
            ui::Layout::createColorPanel(engine::Color4B(255, 255, 255, 255), engine::Size(150, 150));
        colour->setAnchorPoint(engine::Point(0.5f, 0.5f));
        colour->setPosition(engine::Point(90, 80));
        row->addChild(colour, 0, kColourTag);
        ui::Layout* inner =
            ui::Layout::createColorPanel(engine::Color4B(0, 0, 0, 255), engine::Size(145, 145));
        inner->setAnchorPoint(engine::Point(0.5f, 0.5f));
        inner->setPosition(engine::Point(90, 80));
        row->addChild(inner);
        // An empty sprite holds the place under kHeadTag, so the removal below works the same for
        // new and reused rows.
        engine::Sprite* head = engine::Sprite::create();
        head->setPosition(engine::Point(90, 80));
        row->addChild(head, 0, kHeadTag);
        row->addChild(cellLabel(38, engine::Size(355, 45), left, 360, 130), 0, kNameTag);
        row->addChild(cellLabel(32, engine::Size(220, 40), left, 600, 125), 0, kLevelTag);
        row->addChild(cellLabel(30, engine::Size(), centre, 230, 70, "攻击力"));
        row->addChild(cellLabel(30, engine::Size(), centre, 230, 30, "防御力"));
        row->addChild(cellBar("progress_bar_blue.png", 390, 68), 0, kAttackBarTag);
        row->addChild(cellBar("progress_bar_green.png", 390, 28), 0, kDefenceBarTag);
        row->addChild(cellLabel(30, engine::Size(80, 40), centre, 540, 70), 0, kAttackTag);
        row->addChild(cellLabel(30, engine::Size(80, 40), centre, 540, 30), 0, kDefenceTag);
        row->addChild(cellLabel(30, engine::Size(120, 40), left, 630, 70), 0, kAttackBonusTag);
        row->addChild(cellLabel(30, engine::Size(120, 40), left, 630, 30), 0, kDefenceBonusTag);
        engine::Sprite* line = engine::Sprite::createWithSpriteFrameName("line_blue_bold.png");
        line->setPosition(engine::Point(360, 0));
        row->addChild(line);
    }
    const CardRef card = shop::cardAt(players_, idx);
    // Without a card there is nothing to fill in, and the table still gets a row back.
    if (!card) return row;
    // The portrait is replaced by a new sprite rather than changed. It has to get the same tag
    // again, or the next reuse would not find it and portraits would pile up.
    row->removeChildByTag(kHeadTag);
    engine::Sprite* head = engine::Sprite::create(shop::headImage(*card));
    head->setPosition(engine::Point(90, 80));
    head->setScale(0.8f);
    row->addChild(head, 0, kHeadTag);
    if (auto* colour = dynamic_cast<ui::Layout*>(row->getChildByTag(kColourTag)))
        colour->setBackGroundColor(card->getCardColor3B());
    setText(row, kNameTag, card->playerName);
    // Position "C" at level 12 reads "C|Lv.12".
    setText(row, kLevelTag, tabpage::format("%s|Lv.%i", card->getPosition().c_str(), card->playerLevel));
    setText(row, kAttackTag, tabpage::format("%i", card->offense));
    setText(row, kDefenceTag, tabpage::format("%i", card->defense));
    // The number beside the bar is the base value alone, while the bar includes the bonus: offense
    // 1200 with a bonus of 300 prints 1200 and fills 1500 of 5000, or 30 percent.
    if (auto* bar = dynamic_cast<ui::LoadingBar*>(row->getChildByTag(kAttackBarTag)))
        bar->setValue(static_cast<float>(card->offense) + card->getAbilityAdd(1));
    if (auto* bar = dynamic_cast<ui::LoadingBar*>(row->getChildByTag(kDefenceBarTag)))
        bar->setValue(static_cast<float>(card->defense) + card->getAbilityAdd(2));
    // 1 stands for attack and 2 for defence, the same numbers that getAbilityAdd takes above.
    for (int which : {1, 2}) {
        if (auto* label = dynamic_cast<engine::LabelTTF*>(
                row->getChildByTag(which == 1 ? kAttackBonusTag : kDefenceBonusTag))) {
            label->setString(card->getAbilityString(which));
            label->setColor(card->getSportLifeColor(2));
        }
    }
    return row;
}

void AbroadChoosePlayerLayer::tableCellTouched(ui::TableView*, ui::TableViewCell* cell) {
    const CardRef card = shop::cardAt(players_, cell->getIdx());
    // A second touch, or one after the back button, is ignored, so the card is handed over at most
    // once.
    if (!card || closed_) return;
    closed_ = true;
    // Holds this screen until the method ends, since removeFromParent may drop the last other
    // reference while its code is still running.
    engine::RefPtr<AbroadChoosePlayerLayer> self(this);
    if (studyAbroadLayer_) {
        // The card is set before the refresh so that updateView can draw the new player. With no
        // layer set, the touch only closes this screen.
        studyAbroadLayer_->setPlayer(card);
        studyAbroadLayer_->updateView();
    }
    removeFromParent();
}

void AbroadChoosePlayerLayer::tableCellHighlight(ui::TableView*, ui::TableViewCell* cell) {
    shop::highlightRow(cell, 2.2f, 90);
}

void AbroadChoosePlayerLayer::tableCellUnhighlight(ui::TableView*, ui::TableViewCell* cell) {
    shop::unhighlightRow(cell);
}

// Closes without calling setPlayer, so the study-abroad layer keeps the player it had.
void AbroadChoosePlayerLayer::back(engine::Node*) {
    if (closed_) return;
    closed_ = true;
    removeFromParent();
}
