#pragma once
// The upgrade dialogs of the arena and of the training facility, opened by the club page under the
// names "UpdateGroundLayer" and "UpdateTrainLayer" (running scene, z 9000, tag 2; the maker's
// argument 1 means the club page has the facility at its top level: the OK button is removed and
// Cancel stands alone in the middle).
//
// A `UtilDialog` titled "扩建球场" or "扩建设施" with the facility's body (UpdateGroundLayer or
// UpdateTrainLayer) and OK "确定". OK compares clubInfo "money" with the price of the current level
// (equal gold is enough): short of gold it shows the shortage notice and sends nothing; otherwise it
// sends "s003" (arena) or "s002" (facility) and waits 0.5 s at a time under the loading overlay. On
// 0 the reply handler has taken the gold and raised the level: the club page gets the new level at
// once (its label follows through the change flag within 0.5 s), and a one-button tip names the new
// level; its OK closes the dialog and the tip. Codes 1 and 3 show the shortage and top-level texts,
// other codes "系统异常！"; in every case but 0 the dialog stays open.
#include "Classes/Util/PageKit/TabPageParts.h"
#include "Classes/Util/ReplyWait.h"
#include "Classes/Util/UtilDialog.h"

class ClubUpgradeDialog : public UtilDialog {
public:
    enum class Facility { Arena, Training };
    // The dialog, or null; `topLevel` removes OK.
    static ClubUpgradeDialog* create(Facility facility, bool topLevel);

    // OK of the arena's and of the facility's dialog.
    void updateGround();
    void updateTrain();
    // OK of the success tip: the dialog (the running scene's child with tag 2) and the tip go.
    void closeDialog();

    Facility getFacility() const { return facility_; }
    UtilTips* getSuccessTip() const { return tip_.get(); }
    const char* getTypeName() const override { return "ClubUpgradeDialog"; }

protected:
    explicit ClubUpgradeDialog(Facility facility) : facility_(facility) {}
    bool initWithLevel(bool topLevel);

private:
    struct Rules;
    const Rules& rules() const;
    void requestUpgrade();
    void receiveUpgrade(const ReplyWait::Result& result);

    Facility facility_;
    tabpage::KeptTip tip_;
};
