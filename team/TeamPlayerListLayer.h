#pragma once
// The team tab's player list (tag 301): every player of the club in a scrolling table with three
// tabs (all players, the starting eleven, the substitutes), each row with the head in the colour of
// the card class, name, position and level, attack and defence as bars (career bonus included) and
// numbers, and the career phase's bonus or penalty. A touched row opens the card view on that
// player with the players of the visible tab; when the view closes the list reads the players again
// and keeps its scroll position.
//
// One last-click time serves every click: the tabs and the back button are ignored within 150 ms of
// it, a row within 1000 ms (and always while the card view is open).
//
// Rows are built once per player and kept (the tabs share them) until the players are read again.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "team/TeamPageCommon.h"

class TeamPlayerListLayer : public ManageBaseLayer,
                            public ui::TableViewDataSource,
                            public ui::TableViewDelegate {
public:
    ENGINE_CREATE_FUNC(TeamPlayerListLayer)
    ~TeamPlayerListLayer() override;
    bool init() override;

    void back();
    void onClickTeamPlayerList(engine::Node* sender);
    // Reads the players again and shows the current tab at the saved scroll position (the card
    // view's close).
    void initPlayerList();

    // Table view data source and delegate.
    void tableCellTouched(ui::TableView* table, ui::TableViewCell* cell) override;
    void tableCellHighlight(ui::TableView* table, ui::TableViewCell* cell) override;
    void tableCellUnhighlight(ui::TableView* table, ui::TableViewCell* cell) override;
    engine::Size tableCellSizeForIndex(ui::TableView* table, unsigned int idx) override;
    engine::Size cellSizeForTable(ui::TableView* table) override;
    ui::TableViewCell* tableCellAtIndex(ui::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(ui::TableView* table) override;

    int getCurrentTab() const { return currentTab_; }
    ui::TableView* getTable() const { return table_.get(); }
    const CardArray& getRecords() const { return records_; }
    // Positions in the records of the players of a tab (0 all, 1 starters, 2 substitutes).
    const std::vector<int>& tabList(int tab) const;
    bool isCardViewOpen() const { return cardViewOpen_; }
    size_t cachedRowCount() const { return rowCache_.size(); }
    ui::ImageView* getTabHighlight() const { return tabHighlight_; }
    ui::Label* getTabLabel(int tab) const;
    const char* getTypeName() const override { return "TeamPlayerListLayer"; }

    static constexpr int kTag = hub::kTeamPlayerListPage;
    enum Tag { kBack = 1000, kAllTab = 1001, kStartersTab = 1002, kSubstitutesTab = 1003 };
    // Tag offsets of a row's cell, content button and highlight from the player's position.
    static constexpr int kCellTag = 10000;
    static constexpr int kRowButtonTag = 11000;
    static constexpr int kRowHighlightTag = 12000;
    static constexpr float kTableHeight = 688;
    static constexpr float kRowHeight = 200;

protected:
    TeamPlayerListLayer() = default;

private:
    void readPlayers();
    const std::vector<int>& currentList() const { return tabList(currentTab_); }
    ui::TableViewCell* buildRow(int player);
    // The click gate: true (and the time taken) when `windowMs` have passed since the last click.
    bool acceptClick(uint32_t windowMs);

    int currentTab_ = 0;
    // The starters' ids of config "crew" as read when the page was made (empty when none).
    std::vector<std::string> crew_;
    engine::RefPtr<ui::TableView> table_;
    engine::Point savedOffset_;
    CardArray records_;
    std::vector<int> all_, starters_, substitutes_;
    ui::ImageView* tabHighlight_ = nullptr;
    ui::Label* allLabel_ = nullptr;
    ui::Label* substitutesLabel_ = nullptr;
    ui::Label* startersLabel_ = nullptr;
    bool cardViewOpen_ = false;
    uint32_t lastClick_ = 0;
    std::map<int, engine::RefPtr<ui::TableViewCell>> rowCache_;
};
