#pragma once
// The card view (tag 305, z 30 on the running scene): one player of the list page's tab at a time
// with his picture, name, goals and appearances, starter mark, position, level, style, experience,
// both qualities, attack and defence with the career phase's bonus or penalty, the level and career
// bars and the description; two arrows browse the tab's players; three buttons sell the player or
// spend an insight card ("顿悟卡", new qualities) or a bone-age card ("骨龄卡", a longer career).
//
// The opener (the player list) fills `cards` with the records of its tab and `index` with the
// touched row, calls `initCard()` and puts the view on the running scene. The records are the list
// page's own: the view writes the values an item card changed into them, so the list shows them
// too. The close button gives the list page its touch back and makes it read the players again.
//
// Every click plays the click effect; close, sell and the two cards are ignored within 1000 ms of
// the last accepted one of this view, the arrows are not. A request is waited for under the loading
// overlay (0.5 s checks, "服务器连接超时！！！" when it gives up).
#include <cstdint>
#include <string>

#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "Classes/Util/QZLabelTTF.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadingBar.h"
#include "platform/ui/ScrollView.h"
#include "team/TeamPageCommon.h"

namespace teamcard {
struct ItemCard;  // an item card the view uses (TeamCardActions.cpp)
}  // namespace teamcard

class TeamCardLayer : public ManageBaseLayer {
public:
    ENGINE_CREATE_FUNC(TeamCardLayer)
    // The fixed elements; the view stays at x 0 (it is no sliding page).
    bool init() override;

    // The players of the list page's tab and the one shown.
    CardArray cards;
    int index = 0;

    // The arrows and the card at `index` (kept inside the list); an empty list closes the view.
    void initCard();
    // "先发" or "替补" for the player.
    void setCardStatue(const std::string& playerID);
    // The badges of the insight cards (config "iq") and bone-age cards (config "age").
    void setCardCount();
    static engine::Color3B getNameColor(int playerClass);
    // The refresh after an item card: numbers roll and bars fill, badges, card, then the open tip goes.
    void updateCardInfo();
    void onClickCard(engine::Node* sender);

    // Card actions: the OK handlers of the confirmations and of the shortage tips.
    void onClickToSell();
    void onClickToUseIqCard();
    void onClickToConfirmIqCard();
    void onClickToUseAgeCard();
    void onClickToShop();

    // What the view shows, for tests and the host.
    ui::Label* getNameLabel() const { return name_; }
    ui::Label* getGoalsLabel() const { return goals_; }
    ui::Label* getAppearancesLabel() const { return appearances_; }
    ui::Label* getStarterLabel() const { return starter_; }
    ui::Label* getPositionLabel() const { return position_; }
    ui::Label* getLevelLabel() const { return level_; }
    QZLabelTTF* getOffenseQualityLabel() const { return offenseQuality_; }
    QZLabelTTF* getDefenseQualityLabel() const { return defenseQuality_; }
    ui::Label* getStyleLabel() const { return style_; }
    ui::Label* getExperienceLabel() const { return experience_; }
    ui::Label* getRemainingLabel() const { return remaining_; }
    ui::Label* getPhaseLabel() const { return phase_; }
    ui::Label* getOffenseSignLabel() const { return offenseSign_; }
    ui::Label* getDefenseSignLabel() const { return defenseSign_; }
    QZLabelTTF* getOffenseLabel() const { return offense_; }
    QZLabelTTF* getDefenseLabel() const { return defense_; }
    QZLabelTTF* getOffenseBonusLabel() const { return offenseBonus_; }
    QZLabelTTF* getDefenseBonusLabel() const { return defenseBonus_; }
    ui::LoadingBar* getAttackBar() const { return attackBar_; }
    ui::LoadingBar* getDefenceBar() const { return defenceBar_; }
    ui::LoadingBar* getLevelBar() const { return levelBar_; }
    ui::LoadingBar* getCareerBar() const { return careerBar_; }
    ui::ScrollView* getDescriptionView() const { return descriptionView_; }
    ui::Label* getDescriptionLabel() const { return description_; }
    ui::Button* getLeftArrow() const { return leftArrow_; }
    ui::Button* getRightArrow() const { return rightArrow_; }
    ui::Button* getAgeBadge() const { return ageBadge_; }
    ui::Button* getIqBadge() const { return iqBadge_; }
    bool isAnimating() const { return animate_; }
    UtilTips* getOpenTip() const { return tip_.get(); }
    const char* getTypeName() const override { return "TeamCardLayer"; }

