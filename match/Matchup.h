#pragma once
// The match scene: plays back a match the server has decided, from the `MatchScript` stored under
// its type's key, one "process" entry per tick, then shows the result and goes back to the hub (or,
// after the season's last league match, to the season summary).
//
// Made by `Matchup::scene(type)` (the pre-match dialog, and the home tab through the page registry
// under "Matchup", which resumes a stored script). When the entry transition has finished it reads
// the script, takes the tick interval from the stored speed ("speed_" + uuid), seeds the random
// source once from the clock's microseconds and draws the event rates, builds the screen (score
// board, clock, statistics, commentary list, club flags, the hidden goal list and result view, the
// tab bar and the tip bar with the skip button) and starts the tick. A script that cannot be played
// (no text, not JSON, not an object) is emptied and the hub comes back at once.
//
// Screen: the layer is child 1000 of its scene; panels by tag: 10001 the commentary (in front while
// the match runs), 10002 the goal list, 10003 the result view. Buttons play the click effect and
// ignore a click within 1000 ms of the last accepted one.
#include <json/json.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Classes/Util/UtilTips.h"
#include "data/MatchType.h"
#include "match/MatchPlay.h"
#include "platform/engine/Label.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"
#include "platform/ui/TableView.h"

class Matchup : public ui::Layout, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr int kLayerTag = 1000;
    static constexpr int kProcessPanel = 10001;
    static constexpr int kGoalPanel = 10002;
    static constexpr int kResultPanel = 10003;

    // A new scene holding a new match layer of the type at z 0 under tag 1000.
    static engine::Scene* scene(MatchType type);
    // The same for a "t" code as the page registry and the host pass it; a code that names no match
    // type makes a scene whose script cannot be played.
    static engine::Scene* scene(int code) { return scene(static_cast<MatchType>(code)); }
    static Matchup* create(MatchType type);
    // Keeps the type; builds nothing (the set-up waits for the entry transition).
    virtual bool init(MatchType type);
    ~Matchup() override;

    // Commentary list.
    engine::Size tableCellSizeForIndex(ui::TableView* table, unsigned int idx) override;
    engine::Size cellSizeForTable(ui::TableView* table) override;
    ui::TableViewCell* tableCellAtIndex(ui::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(ui::TableView* table) override;

    void onEnterTransitionDidFinish() override;

    // The minute tick, the part feed, the board refresh and the end of the goal banner.
    void doEvent();
    void multiEvent();
    void updateInfo();
    void showFight();

    // The end of the match and the result screen.
    void matchupEnd();
    void showGoal();
    void showResult();
    void showProcess();
    void showPanel(int tag);
    void hideNowPanel();
    void skipMatchup();
    void closeLayer();
    void addFriendConfirm();
    void addFriend();
    void shareMatch();

    // State for the screen's readers (tests, the host's transcript).
    int getType() const { return static_cast<int>(type_); }
    bool isSetUp() const { return setUp_; }
    bool isEnded() const { return ended_; }
    bool isSkipping() const { return skipping_; }
    float getTickInterval() const { return tickInterval_; }
    int getCurrentPanel() const { return currentPanel_; }
    const MatchPlay& getPlay() const { return play_; }
    const Json::Value& getScript() const { return script_; }
    const std::vector<std::string>& getLines() const { return lines_; }
    const std::vector<int>& getSides() const { return sides_; }
    const std::vector<std::string>& getPartQueue() const { return partQueue_; }
    size_t getCachedCellCount() const { return cellCache_.size(); }
    ui::Label* getClockLabel() const { return clockLabel_; }
    ui::Label* getScoreLabel(int side) const {
        return side == kSideGuest ? guestScoreLabel_ : homeScoreLabel_;
    }
    // Statistic values: row 0..5 (shots/on target, fouls/offsides, free kicks, corners, yellow/red,
    // possession), side 1 home or 2 guest.
    ui::Label* getStatLabel(int row, int side) const { return statLabels_[row * 2 + (side == kSideGuest)]; }
    ui::Label* getTipLabel() const { return tipLabel_; }
    ui::Button* getSkipButton() const { return skipButton_; }
    ui::Button* getCloseButton() const { return closeButton_; }
    ui::Button* getGoalTab() const { return goalTab_; }
    ui::Button* getResultTab() const { return resultTab_; }
    ui::Button* getProcessTab() const { return processTab_; }
    ui::Button* getAddFriendButton() const { return addFriendButton_; }
    ui::Button* getShareButton() const { return shareButton_; }
    ui::Layout* getTabBar() const { return tabBar_; }
    ui::Layout* getTipBar() const { return tipBar_; }
    ui::Layout* getFlagStrip() const { return flagStrip_; }
    ui::Layout* getGoalPanel() const { return goalPanel_; }
    ui::Layout* getResultPanel() const { return resultPanel_; }
    ui::Layout* getProcessPanel() const { return processPanel_; }
    engine::Sprite* getGoalBanner() const { return goalBanner_; }
    engine::Sprite* getFlag(int side) const { return side == kSideGuest ? guestFlag_ : homeFlag_; }
    ui::TableView* getCommentaryTable() const { return table_; }
    UtilTips* getFriendTip() const { return friendTip_.get(); }

    const char* getTypeName() const override { return "Matchup"; }

protected:
    Matchup() = default;

private:
    // Set-up steps.
    void setUpMatch();
    bool readScript();
    void leaveUnplayable();
    void buildScreen();
    void buildBoard();
    void buildPanels();
    void buildFlags();
    void buildTipBar();
    void buildResultView();
    void buildChallengeResult(int hs, int gs);
    void buildMatchResult(int hs, int gs);
    void buildExperienceLine();
    void buildNewPlayer();
    void buildGoalList();
    ui::Button* tabButton(const std::string& frame, const std::string& title, float x);
    // The tick's parts.
    void appendLine(const std::string& text, int side);
    void moveFlags(int position, int lift);
    void playGoalBanner(int side);
    void queueParts(const std::vector<std::string>& parts, int side);
    void flushParts();
    void reloadTable();
    // Buttons.
    bool acceptClick();
    void markTab(ui::Button* chosen);
    ui::Button* endButton(const std::string& title, float y);

    MatchType type_{};
    engine::RefPtr<UtilTips> friendTip_;
    engine::Size screenSize_;
    ui::Button* addFriendButton_ = nullptr;
    ui::Button* shareButton_ = nullptr;
    ui::Button* skipButton_ = nullptr;
    ui::Button* goalTab_ = nullptr;
    ui::Button* closeButton_ = nullptr;
    ui::Button* resultTab_ = nullptr;
    ui::Button* processTab_ = nullptr;
    ui::Label* clockLabel_ = nullptr;
    ui::Label* homeScoreLabel_ = nullptr;
    ui::Label* guestScoreLabel_ = nullptr;
    ui::Label* statLabels_[12] = {};
    ui::Layout* tabBar_ = nullptr;
    ui::Layout* tipBar_ = nullptr;
    ui::Layout* flagStrip_ = nullptr;
    ui::Layout* goalPanel_ = nullptr;
    ui::Layout* resultPanel_ = nullptr;
    ui::Layout* processPanel_ = nullptr;
    engine::Sprite* goalBanner_ = nullptr;
    ui::Label* tipLabel_ = nullptr;
    int currentPanel_ = kProcessPanel;
    ui::TableView* table_ = nullptr;
    std::vector<std::string> lines_;
    std::vector<int> sides_;
    std::vector<float> heights_;  // each line's cell height, computed once
    std::map<unsigned int, engine::RefPtr<ui::TableViewCell>> cellCache_;
    float tickInterval_ = 1.5f;
    bool skipping_ = false;
    size_t partIndex_ = 0;
    int partSide_ = kSideNeutral;
    std::vector<std::string> partQueue_;
    int64_t timeValue_ = 0;  // microseconds of the clock read at set-up
    Json::Value script_;
    MatchPlay play_;
    engine::Sprite* homeFlag_ = nullptr;
    engine::Sprite* guestFlag_ = nullptr;
    bool setUp_ = false;
    bool ended_ = false;
    bool summaryOpen_ = false;
    uint32_t lastClick_ = 0;
};
