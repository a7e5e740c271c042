#pragma once
// The pick dialog of the replacement page (running scene z 9000, tag 2), titled "球员置换": the
// substitutes of the class above level 19, outside the page's starting eleven. A tap adds the row's
// player to the page's chosen cards or takes him out again; at most three blue or two purple (while
// the choice is full the other rows show no mark and a tap on them does nothing). The only way out is
// OK, which shows the choice on the page.
#include <string>
#include <vector>

#include "data/Card.h"
#include "platform/ui/Layout.h"
#include "platform/ui/TableView.h"

class ReplaceLayer;

class ReplaceChoosePlayerLayer : public ui::Layout,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate {
public:
    ENGINE_CREATE_FUNC(ReplaceChoosePlayerLayer)
    bool init() override;

    void setReplaceLayer(ReplaceLayer* page) { replaceLayer_ = page; }
    // Loads the candidates of the class and fills the table.
    void setClz(int playerClass);
    void ok(engine::Node* sender);

    void tableCellTouched(ui::TableView* table, ui::TableViewCell* cell) override;
    engine::Size tableCellSizeForIndex(ui::TableView* table, unsigned int idx) override;
    ui::TableViewCell* tableCellAtIndex(ui::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(ui::TableView* table) override;
    void tableCellHighlight(ui::TableView* table, ui::TableViewCell* cell) override;
    void tableCellUnhighlight(ui::TableView* table, ui::TableViewCell* cell) override;

    const CardArray& getCandidates() const { return candidates_; }
    const std::vector<std::string>& getChosenIds() const { return chosenIds_; }
    ui::TableView* getTableView() const { return table_; }
    const char* getTypeName() const override { return "ReplaceChoosePlayerLayer"; }

    static constexpr int kOkTag = 200;

protected:
    ReplaceChoosePlayerLayer() = default;

private:
    // The most cards of the class (3 blue, 2 purple).
    size_t most() const;
    void reloadAt(const engine::Point& offset);

    CardArray candidates_;
    ui::TableView* table_ = nullptr;
    int clz_ = 3;
    std::vector<std::string> chosenIds_;
    ReplaceLayer* replaceLayer_ = nullptr;
    bool closed_ = false;
};
