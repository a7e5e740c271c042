/*
 * Edits the choice of the replacement page tap by tap, so nothing is left to commit when the
 * dialog closes. The page has to be set before setClz, which reads its exclusion list and chosen
 * cards and then fills the table. chosenIds_ mirrors the page's chosen cards by player id so that
 * rows can be marked, and a tap that changes one changes the other. OK lets the page redraw its
 * slots and removes the dialog.
 */
#include "shop/ReplaceChoosePlayerLayer.h"

#include <algorithm>

#include "data/CardDao.h"
#include "shop/DevelopmentParts.h"
#include "shop/ReplaceLayer.h"

bool ReplaceChoosePlayerLayer::init() {
    if (!ui::Layout::init()) return false;
    shop::PickerFrame frame = shop::PickerFrame::build(this, "球员置换", 768, 0, this, this);
    table_ = frame.table;
    ui::Button* okButton = frame.addButton("btn_green.png", "btn_green_clicked.png", "确定", 360, kOkTag);
    okButton->addClickListener([this](ui::Widget* sender) { ok(sender); });
    candidates_.clear();
    return true;
}

// Has to match the number of slots the page has for the class, or a chosen card would have no slot
// to appear in.
size_t ReplaceChoosePlayerLayer::most() const { return clz_ == ReplaceLayer::kBlue ? 3 : 2; }

void ReplaceChoosePlayerLayer::setClz(int playerClass) {
    clz_ = playerClass;
    const std::string excluded = replaceLayer_ ? replaceLayer_->excludedText() : std::string();
    for (const CardRef& card : CardDao::getSubstitutePlayerAndClz(excluded, playerClass))
        candidates_.push_back(card);
    // The page may hold cards from an earlier opening of the dialog; copying their ids lets those
    // rows start out marked.
    chosenIds_.clear();
    if (replaceLayer_)
        for (const CardRef& card : replaceLayer_->getChosenCards())
            if (card) chosenIds_.push_back(card->playerID);
    table_->setDelegate(this);
    table_->setDataSource(this);
    table_->setVerticalFillOrder(ui::TableViewFillOrder::TopDown);
    table_->reloadData();
}

engine::Size ReplaceChoosePlayerLayer::tableCellSizeForIndex(ui::TableView*, unsigned int) {
    return engine::Size(shop::playerrow::kWidth, shop::playerrow::kHeight);
}

unsigned int ReplaceChoosePlayerLayer::numberOfCellsInTableView(ui::TableView*) {
    return static_cast<unsigned int>(candidates_.size());
}

ui::TableViewCell* ReplaceChoosePlayerLayer::tableCellAtIndex(ui::TableView* view, unsigned int idx) {
    ui::TableViewCell* row = shop::playerrow::make(view);
    const CardRef card = shop::cardAt(candidates_, idx);
    if (!card) return row;
    shop::playerrow::bind(row, *card);
    if (shop::holds(chosenIds_, card->playerID)) {
        shop::playerrow::setMark(row, "icon_clicked.png");
    } else {
        shop::playerrow::setMark(row, chosenIds_.size() >= most() ? "" : "icon_click.png");
    }
    return row;
}

void ReplaceChoosePlayerLayer::reloadAt(const engine::Point& offset) {
    table_->reloadData();
    table_->setContentOffset(engine::Point(0, offset.y), false);
}

void ReplaceChoosePlayerLayer::tableCellTouched(ui::TableView* view, ui::TableViewCell* cell) {
    const engine::Point offset = view->getContentOffset();
    const CardRef card = shop::cardAt(candidates_, cell->getIdx());
    if (!card || !replaceLayer_ || closed_) return;
    // A reference to the page's own list, so its size below already reflects the unchoose or
    // choose just made.
    const CardArray& chosen = replaceLayer_->getChosenCards();
    auto id = std::find(chosenIds_.begin(), chosenIds_.end(), card->playerID);
    if (id != chosenIds_.end()) {
        chosenIds_.erase(id);
        replaceLayer_->unchoose(card->playerID);
        // For blue, going from 3 cards to 2 gives 2 + 1 == 3; going from 2 to 1 gives 2, and only
        // the touched row changes.
        if (chosen.size() + 1 == most()) {
            // The choice was full: the other rows get their marks back.
            reloadAt(offset);
        } else {
            shop::playerrow::setMark(cell, "icon_click.png");
        }
        return;
    }
    if (chosen.size() >= most()) return;
    replaceLayer_->choose(card);
    chosenIds_.push_back(card->playerID);
    if (chosen.size() >= most()) {
        reloadAt(offset);
    } else {
        shop::playerrow::setMark(cell, "icon_clicked.png");
    }
}

void ReplaceChoosePlayerLayer::tableCellHighlight(ui::TableView*, ui::TableViewCell* cell) {
    shop::highlightRow(cell, 2.0f, 83);
}

void ReplaceChoosePlayerLayer::tableCellUnhighlight(ui::TableView*, ui::TableViewCell* cell) {
    shop::unhighlightRow(cell);
}

void ReplaceChoosePlayerLayer::ok(engine::Node*) {
    // Once closed, a second click does nothing and tableCellTouched no longer alters the page's
    // choice.
    if (closed_) return;
    closed_ = true;
    if (replaceLayer_) replaceLayer_->updateView();
    removeFromParent();
}
