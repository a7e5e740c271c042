#pragma once
// The home tab of the hub (tag 100): the overall attack and defence of the starting eleven, the
// entries to the league schedule and table, the mail and the sponsors with count badges, the four
// match buttons (league with its action-point cost, road campaign, challenge, group league), a
// secretary who speaks a tip and blinks, and a few idle animations.
//
// Each match button first resumes a match decided but not yet watched (a non-empty script under its
// config key); otherwise it checks what the mode needs, fetches the mode's data when it is not cached
// and opens the mode's screen (made through hub::PageFactory). Every button but the secretary plays
// the click and then ignores a tap within 1000 ms of the last accepted one. The page also turns on
// the hub's top-bar area and tab bar 0.5 s after it is made.
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/QZLabelBMFont.h"
#include "Classes/Util/ReplyWait.h"
#include "data/Team.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"

class UtilLoading;
#include "Classes/Util/UtilTips.h"

class ManageMainLayer : public ManageBaseLayer {
public:
    ENGINE_CREATE_FUNC(ManageMainLayer)
    bool init() override;
    // Slides in over page `prev`, then background 1001 and the highlight on the home tab.
    void show(int prev) override;

    void setTeamInfo();
    void startMatchPve();
    void startMatchRoad();
    void startMatchChallenge();
    void startMatchGroup();
    void showSchedule();
    void showMail();
    void showSponsor();
    void changeTips();
    void goShop();

    void checkManageUpdate();
    void checkTip();
    void mainAction();
    void setMainSecnceClickable();
    void hiddenIcon(int which);

    engine::Sprite* getMailBadge() const { return mailBadge_; }
    QZLabelBMFont* getMailBadgeLabel() const { return mailBadgeLabel_; }
    engine::Sprite* getSponsorBadge() const { return sponsorBadge_; }
    QZLabelBMFont* getSponsorBadgeLabel() const { return sponsorBadgeLabel_; }
    QZLabelBMFont* getApCostLabel() const { return apCostLabel_; }
    QZLabelBMFont* getAttackLabel() const { return attackLabel_; }
    QZLabelBMFont* getDefenseLabel() const { return defenseLabel_; }
    engine::LabelTTF* getTipLabel() const { return tipLabel_; }
    UtilTips* getLastTip() const { return lastTip_.get(); }
    int getBlinkCounter() const { return blinkCounter_; }

    // The badge text of a count ("9+" above 9); counts below 1 hide the badge.
    static std::string badgeText(int count);
    // The league's action points at a league level (read inside the table's bounds).
    static int leagueCost(int gameLevel);

    static constexpr uint32_t kDebounceMs = 1000;
    static constexpr const char* kShortText = "行动力不足，前去购买？";
    static constexpr const char* kChallengeClosedText =
        "今日的挑战赛已于23：00结束，新的挑战赛将于明日01：00开始，敬请期待！";
    static constexpr const char* kNoMailText = "暂时没有您的信息";

    const char* getTypeName() const override { return "ManageMainLayer"; }

protected:
    ManageMainLayer() = default;

private:
    void buildLayout();
    // Plays the click and applies the 1000 ms guard; true when the tap goes on.
    bool acceptTap();
    // A decided match of that config key and type is resumed; true when it was.
    bool resumeMatch(const char* key, int type);
    void showShortTip();
    // Sends the requests under the overlay and opens with `open` once every code holds 0.
    void request(const std::vector<ReplyWait::Request>& requests, std::function<void()> open);
    void openStartDialog();
    void openScheduleOrStart();
    void openRoadStages();
    void openChallenge();
    void openGroup();
    void openMail();
    void updateBadge(engine::Sprite* badge, QZLabelBMFont* label, int count);
    void blink(int closes);
    engine::Node* addToHub(engine::Node* page, int z, int tag);

    engine::Sprite* mailBadge_ = nullptr;
    QZLabelBMFont* mailBadgeLabel_ = nullptr;
    engine::Sprite* sponsorBadge_ = nullptr;
    QZLabelBMFont* sponsorBadgeLabel_ = nullptr;
    std::string text_;
    bool startAfterSchedule_ = true;
    QZLabelBMFont* apCostLabel_ = nullptr;
    QZLabelBMFont* attackLabel_ = nullptr;
    QZLabelBMFont* defenseLabel_ = nullptr;
    engine::LabelTTF* tipLabel_ = nullptr;
    engine::Sprite* secretary_ = nullptr;
    int blinkCounter_ = 0;
    int actionPhase_ = 1;
    engine::Sprite* roadIcon_ = nullptr;
    engine::Sprite* roadIconGhost_ = nullptr;
    engine::Sprite* challengeIcon_ = nullptr;
    engine::Sprite* groupTitle_ = nullptr;
    engine::RefPtr<UtilTips> lastTip_;
    UtilLoading* loading_ = nullptr;
    uint32_t lastClick_ = 0;
    Team team_;
};
