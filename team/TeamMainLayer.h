#pragma once
// The hub's team tab page (tag 300): the squad size against the squad limit, the purchase of one
// more squad slot (price `cashUseSquadSlot` of app/RuleTables.h, "s019"), the starting eleven's overall attack and defence and
// its count of starters by playing style, and the entries of the four team sub-pages (training,
// player list, formation, starting eleven); the youth-team entry only shows a notice.
//
// The page takes no time-based debounce: every click turns its own touch off; the squad and youth
// buttons turn it on again at once, a sub-page turns it on when it goes back. A 1 s check refreshes
// the style line ("cardTypeStatus") and the attack and defence ("teamInfoStatus").
#include <string>

#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "Classes/Util/QZLabelTTF.h"
#include "data/Team.h"
#include "platform/ui/Label.h"

class TeamMainLayer : public ManageBaseLayer {
public:
    ENGINE_CREATE_FUNC(TeamMainLayer)
    bool init() override;
    // Rewrites the squad size, slides in over page `prev`, background 1003, highlight 1013.
    void show(int prev) override;

    // Team::getInfo, then the two value labels roll to the new texts (20 steps of 0.02 s).
    void setTeamInfo();
    void onClickTeamMain(engine::Node* sender);
    void checkTeamMainUpdate(float dt);
    // OK of the purchase question: sends "s019" and waits for it.
    void onClickBuyPosition();
    // OK of the coupon-shortage tip: the coupon shop with return code 300.
    void onClickToShop();

    ui::Label* getSquadSizeLabel() const { return squadSizeLabel_; }
    ui::Label* getStyleLabel() const { return styleLabel_; }
    QZLabelTTF* getAttackLabel() const { return attackLabel_; }
    QZLabelTTF* getDefenceLabel() const { return defenceLabel_; }
    const char* getTypeName() const override { return "TeamMainLayer"; }

    enum ButtonTag {
        kSquad = 1001,
        kYouth = 1002,
        kTrain = 1003,
        kPlayerList = 1004,
        kFormation = 1005,
        kLineUp = 1006
    };
    static constexpr int kSquadLimit = 149;  // a limit above this refuses the purchase

protected:
    TeamMainLayer() = default;

private:
    void writeSquadSize();
    void writeStyleLine(const CardArray& starters);
    // The two value labels roll to the texts of `team_` (20 steps of 0.02 s).
    void rollTeamInfo();
    void openSubPage(const hub::PageName& name, int tag);

    QZLabelTTF* attackLabel_ = nullptr;
    QZLabelTTF* defenceLabel_ = nullptr;
    tabpage::KeptTip tip_;
    ui::Label* styleLabel_ = nullptr;
    ui::Label* squadSizeLabel_ = nullptr;
    Team team_;
};
