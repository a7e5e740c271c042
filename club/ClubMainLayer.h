#pragma once
// The hub's club tab page (tag 200): the arena and training-facility levels, the entries of the two
// upgrade dialogs, the sponsor page (with a badge of the claimable rewards), the transfer list
// ("s012" first while the list is not loaded) and the scout page ("s016" first while the scout
// cooldown is unknown). Every time it is shown it checks for a new weekly report ("a014", once per
// launch once answered; each issue shown once per account and kind).
//
// No time-based debounce: every click turns the page's touch off until its step ends (a dialog or
// tip is up, a wait gave up, a sub-page went back).
#include <string>

#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

class ClubMainLayer : public ManageBaseLayer {
public:
    ENGINE_CREATE_FUNC(ClubMainLayer)
    bool init() override;
    // The weekly-report check, then the slide over page `prevTag`, background 1002, highlight 1012.
    void show(int prevTag) override;

    void checkUpdate(float dt);
    void onClickClubMain(engine::Node* sender);
    // OK of the empty-transfer-list tip: the scout page.
    void toScoutLayer();
    void weeklyReports();
    // The levels the page holds (they decide whether an upgrade dialog offers OK); an upgrade sets
    // them at its success, and the labels follow the change flags at the next check.
    void setArenaLevel(int level) { arenaLevel_ = level; }
    void setTrainLevel(int level) { trainLevel_ = level; }
    int getArenaLevel() const { return arenaLevel_; }
    int getTrainLevel() const { return trainLevel_; }

    ui::Button* getSponsorBadge() const { return sponsorBadge_; }
    ui::Button* getScoutHighlight() const { return scoutHighlight_; }
    ui::Label* getTrainLevelLabel() const { return trainLevelLabel_; }
    ui::Label* getArenaLevelLabel() const { return arenaLevelLabel_; }
    const char* getTypeName() const override { return "ClubMainLayer"; }

    enum ButtonTag {
        kArenaIcon = 1001,
        kFacilityIcon = 1002,
        kArenaButton = 1003,
        kFacilityButton = 1004,
        kSponsorButton = 1005,
        kTransferButton = 1006,
        kScoutPicture = 1007,
        kScoutHighlight = 1008,
    };
    static constexpr const char* kReadReportsKey = "readWeeklyReports";

protected:
    ClubMainLayer() = default;

private:
    void openUpgradeDialog(const hub::PageName& name, int level, int maxLevel);
    void openTransferList();
    void showEmptyListTip();
    void openScoutPage();
    void receiveDataA014(int code);

    ui::Button* sponsorBadge_ = nullptr;
    ui::Button* scoutHighlight_ = nullptr;
    int trainLevel_ = 0;
    int arenaLevel_ = 0;
    tabpage::KeptTip tip_;
    ui::Label* trainLevelLabel_ = nullptr;
    ui::Label* arenaLevelLabel_ = nullptr;
};
