#pragma once
// The pre-match dialog: the one way every match starts (league 1, ranked 2, challenge 3, group league
// 5, road campaign 6). It shows the club's formation, lets the player choose a tactic style, a bounty
// ("比赛悬赏：", league, ranked, group and road only) and a playback speed, shows who the opponent is,
// and has "开始比赛" (the rule checks and the "g001" request) and "关闭".
//
// Opening it:
//
//     MatchupStartLayer* dialog = MatchupStartLayer::create();
//     dialog->setSubType(1);         // challenge only: 1 high, 0 low (before setType(3))
//     dialog->setRoadStep(3, 2);     // road campaign only: stage 1-16 and step (before setType(6))
//     dialog->setType(type);         // once
//     hubLayer->addChild(dialog, 100, 103);   // the tutorial: the running scene, z 50, tag 103
//
// The page registry makes it under "MatchupStartLayer" with the type as argument (the maker calls
// setType). Style and speed are kept per account (config "style_" / "speed_" + uuid) when a start
// is sent; the speed is the match scene's playback speed. The buttons play no click effect and have
// no debounce: the start button is disabled while a start is being processed.
//
// Tutorial mode (status "chapterOne" true at creation): the dialog takes every touch first (priority
// INT_MIN + 2, after the one-button notices), lets only its start button act, and the story's
// highlight (child 19999) goes when the start runs. A start that ends refused or timed out makes the
// dialog take touches again and shows the highlight again; the tips it puts up then are served
// before it.
#include <climits>
#include <string>

#include "Classes/Util/ReplyWait.h"
#include "Classes/Util/UtilTips.h"
#include "data/MatchType.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"

class MatchupStartLayer : public ui::Layout {
public:
    ENGINE_CREATE_FUNC(MatchupStartLayer)
    bool init() override;

    // Challenge only, before setType(3): 1 high, 0 low; also status "lastChallengeMatchup".
    void setSubType(int level);
    // Road campaign only, before setType(6).
    void setRoadStep(int stage, int step);
    // Stores the type and fills title, opponent lines and panels for it; once.
    void setType(int type);

    // Click listeners of the option buttons; the sender's tag names the option.
    void setStyle(engine::Node* sender);
    void setBonus(engine::Node* sender);
    void setSpeed(engine::Node* sender);

    // The tutorial's set-up (end of init): only the start button keeps its touch.
    void checkStudy();
    // The touch-began handler of the dialog (see Tutorial mode above).
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event);
    bool touchBegan(engine::Touch* touch, engine::Event* event) override {
        return ccTouchBegan(touch, event);
    }
    // In the tutorial the dialog takes every touch (the start button's own when it falls on it).
    engine::Node* touchTargetAt(const engine::Point& world) override;

    // OK of the action-point tips: the shop tab, then the dialog closes.
    void goShop();
    // OK of the speed tips: the coupon shop ("RechargeLayer", back to the home tab) replaces the dialog.
    void buyCash();

    // "开始比赛": the checks of the type, then "g001".
    void startMatcup();
    // What the wait for "g001" found.
    void receiveMatchupData(const ReplyWait::Result& result);
    // "关闭": tells the tutorial, brings a challenge picker back, removes the dialog.
    void closeLayer();

    // State for the screen's readers (tests, the host).
    int getMatchType() const { return static_cast<int>(matchType_); }
    int getChallengeLevel() const { return challengeLevel_; }
    int getStyle() const { return style_; }
    int getBonus() const { return bonus_; }
    int getSpeed() const { return speed_; }
    int getMaxSpeed() const { return maxSpeed_; }
    int getRoadStage() const { return roadStage_; }
    int getRoadStep() const { return roadStep_; }
    bool isTutorial() const { return tutorial_; }
    ui::Layout* getInfoPanel() const { return infoPanel_; }
    ui::Layout* getPlanPanel() const { return planPanel_; }
    ui::Layout* getBonusPanel() const { return bonusPanel_.get(); }
    ui::Layout* getSpeedPanel() const { return speedPanel_; }
    ui::Label* getOpponentLabel() const { return opponentLabel_; }
    ui::Label* getOpponentTacticLabel() const { return opponentTacticLabel_; }
    ui::Label* getOpponentValue() const { return opponentValue_; }
    ui::Label* getOpponentTacticValue() const { return opponentTacticValue_; }
    ui::Label* getFormationLabel() const { return formationLabel_; }
    engine::Sprite* getTitleSprite() const { return titleSprite_; }
    engine::Sprite* getLevelSprite() const { return levelSprite_.get(); }
    ui::Button* getStartButton() const { return startButton_; }
    ui::Button* getCloseButton() const { return closeButton_; }
    UtilTips* getTip() const { return tip_.get(); }
    // The option button of a tag (10301-10304, 10311-10315, 10321-10323) and whether it is chosen
    // (its image shown); a button without an image is never chosen.
    ui::Button* optionButton(int tag) const;
    static bool isChosen(ui::Button* button);
    static bool hasImage(ui::Button* button);

    const char* getTypeName() const override { return "MatchupStartLayer"; }

    static constexpr int kTag = 103;
    static constexpr int kHubZ = 100;
    static constexpr int kTutorialZ = 50;
    static constexpr int kTutorialPriority = INT_MIN + 2;
    static constexpr int kErrorTipTag = 600;
    static constexpr int kHighlightTag = 19999;
    static constexpr int kStyleTag = 10300;  // + style 1-4
    static constexpr int kBonusTag = 10310;  // + bounty level 1-5
    static constexpr int kSpeedTag = 10320;  // + speed 1-3
    // The option button's image, a child of the button.
    static constexpr int kOptionImageTag = 1;

    static const char* const kSystemErrorText;  // "系统异常！"

