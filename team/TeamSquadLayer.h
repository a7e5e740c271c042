#pragma once
// The starting-eleven page (tag 304): the eleven slots of a formation on a pitch in four rows
// (forwards, midfield, defence, goalkeeper), each row filled from the player picker or all at once
// with the strongest players of each position ("一键\n生成"), the team attack and defence of the
// slots, and the save: "t002" with the line-up when the formation stays (opened from the team page
// with the stored line-up), "t008" with formation, tactic and line-up after a formation change
// (opened from the formation page, empty).
//
// Every button is ignored within 1000 ms of the last accepted click. A formation code outside 0-7
// has no slots: nothing is drawn or filled, and a confirm asks for a full line-up.
//
// The records in the rows, the slot list and the picker are held by references; the empty slots
// hold placeholders (a `Card` of level 0).
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "Classes/Util/QZLabelTTF.h"
#include "team/Formations.h"
#include "team/TeamPageCommon.h"

class TeamSquadLayer : public ManageBaseLayer {
public:
    ENGINE_CREATE_FUNC(TeamSquadLayer)
    // Formation from clubInfo "usedFormation", tactic -1, no stored line-up.
    bool init() override;

    int formation = 0;
    // -1: the formation stays (save with "t002"); 0-2: a new formation with this tactic ("t008").
    int tactic = -1;
    // The stored line-up text handed over by the team page (config "crew"); empty from the
    // formation page.
    std::string storedCrew;

    // The eleven slot points of the formation (design units) and the three row widths; empty (the
    // widths unchanged) outside 0-7.
    std::vector<engine::Point> getCardPositions(int formation);
    // The empty slots of the formation.
    void initPlayersPosition();
    // The slot list from the stored line-up (`fromStore`) or from the four rows.
    void initSelectCards(bool fromStore);
    // The slot list into the slots, then the two totals.
    void initSelectCardsPosition();
    // The stored line-up split into the four rows, given its cards as `CardDao::getStartPlayer`
    // reads them.
    void initPostionCard(const CardArray& stored);
    // The players of the other three rows than the one being edited.
    std::vector<std::string> getUnSelectCards() const;
    void onClickTeamSquad(engine::Node* sender);
    // OK of the picker dialog.
    void receiveChooseCards();
    // OK of the success tip.
    void onClickClose();
    void onKeyAnimation();
    void removeLabel(engine::Node* label);

    const CardArray& getSlotList() const { return slots_; }
    // Row 1 forwards, 2 midfield, 3 defence, 4 goalkeeper.
    const CardArray& getRow(int row) const;
    const formations::Rows& getRowWidths() const { return widths_; }
    QZLabelTTF* getAttackLabel() const { return attackLabel_; }
    QZLabelTTF* getDefenceLabel() const { return defenceLabel_; }
    const char* getTypeName() const override { return "TeamSquadLayer"; }

    static constexpr int kTag = hub::kTeamSquadPage;
    enum Tag {
        kHeadTag = 100,
        kFrameTag = 200,
        kNameTag = 300,
        kBack = 1000,
        kOneKey = 1001,
        kConfirm = 1002,
        kForwardsRow = 1003,
        kMidfieldRow = 1004,
        kDefenceRow = 1005,
        kGoalkeeperRow = 1006,
    };

protected:
    TeamSquadLayer() = default;

private:
    bool acceptClick();
    CardArray& row(int which);
    int rowWidth(int which) const;
    void editRow(int which);
    void oneKeyFill();
    void confirm();
    void receiveSetSquadResult(int code);
    void back();
    void close();
    bool hasSlots() const { return formations::isValid(formation); }
    const char* saveCode() const { return tactic == -1 ? "t002" : "t008"; }

    std::string sentCrew_;
    tabpage::KeptTip successTip_;
    CardArray slots_;
    teampage::Picker picker_;
    formations::Rows widths_;
    CardArray rows_[4];
    int editedRow_ = 1;
    QZLabelTTF* attackLabel_ = nullptr;
    QZLabelTTF* defenceLabel_ = nullptr;
    uint32_t lastClick_ = 0;
};
