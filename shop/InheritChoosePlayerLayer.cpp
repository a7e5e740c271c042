#include "shop/InheritChoosePlayerLayer.h"

#include <algorithm>
#include <cmath>

#include "Classes/Util/SoundUtils.h"
#include "data/CardDao.h"
#include "data/ConfigDao.h"
#include "shop/DevelopmentParts.h"
#include "shop/InheritLayer.h"

bool InheritChoosePlayerLayer::init() {
    if (!ui::Layout::init()) return false;
    shop::PickerFrame frame = shop::PickerFrame::build(this, "球员传承", 754, 8, this, this);
    tableView = frame.table;
    okButton = frame.addButton("btn_green.png", "btn_green_clicked.png", "确定", 205, kOkTag);
    okButton->addClickListener([this](ui::Widget* sender) { ok(sender); });
    cancelButton = frame.addButton("btn_red.png", "btn_red_clicked.png", "取消", 485, kCancelTag);
    cancelButton->addClickListener([this](ui::Widget* sender) { back(sender); });
    closeButton = frame.addButton("btn_green.png", "btn_green_clicked.png", "确定", 345, kCloseTag);
    closeButton->addClickListener([this](ui::Widget* sender) { back(sender); });
    chosenCards.clear();
    return true;
}

void InheritChoosePlayerLayer::setType(int newType) {
    type = newType;
    chosenCards.clear();
    chosenIds.clear();
    if (inheritLayer) {
        for (const CardRef& teacher : inheritLayer->teachers) {
            if (!teacher) continue;
            chosenCards.push_back(teacher);
            chosenIds.push_back(teacher->playerID);
        }
    }
    full = chosenIds.size() >= static_cast<size_t>(kMostTeachers);
    players.clear();
    if (type == kTeachers) {
        okButton->setVisible(true);
        cancelButton->setVisible(true);
        closeButton->setVisible(false);
        const std::string studentId =
            inheritLayer && inheritLayer->student ? inheritLayer->student->playerID : std::string();
        for (const CardRef& card : CardDao::getSubstitutePlayer(ConfigDao::getStringForKey("crew")))
            if (!inheritLayer || !inheritLayer->student || card->playerID != studentId)
                players.push_back(card);
    } else {
        okButton->setVisible(false);
        cancelButton->setVisible(false);
        closeButton->setVisible(true);
        if (chosenIds.empty()) {
            players = CardDao::getAllPlayer();
        } else {
            players = CardDao::getCardsBySql(
                CardDao::selectCards() + " WHERE playerID NOT IN (" +
                    CardDao::parameterList(chosenIds.size()) +
                    ") ORDER BY position, playerClass DESC, ( offense + defense ) DESC",
                chosenIds);
        }
    }
    playerCount = static_cast<unsigned int>(players.size());
    tableView->setDataSource(this);
    tableView->setDelegate(this);
    tableView->setVerticalFillOrder(ui::TableViewFillOrder::TopDown);
    tableView->reloadData();
}

engine::Size InheritChoosePlayerLayer::tableCellSizeForIndex(ui::TableView*, unsigned int) {
    return engine::Size(shop::playerrow::kWidth, shop::playerrow::kHeight);
}

unsigned int InheritChoosePlayerLayer::numberOfCellsInTableView(ui::TableView*) { return playerCount; }

ui::TableViewCell* InheritChoosePlayerLayer::tableCellAtIndex(ui::TableView* table, unsigned int idx) {
    ui::TableViewCell* row = shop::playerrow::make(table);
    const CardRef card = shop::cardAt(players, idx);
    if (!card) return row;
    shop::playerrow::bind(row, *card);
    if (type == kStudent) {
        shop::playerrow::setMark(row, "");
    } else if (shop::holds(chosenIds, card->playerID)) {
        shop::playerrow::setMark(row, "icon_clicked.png");
    } else {
        shop::playerrow::setMark(row, full ? "" : "icon_click.png");
    }
    return row;
}

void InheritChoosePlayerLayer::tableCellTouched(ui::TableView* table, ui::TableViewCell* cell) {
    const CardRef card = shop::cardAt(players, cell->getIdx());
    if (!card || closed_) return;
    engine::RefPtr<InheritChoosePlayerLayer> self(this);
    if (type == kStudent) {
        if (inheritLayer) {
            inheritLayer->student = card;
            inheritLayer->updateView(2);
        }
        back(nullptr);
        return;
    }
    auto chosen = std::find(chosenIds.begin(), chosenIds.end(), card->playerID);
    if (chosen != chosenIds.end()) {
        chosenIds.erase(chosen);
        auto same = std::find_if(chosenCards.begin(), chosenCards.end(),
                                 [&](const CardRef& c) { return c && c->playerID == card->playerID; });
        if (same != chosenCards.end()) chosenCards.erase(same);
        full = false;
    } else {
        if (full || chosenIds.size() >= static_cast<size_t>(kMostTeachers)) return;
        chosenCards.push_back(card);
        chosenIds.push_back(card->playerID);
        full = chosenIds.size() >= static_cast<size_t>(kMostTeachers);
    }
    // The marks of every row change with the count: reload, then back to where the list stood.
    const engine::Point offset = table->getContentOffset();
    table->reloadData();
    table->setContentOffset(engine::Point(offset.x, std::trunc(offset.y)), false);
}

void InheritChoosePlayerLayer::tableCellHighlight(ui::TableView*, ui::TableViewCell* cell) {
    shop::highlightRow(cell, 2.0f, 83);
}

void InheritChoosePlayerLayer::tableCellUnhighlight(ui::TableView*, ui::TableViewCell* cell) {
    shop::unhighlightRow(cell);
}

void InheritChoosePlayerLayer::ok(engine::Node*) {
    if (closed_) return;
    SoundUtils::shareInstance()->clickEffect();
    if (inheritLayer) {
        inheritLayer->teachers = chosenCards;
        inheritLayer->updateView(1);
    }
    closed_ = true;
    removeFromParent();
}

void InheritChoosePlayerLayer::back(engine::Node* sender) {
    if (closed_) return;
    if (sender) SoundUtils::shareInstance()->clickEffect();
    closed_ = true;
    removeFromParent();
}
