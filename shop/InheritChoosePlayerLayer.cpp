/*
 * Lets the user pick either the teachers or the student for the inheritance page and writes the
 * choice back to it. After init, setInheritLayer has to come before setType, which reads the
 * page's current teachers and student to build the rows and the starting marks. Taps on teacher
 * rows change chosenCards_ and chosenIds_, kept in step, and reach the page when ok is called; a
 * tap on a student row goes to the page at once. closed_ makes closing happen once.
 */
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
    // The picker is its own data source and delegate. playerCount_ is still 0 here, so the table
    // has no rows until setType loads them.
    shop::PickerFrame frame = shop::PickerFrame::build(this, "球员传承", 754, 8, this, this);
    tableView_ = frame.table;
    okButton_ = frame.addButton("btn_green.png", "btn_green_clicked.png", "确定", 205, kOkTag);
    okButton_->addClickListener([this](ui::Widget* sender) { ok(sender); });
    cancelButton_ = frame.addButton("btn_red.png", "btn_red_clicked.png", "取消", 485, kCancelTag);
    cancelButton_->addClickListener([this](ui::Widget* sender) { back(sender); });
    // All three buttons are made up front, and setType shows either the first two or this one,
    // which sits between them.
    closeButton_ = frame.addButton("btn_green.png", "btn_green_clicked.png", "确定", 345, kCloseTag);
    closeButton_->addClickListener([this](ui::Widget* sender) { back(sender); });
    chosenCards_.clear();
    return true;
}

void InheritChoosePlayerLayer::setType(int newType) {
    type_ = newType;
    chosenCards_.clear();
    chosenIds_.clear();
    if (inheritLayer_) {
        for (const CardRef& teacher : inheritLayer_->getTeachers()) {
            // Null entries in the page's teacher list are skipped, so later code can dereference
            // the chosen cards.
            if (!teacher) continue;
            chosenCards_.push_back(teacher);
            chosenIds_.push_back(teacher->playerID);
        }
    }
    full_ = chosenIds_.size() >= static_cast<size_t>(kMostTeachers);
    players_.clear();
    if (type_ == kTeachers) {
        okButton_->setVisible(true);
        cancelButton_->setVisible(true);
        closeButton_->setVisible(false);
        const std::string studentId =
            inheritLayer_ && inheritLayer_->getStudent() ? inheritLayer_->getStudent()->playerID : std::string();
        for (const CardRef& card : CardDao::getSubstitutePlayer(ConfigDao::getStringForKey("crew")))
            if (!inheritLayer_ || !inheritLayer_->getStudent() || card->playerID != studentId)
                players_.push_back(card);
    } else {
        okButton_->setVisible(false);
        cancelButton_->setVisible(false);
        closeButton_->setVisible(true);
        // With no teacher there is nobody to exclude, and the query below would have an empty NOT
        // IN list.
        if (chosenIds_.empty()) {
            players_ = CardDao::getAllPlayer();
        } else {
            // The ids are bound as parameters, so the placeholder count must equal the number of
            // ids: two teachers need two placeholders.
            players_ = CardDao::getCardsBySql(
                CardDao::selectCards() + " WHERE playerID NOT IN (" +
                    CardDao::parameterList(chosenIds_.size()) +
                    ") ORDER BY position, playerClass DESC, ( offense + defense ) DESC",
                chosenIds_);
        }
    }
    // The table asks for this count, so it has to follow every change of players_ and be set
    // before reloadData.
    playerCount_ = static_cast<unsigned int>(players_.size());
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    tableView_->setVerticalFillOrder(ui::TableViewFillOrder::TopDown);
    tableView_->reloadData();
}

engine::Size InheritChoosePlayerLayer::tableCellSizeForIndex(ui::TableView*, unsigned int) {
    return engine::Size(shop::playerrow::kWidth, shop::playerrow::kHeight);
}

unsigned int InheritChoosePlayerLayer::numberOfCellsInTableView(ui::TableView*) { return playerCount_; }

ui::TableViewCell* InheritChoosePlayerLayer::tableCellAtIndex(ui::TableView* table, unsigned int idx) {
    ui::TableViewCell* row = shop::playerrow::make(table);
    const CardRef card = shop::cardAt(players_, idx);
    if (!card) return row;
    shop::playerrow::bind(row, *card);
    if (type_ == kStudent) {
        shop::playerrow::setMark(row, "");
    } else if (shop::holds(chosenIds_, card->playerID)) {
        shop::playerrow::setMark(row, "icon_clicked.png");
    } else {
        shop::playerrow::setMark(row, full_ ? "" : "icon_click.png");
    }
    return row;
}

void InheritChoosePlayerLayer::tableCellTouched(ui::TableView* table, ui::TableViewCell* cell) {
    const CardRef card = shop::cardAt(players_, cell->getIdx());
    if (!card || closed_) return;
    // Closing removes the picker from its parent, which may drop the last reference to it; this
    // one keeps it alive until the method returns.
    engine::RefPtr<InheritChoosePlayerLayer> self(this);
    if (type_ == kStudent) {
        if (inheritLayer_) {
            inheritLayer_->setStudent(card);
            inheritLayer_->updateView(2);
        }
        // The null sender closes the picker without the click sound.
        back(nullptr);
        return;
    }
    auto chosen = std::find(chosenIds_.begin(), chosenIds_.end(), card->playerID);
    if (chosen != chosenIds_.end()) {
        chosenIds_.erase(chosen);
        // Matched by id, not by pointer: the page's teachers and the loaded rows may be different
        // objects for the same player.
        auto same = std::find_if(chosenCards_.begin(), chosenCards_.end(),
                                 [&](const CardRef& c) { return c && c->playerID == card->playerID; });
        if (same != chosenCards_.end()) chosenCards_.erase(same);
        full_ = false;
    } else {
        // At three chosen a tap on a further row ends here, before anything changes or reloads.
        if (full_ || chosenIds_.size() >= static_cast<size_t>(kMostTeachers)) return;
        chosenCards_.push_back(card);
        chosenIds_.push_back(card->playerID);
        full_ = chosenIds_.size() >= static_cast<size_t>(kMostTeachers);
    }
    // The marks of every row change with the count: reload, then back to where the list stood.
    const engine::Point offset = table->getContentOffset();
    table->reloadData();
    // The offset was read before the reload and is put back without animation, cut toward zero:
    // -350.6 becomes -350.
    table->setContentOffset(engine::Point(offset.x, std::trunc(offset.y)), false);
}

void InheritChoosePlayerLayer::tableCellHighlight(ui::TableView*, ui::TableViewCell* cell) {
    // 83 is half the row height of 166, which centres the highlight.
    shop::highlightRow(cell, 2.0f, 83);
}

void InheritChoosePlayerLayer::tableCellUnhighlight(ui::TableView*, ui::TableViewCell* cell) {
    shop::unhighlightRow(cell);
}

void InheritChoosePlayerLayer::ok(engine::Node*) {
    if (closed_) return;
    SoundUtils::shareInstance()->clickEffect();
    if (inheritLayer_) {
        // The page gets the teachers before updateView, so the refresh sees the new list. An empty
        // choice is handed over as well.
        inheritLayer_->setTeachers(chosenCards_);
        inheritLayer_->updateView(1);
    }
    // Set before removeFromParent, which may destroy the picker; no member may be touched after
    // that call.
    closed_ = true;
    removeFromParent();
}

void InheritChoosePlayerLayer::back(engine::Node* sender) {
    if (closed_) return;
    if (sender) SoundUtils::shareInstance()->clickEffect();
    closed_ = true;
    removeFromParent();
}
