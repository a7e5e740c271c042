#pragma once
// The training page (tag 303): up to three players in three slots, chosen with the player picker,
// trained together for gold (by the training facility's level) and one action point with "t004".
// While the reply is awaited a white panel flashes over the whole screen and the occupied slots
// burn, for at least 3.5 s (seven 0.5 s checks) and at most 12.5 s (the 25th check gives up); then
// each player's experience gain is listed, the slots of players whose level rose play a level-up
// animation, and each of them is asked for again with "t006" (not awaited). Without an action
// point the page offers the shop tab instead.
//
// A click within 1000 ms of the last accepted one does nothing; an accepted one first empties the
// result line.
#include <cstdint>
#include <string>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"
#include "team/TeamPageCommon.h"

class TeamTrainLayer : public ManageBaseLayer {
public:
    ENGINE_CREATE_FUNC(TeamTrainLayer)
    ~TeamTrainLayer() override;
    bool init() override;

    void onClickTeamTrain(engine::Node* sender);
    // OK of the picker dialog.
    void receiveChooseCards();
    // OK of the training confirmation: sends "t004".
    void onClickTrain();
    // OK of the action-point shortage tip: the shop tab.
    void onClickToShop();
    void startTrainAction();
    void endTrainAction();
    // The flash panel's opacity: 185 when `flag`, else 0.
    void changeTrainBg(engine::Node* node, bool flag);
    void startLevelUpAction(int slot);
    void endLevelUpAction(engine::Node* node, int slot);
    // The chosen records take experience and level from the stored rows.
    void updateCardList();

    const CardArray& getChosen() const { return chosen_; }
    ui::Label* getResultLabel() const { return result_; }
    ui::Layout* getFlashPanel() const { return flash_.get(); }
    int getWaitCounter() const { return waitCounter_; }
    bool isTraining() const { return training_; }
    const char* getTypeName() const override { return "TeamTrainLayer"; }

    static constexpr int kTag = hub::kTeamTrainPage;
    static constexpr int kSlots = 3;
    enum Tag {
        kHeadTag = 100,
        kNameTag = 200,
        kFrameTag = 300,
        kTargetTag = 400,
        kFireTag = 500,
        kLevelUpTag = 600,
        kBack = 1000,
        kTrain = 1001,
    };
    static constexpr int kFlashZ = 500;

protected:
    TeamTrainLayer() = default;

private:
    bool acceptClick();
    void openPicker();
    void checkAndAsk();
    void showSlot(int slot, const Card* card);
    void receiveTrainResult();
    void showResult();
    void close();

    int waitCounter_ = 0;
    bool training_ = false;
    tabpage::KeptTip tip_;
    ui::Label* result_ = nullptr;
    CardArray chosen_;
    teampage::Picker picker_;
    uint32_t lastClick_ = 0;
    engine::RefPtr<ui::Layout> flash_;
};
