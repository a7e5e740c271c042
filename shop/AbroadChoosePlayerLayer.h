#pragma once
// The player picker of the study-abroad page (running scene z 9000, tag 2), titled "球员留学": every
// player, starters included, with attack and defence bars (career bonus included). A tap chooses the
// row's player for the page and closes the picker; "返回" closes it and leaves the page as it was.
#include "data/Card.h"
#include "platform/ui/Layout.h"
#include "platform/ui/TableView.h"

class StudyAbroadLayer;

class AbroadChoosePlayerLayer : public ui::Layout,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate {
public:
    ENGINE_CREATE_FUNC(AbroadChoosePlayerLayer)
    // The frame, every player and the table filled once.
    bool init() override;

    void setStudyAbroadLayer(StudyAbroadLayer* page) { studyAbroadLayer_ = page; }
    void back(engine::Node* sender);

    void tableCellTouched(ui::TableView* table, ui::TableViewCell* cell) override;
    engine::Size tableCellSizeForIndex(ui::TableView* table, unsigned int idx) override;
    ui::TableViewCell* tableCellAtIndex(ui::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(ui::TableView* table) override;
    void tableCellHighlight(ui::TableView* table, ui::TableViewCell* cell) override;
    void tableCellUnhighlight(ui::TableView* table, ui::TableViewCell* cell) override;

    const CardArray& getPlayers() const { return players_; }
    ui::TableView* getTableView() const { return tableView_; }
    const char* getTypeName() const override { return "AbroadChoosePlayerLayer"; }

    static constexpr int kBackTag = 201;
    static constexpr int kHeadTag = 101;
    static constexpr int kColourTag = 102;
    static constexpr int kNameTag = 103;
    static constexpr int kLevelTag = 104;
    static constexpr int kAttackBarTag = 105;
    static constexpr int kAttackBonusTag = 107;
    static constexpr int kDefenceBarTag = 108;
    static constexpr int kDefenceBonusTag = 110;
    static constexpr int kAttackTag = 111;
    static constexpr int kDefenceTag = 112;

protected:
    AbroadChoosePlayerLayer() = default;

private:
    CardArray players_;
    ui::TableView* tableView_ = nullptr;
    StudyAbroadLayer* studyAbroadLayer_ = nullptr;
    bool closed_ = false;
};
