#pragma once
// The challenge picker (hub layer, z 100, tag 102): the high and the low challenge of the day, each
// with the challenges played today against the daily maximum, its reward and the action points
// shown for it, all from status "challenge_info" (the "g003" reply). Its two buttons check the
// daily limit and the action points (30 high, 15 low) and open the pre-match dialog as a challenge
// of that level; nothing is sent to the server from here.
//
// The page registry makes it under "MatchupChallengeLayer" (the maker calls resetCount). The two
// challenge buttons play no click effect and take one click a second between them.
#include <json/json.h>

#include <cstdint>
#include <string>

#include "Classes/Util/PageKit/TabPageParts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"

class MatchupChallengeLayer : public ui::Layout {
public:
    ENGINE_CREATE_FUNC(MatchupChallengeLayer)
    bool init() override;

    // Rewrites both counts from the current "challenge_info".
    void resetCount();
    void startHigh();
    void startLow();
    // OK of the action-point tip: the shop tab, then the picker closes.
    void goShop();
    // Removes the picker (the node tagged 102 of the hub layer).
    void closeLayer();

    // The reward line of a level ("highEndBonus" or "lowEndBonus") for the reward kind of the day.
    static std::string rewardText(const Json::Value& info, bool high);

    ui::Label* getHighCount() const { return highCount_; }
    ui::Label* getLowCount() const { return lowCount_; }
    ui::Label* getHighReward() const { return highReward_; }
    ui::Label* getLowReward() const { return lowReward_; }
    ui::Button* getHighButton() const { return highButton_; }
    ui::Button* getLowButton() const { return lowButton_; }
    ui::Button* getCloseButton() const { return closeButton_; }
    UtilTips* getTip() const { return tip_.get(); }
    const char* getTypeName() const override { return "MatchupChallengeLayer"; }

    static constexpr int kTag = 102;
    static constexpr int kZ = 100;

protected:
    MatchupChallengeLayer() = default;

private:
    void build();
    void buildLevel(bool high);
    void start(bool high);

    tabpage::ClickGate gate_{1000};
    tabpage::KeptTip tip_;
    ui::Label* highCount_ = nullptr;
    ui::Label* lowCount_ = nullptr;
    ui::Label* highReward_ = nullptr;
    ui::Label* lowReward_ = nullptr;
    ui::Button* highButton_ = nullptr;
    ui::Button* lowButton_ = nullptr;
    ui::Button* closeButton_ = nullptr;
};
