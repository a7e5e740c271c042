#pragma once
// The transfer list of the club tab (hub tag 207): one 720 x 200 row per open offer (table
// transferCard, unexpired), the soonest to expire at the bottom. A row shows the head on the class
// colour, the hours left, the name and position, attack and defence with bars, and a "签约" button
// that signs the player ("s007"); touching the row elsewhere opens the offer viewer on that offer
// (running scene, z 30, tag 206) in place of this page. After a sign the page is replaced by a fresh
// one scrolled one row further (the offset plus 200, at most 0). The back button returns to the club
// page.
//
// Rows are built once per offer and page and handed out again from the page's cache, so a row that
// scrolls out and back is the same row with the same texts (the hours are those of its building).
// Two offers of one player each get their own row. The sign buttons and row touches ignore a click
// within 1000 ms of the last accepted one; the back button within 150 ms of it.
#include <cstdint>
#include <vector>

#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "Classes/Util/ReplyWait.h"
#include "data/TransferCard.h"
#include "platform/ui/TableView.h"

class ClubTransferListLayer : public ManageBaseLayer,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate {
public:
    ENGINE_CREATE_FUNC(ClubTransferListLayer)
    bool init() override;

    // Scrolls the table to a saved offset; y is raised so that the content's top never sinks below
    // the view's top (at least 800 minus the content's height).
    void setListViewContentOffset(engine::Point point);
    void back();
    // Click of a row's "签约".
    void onClickTransferList(engine::Node* widget);
    // OK of the signed tip: a fresh page one row further down.
    void reload();

    // Table view.
    void tableCellTouched(ui::TableView* table, ui::TableViewCell* cell) override;
    void tableCellHighlight(ui::TableView* table, ui::TableViewCell* cell) override;
    void tableCellUnhighlight(ui::TableView* table, ui::TableViewCell* cell) override;
    engine::Size tableCellSizeForIndex(ui::TableView* table, unsigned int idx) override;
    engine::Size cellSizeForTable(ui::TableView* table) override;
    ui::TableViewCell* tableCellAtIndex(ui::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(ui::TableView* table) override;

    ui::TableView* getTableView() const { return tableView_; }
    const TransferCardArray& getItems() const { return items_; }
    int getSavedOffsetY() const { return savedOffsetY_; }
    UtilTips* getTip() const { return tip_.get(); }
    const char* getTypeName() const override { return "ClubTransferListLayer"; }

    enum Tag {
        kBackButton = 1000,
        kRowTag = 10000,        // + index: the row
        kRowLayoutTag = 11000,  // + index: the row's layout
        kHighlightTag = 12000,  // + index: the row's highlight
        kSignTag = 13000,       // + index: the row's "签约"
    };
    static constexpr float kRowWidth = 720;
    static constexpr float kRowHeight = 200;
    static constexpr float kViewHeight = 800;

protected:
    ClubTransferListLayer() = default;

private:
    ui::TableViewCell* buildRow(unsigned int idx);
    // True (and the time taken) when `windowMs` have passed since the last accepted click.
    bool acceptClick(uint32_t windowMs);
    void leave();

    ui::TableView* tableView_ = nullptr;
    TransferCardArray items_;
    int signIndex_ = 0;
    tabpage::KeptTip tip_;
    // The last accepted click (Global::millisecondNow), shared by the back button, the sign buttons
    // and the row touches.
    uint32_t lastClickTime_ = 0;
    int savedOffsetY_ = 0;
    // One row per offer, held for the page's life.
    std::vector<engine::RefPtr<ui::TableViewCell>> cellCache_;
};
