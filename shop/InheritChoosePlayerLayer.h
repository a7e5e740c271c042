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

    void setInheritLayer(InheritLayer* page) { inheritLayer = page; }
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

    const CardArray& getPlayers() const { return players; }
    const CardArray& getChosenCards() const { return chosenCards; }
    const std::vector<std::string>& getChosenIds() const { return chosenIds; }
    ui::TableView* getTableView() const { return tableView; }
    int getType() const { return type; }
    const char* getTypeName() const override { return "InheritChoosePlayerLayer"; }

    static constexpr int kOkTag = 200;
    static constexpr int kCancelTag = 201;
    static constexpr int kCloseTag = 202;
    static constexpr int kMostTeachers = 3;

protected:
    InheritChoosePlayerLayer() = default;

private:
    CardArray players;
    ui::TableView* tableView = nullptr;
    ui::Button* okButton = nullptr;
    ui::Button* cancelButton = nullptr;
    ui::Button* closeButton = nullptr;
    InheritLayer* inheritLayer = nullptr;
    int type = kTeachers;
    bool full = false;
    unsigned int playerCount = 0;
    std::vector<std::string> chosenIds;
    CardArray chosenCards;
    bool closed_ = false;
};