protected:
    MatchupStartLayer() = default;

private:
    void readOptions();
    void build();
    void buildPlanPanel();
    void buildBonusPanel();
    void buildSpeedPanel();
    ui::Button* addOption(ui::Layout* panel, int tag, const std::string& title, float x, float y, bool image,
                          void (MatchupStartLayer::*listener)(engine::Node*));
    void markGroup(ui::Layout* panel, int firstTag, int count, int chosenTag);
    // The type's parts of setType.
    void setLeague();
    void setRanked();
    void setChallenge();
    void setGroup();
    void setRoad();
    void showOpponent(const std::string& name, int code);
    void showErrorTip();
    // A tip of this dialog on the running scene (kept in `tip`): OK only, or OK running `onOk`.
    UtilTips* keepTip(const std::string& text, bool withCancel);
    void showShortTip();
    void removeTip();
    // The checks of the start; false when they refused (the tip is up). `cost` gets the action points.
    bool checkRules(int& cost);
    void refuse();
    void sendRequest();
    void playMatch();
    // The tutorial after a start that did not become a match: touches and the highlight come back.
    void resumeTutorial();
    std::string uuid() const;

    MatchType matchType_ = MatchType::League;
    int challengeLevel_ = 0;
    int style_ = 0;
    int bonus_ = 0;
    int speed_ = 0;
    int maxSpeed_ = 0;
    int roadStage_ = 0;
    int roadStep_ = 0;
    bool tutorial_ = false;
    int money_ = 0;       // clubInfo "money" at creation: the bounties offered
    int formation_ = -1;  // clubInfo "usedFormation" at creation
    ui::Layout* infoPanel_ = nullptr;
    ui::Layout* planPanel_ = nullptr;
    engine::RefPtr<ui::Layout> bonusPanel_;  // held: added to the dialog only by some types
    ui::Layout* speedPanel_ = nullptr;
    ui::Label* formationLabel_ = nullptr;
    ui::Label* opponentLabel_ = nullptr;
    ui::Label* opponentTacticLabel_ = nullptr;
    ui::Label* opponentValue_ = nullptr;
    ui::Label* opponentTacticValue_ = nullptr;
    engine::Sprite* titleSprite_ = nullptr;
    engine::RefPtr<engine::Sprite> levelSprite_;  // held: added to the dialog by the league only
    ui::Button* startButton_ = nullptr;
    ui::Button* closeButton_ = nullptr;
    engine::RefPtr<UtilTips> tip_;
};
