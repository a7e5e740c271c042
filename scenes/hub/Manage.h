#pragma once
// The hub: the scene between the login and a match, and the container of every tab page, sub-page
// and pop-up reached from it. It draws the top bar (flag, club name, one star per league level,
// gold, coupons, honour points, action points with a bar and the refill countdown), the five
// backgrounds and the tab bar (home, club, team, shop, system). On entry it celebrates the sponsor
// milestones reached since the last time, starts a tutorial chapter when the club's progress asks
// for one, and puts the home page (or, after a road-campaign match, the road page) in front. While
// it lives it keeps the counters in step with clubInfo once a second, counts the action-point refill
// down and asks for the new value ("a001") when it runs out, answers a server exception flagged by
// the dispatcher, and turns the back key into the quit pop-up. The top-bar area opens the club
// statistics ("x003" and "a007").
//
// Every return to the hub builds a new one with `Manage::scene()`; nowLayer and nowBg stay as they
// are. The tab bar (1006) and the top-bar area (1015) are built with touch off; the home page turns
// both on 0.5 s after it is made.
//
// Pages built by other parts of the game are made through hub::PageFactory (PageFactory.h).
#include <cstdint>
#include <string>

#include "Classes/Util/QZLabelBMFont.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Layout.h"
#include "platform/ui/LoadingBar.h"

class UtilLoading;

class Manage : public engine::LayerColor {
public:
    ENGINE_CREATE_FUNC(Manage)
    // A new scene holding a new hub layer at z 0 with tag 1000.
    static engine::Scene* scene();
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void keyBackClicked() override;

    // Switches to tab page `to` (100, 200, 300, 400, 500) as its tab button does, debounce included;
    // nothing when `from` equals `to`, when `to` is already in front or not a tab page.
    void showLayer(int from, int to);

    // Tab buttons and the top-bar area.
    void BtnManageClicked();
    void BtnClubClicked();
    void BtnTeamClicked();
    void BtnShopClicked();
    void BtnSystemClicked();
    void BtnClubStatusClicked();

    // Timers.
    void updateCheck();
    void updateMoney();
    void updateAP();
    void starAction();
    void addStars();
    void addStar(int firstX, const int* big, int count);
    void initLayer();
    void checkStudyStatue();

    bool isChapterStarted() const { return chapterStarted_; }
    QZLabelBMFont* getMoneyLabel() const { return moneyLabel_; }
    QZLabelBMFont* getCashLabel() const { return cashLabel_; }
    QZLabelBMFont* getHonorLabel() const { return honorLabel_; }
    QZLabelBMFont* getApTimeLabel() const { return apTimeLabel_; }
    QZLabelBMFont* getApLabel() const { return apLabel_; }
    ui::LoadingBar* getApBar() const { return apBar_; }

    // The hub layer of the running scene, or null.
    static Manage* current();

    static constexpr uint32_t kTabDebounceMs = 300;
    static constexpr int kApRefillSeconds = 300;

    const char* getTypeName() const override { return "Manage"; }

    // One tab: its page's factory name (null for the home page), page tag and background tag.
    struct Tab;

protected:
    Manage() = default;

private:
    void switchTab(const Tab& tab);
    engine::Node* makeTabPage(const Tab& tab);
    bool acceptTap();
    void buildTopBar();
    void buildMenu();
    void showMilestones();
    void showRoadPage();
    void showHubTip(const std::string& text);

    UtilLoading* loading_ = nullptr;
    bool chapterStarted_ = false;
    uint32_t lastClick_ = 0;
    std::string text_;
    engine::Sprite* highlight_ = nullptr;
    ui::Layout* menuBar_ = nullptr;
    engine::Sprite* backgrounds_[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    engine::Node* homePage_ = nullptr;
    engine::Node* clubPage_ = nullptr;
    engine::Node* teamPage_ = nullptr;
    engine::Node* shopPage_ = nullptr;
    engine::Node* systemPage_ = nullptr;
    QZLabelBMFont* moneyLabel_ = nullptr;
    QZLabelBMFont* cashLabel_ = nullptr;
    QZLabelBMFont* honorLabel_ = nullptr;
    QZLabelBMFont* apTimeLabel_ = nullptr;
    QZLabelBMFont* apLabel_ = nullptr;
    ui::LoadingBar* apBar_ = nullptr;
    int lastApRequest_ = 0;
    int starCount_ = 0;
};
