#pragma once
// The player picker of the inheritance page (running scene z 9000, tag 2), titled "球员传承".
//
// Teachers (type 1): the substitutes (players outside the starting eleven of config "crew") but the
// page's student; the page's teachers come marked; a tap marks or unmarks a row, at most three (while
// three are marked the other rows show no mark and ignore taps); OK hands the marked players to the
// page in the order they were marked, Cancel leaves the page as it was. Student (type 2): every
// player but the page's teachers, starters included; a tap makes the row's player the student and
// closes the picker, which has only its close button.
#include <string>
#include <vector>

#include "data/Card.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"
#include "platform/ui/TableView.h"

class InheritLayer;

class InheritChoosePlayerLayer : public ui::Layout,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate {
public:
    static constexpr int kTeachers = 1;
    static constexpr int kStudent = 2;

    ENGINE_CREATE_FUNC(InheritChoosePlayerLayer)
    bool init() override;

    void setInheritLayer(InheritLayer* page) { inheritLayer_ = page; }
    // Loads the rows of the type and fills the table.
    void setType(int type);

    void ok(engine::Node* sender);
    // Closes the picker; the click plays when a button sent it.
    void back(engine::Node* sender);

    void tableCellTouched(ui::TableView* table, ui::TableViewCell* cell) override;
    engine::Size tableCellSizeForIndex(ui::TableView* table, unsigned int idx) override;
    ui::TableViewCell* tableCellAtIndex(ui::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(ui::TableView* table) override;
    void tableCellHighlight(ui::TableView* table, ui::TableViewCell* cell) override;
    void tableCellUnhighlight(ui::TableView* table, ui::TableViewCell* cell) override;

    const CardArray& getPlayers() const { return players_; }
    const CardArray& getChosenCards() const { return chosenCards_; }
    const std::vector<std::string>& getChosenIds() const { return chosenIds_; }
    ui::TableView* getTableView() const { return tableView_; }
    int getType() const { return type_; }
    const char* getTypeName() const override { return "InheritChoosePlayerLayer"; }

    static constexpr int kOkTag = 200;
    static constexpr int kCancelTag = 201;
    static constexpr int kCloseTag = 202;
    static constexpr int kMostTeachers = 3;

protected:
    InheritChoosePlayerLayer() = default;

private:
    CardArray players_;
    ui::TableView* tableView_ = nullptr;
    ui::Button* okButton_ = nullptr;
    ui::Button* cancelButton_ = nullptr;
    ui::Button* closeButton_ = nullptr;
    InheritLayer* inheritLayer_ = nullptr;
    int type_ = kTeachers;
    bool full_ = false;
    unsigned int playerCount_ = 0;
    std::vector<std::string> chosenIds_;
    CardArray chosenCards_;
    bool closed_ = false;
};