    enum Tag {
        kCardBackdrop = 10,
        kHeadBackground = 11,
        kHead = 12,
        kHeadBorder = 13,
        kClose = 1000,
        kIqCard = 1001,
        kAgeCard = 1002,
        kRightArrow = 1003,
        kLeftArrow = 1004,
        kSell = 1005,
    };
    // Bars and numbers of a refresh run this long.
    static constexpr float kFillSeconds = 2.0f;

protected:
    TeamCardLayer() = default;

private:
    Card* current() const;
    void close();
    void showHead(const Card& card);
    // Each shows its part of the card and returns what its bars are to reach.
    double showLevel(const Card& card);
    double showCareer(const Card& career);
    struct Strength {
        double attack;
        double defence;
    };
    Strength showStrength(const Card& card, const Card& career);
    void showDescription(const Card& card);
    // Sets a rolling label at once, or rolls it while the animate flag is on.
    void showNumber(QZLabelTTF* label, long long value);
    // Bar targets: set at once, or filled from 0 over kFillSeconds while the animate flag is on.
    void fillBars(double level, double career, double attack, double defence);
    void fillStep(float dt);
    bool acceptClick();

    void sell();
    void useIqCard();
    void useAgeCard();
    void receivePreSellCard(int code);
    void receiveSellCard(int code);
    void receiveUseIqCard(int code);
    void receiveConfirmIqCard(int code);
    void receiveUseAgeCard(int code);
    // Sends {"pid": the shown player's id} with `code` and calls back with its result once answered.
    void request(const char* code, void (TeamCardLayer::*received)(int));
    void showShortage(const char* text);
    // An item card's first step: its shortage when none is left, else its offer, whose 确定 calls
    // `confirmed`.
    void offerItemCard(const teamcard::ItemCard& item, void (TeamCardLayer::*confirmed)());
    // Whether a reply to one of the card's actions granted it; else shows the missing player (1), the
    // shortage (3, where the action has one) or the fault (any other code, or no player shown).
    bool granted(int code, const char* noPlayer, const char* shortage = nullptr);

    bool animate_ = false;
    ui::Button* ageBadge_ = nullptr;
    ui::Button* iqBadge_ = nullptr;
    ui::Button* sellButton_ = nullptr;
    ui::Label* name_ = nullptr;
    ui::Label* goals_ = nullptr;
    ui::Label* appearances_ = nullptr;
    ui::Label* starter_ = nullptr;
    ui::Label* position_ = nullptr;
    ui::Label* level_ = nullptr;
    QZLabelTTF* offenseQuality_ = nullptr;
    QZLabelTTF* defenseQuality_ = nullptr;
    ui::Label* style_ = nullptr;
    ui::Label* experience_ = nullptr;
    ui::Label* nextLevelCaption_ = nullptr;
    ui::Label* remaining_ = nullptr;
    ui::Label* careerCaption_ = nullptr;
    ui::Label* phase_ = nullptr;
    ui::Label* attackCaption_ = nullptr;
    ui::Label* defenceCaption_ = nullptr;
    ui::Label* offenseSign_ = nullptr;
    ui::Label* defenseSign_ = nullptr;
    QZLabelTTF* offense_ = nullptr;
    QZLabelTTF* defense_ = nullptr;
    QZLabelTTF* offenseBonus_ = nullptr;
    QZLabelTTF* defenseBonus_ = nullptr;
    ui::LoadingBar* attackBar_ = nullptr;
    ui::LoadingBar* defenceBar_ = nullptr;
    ui::LoadingBar* levelBar_ = nullptr;
    ui::LoadingBar* careerBar_ = nullptr;
    ui::ScrollView* descriptionView_ = nullptr;
    ui::Label* description_ = nullptr;
    ui::Button* leftArrow_ = nullptr;
    ui::Button* rightArrow_ = nullptr;
    tabpage::KeptTip tip_;
    uint32_t lastClick_ = 0;

    // The running fill of the bars.
    struct Fill {
        ui::LoadingBar* bar;
        double target;
    };
    Fill fills_[4] = {};
    float fillElapsed_ = 0;
};
