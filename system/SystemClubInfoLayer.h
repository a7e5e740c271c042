#pragma once
// The club statistics (running scene z 9000, tag 506), opened once "x003" (and "a007" while the
// friend list is not loaded) is answered, by the system page's "综合信息" and by the hub's top bar.
// Two tabs: "俱乐部状态" (the club's basic figures and league record) and "Brevinor进程" (the progress
// score out of 1000 and six bars toward fixed targets, which fill from 0 again every time the tab is
// shown). Everything is read once when the dialog is built, from the stored statistics (status
// "clubStatus"), clubInfo, the config and the local tables; only the games, wins and goals bars read
// clubInfo again when the progress tab is shown. It makes no request and closes itself.
#include <string>

#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"
#include "platform/ui/LoadingBar.h"
#include "platform/ui/ScrollView.h"
#include "system/ProgressScore.h"

class SystemClubInfoLayer : public ManageBaseLayer {
public:
    ENGINE_CREATE_FUNC(SystemClubInfoLayer)
    // Reads the figures, works out the score, builds both tabs and shows the status tab. The dialog
    // stays at (0, 0): it is no hub page.
    bool init() override;

    // The tab buttons and the close button (no click effect, no debounce).
    void showClubInfo();
    void showProcess();
    void closeLayer();

    float getScore() const { return score_; }
    int getFriendCount() const { return friendCount_; }
    ui::Layout* getStatusPage() const { return statusPage_; }
    ui::Layout* getProgressPage() const { return progressPage_; }
    ui::Button* getStatusButton() const { return statusButton_; }
    ui::Button* getProgressButton() const { return progressButton_; }
    engine::Sprite* getTitleSprite() const { return titleSprite_; }
    ui::ScrollView* getProgressScroll() const { return progressScroll_; }
    ui::LoadingBar* getScoreBar() const { return scoreBar_; }
    ui::Label* getScoreLabel() const { return scoreLabel_; }
    // The six target bars: games, wins, goals, titles, week best, friends.
    ui::LoadingBar* getTargetBar(int index) const;

    const char* getTypeName() const override { return "SystemClubInfoLayer"; }

    static constexpr float kFillSeconds = 1.0f;

protected:
    SystemClubInfoLayer() = default;

private:
    void readData();
    void buildStatusPage();
    void buildProgressPage();
    void buildButtons();
    // The games, wins and goals of the league record in clubInfo.
    static ClubCounts leagueCounts();

    int hpr_ = 0, l7c_ = 0, mes_ = 0, mps_ = 0, wbe_ = 0, wbp_ = 0;
    int friendCount_ = 0;
    ClubCounts counts_;
    float score_ = 0;
    ui::Layout* statusPage_ = nullptr;
    ui::Layout* progressPage_ = nullptr;
    ui::Button* statusButton_ = nullptr;
    ui::Button* progressButton_ = nullptr;
    engine::Sprite* titleSprite_ = nullptr;
    ui::ScrollView* progressScroll_ = nullptr;
    ui::Label* scoreLabel_ = nullptr;
    ui::LoadingBar* scoreBar_ = nullptr;
    ui::LoadingBar* gamesBar_ = nullptr;
    ui::LoadingBar* winsBar_ = nullptr;
    ui::LoadingBar* goalsBar_ = nullptr;
    ui::LoadingBar* titlesBar_ = nullptr;
    ui::LoadingBar* weekBestBar_ = nullptr;
    ui::LoadingBar* friendsBar_ = nullptr;
};
