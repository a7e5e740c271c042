#pragma once
// The formation and tactic page (tag 302): eight formation pictures and three tactic labels. The
// confirm button saves formation and tactic with "t003" when the picked formation is the club's
// current one; a new formation needs a new starting eleven, so it hands both picks to a new line-up
// page instead, which stores them with its "t008".
//
// Picking acts at once; back and confirm are ignored within 1000 ms of the last accepted one of the
// two. A back (or the OK of the success tip) brings the team page back.
#include <cstdint>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class TeamFormationLayer : public ManageBaseLayer {
public:
    ENGINE_CREATE_FUNC(TeamFormationLayer)
    // Picks start at clubInfo "usedFormation" and "usedTactics"; the highlights are not placed yet.
    bool init() override;

    // The picked codes (an opener may set them before placing the highlights).
    int formation = 0;
    int tactic = 0;

    // The highlight to the picked formation's spot; nothing outside 0-7.
    void setFormationCoverPosition();
    // The picked tactic's label coloured (0, 255, 240), the others white, and the highlight on it;
    // nothing outside 0-2.
    void setTacticCoverPosition();
    void onClickTeamFormation(engine::Node* sender);
    // OK of the success tip.
    void onClickClose();

    ui::ImageView* getFormationHighlight() const { return formationHighlight_; }
    ui::ImageView* getTacticHighlight() const { return tacticHighlight_; }
    ui::Label* getTacticLabel(int tactic) const;
    const char* getTypeName() const override { return "TeamFormationLayer"; }

    static constexpr int kTag = hub::kTeamFormationPage;
    enum Tag { kFirstFormation = 100, kFirstTactic = 108, kBack = 1000, kConfirm = 1001 };
    static constexpr int kTactics = 3;

protected:
    TeamFormationLayer() = default;

private:
    bool acceptClick();
    void save();
    void receiveSetFormation(int code);
    void handOver();
    void close();

    tabpage::KeptTip successTip_;
    ui::ImageView* formationHighlight_ = nullptr;
    ui::ImageView* tacticHighlight_ = nullptr;
    ui::Label* tacticLabels_[kTactics] = {};
    uint32_t lastClick_ = 0;
};
